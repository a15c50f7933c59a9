#pragma once

#include <QDateTime>
#include <QString>

#include <optional>

namespace vesk {

// An ISO 8601 date or date and time ("2024-05-01", "2024-05-01T10:00:00.123Z", with an offset or
// without a zone). A text with "Z" or an offset gives that instant; one without a zone gives
// local time. Anything else gives nullopt.
[[nodiscard]] std::optional<QDateTime> parseIsoDateTime(const QString &text);

// "2024-05-01T10:00:00.000Z": the instant in UTC with milliseconds.
[[nodiscard]] QString toUtcIsoString(const QDateTime &dateTime);

} // namespace vesk
