#include "core/sync/remote_submit.h"

#include "core/network/api_interceptor.h"
#include "core/network/nest_api_error.h"
#include "core/network/transport/http_client.h"
#include "core/session/session_bond.h"
#include "core/sync/attempt_id.h"
#include "core/sync/offline_submit_queue.h"

#include <QDebug>
#include <QElapsedTimer>
#include <QScopeGuard>
#include <QSet>

#include <algorithm>
#include <utility>

namespace vesk {

namespace {

const QString attemptIdKey = QStringLiteral("attemptId");

// A refusal the server means for good. 408, 429 and 5xx say "not now", and a failure without
// an answer says nothing at all: those items must wait for the next flush. A 401 is no verdict
// on the item either: it reaches the flush only while the session could not be cured yet.
// Only the API's own answer (a JSON object) is a verdict: a page from a box on the way is not.
bool isFinalRefusal(const HttpClientError &error)
{
    if (!error.response() || !error.response()->data.isObject())
        return false;
    const int status = error.response()->statusCode;
    return status >= 400 && status < 500 && status != 401 && status != 408 && status != 429;
}

// The server could not take the submission now: it waits in the queue like one without an answer.
bool isNotNow(const HttpClientError &error)
{
    if (!error.response())
        return false;
    const int status = error.response()->statusCode;
    return status >= 500 || status == 408 || status == 429;
}

// A path below the API root of the client's base URL, never a URL of its own.
bool isApiPath(const QString &endpoint)
{
    return endpoint.startsWith(QLatin1String("/api/"));
}

QString nowIso(const Clock &clock)
{
    return clock.nowUtc().toUTC().toString(Qt::ISODateWithMs);
}

} // namespace

bool isNetworkFailure(const HttpClientError &error)
{
    if (error.isNoAnswer())
        return true;
    return error.kind() == HttpErrorKind::unknown && !error.response();
}

bool waitsInQueue(const HttpClientError &error)
{
    return isNetworkFailure(error) || isNotNow(error) || error.endedSession();
}

bool isAttemptIdTaken(const HttpClientError &error)
{
    return error.response() && error.response()->statusCode == 409
        && NestApiError::businessCode(error.response()->data) == QStringLiteral("ATTEMPT_ID_TAKEN");
}

QCoro::Task<QJsonObject> postSubmitWithAttemptId(QJsonObject body, HttpClient &client, QString endpoint, QString module,
    std::shared_ptr<OfflineSubmitQueue> queue, SubmitOptions options)
{
    const auto given = body.value(attemptIdKey);
    QString attemptId = given.isString() ? given.toString() : QString();
    if (attemptId.isEmpty()) {
        attemptId = newAttemptId();
        body.insert(attemptIdKey, attemptId);
    }

    // The submission is the learner's of the session it is made in: once another learner's session
    // has begun, a late failure queues nothing for that one's flush to send.
    const SessionBond bond = SessionBond::current();
    const auto queued = queue->loadAll();
    const bool resend = std::any_of(queued.cbegin(), queued.cend(),
        [&attemptId](const OfflineSubmitQueueItem &item) { return item.attemptId == attemptId; });
    int regenerationsLeft = 2;
    while (true) {
        std::optional<HttpClientError> failure;
        try {
            const HttpResponse response = co_await client.post(endpoint, body);
            QJsonObject answer = response.data.isObject() ? response.data.toObject() : QJsonObject();
            answer.insert(attemptIdKey, attemptId);
            queue->removeByAttemptId(attemptId);
            co_return answer;
        } catch (const HttpClientError &error) {
            failure = error;
        }

        if (isAttemptIdTaken(*failure) && resend && regenerationsLeft == 2) {
            // The flush posted the queued attempt first: the server has this very submission.
            queue->removeByAttemptId(attemptId);
            co_return QJsonObject{{attemptIdKey, attemptId}};
        }
        if (isAttemptIdTaken(*failure) && regenerationsLeft > 0) {
            --regenerationsLeft;
            attemptId = newAttemptId();
            body.insert(attemptIdKey, attemptId);
            continue;
        }
        if (waitsInQueue(*failure) && !bond.anotherSessionSince()) {
            OfflineSubmitQueueItem item;
            item.attemptId = attemptId;
            item.module = module;
            item.endpoint = endpoint;
            item.body = body;
            item.queuedAtIso = nowIso(options.clock ? *options.clock : systemClock());
            item.teilId = options.teilId;
            item.localScore = options.localScore;
            item.localRecord = options.localRecord;
            queue->enqueue(item);
        }
        throw *failure;
    }
}

QCoro::Task<QJsonObject> postSubmitWithAttemptId(
    QJsonObject body, HttpClient &client, QString endpoint, QString module, std::shared_ptr<OfflineSubmitQueue> queue)
{
    return postSubmitWithAttemptId(
        std::move(body), client, std::move(endpoint), std::move(module), std::move(queue), SubmitOptions());
}

QCoro::Task<void> flushOfflineSubmitQueue(HttpClient &client, std::shared_ptr<OfflineSubmitQueue> queue)
{
    return flushOfflineSubmitQueue(client, std::move(queue), {});
}

QCoro::Task<void> flushOfflineSubmitQueue(HttpClient &client, std::shared_ptr<OfflineSubmitQueue> queue,
    std::function<void(const OfflineSubmitQueueItem &)> arrived)
{
    return flushOfflineSubmitQueue(client, std::move(queue), std::move(arrived), {});
}

QCoro::Task<void> flushOfflineSubmitQueue(HttpClient &client, std::shared_ptr<OfflineSubmitQueue> queue,
    std::function<void(const OfflineSubmitQueueItem &)> arrived,
    std::function<void(const OfflineSubmitQueueItem &)> keep)
{
    // Delivered items leave the queue together, one write per batch: at once after the first
    // delivery (a store that cannot be written stops the flush early), then at most every
    // 100 ms, and when the flush ends however it ends. An item delivered but still queued when
    // the program stops goes out again later, and the server's "ATTEMPT_ID_TAKEN" removes it.
    QSet<QString> delivered;
    QList<OfflineSubmitQueueItem> held; // of those delivered, the ones the server holds now
    QElapsedTimer sinceWrite;
    const auto removeDelivered = [&delivered, &held, &sinceWrite, &arrived, queue] {
        sinceWrite.start();
        // Told only once out of the queue: an item left queued goes out again and is told then.
        const QList<OfflineSubmitQueueItem> told = std::exchange(held, {});
        if (!delivered.isEmpty())
            queue->removeByAttemptIds(std::exchange(delivered, {}));
        for (const auto &item : told) {
            if (arrived)
                arrived(item);
        }
    };
    const auto atEnd = qScopeGuard([&removeDelivered] {
        try {
            removeDelivered();
        } catch (const std::exception &error) {
            qWarning().noquote() << "Offline queue: delivered items stay queued:" << error.what();
        }
    });
    try {
        // Kept after a session end the learner did not choose: they wait for that learner.
        if (queue->keptFor())
            co_return;
        // The flush is the session's whose items it sends: from the start of that session's end
        // (or once another session is entered) it sends nothing more, and each request goes
        // with that session's bearer or not at all.
        const SessionBond bond = SessionBond::current();
        const QString owner = queue->namedOwner();
        const auto items = queue->loadAll();
        for (const auto &item : items) {
            if (!bond.holds())
                break;
            if (!isApiPath(item.endpoint)) {
                qWarning().noquote() << "Offline queue: item" << item.attemptId
                                     << "has no API path as its endpoint and stays unsent";
                continue;
            }
            bool stop = false;
            bool taken = true;
            try {
                RequestOptions options;
                ApiInterceptor::bindToSession(options, bond, owner);
                (void)co_await client.post(item.endpoint, item.body, std::move(options));
            } catch (const HttpClientError &error) {
                // No answer, "not now", or not sent for want of its session: this item and the
                // rest wait.
                taken = isAttemptIdTaken(error);
                stop = !taken && !isFinalRefusal(error);
            }
            if (stop)
                break;
            if (taken && keep) {
                try {
                    keep(item);
                } catch (const std::exception &error) {
                    qWarning().noquote() << "Offline queue: delivered item" << item.attemptId
                                         << "could not be kept on this device:" << error.what();
                } catch (...) {
                    qWarning().noquote() << "Offline queue: delivered item" << item.attemptId
                                         << "could not be kept on this device";
                }
            }
            delivered.insert(item.attemptId);
            if (taken)
                held.append(item);
            if (!sinceWrite.isValid() || sinceWrite.elapsed() >= 100)
                removeDelivered();
        }
        removeDelivered();
    } catch (const std::exception &error) {
        qWarning().noquote() << "Offline queue flush stopped:" << error.what();
    } catch (...) {
        qWarning("Offline queue flush stopped by an unknown error");
    }
}

} // namespace vesk
