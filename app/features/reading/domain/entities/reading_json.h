/*
 * Reads texts, lists and text maps from JSON objects by key, with one throwing helper behind the
 * kind checks.
 */
#pragma once

#include <QJsonObject>
#include <QList>
#include <QMap>
#include <QString>

// Readers of the reading payload's members. Every wrong kind is a json::JsonFormatError.
namespace vesk::reading_json {

// Must keep throwing: the readers use the value right after the check that calls it.
[[noreturn]] void fail(const QString &key, const char *expected);
[[nodiscard]] QString text(const QJsonObject &json, const QString &key);
[[nodiscard]] QList<QJsonObject> objects(const QJsonObject &json, const QString &key);
[[nodiscard]] QMap<QString, QString> matches(const QJsonObject &json, const QString &key);
[[nodiscard]] QJsonObject matchesToJson(const QMap<QString, QString> &matches);

// T needs a static fromJson that takes a QJsonObject; its exceptions pass through, and the array's
// order is kept.
template <typename T> [[nodiscard]] QList<T> list(const QJsonObject &json, const QString &key)
{
    QList<T> items;
    for (const auto &object : objects(json, key))
        items.append(T::fromJson(object));
    return items;
}

} // namespace vesk::reading_json
