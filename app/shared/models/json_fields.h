#pragma once

#include <QJsonObject>
#include <QString>

#include <optional>
#include <stdexcept>

// Readers of single JSON fields for the records' fromJson. A missing key or a JSON null gives
// the caller's default; a value of another JSON kind is refused with JsonTypeError, so that a
// damaged entry is noticed by the store that reads it instead of becoming a wrong value.
namespace vesk::json {

class JsonTypeError : public std::invalid_argument {
public:
    using std::invalid_argument::invalid_argument;
};

[[nodiscard]] QString readString(const QJsonObject &object, const QString &key, const QString &fallback = {});
[[nodiscard]] std::optional<QString> readOptionalString(const QJsonObject &object, const QString &key);
// Any JSON number; a fraction is truncated toward zero (80.9 gives 80). A number outside the
// range of int is refused like a value of another kind.
[[nodiscard]] int readInt(const QJsonObject &object, const QString &key, int fallback = 0);
[[nodiscard]] std::optional<int> readOptionalInt(const QJsonObject &object, const QString &key);
[[nodiscard]] bool readBool(const QJsonObject &object, const QString &key, bool fallback = false);

} // namespace vesk::json
