#include "core/sync/submission_attempt_id.h"

#include "core/sync/attempt_id.h"

#include <algorithm>

namespace vesk {

QString SubmissionAttemptId::forPress(const OfflineSubmitQueue &queue)
{
    if (isQueued(queue))
        return m_id;
    m_id = newAttemptId();
    return m_id;
}

bool SubmissionAttemptId::isQueued(const OfflineSubmitQueue &queue) const
{
    if (m_id.isEmpty())
        return false;
    const auto items = queue.loadAll();
    return std::any_of(
        items.cbegin(), items.cend(), [this](const OfflineSubmitQueueItem &item) { return item.attemptId == m_id; });
}

} // namespace vesk
