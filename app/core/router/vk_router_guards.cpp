#include "core/router/vk_router_guards.h"

#include "core/network/session_end_handler.h"
#include "core/providers/http_client_provider.h"
#include "core/providers/secure_storage_provider.h"
#include "core/router/app_purpose_onboarding_redirect.h"
#include "core/router/router_guard_seam.h"
#include "core/storage/ov_secure_storage.h"
#include "shared/providers/demo_mode_provider.h"

#include <QDebug>
#include <QUrl>

#include <array>

namespace vesk {

namespace {

const QString landing = QStringLiteral("/");

bool isAtOrBelow(const QString &path, const QString &prefix)
{
    return path == prefix || path.startsWith(prefix + QLatin1Char('/'));
}

bool isSignInPage(const QString &path)
{
    static const std::array<QString, 5> pages{QStringLiteral("/login"), QStringLiteral("/forgot-password"),
        QStringLiteral("/reset-password"), QStringLiteral("/register"), QStringLiteral("/verify-email")};
    return std::find(pages.cbegin(), pages.cend(), path) != pages.cend();
}

// Enrichment, vocabulary and grammar are open to everyone.
bool isProtected(const QString &path)
{
    static const std::array<QString, 13> prefixes{QStringLiteral("/home"), QStringLiteral("/ueben"),
        QStringLiteral("/listening"), QStringLiteral("/speaking"), QStringLiteral("/speaking-peer"),
        QStringLiteral("/sivra"), QStringLiteral("/reading"), QStringLiteral("/writing"),
        QStringLiteral("/sprachbausteine"), QStringLiteral("/reglages"), QStringLiteral("/exams"),
        QStringLiteral("/exam-day"), QStringLiteral("/prep-tips")};
    return std::any_of(
        prefixes.cbegin(), prefixes.cend(), [&path](const QString &prefix) { return isAtOrBelow(path, prefix); });
}

bool storedGuestFlag(ProviderContainer &container)
{
    try {
        return container.read(ovSecureStorageProvider)->isGuestSession();
    } catch (const std::exception &error) {
        qWarning().noquote() << "Redirect guard: the guest flag could not be read:" << error.what();
        return false;
    }
}

// The stale guest session: its data, the demo flag, then the guest-expired hook with its
// notice and way to "/" (only while a page is on screen).
QCoro::Task<void> clearStaleGuestSession(GuardContainer container)
{
    std::shared_ptr<SessionEndHandler> handler;
    try {
        handler = (*container)->read(sessionEndHandlerProvider);
    } catch (const std::exception &error) {
        qWarning().noquote() << "Redirect guard: no session-end handler for the guest session:" << error.what();
        co_return;
    }
    co_await handler->clearGuestSession();
    if (ProviderContainer *current = *container)
        current->notifier(demoModeProvider).setState(false);
    handler->guestExpired();
}

// Signed in or not; nothing when the credential store did not answer in time: a locked keyring
// waiting for its password says nothing about the session, so it must not read as signed out.
QCoro::Task<std::optional<bool>> isSignedIn(GuardContainer container)
{
    try {
        const RouterSignInCheck check = (*container)->read(routerSignInCheckProvider);
        co_return co_await check();
    } catch (const CredentialStoreTimeoutError &error) {
        qWarning().noquote() << "Redirect guard: the credential store did not answer:" << error.what();
        co_return std::nullopt;
    } catch (const std::exception &error) {
        qWarning().noquote() << "Redirect guard: the sign-in check failed, counted as signed out:" << error.what();
    } catch (...) {
        qWarning().noquote() << "Redirect guard: the sign-in check failed, counted as signed out";
    }
    co_return false;
}

} // namespace

QString VkRouterGuards::signInWaitLocation(const QString &location)
{
    return signInWaitPath + QStringLiteral("?from=") + QString::fromLatin1(QUrl::toPercentEncoding(location));
}

std::optional<QString> VkRouterGuards::examDayRedirect(const QString &path)
{
    const QString oldPrefix = QStringLiteral("/exams/day");
    if (isAtOrBelow(path, oldPrefix))
        return QStringLiteral("/exam-day") + path.mid(oldPrefix.size());
    return std::nullopt;
}

bool VkRouterGuards::isSettingsAccountRoute(const QString &path)
{
    return path == QLatin1String("/reglages/profile") || path == QLatin1String("/reglages/change-password");
}

std::optional<QString> VkRouterGuards::accountRouteRedirect(bool signedIn, const QString &path)
{
    if (!signedIn && isSettingsAccountRoute(path))
        return landing;
    return std::nullopt;
}

std::optional<QString> VkRouterGuards::redirectFor(bool signedIn, bool introSeen, const QString &path)
{
    if (auto account = accountRouteRedirect(signedIn, path))
        return account;
    if (path == QLatin1String("/speaking-peer/join"))
        return std::nullopt;
    if (auto intro = resolveAppPurposeOnboardingRedirect(introSeen, signedIn, path))
        return intro;
    if (signedIn && (isSignInPage(path) || path == landing))
        return QStringLiteral("/home");
    if (!signedIn && isProtected(path))
        return landing;
    return std::nullopt;
}

QCoro::Task<std::optional<QString>> VkRouterGuards::getAuthRedirect(GuardContainer container, RouterState state)
{
    const QString path = state.path;
    if (!container || !*container)
        co_return std::nullopt;
    const bool guest = storedGuestFlag(**container);
    if (auto moved = examDayRedirect(path))
        co_return moved;
    if (guest) {
        co_await clearStaleGuestSession(container);
        if (!*container)
            co_return std::nullopt;
    }

    const std::optional<bool> signedIn = co_await isSignedIn(container);
    ProviderContainer *current = *container;
    if (!current)
        co_return std::nullopt;
    // The intro flag is read only where its rule can apply.
    const bool introSeen = (path == landing || path == QLatin1String("/app-intro"))
        ? current->read(routerIntroSeenCheckProvider)()
        : true;
    if (signedIn)
        co_return redirectFor(*signedIn, introSeen, path);
    // Unknown: where the answer would not change the way, it goes on; elsewhere the learner
    // waits on the page that offers to ask the store again.
    const auto ifIn = redirectFor(true, introSeen, path);
    if (ifIn == redirectFor(false, introSeen, path))
        co_return ifIn;
    co_return signInWaitLocation(state.location);
}

} // namespace vesk
