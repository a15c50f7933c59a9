/*
 * Turns stored preference texts into JSON values and back, and keeps the unreadable parts of an
 * entry from being lost. decode looks among the few texts this thread handled lately before it
 * calls parse; remember and forget let a writer add to that list or drop from it. The set-aside
 * functions derive their keys from the entry's own key, so an entry, its damaged texts and its
 * told note can be removed together.
 */
#include "core/storage/local_store_support.h"

#include "core/plugins/plugin_access.h"
#include "vesk/platform/preferences.h"

#include <QDebug>
#include <QJsonDocument>
#include <QJsonParseError>
#include <QList>

#include <algorithm>

namespace vesk {

platform::PreferencesPlugin &StorePreferences::get() const
{
    // Looked up at first use, not in the constructor, so a store can be built before the shared
    // preferences are needed.
    if (!m_preferences)
        m_preferences = &sharedPreferences();
    return *m_preferences;
}

namespace store_json {

std::optional<QJsonValue> parse(const QString &text)
{
    QJsonParseError error{};
    const QByteArray utf8 = text.toUtf8();
    // An object or array parses as it stands; a stored scalar is wrapped in an array so that
    // it decodes too and reads as "not an object".
    const auto first = std::find_if_not(
        utf8.cbegin(), utf8.cend(), [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; });
    // A text of blanks alone leaves first at the end and takes the wrapped path below, which
    // refuses it.
    if (first != utf8.cend() && (*first == '{' || *first == '[')) {
        const auto document = QJsonDocument::fromJson(utf8, &error);
        if (error.error != QJsonParseError::NoError)
            return std::nullopt;
        return document.isObject() ? QJsonValue(document.object()) : QJsonValue(document.array());
    }
    // Wrapped, 5 becomes [5] and gives one element. Blanks become an empty array and 1,2 becomes
    // [1,2]; the size check refuses both.
    const auto document = QJsonDocument::fromJson("[" + utf8 + "]", &error);
    if (error.error != QJsonParseError::NoError || document.array().size() != 1)
        return std::nullopt;
    return document.array().at(0);
}

namespace {

// The last texts decoded with their values. A store reads the same entry again and again, and
// the preferences hand out the text they hold (shared, not copied), so a text that is shared
// with one decoded before is that text: its value is taken without converting or parsing.
struct Decoded {
    // Holding the text keeps its buffer alive and unchanged, so a matching address cannot belong
    // to some other, later text.
    QString text;
    // Nullopt is kept as well: a text that cannot be decoded is not parsed again while it stays in
    // the list.
    std::optional<QJsonValue> value;
};
constexpr qsizetype recentlyDecoded = 4;

QList<Decoded> &recentlyDecodedTexts()
{
    // One list per thread, so no lock is needed; what one thread remembers or forgets has no
    // effect on another's list.
    static thread_local QList<Decoded> recent;
    return recent;
}

void keep(const QString &text, std::optional<QJsonValue> value)
{
    QList<Decoded> &recent = recentlyDecodedTexts();
    // The entry added first goes, even if it was read a moment ago: a hit in decode does not move
    // it.
    if (recent.size() >= recentlyDecoded)
        recent.removeFirst();
    recent.append(Decoded{text, std::move(value)});
}

} // namespace

std::optional<QJsonValue> decode(const std::optional<QString> &text)
{
    if (!text || text->isEmpty())
        return std::nullopt;
    for (const auto &decoded : std::as_const(recentlyDecodedTexts())) {
        // Sharing alone does not prove two strings are the same text, so the start and the length
        // must match too. An equal text in another buffer is a miss and is parsed.
        if (decoded.text.isSharedWith(*text) && decoded.text.constData() == text->constData()
            && decoded.text.size() == text->size())
            return decoded.value;
    }
    auto value = parse(*text);
    keep(*text, value);
    return value;
}

void remember(const QString &text, const QJsonValue &value)
{
    if (!text.isEmpty())
        keep(text, value);
}

void forget(const QString &text)
{
    QList<Decoded> &recent = recentlyDecodedTexts();
    // Matches by buffer as decode does, so an equal text held elsewhere keeps its entry.
    recent.removeIf([&text](const Decoded &decoded) {
        return decoded.text.isSharedWith(text) && decoded.text.constData() == text.constData()
            && decoded.text.size() == text.size();
    });
}

QString encode(const QJsonObject &object)
{
    // QJsonObject sorts its keys, so the text may order members differently from the one that was
    // decoded.
    return QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Compact));
}

QString encode(const QJsonArray &array)
{
    return QString::fromUtf8(QJsonDocument(array).toJson(QJsonDocument::Compact));
}

void removeKeysWithPrefix(platform::PreferencesPlugin &preferences, const QString &prefix)
{
    // The keys are listed before the first removal, so removing does not disturb the loop. An
    // empty prefix matches every key.
    const QStringList keys = preferences.keys();
    for (const auto &key : keys) {
        if (key.startsWith(prefix))
            preferences.remove(key);
    }
}

QString asideKey(const QString &key)
{
    return key + QStringLiteral("_damaged");
}

QString toldKey(const QString &key)
{
    // For the key queue this gives queue_damaged_told.
    return asideKey(key) + QStringLiteral("_told");
}

void setAside(platform::PreferencesPlugin &preferences, const QString &key, const QString &damaged)
{
    const QString aside = asideKey(key);
    QStringList kept = preferences.getStringList(aside).value_or(QStringList());
    // Returning here skips the warning too, so a damaged text met at each read is reported only
    // when it is first kept.
    if (kept.contains(damaged))
        return;
    kept.append(damaged);
    preferences.setStringList(aside, kept);
    qWarning().noquote() << "Stored entry" << key << "holds parts that cannot be read; they are kept under" << aside;
}

void setAside(platform::PreferencesPlugin &preferences, const QString &key, const std::optional<QString> &damaged)
{
    if (damaged)
        setAside(preferences, key, *damaged);
}

std::optional<QString> foreignText(const platform::PreferencesPlugin &preferences, const QString &key)
{
    // A value that getString answers is ordinary text and is left to the caller to decode.
    if (!preferences.contains(key) || preferences.getString(key))
        return std::nullopt;
    if (const auto list = preferences.getStringList(key))
        return encode(QJsonArray::fromStringList(*list));
    if (const auto flag = preferences.getBool(key))
        return *flag ? QStringLiteral("true") : QStringLiteral("false");
    if (const auto number = preferences.getInt(key))
        return QString::number(*number);
    // 17 significant digits are enough to read the same double back: 0.1 is written as
    // 0.10000000000000001.
    if (const auto number = preferences.getDouble(key))
        return QString::number(*number, 'g', 17);
    // A kind no getter answers: at least its presence is kept.
    return QStringLiteral("null");
}

void removeWithAside(platform::PreferencesPlugin &preferences, const QString &key)
{
    preferences.remove(key);
    preferences.remove(asideKey(key));
    preferences.remove(toldKey(key));
}

} // namespace store_json

} // namespace vesk
