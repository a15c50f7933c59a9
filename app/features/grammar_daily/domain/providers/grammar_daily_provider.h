#pragma once

#include "core/providers/providers.h"
#include "features/grammar_daily/domain/entities/grammar_daily_entities.h"
#include "features/grammar_daily/domain/repositories/grammar_daily_repository.h"

#include <QList>

#include <memory>
#include <optional>

namespace vesk {

class GrammarDailyService;

// A new repository whenever the language, the HTTP client or the submit queue changes; its
// content language is the grammar language of the chosen locale.
extern const Provider<std::shared_ptr<GrammarDailyRepository>> grammarDailyRepositoryProvider;
extern const Provider<std::shared_ptr<GrammarDailyService>> grammarDailyServiceProvider;

// The topic of the day (QML: GrammarDailyTopic).
extern const FutureProvider<GrammarDailyTopic> grammarDailyTopicProvider;
// The exercises of the day (QML: a list of GrammarDailyExercise).
extern const FutureProvider<QList<GrammarDailyExercise>> grammarDailyExercisesProvider;
// The two tracks (QML: a list of ExerciseType).
extern const FutureProvider<QList<ExerciseType>> grammarDailyChoiceTypesProvider;
// The daily grammar attempts (QML: a list of ExerciseAttempt).
extern const FutureProvider<QList<ExerciseAttempt>> grammarDailyAttemptsProvider;
// The QCM sessions: the device's history at once, then merged with the server's.
extern const StreamProvider<QList<ExerciseAttempt>> grammarPracticeSessionsProvider;

// The result of one QCM session by attempt id: the device's copy, else the server's, else none
// (QML: a GrammarDailyResultArgs or null).
extern const FutureProviderFamily<std::optional<GrammarDailyResultArgs>, QString> grammarPracticeSessionResultProvider;

} // namespace vesk
