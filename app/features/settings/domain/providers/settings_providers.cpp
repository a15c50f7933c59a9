/*
 * Wires the settings feature together. Both services are built on the shared auth service, and
 * each form notifier is built on one of those services, so reading a form provider creates the
 * chain beneath it. The notifications notifier stands apart and depends only on the preferences
 * store.
 */
#include "features/settings/domain/providers/settings_providers.h"

#include "core/plugins/plugin_access.h"
#include "features/auth/domain/auth_providers.h"
#include "features/settings/data/repositories/settings_preferences_repository_impl.h"
#include "features/settings/services/settings_change_password_service.h"
#include "features/settings/services/settings_profile_service.h"

namespace vesk {

const NotifierProvider<NotificationsEnabledNotifier> notificationsEnabledProvider{
    "notificationsEnabled", [](Ref &) {
        // The notifier gets a factory rather than a repository, so sharedPreferences() runs inside
        // its coroutines. A std::exception thrown while opening the store is then caught and
        // logged by the initial read instead of escaping from this provider.
        return std::make_unique<NotificationsEnabledNotifier>([]() -> std::shared_ptr<SettingsPreferencesRepository> {
            return std::make_shared<SettingsPreferencesRepositoryImpl>(sharedPreferences());
        });
    }};

const Provider<std::shared_ptr<SettingsProfileService>> settingsProfileServiceProvider{"settingsProfileService",
    [](Ref &ref) { return std::make_shared<SettingsProfileService>(ref.read(authServiceProvider)); }, {}};

const Provider<std::shared_ptr<SettingsChangePasswordService>> settingsChangePasswordServiceProvider{
    "settingsChangePasswordService",
    [](Ref &ref) { return std::make_shared<SettingsChangePasswordService>(ref.read(authServiceProvider)); }, {}};

// The forms are never shown through ProviderWatch: their controllers read them.
const NotifierProvider<ProfileEditNotifier> profileEditStateProvider{"profileEditState",
    [](Ref &ref) {
        // The container goes along because a successful save has to invalidate the stored user.
        return std::make_unique<ProfileEditNotifier>(ref.read(settingsProfileServiceProvider), ref.container());
    },
    {}};

const NotifierProvider<ChangePasswordNotifier> changePasswordStateProvider{"changePasswordState",
    [](Ref &ref) { return std::make_unique<ChangePasswordNotifier>(ref.read(settingsChangePasswordServiceProvider)); },
    {}};

} // namespace vesk
