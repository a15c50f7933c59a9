#include "core/sync/module_attempt_history.h"

#include "core/network/api_endpoints.h"
#include "core/network/transport/http_client.h"
#include "core/sync/session_attempt_mapper.h"
#include "core/utils/event_loop_turn.h"
#include "shared/utils/json_errors.h"

#include <QCoroTimer>
#include <QDebug>
#include <QElapsedTimer>
#include <QJsonArray>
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

QCoro::Task<void> turnToWrite()
{
    // The time from which the next write may run; each caller takes the next free one.
    static QElapsedTimer clock;
    static qint64 nextFree = 0;
    if (!clock.isValid())
        clock.start();
    const qint64 now = clock.elapsed();
    const qint64 turn = std::max(now, nextFree);
    nextFree = turn + writeSpacing.count();
    if (turn > now)
        co_await QCoro::sleepFor(std::chrono::milliseconds(turn - now));
    // A write that took longer than the spacing leaves the next ones due at once, and timers due
    // together run in one turn: each write takes a turn of its own.
    co_await nextEventLoopTurn();
}

void reportRefreshFailure(const QString &module, const QString &teilId, const std::exception &error)
{
    qInfo().noquote() << module << "- the attempt history of Teil" << teilId << "was not refreshed:" << error.what();
}

} // namespace vesk::attempt_history
