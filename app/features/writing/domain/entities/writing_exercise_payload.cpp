#include "features/writing/domain/entities/writing_exercise_payload.h"

#include "shared/models/model_text.h"
#include "shared/utils/json_values.h"

namespace vesk {

QJsonObject WritingStimulusContact::toJson() const
{
    return QJsonObject{{QStringLiteral("name"), name}, {QStringLiteral("lines"), json::stringArray(lines)}};
}

QJsonObject WritingStimulus::toJson() const
{
    return QJsonObject{
        {QStringLiteral("heading"), heading},
        {QStringLiteral("body"), body},
        {QStringLiteral("features"), json::stringArray(features)},
        {QStringLiteral("callToAction"), callToAction},
        {QStringLiteral("contact"), contact ? QJsonValue(contact->toJson()) : QJsonValue(QJsonValue::Null)},
    };
}

QVariant WritingStimulus::qmlContact() const
{
    return model_text::variant(contact);
}

QStringList WritingExercisePayload::defaultRegisterChecklist()
{
    return {
        QStringLiteral("Betreff"), QStringLiteral("Anrede"), QStringLiteral("Einleitung"), QStringLiteral("Schluss")};
}

QJsonObject WritingExercisePayload::toJson() const
{
    return QJsonObject{
        {QStringLiteral("id"), id},
        {QStringLiteral("part"), part},
        {QStringLiteral("title"), title},
        {QStringLiteral("subtitle"), subtitle},
        {QStringLiteral("taskType"), taskType},
        {QStringLiteral("intro"), intro},
        {QStringLiteral("stimulus"), stimulus ? QJsonValue(stimulus->toJson()) : QJsonValue(QJsonValue::Null)},
        {QStringLiteral("taskInstructions"), taskInstructions},
        {QStringLiteral("bulletPoints"), json::stringArray(bulletPoints)},
        {QStringLiteral("closingReminder"), closingReminder},
        {QStringLiteral("prepDurationSeconds"), prepDurationSeconds},
        {QStringLiteral("writingDurationMinutes"), writingDurationMinutes},
        {QStringLiteral("registerChecklist"), json::stringArray(registerChecklist)},
    };
}

QVariant WritingExercisePayload::qmlStimulus() const
{
    return model_text::variant(stimulus);
}

} // namespace vesk
