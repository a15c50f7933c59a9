#pragma once

#include "core/router/router.h"
#include "features/product_tour/presentation/widgets/product_tour_showcase.h"

#include <QPointer>

namespace vesk {

// The host around the shell: it registers its overlay's controller for the tour (a completed
// target advances the tour, a dismissal skips it), opens the page of each new step, and when the
// tour ends sends the branches it walked back to their start and opens home.
class ProductTourShowcaseHostController : public vesk::ProductTourStateWatch {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(vesk::ProductTourShowcaseView *view READ view WRITE setView NOTIFY viewChanged)

public:
    explicit ProductTourShowcaseHostController(QObject *parent = nullptr);
    ~ProductTourShowcaseHostController() override;

    void componentComplete() override;

    [[nodiscard]] ProductTourShowcaseView *view() const { return m_view; }
    void setView(ProductTourShowcaseView *view);

    // The router that shows the steps; the app's navigator's unless a test gives one.
    void setRouter(Router *router) { m_router = router; }

    // A running tour whose step shows nothing (its page marks no target, or the overlay was
    // dismissed while the tour could not end): the overlay shows the step's tooltip on its own, so
    // the learner can always go on or leave.
    Q_INVOKABLE void showStepWithoutTarget();

Q_SIGNALS:
    void viewChanged();

protected:
    void tourChanged(const ProductTourState &previous, const ProductTourState &next) override;

private:
    void registerView();
    void routeAfterFrame(int stepIndex);
    void resetShellAfterTour();
    [[nodiscard]] Router *router() const;

    QPointer<ProductTourShowcaseView> m_view;
    QPointer<Router> m_router;
    std::optional<int> m_lastRoutedStepIndex;
    bool m_complete = false;
};

} // namespace vesk
