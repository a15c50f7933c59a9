#pragma once

#include "core/storage/local_store_support.h"

#include <QString>

namespace vesk {

// The device flag of the first-run intro. It is written once, when the intro is finished or
// skipped, and the logout wipe keeps it: whoever signs in later, this device has seen it.
// Errors of the preferences store reach the caller.
class AppPurposeOnboardingLocalStorage {
public:
    static inline const QString seenKey = QStringLiteral("start_seen");
    // Written by an earlier release; still read, never written.
    static inline const QString legacySeenKey = QStringLiteral("vesk_app_purpose_onboarding_seen");

    // Without a store, the shared one is taken at the first use.
    explicit AppPurposeOnboardingLocalStorage(platform::PreferencesPlugin *preferences = nullptr);

    // "start_seen" when it is true, else the legacy flag (false when absent).
    [[nodiscard]] bool isSeen() const;
    // True under "start_seen"; the legacy flag stays as it is.
    void markSeen();

private:
    StorePreferences m_preferences;
};

} // namespace vesk
