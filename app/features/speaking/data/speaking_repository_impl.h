#pragma once

#include "core/storage/speaking_attempts_local_storage.h"
#include "core/sync/module_repository_inputs.h"
#include "features/speaking/domain/speaking_repository.h"

namespace vesk {

// Stand-in: holds the four inputs its feature's registration builds it with and does nothing
// else yet; the speaking module fills in its operations.
class SpeakingRepositoryImpl final : public SpeakingRepository,
                                     public ModuleRepositoryInputs<SpeakingAttemptsLocalStorage> {
public:
    using ModuleRepositoryInputs::ModuleRepositoryInputs;
};

} // namespace vesk
