#pragma once

// What a queued reading or gap-text save carries beside the body it sends: the attempt as the
// module's store keeps it, and the practice bucket it was made in. It is never sent. Until the
// queue delivers the save, the result page reads the attempt from it; once delivered, the
// module's keeper (DeliveredSubmissionKeeper) stores it in that bucket, as a save that went
// through at once is stored.

#include "core/storage/practice_storage_bucket.h"
#include "core/sync/offline_submit_queue.h"

#include <QJsonObject>
#include <QString>

#include <optional>

namespace vesk {

struct QueuedAttemptRecord {
    PracticeStorageBucket bucket;
    QJsonObject attempt; // its "id" is the queued item's attempt id
};

// The item's "localRecord": {"bucket": "account_module", "attempt": {...}}.
[[nodiscard]] QJsonObject queuedAttemptRecordJson(const PracticeStorageBucket &bucket, const QJsonObject &attempt);

// The record the item carries; nullopt for an item without one (another module's, or one queued
// before records were kept) or with one that cannot be read.
[[nodiscard]] std::optional<QueuedAttemptRecord> queuedAttemptRecordOf(const OfflineSubmitQueueItem &item);

// The record of `module`'s attempt `attemptId` of Teil `teilId` while it waits in the queue.
[[nodiscard]] std::optional<QueuedAttemptRecord> findQueuedAttemptRecord(
    const OfflineSubmitQueue &queue, const QString &module, const QString &teilId, const QString &attemptId);

// The keeper of a module whose store keeps corrected attempts (CorrectedAttemptsStoreBase): the
// delivered item's record goes into the store of the bucket it was made in.
template <typename Store> void keepDeliveredAttempt(const OfflineSubmitQueueItem &item);

// The detail of `module`'s attempt while it waits in the queue, read by `store` from the queued
// record and marked pending; nullopt when no such record waits.
template <typename Store>
[[nodiscard]] auto queuedAttemptDetail(const OfflineSubmitQueue &queue, const Store &store, const QString &module,
    const QString &teilId, const QString &attemptId) -> std::optional<decltype(store.detailOf(QJsonObject()))>
{
    const auto record = findQueuedAttemptRecord(queue, module, teilId, attemptId);
    if (!record)
        return std::nullopt;
    auto detail = store.detailOf(record->attempt);
    detail.pending = true;
    return detail;
}

template <typename Store> void keepDeliveredAttempt(const OfflineSubmitQueueItem &item)
{
    if (const auto record = queuedAttemptRecordOf(item))
        Store(record->bucket).keepDelivered(item.teilId.value_or(QString()), record->attempt);
}

} // namespace vesk
