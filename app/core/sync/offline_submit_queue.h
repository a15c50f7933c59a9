#pragma once

#include "core/storage/local_store_support.h"

#include "shared/models/exercise_attempt.h"

#include <QJsonObject>
#include <QList>
#include <QString>

#include <optional>

namespace vesk {

namespace platform {
class PreferencesPlugin;
}

// One submission that failed for want of a connection, waiting to be posted again.
struct OfflineSubmitQueueItem {
    QString attemptId;
    QString module; // "listening", "reading", ... or "grammar"
    QString endpoint; // path relative to the API base URL
    QJsonObject body; // as sent, including its "attemptId"
    QString queuedAtIso;
    std::optional<QString> teilId;
    std::optional<int> localScore; // shown while the item waits

    // Throws json::JsonError for a present value of the wrong kind.
    [[nodiscard]] static OfflineSubmitQueueItem fromJson(const QJsonObject &json);
    // "teilId" and "localScore" only when set.
    [[nodiscard]] QJsonObject toJson() const;

    bool operator==(const OfflineSubmitQueueItem &) const = default;
};

// The persisted queue of failed submissions: one preference entry holding the JSON array of
// the items, oldest first. Every operation reads, changes and writes the whole array without
// pausing in between, so callers on the event loop never lose each other's changes.
class OfflineSubmitQueue {
public:
    static inline const QString storageKey = QStringLiteral("vesk_offline_submit_queue_v1");

    // Without a preferences store, the shared one is taken at the first call.
    explicit OfflineSubmitQueue(platform::PreferencesPlugin *preferences = nullptr);

    // The items in stored order. A damaged entry reads as empty; items without an attempt id
    // or an endpoint are left out.
    [[nodiscard]] QList<OfflineSubmitQueueItem> loadAll() const;
    // Appends the item unless its attempt id is already queued (the first item and its
    // queued-at time stay). Preference write errors reach the caller.
    void enqueue(const OfflineSubmitQueueItem &item);
    void removeByAttemptId(const QString &attemptId);
    void clear();

private:
    [[nodiscard]] platform::PreferencesPlugin &preferences() const;
    void save(const QList<OfflineSubmitQueueItem> &items);

    StorePreferences m_preferences;
};

// The queued items of `module` whose Teil is `teilId` or unset, in queue order, as pending
// attempts (feedback "pending", local score clamped to 0..100).
[[nodiscard]] QList<ExerciseAttempt> pendingAttemptsFromQueue(
    const QString &module, const QList<OfflineSubmitQueueItem> &items, const QString &teilId);

} // namespace vesk
