#pragma once

#include "core/providers/providers.h"
#include "features/settings/domain/providers/notifications_enabled_notifier.h"
#include "features/settings/presentation/controllers/change_password_notifier.h"
#include "features/settings/presentation/controllers/profile_edit_notifier.h"

#include <memory>

namespace vesk {

class SettingsChangePasswordService;
class SettingsProfileService;

// None of these is dropped automatically: the notifications flag belongs to the device, and the two
// forms keep their state between visits of their pages, until the session changes (they are the
// signed-in learner's).

// The notifications flag, read from the preferences store when first watched.
extern const NotifierProvider<NotificationsEnabledNotifier> notificationsEnabledProvider;
extern const Provider<std::shared_ptr<SettingsProfileService>> settingsProfileServiceProvider;
extern const Provider<std::shared_ptr<SettingsChangePasswordService>> settingsChangePasswordServiceProvider;
// The forms behind the profile and change-password pages.
extern const NotifierProvider<ProfileEditNotifier> profileEditStateProvider;
extern const NotifierProvider<ChangePasswordNotifier> changePasswordStateProvider;

} // namespace vesk
