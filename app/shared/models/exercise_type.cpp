#include "shared/models/exercise_type.h"

#include "shared/models/model_json.h"

namespace vesk {

using namespace model_json;

ExerciseType ExerciseType::fromJson(const QJsonObject &json)
{
    ExerciseType type;
    type.id = readString(json, QStringLiteral("id"));
    type.title = readString(json, QStringLiteral("title"));
    type.subtitle = readString(json, QStringLiteral("subtitle"));
    type.prompt = readString(json, QStringLiteral("prompt"));
    type.imagePath = readString(json, QStringLiteral("imagePath"));
    type.progress = readInt(json, QStringLiteral("progress"));
    type.part = readInt(json, QStringLiteral("part"), 1);
    type.durationMinutes = readInt(json, QStringLiteral("durationMinutes"));
    type.playsAllowed = readInt(json, QStringLiteral("playsAllowed"));
    return type;
}

QJsonObject ExerciseType::toJson() const
{
    return {
        {QStringLiteral("id"), id},
        {QStringLiteral("title"), title},
        {QStringLiteral("subtitle"), subtitle},
        {QStringLiteral("prompt"), prompt},
        {QStringLiteral("imagePath"), imagePath},
        {QStringLiteral("progress"), progress},
        {QStringLiteral("part"), part},
        {QStringLiteral("durationMinutes"), durationMinutes},
        {QStringLiteral("playsAllowed"), playsAllowed},
    };
}

QString ExerciseType::toString() const
{
    return QStringLiteral("ExerciseType(id: %1, title: %2, subtitle: %3, prompt: %4, imagePath: %5, progress: %6, "
                          "part: %7, durationMinutes: %8, playsAllowed: %9)")
        .arg(id, title, subtitle, prompt, imagePath, QString::number(progress), QString::number(part),
             QString::number(durationMinutes), QString::number(playsAllowed));
}

} // namespace vesk
