/*
 * Exercises an HTTP client end to end over loopback sockets, from building the URL to the typed
 * error or decoded answer a call ends with. The tests script a local server's routes, make a
 * client that points at it, drive the call's coroutine to its end with awaitTask or failureOf, and
 * then compare both the result and what the server recorded. Timeouts, lost connections and
 * cancelling are provoked with servers that stay silent, hang up or answer late, so several tests
 * depend on the order of delays: the expected event must strike well before the next one.
 * Interceptor stages write to a shared log whose order is then checked.
 */
#include "core/network/transport/http_client.h"

#include "loopback_servers.h"
#include "support/await_task.h"
#include "support/sanitizer_build.h"
#include "support/scripted_http_server.h"

#include <QElapsedTimer>
#include <QJsonArray>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>

#include <QTimer>

#include <functional>
#include <malloc.h>
#include <optional>

using namespace vesk;
using namespace std::chrono_literals;
using vesk::test::awaitTask;
using vesk::test::HttpAnswer;
using vesk::test::ScriptedHttpServer;

namespace {

// One duration serves the connect, send and receive limits alike, so a test that needs to tell the
// phases apart has to change a field afterwards. The default of 5 s lies below the 10 s that
// failureOf waits, which lets the client's own limit strike first.
HttpClientOptions optionsFor(const QUrl &base, std::chrono::milliseconds timeout = 5s)
{
    HttpClientOptions options;
    options.baseUrl = base.toString();
    options.connectTimeout = timeout;
    options.sendTimeout = timeout;
    options.receiveTimeout = timeout;
    // These are client-wide defaults that go out with a request unless it sets the same header
    // itself. X-Client is there so that a test can see a default arrive untouched.
    options.headers = {{"Accept", "application/json"}, {"X-Client", "kolvani"}};
    return options;
}

// The error a call ends with; fails the test when it succeeds.
HttpClientError failureOf(QCoro::Task<HttpResponse> call, int timeoutMs = 10000)
{
    // The throw for an unexpected success stands after the try block, so it can't be caught here.
    // Only HttpClientError is turned into a return value; another exception passes on to the
    // caller.
    try {
        (void)awaitTask(std::move(call), timeoutMs);
    } catch (const HttpClientError &error) {
        return error;
    }
    throw std::runtime_error("the call succeeded where a failure was expected");
}

// While it lives, memory is filled as it is freed (glibc's perturbation): what is used after
// it was freed reads a pattern instead of what it held.
class FreedMemoryFilled {
public:
    // glibc writes this byte over a block when it is freed and its complement, 0xa5, over a newly
    // allocated one. The setting holds for the whole process, not just for the current scope.
    FreedMemoryFilled() { mallopt(M_PERTURB, 0x5a); }
    // Zero switches the filling off again. It doesn't restore an earlier value, so two of these
    // objects must not overlap: the first to go would end the filling for both.
    ~FreedMemoryFilled() { mallopt(M_PERTURB, 0); }
    // A copy would switch the filling off when it is destroyed, while the original still counts on
    // it.
    FreedMemoryFilled(const FreedMemoryFilled &) = delete;
    FreedMemoryFilled &operator=(const FreedMemoryFilled &) = delete;
};

// An interceptor made of callbacks that records each stage it runs.
class Stage final : public HttpInterceptor {
public:
    // The log is kept by reference and stays the caller's. It must outlive every call that passes
    // through the stage, and several stages may share one log to show their relative order.
    Stage(QString name, QStringList &log)
        : m_name(std::move(name))
        , m_log(log)
    {
    }

    // An empty callback means the stage passes its input on unchanged. Tests may set or clear
    // these between calls, because they are looked up anew each time the stage runs.
    std::function<RequestOptions(RequestOptions)> request;
    std::function<HttpResponse(HttpResponse)> response;
    std::function<ErrorOutcome(HttpClientError)> error;

