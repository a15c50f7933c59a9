#pragma once

#include "shared/models/json_fields.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <initializer_list>
#include <optional>

// Readers that complement shared/models/json_fields.h for the feature records. Strict ones
// (`read...`, `...Value`) give the default for a missing key or JSON null and throw JsonTypeError
// for a value of another kind; loose ones convert whatever is there and never throw.
namespace vesk::json {

// The value under the key, or nullopt when the key is missing or holds null.
[[nodiscard]] std::optional<QJsonValue> present(const QJsonObject &object, const QString &key);
// The first of the keys whose value is present (camelCase key first, snake_case alternative after).
[[nodiscard]] std::optional<QJsonValue> firstPresent(const QJsonObject &object, std::initializer_list<QString> keys);

[[noreturn]] void throwType(const QString &key, const char *expected);

// A list of texts; any element that is not text throws.
[[nodiscard]] QStringList readStringList(const QJsonObject &object, const QString &key);
// The array under the key (empty when missing or null); any element that is not an object throws.
[[nodiscard]] QList<QJsonObject> readObjectList(const QJsonObject &object, const QString &key);

// Value-level strict conversions; `key` only names the member in the error.
[[nodiscard]] QString stringValue(const QJsonValue &value, const QString &key);
[[nodiscard]] int intValue(const QJsonValue &value, const QString &key);

// Loose conversions.
// The usual text form of any JSON value: text unchanged, integers in decimal, other numbers in
// shortest form, true/false, "null" for null, arrays and objects as compact JSON.
[[nodiscard]] QString textOf(const QJsonValue &value);
// A number truncated toward zero, or nullopt when it does not fit an int or is not a number.
[[nodiscard]] std::optional<int> truncatedInt(const QJsonValue &value);
// A whole decimal number written as text (blanks around it and a sign allowed), else nullopt.
[[nodiscard]] std::optional<int> parseIntText(const QString &text);
// A number truncated, or a text that parses as a whole number; nullopt for anything else.
[[nodiscard]] std::optional<int> looseInt(const QJsonValue &value);

// Writers (a JSON null for an absent optional: model_text::json).
[[nodiscard]] QJsonArray stringArray(const QStringList &list);

template <typename T> [[nodiscard]] QJsonArray arrayOf(const QList<T> &items)
{
    QJsonArray array;
    for (const auto &item : items)
        array.append(item.toJson());
    return array;
}

// Lists of records for QML.
template <typename T> [[nodiscard]] QVariantList variantList(const QList<T> &items)
{
    QVariantList list;
    list.reserve(items.size());
    for (const auto &item : items)
        list.append(QVariant::fromValue(item));
    return list;
}

} // namespace vesk::json
