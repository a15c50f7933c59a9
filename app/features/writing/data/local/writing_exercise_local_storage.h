#pragma once

#include "core/storage/local_store_support.h"
#include "features/writing/domain/entities/writing_exercise_payload.h"

#include <optional>

namespace vesk {

// The writing task of each Teil of each model test, under its own preference key. Reads never
// throw; preference errors on write and clear reach the caller.
class WritingExerciseLocalStorage {
public:
    static inline const QString keyPrefix = QStringLiteral("vesk_writing_exercise_payload_v1_");

    explicit WritingExerciseLocalStorage(platform::PreferencesPlugin *preferences = nullptr);

    [[nodiscard]] std::optional<WritingExercisePayload> readPayload(const QString &teilId, int modelltest) const;
    void savePayload(const QString &teilId, const WritingExercisePayload &payload, int modelltest);
    // Removes the tasks of every model test and Teil, also of ones this build never stored.
    void clearAll();

private:
    StorePreferences m_preferences;
};

} // namespace vesk
