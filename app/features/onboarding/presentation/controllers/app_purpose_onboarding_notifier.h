#pragma once

#include "core/providers/providers.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>

#include <memory>

namespace vesk {

class AppPurposeOnboardingLocalStorage;

// The first-run intro's state: the slide shown, and whether the intro is done and the page
// should leave for the sign-in landing page.
struct AppPurposeOnboardingUiState {
    Q_GADGET
    Q_PROPERTY(int pageIndex MEMBER pageIndex)
    Q_PROPERTY(bool shouldNavigateToAuthOnboarding MEMBER shouldNavigateToAuthOnboarding)
public:
    int pageIndex = 0;
    bool shouldNavigateToAuthOnboarding = false;

    [[nodiscard]] AppPurposeOnboardingUiState withPageIndex(int index) const
    {
        auto copy = *this;
        copy.pageIndex = index;
        return copy;
    }
    [[nodiscard]] AppPurposeOnboardingUiState withShouldNavigateToAuthOnboarding(bool navigate) const
    {
        auto copy = *this;
        copy.shouldNavigateToAuthOnboarding = navigate;
        return copy;
    }

    bool operator==(const AppPurposeOnboardingUiState &) const = default;
};

// Lives as long as the app; its state is not reset when the intro page closes.
class AppPurposeOnboardingNotifier : public Notifier<AppPurposeOnboardingUiState> {
    Q_OBJECT
public:
    explicit AppPurposeOnboardingNotifier(std::shared_ptr<AppPurposeOnboardingLocalStorage> storage);

    // Clamped to 0 … slideCount − 1 (0 without slides).
    void setPageIndex(int index, int slideCount);
    // Marks the intro seen, and only once that is stored asks the page to leave. A failing
    // write throws and leaves the intro on screen.
    void complete();

private:
    std::shared_ptr<AppPurposeOnboardingLocalStorage> m_storage;
};

// The intro page's handle on appPurposeOnboardingNotifierProvider.
class AppPurposeOnboardingController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(int pageIndex READ pageIndex NOTIFY stateChanged)
    Q_PROPERTY(bool shouldNavigateToAuthOnboarding READ shouldNavigateToAuthOnboarding NOTIFY stateChanged)
public:
    explicit AppPurposeOnboardingController(QObject *parent = nullptr);

    [[nodiscard]] int pageIndex() const { return m_state.state().pageIndex; }
    [[nodiscard]] bool shouldNavigateToAuthOnboarding() const { return m_state.state().shouldNavigateToAuthOnboarding; }

    Q_INVOKABLE void setPageIndex(int index, int slideCount);
    // Skip, or Continue on the last slide. A failure is reported and changes nothing on screen.
    Q_INVOKABLE void complete();

Q_SIGNALS:
    void stateChanged();
    // The intro was just completed: the page goes to the landing page.
    void navigateToAuthOnboarding();

private:
    void onStateChanged();

    NotifierHandle<AppPurposeOnboardingNotifier> m_state;
    bool m_navigated = false;
};

} // namespace vesk
