#pragma once

#include "core/storage/local_store_support.h"
#include "features/reading/domain/entities/reading_exercise_payload.h"

#include <optional>

namespace vesk {

// The reading payload of each model test, under its own preference key. Reads never throw;
// preference errors on write and clear reach the caller.
class ReadingExerciseLocalStorage {
public:
    static inline const QString keyPrefix = QStringLiteral("vesk_reading_exercise_payload_v1_");

    explicit ReadingExerciseLocalStorage(platform::PreferencesPlugin *preferences = nullptr);

    [[nodiscard]] std::optional<ReadingExercisePayload> readPayload(int modelltest = 1) const;
    void savePayload(const ReadingExercisePayload &payload, int modelltest);
    // Removes the payloads of every model test, also of ones this build never stored.
    void clearPayload();

private:
    StorePreferences m_preferences;
};

} // namespace vesk
