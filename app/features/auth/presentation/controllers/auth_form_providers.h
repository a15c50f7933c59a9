#pragma once

#include "core/providers/providers.h"
#include "features/auth/presentation/controllers/auth_notifier.h"

namespace vesk {

// The three password forms, one AuthNotifier each over the AuthService. They live until the
// session ends (tagged sessionEndScope), so every sign-in starts from empty forms.
extern const NotifierProvider<AuthNotifier> loginStateProvider;
extern const NotifierProvider<AuthNotifier> forgotPasswordStateProvider;
extern const NotifierProvider<AuthNotifier> resetPasswordStateProvider;

} // namespace vesk
