#pragma once

#include "core/sync/module_repository_inputs.h"
#include "features/sprachbausteine/data/local/sprachbausteine_attempts_local_storage.h"
#include "features/sprachbausteine/domain/sprachbausteine_repository.h"

namespace vesk {

// Stand-in: holds the four inputs its feature's registration builds it with and does nothing
// else yet; the sprachbausteine module fills in its operations.
class SprachbausteineRepositoryImpl final : public SprachbausteineRepository,
                                            public ModuleRepositoryInputs<SprachbausteineAttemptsLocalStorage> {
public:
    using ModuleRepositoryInputs::ModuleRepositoryInputs;
};

} // namespace vesk