    QCoro::Task<RequestOptions> onRequest(RequestOptions options) override
    {
        // Logged before the callback runs, so the entry is there even when the callback throws.
        // stageFailures relies on that when it expects "stage:request" from a stage that failed.
        m_log << m_name + QStringLiteral(":request");
        co_return request ? request(std::move(options)) : options;
    }
    QCoro::Task<HttpResponse> onResponse(HttpResponse answer) override
    {
        m_log << m_name + QStringLiteral(":response");
        // The parameter is called answer because the callback member is called response; giving
        // both the same name would hide the callback. onError avoids the same clash with failure.
        co_return response ? response(std::move(answer)) : answer;
    }
    QCoro::Task<ErrorOutcome> onError(HttpClientError failure) override
    {
        m_log << m_name + QStringLiteral(":error");
        // Without a callback the failure is handed to the next error stage, so a plain Stage
        // observes errors and never resolves them.
        co_return error ? error(std::move(failure)) : ErrorOutcome::next(std::move(failure));
    }

private:
    QString m_name;
    QStringList &m_log;
};

// Accepts, reads the request, then hangs up without an answer.
class HangingUpServer : public QTcpServer {
public:
    // Port 0 lets the system pick a free port, which the test reads back with serverPort().
    HangingUpServer()
    {
        listen(QHostAddress::LocalHost, 0);
        connect(this, &QTcpServer::newConnection, this, [this] {
            // One newConnection signal may stand for several waiting connections, hence the loop.
            // The abort waits for readyRead, so the client has already sent something and sees a
            // lost connection, not a refused one.
            while (auto *socket = nextPendingConnection())
                connect(socket, &QTcpSocket::readyRead, socket, [socket] { socket->abort(); });
        });
    }
};

} // namespace

