#pragma once

#include "core/storage/local_store_support.h"
#include "features/vocab/domain/entities/vocab_entities.h"
#include "features/vocab/domain/entities/vocab_week_cache.h"
#include "shared/models/exercise_attempt.h"

#include <QCoroTask>

#include <QDateTime>
#include <QJsonObject>
#include <QList>
#include <QMap>
#include <QString>

#include <memory>
#include <optional>

namespace vesk {

// The vocabulary trainer on the device: the last weekly pack, the learner's status of each
// entry, the status changes the server has not accepted yet, and the quiz attempts. Reads
// never throw; preference errors on write reach the caller. A damaged pack reads as nothing
// stored. The learner's own lists keep what can be read (a quiz attempt that cannot be read is
// left out); the next write of such a list first sets what it cannot keep aside under
// store_json::asideKey(key).
//
// What the entries decode to is kept beside their stored texts (per preferences store, checked
// against the text at every read): the pack with its payload read as a week, the progress and
// pending maps. Reading an entry again parses nothing; a status set or removed is written into
// its place in the map's text.
class VocabLocalStorage {
public:
    static inline const QString weekKey = QStringLiteral("vesk_vocab_of_the_week_v1");
    static inline const QString progressKey = QStringLiteral("vesk_vocab_progress_v1");
    static inline const QString pendingKey = QStringLiteral("vesk_vocab_progress_pending_v1");
    static inline const QString quizAttemptsKey = QStringLiteral("vesk_vocab_quiz_attempts_v1");

    explicit VocabLocalStorage(platform::PreferencesPlugin *preferences = nullptr);

    [[nodiscard]] std::optional<VocabWeekCache> readWeek() const;
    // The stored pack as readWeek gives it, with its payload read as a week (null where the
    // payload does not read as one).
    struct DecodedWeek {
        VocabWeekCache cache;
        std::shared_ptr<const VocabOfTheWeek> week;
    };
    [[nodiscard]] std::optional<DecodedWeek> readDecodedWeek() const;
    // Reads the stored pack on a worker (from a copy of its text) where it is not known yet, and
    // keeps it where the stored text is still that one: the reads after it parse nothing on the
    // event loop's thread. Returns at once where there is nothing to read.
    [[nodiscard]] QCoro::Task<void> decodeWeekAhead() const;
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
    // Sets (or, without a status, removes) one pair of a map, written into its place in the text.
    void writePair(const QString &key, const QString &entryId, const std::optional<QString> &statusId);

    StorePreferences m_preferences;
};

} // namespace vesk
