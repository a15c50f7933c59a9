#pragma once

#include "core/sync/module_repository_inputs.h"
#include "features/listening/data/local/listening_attempts_local_storage.h"
#include "features/listening/domain/listening_repository.h"

namespace vesk {

// Built by its feature's registration from the four module inputs.
class ListeningRepositoryImpl final : public ListeningRepository,
                                      public ModuleRepositoryInputs<ListeningAttemptsLocalStorage> {
public:
    using ModuleRepositoryInputs::ModuleRepositoryInputs;

    [[nodiscard]] QCoro::Task<ListeningAudioPlay> playAudio(QString audioId) override;
};

} // namespace vesk
