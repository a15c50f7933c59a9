#pragma once

#include "core/storage/local_store_support.h"
#include "features/sprachbausteine/domain/entities/sprachbausteine_exercise_payload.h"

#include <optional>

namespace vesk {

// The gap-text payload of each model test, under its own preference key. Reads never throw;
// preference errors on write and clear reach the caller.
class SprachbausteineExerciseLocalStorage {
public:
    static inline const QString keyPrefix = QStringLiteral("vesk_sprachbausteine_exercise_payload_v1_");

    explicit SprachbausteineExerciseLocalStorage(platform::PreferencesPlugin *preferences = nullptr);

    [[nodiscard]] std::optional<SprachbausteineExercisePayload> readPayload(int modelltest) const;
    void savePayload(const SprachbausteineExercisePayload &payload, int modelltest);
    // Removes the payloads of every model test, also of ones this build never stored.
    void clearPayload();

private:
    StorePreferences m_preferences;
};

} // namespace vesk
