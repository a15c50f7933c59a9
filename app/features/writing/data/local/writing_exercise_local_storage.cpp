#include "features/writing/data/local/writing_exercise_local_storage.h"

#include "core/constants/module_constants.h"
#include "core/storage/ordered_json_object.h"
#include "features/writing/domain/mappers/writing_exercise_payload_mapper.h"
#include "vesk/platform/preferences.h"

namespace vesk {

namespace {

// The payload's members in their stored order, its stimulus' and contact's too.
const ordered_json::Layout &payloadLayout()
{
    static const ordered_json::Layout contact{{QStringLiteral("name"), QStringLiteral("lines")}};
    static const ordered_json::Layout stimulus{
        {QStringLiteral("heading"), QStringLiteral("body"), QStringLiteral("features"), QStringLiteral("callToAction"),
            QStringLiteral("contact")},
        {{QStringLiteral("contact"), &contact}}};
    static const ordered_json::Layout payload{
        {QStringLiteral("id"), QStringLiteral("part"), QStringLiteral("title"), QStringLiteral("subtitle"),
            QStringLiteral("taskType"), QStringLiteral("intro"), QStringLiteral("stimulus"),
            QStringLiteral("taskInstructions"), QStringLiteral("bulletPoints"), QStringLiteral("closingReminder"),
            QStringLiteral("prepDurationSeconds"), QStringLiteral("writingDurationMinutes"),
            QStringLiteral("registerChecklist")},
        {{QStringLiteral("stimulus"), &stimulus}}};
    return payload;
}

} // namespace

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
    m_preferences.get().setString(WritingExerciseConstants::prefsKeyForTeil(teilId, modelltest),
        QString::fromUtf8(ordered_json::valueText(payload.toJson(), payloadLayout())));
}

void WritingExerciseLocalStorage::clearAll()
{
    store_json::removeKeysWithPrefix(m_preferences.get(), keyPrefix);
}

} // namespace vesk
