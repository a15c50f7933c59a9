#pragma once

#include "core/storage/local_store_support.h"
#include "features/prep_tips/domain/entities/prep_tip_summary.h"

#include <QList>

#include <optional>

namespace vesk {

// The last list of preparation tips, served when the request fails. Reads never throw;
// preference errors on write reach the caller.
class PrepTipsLocalStorage {
public:
    static inline const QString storageKey = QStringLiteral("vesk_prep_tips_list_v1");

    explicit PrepTipsLocalStorage(platform::PreferencesPlugin *preferences = nullptr);

    // Elements that are not objects are skipped; nothing when none is stored, the value is no
    // array or a tip refuses its object.
    [[nodiscard]] std::optional<QList<PrepTipSummary>> readTipsList() const;
    void saveTipsList(const QList<PrepTipSummary> &tips);
    void clearTipsList();

private:
    StorePreferences m_preferences;
};

} // namespace vesk
