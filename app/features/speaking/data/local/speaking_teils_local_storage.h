#pragma once

#include "core/storage/teils_list_local_storage.h"
#include "features/speaking/domain/entities/speaking_exercise_type.h"

namespace vesk {

// The speaking Teile list.
class SpeakingTeilsLocalStorage : public TeilsListLocalStorage<SpeakingExerciseType> {
public:
    static inline const QString storageKey = QStringLiteral("vesk_speaking_teils_v1");

    explicit SpeakingTeilsLocalStorage(platform::PreferencesPlugin *preferences = nullptr)
        : TeilsListLocalStorage(storageKey, preferences)
    {
    }
};

} // namespace vesk
