#pragma once

#include "core/storage/record_layouts.h"
#include "core/storage/teils_list_local_storage.h"
#include "shared/models/exercise_type.h"

namespace vesk {

// The writing Teile list, one for every model test.
class WritingTeilsLocalStorage : public TeilsListLocalStorage<ExerciseType> {
public:
    static inline const QString storageKey = QStringLiteral("vesk_writing_teils_v4");

    explicit WritingTeilsLocalStorage(platform::PreferencesPlugin *preferences = nullptr)
        : TeilsListLocalStorage(storageKey, preferences, record_layouts::exerciseType())
    {
    }
};

} // namespace vesk
