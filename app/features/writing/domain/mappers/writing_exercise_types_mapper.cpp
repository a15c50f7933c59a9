#include "features/writing/domain/mappers/writing_exercise_types_mapper.h"

#include <algorithm>

namespace vesk {

ExerciseType exerciseTypeFromWritingPayload(const WritingExercisePayload &payload)
{
    ExerciseType type;
    type.id = QStringLiteral("1");
    type.title = payload.title;
    type.subtitle = payload.subtitle;
    type.prompt = payload.taskInstructions.trimmed().isEmpty() ? payload.intro : payload.taskInstructions;
    type.imagePath = QString();
    type.progress = 0;
    type.part = payload.part < 1 ? 1 : payload.part;
    // The card states the exam's writing time, whatever the task's own countdown says.
    type.durationMinutes = 30;
    type.playsAllowed = 0;
    return type;
}

QString writingModuleImageFallback()
{
    return QStringLiteral("assets/images/modules/schreiben_mt1_teil1.jpg");
}

QList<ExerciseType> exerciseTypesWithModuleImageFallback(QList<ExerciseType> types)
{
    for (ExerciseType &type : types) {
        if (type.imagePath.trimmed().isEmpty()) {
            type.imagePath = writingModuleImageFallback();
        }
    }
    return types;
}

QList<ExerciseType> exerciseTypesWithLocalProgress(QList<ExerciseType> types, const QHash<QString, int> &progressById)
{
    for (ExerciseType &type : types) {
        type.progress = std::clamp(progressById.value(type.id, type.progress), 0, 100);
    }
    return types;
}

} // namespace vesk
