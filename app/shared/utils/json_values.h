#pragma once

#include "shared/utils/json_errors.h"

#include <QDateTime>
#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <initializer_list>
#include <optional>

// The readers of every record's JSON, in two forms.
//
// Strict (`read...`, `require...`, `...Value`): a missing key or a JSON null gives the caller's
// default (`require...` refuses it), and a present value of another kind throws JsonError, so
// that a damaged stored entry is noticed by the store that reads it instead of becoming a wrong
// value. Numbers are any JSON number truncated toward zero; one beyond the range of int is
// refused like a value of another kind.
//
// Tolerant (`loose...`, `textOf`, `isTrue`, `truncatedInt`, `parseIntText`): never throw; they
// take what is there in the form asked for and give nothing (or the default) for anything else.
// Backend answers that are shown whatever they hold are read with these.
namespace vesk::json {

// The value under the key, or nullopt when the key is missing or holds null.
[[nodiscard]] std::optional<QJsonValue> present(const QJsonObject &object, const QString &key);
// The first of the keys whose value is present (camelCase key first, snake_case alternative after).
[[nodiscard]] std::optional<QJsonValue> firstPresent(const QJsonObject &object, std::initializer_list<QString> keys);

// --- Strict ---

// Throws JsonError: "JSON member "key" is not <expected>".
[[noreturn]] void throwType(const QString &key, const char *expected);

[[nodiscard]] QString readString(const QJsonObject &object, const QString &key, const QString &fallback = {});
[[nodiscard]] std::optional<QString> readOptionalString(const QJsonObject &object, const QString &key);
[[nodiscard]] int readInt(const QJsonObject &object, const QString &key, int fallback = 0);
[[nodiscard]] std::optional<int> readOptionalInt(const QJsonObject &object, const QString &key);
[[nodiscard]] bool readBool(const QJsonObject &object, const QString &key, bool fallback = false);
// A list of texts; any element that is not text throws.
[[nodiscard]] QStringList readStringList(const QJsonObject &object, const QString &key);
// The array under the key (empty when missing or null); any element that is not an object throws.
[[nodiscard]] QList<QJsonObject> readObjectList(const QJsonObject &object, const QString &key);
// An object whose every value is text (empty when missing or null); a null value throws too.
[[nodiscard]] QMap<QString, QString> readStringMap(const QJsonObject &object, const QString &key);

// Each element of the list under the key through T::fromJson.
template <typename T> [[nodiscard]] QList<T> readList(const QJsonObject &object, const QString &key)
{
    QList<T> items;
    for (const auto &element : readObjectList(object, key))
        items.append(T::fromJson(element));
    return items;
}

// Members a record cannot do without: missing or null throws as well.
[[nodiscard]] QString requireString(const QJsonObject &object, const QString &key);
[[nodiscard]] int requireInt(const QJsonObject &object, const QString &key);
[[nodiscard]] bool requireBool(const QJsonObject &object, const QString &key);

// Value-level strict conversions; `key` only names the member in the error.
[[nodiscard]] QString stringValue(const QJsonValue &value, const QString &key);
[[nodiscard]] int intValue(const QJsonValue &value, const QString &key);

// --- Tolerant ---

// The usual text form of any JSON value: text unchanged, integers in decimal, other numbers in
// shortest form, true/false, "null" for null, arrays and objects as compact JSON.
[[nodiscard]] QString textOf(const QJsonValue &value);
// As textOf, but "" for a missing value or null.
[[nodiscard]] QString looseText(const QJsonValue &value);
// As textOf, but nothing for a missing value or null.
[[nodiscard]] std::optional<QString> looseOptionalText(const QJsonValue &value);
// A number truncated toward zero, or nullopt when it does not fit an int or is not a number.
[[nodiscard]] std::optional<int> truncatedInt(const QJsonValue &value);
// A whole decimal number written as text (blanks around it and a sign allowed), else nullopt.
[[nodiscard]] std::optional<int> parseIntText(const QString &text);
// A number truncated, or a text that parses as a whole number; nullopt for anything else.
[[nodiscard]] std::optional<int> looseInt(const QJsonValue &value);
// A JSON number unchanged, else nullopt.
[[nodiscard]] std::optional<double> looseNumber(const QJsonValue &value);
// True only for the literal true.
[[nodiscard]] bool isTrue(const QJsonValue &value);
// A JSON object, else an empty one.
[[nodiscard]] QJsonObject looseObject(const QJsonValue &value);
// The objects of a list, skipping every other element; empty when the value is no list.
[[nodiscard]] QList<QJsonObject> looseObjects(const QJsonValue &value);
// An ISO 8601 text (shared/utils/iso_date_time.h); numbers and other kinds are no dates.
[[nodiscard]] std::optional<QDateTime> looseDate(const QJsonValue &value);

// --- Writers (a JSON null for an absent optional: model_text::json) ---

[[nodiscard]] QJsonArray stringArray(const QStringList &list);
[[nodiscard]] QJsonObject stringMap(const QMap<QString, QString> &map);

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
