#include "core/sync/submission_attempt_id.h"

#include "core/sync/attempt_id.h"

#include <algorithm>

namespace vesk {

QString SubmissionAttemptId::forPress(const OfflineSubmitQueue &queue)
{
    if (!m_id.isEmpty()) {
        const auto items = queue.loadAll();
        const bool waiting = std::any_of(items.cbegin(), items.cend(),
            [this](const OfflineSubmitQueueItem &item) { return item.attemptId == m_id; });
        if (waiting)
            return m_id;
    }
    m_id = newAttemptId();
    return m_id;
}

} // namespace vesk
