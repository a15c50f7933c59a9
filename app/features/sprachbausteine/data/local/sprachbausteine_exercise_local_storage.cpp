#include "features/sprachbausteine/data/local/sprachbausteine_exercise_local_storage.h"

#include "core/constants/module_constants.h"
#include "vesk/platform/preferences.h"

#include <exception>

namespace vesk {

SprachbausteineExerciseLocalStorage::SprachbausteineExerciseLocalStorage(platform::PreferencesPlugin *preferences)
    : m_preferences(preferences)
{
}

std::optional<SprachbausteineExercisePayload> SprachbausteineExerciseLocalStorage::readPayload(int modelltest) const
{
    const auto value = store_json::decode(
        m_preferences.get().getString(SprachbausteineExerciseConstants::prefsKeyExercisePayload(modelltest)));
    if (!value || !value->isObject())
        return std::nullopt;
    try {
        return SprachbausteineExercisePayload::fromJson(value->toObject());
    } catch (const std::exception &) {
        return std::nullopt;
    }
}

void SprachbausteineExerciseLocalStorage::savePayload(const SprachbausteineExercisePayload &payload, int modelltest)
{
    m_preferences.get().setString(
        SprachbausteineExerciseConstants::prefsKeyExercisePayload(modelltest), store_json::encode(payload.toJson()));
}

void SprachbausteineExerciseLocalStorage::clearPayload()
{
    store_json::removeKeysWithPrefix(m_preferences.get(), keyPrefix);
}

} // namespace vesk
