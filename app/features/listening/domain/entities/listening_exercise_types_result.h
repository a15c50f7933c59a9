#pragma once

#include "shared/models/exercise_type.h"

#include <QList>

namespace vesk {

// The Teile of the listening module.
struct ListeningExerciseTypesResult {
    QList<ExerciseType> types;

    bool operator==(const ListeningExerciseTypesResult &) const = default;
};

} // namespace vesk
