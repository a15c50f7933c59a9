#pragma once
// The grammar enums as Qt Test data columns, declared once for the folder's tests (they share
// unity batches).
#include "features/grammar_daily/domain/entities/grammar_daily_entities.h"

#include <QMetaType>

Q_DECLARE_METATYPE(vesk::GrammarExerciseStatus)
Q_DECLARE_METATYPE(vesk::GrammarExerciseKind)
