#include "core/sync/module_attempt_history.h"

#include "core/network/api_endpoints.h"
#include "core/network/transport/http_client.h"
#include "core/sync/session_attempt_mapper.h"
#include "core/utils/event_loop_turn.h"
#include "shared/utils/json_errors.h"

#include <QCoreApplication>
#include <QCoroTimer>
#include <QDebug>
#include <QElapsedTimer>
#include <QJsonArray>
#include <QThread>
#include <QTimer>
#include <QUrlQuery>

#include <algorithm>

namespace vesk::attempt_history {

QList<ExerciseAttempt> sessionAttemptsFromBody(const QJsonValue &data, const QString &what)
{
    if (data.isNull() || data.isUndefined() || (data.isString() && data.toString().isEmpty()))
        return {};
    if (!data.isArray())
        throw json::JsonError(what + QStringLiteral(": the answer is not a JSON list"));
    QList<ExerciseAttempt> attempts;
    for (const QJsonValue &element : data.toArray()) {
        if (element.isObject())
            attempts.append(exerciseAttemptFromSessionJson(element.toObject()));
    }
    return attempts;
}

QCoro::Task<QList<ExerciseAttempt>> fetchSessionAttempts(HttpClient &client, QString path, QString teilId, QString what)
{
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("teilNumber"), ApiEndpoints::teilNumberQueryValue(teilId));
    const HttpResponse response = co_await client.get(path, query);
    // Answers arrive together (a page refreshes many Teile at once): each list of thousands of
    // sessions is read in a turn of its own.
    co_await nextEventLoopTurn();
    co_return sessionAttemptsFromBody(response.data, what);
}

QSet<QString> idsOf(const QList<ExerciseAttempt> &attempts)
{
    QSet<QString> ids;
    for (const auto &attempt : attempts)
        ids.insert(attempt.id);
    return ids;
}

QList<ExerciseAttempt> refreshedHistory(
    QList<ExerciseAttempt> listed, const QList<ExerciseAttempt> &storedNow, const QSet<QString> &storedBefore)
{
    const QSet<QString> listedIds = idsOf(listed);
    for (const auto &stored : storedNow) {
        if (!storedBefore.contains(stored.id) && !listedIds.contains(stored.id))
            listed.append(stored);
    }
    return sortAttemptsNewestFirst(std::move(listed));
}

QCoro::Task<void> turnToWrite(WriteTurn turn)
{
    const QCoreApplication *application = QCoreApplication::instance();
    if (!application || QThread::currentThread() != application->thread())
        co_return; // no event loop that other writes could wait in
    static QElapsedTimer clock;
    static qint64 nextFree = 0; // the time from which the next write may run
    static bool writing = false; // a write was let through and has not yet given the loop back
    if (!clock.isValid())
        clock.start();
    {
        // Those waiting go in the order they asked; one that is dropped while it waits leaves.
        static QList<const void *> waiting;
        struct Place {
            explicit Place(WriteTurn turn)
            {
                if (turn == WriteTurn::next)
                    waiting.prepend(this);
                else
                    waiting.append(this);
            }
            ~Place() { waiting.removeOne(this); }
            Place(const Place &) = delete;
            Place &operator=(const Place &) = delete;
        } place(turn);
        while (waiting.constFirst() != &place || writing || clock.elapsed() < nextFree)
            co_await QCoro::sleepFor(std::chrono::milliseconds(std::max<qint64>(1, nextFree - clock.elapsed())));
    }
    // The write runs as soon as this returns, without a break; a zero timer fires once it has
    // given the loop back (or once this is dropped before its turn): a write longer than the
    // spacing does not leave the next one due at once, and the GUI draws in between.
    struct Writing {
        qint64 started = clock.elapsed();
        Writing() { writing = true; }
        ~Writing()
        {
            if (!QCoreApplication::instance()) {
                writing = false; // the loop is gone: nothing waits any more
                return;
            }
            QTimer::singleShot(0, [started = started] {
                writing = false;
                nextFree = std::max(started + writeSpacing.count(), clock.elapsed() + writeRest.count());
            });
        }
        Writing(const Writing &) = delete;
        Writing &operator=(const Writing &) = delete;
    } writes;
    // Timers due together run in one turn: the write takes a turn of its own.
    co_await nextEventLoopTurn();
}

void reportRefreshFailure(const QString &module, const QString &teilId, const std::exception &error)
{
    qInfo().noquote() << module << "- the attempt history of Teil" << teilId << "was not refreshed:" << error.what();
}

} // namespace vesk::attempt_history
