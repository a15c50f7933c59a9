#pragma once

#include "features/speaking/domain/entities/evaluation_result.h"
#include "features/writing/domain/entities/writing_correction_result.h"
#include "shared/models/exercise_attempt.h"

#include <QJsonObject>
#include <QList>
#include <QString>

#include <optional>

namespace vesk {

class Clock;

// Reads the answer of "/api/speaking/evaluate".
class SpeakingEvaluationMapper {
public:
    // Scores from the "scores" object (fractions cut off, null 0; no object: all 0); texts ""
    // when absent; "areas_for_improvement" before "areasForImprovement"; "corrections" only
    // from a list, each element that is an object ("error_type" before "errorType"), others
    // dropped. A member of the wrong kind throws json::JsonError.
    [[nodiscard]] static EvaluationResult fromJson(const QJsonObject &json);
};

// The local attempt made from the last evaluation while the Teil's history is still empty.
class SpeakingAttemptFactory {
public:
    // "local-pending-" + the Teil id.
    [[nodiscard]] static QString stableIdFor(const QString &teilId);
    // Dated now (UTC), the overall score clamped to 0..100, the evaluation text as feedback,
    // the duration only when it is 1 or more.
    [[nodiscard]] static ExerciseAttempt fromPending(const SpeakingPendingEvaluation &pending, const Clock &clock);
    [[nodiscard]] static ExerciseAttempt fromPending(const SpeakingPendingEvaluation &pending);
    // The pending evaluation's attempt when it belongs to `teilId`, else nothing.
    [[nodiscard]] static QList<ExerciseAttempt> forResultPage(
        const std::optional<SpeakingPendingEvaluation> &pending, const QString &teilId);
    // The attempts in order, each id once (the first); attempts without an id are all kept.
    [[nodiscard]] static QList<ExerciseAttempt> merge(const QList<ExerciseAttempt> &attempts);
};

// An evaluation in the form the writing result view shows.
class SpeakingEvaluationDisplayMapper {
public:
    [[nodiscard]] static WritingCorrectionResult toWritingResult(const SpeakingPendingEvaluation &pending);
    // The trimmed evaluation text, strengths and areas for improvement that are not empty,
    // joined by a blank line.
    [[nodiscard]] static QString detailNarrative(const EvaluationResult &result);
};

} // namespace vesk
