#pragma once

#include "core/storage/writing_attempts_local_storage.h"
#include "core/sync/module_repository_inputs.h"
#include "features/writing/domain/writing_repository.h"

namespace vesk {

// Stand-in: holds the four inputs its feature's registration builds it with and does nothing
// else yet; the writing module fills in its operations.
class WritingRepositoryImpl final : public WritingRepository,
                                    public ModuleRepositoryInputs<WritingAttemptsLocalStorage> {
public:
    using ModuleRepositoryInputs::ModuleRepositoryInputs;
};

} // namespace vesk
