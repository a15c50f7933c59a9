#pragma once

#include <QByteArray>
#include <QJsonValue>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>
#include <utility>

// JSON objects whose member order matters on disk. Qt's objects sort their keys, so the stores
// that keep maps in insertion order read and write the object text member by member, and the
// records whose stored form has a fixed member order are written through their Layout.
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

// The elements of the JSON array written in `json`, each as its own text, in written order.
// Nullopt unless `json` is one valid JSON array.
[[nodiscard]] std::optional<QList<QByteArray>> parseArray(const QByteArray &json);

// As parseObject and parseArray, each with its decoded value from the same single parse, for
// readers that need both (a text to set aside, a value to read) without parsing twice.
struct ParsedMember {
    QString key;
    QByteArray json;
    QJsonValue value;
};
struct ParsedElement {
    QByteArray json;
    QJsonValue value;
};
[[nodiscard]] std::optional<QList<ParsedMember>> parseObjectMembers(const QByteArray &json);
[[nodiscard]] std::optional<QList<ParsedElement>> parseArrayElements(const QByteArray &json);

// One JSON value of any kind as compact text, and back (nullopt for invalid text).
[[nodiscard]] QByteArray valueText(const QJsonValue &value);
[[nodiscard]] std::optional<QJsonValue> parseValue(const QByteArray &json);

// The member order of a stored record: `keys` first, in this order, then any other members in
// Qt's (sorted) order. A member named in `nested` holds a record, or an array of records, with
// a layout of its own. `eachValue` lays out every member's value instead: a map from ids to
// records.
struct Layout {
    explicit Layout(QStringList keys = {}, QList<std::pair<QString, const Layout *>> nested = {})
        : keys(std::move(keys))
        , nested(std::move(nested))
    {
    }
    // A map from ids to records laid out by `each`.
    [[nodiscard]] static Layout mapOf(const Layout &each)
    {
        Layout layout;
        layout.eachValue = &each;
        return layout;
    }

    QStringList keys;
    QList<std::pair<QString, const Layout *>> nested;
    const Layout *eachValue = nullptr;
};

// `value` as compact text, an object (or each object of an array) laid out by `layout`.
[[nodiscard]] QByteArray valueText(const QJsonValue &value, const Layout &layout);

// Replaces the key's value in its place, or appends the member.
void put(Members &members, const QString &key, QByteArray json);
// The member of the key, or null.
[[nodiscard]] const Member *find(const Members &members, const QString &key);

} // namespace vesk::ordered_json
