#include "shared/utils/demo_teil_images.h"

namespace vesk {

QList<ExerciseType> exerciseTypesWithDemoTeilImages(
    const QList<ExerciseType> &types, bool demo, const QString &moduleId)
{
    Q_UNUSED(demo)
    Q_UNUSED(moduleId)
    return types;
}

} // namespace vesk
