#pragma once

#include "core/utils/clock.h"

#include <QCoroTask>
#include <QJsonObject>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

namespace vesk {

class HttpClient;
class HttpClientError;
class OfflineSubmitQueue;
struct OfflineSubmitQueueItem;

// True for the failures that got no HTTP answer: connect, send and receive time-outs, lost or
// refused connections, and failures of unknown kind without a response. Only these are worth
// queueing; a failure that carries a response never is one.
[[nodiscard]] bool isNetworkFailure(const HttpClientError &error);

// The failures after which a finished submission waits in the offline queue: no answer, an
// answer that means "not now" (408, 429, 5xx), or the 401 with which the API ended the session
// (the submission is then kept with that learner's other unsent answers). Every module's
// submission follows this one rule.
[[nodiscard]] bool waitsInQueue(const HttpClientError &error);

// The answer 409 with the business code "ATTEMPT_ID_TAKEN": the server already has an attempt
// with this id.
[[nodiscard]] bool isAttemptIdTaken(const HttpClientError &error);

struct SubmitOptions {
    std::optional<QString> teilId; // stored with a queued item
    std::optional<int> localScore; // shown while a queued item waits
    std::optional<QJsonObject> localRecord; // kept with a queued item, never sent
    const Clock *clock = nullptr; // stamps a queued item; the system clock when null
};

// Posts one finished attempt. The body's "attemptId" is kept, or a new one is drawn when it is
// missing or empty (the caller's object is never changed). An id the server answers with 409
// "ATTEMPT_ID_TAKEN" is replaced by a new one, at most twice; but an id that waits in the queue
// when the post starts is a resend, and the server holding it means the queue delivered it
// meanwhile: the submission arrived, and no second attempt is made of it. On success any queued item of
// the id leaves the queue and the answer comes back with "attemptId" set to the id sent.
// A failure after which the submission waits (waitsInQueue) queues it (unless that id is
// already queued, or another learner's session has begun since the post started) and is raised; every other failure is
// raised unchanged and queues nothing. No defaulted options: g++ 12 destroys a defaulted class argument twice inside
// co_await.
[[nodiscard]] QCoro::Task<QJsonObject> postSubmitWithAttemptId(QJsonObject body, HttpClient &client, QString endpoint,
    QString module, std::shared_ptr<OfflineSubmitQueue> queue, SubmitOptions options);
[[nodiscard]] QCoro::Task<QJsonObject> postSubmitWithAttemptId(
    QJsonObject body, HttpClient &client, QString endpoint, QString module, std::shared_ptr<OfflineSubmitQueue> queue);

// Posts the queued items again, in stored order, and never raises. An accepted item leaves the
// queue, and so does one the server already has (409 "ATTEMPT_ID_TAKEN") or refuses outright
// (another 4xx). The first item that gets no answer, or an answer that means "not now"
// (408, 429, 5xx), or a page that is not the API's JSON, stops the flush and stays queued with the
// ones after it; so does a 401,
// which never drops an item: while the session lives the item waits until the session is
// cured, and a session that really ended empties the queue with its wipe.
// Only API paths ("/api/...") of the client's own base URL are posted; an item stored with
// any other endpoint stays queued, unsent. Items kept for a learner whose session ended wait, unsent,
// for that learner's next sign-in. The flush belongs to the session it started in (SessionBond):
// once that session's end begins, or another session is entered, it sends no further item, and
// every item goes bound to that session and to the queue's named account (see ApiInterceptor),
// never with another account's bearer or none.
[[nodiscard]] QCoro::Task<void> flushOfflineSubmitQueue(HttpClient &client, std::shared_ptr<OfflineSubmitQueue> queue);
// The same; `arrived` is told each item the server took (accepted, or already held under its id)
// once it has left the queue. `keep` is given each such item at once, while it is still queued,
// to store what the device keeps of it: should the program end before the item leaves the queue,
// it goes out again, the server says it holds it, and it is given to `keep` once more. What
// `keep` throws is reported; the item leaves the queue all the same.
[[nodiscard]] QCoro::Task<void> flushOfflineSubmitQueue(HttpClient &client, std::shared_ptr<OfflineSubmitQueue> queue,
    std::function<void(const OfflineSubmitQueueItem &)> arrived);
[[nodiscard]] QCoro::Task<void> flushOfflineSubmitQueue(HttpClient &client, std::shared_ptr<OfflineSubmitQueue> queue,
    std::function<void(const OfflineSubmitQueueItem &)> arrived,
    std::function<void(const OfflineSubmitQueueItem &)> keep);

} // namespace vesk
