#pragma once

#include <QJsonObject>
#include <QJsonValue>
#include <QString>

#include <optional>
#include <stdexcept>

namespace vesk {

// A present JSON value of the wrong kind for its field (a number sent as text, a string for a
// flag). Readers convert nothing between kinds.
class ModelJsonTypeError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Readers of one field of a JSON object: a missing key or a JSON null gives the default; a
// number field takes any number and drops its fraction toward zero.
namespace model_json {

[[nodiscard]] QString readString(const QJsonObject &object, const QString &key, const QString &fallback = {});
[[nodiscard]] std::optional<QString> readOptionalString(const QJsonObject &object, const QString &key);
[[nodiscard]] int readInt(const QJsonObject &object, const QString &key, int fallback = 0);
[[nodiscard]] std::optional<int> readOptionalInt(const QJsonObject &object, const QString &key);
[[nodiscard]] bool readBool(const QJsonObject &object, const QString &key, bool fallback = false);

[[nodiscard]] QJsonValue optionalValue(const std::optional<QString> &value);
[[nodiscard]] QJsonValue optionalValue(const std::optional<int> &value);
// "null" for nothing, else the value, for the records' text forms.
[[nodiscard]] QString describe(const std::optional<QString> &value);
[[nodiscard]] QString describe(const std::optional<int> &value);

} // namespace model_json

} // namespace vesk
