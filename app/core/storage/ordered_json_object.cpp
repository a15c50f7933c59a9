/*
 * Reads and writes JSON text while keeping the member order that Qt's objects lose. Reading goes
 * in two passes: Qt's parser judges the text and decodes it, then a Scanner walks the same bytes
 * to cut out each member or element as its own piece. Writing joins such pieces again with
 * objectText, either in the order of a member list or in the order a Layout asks for. The scan
 * relies on the text having been accepted first and does not validate it fully itself.
 */
#include "core/storage/ordered_json_object.h"

#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>

namespace vesk::ordered_json {

namespace {

// Walks text that Qt's parser has already accepted, so it only has to find where each member
// begins and ends; every unexpected byte still ends the walk with a failure.
class Scanner {
public:
    // Only a reference to the text is kept, so the bytes must outlive the scanner.
    explicit Scanner(const QByteArray &text)
        : m_text(text)
    {
    }

    [[nodiscard]] bool atEnd() const { return m_pos >= m_text.size(); }
    // The zero byte at the end matches none of the characters the walk expects, so take fails
    // there without a check of its own.
    [[nodiscard]] char peek() const { return atEnd() ? '\0' : m_text.at(m_pos); }
    [[nodiscard]] qsizetype position() const { return m_pos; }
    [[nodiscard]] QByteArray slice(qsizetype from) const { return m_text.mid(from, m_pos - from); }
    // The text of the JSON string that ends here; one without escapes is taken as it stands.
    [[nodiscard]] QString keyText(qsizetype from) const
    {
        // Must be called right after skipString, with the position of the opening quote. For "ab"
        // starting at 0 the position is now 4, so the inner part starts at 1 and is 4 - 0 - 2 = 2
        // bytes long.
        const QByteArrayView inner = QByteArrayView(m_text).sliced(from + 1, m_pos - from - 2);
        if (!inner.contains('\\'))
            return QString::fromUtf8(inner);
        // Escapes are left to Qt's parser, so the key compares equal to the one in the decoded
        // object.
        const auto value = parseValue(slice(from));
        return value ? value->toString() : QString();
    }

    void skipSpace()
    {
        while (!atEnd() && (peek() == ' ' || peek() == '\t' || peek() == '\n' || peek() == '\r'))
            ++m_pos;
    }

    bool take(char expected)
    {
        if (peek() != expected)
            return false;
        ++m_pos;
        return true;
    }

    bool skipString()
    {
        if (!take('"'))
            return false;
        // A backslash is skipped with the byte after it, so an escaped quote does not end the
        // string. The step may pass the end of the text; atEnd allows for that and the closing
        // take then fails.
        while (!atEnd() && peek() != '"')
            m_pos += peek() == '\\' ? 2 : 1;
        return take('"');
    }

