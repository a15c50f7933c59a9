#pragma once

#include "shared/models/exercise_type.h"

#include <QList>
#include <QString>

namespace vesk {

// The module type lists pass through here with the demo-experience flag. No demo pictures
// exist in this app (the flag is always false), so the list comes back as it was given.
[[nodiscard]] QList<ExerciseType> exerciseTypesWithDemoTeilImages(
    const QList<ExerciseType> &types, bool demo, const QString &moduleId);

} // namespace vesk
