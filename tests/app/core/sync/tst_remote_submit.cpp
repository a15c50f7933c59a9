// The shared submit routine and the queue flush over real HTTP (a scripted server on
// loopback): attempt ids, 409 "ATTEMPT_ID_TAKEN", what is queued and what is dropped, and the
// binder that flushes when the connection returns.

#include "core/network/network_error_interceptor.h"
#include "core/network/transport/http_client.h"
#include "core/providers/http_client_provider.h"
#include "core/registration/feature_registry.h"
#include "core/storage/app_session_local_storage.h"
#include "core/sync/offline_submit_queue.h"
#include "core/sync/offline_sync_providers.h"
#include "core/sync/remote_submit.h"
#include "main/app_entry.h"
#include "shared/providers/connectivity_provider.h"
#include "support/manual_clock.h"

#include "app/core/network/api_fixture.h"
#include "support/await_task.h"
#include "support/fake_connectivity.h"
#include "support/fake_plugin_registry.h"
#include "support/fake_preferences.h"
#include "support/refusing_port.h"
#include "support/scripted_http_server.h"

#include <QRegularExpression>
#include <QSet>
#include <QTest>

using namespace vesk;
using namespace std::chrono_literals;
using test::awaitTask;
using test::HttpAnswer;
using test::RecordedRequest;

Q_DECLARE_METATYPE(std::chrono::milliseconds)

namespace {

// The scripted server's route and the endpoint stored in queued items are the same constant, so a
// direct submit and a flush reach the same handler.
const QString submitPath = QStringLiteral("/api/reading/submit");

// The receive time-out is the one limit that varies. Tests that need a time-out pass 300ms against
// an answer held back for 3s, while the 5s default leaves room for ordinary loopback answers. The
// caller owns the client and passes it on by reference, so it has to outlive the tasks started
// with it.
std::unique_ptr<HttpClient> makeClient(const QUrl &base, std::chrono::milliseconds receiveTimeout = 5s)
{
    HttpClientOptions options;
    options.baseUrl = base.toString();
    options.connectTimeout = 5s;
    options.sendTimeout = 5s;
    options.receiveTimeout = receiveTimeout;
    options.headers = {{"Content-Type", "application/json"}, {"Accept", "application/json"}};
    auto client = std::make_unique<HttpClient>(options);
    client->addInterceptor(std::make_shared<NetworkErrorInterceptor>());
    return client;
}

// The refusal code travels in "message", and the status stands both in the JSON and in the HTTP
// status line. "error" reads "Conflict" whatever the status is, so the tests rest on status and
// code. An empty code gives a refusal that is told apart by its status alone.
HttpAnswer refusal(int status, const QString &code)
{
    return HttpAnswer::json(QJsonObject{{"statusCode", status}, {"message", code}, {"error", "Conflict"}}, status);
}

// Ids come in the order the server recorded the requests, one entry per request. A body without an
// attemptId adds an empty string instead of being skipped, so the length of the list also counts
// the posts.
QStringList sentIds(const QList<RecordedRequest> &requests)
{
    QStringList ids;
    for (const auto &request : requests)
        ids << request.jsonBody().value("attemptId").toString();
    return ids;
}

// Reads the queue afresh on each call and keeps the order of loadAll(), so comparing the result
// with a list checks order as well as content.
QStringList queuedIds(const OfflineSubmitQueue &queue)
{
    QStringList ids;
    for (const auto &item : queue.loadAll())
        ids << item.attemptId;
    return ids;
}

// The id is written both into the item and into its body, because the server side of these tests
// reads it from the body while the queue is checked through the item. Neither teilId nor
// localScore is set, and the fixed time keeps items with the same id equal.
OfflineSubmitQueueItem queued(const QString &id)
{
    OfflineSubmitQueueItem item;
    item.attemptId = id;
    item.module = QStringLiteral("reading");
    item.endpoint = submitPath;
    item.body = QJsonObject{{"attemptId", id}, {"score_percent", 50}};
    item.queuedAtIso = QStringLiteral("2024-03-01T10:00:00.000Z");
    return item;
}

// The failure a task ended with; fails the test when it ended without one.
template <typename T> HttpClientError failureOf(QCoro::Task<T> task)
{
    // Other exception types are not caught here: they pass through to the test, so an unexpected
    // kind of failure is not taken for an HTTP one.
    try {
        (void)awaitTask(std::move(task));
    } catch (const HttpClientError &error) {
        return error;
    }
    // Reached when the task finished normally. Throwing, instead of returning an empty error,
    // stops the calling test before it inspects a failure that did not happen.
    throw std::runtime_error("the call did not fail with an HttpClientError");
}

// The app's flushes over `client`, online as `connectivity` says, with retries 20 to 40 ms apart.
std::vector<Override> retryingOnline(HttpClient *client, test::FakeConnectivity &connectivity, ManualClock &clock)
{
    // The container gets a plain pointer to the client, and the checker's factory captures
    // connectivity and clock by reference. Callers therefore declare these three before the
    // ProviderContainer, so that they are destroyed after it.
    return {
        override(httpClientProvider, client),
        override(connectivityCheckerProvider,
            [&connectivity, &clock](Ref &) {
                return std::make_shared<ConnectivityChecker>(connectivity, platform::ConnectivityProbe{}, clock);
            }),
        override(offlineSubmitQueueRetryPolicyProvider,
            [](Ref &) {
                // The short spacing lets several retries fit easily into the 10 seconds the tests
                // wait for an empty queue.
                realtime::ReconnectionPolicy quick;
                quick.minimum = 20ms;
                quick.maximum = 40ms;
                return quick;
            }),
    };
}

} // namespace

