#pragma once

#include "core/providers/providers.h"

namespace vesk {

// Stand-in: the product tour is never active until the accounts subsystem builds the tour's
// state; the modules read this flag to serve their tour fixtures.
inline const Provider<bool> isProductTourActiveProvider{"isProductTourActive", [](Ref &) { return false; }};

} // namespace vesk
