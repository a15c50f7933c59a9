/*
 * Reads a speaking evaluation from JSON and reshapes it for display. The answer becomes an
 * EvaluationResult; wrapped in a pending evaluation with its Teil id and duration, it can then be
 * turned into a local exercise attempt or into a writing correction result. Both take the score
 * from the same overall percentage and use the same rule for leaving out a duration. The methods
 * are static and keep no state, so the id of a local attempt depends on the Teil id alone.
 */
#include "features/speaking/domain/mappers/speaking_evaluation_mapper.h"

#include "core/utils/clock.h"
#include "shared/utils/json_values.h"

#include <QJsonArray>
#include <QSet>

namespace vesk {

namespace {

// The first of the two keys that holds a value; the snake_case spelling the backend used first wins.
QString textOfEither(const QJsonObject &json, const QString &first, const QString &second)
{
    // The choice depends on whether the first key is present, not on whether it reads well: a
    // first value of the wrong kind throws, and the second key is not tried.
    return json::present(json, first) ? json::readString(json, first) : json::readString(json, second);
}

std::optional<QString> optionalTextOfEither(const QJsonObject &json, const QString &first, const QString &second)
{
    return json::present(json, first) ? json::readOptionalString(json, first) : json::readOptionalString(json, second);
}

EvaluationCorrection correctionFromJson(const QJsonObject &json)
{
    EvaluationCorrection correction;
    correction.original = json::readString(json, QStringLiteral("original"));
    correction.corrected = json::readString(json, QStringLiteral("corrected"));
    correction.explanation = json::readOptionalString(json, QStringLiteral("explanation"));
    correction.errorType = optionalTextOfEither(json, QStringLiteral("error_type"), QStringLiteral("errorType"));
    return correction;
}

std::optional<int> durationOf(int seconds)
{
    // A duration below 1 means none was measured: 0 and -5 give nothing, 1 gives 1.
    return seconds >= 1 ? std::optional(seconds) : std::nullopt;
}

} // namespace

EvaluationResult SpeakingEvaluationMapper::fromJson(const QJsonObject &json)
{
    EvaluationResult result;
    // Scores that are no object are skipped and leave the defaults, but a wrong kind inside the
    // object throws.
    if (const QJsonValue scores = json.value(QStringLiteral("scores")); scores.isObject()) {
        const QJsonObject object = scores.toObject();
        result.scores.grammar = json::readInt(object, QStringLiteral("grammar"));
        result.scores.vocabulary = json::readInt(object, QStringLiteral("vocabulary"));
        result.scores.coherence = json::readInt(object, QStringLiteral("coherence"));
        result.scores.overall = json::readInt(object, QStringLiteral("overall"));
    }
    result.evaluationText = json::readString(json, QStringLiteral("evaluationText"));
    result.strengths = json::readString(json, QStringLiteral("strengths"));
    result.areasForImprovement
        = textOfEither(json, QStringLiteral("areas_for_improvement"), QStringLiteral("areasForImprovement"));
    if (const QJsonValue corrections = json.value(QStringLiteral("corrections")); corrections.isArray()) {
        for (const QJsonValue &element : corrections.toArray()) {
            // An element that is no object is dropped quietly. An object with a member of the
            // wrong kind throws and ends the reading of the whole evaluation.
            if (element.isObject())
                result.corrections.append(correctionFromJson(element.toObject()));
        }
    }
    return result;
}

QString SpeakingAttemptFactory::stableIdFor(const QString &teilId)
{
    // The id has no random or time part, so the Teil "2" gives "local-pending-2" each time and
    // merge() can recognise repeated local attempts for one Teil.
    return QStringLiteral("local-pending-") + teilId;
}

ExerciseAttempt SpeakingAttemptFactory::fromPending(const SpeakingPendingEvaluation &pending, const Clock &clock)
{
    ExerciseAttempt attempt;
    attempt.id = stableIdFor(pending.teilId);
    // toUTC() makes sure the value is in UTC before it is formatted, so the text ends in "Z" and
    // does not depend on the local time zone.
    attempt.date = clock.nowUtc().toUTC().toString(Qt::ISODateWithMs);
    attempt.score = pending.result.scores.overallPercent();
    attempt.feedback = pending.result.evaluationText;
    attempt.durationSeconds = durationOf(pending.durationSeconds);
    return attempt;
}

ExerciseAttempt SpeakingAttemptFactory::fromPending(const SpeakingPendingEvaluation &pending)
{
    // Uses the system clock. The overload that takes a clock lets a caller fix the time and get a
    // repeatable date.
    return fromPending(pending, systemClock());
}

QList<ExerciseAttempt> SpeakingAttemptFactory::forResultPage(
    const std::optional<SpeakingPendingEvaluation> &pending, const QString &teilId)
{
    QList<ExerciseAttempt> attempts;
    // An evaluation of another Teil must not show up in this one's history, so the ids have to
    // match exactly. At most one attempt gets into the list.
    if (pending && pending->teilId == teilId)
        attempts.append(fromPending(*pending));
    return merge(attempts);
}

QList<ExerciseAttempt> SpeakingAttemptFactory::merge(const QList<ExerciseAttempt> &attempts)
{
    QList<ExerciseAttempt> kept;
    QSet<QString> seen;
    for (const ExerciseAttempt &attempt : attempts) {
        // An empty id identifies nothing, so it is neither compared nor remembered. The ids a, "",
        // a, "" come out as a, "", "": only the second a is dropped.
        if (attempt.id.isEmpty()) {
            kept.append(attempt);
            continue;
        }
        if (seen.contains(attempt.id))
            continue;
        seen.insert(attempt.id);
        kept.append(attempt);
    }
    return kept;
}

WritingCorrectionResult SpeakingEvaluationDisplayMapper::toWritingResult(const SpeakingPendingEvaluation &pending)
{
    WritingCorrectionResult result;
    // The prefix differs from that of stableIdFor(): for the Teil "2" the attempt id here is
    // "speaking-2", while the exercise id stays "2".
    result.attemptId = QStringLiteral("speaking-") + pending.teilId;
    result.exerciseId = pending.teilId;
    result.status = QStringLiteral("completed");
    result.score = pending.result.scores.overallPercent();
    const QString narrative = detailNarrative(pending.result);
    // Without any narrative the member keeps its default and is not set to an empty text.
    if (!narrative.isEmpty())
        result.correctedText = narrative;
    // The two correction types are separate, so the members are copied one by one, in the order of
    // the evaluation. A member added to both has to be added here as well.
    for (const EvaluationCorrection &correction : pending.result.corrections) {
        WritingCorrectionItem item;
        item.original = correction.original;
        item.corrected = correction.corrected;
        item.explanation = correction.explanation;
        item.errorType = correction.errorType;
        result.corrections.append(item);
    }
    result.durationSeconds = durationOf(pending.durationSeconds);
    return result;
}

QString SpeakingEvaluationDisplayMapper::detailNarrative(const EvaluationResult &result)
{
    QStringList parts;
    // The order of this list is the order of the paragraphs. "Gut ", "" and "Mehr" give "Gut" and
    // "Mehr" with one blank line between; the empty text leaves no gap.
    for (const QString &text : {result.evaluationText, result.strengths, result.areasForImprovement}) {
        const QString trimmed = text.trimmed();
        if (!trimmed.isEmpty())
            parts.append(trimmed);
    }
    return parts.join(QStringLiteral("\n\n"));
}

} // namespace vesk