// Each test works on a queue whose contents live in the fake preferences of m_plugins, not in the
// queue object alone. That is why m_queue can check what a provider container, a wipe step or a
// second OfflineSubmitQueue did: they work on the same stored data. The fake registry is installed
// once for the whole run, while the stored queue and its "kept for" mark are removed before each
// test.
class TestRemoteSubmit : public QObject {
    Q_OBJECT

private:
    test::FakePluginRegistry m_plugins;
    std::shared_ptr<OfflineSubmitQueue> m_queue;

private Q_SLOTS:
    // Qt Test runs this before the first init(), so the fake registry is in place when the first
    // queue is built. The pointer is taken back at the end because m_plugins dies with the test
    // object.
    void initTestCase() { setPluginRegistry(&m_plugins); }
    void cleanupTestCase() { setPluginRegistry(nullptr); }
    void init()
    {
        // Both keys have to go. Leftover items would change the expected ids of the next test, and
        // a leftover "kept for" mark would hold back its flush, since nothing is sent while
        // answers wait for their learner.
        m_plugins.fakePreferences().remove(OfflineSubmitQueue::storageKey);
        m_plugins.fakePreferences().remove(OfflineSubmitQueue::keptForKey);
        m_queue = std::make_shared<OfflineSubmitQueue>();
    }

    // A new submission the server cannot take now waits in the queue like one without an answer,
    // and shows as pending with its local score.
    void anAnswerMeaningNotNowIsQueued_data()
    {
        QTest::addColumn<int>("status");
        QTest::newRow("408") << 408;
        QTest::newRow("429") << 429;
        QTest::newRow("500") << 500;
        QTest::newRow("503") << 503;
    }
    void anAnswerMeaningNotNowIsQueued()
    {
        QFETCH(int, status);
        test::ScriptedHttpServer server;
        // The code is empty, so the status by itself has to lead to queueing.
        server.on("POST", submitPath, refusal(status, QString()));
        auto client = makeClient(server.baseUrl());
        SubmitOptions options;
        options.teilId = QStringLiteral("3");
        options.localScore = 80;
        const auto error = failureOf(postSubmitWithAttemptId(
            QJsonObject{{"attemptId", "a"}}, *client, submitPath, QStringLiteral("reading"), m_queue, options));
        // Queueing does not hide the failure: the caller still gets the server's status while the
        // item is already stored.
        QCOMPARE(error.response()->statusCode, status);
        QCOMPARE(queuedIds(*m_queue), QStringList{"a"});
        // The pending attempt is derived from the queue alone, for the same module and teilId "3"
        // the submission was made with. Its score is the localScore of 80, as the server gave
        // none.
        const auto pending
            = pendingAttemptsFromQueue(QStringLiteral("reading"), m_queue->loadAll(), QStringLiteral("3"));
        QCOMPARE(pending.size(), 1);
        QCOMPARE(pending.first().feedback, QStringLiteral("pending"));
        QCOMPARE(pending.first().score, 80);
    }

    // However the refresh of an expired session fails, three queued answers are not lost: a
    // refusal by the API itself ends the session but keeps them for the same learner; anything
    // else (a box on the way, no answer, a failing credential store) keeps the session.
    void aFailedRefreshLosesNoQueuedAnswer_data()
    {
        // "kind" selects the refresh answer from the map in the test, except for the two store
        // rows, which have no entry there. "ends" says whether the session is expected to end.
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("ends");
        QTest::newRow("refused: the rotated token's answer was lost") << "INVALID_REFRESH_TOKEN" << true;
        QTest::newRow("refused: the server forgot its sessions") << "INVALID_SESSION" << true;
        QTest::newRow("a proxy's 403 page") << "proxy 403" << false;
        QTest::newRow("a captive portal's 200 page") << "portal 200" << false;
        QTest::newRow("a 302 to a login page") << "302 login" << false;
        QTest::newRow("a 302 to another origin") << "302 elsewhere" << false;
        QTest::newRow("404") << "404" << false;
        QTest::newRow("400") << "400" << false;
        QTest::newRow("503") << "503" << false;
        QTest::newRow("no answer in time") << "timeout" << false;
        QTest::newRow("the credential store fails to read") << "store read" << false;
        QTest::newRow("the credential store fails to write") << "store write" << false;
    }
    void aFailedRefreshLosesNoQueuedAnswer()
    {
        QFETCH(QString, kind);
        QFETCH(bool, ends);
        // The time-out row holds its refresh answer for 1500ms, well beyond the 300ms given to the
        // fixture here.
        test::Api api(300ms);
        test::ScriptedHttpServer elsewhere;
        // The session works on the same preferences as m_queue, so a "kept for" mark left when the
        // session ends can be read back through m_queue below.
        api.session->preferences = &m_plugins.fakePreferences();
        api.keychain.setValue(QStringLiteral("user_id"), QStringLiteral("learner-1"));
        // The submit route is set up for the token "new-access", which comes from a successful
        // refresh. Getting the queued items accepted thus depends on the refresh that each row
        // makes fail.
        api.server.onRequest("POST", submitPath, test::acceptingOnly("new-access"));
        api.server.on("GET", "/login", HttpAnswer::html(QStringLiteral("<html>Anmelden</html>")));
        // This origin would hand out tokens if the redirect were followed. Its request log has to
        // stay empty, which shows that no refresh request was carried over to another origin.
        elsewhere.on("POST", "/refresh", test::tokens("stolen", "stolen"));
        // The two rows that end the session are 401 answers carrying a specific code. The 400 row
        // has the same JSON shape with a general message, and it must leave the session alone,
        // just like the HTML and plain text pages.
        const QMap<QString, HttpAnswer> answers{
            {"INVALID_REFRESH_TOKEN", refusal(401, QStringLiteral("INVALID_REFRESH_TOKEN"))},
            {"INVALID_SESSION", refusal(401, QStringLiteral("INVALID_SESSION"))},
            {"proxy 403", HttpAnswer::html(QStringLiteral("<html>Forbidden by proxy</html>"), 403)},
            {"portal 200", HttpAnswer::html(QStringLiteral("<html>Welcome to the hotel Wi-Fi</html>"))},
            {"302 login", HttpAnswer::empty(302).withHeader("Location", api.server.url("/login").toEncoded())},
            {"302 elsewhere", HttpAnswer::empty(302).withHeader("Location", elsewhere.url("/refresh").toEncoded())},
            {"404", HttpAnswer::raw("Not Found", "text/plain", 404)},
            {"400", HttpAnswer::json(QJsonObject{{"statusCode", 400}, {"message", "Bad Request"}}, 400)},
            {"503", HttpAnswer::raw("Service Unavailable", "text/plain", 503)},
            {"timeout", test::tokens("new-access", "refresh-2").after(1500ms)},
        };
        // The store rows are missing from the map and fall back to a good pair of tokens. The
        // server side of their refresh succeeds, and what fails is reading or writing the
        // credential store.
        api.server.on("POST", "/api/auth/refresh", answers.value(kind, test::tokens("new-access", "refresh-2")));
        // The store begins to fail only here, after user_id has been written above.
        if (kind == QLatin1String("store read"))
            api.keychain.failReads(QStringLiteral("-25308"), QStringLiteral("interaction not allowed"));
        if (kind == QLatin1String("store write"))
            api.keychain.refuseWrites(QStringLiteral("-25308"), QStringLiteral("interaction not allowed"));
        for (const auto *id : {"A", "B", "C"})
            m_queue->enqueue(queued(QString::fromLatin1(id)));

        awaitTask(flushOfflineSubmitQueue(api.client(), m_queue), 10000);
        api.keychain.clearFailures();

        // Nothing may be lost or reordered, whichever way the refresh failed.
        QCOMPARE(queuedIds(*m_queue), (QStringList{"A", "B", "C"}));
        QVERIFY(elsewhere.requests().isEmpty());
        // Where the session goes on, it must not have been touched at all: no logged step, and no
        // mark that would hold the queue back from the next flush. The checks after this block
        // concern an ended session.
        if (!ends) {
            QVERIFY2(api.session->log.isEmpty(), qPrintable(api.session->log.join(',')));
            QVERIFY(!m_queue->keptFor());
            return;
        }
        // The log is compared with its order: credentials first, then the wipe, then the notice
        // that the session ended.
        QCOMPARE(api.session->log, (QStringList{"clearCredentials", "wipe", "ended"}));
        // The mark carries the user_id placed in the keychain at the start, and it ties the three
        // items to that learner.
        QCOMPARE(m_queue->keptFor(), std::optional<QString>(QStringLiteral("learner-1")));
        // Nothing goes out while the answers wait for their learner.
        const int before = api.server.requestCount("POST", submitPath);
        awaitTask(flushOfflineSubmitQueue(api.client(), m_queue));
        QCOMPARE(api.server.requestCount("POST", submitPath), before);
    }

