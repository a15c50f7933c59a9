/*
 * Defines the three password forms, which share one factory and differ in their name and starting
 * state.
 */
#include "features/auth/presentation/controllers/auth_form_providers.h"

#include "features/auth/domain/auth_providers.h"

namespace vesk {

namespace {

// The initial value decides which form the notifier is for. It is captured by copy, so a notifier
// created again later starts from the same untouched state.
NotifierProvider<AuthNotifier>::Create formOf(AuthFormState initial)
{
    return [initial](Ref &ref) { return std::make_unique<AuthNotifier>(ref.read(authServiceProvider), initial); };
}

} // namespace

// The forms are never shown through ProviderWatch: their controllers read them.
const NotifierProvider<AuthNotifier> loginStateProvider{"loginState", formOf(LoginState{}), {}};
const NotifierProvider<AuthNotifier> forgotPasswordStateProvider{
    "forgotPasswordState", formOf(ForgotPasswordState{}), {}};
const NotifierProvider<AuthNotifier> resetPasswordStateProvider{"resetPasswordState", formOf(ResetPasswordState{}), {}};

} // namespace vesk
