#pragma once

#include "core/providers/providers.h"
#include "shared/models/exercise_type.h"

#include <QList>
#include <QVariantMap>

namespace vesk {

// A module's progress as its hub's Teil cards show it: the mean of the Teile's progress, each
// held within 0..100, rounded (halves away from zero); 0 without Teile.
[[nodiscard]] int moduleProgressPercent(const QList<ExerciseType> &teile);

// The five exam skills' progress by skill key ("schreiben", "hoeren", "lesen", "sprachbausteine",
// "sprechen"), read from the modules' own Teile providers: what changes a module hub changes the
// practice hub too. A module whose Teile cannot be read counts 0.
extern const FutureProvider<QVariantMap> uebenSkillProgressProvider;

} // namespace vesk
