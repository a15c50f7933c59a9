#pragma once

#include "core/storage/attempts_store_base.h"
#include "core/sync/module_repository_inputs.h"
#include "core/sync/pending_attempts_merge.h"
#include "core/utils/event_loop_turn.h"
#include "core/utils/run_detached.h"
#include "core/utils/shared_task.h"
#include "shared/models/exercise_attempt.h"

#include <QCoroTask>
#include <QHash>
#include <QJsonValue>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

#include <chrono>
#include <functional>
#include <memory>
#include <vector>

namespace vesk {

class HttpClient;

namespace attempt_history {

// The server's session list as attempts: an empty body is an empty list, any other body that is
// no array is refused (json::JsonError naming `what`); elements that are no objects are skipped.
[[nodiscard]] QList<ExerciseAttempt> sessionAttemptsFromBody(const QJsonValue &data, const QString &what);

// GETs `path` with the Teil's "teilNumber" and reads the answer as above.
[[nodiscard]] QCoro::Task<QList<ExerciseAttempt>> fetchSessionAttempts(
    HttpClient &client, QString path, QString teilId, QString what);

// What replaces a Teil's stored history after a refresh: the server's attempts, plus those stored
// while the request ran (a submission the server's list may predate), newest first.
[[nodiscard]] QList<ExerciseAttempt> refreshedHistory(
    QList<ExerciseAttempt> listed, const QList<ExerciseAttempt> &storedNow, const QSet<QString> &storedBefore);

[[nodiscard]] QSet<QString> idsOf(const QList<ExerciseAttempt> &attempts);

// Background refreshes write their Teil one at a time, each at least `writeSpacing` after the
// previous one began and `writeRest` after it ended: a page that refreshes many Teile at once (the
// exams catalogue) gets their answers together, and their writes, each a read and a write of a
// large entry, must not block the GUI for several frames in a row. Each write takes a turn of the
// event loop of its own.
inline constexpr std::chrono::milliseconds writeSpacing{12};
inline constexpr std::chrono::milliseconds writeRest{4};
// `next` goes before those waiting: the second step of a write that took a turn already.
enum class WriteTurn { last, next };
[[nodiscard]] QCoro::Task<void> turnToWrite(WriteTurn turn = WriteTurn::last);

// Stores a Teil's refreshed history, `refreshed(storedNow)`, where it differs from the stored one,
// and then calls `after` (also when nothing was written). The store is read and written without
// a suspension in between, but for two steps, after which it is read again or the write checks
// that the stored text is the one it was worked out from:
// - the first write into an entry would parse the whole stored text first: that is done on a
//   worker (AttemptsStoreBase::layOutForWrite);
// - what to store is worked out in a turn of its own, joined into the text to store in a write
//   turn of its own (turnToWrite, before those waiting) and stored in the next, unless the
//   entry changed in between: then the read, the comparison and these steps again, and after
//   `preparedWriteTries` such tries all in one turn; `after` runs in the turn after the write.
// `spaced`: a background refresh, which waits for its turn among the others after the lay-out.
inline constexpr int preparedWriteTries = 3;
template <typename Store>
[[nodiscard]] QCoro::Task<void> writeRefreshed(std::function<Store()> storeOf, QString teilId,
    std::function<QList<ExerciseAttempt>(const QList<ExerciseAttempt> &)> refreshed, bool spaced,
    std::function<void(Store &, const QList<ExerciseAttempt> &)> after)
{
    bool laidOut = false;
    int preparations = 0;
    for (;;) {
        Store store = storeOf();
        const QList<ExerciseAttempt> storedNow = store.getAttempts(teilId);
        const QList<ExerciseAttempt> attempts = refreshed(storedNow);
        // The server lists what is stored (the usual case): the history is not laid out again.
        if (attempts != storedNow) {
            if (!laidOut && !store.laidOutForWrite()) {
                laidOut = true;
                co_await store.layOutForWrite();
                if (spaced)
                    co_await turnToWrite();
                continue;
            }
            // Refreshes of the entry's other Teile write between the two steps where their answers
            // came together: the write is worked out again, each time in turns of its own.
            if (preparations < preparedWriteTries) {
                ++preparations;
                // Working out what to store takes a turn of its own: after the read and the
                // comparison above it would hold the GUI for more than a frame. It is worked out
                // from the text read above or not at all.
                QString readFrom = store.storedTextNow();
                co_await nextEventLoopTurn();
                Store preparing = storeOf();
                auto worked = preparing.prepareReplace(teilId, attempts);
                // The text read is held no longer: once replaced, its buffer can take a later
                // write's text, where a new buffer's pages would be mapped and cleared first.
                const bool fromRead = AttemptsStoreBase::preparedFrom(worked, std::exchange(readFrom, QString()));
                if (!fromRead) {
                    --preparations;
                    continue;
                }
                auto write = co_await preparing.layOutNewAttempts(std::move(worked));
                co_await turnToWrite(WriteTurn::next);
                // Joining the text and storing it take a write turn each: together, for a
                // history of megabytes, they would hold the GUI for more than a frame.
                auto joined = storeOf().joinPrepared(std::move(write));
                if (!joined)
                    continue;
                co_await turnToWrite(WriteTurn::next);
                Store writer = storeOf();
                if (!writer.storeJoined(std::move(joined)))
                    continue;
                // What follows a write (writing records its attempts' Teile) takes a turn too.
                co_await nextEventLoopTurn();
                after(writer, attempts);
                co_return;
            }
            store.replaceAttempts(teilId, attempts);
        }
        after(store, attempts);
        co_return;
    }
}

// Reports a refresh that failed; the stored history stays as it was.
void reportRefreshFailure(const QString &module, const QString &teilId, const std::exception &error);

} // namespace attempt_history

// A module's attempt history as every exam-practice repository keeps it: the stored attempts of
// the active bucket with the queued submissions laid over them, refreshed from the server's
// session list behind the caller's back. Each repository keeps one, built over its own inputs.
template <typename Store> class ModuleAttemptHistory {
public:
    // Runs after a refresh has written the Teil's list (writing records each attempt's Teil).
    using AfterRefresh = std::function<void(Store &, const QString &teilId, const QList<ExerciseAttempt> &)>;

    ModuleAttemptHistory(
        const ModuleRepositoryInputs<Store> &inputs, QString module, QString sessionsPath, QString refreshTaskName)
        : m_inputs(inputs)
        , m_module(std::move(module))
        , m_sessionsPath(std::move(sessionsPath))
        , m_refreshTaskName(std::move(refreshTaskName))
    {
    }

    void setAfterRefresh(AfterRefresh afterRefresh) { m_afterRefresh = std::move(afterRefresh); }

    // The stored attempts of the Teil with its queued submissions.
    [[nodiscard]] QList<ExerciseAttempt> merged(const QString &teilId) const
    {
        return withPendingQueueAttempts(
            m_inputs.attemptsStore().getAttempts(teilId), m_module, *m_inputs.queue(), teilId);
    }

    // Without synchronisation: the stored list. With it, an empty list waits for the server's,
    // a non-empty one is returned at once and refreshed in the background; `keepAlive` (the
    // repository) outlives that refresh even when the session ends meanwhile.
    [[nodiscard]] QCoro::Task<QList<ExerciseAttempt>> read(QString teilId, std::shared_ptr<const void> keepAlive)
    {
        const QList<ExerciseAttempt> stored = merged(teilId);
        if (!m_inputs.remoteSyncEnabled() || m_storedOnly.contains(teilId))
            co_return stored;
        if (stored.isEmpty()) {
            co_await refresh(teilId);
            co_return merged(teilId);
        }
        runDetached(refresh(teilId, Spaced::yes), m_refreshTaskName, std::move(keepAlive));
        co_return stored;
    }

    // Replaces the Teil's stored history with the server's sessions; every failure ends it
    // silently, keeping what was stored. A refresh of the Teil already on its way (a read's, a
    // hub's) is awaited rather than asked again.
    [[nodiscard]] QCoro::Task<void> refresh(QString teilId) { return refresh(std::move(teilId), Spaced::no); }

    // Waits, side by side, for the server's history of each of the Teile that has none stored:
    // after a sign-in or on a new device the store is empty, and a Teil's progress worked out from
    // it would read as never attempted. Teile with a stored history are left as they are; without
    // synchronisation nothing is asked. True when the server was asked for any.
    [[nodiscard]] QCoro::Task<bool> loadMissing(QStringList teilIds)
    {
        if (!m_inputs.remoteSyncEnabled())
            co_return false;
        std::vector<QCoro::Task<void>> loads; // each starts when made
        {
            const Store store = m_inputs.attemptsStore();
            for (const QString &teilId : teilIds) {
                if (store.getAttempts(teilId).isEmpty())
                    loads.push_back(refresh(teilId));
            }
        }
        for (auto &load : loads)
            co_await std::move(load);
        // A refresh ends silently, also when the repository's build went while it ran: the switch
        // then throws, so that the caller reads nothing more through a repository left behind.
        if (!m_inputs.remoteSyncEnabled())
            co_return false;
        co_return !loads.empty();
    }

    // While `reading` runs, a read of the Teil answers what is stored without asking the server:
    // its caller has just refreshed the Teil and reads it again to show what the refresh stored.
    void readStoredWhile(const QString &teilId, const std::function<void()> &reading)
    {
        m_storedOnly.insert(teilId);
        try {
            reading();
        } catch (...) {
            m_storedOnly.remove(teilId);
            throw;
        }
        m_storedOnly.remove(teilId);
    }

private:
    // Whether the write waits its turn among the background refreshes (the caller does not wait).
    enum class Spaced { no, yes };

    // One refresh of a Teil of a bucket at a time: a second caller waits for the one on its way.
    [[nodiscard]] QCoro::Task<void> refresh(QString teilId, Spaced spaced)
    {
        const QString key = m_inputs.attemptsStore().entryKey() + QLatin1Char('\n') + teilId;
        std::shared_ptr<SharedTask<void>> &slot = m_refreshes[key];
        if (!slot || !slot->isRunning()) {
            typename SharedTask<void>::Factory factory = [this, teilId, spaced] { return refreshNow(teilId, spaced); };
            slot = std::make_shared<SharedTask<void>>(std::move(factory));
        }
        const std::shared_ptr<SharedTask<void>> shared = slot;
        QCoro::Task<void> running = shared->run();
        co_await std::move(running);
    }

    [[nodiscard]] QCoro::Task<void> refreshNow(QString teilId, Spaced spaced)
    {
        try {
            const QSet<QString> storedBefore = attempt_history::idsOf(m_inputs.attemptsStore().getAttempts(teilId));
            const QList<ExerciseAttempt> listed = co_await attempt_history::fetchSessionAttempts(
                m_inputs.client(), m_sessionsPath, teilId, m_module + QStringLiteral(" sessions"));
            if (spaced == Spaced::yes)
                co_await attempt_history::turnToWrite();
            // Whether the list finally stored differs from the one found: the last working-out
            // is the one written.
            bool changed = false;
            co_await attempt_history::writeRefreshed<Store>([this] { return m_inputs.attemptsStore(); }, teilId,
                [&](const QList<ExerciseAttempt> &storedNow) {
                    QList<ExerciseAttempt> refreshed
                        = attempt_history::refreshedHistory(listed, storedNow, storedBefore);
                    changed = refreshed != storedNow;
                    return refreshed;
                },
                spaced == Spaced::yes,
                [this, &teilId](Store &store, const QList<ExerciseAttempt> &attempts) {
                    if (m_afterRefresh)
                        m_afterRefresh(store, teilId, attempts);
                });
            if (changed)
                m_inputs.historyChanged(teilId);
        } catch (const std::exception &error) {
            attempt_history::reportRefreshFailure(m_module, teilId, error);
        }
    }

    const ModuleRepositoryInputs<Store> &m_inputs;
    QString m_module;
    QString m_sessionsPath;
    QString m_refreshTaskName;
    AfterRefresh m_afterRefresh;
    // The refresh on its way of each bucket's Teil, shared by those who ask meanwhile.
    QHash<QString, std::shared_ptr<SharedTask<void>>> m_refreshes;
    QSet<QString> m_storedOnly;
};

} // namespace vesk
