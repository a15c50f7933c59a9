#include "shared/models/exercise_type.h"

#include "shared/models/model_text.h"
#include "shared/utils/json_values.h"

#include <QHashFunctions>

namespace vesk {

ExerciseType ExerciseType::fromJson(const QJsonObject &json)
{
    ExerciseType type;
    type.id = json::readString(json, QStringLiteral("id"));
    type.title = json::readString(json, QStringLiteral("title"));
    type.subtitle = json::readString(json, QStringLiteral("subtitle"));
    type.prompt = json::readString(json, QStringLiteral("prompt"));
    type.imagePath = json::readString(json, QStringLiteral("imagePath"));
    type.progress = json::readInt(json, QStringLiteral("progress"));
    type.part = json::readInt(json, QStringLiteral("part"), 1);
    type.durationMinutes = json::readInt(json, QStringLiteral("durationMinutes"));
    type.playsAllowed = json::readInt(json, QStringLiteral("playsAllowed"));
    return type;
}

QJsonObject ExerciseType::toJson() const
{
    return QJsonObject{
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
    using model_text::field;
    return model_text::record(QStringLiteral("ExerciseType"),
        {field("id", id), field("title", title), field("subtitle", subtitle), field("prompt", prompt),
            field("imagePath", imagePath), field("progress", progress), field("part", part),
            field("durationMinutes", durationMinutes), field("playsAllowed", playsAllowed)});
}

size_t qHash(const ExerciseType &type, size_t seed) noexcept
{
    return qHashMulti(seed, type.id, type.title, type.subtitle, type.prompt, type.imagePath, type.progress, type.part,
        type.durationMinutes, type.playsAllowed);
}

} // namespace vesk
