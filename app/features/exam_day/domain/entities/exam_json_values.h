#pragma once

#include <QDateTime>
#include <QJsonObject>
#include <QJsonValue>
#include <QString>

#include <optional>

// The five value readers that every exam-day record uses. None of them fails: a missing or
// mistyped value gives the default.
namespace vesk::exam_json {

// Text unchanged; any other non-null value as its text form; "" for missing or null.
[[nodiscard]] QString text(const QJsonValue &value);
// A number truncated toward zero, or a text holding a whole number; else the default.
[[nodiscard]] int integer(const QJsonValue &value, int fallback = 0);
// An ISO 8601 text; with "Z" or an offset an instant, without one local time. Numbers are not dates.
[[nodiscard]] std::optional<QDateTime> date(const QJsonValue &value);
// A JSON object copied, else an empty object.
[[nodiscard]] QJsonObject object(const QJsonValue &value);
// A JSON number unchanged, else nullopt.
[[nodiscard]] std::optional<double> number(const QJsonValue &value);
// True only for the literal true.
[[nodiscard]] bool flag(const QJsonValue &value);

// Device form of a date: UTC, milliseconds, "Z".
[[nodiscard]] QString dateText(const QDateTime &dateTime);

} // namespace vesk::exam_json
