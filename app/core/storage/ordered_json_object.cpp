#include "core/storage/ordered_json_object.h"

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
    explicit Scanner(const QByteArray &text)
        : m_text(text)
    {
    }

    [[nodiscard]] bool atEnd() const { return m_pos >= m_text.size(); }
    [[nodiscard]] char peek() const { return atEnd() ? '\0' : m_text.at(m_pos); }
    [[nodiscard]] qsizetype position() const { return m_pos; }
    [[nodiscard]] QByteArray slice(qsizetype from) const { return m_text.mid(from, m_pos - from); }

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
            int depth = 0;
            while (!atEnd()) {
                const char c = peek();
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

std::optional<Members> parseObject(const QByteArray &json)
{
    QJsonParseError error{};
    const auto document = QJsonDocument::fromJson(json, &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return std::nullopt;

    Scanner scanner(json);
    Members members;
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
        const auto key = parseValue(scanner.slice(keyStart));
        scanner.skipSpace();
        if (!key || !key->isString() || !scanner.take(':'))
            return std::nullopt;
        scanner.skipSpace();
        const qsizetype valueStart = scanner.position();
        if (!scanner.skipValue())
            return std::nullopt;
        put(members, key->toString(), scanner.slice(valueStart));
        scanner.skipSpace();
        if (scanner.take(','))
            continue;
        if (scanner.take('}'))
            return members;
        return std::nullopt;
    }
}

std::optional<QList<QByteArray>> parseArray(const QByteArray &json)
{
    QJsonParseError error{};
    const auto document = QJsonDocument::fromJson(json, &error);
    if (error.error != QJsonParseError::NoError || !document.isArray())
        return std::nullopt;

    Scanner scanner(json);
    QList<QByteArray> elements;
    scanner.skipSpace();
    if (!scanner.take('['))
        return std::nullopt;
    scanner.skipSpace();
    if (scanner.take(']'))
        return elements;
    while (true) {
        scanner.skipSpace();
        const qsizetype start = scanner.position();
        if (!scanner.skipValue())
            return std::nullopt;
        elements.append(scanner.slice(start));
        scanner.skipSpace();
        if (scanner.take(','))
            continue;
        if (scanner.take(']'))
            return elements;
        return std::nullopt;
    }
}

QByteArray objectText(const Members &members)
{
    QByteArray text = "{";
    for (const auto &member : members) {
        if (text.size() > 1)
            text += ',';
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
    const QByteArray wrapped = QJsonDocument(QJsonArray{value}).toJson(QJsonDocument::Compact);
    return wrapped.mid(1, wrapped.size() - 2);
}

QByteArray valueText(const QJsonValue &value, const Layout &layout)
{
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
        if (layout.eachValue)
            return valueText(member, *layout.eachValue);
        for (const auto &[name, nested] : layout.nested) {
            if (name == key)
                return valueText(member, *nested);
        }
        return valueText(member);
    };
    Members members;
    for (const QString &key : layout.keys) {
        if (object.contains(key))
            members.append(Member{key, memberText(key)});
    }
    for (auto it = object.begin(); it != object.end(); ++it) {
        if (!layout.keys.contains(it.key()))
            members.append(Member{it.key(), memberText(it.key())});
    }
    return objectText(members);
}

std::optional<QJsonValue> parseValue(const QByteArray &json)
{
    QJsonParseError error{};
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

const Member *find(const Members &members, const QString &key)
{
    for (const auto &member : members) {
        if (member.key == key)
            return &member;
    }
    return nullptr;
}

} // namespace vesk::ordered_json
