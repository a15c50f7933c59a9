#include "features/reading/data/local/reading_exercise_local_storage.h"

#include "core/constants/module_constants.h"
#include "core/storage/ordered_json_object.h"
#include "vesk/platform/preferences.h"

#include <exception>

namespace vesk {

namespace {

// The payload's members in their stored order: the three stated first, then the legacy copies;
// each slot with its id and kind first.
const ordered_json::Layout &payloadLayout()
{
    static const ordered_json::Layout slot{{QStringLiteral("id"), QStringLiteral("kind")}};
    static const ordered_json::Layout payload{
        {QStringLiteral("contentRevision"), QStringLiteral("issuedAt"), QStringLiteral("teile"),
            QStringLiteral("teil1"), QStringLiteral("teil2"), QStringLiteral("teil3")},
        {{QStringLiteral("teile"), &slot}}};
    return payload;
}

} // namespace

ReadingExerciseLocalStorage::ReadingExerciseLocalStorage(platform::PreferencesPlugin *preferences)
    : m_preferences(preferences)
{
}

std::optional<ReadingExercisePayload> ReadingExerciseLocalStorage::readPayload(int modelltest) const
{
    const auto value = store_json::decode(
        m_preferences.get().getString(ReadingExerciseConstants::prefsKeyExercisePayload(modelltest)));
    if (!value || !value->isObject())
        return std::nullopt;
    try {
        return parseReadingExercisePayload(value->toObject());
    } catch (const std::exception &) {
        return std::nullopt;
    }
}

void ReadingExerciseLocalStorage::savePayload(const ReadingExercisePayload &payload, int modelltest)
{
    m_preferences.get().setString(ReadingExerciseConstants::prefsKeyExercisePayload(modelltest),
        QString::fromUtf8(ordered_json::valueText(serializeReadingExercisePayload(payload), payloadLayout())));
}

void ReadingExerciseLocalStorage::clearPayload()
{
    store_json::removeKeysWithPrefix(m_preferences.get(), keyPrefix);
}

} // namespace vesk
