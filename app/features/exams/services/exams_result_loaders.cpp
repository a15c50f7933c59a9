/*
 * Rebuilds the result arguments of a stored listening, reading or gap-text attempt. Each load
 * coroutine reads the stored detail first and ends with nothing when it is missing or has no
 * correction; it then fetches the exercise payload if needed and hands both to a plain builder
 * that fills the arguments. Listening needs the payload for every result, as its questions are
 * shown there, while reading and gap texts fetch it only when their correction rows must be
 * rebuilt. The builders of these two share one template that settles counts and totals.
 */
#include "features/exams/services/exams_result_loaders.h"

#include "features/listening/domain/listening_providers.h"
#include "features/listening/utils/listening_answers.h"
#include "features/modelltests/domain/providers/modelltests_providers.h"
#include "features/reading/domain/reading_providers.h"
#include "features/sprachbausteine/domain/sprachbausteine_providers.h"

#include <algorithm>

namespace vesk {

namespace {

template <typename Row> int correctRows(const QList<Row> &rows)
{
    return static_cast<int>(std::count_if(rows.begin(), rows.end(), [](const Row &row) { return row.isCorrect; }));
}

// The fields the reading and gap-text arguments share, from the detail and the rows shown.
template <typename Args, typename Detail, typename Row>
Args correctedResultArgs(const QString &teilId, const Detail &detail, QList<Row> rows, std::optional<int> storedTotal,
    int totalWithoutStored)
{
    Args args;
    args.type = teilId;
    args.timed = detail.timed;
    args.scorePercent = detail.attempt.score;
    args.remark = detail.attempt.feedback;
    args.durationSeconds = detail.attempt.durationSeconds.value_or(0);
    // The rows must be counted before they are moved into the arguments below. value_or evaluates
    // its argument first, so the count runs even when a stored one wins.
    args.correctCount = detail.correctCount.value_or(correctRows(rows));
    const int total = storedTotal.value_or(totalWithoutStored);
    // A stored 0 passes value_or and is caught here: with 7 correct answers and a stored total of
    // 0 the total becomes 7, so the result does not read as 7 of 0.
    args.totalQuestions = total > 0 ? total : args.correctCount;
    args.corrections = std::move(rows);
    args.pending = detail.pending;
    return args;
}

// The attempt's own model test; attempts stored before it was recorded take the one the module
// pages load now, the model test of the week.
QCoro::Task<int> modelltestOf(ProviderContainer &container, std::optional<int> recorded)
{
    // A recorded number below 1 counts as not recorded: 0 goes on to the provider just as an empty
    // value does.
    if (recorded && *recorded >= 1)
        co_return *recorded;
    co_return co_await container.future(activeTrainingModelltestNumberProvider);
}

} // namespace

ListeningResultArgs listeningResultArgsFrom(
    const QString &teilId, const ListeningAttemptDetail &detail, const ListeningExercisePayload &payload)
{
    ListeningResultArgs args;
    args.type = teilId;
    args.timed = detail.timed;
    args.scorePercent = detail.attempt.score;
    args.remark = detail.attempt.feedback;
    args.correctCount = detail.correctCount.value_or(listeningCorrectCount(detail.answerKey, detail.answers));
    args.totalQuestions = detail.totalQuestions.value_or(static_cast<int>(payload.questions.size()));
    args.durationSeconds = detail.attempt.durationSeconds.value_or(0);
    args.questions = payload.questions;
    args.answers = detail.answers;
    args.answerKey = detail.answerKey;
    return args;
}

// Returns a reference into `payload`, so the payload must outlive every use of the Teil.
const LuckentextTeil &sprachbausteineTeilFor(const SprachbausteineExercisePayload &payload, const QString &teilId)
{
    return teilId == QLatin1String("2") ? payload.teil2 : payload.teil1;
}

bool needsRebuiltRows(const ReadingAttemptDetail &detail)
{
    // With neither rows nor answers there is nothing to rebuild from; the result is then false and
    // the loader skips the payload.
    return detail.corrections.isEmpty() && !detail.answers.isEmpty();
}

bool needsRebuiltRows(const SprachbausteineAttemptDetail &detail)
{
    return detail.corrections.isEmpty() && !detail.answers.isEmpty();
}

ReadingResultArgs readingResultArgsFrom(const QString &teilId, const ReadingAttemptDetail &detail,
    const ReadingExercisePayload *payload, const ReadingCorrectionTexts &texts)
{
    QList<ReadingCorrectionItem> rows = detail.corrections;
    if (needsRebuiltRows(detail) && payload)
        rows = buildReadingCorrections(ReadingAnswerMap::fromMap(detail.answers), texts, *payload, teilId);
    // Taken before the call, because function arguments have no fixed order of evaluation: a size
    // read inside the call could come after the move and see an emptied list.
    const int rowCount = static_cast<int>(rows.size());
    return correctedResultArgs<ReadingResultArgs>(teilId, detail, std::move(rows), detail.totalQuestions, rowCount);
}

SprachbausteineResultArgs sprachbausteineResultArgsFrom(const QString &teilId,
    const SprachbausteineAttemptDetail &detail, const SprachbausteineExercisePayload *payload,
    const SprachbausteineCorrectionTexts &texts)
{
    if (needsRebuiltRows(detail) && payload) {
        const LuckentextTeil &teil = sprachbausteineTeilFor(*payload, teilId);
        // The fallback total is the Teil's number of gaps, so it does not depend on how many rows
        // the rebuild yields.
        return correctedResultArgs<SprachbausteineResultArgs>(teilId, detail,
            buildSprachbausteineCorrections(detail.answers, texts, teil), detail.totalGaps,
            static_cast<int>(teil.gaps.size()));
    }
    // Reached with stored rows, without answers, or without a payload. With no rows and no stored
    // total, rowCount is 0 and the shared template replaces it with the correct count.
    const int rowCount = static_cast<int>(detail.corrections.size());
    return correctedResultArgs<SprachbausteineResultArgs>(
        teilId, detail, detail.corrections, detail.totalGaps, rowCount);
}

// The ids come by value so that the coroutine keeps its own copies across each co_await;
// references could dangle once the caller has gone on.
QCoro::Task<std::optional<ListeningResultArgs>> loadListeningResultArgs(
    ProviderContainer &container, QString teilId, QString attemptId)
{
    const auto service = container.read(listeningServiceProvider);
    const auto detail = service->getAttemptDetail(teilId, attemptId);
    if (!detail || !detail->hasCorrige())
        co_return std::nullopt;
    const int modelltest = co_await modelltestOf(container, detail->modelltestNumber);
    const ListeningExercisePayload payload = co_await service->getExercise(teilId, modelltest);
    co_return listeningResultArgsFrom(teilId, *detail, payload);
}

QCoro::Task<std::optional<ReadingResultArgs>> loadReadingResultArgs(
    ProviderContainer &container, QString teilId, QString attemptId)
{
    const auto service = container.read(readingServiceProvider);
    const auto detail = service->getAttemptDetail(teilId, attemptId);
    if (!detail || !detail->hasCorrige())
        co_return std::nullopt;
    // The builder looks at the payload only when rows must be rebuilt, so null is enough here and
    // the exercise read is saved.
    if (!needsRebuiltRows(*detail))
        co_return readingResultArgsFrom(teilId, *detail, nullptr, ReadingCorrectionTexts::current());
    const int modelltest = co_await modelltestOf(container, detail->modelltestNumber);
    // Unlike listening, the exercise is asked for by model test alone; the builder picks out the
    // Teil by teilId.
    const ReadingExercisePayload payload = co_await service->getExercise(modelltest);
    co_return readingResultArgsFrom(teilId, *detail, &payload, ReadingCorrectionTexts::current());
}

QCoro::Task<std::optional<SprachbausteineResultArgs>> loadSprachbausteineResultArgs(
    ProviderContainer &container, QString teilId, QString attemptId)
{
    const auto service = container.read(sprachbausteineServiceProvider);
    const auto detail = service->getAttemptDetail(teilId, attemptId);
    if (!detail || !detail->hasCorrige())
        co_return std::nullopt;
    // Same shortcut as for reading: stored rows, or no answers to rebuild from, need no exercise.
    if (!needsRebuiltRows(*detail))
        co_return sprachbausteineResultArgsFrom(teilId, *detail, nullptr, SprachbausteineCorrectionTexts::current());
    const int modelltest = co_await modelltestOf(container, detail->modelltestNumber);
    const SprachbausteineExercisePayload payload = co_await service->getExercise(modelltest);
    co_return sprachbausteineResultArgsFrom(teilId, *detail, &payload, SprachbausteineCorrectionTexts::current());
}

} // namespace vesk
