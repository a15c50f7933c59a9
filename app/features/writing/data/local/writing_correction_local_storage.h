#pragma once

#include "core/storage/local_store_support.h"
#include "features/writing/domain/entities/writing_correction_result.h"

#include <QString>

#include <optional>

namespace vesk {

// Every finished writing correction in one preference entry: an object from Teil id to an
// object from attempt id to the correction, both levels in insertion order. Reads never
// throw; preference errors on write reach the caller.
//
// What the store knows of the entry's text (shared by every instance, per preferences store):
// where each correction stands in it and, once read, what it decodes to. A read parses only
// the correction asked for; a save writes the new correction into its place in the text. What
// is known is checked against the stored text first, so a text another writer stored is walked
// afresh. A correction that cannot be read (a Teil or a correction that is no object, a record
// its reader refuses) reads as none and leaves the others readable; the next save sets it aside
// under store_json::asideKey(storageKey), in the entry's own shape, before it writes.
class WritingCorrectionLocalStorage {
public:
    static inline const QString storageKey = QStringLiteral("vesk_writing_corrections_v1");

    explicit WritingCorrectionLocalStorage(platform::PreferencesPlugin *preferences = nullptr);

    [[nodiscard]] std::optional<WritingCorrectionResult> getCorrection(
        const QString &attemptId, const QString &teilId) const;
    // Walks the stored text and checks every correction of it on a worker, for the next read or
    // save, which take it where the stored text is still the one read (what was worked out for a
    // text replaced meanwhile is dropped). Call it where a save will follow; a call that comes
    // before the worker is done does the same itself.
    void readAhead() const;
    // Whether the next save finds the stored text walked and every correction of it checked.
    [[nodiscard]] bool knowsStoredText() const;
    // Stores the correction and keeps every other one.
    void saveCorrection(const QString &attemptId, const WritingCorrectionResult &result, const QString &teilId);
    void clearAll();

private:
    StorePreferences m_preferences;
};

} // namespace vesk
