/*
 * Packs a practice bucket's name and an attempt into the record a queued item carries, and reads
 * it back, giving nothing if the bucket is unknown or the attempt is no object.
 */
#include "core/sync/queued_attempt_record.h"

#include "core/sync/offline_submit_queue.h"

namespace vesk {

namespace {

const QString bucketKey = QStringLiteral("bucket");
const QString attemptKey = QStringLiteral("attempt");

} // namespace

QJsonObject queuedAttemptRecordJson(const PracticeStorageBucket &bucket, const QJsonObject &attempt)
{
    return QJsonObject{{bucketKey, bucket.name()}, {attemptKey, attempt}};
}

std::optional<QueuedAttemptRecord> queuedAttemptRecordOf(const OfflineSubmitQueueItem &item)
{
    if (!item.localRecord)
        return std::nullopt;
    const auto bucket = PracticeStorageBucket::fromName(item.localRecord->value(bucketKey).toString());
    const QJsonValue attempt = item.localRecord->value(attemptKey);
    if (!bucket || !attempt.isObject())
        return std::nullopt;
    QueuedAttemptRecord record{*bucket, attempt.toObject()};
    // The id sent last: a taken id is replaced before the submission is queued.
    record.attempt.insert(QStringLiteral("id"), item.attemptId);
    return record;
}

std::optional<QueuedAttemptRecord> findQueuedAttemptRecord(
    const OfflineSubmitQueue &queue, const QString &module, const QString &teilId, const QString &attemptId)
{
    if (attemptId.isEmpty())
        return std::nullopt;
    for (const auto &item : queue.loadAll()) {
        // An item without a teilId matches an empty teilId alone, unlike in
        // pendingAttemptsFromQueue, where it matches any. The first match decides, even when its
        // record cannot be read.
        if (item.attemptId == attemptId && item.module == module && item.teilId.value_or(QString()) == teilId)
            return queuedAttemptRecordOf(item);
    }
    return std::nullopt;
}

} // namespace vesk