    // Kept answers reach the server after the same learner signs in again; another learner's
    // sign-in removes them unsent, and so does the learner's own sign-out.
    void keptAnswersFollowTheirLearner_data()
    {
        QTest::addColumn<QString>("signingIn");
        QTest::addColumn<QStringList>("sent");
        // Both rows end with an empty queue and no mark. Only the ids the server received tell
        // whether the answers were delivered or removed unsent.
        QTest::newRow("the same learner") << "learner-1" << QStringList{"A", "B", "C"};
        QTest::newRow("another learner") << "learner-2" << QStringList{};
    }
    void keptAnswersFollowTheirLearner()
    {
        QFETCH(QString, signingIn);
        QFETCH(QStringList, sent);
        test::ScriptedHttpServer server;
        server.on("POST", submitPath, HttpAnswer::json(QJsonObject{}));
        auto client = makeClient(server.baseUrl());
        // The step clears the queue through its own OfflineSubmitQueue over the preferences it is
        // handed. It changes the stored data, which m_queue then reads.
        FeatureRegistry::WipeStep queueStep{240, QStringLiteral("offline queue"),
            [](platform::PreferencesPlugin &preferences) { OfflineSubmitQueue(&preferences).clear(); }, {}, true};
        AppSessionLocalStorage wipe({queueStep}, &m_plugins.fakePreferences());
        for (const auto *id : {"A", "B", "C"})
            m_queue->enqueue(queued(QString::fromLatin1(id)));
        // The list of steps contains one that clears the queue, yet the three items must survive
        // this call, because it keeps unsent work for the named learner.
        awaitTask(wipe.clearKeepingUnsentWorkFor(QStringLiteral("learner-1")));
        QCOMPARE(queuedIds(*m_queue).size(), 3);

        // The sign-in has to come before the flush. For "learner-1" it frees the kept answers to
        // be sent; for "learner-2" it removes them, so the flush finds nothing.
        awaitTask(wipe.clearForSignIn(signingIn));
        awaitTask(flushOfflineSubmitQueue(*client, m_queue));
        QCOMPARE(sentIds(server.requests("POST", submitPath)), sent);
        QVERIFY(m_queue->loadAll().isEmpty());
        QVERIFY(!m_queue->keptFor());

        // The learner's own sign-out takes what is still queued.
        m_queue->enqueue(queued(QStringLiteral("D")));
        awaitTask(wipe.clearAll());
        QVERIFY(m_queue->loadAll().isEmpty());
    }

    void acceptedSubmissionGetsAFreshIdAndLeavesTheQueue()
    {
        test::ScriptedHttpServer server;
        server.on("POST", submitPath, HttpAnswer::json(QJsonObject{{"score", 80}}));
        auto client = makeClient(server.baseUrl());
        // This item has nothing to do with the first submission. It is there for the second one,
        // which uses the same id.
        m_queue->enqueue(queued(QStringLiteral("earlier")));

        // The empty id asks the submit routine to make one of its own.
        const QJsonObject body{{"attemptId", ""}, {"answers", QJsonObject{{"1", "a"}}}};
        const auto answer
            = awaitTask(postSubmitWithAttemptId(body, *client, submitPath, QStringLiteral("reading"), m_queue));
        const QString sent = server.requests("POST", submitPath).at(0).jsonBody().value("attemptId").toString();
        // A generated id has 36 characters, hexadecimal digits and hyphens, as a UUID has when
        // written without braces.
        QVERIFY(QRegularExpression(QStringLiteral("^[0-9a-f-]{36}$")).match(sent).hasMatch());
        // The server answered with the score alone. The routine adds the id that was sent, so the
        // caller learns an id it did not supply.
        QCOMPARE(answer, (QJsonObject{{"score", 80}, {"attemptId", sent}}));
        QCOMPARE(server.requests("POST", submitPath).at(0).jsonBody().value("answers").toObject().value("1"), "a");

        // A submission of a queued attempt takes it out of the queue.
        const auto again = awaitTask(postSubmitWithAttemptId(
            QJsonObject{{"attemptId", "earlier"}}, *client, submitPath, QStringLiteral("reading"), m_queue));
        QCOMPARE(again.value("attemptId").toString(), QStringLiteral("earlier"));
        QVERIFY(m_queue->loadAll().isEmpty());
    }

