#include "shared/models/json_fields.h"

#include <cmath>
#include <limits>

namespace vesk::json {

namespace {

[[noreturn]] void refuse(const QString &key, const char *expected)
{
    throw JsonTypeError(QStringLiteral("JSON field \"%1\" is not %2").arg(key, QLatin1String(expected)).toStdString());
}

// The value, or nullopt for a missing key or a JSON null.
std::optional<QJsonValue> present(const QJsonObject &object, const QString &key)
{
    const auto value = object.value(key);
    if (value.isUndefined() || value.isNull())
        return std::nullopt;
    return value;
}

} // namespace

QString readString(const QJsonObject &object, const QString &key, const QString &fallback)
{
    return readOptionalString(object, key).value_or(fallback);
}

std::optional<QString> readOptionalString(const QJsonObject &object, const QString &key)
{
    const auto value = present(object, key);
    if (!value)
        return std::nullopt;
    if (!value->isString())
        refuse(key, "a text");
    return value->toString();
}

int readInt(const QJsonObject &object, const QString &key, int fallback)
{
    return readOptionalInt(object, key).value_or(fallback);
}

std::optional<int> readOptionalInt(const QJsonObject &object, const QString &key)
{
    const auto value = present(object, key);
    if (!value)
        return std::nullopt;
    if (!value->isDouble())
        refuse(key, "a number");
    const double truncated = std::trunc(value->toDouble());
    if (!std::isfinite(truncated) || truncated < std::numeric_limits<int>::min()
        || truncated > std::numeric_limits<int>::max())
        refuse(key, "a number in the range of int");
    return static_cast<int>(truncated);
}

bool readBool(const QJsonObject &object, const QString &key, bool fallback)
{
    const auto value = present(object, key);
    if (!value)
        return fallback;
    if (!value->isBool())
        refuse(key, "a boolean");
    return value->toBool();
}

} // namespace vesk::json
