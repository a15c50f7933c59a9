#include "features/writing/data/local/writing_exercise_local_storage.h"

#include "core/constants/module_constants.h"
#include "features/writing/domain/mappers/writing_exercise_payload_mapper.h"
#include "vesk/platform/preferences.h"

namespace vesk {

WritingExerciseLocalStorage::WritingExerciseLocalStorage(platform::PreferencesPlugin *preferences)
    : m_preferences(preferences)
{
}

std::optional<WritingExercisePayload> WritingExerciseLocalStorage::readPayload(
    const QString &teilId, int modelltest) const
{
    const auto value = store_json::decode(
        m_preferences.get().getString(WritingExerciseConstants::prefsKeyForTeil(teilId, modelltest)));
    if (!value || !value->isObject())
        return std::nullopt;
    // The mapper never fails: it falls back to the task's defaults.
    return WritingExercisePayloadMapper::fromJson(value->toObject());
}

void WritingExerciseLocalStorage::savePayload(
    const QString &teilId, const WritingExercisePayload &payload, int modelltest)
{
    m_preferences.get().setString(
        WritingExerciseConstants::prefsKeyForTeil(teilId, modelltest), store_json::encode(payload.toJson()));
}

void WritingExerciseLocalStorage::clearAll()
{
    store_json::removeKeysWithPrefix(m_preferences.get(), keyPrefix);
}

} // namespace vesk
