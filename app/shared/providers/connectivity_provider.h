#pragma once

#include "core/providers/providers.h"

namespace vesk {

// Whether the internet can be reached: the latest report of the connectivity checker.
// Stand-in until offline sync builds the checker: it reports nothing, so the app counts as
// online (neither offline nor back online). The real one keeps this name and kind.
extern const StreamProvider<bool> isOnlineProvider;

// True only when the latest report was "offline"; false while nothing was reported yet and
// when the checker failed.
extern const Provider<bool> isOfflineProvider;

} // namespace vesk
