#pragma once

#include "core/sync/offline_submit_queue.h"

#include <QString>

namespace vesk {

// The attempt id of one exercise's submission. A press that failed for want of a connection
// left the submission in the offline queue under its id; pressing again while it still waits
// there must post the same attempt, so that the queue and the server see one attempt, not two.
// Once it left the queue (sent, or refused for good), the next press is a new attempt.
class SubmissionAttemptId {
public:
    // The id for this press: the last one while the queue still holds it, else a new one.
    [[nodiscard]] QString forPress(const OfflineSubmitQueue &queue);
    // The id the server finally accepted (it may have replaced a taken one).
    void accepted(const QString &attemptId) { m_id = attemptId; }
    [[nodiscard]] const QString &current() const { return m_id; }
    // The last press's attempt waits in the queue: its failure left it saved on this device.
    [[nodiscard]] bool isQueued(const OfflineSubmitQueue &queue) const;

private:
    QString m_id;
};

} // namespace vesk
