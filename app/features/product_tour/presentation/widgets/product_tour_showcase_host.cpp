/*
 * Ties the overlay's view to the coordinator and the router. A completed or dismissed target calls
 * next() or skip() on the coordinator; the resulting state change comes back through
 * tourChanged(), which opens the new step's page or, at the end, clears the overlay and resets the
 * shell. The view is registered only once the component is complete and a view is set, in
 * whichever order these happen.
 */
#include "features/product_tour/presentation/widgets/product_tour_showcase_host.h"

#include "core/router/root_navigator.h"
#include "core/router/router.h"
#include "features/product_tour/domain/providers/product_tour_provider.h"
#include "features/product_tour/domain/services/product_tour_coordinator.h"
#include "features/product_tour/utils/product_tour_shell_reset.h"
#include "features/product_tour/utils/product_tour_steps.h"

#include <QDebug>
#include <QTimer>

#include <exception>

namespace vesk {

namespace {

// The key under which a step without a target on screen is shown.
QString stepKeyWithoutTarget(int stepIndex)
{
    return QStringLiteral("productTourStep%1").arg(stepIndex);
}

} // namespace

ProductTourShowcaseHostController::ProductTourShowcaseHostController(QObject *parent)
    : ProductTourStateWatch(parent)
{
}

ProductTourShowcaseHostController::~ProductTourShowcaseHostController()
{
    // The registered callbacks capture this controller, so they must be dropped before it goes;
    // the view itself may already be gone.
    if (m_view)
        m_view->unregisterController();
}

void ProductTourShowcaseHostController::componentComplete()
{
    ProductTourStateWatch::componentComplete();
    m_complete = true;
    registerView();
}

void ProductTourShowcaseHostController::setView(ProductTourShowcaseView *view)
{
    if (m_view == view)
        return;
    // The previous view would otherwise keep callbacks that still drive the tour.
    if (m_view)
        m_view->unregisterController();
    m_view = view;
    registerView();
    Q_EMIT viewChanged();
}

void ProductTourShowcaseHostController::registerView()
{
    if (!m_complete || !m_view)
        return;
    // The tour's store can fail; the tour then stays where it is and the step shows again.
    const auto onTour = [this](void (ProductTourCoordinator::*action)(), const char *failure) {
        return [this, action, failure] {
            try {
                // The container is looked up at each call; without one the callback does nothing.
                if (ProviderContainer *owner = container())
                    (owner->notifier(productTourCoordinatorProvider).*action)();
            } catch (const std::exception &error) {
                qWarning().noquote() << failure << error.what();
            }
        };
    };
    m_view->registerController(onTour(&ProductTourCoordinator::next, "The product tour could not go on:"),
        onTour(&ProductTourCoordinator::skip, "The product tour could not end:"));
}

Router *ProductTourShowcaseHostController::router() const
{
    return m_router ? m_router.data() : rootNavigator().router();
}

void ProductTourShowcaseHostController::tourChanged(const ProductTourState &previous, const ProductTourState &next)
{
    const bool restarted = productTourRestarted(previous, next);
    if (next.isActive && next.stepIndex >= 0 && next.stepIndex < productTourStepCount) {
        // Going from step 0 to 1 opens the page of step 1; a state change that stays on step 1
        // navigates nowhere, unless it is a restart.
        if (restarted || m_lastRoutedStepIndex != next.stepIndex) {
            m_lastRoutedStepIndex = next.stepIndex;
            routeAfterFrame(next.stepIndex);
        }
        return;
    }
    if (!next.isActive && previous.isActive) {
        m_lastRoutedStepIndex.reset();
        // clear() runs no callback, so ending the overlay here does not call skip() again.
        if (m_view)
            m_view->clear();
        resetShellAfterTour();
    }
}

void ProductTourShowcaseHostController::routeAfterFrame(int stepIndex)
{
    // Navigation waits for the next turn of the event loop, outside the state notification. With
    // this object as context, the timer is dropped if the host is destroyed first.
    QTimer::singleShot(0, this, [this, stepIndex] {
        Router *shown = router();
        if (!shown)
            return;
        const ProductTourStepInfo &info = productTourSteps().at(stepIndex);
        QVariantMap query;
        for (auto it = info.queryParameters.cbegin(); it != info.queryParameters.cend(); ++it)
            query.insert(it.key(), it.value());
        shown->goNamed(info.routeName, {}, query);
    });
}

void ProductTourShowcaseHostController::resetShellAfterTour()
{
    Router *shown = router();
    if (!shown)
        return;
    for (const int index : productTourShellBranchesToReset())
        shown->resetBranch(index);
    // Branch 0 is reset before it is opened, so home appears at its start and not at a page the
    // tour left there.
    shown->resetBranch(0);
    shown->goBranch(0);
}

void ProductTourShowcaseHostController::showStepWithoutTarget()
{
    // A list that is already running is left alone, so repeated calls do not restart it.
    if (!m_view || m_view->isRunning() || !isActive())
        return;
    m_view->startWithoutTarget(stepKeyWithoutTarget(stepIndex()));
}

} // namespace vesk
