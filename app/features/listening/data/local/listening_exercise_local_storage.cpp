#include "features/listening/data/local/listening_exercise_local_storage.h"

#include "core/storage/ordered_json_object.h"
#include "vesk/platform/preferences.h"

#include <QHash>

#include <exception>

namespace vesk {

namespace {

// The payload's members in their stored order, its questions' and their options' too.
const ordered_json::Layout &payloadLayout()
{
    static const ordered_json::Layout option{{QStringLiteral("id"), QStringLiteral("label")}};
    static const ordered_json::Layout question{
        {QStringLiteral("id"), QStringLiteral("prompt"), QStringLiteral("options")},
        {{QStringLiteral("options"), &option}}};
    static const ordered_json::Layout payload{
        {QStringLiteral("contentRevision"), QStringLiteral("audioId"), QStringLiteral("imagePath"),
            QStringLiteral("durationMinutes"), QStringLiteral("playsAllowed"), QStringLiteral("questions")},
        {{QStringLiteral("questions"), &question}}};
    return payload;
}

} // namespace

ListeningExerciseLocalStorage::ListeningExerciseLocalStorage(platform::PreferencesPlugin *preferences)
    : m_preferences(preferences)
{
}

QString ListeningExerciseLocalStorage::cacheKey(const QString &teilId, int modelltest)
{
    return QString::number(modelltest) + QLatin1Char(':') + teilId;
}

struct ListeningExerciseLocalStorage::Stored {
    QString text; // the entry's text the payloads were read from or written as
    Entries entries;
    QList<QByteArray> entryTexts; // each payload's stored text, empty until it is written
    QHash<QString, qsizetype> places;
};

namespace {

ListeningExerciseLocalStorage::Stored decodeMap(const QString &text)
{
    ListeningExerciseLocalStorage::Stored stored;
    stored.text = text;
    if (text.isEmpty())
        return stored;
    const auto members = ordered_json::parseObjectMembers(text.toUtf8());
    if (!members)
        return stored;
    try {
        for (const auto &member : *members) {
            if (!member.value.isObject())
                continue;
            stored.places.insert(member.key, stored.entries.size());
            stored.entries.append({member.key, ListeningExercisePayload::fromJson(member.value.toObject())});
        }
    } catch (const std::exception &) {
        return ListeningExerciseLocalStorage::Stored{text, {}, {}, {}};
    }
    stored.entryTexts.resize(stored.entries.size());
    return stored;
}

// The map last read or written, for every instance: they all read the same entry.
ListeningExerciseLocalStorage::Stored &lastStored()
{
    static thread_local ListeningExerciseLocalStorage::Stored stored;
    return stored;
}

} // namespace

const ListeningExerciseLocalStorage::Stored &ListeningExerciseLocalStorage::readAll() const
{
    const QString text = m_preferences.get().getString(storageKey).value_or(QString());
    auto &stored = lastStored();
    // The preferences hand out the text they hold, usually the very one kept here.
    if (!(stored.text.isSharedWith(text) || stored.text == text))
        stored = decodeMap(text);
    return stored;
}

std::optional<ListeningExercisePayload> ListeningExerciseLocalStorage::readPayload(
    const QString &teilId, int modelltest) const
{
    const auto &stored = readAll();
    const auto place = stored.places.constFind(cacheKey(teilId, modelltest));
    if (place == stored.places.cend())
        return std::nullopt;
    return stored.entries.at(*place).second;
}

void ListeningExerciseLocalStorage::savePayload(
    const QString &teilId, const ListeningExercisePayload &payload, int modelltest)
{
    Stored next = readAll();
    const QString key = cacheKey(teilId, modelltest);
    const QByteArray payloadText = ordered_json::valueText(payload.toJson(), payloadLayout());
    const auto place = next.places.constFind(key);
    if (place != next.places.cend()) {
        next.entries[*place].second = payload;
        next.entryTexts[*place] = payloadText;
    } else {
        next.places.insert(key, next.entries.size());
        next.entries.append({key, payload});
        next.entryTexts.append(payloadText);
    }
    ordered_json::Members members;
    members.reserve(next.entries.size());
    for (qsizetype i = 0; i < next.entries.size(); ++i) {
        if (next.entryTexts.at(i).isEmpty())
            next.entryTexts[i] = ordered_json::valueText(next.entries.at(i).second.toJson(), payloadLayout());
        members.append(ordered_json::Member{next.entries.at(i).first, next.entryTexts.at(i)});
    }
    next.text = QString::fromUtf8(ordered_json::objectText(members));
    m_preferences.get().setString(storageKey, next.text);
    lastStored() = std::move(next);
}

void ListeningExerciseLocalStorage::clearAll()
{
    m_preferences.get().remove(storageKey);
    lastStored() = Stored{};
}

} // namespace vesk
