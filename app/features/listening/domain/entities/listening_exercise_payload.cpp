#include "features/listening/domain/entities/listening_exercise_payload.h"

#include "shared/utils/json_values.h"

#include <QJsonArray>

namespace vesk {

ListeningExercisePayload ListeningExercisePayload::fromJson(const QJsonObject &json)
{
    ListeningExercisePayload payload;
    if (const auto revision
        = json::firstPresent(json, {QStringLiteral("contentRevision"), QStringLiteral("content_revision")}))
        payload.contentRevision = json::stringValue(*revision, QStringLiteral("contentRevision"));
    payload.audioId = json::readString(json, QStringLiteral("audioId"));
    payload.imagePath = json::readString(json, QStringLiteral("imagePath"));
    payload.durationMinutes = json::readInt(json, QStringLiteral("durationMinutes"));
    payload.playsAllowed = json::readInt(json, QStringLiteral("playsAllowed"));
    if (json.value(QStringLiteral("questions")).isArray()) {
        for (const auto &question : json::readObjectList(json, QStringLiteral("questions")))
            payload.questions.append(ListeningQuestion::fromJson(question));
    }
    return payload;
}

QJsonObject ListeningExercisePayload::toJson() const
{
    return QJsonObject{
        {QStringLiteral("contentRevision"), contentRevision},
        {QStringLiteral("audioId"), audioId},
        {QStringLiteral("imagePath"), imagePath},
        {QStringLiteral("durationMinutes"), durationMinutes},
        {QStringLiteral("playsAllowed"), playsAllowed},
        {QStringLiteral("questions"), json::arrayOf(questions)},
    };
}

QVariantList ListeningExercisePayload::qmlQuestions() const
{
    return json::variantList(questions);
}

} // namespace vesk
