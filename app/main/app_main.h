#pragma once

#include "core/providers/providers.h"

#include <memory>
#include <vector>

namespace vesk {

// The overrides `main` puts into the root container: the five module repositories.
[[nodiscard]] std::vector<Override> appOverrides();

// The application's root container, with appOverrides().
[[nodiscard]] std::unique_ptr<ProviderContainer> createAppContainer();

} // namespace vesk
