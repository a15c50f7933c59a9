/*
 * Lays queued submissions over known attempts: it takes the pending ones from the queue, drops
 * known attempts with the same id and sorts the result.
 */
#include "core/sync/pending_attempts_merge.h"

#include "core/sync/offline_submit_queue.h"
#include "core/sync/session_attempt_mapper.h"

#include <QSet>

namespace vesk {

QList<ExerciseAttempt> withPendingQueueAttempts(const QList<ExerciseAttempt> &attempts, const QString &module,
    const OfflineSubmitQueue &queue, const QString &teilId)
{
    const auto pending = pendingAttemptsFromQueue(module, queue.loadAll(), teilId);
    if (pending.isEmpty())
        return attempts;
    QSet<QString> pendingIds;
    for (const auto &attempt : pending)
        pendingIds.insert(attempt.id);
    // Given a and b, with b pending: the pending b stays, a is appended and the given b is
    // skipped.
    QList<ExerciseAttempt> merged = pending;
    for (const auto &attempt : attempts) {
        if (!pendingIds.contains(attempt.id))
            merged.append(attempt);
    }
    return sortAttemptsNewestFirst(std::move(merged));
}

} // namespace vesk
