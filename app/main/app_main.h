#pragma once

#include "core/providers/providers.h"

#include <memory>
#include <vector>

namespace vesk {

// The application's root container: the registered features (featuresProvider) with the keepers
// of delivered submissions they register, their overrides and tags, then `extra` (tests replace providers with it; a
// later override wins).
[[nodiscard]] std::unique_ptr<ProviderContainer> createAppContainer(std::vector<Override> extra = {});

} // namespace vesk
