#pragma once

#include "core/storage/local_store_support.h"

#include <vesk/platform/listeners.h>

#include "shared/models/exercise_attempt.h"

#include <QJsonObject>
#include <QList>
#include <QSet>
#include <QString>

#include <functional>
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
    // What the device keeps of the attempt once it is delivered (queued_attempt_record.h); never
    // sent.
    std::optional<QJsonObject> localRecord;

    // Throws json::JsonError for a present value of the wrong kind; a "localRecord" that is no
    // object counts as none.
    [[nodiscard]] static OfflineSubmitQueueItem fromJson(const QJsonObject &json);
    // "teilId", "localScore" and "localRecord" only when set.
    [[nodiscard]] QJsonObject toJson() const;
    // The stored text: "attemptId", "module", "endpoint", "body", "queuedAtIso", then "teilId",
    // "localScore" and "localRecord".
    [[nodiscard]] QByteArray toJsonText() const;

    bool operator==(const OfflineSubmitQueueItem &) const = default;
};

// The persisted queue of failed submissions: one preference entry holding the JSON array of
// the items, oldest first. Every operation reads, changes and writes the whole array without
// pausing in between, so callers on the event loop never lose each other's changes.
//
// The queue keeps the array it last read or wrote decoded, with each item's stored text, and
// decodes the entry again only when its text is another one (someone else wrote it): an
// enqueue then costs the write of the entry, not a parse of every item.
//
// An item that cannot be read (not an object, a field of the wrong kind, no attempt id or no
// endpoint) is left out of what the queue serves; the next write first sets it aside under
// store_json::asideKey(storageKey), as does text that is no array at all, or an entry of another
// kind than text. One damaged item never costs the others. Each change is one transaction of the
// preferences store, so two processes on one data folder never lose each other's changes.
class OfflineSubmitQueue {
public:
    static inline const QString storageKey = QStringLiteral("vesk_offline_submit_queue_v1");
    // The account whose items wait after a session end the learner did not choose.
    static inline const QString keptForKey = QStringLiteral("vesk_offline_submit_queue_kept_for_v1");
    // The account of the session the items are queued in, named when that session is entered: an
    // item is that account's from the moment it is queued, whatever can be read when the session
    // ends.
    static inline const QString accountKey = QStringLiteral("vesk_offline_submit_queue_account_v1");

    // Without a preferences store, the shared one is taken at the first call.
    explicit OfflineSubmitQueue(platform::PreferencesPlugin *preferences = nullptr);

    // The readable items in stored order.
    [[nodiscard]] QList<OfflineSubmitQueueItem> loadAll() const;
    // Appends the item unless its attempt id is already queued (the first item and its
    // queued-at time stay). Preference write errors reach the caller.
    void enqueue(const OfflineSubmitQueueItem &item);
    // `listener` runs after each enqueue that added an item to this queue object, until the
    // subscription ends.
    [[nodiscard]] platform::Subscription onEnqueued(std::function<void()> listener);
    void removeByAttemptId(const QString &attemptId);
    // Removes every item of these attempt ids in one write.
    void removeByAttemptIds(const QSet<QString> &attemptIds);
    // Removes the queue, what was set aside from it, the account it was kept for and the account
    // of its session.
    void clear();

    // `accountId` entered a session: what is queued from now on is that account's.
    void queueFor(const QString &accountId);
    // A session ended without the learner's choice: the items stay, waiting for `accountId` to sign
    // in again; nothing is posted meanwhile. An empty id (the account could not be read) keeps
    // them too: for the account already named, else for the account of the session they were
    // queued in, else for an account not known yet.
    void keepFor(const QString &accountId);
    // The account the items wait for ("" when it is not known); none while they belong to the
    // running session.
    [[nodiscard]] std::optional<QString> keptFor() const;
    // The account the items are known to belong to: the one they were kept for, else the one of
    // the session they were queued in; "" when neither is named.
    [[nodiscard]] QString namedOwner() const;
    // `accountId` entered a session. The items are their named owner's or, when none is named,
    // `storedAccountId`'s (the account of the session stored before, "" when none). When that is
    // `accountId` they are the new session's (true); otherwise they are someone else's, or nobody
    // can tell whose, and the caller wipes them unsent.
    bool adoptFor(const QString &accountId, const QString &storedAccountId = {});

private:
    struct Stored {
        QString text; // the entry's text this was read from or written as
        QList<OfflineSubmitQueueItem> items;
        QList<QByteArray> itemTexts; // each item's stored text in its fixed member order; empty until needed
        QSet<QString> attemptIds;
        std::optional<QString> damaged; // the unreadable part, as a JSON array or the whole text

        // Every item's stored text, laid out where not yet done.
        const QList<QByteArray> &texts();
    };

    [[nodiscard]] platform::PreferencesPlugin &preferences() const;
    // The stored queue, decoded again only when the entry's text is not the one kept.
    [[nodiscard]] const Stored &load() const;
    [[nodiscard]] static Stored decode(const QString &text);
    // A text, or nullopt for a value of another kind (all of it damaged).
    [[nodiscard]] Stored decodeStored(const std::optional<QString> &text) const;
    // One read-change-write of the entry that no other writer, in this process or another, can
    // come between; what could not be read is set aside first. `change` returns the new text, or
    // nullopt to leave the entry as it is.
    void update(const std::function<std::optional<QByteArray>(Stored &)> &change);

    StorePreferences m_preferences;
    mutable std::optional<Stored> m_stored;
    platform::Listeners<> m_enqueued;
};

// The queued items of `module` whose Teil is `teilId` or unset, in queue order, as pending
// attempts (feedback "pending", local score clamped to 0..100).
[[nodiscard]] QList<ExerciseAttempt> pendingAttemptsFromQueue(
    const QString &module, const QList<OfflineSubmitQueueItem> &items, const QString &teilId);

} // namespace vesk
