/*
 * Moves the tour between inactive and a step index, with every change going through setState so
 * that listeners see it. Both a skip and a step past the last one end in skip(), the one place
 * that marks the tour as seen.
 */
#include "features/product_tour/domain/services/product_tour_coordinator.h"

#include "features/product_tour/domain/repositories/product_tour_repository.h"

namespace vesk {

ProductTourCoordinator::ProductTourCoordinator(RepositoryAccess repository)
    : Notifier<ProductTourState>(ProductTourState::inactive())
    , m_repository(std::move(repository))
{
}

void ProductTourCoordinator::startIfNeeded()
{
    if (m_repository()->isAutoSeen())
        return;
    activateFromStart();
}

void ProductTourCoordinator::next()
{
    const ProductTourState current = state();
    if (!current.isActive)
        return;
    // The last valid index is productTourStepCount - 1: with 5 steps, index 3 moves on to 4, and
    // from 4 the tour ends.
    const int following = current.stepIndex + 1;
    if (following < productTourStepCount) {
        setState(current.copyWith(following));
        return;
    }
    skip();
}

void ProductTourCoordinator::skip()
{
    m_repository()->markAutoSeen();
    setState(ProductTourState::inactive());
}

void ProductTourCoordinator::startReplay()
{
    if (state().isActive)
        setState(ProductTourState::inactive());
    activateFromStart();
}

std::optional<ProductTourStepInfo> ProductTourCoordinator::currentStep() const
{
    const ProductTourState current = state();
    if (!current.isActive || current.stepIndex < 0 || current.stepIndex >= productTourStepCount)
        return std::nullopt;
    return productTourSteps().at(current.stepIndex);
}

void ProductTourCoordinator::activateFromStart()
{
    setState(ProductTourState::activeAt(0));
}

} // namespace vesk
