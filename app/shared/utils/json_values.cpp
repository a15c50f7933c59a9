#include "shared/utils/json_values.h"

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
    throw JsonTypeError(QStringLiteral("JSON member \"%1\" is not %2").arg(key, QLatin1String(expected)).toStdString());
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

QJsonArray stringArray(const QStringList &list)
{
    return QJsonArray::fromStringList(list);
}

} // namespace vesk::json
