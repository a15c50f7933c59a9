#include "shared/models/model_json.h"

#include <cmath>
#include <limits>

namespace vesk::model_json {

namespace {

[[noreturn]] void wrongKind(const QString &key, const char *expected)
{
    throw ModelJsonTypeError(QStringLiteral("JSON field \"%1\" is not %2").arg(key, QLatin1String(expected)).toStdString());
}

} // namespace

std::optional<QString> readOptionalString(const QJsonObject &object, const QString &key)
{
    const QJsonValue value = object.value(key);
    if (value.isUndefined() || value.isNull())
        return std::nullopt;
    if (!value.isString())
        wrongKind(key, "a string");
    return value.toString();
}

QString readString(const QJsonObject &object, const QString &key, const QString &fallback)
{
    return readOptionalString(object, key).value_or(fallback);
}

std::optional<int> readOptionalInt(const QJsonObject &object, const QString &key)
{
    const QJsonValue value = object.value(key);
    if (value.isUndefined() || value.isNull())
        return std::nullopt;
    if (!value.isDouble())
        wrongKind(key, "a number");
    const double number = std::trunc(value.toDouble());
    constexpr double lowest = std::numeric_limits<int>::min();
    constexpr double highest = std::numeric_limits<int>::max();
    return static_cast<int>(number < lowest ? lowest : (number > highest ? highest : number));
}

int readInt(const QJsonObject &object, const QString &key, int fallback)
{
    return readOptionalInt(object, key).value_or(fallback);
}

bool readBool(const QJsonObject &object, const QString &key, bool fallback)
{
    const QJsonValue value = object.value(key);
    if (value.isUndefined() || value.isNull())
        return fallback;
    if (!value.isBool())
        wrongKind(key, "a boolean");
    return value.toBool();
}

QJsonValue optionalValue(const std::optional<QString> &value)
{
    return value ? QJsonValue(*value) : QJsonValue(QJsonValue::Null);
}

QJsonValue optionalValue(const std::optional<int> &value)
{
    return value ? QJsonValue(*value) : QJsonValue(QJsonValue::Null);
}

QString describe(const std::optional<QString> &value)
{
    return value ? *value : QStringLiteral("null");
}

QString describe(const std::optional<int> &value)
{
    return value ? QString::number(*value) : QStringLiteral("null");
}

} // namespace vesk::model_json
