// The accounts feature: its full-screen routes, the API client's session end (navigation and
// notices), and the providers a session change drops.

#include "core/providers/http_client_provider.h"
#include "core/providers/secure_storage_provider.h"
#include "core/registration/feature_registry.h"
#include "core/router/app_router.h"
#include "core/router/router_guard_seam.h"
#include "core/router/vk_router_guards.h"
#include "core/session/session_events.h"
#include "core/shell/vk_sidebar.h"
#include "features/auth/domain/auth_providers.h"
#include "features/auth/presentation/controllers/auth_form_providers.h"
#include "features/auth/services/auth_service.h"
#include "features/auth/services/auth_session_end_handler.h"
#include "features/auth/services/auth_session_navigation.h"

#include <QDebug>

namespace vesk {

namespace {

// The sidebar's logout entry: the sign-out (as the sign-in form's logout does it; the service is
// held here so that it outlives a drop of the forms meanwhile), then "/" and the session-ended hook.
QCoro::Task<void> signOutFromSidebar(std::shared_ptr<AuthService> service)
{
    try {
        co_await service->logout();
    } catch (const std::exception &error) {
        qWarning().noquote() << "Sign-out failed:" << error.what();
    }
    AuthSessionNavigation::goToLogin();
}

} // namespace

void registerAuthFeature(FeatureRegistry &features)
{
    features.route(30, pageRoute("/login", "login", "LoginPage"));
    features.route(40, pageRoute("/forgot-password", "forgotPassword", "ForgotPasswordPage"));
    features.route(50, pageRoute("/reset-password", "resetPassword", "ResetPasswordPage"));
    features.route(60, pageRoute("/register", "register", "RegisterPage"));
    features.route(70, pageRoute("/verify-email", "verifyEmail", "VerifyEmailPage", [](const RouterState &state) {
        return QVariantMap{{QStringLiteral("token"), optionalQuery(state, QStringLiteral("token"))}};
    }));
    features.route(
        75, pageRoute(VkRouterGuards::signInWaitPath, "signInWait", "SignInWaitPage", [](const RouterState &state) {
            return QVariantMap{{QStringLiteral("from"), optionalQuery(state, QStringLiteral("from"))}};
        }));

    features.page(QStringLiteral("LoginPage")); // QML types of Vesk.Auth
    features.page(QStringLiteral("ForgotPasswordPage"));
    features.page(QStringLiteral("ResetPasswordPage"));
    features.page(QStringLiteral("RegisterPage"));
    features.page(QStringLiteral("VerifyEmailPage"));
    features.page(QStringLiteral("SignInWaitPage"));

    features.addOverride(override(sessionEndHandlerProvider, [](Ref &ref) -> std::shared_ptr<SessionEndHandler> {
        return std::make_shared<AuthSessionEndHandler>(ref.read(ovSecureStorageProvider));
    }));

    // The redirect guard's sign-in check.
    features.addOverride(override(routerSignInCheckProvider, [](Ref &ref) -> RouterSignInCheck {
        ProviderContainer *container = &ref.container();
        return [container]() -> QCoro::Task<bool> {
            const std::shared_ptr<AuthService> service = container->read(authServiceProvider);
            co_return co_await service->isLoggedIn();
        };
    }));
    // The sidebar's logout entry.
    features.addOverride(override(sidebarSignOutProvider, [](Ref &ref) -> SidebarSignOut {
        ProviderContainer *container = &ref.container();
        return [container] { return signOutFromSidebar(container->read(authServiceProvider)); };
    }));

    features.tag(sessionScope, isGuestSessionProvider);
    features.tag(sessionScope, userFromSecureStorageProvider);
    // The forms start empty after a sign-out.
    features.tag(sessionEndScope, loginStateProvider);
    features.tag(sessionEndScope, forgotPasswordStateProvider);
    features.tag(sessionEndScope, resetPasswordStateProvider);
}

} // namespace vesk
