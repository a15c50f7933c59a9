#pragma once

#include "core/providers/providers.h"
#include "features/product_tour/domain/services/product_tour_coordinator.h"

#include <memory>

namespace vesk {

class ProductTourLocalStorage;
class ProductTourRepository;

// All live as long as the app: the tour is not part of a session.
extern const Provider<std::shared_ptr<ProductTourLocalStorage>> productTourLocalStorageProvider;
extern const Provider<std::shared_ptr<ProductTourRepository>> productTourRepositoryProvider;
extern const NotifierProvider<ProductTourCoordinator> productTourCoordinatorProvider;
// Whether the tour runs; its readers are rebuilt only when that changes.
extern const Provider<bool> isProductTourActiveProvider;
// Whether an overlay can show, advance and end the tour. Without one, a running tour would turn
// the modules into its samples with nothing on screen to say so or to leave it: the sign-in, the
// e-mail verification and the settings' replay start it only while this is true. The signed-in
// shell carries the tour's showcase host, so the app answers true; a build without it would not.
extern const Provider<bool> productTourShowcaseOnScreenProvider;

} // namespace vesk
