#pragma once

#include <QJsonValue>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <optional>

// Helpers shared by the records' JSON and text forms.
namespace vesk::model_text {

[[nodiscard]] inline QString value(const QString &text)
{
    return text;
}
[[nodiscard]] inline QString value(int number)
{
    return QString::number(number);
}
[[nodiscard]] inline QString value(bool flag)
{
    return flag ? QStringLiteral("true") : QStringLiteral("false");
}
template <typename T> [[nodiscard]] QString value(const std::optional<T> &optional)
{
    return optional ? value(*optional) : QStringLiteral("null");
}

// "Type(name: value, name: value)".
[[nodiscard]] inline QString record(const QString &type, const QStringList &fields)
{
    return type + QLatin1Char('(') + fields.join(QStringLiteral(", ")) + QLatin1Char(')');
}

template <typename T> [[nodiscard]] QString field(const char *name, const T &fieldValue)
{
    return QLatin1String(name) + QStringLiteral(": ") + value(fieldValue);
}

// A JSON null for an absent optional.
[[nodiscard]] inline QJsonValue json(const std::optional<QString> &optional)
{
    return optional ? QJsonValue(*optional) : QJsonValue(QJsonValue::Null);
}
[[nodiscard]] inline QJsonValue json(const std::optional<int> &optional)
{
    return optional ? QJsonValue(*optional) : QJsonValue(QJsonValue::Null);
}

template <typename T> [[nodiscard]] QVariant variant(const std::optional<T> &optional)
{
    return optional ? QVariant::fromValue(*optional) : QVariant();
}

} // namespace vesk::model_text
