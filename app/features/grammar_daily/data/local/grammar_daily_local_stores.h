#pragma once

#include "core/storage/local_store_support.h"
#include "features/grammar_daily/domain/entities/grammar_daily_entities.h"
#include "shared/models/exercise_attempt.h"

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

#include <optional>

// The grammar of the day on the device. Every operation reads and writes its entry without a
// pause in between, so writes of one store never interleave and need no queue.
namespace vesk {

// The topic of the day with its exercises, and the scope ("<topic>|<day>|<lang>") that empties
// the cache when the topic, its day or the content language changes. Reads never throw;
// preference errors on write reach the caller.
class GrammarDailyOfTheDayLocalStorage {
public:
    static inline const QString cacheKey = QStringLiteral("vesk_grammar_of_the_day_cache_v1");
    static inline const QString scopeKey = QStringLiteral("vesk_grammar_of_the_day_scope_v1");

    explicit GrammarDailyOfTheDayLocalStorage(platform::PreferencesPlugin *preferences = nullptr);

    [[nodiscard]] std::optional<GrammarDailyOfTheDayCache> read() const;
    // The whole cache, with its exercises counted as loaded.
    void save(const QString &calendarDate, const QString &lang, const GrammarDailyTopic &topic,
        const QList<GrammarDailyExercise> &exercises);
    // The new topic; the cached exercises stay only when they belong to the same topic, day
    // and language.
    void saveTopic(const QString &calendarDate, const QString &lang, const GrammarDailyTopic &topic);
    // Stores the scope; a different scope stored before empties the cache.
    void ensureScope(const QString &topicId, int day, const QString &lang);
    // Removes the cache, then the scope.
    void clearAll();

    [[nodiscard]] static QString scopeText(const QString &topicId, int day, const QString &lang);

private:
    void write(const GrammarDailyOfTheDayCache &cache);

    StorePreferences m_preferences;
};

// The practice exercises, one entry per difficulty. Reads never throw; preference errors on
// write reach the caller.
class GrammarDailyPracticeLocalStorage {
public:
    static inline const QString storageKey = QStringLiteral("vesk_grammar_practice_cache_v1");

    explicit GrammarDailyPracticeLocalStorage(platform::PreferencesPlugin *preferences = nullptr);

    [[nodiscard]] std::optional<GrammarDailyPracticeCache> read(const QString &difficulty) const;
    // Replaces that difficulty's entry and keeps the others.
    void save(const QString &calendarDate, const QString &difficulty, const QList<GrammarDailyExercise> &exercises,
        const QString &lang);
    void clearAll();

private:
    StorePreferences m_preferences;
};

// The next exercise of each QCM level and the completed levels. Damaged stored text reads as
// nothing stored; preference errors on write reach the caller.
class GrammarQcmProgressLocalStorage {
public:
    static inline const QString indexKey = QStringLiteral("vesk_grammar_qcm_progress_v1");
    static inline const QString completedLevelsKey = QStringLiteral("vesk_grammar_qcm_completed_levels_v1");

    explicit GrammarQcmProgressLocalStorage(platform::PreferencesPlugin *preferences = nullptr);

    [[nodiscard]] int nextIndex(const QString &levelId) const;
    void setNextIndex(const QString &levelId, int index);
    // A whole percentage: 0 for a total below 1, 100 once the index reaches the total.
    [[nodiscard]] int progressPercent(const QString &levelId, int total) const;
    // Each level once, in the order they were completed.
    [[nodiscard]] QStringList completedLevelIds() const;
    void markLevelCompleted(const QString &levelId);
    // Removes the indexes, then the completed levels.
    void clearAll();

private:
    [[nodiscard]] QMap<QString, int> readIndexes() const;

    StorePreferences m_preferences;
};

// Each finished QCM session as its attempt with its full result, in the order first saved.
// Unlike the caches it does not hide damage: stored text that does not decode, an entry
// without its attempt or result, or a record that its reader refuses throws json::JsonError.
// Preference errors reach the caller too. A save over a history that does not decode sets that
// text aside (store_json::asideKey(storageKey)) before it starts a new one.
//
// The store knows where each session stands in the stored text (per preferences store, checked
// against the text at every call) and keeps the attempts it read: a save writes its session
// into its place, a result parses its one session, the list is read once per stored text.
class GrammarQcmHistoryLocalStorage {
public:
    static inline const QString storageKey = QStringLiteral("vesk_grammar_qcm_history_v1");

    explicit GrammarQcmHistoryLocalStorage(platform::PreferencesPlugin *preferences = nullptr);

    // Stores both under the attempt's id, replacing an earlier entry in its place.
    void save(const ExerciseAttempt &attempt, const GrammarDailyResultArgs &result);
    // Every stored attempt in stored order; entries that are not objects are skipped.
    [[nodiscard]] QList<ExerciseAttempt> attempts() const;
    // Nothing when the attempt has no entry (or one that is not an object).
    [[nodiscard]] std::optional<GrammarDailyResultArgs> result(const QString &attemptId) const;
    // Walks the stored text and reads every session's attempt on a worker, for the next list,
    // result or save, which take it where the stored text is still the one read (what was read
    // for a text replaced meanwhile is dropped). Call it where the history will be needed soon;
    // a call that comes before the worker is done reads the text itself.
    void readAhead() const;
    // Whether the next list finds the stored text read.
    [[nodiscard]] bool knowsStoredText() const;
    // Removes the history and what was set aside from it.
    void clear();

private:
    StorePreferences m_preferences;
};

// The grammar attempts, newest first, without a limit. Stored text that does not decode and
// attempts that their reader refuses throw; preference errors reach the caller. An append sets
// aside (store_json::asideKey(storageKey)) what it cannot keep: text that is no array, elements
// that are no objects.
class GrammarDailyAttemptsLocalStorage {
public:
    static inline const QString storageKey = QStringLiteral("vesk_grammar_daily_attempts_v1");

    explicit GrammarDailyAttemptsLocalStorage(platform::PreferencesPlugin *preferences = nullptr);

    // Elements that are not objects are skipped; a value that is no array reads as empty.
    [[nodiscard]] QList<ExerciseAttempt> load() const;
    // Puts the attempt first and returns it.
    ExerciseAttempt append(const ExerciseAttempt &attempt);
    // Reads the stored attempts on a worker, for the next load or append, which take them where
    // the stored text is still the one read (what was read for a text replaced meanwhile is
    // dropped). A call that comes before the worker is done reads the text itself.
    void readAhead() const;
    // Whether the next load or append finds the stored text read.
    [[nodiscard]] bool knowsStoredText() const;
    void save(const QList<ExerciseAttempt> &attempts);
    // Removes the attempts and what was set aside from them.
    void clear();

private:
    StorePreferences m_preferences;
};

} // namespace vesk
