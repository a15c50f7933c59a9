#pragma once

#include "core/storage/local_store_support.h"
#include "features/vocab/domain/entities/vocab_week_cache.h"
#include "shared/models/exercise_attempt.h"

#include <QDateTime>
#include <QJsonObject>
#include <QList>
#include <QMap>
#include <QString>

#include <optional>

namespace vesk {

// The vocabulary trainer on the device: the last weekly pack, the learner's status of each
// entry, the status changes the server has not accepted yet, and the quiz attempts. Reads
// never throw; preference errors on write reach the caller. A damaged pack reads as nothing
// stored. The learner's own lists keep what can be read (a quiz attempt that cannot be read is
// left out); the next write of such a list first sets what it cannot keep aside under
// store_json::asideKey(key).
class VocabLocalStorage {
public:
    static inline const QString weekKey = QStringLiteral("vesk_vocab_of_the_week_v1");
    static inline const QString progressKey = QStringLiteral("vesk_vocab_progress_v1");
    static inline const QString pendingKey = QStringLiteral("vesk_vocab_progress_pending_v1");
    static inline const QString quizAttemptsKey = QStringLiteral("vesk_vocab_quiz_attempts_v1");

    explicit VocabLocalStorage(platform::PreferencesPlugin *preferences = nullptr);

    [[nodiscard]] std::optional<VocabWeekCache> readWeek() const;
    void saveWeek(const QJsonObject &payload, const QDateTime &fetchedAt, const QString &lang);

    // Entry id to status id, every value as text.
    [[nodiscard]] QMap<QString, QString> readProgress() const;
    void setProgress(const QString &entryId, const QString &statusId);
    [[nodiscard]] QMap<QString, QString> readPending() const;
    void setPending(const QString &entryId, const QString &statusId);
    // Only while the entry still waits with this status: a change made again since the send
    // stays pending.
    void removePending(const QString &entryId, const QString &statusId);
    // Takes the server's statuses, except for entries with a pending change; writes only when
    // a status changed.
    void mergeRemoteProgress(const QMap<QString, QString> &remote);

    // Newest first.
    [[nodiscard]] QList<ExerciseAttempt> readQuizAttempts() const;
    ExerciseAttempt appendQuizAttempt(const ExerciseAttempt &attempt);

    // Removes the pack, the progress, the pending changes and the quiz attempts, in this order,
    // each with what was set aside from it.
    void clearAll();

private:
    struct StoredAttempts {
        QList<ExerciseAttempt> attempts;
        std::optional<QString> damaged; // the unreadable part, as a JSON array or the whole text
    };
    [[nodiscard]] StoredAttempts loadQuizAttempts() const;

    [[nodiscard]] QMap<QString, QString> readTextMap(const QString &key) const;
    void writeTextMap(const QString &key, const QMap<QString, QString> &map);

    StorePreferences m_preferences;
};

} // namespace vesk
