#pragma once

#include <QDateTime>
#include <QString>

#include <optional>

namespace vesk {

// The one reader of ISO 8601 dates in the app. Takes a date alone ("2024-05-01", the start of
// that day in local time), a date and time with "T" or a blank between them, seconds optional,
// a fraction of any length (rounded to milliseconds), and "Z" or an offset ("+02:00", "+0200",
// "+02"). A text with "Z" or an offset gives that instant; one without a zone gives local time.
// Blanks around the text are ignored; anything else gives nullopt.
[[nodiscard]] std::optional<QDateTime> parseIsoDateTime(const QString &text);

// "2024-05-01T10:00:00.000Z": the instant in UTC with milliseconds.
[[nodiscard]] QString toUtcIsoString(const QDateTime &dateTime);

} // namespace vesk
