#pragma once

#include "core/storage/local_store_support.h"

#include <QCoroTask>

namespace vesk {

// Removes everything on the device that belongs to the signed-in account: content caches,
// attempt histories, queued submissions, the listening audio cache and the peer-room
// sessions. Device settings, the device id, first-run flags, the exam day's saved answers and
// the host tokens of rooms other than the active hosted one stay.
class AppSessionLocalStorage {
public:
    // Without a preferences store, the shared one is taken at the first call.
    explicit AppSessionLocalStorage(platform::PreferencesPlugin *preferences = nullptr);

    [[nodiscard]] static AppSessionLocalStorage &instance();

    // Runs every clearing step in a fixed order; a step that fails is skipped and the next
    // one runs. Fails only when there is no preferences store at all.
    [[nodiscard]] QCoro::Task<void> clearAll();

private:
    StorePreferences m_preferences;
};

} // namespace vesk
