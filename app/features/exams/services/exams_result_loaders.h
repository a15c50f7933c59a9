#pragma once

// What the catalogue's result loaders rebuild from a stored attempt: the module's result
// arguments, from the stored detail and, where the detail alone does not say enough, the
// exercise payload of the model test the attempt was made on.

#include "core/providers/provider_container.h"
#include "features/listening/domain/entities/listening_attempt_detail.h"
#include "features/listening/domain/entities/listening_exercise_payload.h"
#include "features/listening/domain/entities/listening_result_args.h"
#include "features/reading/domain/entities/reading_attempt_detail.h"
#include "features/reading/domain/entities/reading_exercise_payload.h"
#include "features/reading/domain/entities/reading_result_args.h"
#include "features/reading/utils/reading_corrections.h"
#include "features/sprachbausteine/domain/entities/sprachbausteine_attempt_detail.h"
#include "features/sprachbausteine/domain/entities/sprachbausteine_exercise_payload.h"
#include "features/sprachbausteine/domain/entities/sprachbausteine_result_args.h"
#include "features/sprachbausteine/utils/sprachbausteine_corrections.h"

#include <QCoroTask>
#include <QString>

#include <optional>

namespace vesk {

// ---- Building the arguments (no I/O)

// The stored counts win; the correct count is else counted over the stored answers and key, the
// total is else the payload's number of questions.
[[nodiscard]] ListeningResultArgs listeningResultArgsFrom(
    const QString &teilId, const ListeningAttemptDetail &detail, const ListeningExercisePayload &payload);

// The gap-text Teil a result shows: Teil id "2" is the payload's second Teil, any other the first.
[[nodiscard]] const LuckentextTeil &sprachbausteineTeilFor(
    const SprachbausteineExercisePayload &payload, const QString &teilId);

// Whether the stored rows must be rebuilt from the payload: none stored, but answers are (an
// attempt stored before rows were kept).
[[nodiscard]] bool needsRebuiltRows(const ReadingAttemptDetail &detail);
[[nodiscard]] bool needsRebuiltRows(const SprachbausteineAttemptDetail &detail);

// From the stored rows, or from the payload when needsRebuiltRows (then `payload` must be given).
// Counts: the stored ones, else counted over the rows (for gap texts with rebuilt rows the total
// is the Teil's gap count); a total of 0 or less becomes the correct count.
[[nodiscard]] ReadingResultArgs readingResultArgsFrom(const QString &teilId, const ReadingAttemptDetail &detail,
    const ReadingExercisePayload *payload, const ReadingCorrectionTexts &texts);
[[nodiscard]] SprachbausteineResultArgs sprachbausteineResultArgsFrom(const QString &teilId,
    const SprachbausteineAttemptDetail &detail, const SprachbausteineExercisePayload *payload,
    const SprachbausteineCorrectionTexts &texts);

// ---- Loading

// Nothing when the attempt is not stored or has no detailed correction. A reading or gap-text
// save that waits in the offline queue counts as stored (the repository reads it from its queued
// item) and comes back with `pending` set. Throws what the stored detail's read or the payload's
// read throws. The payload is the one of the model test the
// attempt records; an attempt stored before that was recorded takes the model test of the week,
// which the module pages load as well. The container must outlive the load.
[[nodiscard]] QCoro::Task<std::optional<ListeningResultArgs>> loadListeningResultArgs(
    ProviderContainer &container, QString teilId, QString attemptId);
[[nodiscard]] QCoro::Task<std::optional<ReadingResultArgs>> loadReadingResultArgs(
    ProviderContainer &container, QString teilId, QString attemptId);
[[nodiscard]] QCoro::Task<std::optional<SprachbausteineResultArgs>> loadSprachbausteineResultArgs(
    ProviderContainer &container, QString teilId, QString attemptId);

} // namespace vesk
