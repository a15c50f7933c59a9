#include "features/listening/data/local/listening_exercise_local_storage.h"

#include "core/storage/ordered_json_object.h"
#include "vesk/platform/preferences.h"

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

std::optional<ListeningExercisePayload> ListeningExerciseLocalStorage::readPayload(
    const QString &teilId, int modelltest) const
{
    const QString key = cacheKey(teilId, modelltest);
    for (const auto &[storedKey, payload] : readAll()) {
        if (storedKey == key)
            return payload;
    }
    return std::nullopt;
}

void ListeningExerciseLocalStorage::savePayload(
    const QString &teilId, const ListeningExercisePayload &payload, int modelltest)
{
    auto entries = readAll();
    const QString key = cacheKey(teilId, modelltest);
    bool replaced = false;
    for (auto &entry : entries) {
        if (entry.first == key) {
            entry.second = payload;
            replaced = true;
            break;
        }
    }
    if (!replaced)
        entries.append({key, payload});
    writeAll(entries);
}

void ListeningExerciseLocalStorage::clearAll()
{
    m_preferences.get().remove(storageKey);
}

ListeningExerciseLocalStorage::Entries ListeningExerciseLocalStorage::readAll() const
{
    const auto text = m_preferences.get().getString(storageKey);
    if (!text || text->isEmpty())
        return {};
    const auto members = ordered_json::parseObject(text->toUtf8());
    if (!members)
        return {};
    Entries entries;
    try {
        for (const auto &member : *members) {
            const auto value = ordered_json::parseValue(member.json);
            if (!value || !value->isObject())
                continue;
            entries.append({member.key, ListeningExercisePayload::fromJson(value->toObject())});
        }
    } catch (const std::exception &) {
        return {};
    }
    return entries;
}

void ListeningExerciseLocalStorage::writeAll(const Entries &entries)
{
    ordered_json::Members members;
    for (const auto &[key, payload] : entries)
        ordered_json::put(members, key, ordered_json::valueText(payload.toJson(), payloadLayout()));
    m_preferences.get().setString(storageKey, QString::fromUtf8(ordered_json::objectText(members)));
}

} // namespace vesk
