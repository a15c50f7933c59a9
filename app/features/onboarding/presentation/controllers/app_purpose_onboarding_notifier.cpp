#include "features/onboarding/presentation/controllers/app_purpose_onboarding_notifier.h"

#include "features/onboarding/data/app_purpose_onboarding_local_storage.h"
#include "features/onboarding/domain/providers/app_purpose_onboarding_provider.h"

#include <QDebug>

#include <algorithm>

namespace vesk {

AppPurposeOnboardingNotifier::AppPurposeOnboardingNotifier(std::shared_ptr<AppPurposeOnboardingLocalStorage> storage)
    : m_storage(std::move(storage))
{
}

void AppPurposeOnboardingNotifier::setPageIndex(int index, int slideCount)
{
    setState(state().withPageIndex(slideCount <= 0 ? 0 : std::clamp(index, 0, slideCount - 1)));
}

void AppPurposeOnboardingNotifier::complete()
{
    m_storage->markSeen();
    setState(state().withShouldNavigateToAuthOnboarding(true));
}

AppPurposeOnboardingController::AppPurposeOnboardingController(QObject *parent)
    : QObject(parent)
    , m_state(appPurposeOnboardingNotifierProvider, [this] { onStateChanged(); })
{
    // A flag already set by an earlier visit is no new request to leave.
    m_navigated = m_state.state().shouldNavigateToAuthOnboarding;
}

void AppPurposeOnboardingController::setPageIndex(int index, int slideCount)
{
    if (auto *notifier = m_state.notifier())
        notifier->setPageIndex(index, slideCount);
}

void AppPurposeOnboardingController::complete()
{
    auto *notifier = m_state.notifier();
    if (!notifier)
        return;
    try {
        notifier->complete();
    } catch (const std::exception &error) {
        qWarning().noquote() << "The first-run intro could not be marked seen:" << error.what();
    }
}

void AppPurposeOnboardingController::onStateChanged()
{
    Q_EMIT stateChanged();
    const bool navigate = m_state.state().shouldNavigateToAuthOnboarding;
    if (navigate && !m_navigated) {
        m_navigated = true;
        Q_EMIT navigateToAuthOnboarding();
    }
    m_navigated = navigate;
}

} // namespace vesk
