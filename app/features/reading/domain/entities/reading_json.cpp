/*
 * Turns members of a JSON object into texts, object lists and text maps. The three readers share
 * one rule: a missing key or null gives an empty value, while any other unexpected kind throws, so
 * a partly filled result never reaches the caller. That leniency covers the member itself, not
 * what is inside it.
 */
#include "features/reading/domain/entities/reading_json.h"

#include "shared/utils/json_errors.h"

#include <QJsonArray>

namespace vesk::reading_json {

void fail(const QString &key, const char *expected)
{
    throw json::JsonFormatError(QStringLiteral("Reading payload: \"%1\" is not %2").arg(key, QLatin1String(expected)));
}

QString text(const QJsonObject &json, const QString &key)
{
    const QJsonValue value = json.value(key);
    if (value.isUndefined() || value.isNull())
        return {};
    if (!value.isString())
        fail(key, "a text");
    return value.toString();
}

QList<QJsonObject> objects(const QJsonObject &json, const QString &key)
{
    const QJsonValue value = json.value(key);
    if (value.isUndefined() || value.isNull())
        return {};
    if (!value.isArray())
        fail(key, "a list");
    QList<QJsonObject> result;
    for (const auto &element : value.toArray()) {
        // One bad element rejects the whole list: [{}, null] throws, although null in place of the
        // list gives an empty one.
        if (!element.isObject())
            fail(key, "a list of objects");
        result.append(element.toObject());
    }
    return result;
}

QMap<QString, QString> matches(const QJsonObject &json, const QString &key)
{
    const QJsonValue value = json.value(key);
    if (value.isUndefined() || value.isNull())
        return {};
    if (!value.isObject())
        fail(key, "an object");
    QMap<QString, QString> result;
    const QJsonObject object = value.toObject();
    for (auto it = object.begin(); it != object.end(); ++it) {
        // Null is refused here too: {"1": null} throws, whereas null in place of the map gives an
        // empty map.
        if (!it.value().isString())
            fail(key, "a map of texts");
        result.insert(it.key(), it.value().toString());
    }
    return result;
}

QJsonObject matchesToJson(const QMap<QString, QString> &matches)
{
    QJsonObject object;
    for (auto it = matches.begin(); it != matches.end(); ++it)
        object.insert(it.key(), it.value());
    return object;
}

} // namespace vesk::reading_json
