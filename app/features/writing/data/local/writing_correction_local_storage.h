#pragma once

#include "core/storage/local_store_support.h"
#include "features/writing/domain/entities/writing_correction_result.h"

#include <QList>
#include <QString>

#include <optional>
#include <utility>

namespace vesk {

// Every finished writing correction in one preference entry: an object from Teil id to an
// object from attempt id to the correction, both levels in insertion order. Reads never
// throw; preference errors on write reach the caller.
class WritingCorrectionLocalStorage {
public:
    static inline const QString storageKey = QStringLiteral("vesk_writing_corrections_v1");
    using Attempts = QList<std::pair<QString, WritingCorrectionResult>>;
    using Entries = QList<std::pair<QString, Attempts>>;

    explicit WritingCorrectionLocalStorage(platform::PreferencesPlugin *preferences = nullptr);

    [[nodiscard]] std::optional<WritingCorrectionResult> getCorrection(
        const QString &attemptId, const QString &teilId) const;
    // Stores the correction and keeps every other one.
    void saveCorrection(const QString &attemptId, const WritingCorrectionResult &result, const QString &teilId);
    void clearAll();

private:
    // The whole map in stored order; empty when it or any one correction cannot be read.
    [[nodiscard]] Entries readAll() const;
    void writeAll(const Entries &entries);

    StorePreferences m_preferences;
};

} // namespace vesk