    void takenIdsAreReplacedTwiceAtMost()
    {
        test::ScriptedHttpServer server;
        // A standing answer: each post to this route is refused as taken, so the routine can stop
        // only by its own limit.
        server.on("POST", submitPath, refusal(409, QStringLiteral("ATTEMPT_ID_TAKEN")));
        auto client = makeClient(server.baseUrl());

        const auto error = failureOf(postSubmitWithAttemptId(
            QJsonObject{{"attemptId", "mine"}}, *client, submitPath, QStringLiteral("reading"), m_queue));
        QCOMPARE(error.response()->statusCode, 409);
        const QStringList ids = sentIds(server.requests("POST", submitPath));
        // Three posts are the first try with "mine" plus two replacements. The third 409 is raised
        // to the caller, and nothing is queued, because the server did give a definite answer.
        QCOMPARE(ids.size(), 3);
        QCOMPARE(ids.first(), QStringLiteral("mine"));
        // As a set there are still three ids, so neither replacement repeats an id that was
        // refused before.
        QCOMPARE(QSet<QString>(ids.begin(), ids.end()).size(), 3);
        QVERIFY(m_queue->loadAll().isEmpty());

        // One taken id, then acceptance: the answer names the id that went through.
        server.enqueue(
            "POST", submitPath, {refusal(409, QStringLiteral("ATTEMPT_ID_TAKEN")), HttpAnswer::json(QJsonObject{})});
        // The log still holds the three earlier posts. Without clearing it, the ids read below
        // would mix both submissions.
        server.clearLog();
        const auto answer = awaitTask(postSubmitWithAttemptId(
            QJsonObject{{"attemptId", "mine"}}, *client, submitPath, QStringLiteral("reading"), m_queue));
        QCOMPARE(answer.value("attemptId").toString(), sentIds(server.requests()).last());
        QVERIFY(answer.value("attemptId").toString() != QLatin1String("mine"));
    }

    // A press that posts again an attempt still waiting in the queue, when the server already
    // holds that id: the queue got it there meanwhile, so the submission arrived; it makes no
    // second attempt under a new id. An id not queued is replaced as before.
    void aResendOfAQueuedIdTheServerHoldsArrived()
    {
        test::ScriptedHttpServer server;
        server.on("POST", submitPath, refusal(409, QStringLiteral("ATTEMPT_ID_TAKEN")));
        auto client = makeClient(server.baseUrl());
        // Having "mine" in the queue is what sets this apart from the test above, where the same
        // id and the same 409 lead to replacements.
        m_queue->enqueue(queued(QStringLiteral("mine")));

        const auto answer = awaitTask(postSubmitWithAttemptId(
            QJsonObject{{"attemptId", "mine"}}, *client, submitPath, QStringLiteral("reading"), m_queue));
        // The 409 is turned into a normal result under the original id. One post is enough, and
        // the queued item is removed because its submission is known to have arrived.
        QCOMPARE(answer.value("attemptId").toString(), QStringLiteral("mine"));
        QCOMPARE(sentIds(server.requests("POST", submitPath)), QStringList{"mine"});
        QVERIFY(m_queue->loadAll().isEmpty());
    }

