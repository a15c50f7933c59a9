#pragma once

#include "core/sync/module_repository_inputs.h"
#include "features/reading/data/local/reading_attempts_local_storage.h"
#include "features/reading/domain/reading_repository.h"

namespace vesk {

// Stand-in: holds the four inputs its feature's registration builds it with and does nothing
// else yet; the reading module fills in its operations.
class ReadingRepositoryImpl final : public ReadingRepository,
                                    public ModuleRepositoryInputs<ReadingAttemptsLocalStorage> {
public:
    using ModuleRepositoryInputs::ModuleRepositoryInputs;
};

} // namespace vesk
