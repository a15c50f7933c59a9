#pragma once

#include "core/providers/providers.h"

namespace vesk {

// The model test the practice modules load (the model test of the week). Stand-in until the exam
// catalogue provides it: always model test 1.
extern const FutureProvider<int> activeTrainingModelltestNumberProvider;

} // namespace vesk
