#pragma once

#include "core/storage/local_store_support.h"

#include <QString>

namespace vesk {

// The device flag "vesk_product_tour_auto_seen": true once the tour has ended on this device
// (skipped or finished, started by itself or replayed). The logout wipe keeps it. Errors of the
// preferences store reach the caller.
class ProductTourLocalStorage {
public:
    static inline const QString autoSeenKey = QStringLiteral("vesk_product_tour_auto_seen");

    // Without a store, the shared one is taken at the first use.
    explicit ProductTourLocalStorage(platform::PreferencesPlugin *preferences = nullptr);

    // Writes false under the key while it is absent.
    void ensureInitialized();
    [[nodiscard]] bool isAutoSeen();
    void markAutoSeen();

private:
    StorePreferences m_preferences;
};

} // namespace vesk
