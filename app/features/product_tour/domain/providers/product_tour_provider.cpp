/*
 * Wires the tour's objects together: the local storage feeds the repository, the coordinator
 * reaches the repository through a callback, and the active flag is derived from the coordinator's
 * state. The showcase flag is a constant true that depends on none of them.
 */
#include "features/product_tour/domain/providers/product_tour_provider.h"

#include "features/product_tour/data/product_tour_local_storage.h"
#include "features/product_tour/data/repositories/product_tour_repository_impl.h"

namespace vesk {

const Provider<std::shared_ptr<ProductTourLocalStorage>> productTourLocalStorageProvider{
    "productTourLocalStorage", [](Ref &) { return std::make_shared<ProductTourLocalStorage>(); }, {}};

const Provider<std::shared_ptr<ProductTourRepository>> productTourRepositoryProvider{"productTourRepository",
    [](Ref &ref) -> std::shared_ptr<ProductTourRepository> {
        return std::make_shared<ProductTourRepositoryImpl>(ref.watch(productTourLocalStorageProvider));
    },
    {}};

const NotifierProvider<ProductTourCoordinator> productTourCoordinatorProvider{
    "productTourCoordinator", [](Ref &ref) {
        // The access callback runs long after this builder returns, so it holds the container
        // instead of the Ref, and reads the repository at each call.
        ProviderContainer *container = &ref.container();
        return std::make_unique<ProductTourCoordinator>(
            [container] { return container->read(productTourRepositoryProvider); });
    }};

const Provider<bool> isProductTourActiveProvider{
    "isProductTourActive", [](Ref &ref) { return ref.watch(productTourCoordinatorProvider).isActive; }};

const Provider<bool> productTourShowcaseOnScreenProvider{"productTourShowcaseOnScreen", [](Ref &) { return true; }};

} // namespace vesk
