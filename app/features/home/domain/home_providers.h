#pragma once

#include "core/providers/providers.h"
#include "features/home/data/models/home_data.h"
#include "features/home/data/repositories/home_repository_impl.h"
#include "features/home/domain/services/home_service.h"

#include <memory>

namespace vesk {

// Over the container's HTTP client, which it watches.
extern const Provider<std::shared_ptr<HomeRepository>> homeRepositoryProvider;
extern const Provider<std::shared_ptr<HomeService>> homeServiceProvider;
// The learner's progress for the dashboard. Kept until invalidated: by home's refresh and retry,
// by the modules after they store or correct an attempt, and at every session change.
extern const FutureProvider<HomeData> homeDataProvider;

} // namespace vesk
