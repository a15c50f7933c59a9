#include "core/storage/json_spans.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace vesk::json_spans {

namespace {

// Qt's parser refuses deeper nesting too.
constexpr int maxDepth = 1024;

class Walker {
public:
    explicit Walker(QStringView text, qsizetype from = 0)
        : m_text(text)
        , m_pos(from)
    {
    }

    [[nodiscard]] qsizetype position() const { return m_pos; }
    [[nodiscard]] bool atEnd() const { return m_pos >= m_text.size(); }
    [[nodiscard]] char16_t peek() const { return atEnd() ? u'\0' : m_text[m_pos].unicode(); }

    void skipBlanks()
    {
        while (!atEnd()) {
            const char16_t c = peek();
            if (c != u' ' && c != u'\t' && c != u'\n' && c != u'\r')
                return;
            ++m_pos;
        }
    }

    bool take(char16_t expected)
    {
        if (peek() != expected)
            return false;
        ++m_pos;
        return true;
    }

    // A string; `escaped` tells whether it holds an escape.
    bool string(bool *escaped = nullptr)
    {
        if (!take(u'"'))
            return false;
        bool anyEscape = false;
        while (!atEnd()) {
            const char16_t c = m_text[m_pos].unicode();
            if (c == u'"') {
                ++m_pos;
                if (escaped)
                    *escaped = anyEscape;
                return true;
            }
            if (c != u'\\') {
                ++m_pos;
                continue;
            }
            anyEscape = true;
            ++m_pos;
            if (atEnd())
                return false;
            // As Qt's parser: any other escaped character stands for itself.
            if (m_text[m_pos++].unicode() == u'u') {
                for (int i = 0; i < 4; ++i) {
                    if (atEnd() || !isHex(m_text[m_pos].unicode()))
                        return false;
                    ++m_pos;
                }
            }
        }
        return false;
    }

    bool value(int depth)
    {
        if (depth > maxDepth)
            return false;
        switch (peek()) {
        case u'{':
            return object(depth);
        case u'[':
            return array(depth);
        case u'"':
            return string();
        case u't':
            return literal(u"true");
        case u'f':
            return literal(u"false");
        case u'n':
            return literal(u"null");
        default:
            return number();
        }
    }

private:
    static bool isHex(char16_t c)
    {
        return (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F');
    }
    static bool isDigit(char16_t c) { return c >= u'0' && c <= u'9'; }

    bool literal(QStringView word)
    {
        if (m_text.size() - m_pos < word.size() || m_text.sliced(m_pos, word.size()) != word)
            return false;
        m_pos += word.size();
        return true;
    }

    void digits()
    {
        while (isDigit(peek()))
            ++m_pos;
    }

    // As Qt's parser reads a number: what it scans must convert.
    bool number()
    {
        const qsizetype from = m_pos;
        take(u'-');
        if (!take(u'0'))
            digits();
        if (take(u'.'))
            digits();
        if (peek() == u'e' || peek() == u'E') {
            ++m_pos;
            if (!take(u'+'))
                take(u'-');
            digits();
        }
        if (m_pos == from || atEnd())
            return false;
        bool ok = false;
        (void)m_text.sliced(from, m_pos - from).toDouble(&ok);
        return ok;
    }

    bool object(int depth)
    {
        take(u'{');
        skipBlanks();
        if (take(u'}'))
            return true;
        while (true) {
            skipBlanks();
            if (!string())
                return false;
            skipBlanks();
            if (!take(u':'))
                return false;
            skipBlanks();
            if (!value(depth + 1))
                return false;
            skipBlanks();
            if (take(u'}'))
                return true;
            if (!take(u','))
                return false;
        }
    }

    bool array(int depth)
    {
        take(u'[');
        skipBlanks();
        if (take(u']'))
            return true;
        while (true) {
            skipBlanks();
            if (!value(depth + 1))
                return false;
            skipBlanks();
            if (take(u']'))
                return true;
            if (!take(u','))
                return false;
        }
    }

    QStringView m_text;
    qsizetype m_pos = 0;
};

QString decodedKey(QStringView text, qsizetype start, qsizetype end, bool escaped)
{
    if (!escaped)
        return text.sliced(start + 1, end - start - 2).toString();
    const QJsonDocument document
        = QJsonDocument::fromJson(QByteArray("[") + text.sliced(start, end - start).toUtf8() + QByteArray("]"));
    return document.array().at(0).toString();
}

} // namespace

std::optional<Span> value(QStringView text)
{
    Walker walker(text);
    walker.skipBlanks();
    const qsizetype start = walker.position();
    if (!walker.value(0))
        return std::nullopt;
    const qsizetype end = walker.position();
    walker.skipBlanks();
    if (!walker.atEnd())
        return std::nullopt;
    return Span{start, end};
}

std::optional<QList<Member>> members(QStringView text, Span object)
{
    Walker walker(text.first(object.end), object.start);
    if (!walker.take(u'{'))
        return std::nullopt;
    QList<Member> found;
    walker.skipBlanks();
    if (walker.take(u'}'))
        return found;
    while (true) {
        walker.skipBlanks();
        Member member;
        member.keyStart = walker.position();
        bool escaped = false;
        if (!walker.string(&escaped))
            return std::nullopt;
        member.key = decodedKey(text, member.keyStart, walker.position(), escaped);
        walker.skipBlanks();
        if (!walker.take(u':'))
            return std::nullopt;
        walker.skipBlanks();
        member.value.start = walker.position();
        if (!walker.value(1))
            return std::nullopt;
        member.value.end = walker.position();
        found.append(std::move(member));
        walker.skipBlanks();
        if (walker.take(u'}'))
            return found;
        if (!walker.take(u','))
            return std::nullopt;
    }
}

const Member *find(const QList<Member> &members, const QString &key)
{
    for (auto it = members.crbegin(); it != members.crend(); ++it) {
        if (it->key == key)
            return &*it;
    }
    return nullptr;
}

QString keyText(const QString &key)
{
    const QByteArray array = QJsonDocument(QJsonArray{key}).toJson(QJsonDocument::Compact);
    return QString::fromUtf8(array.sliced(1, array.size() - 2));
}

namespace {

QString &spare()
{
    static thread_local QString text;
    return text;
}

// Shorter texts are laid out in fresh memory at little cost.
constexpr qsizetype spareFrom = 64 * 1024;

} // namespace

QString spliced(QStringView stored, qsizetype at, qsizetype removed, QStringView inserted)
{
    const qsizetype size = stored.size() - removed + inserted.size();
    QString text;
    QString &kept = spare();
    // A spare of more than twice the size is left for a longer text.
    if (size >= spareFrom && kept.isDetached() && kept.capacity() >= size && kept.capacity() / 2 <= size) {
        text = std::exchange(kept, QString());
        text.resize(0); // keeps the buffer
    } else {
        text.reserve(size + (size >= spareFrom ? size / 16 : 0));
    }
    text.append(stored.first(at));
    text.append(inserted);
    text.append(stored.sliced(at + removed));
    return text;
}

void keepSpare(QString replaced)
{
    QString &kept = spare();
    if (replaced.size() >= spareFrom && replaced.isDetached() && replaced.capacity() > kept.capacity())
        kept = std::move(replaced);
}

} // namespace vesk::json_spans