    // The flush hands each item the server took (accepted, or held already) to its keeper while
    // it is still queued, and tells it once it is out of the queue; an item refused for good, or
    // one still waiting, is neither kept nor told. A keeper that fails keeps no item queued.
    void aFlushKeepsAndTellsWhatTheServerTook_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("code");
        QTest::addColumn<bool>("keeperFails");
        QTest::addColumn<QStringList>("told");
        // "told" serves as the expected list for both callbacks. When B gets 422 it is dropped
        // silently and the flush goes on, giving A and C; when B gets 503 the flush stops there,
        // giving A alone.
        QTest::newRow("accepted") << 200 << "" << false << QStringList{"A", "B", "C"};
        QTest::newRow("409 taken") << 409 << "ATTEMPT_ID_TAKEN" << false << QStringList{"A", "B", "C"};
        QTest::newRow("422 refused") << 422 << "VALIDATION_ERROR" << false << QStringList{"A", "C"};
        QTest::newRow("503 not now") << 503 << "" << false << QStringList{"A"};
        QTest::newRow("the keeper fails") << 200 << "" << true << QStringList{"A", "B", "C"};
    }

    void aFlushKeepsAndTellsWhatTheServerTook()
    {
        QFETCH(int, status);
        QFETCH(QString, code);
        QFETCH(bool, keeperFails);
        QFETCH(QStringList, told);
        test::ScriptedHttpServer server;
        // B alone receives the row's refusal. A before it and C after it are accepted, which shows
        // whether the flush went past B.
        server.onRequest("POST", submitPath, [&](const RecordedRequest &request) {
            if (status == 200 || request.jsonBody().value("attemptId").toString() != QLatin1String("B"))
                return HttpAnswer::json(QJsonObject{});
            return refusal(status, code);
        });
        auto client = makeClient(server.baseUrl());
        for (const auto *id : {"A", "B", "C"})
            m_queue->enqueue(queued(QString::fromLatin1(id)));

        QStringList kept;
        QStringList keptOutOfTheQueue;
        QStringList arrived;
        QStringList stillQueued;
        // An expected message that does not appear fails the test, so this also checks that the
        // keeper's failure is logged.
        if (keeperFails)
            QTest::ignoreMessage(QtWarningMsg, QRegularExpression("could not be kept on this device"));
        // The first callback is told about arrivals and the second one keeps them. They run the
        // other way round: an item is kept while still queued, then removed, then told.
        awaitTask(flushOfflineSubmitQueue(
            *client, m_queue,
            [&](const OfflineSubmitQueueItem &item) {
                arrived << item.attemptId;
                QCOMPARE(item.module, QStringLiteral("reading"));
                // Collects ids that were told too early. An item must already be out of the queue
                // here, so the list is expected to stay empty.
                if (queuedIds(*m_queue).contains(item.attemptId))
                    stillQueued << item.attemptId;
            },
            [&](const OfflineSubmitQueueItem &item) {
                kept << item.attemptId;
                // The opposite check for the keeper: if an item were removed first, a crash before
                // keeping it could lose it from both places.
                if (!queuedIds(*m_queue).contains(item.attemptId))
                    keptOutOfTheQueue << item.attemptId;
                // B is recorded in "kept" before the throw, so the expected list stays the same as
                // for a keeper that works.
                if (keeperFails && item.attemptId == QLatin1String("B"))
                    throw std::runtime_error("the store cannot be written");
            }));
        QCOMPARE(kept, told);
        QCOMPARE(keptOutOfTheQueue, QStringList());
        QCOMPARE(arrived, told);
        QCOMPARE(stillQueued, QStringList());
        // The server has B already, so a keeper's exception must not leave it queued to be sent
        // again. C after it is delivered too.
        if (keeperFails)
            QVERIFY(m_queue->loadAll().isEmpty());
    }

    void refusalsAreRaisedAndNotQueued_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("code");
        // The status alone does not lead to a new id: a 409 with any code other than
        // ATTEMPT_ID_TAKEN counts as a plain refusal.
        QTest::newRow("409 with another code") << 409 << "CONFLICT_OTHER";
        QTest::newRow("422") << 422 << "VALIDATION_ERROR";
    }

    void refusalsAreRaisedAndNotQueued()
    {
        QFETCH(int, status);
        QFETCH(QString, code);
        test::ScriptedHttpServer server;
        server.on("POST", submitPath, refusal(status, code));
        auto client = makeClient(server.baseUrl());
        const auto error = failureOf(postSubmitWithAttemptId(
            QJsonObject{{"attemptId", "a"}}, *client, submitPath, QStringLiteral("reading"), m_queue));
        QCOMPARE(error.response()->statusCode, status);
        QVERIFY(!isNetworkFailure(error));
        // Exactly one post shows that neither refusal was retried or sent again under a replaced
        // id.
        QCOMPARE(server.requestCount("POST", submitPath), 1);
        QVERIFY(m_queue->loadAll().isEmpty());
    }

    void aTimeOutQueuesTheIdSentLast()
    {
        test::ScriptedHttpServer server;
        // The post of "first" is refused as taken. The replacement's answer is held for 3s against
        // a time-out of 300ms, so the server may have received that second id without the client
        // knowing.
        server.enqueue("POST", submitPath,
            {refusal(409, QStringLiteral("ATTEMPT_ID_TAKEN")), HttpAnswer::json(QJsonObject{}).after(3s)});
        auto client = makeClient(server.baseUrl(), 300ms);
        ManualClock clock(QDateTime(QDate(2024, 5, 6), QTime(7, 8, 9, 123), Qt::UTC));
        SubmitOptions options;
        options.teilId = QStringLiteral("2");
        options.localScore = 70;
        // The queue time is taken from this clock, which makes queuedAtIso predictable to the
        // millisecond.
        options.clock = &clock;

        const QJsonObject body{{"attemptId", "first"}, {"score_percent", 70}};
        const auto error = failureOf(
            postSubmitWithAttemptId(body, *client, submitPath, QStringLiteral("reading"), m_queue, options));
        QCOMPARE(error.kind(), HttpErrorKind::receiveTimeout);

        const auto items = m_queue->loadAll();
        QCOMPARE(items.size(), 1);
        const QString last = sentIds(server.requests("POST", submitPath)).last();
        // The item must carry the replacement id, since that is the one the server may hold.
        // Queueing "first" would send an id already known to be taken.
        QCOMPARE(items[0].attemptId, last);
        QVERIFY(last != QLatin1String("first"));
        // The id inside the body is replaced as well, and the other fields stay as they were. The
        // flush posts this body, so item and body must agree.
        QCOMPARE(items[0].body, (QJsonObject{{"attemptId", last}, {"score_percent", 70}}));
        QCOMPARE(items[0].module, QStringLiteral("reading"));
        QCOMPARE(items[0].endpoint, submitPath);
        QCOMPARE(items[0].teilId, std::optional<QString>(QStringLiteral("2")));
        QCOMPARE(items[0].localScore, std::optional<int>(70));
        QCOMPARE(items[0].queuedAtIso, QStringLiteral("2024-05-06T07:08:09.123Z"));

        // The same attempt failing again keeps the first item.
        clock.advance(60s);
        (void)failureOf(
            postSubmitWithAttemptId(items[0].body, *client, submitPath, QStringLiteral("reading"), m_queue, options));
        QCOMPARE(m_queue->loadAll(), items);
    }

    void aRefusedConnectionIsQueued()
    {
        // Nothing listens at this address, so the failure is a connection error without any HTTP
        // response.
        auto client = makeClient(QUrl(test::refusingLocalBase()));
        const auto error = failureOf(postSubmitWithAttemptId(
            QJsonObject{{"attemptId", "x"}}, *client, submitPath, QStringLiteral("writing"), m_queue));
        QVERIFY(isNetworkFailure(error));
        QCOMPARE(queuedIds(*m_queue), QStringList{"x"});
        // No SubmitOptions were passed, so the item stores no teilId instead of an empty one.
        QCOMPARE(m_queue->loadAll().at(0).teilId, std::nullopt);
    }

    void twoFailingAtOnceAreBothQueued()
    {
        test::ScriptedHttpServer server;
        server.on("POST", submitPath, HttpAnswer::json(QJsonObject{}).after(3s));
        auto client = makeClient(server.baseUrl(), 300ms);
        // QCoro tasks start running when they are called, so both requests are under way before
        // either is awaited. Both time out close together, and neither write to the queue may
        // overwrite the other.
        auto first = postSubmitWithAttemptId(
            QJsonObject{{"attemptId", "one"}}, *client, submitPath, QStringLiteral("reading"), m_queue);
        auto second = postSubmitWithAttemptId(
            QJsonObject{{"attemptId", "two"}}, *client, submitPath, QStringLiteral("reading"), m_queue);
        (void)failureOf(std::move(first));
        (void)failureOf(std::move(second));
        const QStringList ids = queuedIds(*m_queue);
        // Compared as a set, because the order in which the two time-outs are handled is not
        // fixed.
        QCOMPARE(QSet<QString>(ids.begin(), ids.end()), (QSet<QString>{"one", "two"}));
    }

    // B's answer decides whether the flush goes on past it: 0 stands for a time-out.
    void flush_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QStringList>("posted");
        QTest::addColumn<QStringList>("left");
        // A lasting refusal of B lets the flush go on: A, B and C are posted and nothing is left.
        // An answer "not now" stops it: A and B are posted, B and C stay, and C is not even tried.
        const QStringList all{"A", "B", "C"};
        QTest::newRow("time-out") << 0 << "" << QStringList{"A", "B"} << QStringList{"B", "C"};
        QTest::newRow("422 refused") << 422 << "VALIDATION_ERROR" << all << QStringList{};
        QTest::newRow("404 refused") << 404 << "" << all << QStringList{};
        QTest::newRow("409 taken") << 409 << "ATTEMPT_ID_TAKEN" << all << QStringList{};
        QTest::newRow("503 not now") << 503 << "" << QStringList{"A", "B"} << QStringList{"B", "C"};
        QTest::newRow("500 not now") << 500 << "" << QStringList{"A", "B"} << QStringList{"B", "C"};
        QTest::newRow("429 not now") << 429 << "" << QStringList{"A", "B"} << QStringList{"B", "C"};
        QTest::newRow("408 not now") << 408 << "" << QStringList{"A", "B"} << QStringList{"B", "C"};
        // This client has no token refresh, so the 401 reaches the flush as it is. It counts as
        // "not now", and B is kept.
        QTest::newRow("401 not cured") << 401 << "" << QStringList{"A", "B"} << QStringList{"B", "C"};
    }

    void flush()
    {
        QFETCH(int, status);
        QFETCH(QString, code);
        QFETCH(QStringList, posted);
        QFETCH(QStringList, left);
        test::ScriptedHttpServer server;
        server.onRequest("POST", submitPath, [&](const RecordedRequest &request) {
            // Only B's answer varies by row. A and C are accepted whenever they are posted.
            if (request.jsonBody().value("attemptId").toString() != QLatin1String("B"))
                return HttpAnswer::json(QJsonObject{});
            return status == 0 ? HttpAnswer::json(QJsonObject{}).after(3s) : refusal(status, code);
        });
        auto client = makeClient(server.baseUrl(), 300ms);
        for (const auto *id : {"A", "B", "C"})
            m_queue->enqueue(queued(QString::fromLatin1(id)));

        awaitTask(flushOfflineSubmitQueue(*client, m_queue));
        QCOMPARE(sentIds(server.requests("POST", submitPath)), posted);
        QCOMPARE(queuedIds(*m_queue), left);
        // The stored body goes out unchanged, without fields added by the flush.
        QCOMPARE(server.requests("POST", submitPath).at(0).jsonBody(), queued(QStringLiteral("A")).body);
    }

    // A long queue goes out in order, each item once; delivered items leave the queue in
    // batches, and where the server stops taking them only those delivered are gone.
    void aLongQueueGoesOutOnceInOrder_data()
    {
        // The number of posts the server accepts before it answers 503 to the rest.
        QTest::addColumn<int>("taken");
        QTest::newRow("all taken") << 60;
        QTest::newRow("not now after 40") << 40;
        QTest::newRow("not now from the first") << 0;
    }

    void aLongQueueGoesOutOnceInOrder()
    {
        QFETCH(int, taken);
        constexpr int count = 60;
        test::ScriptedHttpServer server;
        int answered = 0;
        server.onRequest("POST", submitPath, [&](const RecordedRequest &) {
            // Counting before comparing makes "taken" exact: with 40, requests 1 to 40 are
            // accepted and request 41 gets the first 503.
            return ++answered <= taken ? HttpAnswer::json(QJsonObject{}) : HttpAnswer::json(QJsonObject{}, 503);
        });
        auto client = makeClient(server.baseUrl());
        QStringList all;
        for (int i = 0; i < count; ++i) {
            all << QStringLiteral("q%1").arg(i);
            m_queue->enqueue(queued(all.last()));
        }

        awaitTask(flushOfflineSubmitQueue(*client, m_queue), 60000);
        // One post beyond the accepted ones shows the flush that it must stop. With 40 taken, q0
        // to q40 are posted and q40 to q59 stay queued; with 60 the minimum caps the list at the
        // 60 items there are; with 0 only q0 is posted.
        QCOMPARE(sentIds(server.requests("POST", submitPath)), all.mid(0, std::min(count, taken + 1)));
        QCOMPARE(queuedIds(*m_queue), all.mid(taken));
        // A new queue object reads from the preferences, so this shows that the removals were
        // stored and not just made in m_queue. Removing in batches must leave no delivered item
        // behind when the flush stops midway.
        QCOMPARE(queuedIds(OfflineSubmitQueue()), all.mid(taken));
    }

    // The flush posts API paths of the client's base URL only: a stored URL goes nowhere.
    void aFlushPostsApiPathsOnly()
    {
        test::ScriptedHttpServer server;
        test::ScriptedHttpServer elsewhere;
        server.on("POST", submitPath, HttpAnswer::json(QJsonObject{}));
        elsewhere.on("POST", submitPath, HttpAnswer::json(QJsonObject{}));
        auto client = makeClient(server.baseUrl());
        m_queue->enqueue(queued(QStringLiteral("A")));
        auto foreign = queued(QStringLiteral("X"));
        // The other server would accept this post, so its empty log shows the item was held back
        // by the flush and not refused at the far end.
        foreign.endpoint = elsewhere.url(submitPath).toString();
        m_queue->enqueue(foreign);
        // C stands behind the unsendable item to show that such an item is passed over and does
        // not block the queue.
        m_queue->enqueue(queued(QStringLiteral("C")));

        QTest::ignoreMessage(QtWarningMsg, "Offline queue: item X has no API path as its endpoint and stays unsent");
        awaitTask(flushOfflineSubmitQueue(*client, m_queue));
        QCOMPARE(sentIds(server.requests("POST", submitPath)), (QStringList{"A", "C"}));
        QVERIFY(elsewhere.requests().isEmpty());
        // The item stays queued, unlike one the server has refused for good.
        QCOMPARE(queuedIds(*m_queue), QStringList{"X"});
    }

    // An expired access token whose cure gets no answer, or an answer "not now", loses no
    // submission: the submit routine and the flush see that failure, not the 401 before it.
    void anUncuredExpiryLosesNoSubmission_data()
    {
        // Names the step that fails after the first 401: the refresh itself, or the repeated
        // submission with the new token.
        QTest::addColumn<QString>("failing");
        QTest::addColumn<int>("status"); // 0: no answer in time
        QTest::addColumn<bool>("queuedBySubmit");
        QTest::addColumn<QString>("seen");
        QTest::newRow("refresh time-out") << "refresh" << 0 << true << "TimeoutException";
        QTest::newRow("refresh 503") << "refresh" << 503 << true << "ServerException";
        QTest::newRow("repeat time-out") << "repeat" << 0 << true << "TimeoutException";
        QTest::newRow("repeat 503") << "repeat" << 503 << true << "ServerException";
    }
    void anUncuredExpiryLosesNoSubmission()
    {
        QFETCH(QString, failing);
        QFETCH(int, status);
        QFETCH(bool, queuedBySubmit);
        QFETCH(QString, seen);
        test::Api api(300ms);
        // One answer serves both places. A status of 0 becomes an answer held for 2s, longer than
        // the 300ms given to the fixture.
        const auto failure
            = status == 0 ? HttpAnswer::json(QJsonObject{}).after(2s) : HttpAnswer::json(QJsonObject{}, status);
        // The old token gets a 401, which starts the cure. A post with the new token gets the
        // failure, and the "refresh" rows do not get that far because they receive no new token.
        api.server.onRequest("POST", submitPath, [&](const RecordedRequest &request) {
            return request.header("Authorization") == "Bearer old-access" ? test::unauthorized() : failure;
        });
        api.server.on("POST", "/api/auth/refresh",
            failing == QLatin1String("refresh") ? failure : test::tokens("new-access", "refresh-2"));
        // In the "repeat" rows the refresh succeeds and replaces the stored tokens. Putting the
        // old pair back lets the flush meet the same expired token as the submission did.
        const auto expire = [&] {
            api.keychain.setValue(QStringLiteral("auth_token"), QStringLiteral("old-access"));
            api.keychain.setValue(QStringLiteral("refresh_token"), QStringLiteral("refresh-1"));
        };

        const auto error = failureOf(postSubmitWithAttemptId(
            QJsonObject{{"attemptId", "S"}}, api.client(), submitPath, QStringLiteral("reading"), m_queue));
        QVERIFY(error.networkException());
        QCOMPARE(error.networkException()->typeName(), seen); // never "unauthorized"
        // The failure seen is one that queues the submission. Had the routine seen the first 401
        // instead, the test's type check above would fail.
        QCOMPARE(queuedIds(*m_queue), queuedBySubmit ? QStringList{"S"} : QStringList{});

        // Removes "S", so that the flush is judged by A and B alone.
        m_queue->clear();
        for (const auto *id : {"A", "B"})
            m_queue->enqueue(queued(QString::fromLatin1(id)));
        expire();
        awaitTask(flushOfflineSubmitQueue(api.client(), m_queue));
        QCOMPARE(queuedIds(*m_queue), (QStringList{"A", "B"}));

        // A refresh without a usable answer is no refusal: the session logged no ending, and the
        // refresh token is still there for a later try.
        QVERIFY2(api.session->log.isEmpty(), qPrintable(api.session->log.join(',')));
        QVERIFY(api.keychain.value(QStringLiteral("refresh_token")).has_value());
    }

    void aFlushNeverRaises()
    {
        test::ScriptedHttpServer server;
        server.on("POST", submitPath, HttpAnswer::json(QJsonObject{}));
        auto client = makeClient(server.baseUrl());
        m_queue->enqueue(queued(QStringLiteral("A")));
        m_queue->enqueue(queued(QStringLiteral("B")));
        // Set after both items were stored, so it strikes the first write the flush makes, not an
        // enqueue.
        m_plugins.fakePreferences().failNextWrite();
        QTest::ignoreMessage(QtWarningMsg, "Offline queue flush stopped: scripted preferences write failure");
        awaitTask(flushOfflineSubmitQueue(*client, m_queue));
        // A was accepted, but its removal could not be stored. The flush stops with a warning
        // instead of raising, B is not posted, and both items stay. A later flush sends A again
        // under the same id, which lets the server recognise it.
        QCOMPARE(server.requestCount("POST", submitPath), 1);
        QCOMPARE(queuedIds(*m_queue), (QStringList{"A", "B"}));
    }

    // While online, a re-send the server answers 503 is tried again on the backoff, not only at
    // the next reconnection; once it arrives the attempt histories are read again.
    void aFailedResendWhileOnlineIsRetriedAndArrives()
    {
        test::ScriptedHttpServer server;
        // Two refusals and one acceptance make three posts of the same id, which is the count
        // checked below.
        server.enqueue(
            "POST", submitPath, {refusal(503, QString()), refusal(503, QString()), HttpAnswer::json(QJsonObject{})});
        auto client = makeClient(server.baseUrl());
        auto &connectivity = m_plugins.fakeConnectivity();
        connectivity.setReachable(true);
        ManualClock clock;
        // The value grows by one on each build. Reading a larger number later therefore proves
        // that the provider was rebuilt and did not return its cached value.
        static const Provider<int> history{"history", [](Ref &) {
                                               static int builds = 0;
                                               return ++builds;
                                           }};
        ProviderContainer container(retryingOnline(client.get(), connectivity, clock));
        // The tag puts this stand-alone provider into the scope that is refreshed after an
        // arrival, without needing a real history.
        container.tag(attemptHistoriesScope, history);
        const int before = container.read(history);
        m_queue->enqueue(queued(QStringLiteral("A")));

        // Reading the binder is what sets it going. "A" is already queued by then, so the first
        // flush finds it.
        QVERIFY(container.read(offlineSubmitQueueReconnectBinderProvider));
        QTRY_COMPARE_WITH_TIMEOUT(queuedIds(*m_queue), QStringList(), 10000);
        QCOMPARE(sentIds(server.requests("POST", submitPath)), (QStringList{"A", "A", "A"}));
        // Waited for separately, because the queue can be empty a moment before the histories are
        // invalidated.
        QTRY_VERIFY_WITH_TIMEOUT(container.read(history) > before, 5000);
    }

    // An answer queued while the device is online (the server took none for now) is sent again on
    // the retry, with no reconnection or sign-in to start a flush: once each, under its own id.
    void anAnswerQueuedWhileOnlineIsRetried_data()
    {
        QTest::addColumn<int>("submissions"); // through the shared submit, each answered 503 once
        QTest::addColumn<bool>("queuedDirectly"); // one more queued as grammar queues its own
        QTest::newRow("a submission refused for now") << 1 << false;
        QTest::newRow("two submissions refused for now") << 2 << false;
        QTest::newRow("queued by a module of its own") << 0 << true;
    }
    void anAnswerQueuedWhileOnlineIsRetried()
    {
        QFETCH(int, submissions);
        QFETCH(bool, queuedDirectly);
        test::ScriptedHttpServer server;
        // Each answer is refused for now the first time it comes, and taken the next.
        QSet<QString> seen;
        server.onRequest("POST", submitPath, [&seen](const RecordedRequest &request) {
            const QString id = request.jsonBody().value("attemptId").toString();
            if (seen.contains(id))
                return HttpAnswer::json(QJsonObject{});
            seen.insert(id);
            return refusal(503, QString());
        });
        auto client = makeClient(server.baseUrl());
        auto &connectivity = m_plugins.fakeConnectivity();
        connectivity.setReachable(true);
        ManualClock clock;
        ProviderContainer container(retryingOnline(client.get(), connectivity, clock));
        QVERIFY(container.read(offlineSubmitQueueReconnectBinderProvider));
        // Waits until the online state is known, so that the queueing below cannot be picked up by
        // the flush for the first connection.
        QTRY_COMPARE(container.read(isOnlineProvider).value(), std::optional<bool>(true));
        // The flush of the first "connected" status has found nothing to send.
        QTest::qWait(100);
        const auto queue = container.read(offlineSubmitQueueProvider);

        QStringList ids;
        for (int i = 0; i < submissions; ++i) {
            const QString id = QStringLiteral("answer-%1").arg(i);
            ids << id;
            (void)failureOf(postSubmitWithAttemptId(QJsonObject{{"attemptId", id}}, *client, submitPath,
                QStringLiteral("reading"), queue, SubmitOptions()));
        }
        if (queuedDirectly) {
            seen.insert(QStringLiteral("lesson")); // its own first post failed already
            queue->enqueue(queued(QStringLiteral("lesson")));
        }

        QTRY_COMPARE_WITH_TIMEOUT(queuedIds(*queue), QStringList(), 10000);
        // Leaves time for a surplus re-send to show up in the log. 200ms is several times the
        // longest retry spacing of 40ms.
        QTest::qWait(200);
        // Each refused submission went twice (refused, then taken), the one queued directly once.
        QStringList sent = sentIds(server.requests("POST", submitPath));
        // Sorting both lists compares how often each id was sent and leaves the order open. With
        // two submissions, answer-0 and answer-1 must each appear twice.
        sent.sort();
        QStringList expected;
        for (const QString &id : std::as_const(ids))
            expected << id << id;
        if (queuedDirectly)
            expected << QStringLiteral("lesson");
        expected.sort();
        QCOMPARE(sent, expected);
    }

    void reconnectBinderFlushesWhenTheConnectionReturns()
    {
        test::ScriptedHttpServer server;
        server.on("POST", submitPath, HttpAnswer::json(QJsonObject{}));
        auto client = makeClient(server.baseUrl());
        auto &connectivity = m_plugins.fakeConnectivity();
        connectivity.setReachable(false);
        ManualClock clock;
        // The retry policy is not overridden here, since this test is about the flush that a
        // returning connection starts.
        ProviderContainer container({
            override(httpClientProvider, client.get()),
            override(connectivityCheckerProvider,
                [&](Ref &) {
                    return std::make_shared<ConnectivityChecker>(connectivity, platform::ConnectivityProbe{}, clock);
                }),
        });
        m_queue->enqueue(queued(QStringLiteral("A")));

        QVERIFY(container.read(offlineSubmitQueueReconnectBinderProvider));
        QCOMPARE(container.read(isOfflineProvider), true);
        // Gives a flush that wrongly ran while offline the time to reach the server before the
        // count is checked.
        QTest::qWait(50);
        QCOMPARE(server.requestCount("POST", submitPath), 0);

        // Both triggers fire for this reconnection; they share one flush.
        connectivity.setReachable(true);
        // No network change is announced for this first return. Moving the clock on by 10s is what
        // lets the checker notice it.
        clock.advance(10s);
        QTRY_COMPARE(queuedIds(*m_queue), QStringList());
        QCOMPARE(server.requestCount("POST", submitPath), 1);

        // The second round goes through the platform's change signal instead of the clock. The
        // offline state is read in between, so that the following signal counts as a new
        // reconnection.
        connectivity.setReachable(false);
        connectivity.emitNetworkChanged();
        QCOMPARE(container.read(isOfflineProvider), true);
        m_queue->enqueue(queued(QStringLiteral("B")));
        connectivity.setReachable(true);
        connectivity.emitNetworkChanged();
        QTRY_COMPARE(queuedIds(*m_queue), QStringList());
        // B went out on the second return, and A, delivered on the first, was not sent again.
        QCOMPARE(sentIds(server.requests("POST", submitPath)), (QStringList{"A", "B"}));
    }
};

// Runs the tests on a QCoreApplication, without a GUI. The event loop it supports is needed by the
// sockets, timers and awaited tasks used above.
QTEST_GUILESS_MAIN(TestRemoteSubmit)
#include "tst_remote_submit.moc"
