#pragma once

#include "core/sync/module_repository_inputs.h"
#include "features/listening/data/local/listening_attempts_local_storage.h"
#include "features/listening/domain/listening_repository.h"

namespace vesk {

// Stand-in: holds the four inputs its feature's registration builds it with and does nothing
// else yet; the listening module fills in its operations.
class ListeningRepositoryImpl final : public ListeningRepository,
                                      public ModuleRepositoryInputs<ListeningAttemptsLocalStorage> {
public:
    using ModuleRepositoryInputs::ModuleRepositoryInputs;
};

} // namespace vesk