    bool skipValue()
    {
        const char first = peek();
        if (first == '"')
            return skipString();
        if (first == '{' || first == '[') {
            // Braces and brackets share one counter, as Qt has already checked that they pair up.
            // For [1,[2]] the depth goes 1, 2, 1, 0 and the walk stops just after the last
            // bracket.
            int depth = 0;
            while (!atEnd()) {
                const char c = peek();
                // Strings are skipped whole, so a brace inside one does not change the depth.
                if (c == '"') {
                    if (!skipString())
                        return false;
                    continue;
                }
                if (c == '{' || c == '[')
                    ++depth;
                else if (c == '}' || c == ']')
                    --depth;
                ++m_pos;
                if (depth == 0)
                    return true;
            }
            return false;
        }
        // A number, true, false or null runs up to the next separator, closing bracket or blank,
        // which is left for the caller to take. An empty run is a failure.
        const qsizetype start = m_pos;
        while (!atEnd() && QByteArrayView(",}] \t\n\r").indexOf(peek()) < 0)
            ++m_pos;
        return m_pos > start;
    }

private:
    const QByteArray &m_text;
    qsizetype m_pos = 0;
};

} // namespace

namespace {

// The members of the object Qt's parser has accepted as `object`, in written order; a repeated
// key keeps its first place (Qt's object holds its last value).
std::optional<QList<ParsedMember>> scanObject(const QByteArray &json, const QJsonObject &object)
{
    Scanner scanner(json);
    QList<ParsedMember> members;
    // From a key to its index in members, so that a repeated key is found without searching the
    // list.
    QHash<QString, qsizetype> places;
    scanner.skipSpace();
    if (!scanner.take('{'))
        return std::nullopt;
    scanner.skipSpace();
    if (scanner.take('}'))
        return members;
    while (true) {
        scanner.skipSpace();
        const qsizetype keyStart = scanner.position();
        if (!scanner.skipString())
            return std::nullopt;
        const QString key = scanner.keyText(keyStart);
        scanner.skipSpace();
        if (!scanner.take(':'))
            return std::nullopt;
        scanner.skipSpace();
        const qsizetype valueStart = scanner.position();
        if (!scanner.skipValue())
            return std::nullopt;
        QByteArray text = scanner.slice(valueStart);
        const auto place = places.constFind(key);
        if (place == places.cend()) {
            places.insert(key, members.size());
            // The decoded object already holds the last value of a repeated key, so value is right
            // from the start and only the text needs replacing later. For {"a":1,"b":2,"a":3} the
            // result is a with 3, then b with 2.
            members.append(ParsedMember{key, std::move(text), object.value(key)});
        } else {
            members[*place].json = std::move(text);
        }
        scanner.skipSpace();
        if (scanner.take(','))
            continue;
        if (scanner.take('}'))
            return members;
        return std::nullopt;
    }
}

std::optional<QList<ParsedElement>> scanArray(const QByteArray &json, const QJsonArray &array)
{
    Scanner scanner(json);
    QList<ParsedElement> elements;
    elements.reserve(array.size());
    scanner.skipSpace();
    if (!scanner.take('['))
        return std::nullopt;
    scanner.skipSpace();
    if (scanner.take(']'))
        return elements;
    while (true) {
        scanner.skipSpace();
        const qsizetype start = scanner.position();
        // The count is checked before array.at is used below, so the scan cannot ask for an
        // element the decoded array lacks.
        if (!scanner.skipValue() || elements.size() >= array.size())
            return std::nullopt;
        // The size is read before the append, so it is the index of the element being added.
        elements.append(ParsedElement{scanner.slice(start), array.at(elements.size())});
        scanner.skipSpace();
        if (scanner.take(','))
            continue;
        // Text pieces and decoded values are paired by position, so the result stands only if both
        // passes counted the same number.
        if (scanner.take(']'))
            return elements.size() == array.size() ? std::optional(std::move(elements)) : std::nullopt;
        return std::nullopt;
    }
}

} // namespace

std::optional<QList<ParsedMember>> parseObjectMembers(const QByteArray &json)
{
    QJsonParseError error{};
    const auto document = QJsonDocument::fromJson(json, &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return std::nullopt;
    return scanObject(json, document.object());
}

std::optional<QList<ParsedElement>> parseArrayElements(const QByteArray &json)
{
    QJsonParseError error{};
    const auto document = QJsonDocument::fromJson(json, &error);
    if (error.error != QJsonParseError::NoError || !document.isArray())
        return std::nullopt;
    return scanArray(json, document.array());
}

std::optional<Members> parseObject(const QByteArray &json)
{
    const auto parsed = parseObjectMembers(json);
    if (!parsed)
        return std::nullopt;
    Members members;
    members.reserve(parsed->size());
    for (const auto &member : *parsed)
        members.append(Member{member.key, member.json});
    return members;
}

std::optional<QList<QByteArray>> parseArray(const QByteArray &json)
{
    const auto parsed = parseArrayElements(json);
    if (!parsed)
        return std::nullopt;
    QList<QByteArray> elements;
    elements.reserve(parsed->size());
    for (const auto &element : *parsed)
        elements.append(element.json);
    return elements;
}

QByteArray objectText(const Members &members)
{
    QByteArray text = "{";
    for (const auto &member : members) {
        // More than the opening brace means a member has been written and a comma is due.
        if (text.size() > 1)
            text += ',';
        // The key passes through valueText for its quotes and escapes; member.json goes in as it
        // stands and must already be valid JSON.
        text += valueText(member.key);
        text += ':';
        text += member.json;
    }
    text += '}';
    return text;
}

QByteArray valueText(const QJsonValue &value)
{
    if (value.isObject())
        return QJsonDocument(value.toObject()).toJson(QJsonDocument::Compact);
    if (value.isArray())
        return QJsonDocument(value.toArray()).toJson(QJsonDocument::Compact);
    // QJsonDocument takes only an object or an array at the top, so a scalar is written inside an
    // array and the brackets are cut off: [true] becomes true.
    const QByteArray wrapped = QJsonDocument(QJsonArray{value}).toJson(QJsonDocument::Compact);
    return wrapped.mid(1, wrapped.size() - 2);
}

QByteArray valueText(const QJsonValue &value, const Layout &layout)
{
    // Each element gets the same layout, nested arrays included; scalars among them are written
    // plainly.
    if (value.isArray()) {
        QByteArray text = "[";
        const QJsonArray array = value.toArray();
        for (const auto &element : array) {
            if (text.size() > 1)
                text += ',';
            text += valueText(element, layout);
        }
        return text + ']';
    }
    if (!value.isObject())
        return valueText(value);

    const QJsonObject object = value.toObject();
    const auto memberText = [&](const QString &key) {
        const QJsonValue member = object.value(key);
        // eachValue takes precedence: when it is set, nested is not looked at.
        if (layout.eachValue)
            return valueText(member, *layout.eachValue);
        for (const auto &[name, nested] : layout.nested) {
            if (name == key)
                return valueText(member, *nested);
        }
        return valueText(member);
    };
    Members members;
    // A key of the layout that the object lacks is left out, not written as null.
    for (const QString &key : layout.keys) {
        if (object.contains(key))
            members.append(Member{key, memberText(key)});
    }
    // With keys id and name, an object holding a, id and name is written as id, name, a. A layout
    // made by mapOf names no keys, so all its members are written here, in Qt's order.
    for (auto it = object.begin(); it != object.end(); ++it) {
        if (!layout.keys.contains(it.key()))
            members.append(Member{it.key(), memberText(it.key())});
    }
    return objectText(members);
}

std::optional<QJsonValue> parseValue(const QByteArray &json)
{
    QJsonParseError error{};
    // The array lets a bare scalar parse. Empty text gives no element and 1,2 gives two, so both
    // are refused by the size check.
    const auto document = QJsonDocument::fromJson("[" + json + "]", &error);
    if (error.error != QJsonParseError::NoError || document.array().size() != 1)
        return std::nullopt;
    return document.array().at(0);
}

void put(Members &members, const QString &key, QByteArray json)
{
    for (auto &member : members) {
        if (member.key == key) {
            member.json = std::move(json);
            return;
        }
    }
    members.append(Member{key, std::move(json)});
}

// The pointer leads into the list and holds only until the list is changed or destroyed.
const Member *find(const Members &members, const QString &key)
{
    for (const auto &member : members) {
        if (member.key == key)
            return &member;
    }
    return nullptr;
}

} // namespace vesk::ordered_json
