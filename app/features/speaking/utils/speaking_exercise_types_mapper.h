#pragma once

#include "features/speaking/domain/entities/speaking_exercise_type.h"
#include "shared/models/exercise_type.h"

#include <QList>
#include <QString>

namespace vesk {

// The shared Teil card of a speaking Teil: its card title, no subtitle or prompt, progress
// clamped to 0..100, no audio plays.
[[nodiscard]] ExerciseType exerciseTypeFromSpeaking(const SpeakingExerciseType &type);
[[nodiscard]] QList<ExerciseType> exerciseTypesFromSpeaking(const QList<SpeakingExerciseType> &types);

// The topic title without a leading "Aufgabe:" (any case, blanks around the colon) when
// something remains of it; the whole trimmed topic title when nothing does; the Teil's title
// when the topic title is blank or absent.
[[nodiscard]] QString speakingCardTitle(const SpeakingExerciseType &type);

// Teile 1 to 3 (by part, else by the id as a number, else 1) with the application's own
// picture instead of the server's path; any other Teil unchanged.
[[nodiscard]] SpeakingExerciseType speakingTypeWithImageFallback(const SpeakingExerciseType &type);

} // namespace vesk
