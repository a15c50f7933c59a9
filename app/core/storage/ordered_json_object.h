#pragma once

#include <QByteArray>
#include <QJsonValue>
#include <QList>
#include <QString>

#include <optional>

// JSON objects whose member order matters on disk. Qt's objects sort their keys, so the stores
// that keep maps in insertion order read and write the object text member by member.
namespace vesk::ordered_json {

struct Member {
    QString key;
    QByteArray json; // the member's value as JSON text
};
using Members = QList<Member>;

// The members of the JSON object written in `json`, in written order; a repeated key keeps
// its first place and takes the last value. Nullopt unless `json` is one valid JSON object.
[[nodiscard]] std::optional<Members> parseObject(const QByteArray &json);
// The object's text with its members in their order.
[[nodiscard]] QByteArray objectText(const Members &members);

// One JSON value of any kind as compact text, and back (nullopt for invalid text).
[[nodiscard]] QByteArray valueText(const QJsonValue &value);
[[nodiscard]] std::optional<QJsonValue> parseValue(const QByteArray &json);

// Replaces the key's value in its place, or appends the member.
void put(Members &members, const QString &key, QByteArray json);
// The member of the key, or null.
[[nodiscard]] const Member *find(const Members &members, const QString &key);

} // namespace vesk::ordered_json
