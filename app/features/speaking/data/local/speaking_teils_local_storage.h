#pragma once

#include "core/storage/teils_list_local_storage.h"
#include "features/speaking/domain/entities/speaking_exercise_type.h"

namespace vesk {

// The speaking Teile list.
class SpeakingTeilsLocalStorage : public TeilsListLocalStorage<SpeakingExerciseType> {
public:
    static inline const QString storageKey = QStringLiteral("vesk_speaking_teils_v1");

    explicit SpeakingTeilsLocalStorage(platform::PreferencesPlugin *preferences = nullptr)
        : TeilsListLocalStorage(storageKey, preferences, layout())
    {
    }

private:
    // The members of a speaking Teil in their stored order.
    static const ordered_json::Layout &layout()
    {
        static const ordered_json::Layout layout{{QStringLiteral("id"), QStringLiteral("title"),
            QStringLiteral("subtitle"), QStringLiteral("imagePath"), QStringLiteral("progress"), QStringLiteral("part"),
            QStringLiteral("durationMinutes"), QStringLiteral("topicTitle"), QStringLiteral("topicDescription"),
            QStringLiteral("examImagePath"), QStringLiteral("topicPoints"), QStringLiteral("prepDurationSeconds")}};
        return layout;
    }
};

} // namespace vesk
