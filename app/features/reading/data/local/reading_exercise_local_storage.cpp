#include "features/reading/data/local/reading_exercise_local_storage.h"

#include "core/constants/module_constants.h"
#include "vesk/platform/preferences.h"

#include <exception>

namespace vesk {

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
        store_json::encode(serializeReadingExercisePayload(payload)));
}

void ReadingExerciseLocalStorage::clearPayload()
{
    store_json::removeKeysWithPrefix(m_preferences.get(), keyPrefix);
}

} // namespace vesk
