#include "shared/utils/json_values.h"

#include "shared/utils/iso_date_time.h"

#include <QJsonDocument>
#include <QLocale>

#include <cmath>
#include <limits>

namespace vesk::json {

std::optional<QJsonValue> present(const QJsonObject &object, const QString &key)
{
    const auto value = object.value(key);
    if (value.isUndefined() || value.isNull())
        return std::nullopt;
    return value;
}

std::optional<QJsonValue> firstPresent(const QJsonObject &object, std::initializer_list<QString> keys)
{
    for (const auto &key : keys) {
        if (auto value = present(object, key))
            return value;
    }
    return std::nullopt;
}

void throwType(const QString &key, const char *expected)
{
    throw JsonError(QStringLiteral("JSON member \"%1\" is not %2").arg(key, QLatin1String(expected)));
}

QString stringValue(const QJsonValue &value, const QString &key)
{
    if (!value.isString())
        throwType(key, "a text");
    return value.toString();
}

int intValue(const QJsonValue &value, const QString &key)
{
    if (!value.isDouble())
        throwType(key, "a number");
    const auto number = truncatedInt(value);
    if (!number)
        throwType(key, "a number in the range of int");
    return *number;
}

QString readString(const QJsonObject &object, const QString &key, const QString &fallback)
{
    return readOptionalString(object, key).value_or(fallback);
}

std::optional<QString> readOptionalString(const QJsonObject &object, const QString &key)
{
    const auto value = present(object, key);
    if (!value)
        return std::nullopt;
    return stringValue(*value, key);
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
    return intValue(*value, key);
}

bool readBool(const QJsonObject &object, const QString &key, bool fallback)
{
    const auto value = present(object, key);
    if (!value)
        return fallback;
    if (!value->isBool())
        throwType(key, "a boolean");
    return value->toBool();
}

QStringList readStringList(const QJsonObject &object, const QString &key)
{
    const auto value = present(object, key);
    if (!value)
        return {};
    if (!value->isArray())
        throwType(key, "a list");
    QStringList list;
    for (const auto &element : value->toArray())
        list.append(stringValue(element, key));
    return list;
}

QList<QJsonObject> readObjectList(const QJsonObject &object, const QString &key)
{
    const auto value = present(object, key);
    if (!value)
        return {};
    if (!value->isArray())
        throwType(key, "a list");
    QList<QJsonObject> list;
    for (const auto &element : value->toArray()) {
        if (!element.isObject())
            throwType(key, "a list of objects");
        list.append(element.toObject());
    }
    return list;
}

QMap<QString, QString> readStringMap(const QJsonObject &object, const QString &key)
{
    const auto value = present(object, key);
    if (!value)
        return {};
    if (!value->isObject())
        throwType(key, "an object");
    QMap<QString, QString> map;
    const QJsonObject members = value->toObject();
    for (auto it = members.begin(); it != members.end(); ++it) {
        if (!it.value().isString())
            throwType(key, "a map of texts");
        map.insert(it.key(), it.value().toString());
    }
    return map;
}

QString requireString(const QJsonObject &object, const QString &key)
{
    const auto value = present(object, key);
    if (!value)
        throwType(key, "present");
    return stringValue(*value, key);
}

int requireInt(const QJsonObject &object, const QString &key)
{
    const auto value = present(object, key);
    if (!value)
        throwType(key, "present");
    return intValue(*value, key);
}

bool requireBool(const QJsonObject &object, const QString &key)
{
    const QJsonValue value = object.value(key);
    if (!value.isBool())
        throwType(key, "a boolean");
    return value.toBool();
}

QString textOf(const QJsonValue &value)
{
    switch (value.type()) {
    case QJsonValue::String:
        return value.toString();
    case QJsonValue::Bool:
        return value.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    case QJsonValue::Double: {
        // Qt keeps integral numbers as integers; those print in decimal.
        const QVariant variant = value.toVariant();
        if (variant.typeId() == QMetaType::LongLong)
            return QString::number(variant.toLongLong());
        const double number = value.toDouble();
        QString text = QString::number(number, 'g', QLocale::FloatingPointShortest);
        if (std::isfinite(number) && std::trunc(number) == number && !text.contains(QLatin1Char('e')))
            text += QStringLiteral(".0");
        return text;
    }
    case QJsonValue::Array:
        return QString::fromUtf8(QJsonDocument(value.toArray()).toJson(QJsonDocument::Compact));
    case QJsonValue::Object:
        return QString::fromUtf8(QJsonDocument(value.toObject()).toJson(QJsonDocument::Compact));
    case QJsonValue::Null:
    case QJsonValue::Undefined:
        break;
    }
    return QStringLiteral("null");
}

QString looseText(const QJsonValue &value)
{
    return looseOptionalText(value).value_or(QString());
}

std::optional<QString> looseOptionalText(const QJsonValue &value)
{
    if (value.isUndefined() || value.isNull())
        return std::nullopt;
    return textOf(value);
}

std::optional<int> truncatedInt(const QJsonValue &value)
{
    if (!value.isDouble())
        return std::nullopt;
    const double truncated = std::trunc(value.toDouble());
    if (!std::isfinite(truncated) || truncated < std::numeric_limits<int>::min()
        || truncated > std::numeric_limits<int>::max())
        return std::nullopt;
    return static_cast<int>(truncated);
}

std::optional<int> parseIntText(const QString &text)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return std::nullopt;
    for (qsizetype i = 0; i < trimmed.size(); ++i) {
        const QChar c = trimmed.at(i);
        const bool sign = i == 0 && (c == QLatin1Char('+') || c == QLatin1Char('-')) && trimmed.size() > 1;
        if (!sign && (c < QLatin1Char('0') || c > QLatin1Char('9')))
            return std::nullopt;
    }
    bool ok = false;
    const int number = trimmed.toInt(&ok);
    if (!ok)
        return std::nullopt;
    return number;
}

std::optional<int> looseInt(const QJsonValue &value)
{
    if (value.isDouble())
        return truncatedInt(value);
    if (value.isString())
        return parseIntText(value.toString());
    return std::nullopt;
}

std::optional<double> looseNumber(const QJsonValue &value)
{
    if (!value.isDouble())
        return std::nullopt;
    return value.toDouble();
}

bool isTrue(const QJsonValue &value)
{
    return value.isBool() && value.toBool();
}

QJsonObject looseObject(const QJsonValue &value)
{
    return value.isObject() ? value.toObject() : QJsonObject();
}

QList<QJsonObject> looseObjects(const QJsonValue &value)
{
    QList<QJsonObject> objects;
    for (const auto &element : value.toArray()) {
        if (element.isObject())
            objects.append(element.toObject());
    }
    return objects;
}

std::optional<QDateTime> looseDate(const QJsonValue &value)
{
    if (!value.isString())
        return std::nullopt;
    return parseIsoDateTime(value.toString());
}

QJsonArray stringArray(const QStringList &list)
{
    return QJsonArray::fromStringList(list);
}

QJsonObject stringMap(const QMap<QString, QString> &map)
{
    QJsonObject object;
    for (auto it = map.begin(); it != map.end(); ++it)
        object.insert(it.key(), it.value());
    return object;
}

} // namespace vesk::json
