#pragma once

#include "core/providers/providers.h"
#include "features/modelltests/domain/entities/modelltest_of_the_week.h"
#include "features/modelltests/domain/repositories/modelltests_repository.h"
#include "features/modelltests/domain/services/modelltests_service.h"

#include <memory>

namespace vesk {

// Over the container's HTTP client (watched) and the preferences store.
extern const Provider<std::shared_ptr<ModelltestsRepository>> modelltestsRepositoryProvider;
extern const Provider<std::shared_ptr<ModelltestsService>> modelltestsServiceProvider;

// The model test of the week, asked once and kept. A failure is kept too, but not for ever: the
// provider asks again when the connection returns, and whenever a module reads the number
// through activeModelltestNumber() (a later load or a retry).
extern const FutureProvider<ModelltestOfTheWeek> modelltestOfTheWeekProvider;
// The week's number: the model test every module loads and submits with.
extern const FutureProvider<int> activeTrainingModelltestNumberProvider;

// The number for a module's provider, watched (the caller is rebuilt when the week changes).
// A week that ended in error is asked for again first, so one failed request (offline at
// start) does not hold every module in error.
[[nodiscard]] QCoro::Task<int> activeModelltestNumber(Ref &ref);

} // namespace vesk