// Qt Test runs each private slot as a test and calls the slot of the same name ending in _data
// first to fill its table of rows. The class has no members, so the tests share no state and can
// run alone or in another order.
class TestHttpClient : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void sendsToTheBaseUrlWithHeadersQueryAndJsonBody()
    {
        ScriptedHttpServer server;
        server.on("POST", "/api/echo", HttpAnswer::json(QJsonObject{{"ok", true}}, 201));
        HttpClient client(optionsFor(server.baseUrl()));

        RequestOptions options;
        options.setHeader("Accept", "text/plain"); // the request's own value wins over the default
        // The ampersand would split the query into two items if it were sent unencoded, so reading
        // back "2 & 3" on the server shows that the value was escaped.
        options.query.addQueryItem(QStringLiteral("teil"), QStringLiteral("2 & 3"));
        options.extra.insert(QStringLiteral("vesk_private_flag"), true);
        const auto response
            = awaitTask(client.post(QStringLiteral("/api/echo"), QJsonObject{{"answer", "b"}, {"n", 1}}, options));

        // 201 rather than 200 shows that the scripted status is passed through and that other 2xx
        // codes count as success.
        QCOMPARE(response.statusCode, 201);
        QCOMPARE(response.data.toObject().value("ok").toBool(), true);
        QCOMPARE(response.request.path, QStringLiteral("/api/echo"));
        const auto sent = server.requests("POST", "/api/echo").value(0);
        QCOMPARE(sent.jsonBody(), (QJsonObject{{"answer", "b"}, {"n", 1}}));
        QCOMPARE(sent.query.queryItemValue(QStringLiteral("teil"), QUrl::FullyDecoded), QStringLiteral("2 & 3"));
        QCOMPARE(sent.header("Accept"), QByteArray("text/plain"));
        QCOMPARE(sent.header("X-Client"), QByteArray("kolvani"));
        // The extra flags stay on this side.
        for (const auto &[name, value] : sent.headers)
            QVERIFY2(!name.contains("vesk") && !value.contains("vesk"), name.constData());
        // Together with the loop over the headers this checks that the key put into extra,
        // vesk_private_flag, reached neither a header nor the body.
        QVERIFY(!sent.body.contains("vesk"));
    }

    void answersAreDecodedByContentType_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QByteArray>("contentType");
        QTest::addColumn<QJsonValue>("data");
        QTest::newRow("object") << QByteArray("{\"a\":1}") << QByteArray("application/json")
                                << QJsonValue(QJsonObject{{"a", 1}});
        // The charset parameter must not keep the body from being recognised as JSON.
        QTest::newRow("array") << QByteArray("[1,2]") << QByteArray("application/json; charset=utf-8")
                               << QJsonValue(QJsonArray{1, 2});
        QTest::newRow("bare string") << QByteArray("\"ok\"") << QByteArray("application/json") << QJsonValue("ok");
        // A body that can't be parsed doesn't fail the call: data becomes a string that holds the
        // text as it came.
        QTest::newRow("broken JSON stays text")
            << QByteArray("{\"a\":") << QByteArray("application/json") << QJsonValue("{\"a\":");
        // The body is valid JSON, but the content type decides, so it stays a string.
        QTest::newRow("plain text") << QByteArray("{\"a\":1}") << QByteArray("text/plain") << QJsonValue("{\"a\":1}");
        // An empty body gives null even under a JSON content type, where the row above for broken
        // JSON gives a string.
        QTest::newRow("empty body") << QByteArray() << QByteArray("application/json") << QJsonValue(QJsonValue::Null);
    }
    void answersAreDecodedByContentType()
    {
        QFETCH(QByteArray, body);
        QFETCH(QByteArray, contentType);
        QFETCH(QJsonValue, data);
        ScriptedHttpServer server;
        server.on("GET", "/api/x", HttpAnswer::raw(body, contentType));
        HttpClient client(optionsFor(server.baseUrl()));
        const auto response = awaitTask(client.get(QStringLiteral("/api/x")));
        QCOMPARE(response.data, data);
        // The raw bytes stay available next to the decoded data, whichever form the data took.
        QCOMPARE(response.body, body);
    }

    void failingStatusesAreBadResponsesWithTheAnswer()
    {
        ScriptedHttpServer server;
        server.on("DELETE", "/api/room/1", HttpAnswer::json(QJsonObject{{"message", "ROOM_GONE"}}, 409));
        HttpClient client(optionsFor(server.baseUrl()));
        const auto error = failureOf(client.deleteResource(QStringLiteral("/api/room/1")));
        QCOMPARE(error.kind(), HttpErrorKind::badResponse);
        // A 409 is an answer, so it must not be mistaken for the timeouts and lost connections for
        // which isNoAnswer() is true.
        QVERIFY(!error.isNoAnswer());
        QVERIFY(error.response());
        QCOMPARE(error.response()->statusCode, 409);
        QCOMPARE(error.response()->data.toObject().value("message").toString(), QStringLiteral("ROOM_GONE"));
        QCOMPARE(error.request().method, QByteArray("DELETE"));
    }

    // Requests pass the stages in order, answers and failures too.
    void interceptorsRunInOrder()
    {
        ScriptedHttpServer server;
        server.on("GET", "/ok", HttpAnswer::json(QJsonObject{}));
        HttpClient client(optionsFor(server.baseUrl()));
        QStringList log;
        auto first = std::make_shared<Stage>(QStringLiteral("first"), log);
        auto second = std::make_shared<Stage>(QStringLiteral("second"), log);
        // The first stage sets "first" and the second appends to what it finds, so "first+second"
        // can arrive only if the second saw the first one's result. In the other order the header
        // would end as "first".
        first->request = [](RequestOptions r) {
            r.setHeader("X-Stage", "first");
            return r;
        };
        second->request = [](RequestOptions r) {
            r.setHeader("X-Stage", r.header("X-Stage").value_or("") + "+second");
            return r;
        };
        client.addInterceptor(first);
        client.addInterceptor(second);

        (void)awaitTask(client.get(QStringLiteral("/ok")));
        QCOMPARE(log, (QStringList{"first:request", "second:request", "first:response", "second:response"}));
        QCOMPARE(server.requests().value(0).header("X-Stage"), QByteArray("first+second"));

        // Nothing is scripted for /missing, so the call fails. The error stages then run in the
        // order they were added, and no response stage runs.
        log.clear();
        (void)failureOf(client.get(QStringLiteral("/missing")));
        QCOMPARE(log, (QStringList{"first:request", "second:request", "first:error", "second:error"}));
    }

    void anErrorStageCanResolveTheCall()
    {
        ScriptedHttpServer server;
        server.on("GET", "/fallback", HttpAnswer::json(QJsonObject{{"from", "fallback"}}));
        HttpClient client(optionsFor(server.baseUrl()));
        QStringList log;
        auto resolver = std::make_shared<Stage>(QStringLiteral("resolver"), log);
        auto later = std::make_shared<Stage>(QStringLiteral("later"), log);
        // Resolving turns the failure into an ordinary answer for the caller. The status 299 is
        // not scripted on the server, so seeing it proves that the answer was made here.
        resolver->error = [](HttpClientError error) {
            HttpResponse stand;
            stand.statusCode = 299;
            stand.data = QJsonObject{{"resolved", error.request().path}};
            return ErrorOutcome::resolve(stand);
        };
        client.addInterceptor(resolver);
        client.addInterceptor(later);

        const auto response = awaitTask(client.get(QStringLiteral("/missing")));
        QCOMPARE(response.statusCode, 299);
        QCOMPARE(response.data.toObject().value("resolved").toString(), QStringLiteral("/missing"));
        // Once a stage has resolved the call, the error stages after it are skipped.
        QVERIFY(!log.contains(QStringLiteral("later:error")));
    }

    // A stage that rejects on purpose decides the caller's error; an accident is typed by the error stages.
    void stageFailures()
    {
        ScriptedHttpServer server;
        server.on("GET", "/ok", HttpAnswer::json(QJsonObject{}));
        HttpClient client(optionsFor(server.baseUrl()));
        QStringList log;
        auto stage = std::make_shared<Stage>(QStringLiteral("stage"), log);
        client.addInterceptor(stage);

        stage->response = [](HttpResponse response) -> HttpResponse {
            // An HttpClientError thrown by a stage goes to the caller as it is, with its own kind
            // and message, and the error stages don't run for it.
            throw HttpClientError(HttpErrorKind::badResponse, response.request, QStringLiteral("refused"), response);
        };
        auto error = failureOf(client.get(QStringLiteral("/ok")));
        QCOMPARE(error.message(), QStringLiteral("refused"));
        QVERIFY(!log.contains(QStringLiteral("stage:error")));

        log.clear();
        // Clearing the callback lets answers through again, so that only the request stage can
        // fail in the second half.
        stage->response = nullptr;
        // Any other exception type is wrapped as kind unknown, with its text kept in innerText(),
        // and does pass through the error stages, as the log below shows.
        stage->request = [](RequestOptions) -> RequestOptions { throw std::runtime_error("store unreadable"); };
        error = failureOf(client.get(QStringLiteral("/ok")));
        QCOMPARE(error.kind(), HttpErrorKind::unknown);
        QCOMPARE(error.innerText(), QStringLiteral("store unreadable"));
        QCOMPARE(log, (QStringList{"stage:request", "stage:error"}));
        QCOMPARE(server.requestCount("GET", "/ok"), 1); // the failing request was never sent
    }

    void aSilentServerGivesAReceiveTimeout()
    {
        test::SilentTcpServer silent;
        HttpClient client(optionsFor(silent.baseUrl(), 300ms));
        QElapsedTimer clock;
        clock.start();
        const auto error = failureOf(client.get(QStringLiteral("/api/progress/me")));
        QCOMPARE(error.kind(), HttpErrorKind::receiveTimeout);
        QVERIFY(error.isNoAnswer());
        // The limit is 300 ms; the check allows 10 ms less so that a slightly early timer doesn't
        // fail the test, while an error given at once still does.
        QVERIFY2(clock.elapsed() >= 290, qPrintable(QString::number(clock.elapsed())));
        // Bytes did arrive at the server, so the call was waiting for an answer and not for the
        // connection or the send.
        QVERIFY(silent.bytesReceived() > 0);
        QCOMPARE(client.callsRunning(), 0); // a call that failed has ended too
    }

    // A client closed while a call still waits (a container dropped with its loads): the call's
    // time-out, striking later, and the call's end touch nothing of the deleted reply. Such a call
    // never ends (nothing is left to answer it), so its frames stay allocated: the leak checker
    // is told to look away from them.
    void closingTheClientWhileACallWaits()
    {
        test::SilentTcpServer silent;
        auto client = std::make_unique<HttpClient>(optionsFor(silent.baseUrl(), 200ms));
        // Declared before the call so that it is in force when the coroutine's frames are
        // allocated and is destroyed after the call.
        [[maybe_unused]] const vesk::test::LeakCheckPause pause;
        // The optional lets the test destroy the task at a chosen moment, after the time-out has
        // had its chance to strike, instead of at the end of the scope.
        std::optional<QCoro::Task<HttpResponse>> call(client->get(QStringLiteral("/api/progress/me")));
        // The client must not be closed before the request has reached the server, or the test
        // would not cover a call that is waiting for its answer.
        QTRY_VERIFY(silent.bytesReceived() > 0);
        client.reset();
        QTest::qWait(500); // well past the receive time-out
        call.reset(); // its owner lets go of the call
        // Runs the event loop once more, so that work queued by letting go of the call happens
        // inside this test.
        QTest::qWait(50);
    }

    // A call's end may let go of the last owner of its client (a transport's poll whose transport
    // went): that happens inside the reply's own signal, its abort or its finished, and the reply
    // must outlive that signal.
    void aCallsEndMayLetGoOfItsClient_data()
    {
        QTest::addColumn<QString>("end");
        QTest::newRow("cancelled") << QStringLiteral("cancelled");
        QTest::newRow("timed out") << QStringLiteral("timed out");
        QTest::newRow("answered") << QStringLiteral("answered");
    }
    void aCallsEndMayLetGoOfItsClient()
    {
        QFETCH(QString, end);
        // Freed memory is filled, so that a reply used after it was deleted fails here rather than
        // now and then (no effect in the sanitizer tree, whose allocator is its own).
        const FreedMemoryFilled filled;
        ScriptedHttpServer server;
        // The delays make just one end possible per row. "answered" gets its answer after 50 ms
        // with a 5 s limit; "timed out" hits its 200 ms limit long before the 3 s answer;
        // "cancelled" is stopped after 100 ms, before both the 3 s answer and the 5 s limit.
        server.on("GET", "/slow", HttpAnswer::json(QJsonObject{{"ok", true}}).after(end == "answered" ? 50ms : 3s));
        auto client = std::make_shared<HttpClient>(optionsFor(server.baseUrl(), end == "timed out" ? 200ms : 5s));
        RequestOptions request;
        request.path = QStringLiteral("/slow");
        request.cancelToken = std::make_shared<CancelToken>();
        if (end == "cancelled")
            QTimer::singleShot(100, request.cancelToken.get(), &CancelToken::cancel);
        std::optional<int> status;
        bool ended = false;
        // The call alone owns the client from here on.
        auto call = [](std::shared_ptr<HttpClient> owned, RequestOptions options, std::optional<int> &answered,
                        bool &done) -> QCoro::Task<> {
            // A local, so that it goes when the body ends, while the reply's signal runs.
            std::shared_ptr<HttpClient> held = std::move(owned);
            try {
                // The status is set only when fetch returns an answer. The empty catch leaves it
                // unset for the cancelled and timed-out rows, which the comparison below relies
                // on.
                answered = (co_await held->fetch(std::move(options))).statusCode;
            } catch (const HttpClientError &) {
            }
            // Set while the client is still held; the client goes right after it, as the body
            // ends.
            done = true;
        }(std::move(client), request, status, ended);
        QTRY_VERIFY(ended);
        QCOMPARE(status.has_value(), end == "answered");
        // Gives deferred deletions and late events time to run while freed memory is still being
        // filled.
        QTest::qWait(50);
    }

    void aSlowAnswerWithinTheLimitArrives()
    {
        ScriptedHttpServer server;
        server.on("GET", "/slow", HttpAnswer::json(QJsonObject{{"ok", true}}).after(150ms));
        HttpClient client(optionsFor(server.baseUrl(), 600ms));
        QCOMPARE(client.callsRunning(), 0);
        // The call starts as soon as it is made, without being awaited, which is why it is already
        // counted on the next line.
        QCoro::Task<HttpResponse> call = client.get(QStringLiteral("/slow"));
        QCOMPARE(client.callsRunning(), 1); // counted while it waits for the answer
        QCOMPARE(awaitTask(std::move(call)).statusCode, 200);
        QCOMPARE(client.callsRunning(), 0);
    }

    void aFullAcceptQueueGivesAConnectTimeout()
    {
        // The listener never accepts, so with its queue full the handshake can't finish and the
        // connect limit of 300 ms is the one that strikes.
        test::UnacceptingListener listener(0, 4);
        HttpClient client(optionsFor(QUrl(QStringLiteral("http://127.0.0.1:%1").arg(listener.port())), 300ms));
        const auto error = failureOf(client.get(QStringLiteral("/api/progress/me")));
        QCOMPARE(error.kind(), HttpErrorKind::connectionTimeout);
    }

    void aPeerThatStopsReadingGivesASendTimeout()
    {
        // Here the system completes the connection although the program never accepts it, so the
        // client gets as far as sending.
        test::UnacceptingListener listener(8, 0);
        auto options = optionsFor(QUrl(QStringLiteral("http://127.0.0.1:%1").arg(listener.port())), 400ms);
        // Raised well above the 400 ms left for the other phases, so that a slow connect can't be
        // what ends the call.
        options.connectTimeout = 5s;
        HttpClient client(options);
        RequestOptions request;
        request.method = "POST";
        request.path = QStringLiteral("/api/speaking/evaluate");
        request.body = QByteArray(48 * 1024 * 1024, 'x'); // far more than the socket buffers hold
        // The wait is doubled from the usual 10 s, as this call has a 48 MiB body to deal with.
        const auto error = failureOf(client.fetch(request), 20000);
        QCOMPARE(error.kind(), HttpErrorKind::sendTimeout);
    }

    void lostAndRefusedConnections()
    {
        // The probe borrows a free port and closes it at the end of the inner block, which leaves
        // a port number where nothing listens.
        quint16 closedPort = 0;
        {
            QTcpServer probe;
            QVERIFY(probe.listen(QHostAddress::LocalHost, 0));
            closedPort = probe.serverPort();
        }
        HttpClient refusedClient(optionsFor(QUrl(QStringLiteral("http://127.0.0.1:%1").arg(closedPort))));
        const auto refused = failureOf(refusedClient.get(QStringLiteral("/api/x")));
        QCOMPARE(refused.kind(), HttpErrorKind::connectionError);
        QCOMPARE(refused.message(), QStringLiteral("Connection refused"));

        HangingUpServer hangingUp;
        HttpClient lostClient(optionsFor(QUrl(QStringLiteral("http://127.0.0.1:%1").arg(hangingUp.serverPort()))));
        const auto lost = failureOf(lostClient.get(QStringLiteral("/api/x")));
        QCOMPARE(lost.kind(), HttpErrorKind::connectionError);
        // A connection lost after it was made has the same kind as a refused one, so the message
        // is what tells them apart.
        QVERIFY(!lost.message().contains(QLatin1String("refused"), Qt::CaseInsensitive));
        QVERIFY(lost.isNoAnswer());
    }

    void cancelling()
    {
        ScriptedHttpServer server;
        server.on("GET", "/slow", HttpAnswer::json(QJsonObject{}).after(2s));
        HttpClient client(optionsFor(server.baseUrl()));

        RequestOptions request;
        request.path = QStringLiteral("/slow");
        request.cancelToken = std::make_shared<CancelToken>();
        QTimer::singleShot(100, request.cancelToken.get(), &CancelToken::cancel);
        QElapsedTimer clock;
        clock.start();
        auto error = failureOf(client.fetch(request));
        QCOMPARE(error.kind(), HttpErrorKind::cancel);
        // Well under the 2 s delay of the scripted answer, so the call must have ended by the
        // cancel and not by the answer.
        QVERIFY(clock.elapsed() < 1500);

        // Cancelled before it starts: nothing is sent.
        server.clearLog();
        // The request still holds the same token, and a cancelled token stays cancelled. The log
        // was cleared first, since it held the request from the first half.
        error = failureOf(client.fetch(request));
        QCOMPARE(error.kind(), HttpErrorKind::cancel);
        QCOMPARE(server.requests().size(), 0);
    }

    // Only a bare GET may follow a redirect to another origin (the second server, another port):
    // a body (a password, a refresh token, a socket's auth), an Authorization or custom header,
    // or a request marked sameOriginRedirectsOnly (API and socket.io requests) never leaves it.
    void redirectsKeepWhatRequestsCarryAtTheirOrigin_data()
    {
        // Each row names the method, the redirect status, what the request carries, whether the
        // target is the same origin, and whether the client is expected to follow. A row that is
        // not followed must have a target elsewhere, because the test's failure branch compares
        // Location with the other server's address.
        QTest::addColumn<QByteArray>("method");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("carried"); // body, authorization, header, flag or nothing
        QTest::addColumn<bool>("sameOrigin");
        QTest::addColumn<bool>("followed");
        QTest::newRow("302 within the origin, with credentials")
            << QByteArray("GET") << 302 << "authorization" << true << true;
        // A 307 keeps the method and the body, so within the origin the password must arrive again
        // at the new path.
        QTest::newRow("307 POST within the origin") << QByteArray("POST") << 307 << "body" << true << true;
        QTest::newRow("302 elsewhere, a bare GET") << QByteArray("GET") << 302 << "" << false << true;
        QTest::newRow("301 elsewhere, a bare GET") << QByteArray("GET") << 301 << "" << false << true;
        for (int status : {301, 302, 303, 307, 308}) {
            QTest::addRow("%d elsewhere, a POST with a password", status)
                << QByteArray("POST") << status << "body" << false << false;
        }
        for (int status : {302, 303, 307, 308}) {
            QTest::addRow("%d elsewhere, a GET with the bearer", status)
                << QByteArray("GET") << status << "authorization" << false << false;
        }
        for (int status : {302, 307, 308}) {
            QTest::addRow("%d elsewhere, a GET with a header of its own", status)
                << QByteArray("GET") << status << "header" << false << false;
        }
        QTest::newRow("302 elsewhere, a socket.io poll") << QByteArray("GET") << 302 << "flag" << false << false;
        QTest::newRow("301 elsewhere, an API GET") << QByteArray("GET") << 301 << "flag" << false << false;
        QTest::newRow("307 elsewhere, a PUT with a body") << QByteArray("PUT") << 307 << "body" << false << false;
        QTest::newRow("308 elsewhere, a PATCH with a body") << QByteArray("PATCH") << 308 << "body" << false << false;
        // Nothing is carried here, yet the redirect is refused: the method alone rules it out,
        // since only a GET may go elsewhere.
        QTest::newRow("302 elsewhere, a DELETE") << QByteArray("DELETE") << 302 << "" << false << false;
    }
    void redirectsKeepWhatRequestsCarryAtTheirOrigin()
    {
        QFETCH(QByteArray, method);
        QFETCH(int, status);
        QFETCH(QString, carried);
        QFETCH(bool, sameOrigin);
        QFETCH(bool, followed);
        ScriptedHttpServer origin;
        ScriptedHttpServer other;
        // Choosing the server by reference lets the same script and checks serve both cases; for a
        // redirect within the origin, the old and the new path live on one server.
        auto &target = sameOrigin ? origin : other;
        origin.on(
            method, "/api/old", HttpAnswer::empty(status).withHeader("Location", target.url("/api/new").toEncoded()));
        // A 301/302/303 turns a POST into a GET.
        for (const QByteArray &any : {QByteArray("GET"), method})
            target.on(any, "/api/new", HttpAnswer::json(QJsonObject{{"moved", true}}));
        // Only the headers every API request carries: the request's own decide.
        auto options = optionsFor(origin.baseUrl());
        options.headers = {{"Accept", "application/json"}};
        HttpClient client(options);

        RequestOptions request;
        request.method = method;
        request.path = QStringLiteral("/api/old");
        if (carried == QLatin1String("body"))
            request.body = QJsonValue(QJsonObject{{"password", "Lernen-B1-2024"}});
        if (carried == QLatin1String("authorization"))
            request.setHeader("Authorization", "Bearer secret");
        if (carried == QLatin1String("header"))
            request.setHeader("X-Session", "secret");
        if (carried == QLatin1String("flag"))
            request.sameOriginRedirectsOnly = true;

        if (followed) {
            const auto response = awaitTask(client.fetch(request));
            QCOMPARE(response.data.toObject().value("moved").toBool(), true);
            // The last request is the redirected one. Within the origin the log holds /api/old
            // before it, while the other server has seen only /api/new.
            const auto arrived = target.requests().value(target.requests().size() - 1);
            QCOMPARE(arrived.path, QStringLiteral("/api/new"));
            QCOMPARE(arrived.hasHeader("Authorization"), carried == QLatin1String("authorization"));
            if (carried == QLatin1String("body"))
                QCOMPARE(arrived.jsonBody(), (QJsonObject{{"password", "Lernen-B1-2024"}}));
        } else {
            const auto error = failureOf(client.fetch(request));
            QCOMPARE(error.kind(), HttpErrorKind::badResponse);
            // A redirect that isn't followed reaches the caller as a bad response with the 3xx
            // answer intact, so the status and Location can still be read.
            QCOMPARE(error.response()->statusCode, status);
            QCOMPARE(
                error.response()->header("Location"), std::optional<QByteArray>(other.url("/api/new").toEncoded()));
            // The header values used above contain this word; they must not leak into the error's
            // text, which may end up in a log.
            QVERIFY(!QString::fromUtf8(error.what()).contains(QLatin1String("secret")));
            QVERIFY2(other.requests().isEmpty(), "the request left its origin");
        }
    }

    void originsCompareSchemeHostAndPort_data()
    {
        QTest::addColumn<QString>("a");
        QTest::addColumn<QString>("b");
        QTest::addColumn<bool>("same");
        QTest::newRow("paths differ") << "https://api.example/a"
                                      << "https://api.example/b?x=1" << true;
        // 443 is the default port for https, so leaving it out or writing it names the same
        // origin.
        QTest::newRow("default port written out") << "https://api.example"
                                                  << "https://api.example:443/x" << true;
        QTest::newRow("host case") << "http://API.example:8080"
                                   << "http://api.example:8080" << true;
        QTest::newRow("another port") << "http://127.0.0.1:1000"
                                      << "http://127.0.0.1:1001" << false;
        QTest::newRow("another scheme") << "http://api.example"
                                        << "https://api.example" << false;
        // The second host begins with the whole of the first, so a comparison by prefix would
        // wrongly accept it.
        QTest::newRow("another host") << "https://api.example"
                                      << "https://api.example.evil" << false;
        // A URL without scheme and host has no origin, so it doesn't match even itself. The empty
        // URL below follows the same rule.
        QTest::newRow("relative") << "/api/x"
                                  << "/api/x" << false;
        QTest::newRow("empty") << ""
                               << "" << false;
    }
    void originsCompareSchemeHostAndPort()
    {
        QFETCH(QString, a);
        QFETCH(QString, b);
        QFETCH(bool, same);
        QCOMPARE(isSameOrigin(QUrl(a), QUrl(b)), same);
        // The comparison must give the same result with its arguments swapped.
        QCOMPARE(isSameOrigin(QUrl(b), QUrl(a)), same);
    }

    void urlsJoinBaseAndPath_data()
    {
        QTest::addColumn<QString>("base");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("url");
        QTest::newRow("plain") << "http://h:1"
                               << "/api/x"
                               << "http://h:1/api/x";
        QTest::newRow("base with slash") << "http://h:1/"
                                         << "/api/x"
                                         << "http://h:1/api/x";
        // The base's own path is kept in front. Standard URL resolution would drop it, because a
        // path that starts with a slash replaces the whole base path.
        QTest::newRow("base with prefix") << "http://h:1/__scope/t"
                                          << "/api/x"
                                          << "http://h:1/__scope/t/api/x";
        // A path that is already a full URL is used as it stands, and the base is ignored.
        QTest::newRow("absolute path") << "http://h:1"
                                       << "https://cdn.example/a.mp3"
                                       << "https://cdn.example/a.mp3";
        // Decoding %2F would turn the single segment "a/b" into two and address another resource.
        QTest::newRow("encoded id stays encoded") << "http://h:1"
                                                  << "/api/vocab/a%2Fb"
                                                  << "http://h:1/api/vocab/a%2Fb";
    }
    void urlsJoinBaseAndPath()
    {
        QFETCH(QString, base);
        QFETCH(QString, path);
        QFETCH(QString, url);
        HttpClientOptions options;
        options.baseUrl = base;
        HttpClient client(options);
        RequestOptions request;
        request.path = path;
        // Only the URL is worked out and nothing is sent, so the hosts in the table need not
        // exist. The fully encoded form is compared because a decoded one could hide a changed
        // escape.
        QCOMPARE(client.resolveUrl(request).toString(QUrl::FullyEncoded), url);
    }
};

// Provides a core application without a GUI, whose event loop the sockets and timers need. The moc
// include after it is required because the Q_OBJECT class is defined in a source file and not in a
// header.
QTEST_GUILESS_MAIN(TestHttpClient)
#include "tst_http_client.moc"
