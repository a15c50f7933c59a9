#pragma once

#include "core/providers/notifier.h"
#include "features/product_tour/domain/entities/product_tour_state.h"
#include "features/product_tour/utils/product_tour_steps.h"

#include <functional>
#include <memory>
#include <optional>

namespace vesk {

class ProductTourRepository;

// Starts, advances, skips and replays the guided tour. Its state lives as long as the app: a
// sign-out does not end a running tour, and only the device flag outlives the process. The flag
// is written before the state turns inactive, so nobody sees the tour end before it is stored; a
// failed write (the store's error reaches the caller) leaves the tour running.
class ProductTourCoordinator : public Notifier<ProductTourState> {
    Q_OBJECT
public:
    using RepositoryAccess = std::function<std::shared_ptr<ProductTourRepository>()>;

    // `repository` is asked at each use.
    explicit ProductTourCoordinator(RepositoryAccess repository);

    // Starts at step 0 unless the tour has already ended once on this device.
    void startIfNeeded();
    // The following step; after the last one the tour ends as with skip(). Nothing while inactive.
    void next();
    // Ends the tour and stores the device flag.
    void skip();
    // Starts again at step 0 whatever the flag says; a running tour ends first, so its listeners
    // see it end (the shell's branches are reset) before it starts again.
    void startReplay();
    // The current step while the tour runs.
    [[nodiscard]] std::optional<ProductTourStepInfo> currentStep() const;

private:
    void activateFromStart();

    RepositoryAccess m_repository;
};

} // namespace vesk
