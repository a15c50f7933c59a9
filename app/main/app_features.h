#pragma once

#include "core/registration/feature_registry.h"

#include <memory>

namespace vesk {

// The features compiled into this build: main's own registration of the spine (the binders and
// wipe step of core and shared), then every feature's registration file, called from the list
// the build generates from the folders under app/features. Registered once, on first use.
[[nodiscard]] std::shared_ptr<const FeatureRegistry> appFeatures();

} // namespace vesk
