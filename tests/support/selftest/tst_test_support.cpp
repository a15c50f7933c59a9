/*
 * Exercises the shared test helpers the way real tests use them: HTTP servers are called over
 * sockets, fake plugins through their platform interfaces, and QML pages are loaded, clicked and
 * audited in a PageHarness. The HTTP tests go through send or sendAndWait, which turn a finished
 * network reply into a Reply value to compare. Waiting is done with the event loop running, since
 * network replies, timers and QML updates are delivered by it. Servers, fakes and harnesses are
 * local to a test; the time-scale environment variable belongs to the whole process, so the tests
 * that change it put it back.
 */
#include "support/await_task.h"
#include "support/fake_app_directories.h"
#include "support/fake_app_links.h"
#include "support/fake_connectivity.h"
#include "support/fake_preferences.h"
#include "support/fake_secure_store.h"
#include "support/fake_url_opening.h"
#include "support/layout_audit.h"
#include "support/machine_time.h"
#include "support/page_harness.h"
#include "support/qml_warning_guard.h"
#include "support/scripted_http_server.h"
#include "support/source_paths.h"

#include "core/router/router.h"
#include "main/app_entry.h"
#include "vesk/platform/analytics.h"
#include "vesk/platform/audio_playback.h"
#include "vesk/platform/audio_recording.h"
#include "vesk/platform/channels.h"
#include "vesk/platform/raw_sound_output.h"
#include "vesk/platform/speech_to_text.h"
#include "vesk/platform/text_to_speech.h"
#include "vesk/platform/webrtc.h"

#include <QCoroNetworkReply>
#include <QDir>
#include <QElapsedTimer>
#include <QImage>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPointer>
#include <QQuickItem>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <limits>

using namespace std::chrono_literals;

namespace vesk::test {
namespace {

// Holds copies of what the tests compare, because the QNetworkReply itself is handed to
// deleteLater before the result is returned.
struct Reply {
    // Stays 0 when no HTTP response came, as after a time-out.
    int status = 0;
    QNetworkReply::NetworkError error = QNetworkReply::NoError;
    QByteArray body;
    QByteArray contentType;
    QNetworkReply *raw = nullptr; // valid until the next event loop turn only
    QList<QPair<QByteArray, QByteArray>> headers;

    // Returns the first header whose name matches without regard to case. An absent header and one
    // with an empty value both give an empty result.
    [[nodiscard]] QByteArray header(const QByteArray &name) const
    {
        for (const auto &[key, value] : headers) {
            if (key.compare(name, Qt::CaseInsensitive) == 0)
                return value;
        }
        return {};
    }
};

// Runs one request and returns its outcome. Method, URL, body and headers are taken by value so
// that the coroutine keeps its own copies while it is suspended; the network manager is a
// reference and must outlive the task. Network errors are not thrown but end up in the result's
// error field.
QCoro::Task<Reply> send(QNetworkAccessManager &network, QByteArray method, QUrl url, QByteArray body,
    QList<QPair<QByteArray, QByteArray>> headers, int timeoutMs)
{
    QNetworkRequest request(url);
    // When the transfer stalls for this long, Qt aborts the request, and it finishes with
    // OperationCanceledError.
    request.setTransferTimeout(timeoutMs);
    for (const auto &[name, value] : headers)
        request.setRawHeader(name, value);
    // A body counts as JSON unless the caller named another content type; a request without a body
    // gets no such header.
    if (!body.isEmpty() && !request.hasRawHeader("Content-Type"))
        request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/json"));
    // HEAD and GET through their own calls: QNetworkAccessManager expects a body for a
    // custom "HEAD".
    QNetworkReply *reply = nullptr;
    if (method == "HEAD")
        reply = network.head(request);
    else if (method == "GET")
        reply = network.get(request);
    else
        reply = network.sendCustomRequest(request, method, body);
    // Resumes when the reply has finished, whether it succeeded or failed.
    co_await reply;
    // Deletion waits for the event loop. The reads below do not suspend, so the reply is still
    // there for them.
    reply->deleteLater();
    Reply result;
    result.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    result.error = reply->error();
    // An aborted reply may be closed already; reading it would only log a warning, so the body
    // stays empty.
    if (reply->isOpen())
        result.body = reply->readAll();
    result.contentType = reply->header(QNetworkRequest::ContentTypeHeader).toByteArray();
    result.headers = reply->rawHeaderPairs();
    co_return result;
}

// No defaulted class arguments on a coroutine (g++ 12 destroys them twice inside co_await).
QCoro::Task<Reply> send(QNetworkAccessManager &network, QByteArray method, QUrl url)
{
    // This overload is a plain function, not a coroutine: it passes on the task of the long form,
    // with no body, no extra headers and a limit of 5 seconds.
    return send(network, std::move(method), std::move(url), {}, {}, 5000);
}

// Blocks the test until the task is done and returns its result. It can have default arguments
// because it is not a coroutine itself.
Reply sendAndWait(QNetworkAccessManager &network, const QByteArray &method, const QUrl &url,
    const QByteArray &body = {}, const QList<QPair<QByteArray, QByteArray>> &headers = {}, int timeoutMs = 5000)
{
    return awaitTask(send(network, method, url, body, headers, timeoutMs));
}

} // namespace

// A slot ending in _data supplies the rows for the slot of the same name. Each test builds the
// objects it needs, so none relies on another having run before.
class TestTestSupport : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // ---- ScriptedHttpServer ------------------------------------------------------------
    void scriptedAnswers_data()
    {
        QTest::addColumn<HttpAnswer>("answer");
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("contentType");
        QTest::addColumn<QByteArray>("body");

        // Bodies are compared byte for byte, so the JSON rows also pin the compact form without
        // spaces.
        QTest::newRow("json object") << HttpAnswer::json(QJsonObject{{"streak", 3}}) << 200
                                     << QByteArray("application/json") << QByteArray(R"({"streak":3})");
        QTest::newRow("json array, created") << HttpAnswer::json(QJsonArray{1, "zwei"}, 201) << 201
                                             << QByteArray("application/json") << QByteArray(R"([1,"zwei"])");
        // The text ends in the middle of an object and must arrive just so, neither repaired nor
        // refused.
        QTest::newRow("broken json") << HttpAnswer::jsonText("{\"a\":", 200) << 200 << QByteArray("application/json")
                                     << QByteArray("{\"a\":");
        // The dash and the umlauts show that the page is sent as UTF-8 and that the content type
        // says so.
        QTest::newRow("html error page") << HttpAnswer::html(
            QStringLiteral("<html><body>Bad Gateway – Grüße</body></html>"), 502)
                                         << 502 << QByteArray("text/html; charset=utf-8")
                                         << QStringLiteral("<html><body>Bad Gateway – Grüße</body></html>").toUtf8();
        QTest::newRow("raw text") << HttpAnswer::raw("plain", "text/plain") << 200 << QByteArray("text/plain")
                                  << QByteArray("plain");
        // A 204 carries neither a body nor a content type.
        QTest::newRow("no content") << HttpAnswer::empty() << 204 << QByteArray() << QByteArray();
        // An explicit Content-Type header has to take the place of the answer's own type rather
        // than be sent next to it.
        QTest::newRow("header overrides content type")
            << HttpAnswer::raw("x", "text/plain").withHeader("Content-Type", "application/problem+json") << 200
            << QByteArray("application/problem+json") << QByteArray("x");
    }

    void scriptedAnswers()
    {
        QFETCH(HttpAnswer, answer);
        QFETCH(int, status);
        QFETCH(QByteArray, contentType);
        QFETCH(QByteArray, body);

        ScriptedHttpServer server;
        // withHeader returns a changed copy, so every row gets the extra header without its own
        // data being touched.
        server.on("GET", "/api/thing", answer.withHeader("X-Request-Id", "r-17"));
        QNetworkAccessManager network;
        // The route was scripted without a query; the one sent here must not keep it from
        // matching.
        const auto reply = sendAndWait(network, "GET", server.url("/api/thing?lang=de"));
        QCOMPARE(reply.status, status);
        QCOMPARE(reply.contentType, contentType);
        QCOMPARE(reply.body, body);
        QCOMPARE(reply.header("X-Request-Id"), QByteArray("r-17"));
    }

    void unknownRouteAnswers404Json()
    {
        ScriptedHttpServer server;
        server.on("GET", "/api/known", HttpAnswer::json(QJsonObject{}));
        QNetworkAccessManager network;
        // The first pair has an unknown path, the second a known path with another method: both
        // parts must match. For the GET, send leaves the body "{}" out and only sets the content
        // type because of it.
        for (const auto &[method, path] :
            {std::pair<QByteArray, QString>{"GET", "/api/unknown"}, {"POST", "/api/known"}}) {
            const auto reply = sendAndWait(network, method, server.url(path), "{}");
            QCOMPARE(reply.status, 404);
            QCOMPARE(reply.contentType, QByteArray("application/json"));
            QCOMPARE(
                QJsonDocument::fromJson(reply.body).object().value("error").toString(), QStringLiteral("not_found"));
        }
        QCOMPARE(server.requests().size(), 2); // unscripted calls are logged too
    }

    void queuedAnswersInTurnThenTheLastRepeats()
    {
        ScriptedHttpServer server;
        // Three answers for four calls: the fourth has to get 503 with n = 3 once more.
        server.enqueue("POST", "/api/auth/refresh",
            {HttpAnswer::json(QJsonObject{{"n", 1}}, 401), HttpAnswer::json(QJsonObject{{"n", 2}}),
                HttpAnswer::json(QJsonObject{{"n", 3}}, 503)});
        QNetworkAccessManager network;
        QList<int> statuses;
        QList<int> numbers;
        for (int i = 0; i < 4; ++i) {
            const auto reply = sendAndWait(network, "POST", server.url("/api/auth/refresh"), "{}");
            statuses.append(reply.status);
            numbers.append(QJsonDocument::fromJson(reply.body).object().value("n").toInt());
        }
        QCOMPARE(statuses, QList<int>({401, 200, 503, 503}));
        QCOMPARE(numbers, QList<int>({1, 2, 3, 3}));

        // Scripting the route again starts a new queue.
        server.on("POST", "/api/auth/refresh", HttpAnswer::json(QJsonObject{{"n", 9}}));
        // If the old queue were still in force, this call would get its last answer, n = 3, and
        // not 9.
        QCOMPARE(QJsonDocument::fromJson(sendAndWait(network, "POST", server.url("/api/auth/refresh"), "{}").body)
                     .object()
                     .value("n")
                     .toInt(),
            9);
    }

    void handlerAnswersFromTheRequest()
    {
        ScriptedHttpServer server;
        // The answer is built from the query, the JSON body and a header, so all three must be
        // parsed before the handler runs. The header is asked for in lower case though the client
        // sends it capitalised.
        server.onRequest("PUT", "/api/echo", [](const RecordedRequest &request) {
            QJsonObject echo{{"page", request.query.queryItemValue("page")}, {"got", request.jsonBody().value("text")}};
            return HttpAnswer::json(echo, request.header("authorization").isEmpty() ? 401 : 200);
        });
        QNetworkAccessManager network;
        const auto reply = sendAndWait(
            network, "PUT", server.url("/api/echo?page=2"), R"({"text":"Hallo"})", {{"Authorization", "Bearer abc"}});
        QCOMPARE(reply.status, 200);
        // QJsonObject keeps its keys sorted, so "got" comes before "page" despite the order of
        // insertion. The page is a string because query values are text.
        QCOMPARE(reply.body, QByteArray(R"({"got":"Hallo","page":"2"})"));
        // Without the Authorization header the same handler answers 401.
        QCOMPARE(sendAndWait(network, "PUT", server.url("/api/echo"), "{}").status, 401);
    }

    void requestLog()
    {
        ScriptedHttpServer server;
        server.on("POST", "/api/writing/submit", HttpAnswer::json(QJsonObject{{"id", "a1"}}, 201));
        // The spy is set up before the first request so that it counts from the start.
        QSignalSpy received(&server, &ScriptedHttpServer::requestReceived);
        QNetworkAccessManager network;
        // This route has no script; its 404 does not matter here, only that the request is logged
        // with query and headers.
        sendAndWait(
            network, "GET", server.url("/api/progress/me?week=12&lang=de"), {}, {{"Authorization", "Bearer t1"}});
        sendAndWait(network, "POST", server.url("/api/writing/submit"), R"({"text":"Liebe Anna, ß"})",
            {{"X-Client-Attempt-Id", "c-9"}});

        const auto log = server.requests();
        QCOMPARE(log.size(), 2);
        // The signal comes once for each logged request.
        QCOMPARE(received.size(), 2);
        QCOMPARE(log[0].method, QByteArray("GET"));
        QCOMPARE(log[0].path, QStringLiteral("/api/progress/me"));
        QCOMPARE(log[0].query.queryItemValue("week"), QStringLiteral("12"));
        QCOMPARE(log[0].query.queryItemValue("lang"), QStringLiteral("de"));
        QCOMPARE(log[0].header("authorization"), QByteArray("Bearer t1"));
        QVERIFY(log[0].body.isEmpty());
        QCOMPARE(log[1].method, QByteArray("POST"));
        // The ß must survive the way through UTF-8 and JSON unharmed.
        QCOMPARE(log[1].jsonBody().value("text").toString(), QStringLiteral("Liebe Anna, ß"));
        QCOMPARE(log[1].header("X-CLIENT-ATTEMPT-ID"), QByteArray("c-9"));
        // Headers belong to one request: the token sent with the GET must not show up on the POST.
        QVERIFY(!log[1].hasHeader("Authorization"));

        // The method is given in lower case and still finds the POST, so counting ignores its
        // case.
        QCOMPARE(server.requestCount("post", "/api/writing/submit"), 1);
        // The GET in the log went to another path, so method and path are counted together.
        QCOMPARE(server.requestCount("GET", "/api/writing/submit"), 0);
        server.clearLog();
        QVERIFY(server.requests().isEmpty());
    }

    void delayedAnswersLeaveTheLoopRunning()
    {
        ScriptedHttpServer server;
        server.on("GET", "/slow", HttpAnswer::json(QJsonObject{{"slow", true}}).after(400ms));
        server.on("GET", "/fast", HttpAnswer::json(QJsonObject{{"fast", true}}));
        QNetworkAccessManager network;

        QStringList order;
        QElapsedTimer elapsed;
        elapsed.start();
        qint64 slowAt = -1;
        // The request starts right away, while the callback runs later from the event loop and
        // writes to the locals by reference. Until then slowAt keeps its -1, which the checks
        // below read as "not answered yet".
        send(network, "GET", server.url("/slow")).then([&](const Reply &reply) {
            slowAt = elapsed.elapsed();
            order.append(QStringLiteral("slow %1").arg(reply.status));
        });
        // Makes sure the slow request has reached the server before the fast one is sent;
        // otherwise the order of the answers would prove nothing.
        QTRY_COMPARE_WITH_TIMEOUT(server.pendingAnswers(), 1, 5000);
        // While the slow answer waits, the loop serves timers and other requests.
        bool timerFired = false;
        QTimer::singleShot(20, [&] { timerFired = true; });
        const auto fast = sendAndWait(network, "GET", server.url("/fast"));
        order.append(QStringLiteral("fast %1").arg(fast.status));
        // The fast answer may well arrive within the timer's 20 ms, so the timer gets up to a
        // second more.
        QVERIFY(timerFired || test::waitFor([&] { return timerFired; }, 1000));
        // Still unanswered: neither the fast request nor the timer had to wait for the slow
        // answer.
        QVERIFY(slowAt < 0);

        QTRY_VERIFY_WITH_TIMEOUT(slowAt >= 0, 5000);
        QCOMPARE(order, QStringList({"fast 200", "slow 200"}));
        // The clock was started before the request was sent, so the measured time cannot be
        // shorter than the 400 ms delay.
        QVERIFY2(slowAt >= 400, qPrintable(QString::number(slowAt)));
        QCOMPARE(server.pendingAnswers(), 0);
    }

    void headAnswersWithoutBody()
    {
        ScriptedHttpServer server;
        server.on("HEAD", "/health", HttpAnswer::json(QJsonObject{{"ok", true}}));
        server.on("GET", "/health", HttpAnswer::json(QJsonObject{{"ok", true}}));
        QNetworkAccessManager network;
        // The GET after the HEAD runs on the same kept-alive connection; a stray body would
        // corrupt it.
        for (int i = 0; i < 3; ++i) {
            // Status and error are both checked, as a garbled connection would show up as an error
            // of the reply.
            const auto head = sendAndWait(network, "HEAD", server.url("/health"));
            QCOMPARE(head.error, QNetworkReply::NoError);
            QCOMPARE(head.status, 200);
            // The length of {"ok":true}, 11 bytes: a HEAD announces the size a GET would send, yet
            // sends none of it.
            QCOMPARE(head.header("Content-Length"), QByteArray("11"));
            QVERIFY(head.body.isEmpty());
            const auto get = sendAndWait(network, "GET", server.url("/health"));
            QCOMPARE(get.error, QNetworkReply::NoError);
            QCOMPARE(get.status, 200);
            QCOMPARE(get.body, QByteArray(R"({"ok":true})"));
        }
    }

    void serverGoneWhileAnAnswerWaits()
    {
        // Held by pointer so that the server can be destroyed halfway through while the client
        // lives on.
        auto server = std::make_unique<ScriptedHttpServer>();
        server->on("GET", "/slow", HttpAnswer::json(QJsonObject{}).after(300ms));
        QNetworkAccessManager network;
        std::optional<Reply> reply;
        send(network, "GET", server->url("/slow")).then([&](const Reply &r) { reply = r; });
        // The answer must already be waiting on its timer when the server goes; without this wait
        // the request might not have arrived yet.
        QTRY_COMPARE_WITH_TIMEOUT(server->pendingAnswers(), 1, 5000);
        server.reset();
        QTRY_VERIFY_WITH_TIMEOUT(reply.has_value(), 5000);
        // The client must be told that its connection is gone instead of being left to wait.
        QVERIFY(reply->error != QNetworkReply::NoError);
        // 400 ms reaches past the 300 ms delay of the answer, so its timer would have fired by
        // now.
        QTest::qWait(400); // the dropped answer's timer must not fire into freed memory
    }

    void silentServerNeverAnswers()
    {
        SilentTcpServer silent;
        ScriptedHttpServer scripted;
        // Both servers run at the same time, each on a port of its own.
        QVERIFY(silent.port() != scripted.port());
        QNetworkAccessManager network;
        QElapsedTimer elapsed;
        elapsed.start();
        // The server takes the request and stays silent, so only the 300 ms limit can end the
        // call. Resolving "/api/x" keeps the host and port of the base URL.
        const auto reply
            = sendAndWait(network, "POST", silent.baseUrl().resolved(QUrl("/api/x")), R"({"a":1})", {}, 300);
        QVERIFY2(
            elapsed.elapsed() >= 250, qPrintable(QString::number(elapsed.elapsed()))); // timers may fire a little early
        QCOMPARE(reply.error, QNetworkReply::OperationCanceledError); // the transfer time-out
        // No response line was received, so there is no status to report.
        QCOMPARE(reply.status, 0);
        // At least one, because the client decides how many connections it opens.
        QVERIFY(silent.connectionCount() >= 1);
        QVERIFY(silent.bytesReceived() > 0);
    }

    // ---- FakePluginRegistry ------------------------------------------------------------
    void registryHasEveryChannelInHostOrder()
    {
        FakePluginRegistry plugins;
        // Compares two lists, so the order of the channels counts as well as their presence.
        QCOMPARE(plugins.channels(), platform::channels::registrationOrder());
        // Comparing addresses shows that code asking the registry gets the very fake the test
        // scripts, not a second one of the same type.
        QCOMPARE(
            plugins.find<platform::PreferencesPlugin>(platform::channels::preferences), &plugins.fakePreferences());
        QCOMPARE(
            plugins.find<platform::SecureStorePlugin>(platform::channels::secureStore), &plugins.fakeSecureStore());
        QCOMPARE(
            plugins.find<platform::ConnectivityPlugin>(platform::channels::connectivity), &plugins.fakeConnectivity());
        QCOMPARE(plugins.find<platform::AppLinksPlugin>(platform::channels::appLinks), &plugins.fakeAppLinks());
        QCOMPARE(plugins.find<platform::UrlOpeningPlugin>(platform::channels::urlOpening), &plugins.fakeUrlOpening());
        QCOMPARE(plugins.find<platform::AppDirectoriesPlugin>(platform::channels::appDirectories),
            &plugins.fakeAppDirectories());
    }

    void unavailableKindsThrow()
    {
        FakePluginRegistry plugins;
        namespace ch = platform::channels;
        // True only if the call throws PluginUnavailableError for the given channel. A call that
        // returns normally gives false, and an exception of another type is not caught here.
        auto expectUnavailable = [](const QString &channel, auto &&call) {
            try {
                call();
            } catch (const platform::PluginUnavailableError &error) {
                return error.channel() == channel;
            }
            return false;
        };
        // The error of an asynchronous call has to come out of awaitTask like that of a direct
        // call, so that one helper serves both.
        QVERIFY(expectUnavailable(ch::audioPlayback, [&] {
            awaitTask(plugins.require<platform::AudioPlaybackPlugin>(ch::audioPlayback).play(QUrl("file:///a.mp3")));
        }));
        QVERIFY(expectUnavailable(ch::analytics,
            [&] { awaitTask(plugins.require<platform::AnalyticsPlugin>(ch::analytics).logEvent("e", {})); }));
        // A synchronous call: it has to throw by itself, with no task to carry the error.
        QVERIFY(expectUnavailable(ch::analyticsCore,
            [&] { (void)plugins.require<platform::AnalyticsCorePlugin>(ch::analyticsCore).isAppInitialized(); }));
        QVERIFY(expectUnavailable(ch::rawSoundOutput,
            [&] { plugins.require<platform::RawSoundOutputPlugin>(ch::rawSoundOutput).start(16000, 1); }));
        QVERIFY(expectUnavailable(ch::textToSpeech,
            [&] { awaitTask(plugins.require<platform::TextToSpeechPlugin>(ch::textToSpeech).speak("Hallo")); }));
        QVERIFY(expectUnavailable(ch::webRtc,
            [&] { awaitTask(plugins.require<platform::WebRtcPlugin>(ch::webRtc).createPeerConnection({})); }));
        QVERIFY(expectUnavailable(ch::audioRecording,
            [&] { awaitTask(plugins.require<platform::AudioRecordingPlugin>(ch::audioRecording).stop()); }));
        QVERIFY(expectUnavailable(ch::speechToText,
            [&] { awaitTask(plugins.require<platform::SpeechToTextPlugin>(ch::speechToText).initialize({}, {})); }));
    }

    void fakePreferences()
    {
        FakePreferences preferences;
        // One value of each supported type, to be read back below by the getter that fits.
        preferences.setString("language", "fr");
        preferences.setInt("streak", 4);
        preferences.setBool("sounds", false);
        preferences.setDouble("volume", 0.5);
        preferences.setStringList("recent", {"a", "b"});
        QCOMPARE(preferences.getString("language"), std::optional<QString>("fr"));
        QCOMPARE(preferences.getInt("streak"), std::optional<qint64>(4));
        QCOMPARE(preferences.getBool("sounds"), std::optional<bool>(false));
        QCOMPARE(preferences.getDouble("volume"), std::optional<double>(0.5));
        QCOMPARE(preferences.getStringList("recent"), std::optional<QStringList>({"a", "b"}));
        // Another type or no value reads as nothing.
        QCOMPARE(preferences.getString("streak"), std::nullopt);
        QCOMPARE(preferences.getInt("language"), std::nullopt);
        QCOMPARE(preferences.getBool("missing"), std::nullopt);

        // Arms one failure. The write that meets it must throw and leave the stored value as it
        // was; the write after that works again.
        preferences.failNextWrite("disk full");
        QVERIFY_THROWS_EXCEPTION(platform::PreferencesError, preferences.setString("language", "de"));
        QCOMPARE(preferences.getString("language"), std::optional<QString>("fr")); // unchanged
        preferences.setString("language", "de"); // only the next write failed
        QCOMPARE(preferences.getString("language"), std::optional<QString>("de"));

        // Removing counts as a write too: it uses up the armed failure and keeps the key, so the
        // second remove succeeds.
        preferences.failNextWrite();
        QVERIFY_THROWS_EXCEPTION(platform::PreferencesError, preferences.remove("streak"));
        QVERIFY(preferences.contains("streak"));
        preferences.remove("streak");
        QVERIFY(!preferences.contains("streak"));
        // The keys come back in alphabetical order, not in the order they were set, and the
        // removed "streak" is gone.
        QCOMPARE(preferences.keys(), QStringList({"language", "recent", "sounds", "volume"}));
    }

    void fakeSecureStore()
    {
        FakeSecureStore store;
        awaitTask(store.write("access_token", "t1"));
        QCOMPARE(awaitTask(store.read("access_token")), std::optional<QString>("t1"));
        // A missing key is no error but an empty optional.
        QCOMPARE(awaitTask(store.read("missing")), std::nullopt);

        // Unlike the preferences' single failure, this refusal lasts: the write and the remove
        // that follow both fail.
        store.refuseWrites("-25308", "User interaction is not allowed.");
        try {
            awaitTask(store.write("access_token", "t2"));
            // Reached only if the write did not throw. A try block is used here because the code
            // and message of the error are checked as well.
            QFAIL("the write was not refused");
        } catch (const platform::SecureStoreError &error) {
            QCOMPARE(error.code(), QStringLiteral("-25308"));
            QCOMPARE(error.message(), QStringLiteral("User interaction is not allowed."));
        }
        QVERIFY_THROWS_EXCEPTION(platform::SecureStoreError, awaitTask(store.remove("access_token")));
        // Neither the refused write nor the refused remove changed the stored token.
        QCOMPARE(store.value("access_token"), std::optional<QString>("t1"));

        store.failReads("-25300", "not found");
        QVERIFY_THROWS_EXCEPTION(platform::SecureStoreError, awaitTask(store.read("access_token")));
        // Lifts the refusal of writes and the failing of reads together; the read and the removes
        // below depend on both.
        store.clearFailures();
        QCOMPARE(awaitTask(store.read("access_token")), std::optional<QString>("t1"));
        awaitTask(store.remove("access_token"));
        awaitTask(store.remove("access_token")); // removing an absent key succeeds
        QVERIFY(!store.contains("access_token"));
    }

    void fakeConnectivityLinksAndUrls()
    {
        FakeConnectivity connectivity;
        // Queued results go first and the general setting answers once they are used up: false and
        // true from the queue, then false from setReachable. The second probe shows that the queue
        // outranks the setting.
        connectivity.queueProbeResults({false, true});
        connectivity.setReachable(false);
        platform::ConnectivityProbe probe{QUrl("http://127.0.0.1:1/health"), 1500ms, {}, 204};
        QList<bool> results;
        for (int i = 0; i < 3; ++i)
            results.append(awaitTask(connectivity.probe(probe)));
        QCOMPARE(results, QList<bool>({false, true, false}));
        QCOMPARE(connectivity.probes().size(), 3);
        // The fake keeps each probe as it was passed in, so a test can check what the app asked
        // for.
        QCOMPARE(connectivity.probes().first().successStatus, 204);

        int changes = 0;
        {
            // The subscription lasts as long as this object. Leaving the block ends it, and the
            // change sent after that is no longer counted.
            auto subscription = connectivity.onNetworkChanged([&] { ++changes; });
            connectivity.emitNetworkChanged();
            QCOMPARE(changes, 1);
        }
        connectivity.emitNetworkChanged(); // the subscription is gone
        QCOMPARE(changes, 1);

        FakeAppLinks links;
        QCOMPARE(links.initialLink(), std::nullopt);
        links.setInitialLink(QUrl("vesk://room/abc"));
        QCOMPARE(links.initialLink(), std::optional<QUrl>(QUrl("vesk://room/abc")));
        QList<QUrl> received;
        // The handle has to be kept in a variable, as a discarded one would end the subscription
        // at once.
        auto subscription = links.onLink([&](const QUrl &url) { received.append(url); });
        links.emitLink(QUrl("vesk://room/xyz"));
        // Only the link emitted after subscribing arrives; the initial link is not repeated to
        // listeners.
        QCOMPARE(received, QList<QUrl>({QUrl("vesk://room/xyz")}));

        FakeUrlOpening urls;
        QVERIFY(urls.open(QUrl("https://example.org/help")));
        // From here on opening fails, but the attempt is recorded all the same, as the list of two
        // URLs shows.
        urls.setOpenSucceeds(false);
        QVERIFY(!urls.open(QUrl("mailto:team@example.org")));
        QCOMPARE(urls.openedUrls(), QList<QUrl>({QUrl("https://example.org/help"), QUrl("mailto:team@example.org")}));

        FakeAppDirectories directories;
        const auto cache = directories.cacheDirectory();
        QVERIFY(QDir(cache).exists());
        // Everything lies below the fake's own root, away from the directories of the user.
        QVERIFY(cache.startsWith(directories.rootPath()));
        QVERIFY(directories.applicationSupportDirectory() != cache);
    }

    // ---- PageHarness -------------------------------------------------------------------
    void pageHarnessClicksAndScreenshots()
    {
        int setupCalls = 0;
        QQmlEngine *setupEngine = nullptr;
        // The setup callback gets the engine while the harness is being built, before a page is
        // loaded, so a test can prepare the engine for its page.
        PageHarness page(PageHarness::Options{QSize(360, 240), [&](QQmlEngine &engine) {
                                                  ++setupCalls;
                                                  setupEngine = &engine;
                                              }});
        QCOMPARE(setupCalls, 1);
        QCOMPARE(setupEngine, &page.engine());
        // While the harness exists, the app's global registry is the one with the fakes; app code
        // that asks for a plugin reaches them without further set-up.
        QCOMPARE(&vesk::pluginRegistry(), static_cast<platform::PluginRegistry *>(&page.plugins()));

        const QByteArray qml = R"(
import QtQuick
import QtQuick.Controls.Basic
Rectangle {
    objectName: "page"
    property string greeting: "Hallo"
    property int clicks: 0
    color: "#F6F7FB"
    Column {
        anchors.centerIn: parent
        spacing: 8
        Label { objectName: "status"; text: greeting + " " + clicks; textFormat: Text.PlainText }
        Button { objectName: "increment"; text: "Weiter"; onClicked: clicks += 1 }
        TextField { objectName: "name"; width: 200 }
    }
    Timer { interval: 50; running: true; onTriggered: late.visible = true }
    Label { id: late; objectName: "late"; visible: false; text: "später" }
}
)";
        // The initial property replaces the "Hallo" written in the page, so the label starts as
        // "Grüß dich 0".
        QVERIFY2(page.loadInline(qml, {{"greeting", "Grüß dich"}}), qPrintable(page.errors()));
        // The page sets no size of its own: the harness fits the root item to its window.
        QCOMPARE(page.rootItem()->size(), QSizeF(360, 240));
        auto *status = page.findItem("status");
        QVERIFY(status);
        QCOMPARE(status->property("text").toString(), QStringLiteral("Grüß dich 0"));
        QVERIFY(page.find<QQuickItem>("increment"));
        QVERIFY(!page.findItem("nothing"));

        QVERIFY(page.click("increment"));
        QVERIFY(page.click("increment"));
        QTRY_COMPARE(status->property("text").toString(), QStringLiteral("Grüß dich 2"));
        // A name that is not on the page makes click return false rather than fail the test by
        // itself.
        QVERIFY(!page.click("nothing"));

        // The text holds a letter outside ASCII, a space and a digit, all of which must reach the
        // field.
        QVERIFY(page.typeText("name", QStringLiteral("Jörg 7")));
        QCOMPARE(page.findItem("name")->property("text").toString(), QStringLiteral("Jörg 7"));
        // Goes to the field that typeText left focused and takes away the 7; the space before it
        // stays.
        page.pressKey(Qt::Key_Backspace);
        QCOMPARE(page.findItem("name")->property("text").toString(), QStringLiteral("Jörg "));

        QVERIFY(!page.findItem("late")->isVisible());
        // The item is there from the start but hidden until the page's 50 ms timer shows it.
        QVERIFY(page.waitForItem("late", 2000));

        const auto path = page.screenshot("support selftest/page");
        QVERIFY(!path.isEmpty());
        // The space and the slash of the name both turn into underscores, so a name cannot lead
        // into a subdirectory.
        QVERIFY(path.endsWith("support_selftest_page.png"));
        // The file must be complete before QImage reads it, hence the wait.
        QVERIFY(page.waitForScreenshot());
        QImage shot(path);
        QCOMPARE(shot.size(), QSize(360, 240));
        // Five pixels in from the lower right corner, clear of the centred column and of the label
        // at the top left.
        QCOMPARE(shot.pixelColor(355, 235), QColor("#F6F7FB")); // the page itself, not an empty window
    }

    // The router's view lets the pages of the shell's branches go with deleteLater. They must go
    // with the page, while their engine and what they read still live: a page that animated on
    // after its engine went crashed at the next animation tick.
    void pageHarnessLetsGoOfShellPagesWithThePage_data()
    {
        QTest::addColumn<bool>("whileTheHarnessLives");
        QTest::newRow("another page loaded") << true;
        QTest::newRow("the harness destroyed") << false;
    }
    void pageHarnessLetsGoOfShellPagesWithThePage()
    {
        QFETCH(bool, whileTheHarnessLives);
        RouteDefinition route;
        route.path = QStringLiteral("/animated");
        route.name = QStringLiteral("animated");
        route.page = QUrl::fromLocalFile(QDir(testSourceDir()).filePath("AnimatedPage.qml")).toString();
        ShellRoute shell;
        shell.branches.push_back({{}, {route}});
        RouterConfig config;
        // The router starts at the animated page, so showing its view is enough and no navigation
        // is needed.
        config.initialLocation = route.path;
        config.routes.emplace_back(std::move(shell));
        // Declared before the harness and thus destroyed after it, since the loaded view holds a
        // pointer to the router.
        Router router(std::move(config));

        // A QPointer turns null when its object is destroyed, so the test can ask about the page
        // without touching freed memory.
        QPointer<QObject> shown;
        {
            auto page = std::make_unique<PageHarness>();
            QVERIFY2(page->loadInline("import QtQuick\nimport Vesk\nRouterView { anchors.fill: parent }",
                         {{"router", QVariant::fromValue(&router)}}),
                qPrintable(page->errors()));
            QVERIFY(page->waitForItem("animatedPage"));
            shown = page->findObject("animatedPage");
            QVERIFY(shown);
            if (whileTheHarnessLives) {
                // Loading another page must have destroyed the old one by the time the call
                // returns, with the harness and its engine still alive.
                QVERIFY2(page->loadInline("import QtQuick\nItem {}"), qPrintable(page->errors()));
                QVERIFY(!shown);
                return;
            }
        }
        // Reached by the other row only, after the end of the block has destroyed the harness
        // together with its page.
        QVERIFY(!shown);
    }

    void pageHarnessReportsLoadErrors()
    {
        PageHarness page;
        // Three ways to fail: an unknown property, a file that does not exist, and valid QML whose
        // root is not an Item. Each returns false and leaves its reason in errors().
        QVERIFY(!page.loadInline("import QtQuick\nItem { undefinedProperty: 1 }"));
        QVERIFY2(page.errors().contains("undefinedProperty"), qPrintable(page.errors()));
        QVERIFY(!page.load(QUrl("qrc:/qt/qml/Vesk/NoSuchPage.qml")));
        QVERIFY(!page.errors().isEmpty());
        QVERIFY(!page.loadInline("import QtQuick\nQtObject {}"));
        QVERIFY(page.errors().contains("not an Item"));
        // A failed load leaves no root item behind.
        QVERIFY(!page.rootItem());

        // A page of the app's own module loads by its resource URL.
        QVERIFY2(page.load(QUrl("qrc:/qt/qml/Vesk/Core/router/RoutePlaceholderPage.qml")), qPrintable(page.errors()));
        // The same harness still loads a proper page after the failed attempts.
        QVERIFY(page.waitForItem("routePlaceholderTitle"));
    }

    // The factor scripts/test hands the tests, and the waits it scales.
    void timeScaleFollowsTheSetting_data()
    {
        QTest::addColumn<QByteArray>("setting");
        QTest::addColumn<double>("scale");
        QTest::addColumn<int>("tenSeconds");
        QTest::addColumn<int>("oneMs");
        // The null byte array stands for an unset variable; the test tells it from a set one with
        // isNull().
        QTest::newRow("unset") << QByteArray() << 1.0 << 10000 << 1;
        QTest::newRow("as written") << QByteArray("1") << 1.0 << 10000 << 1;
        QTest::newRow("one of two cores busy") << QByteArray("2") << 2.0 << 20000 << 2;
        // One millisecond becomes 1.5 and is rounded up to 2, so that a scaled wait is never
        // shorter than asked.
        QTest::newRow("a fraction, rounded up") << QByteArray("1.5") << 1.5 << 15000 << 2;
        // 1.1 ms is rounded up to 2, but 10000 ms must become 11000 and not 11001.
        QTest::newRow("spaces, and no rounding error added") << QByteArray(" 1.1\n") << 1.1 << 11000 << 2;
        QTest::newRow("below one shortens nothing") << QByteArray("0.5") << 1.0 << 10000 << 1;
        QTest::newRow("not a number") << QByteArray("fast") << 1.0 << 10000 << 1;
        // Both "inf" and "nan" convert to a double without error, so they have to be turned away
        // separately.
        QTest::newRow("infinite") << QByteArray("inf") << 1.0 << 10000 << 1;
        QTest::newRow("nan") << QByteArray("nan") << 1.0 << 10000 << 1;
    }

    void timeScaleFollowsTheSetting()
    {
        QFETCH(QByteArray, setting);
        QFETCH(double, scale);
        QFETCH(int, tenSeconds);
        QFETCH(int, oneMs);
        // First the parsing alone, then below the same setting by way of the environment.
        QCOMPARE(timeScaleFrom(setting), scale);

        const QByteArray runs = qgetenv("VESK_TEST_TIME_SCALE");
        // Kept besides the value, because qgetenv returns an empty array both for an empty and for
        // an unset variable.
        const bool wasSet = qEnvironmentVariableIsSet("VESK_TEST_TIME_SCALE");
        // Runs on every way out, also when a failed QCOMPARE returns early; otherwise the later
        // tests would wait by this row's factor.
        const auto restore = qScopeGuard([&] {
            if (wasSet)
                qputenv("VESK_TEST_TIME_SCALE", runs);
            else
                qunsetenv("VESK_TEST_TIME_SCALE");
        });
        if (setting.isNull())
            qunsetenv("VESK_TEST_TIME_SCALE");
        else
            qputenv("VESK_TEST_TIME_SCALE", setting);
        // The rows run in one process with different settings, so the factor must be read afresh;
        // a value cached from the first row would fail here.
        QCOMPARE(timeScale(), scale);
        QCOMPARE(scaledMs(10000), tenSeconds);
        QCOMPARE(scaledMs(1), oneMs);
        QCOMPARE(scaled(10s), std::chrono::milliseconds(tenSeconds));
        // The largest int times 2 does not fit into an int, so the result has to stop at the limit
        // instead of overflowing.
        QCOMPARE(scaledMs(std::numeric_limits<int>::max()), std::numeric_limits<int>::max());
    }

    // Qt Test's QTRY waits are scaled in every test source (scaled_try.h): a condition that
    // holds after half a second meets a QTRY of 100 ms at a factor of 60. Unscaled, the QTRY would
    // give up after 100 ms and look on for 200 ms more.
    void qtryWaitsFollowTheScale()
    {
        const QByteArray runs = qgetenv("VESK_TEST_TIME_SCALE");
        const bool wasSet = qEnvironmentVariableIsSet("VESK_TEST_TIME_SCALE");
        const auto restore = qScopeGuard([&] {
            if (wasSet)
                qputenv("VESK_TEST_TIME_SCALE", runs);
            else
                qunsetenv("VESK_TEST_TIME_SCALE");
        });
        // Turns the 100 ms of the QTRY below into 6 seconds, well beyond the 500 ms the timer
        // takes.
        qputenv("VESK_TEST_TIME_SCALE", "60");
        bool held = false;
        QTimer::singleShot(500, this, [&held] { held = true; });
        QTRY_VERIFY_WITH_TIMEOUT(held, 100);
    }

    // ---- QmlWarningGuard ---------------------------------------------------------------
    void ownQmlFiles_data()
    {
        QTest::addColumn<QUrl>("url");
        QTest::addColumn<bool>("own");
        const QDir root(sourceRoot());
        QTest::newRow("an app module") << QUrl("qrc:/qt/qml/Vesk/Vocab/VocabQuizResultPage.qml") << true;
        // Qt's own QML is a resource too, so the scheme alone does not make a file ours.
        QTest::newRow("Qt's controls") << QUrl("qrc:/qt-project.org/imports/QtQuick/Controls/Basic/Button.qml")
                                       << false;
        QTest::newRow("a test page") << QUrl::fromLocalFile(root.filePath("tests/app/kit_gallery/KitGallery.qml"))
                                     << true;
        QTest::newRow("an app source") << QUrl::fromLocalFile(root.filePath("app/main/VeskAppRoot.qml")) << true;
        // The build directory lies inside the source tree but is left out, so being below the root
        // is not enough.
        QTest::newRow("an inline page in the build tree")
            << QUrl::fromLocalFile(root.filePath("build/tests/InlinePage.qml")) << false;
        QTest::newRow("elsewhere") << QUrl::fromLocalFile("/tmp/app/Page.qml") << false;
    }
    void ownQmlFiles()
    {
        QFETCH(QUrl, url);
        QFETCH(bool, own);
        QCOMPARE(isOwnQmlFile(url), own);
    }

    // What the harness's guard reports, the layout audit lists; a page that is not ours is left
    // to its test.
    void qmlWarningsOfOurFilesAreReported_data()
    {
        QTest::addColumn<QString>("fault");
        QTest::addColumn<QString>("expected");
        QTest::newRow("type error") << "typeError"
                                    << "TypeError: Cannot read property 'width' of null";
        QTest::newRow("binding loop") << "bindingLoop"
                                      << "Binding loop detected";
        QTest::newRow("a missing bundled picture") << "missingPicture"
                                                   << "Cannot open: qrc:/no/such/picture.png";
        // An empty expectation means that nothing may be reported: whether the network can be
        // reached is not the page's fault.
        QTest::newRow("a network picture out of reach") << "networkPicture" << QString();
    }
    void qmlWarningsOfOurFilesAreReported()
    {
        QFETCH(QString, fault);
        QFETCH(QString, expected);
        PageHarness page;
        auto *guard = QmlWarningGuard::of(&page.engine());
        QVERIFY(guard);
        QList<QmlWarning> reported;
        // Takes the place of the guard's usual reaction, which would fail this test. It has to be
        // set before the load, since warnings can come up while the page is being built.
        guard->setReport([&](const QmlWarning &warning) { reported << warning; });
        const auto file = QUrl::fromLocalFile(QDir(testSourceDir()).filePath("QmlWarningPage.qml"));
        QVERIFY2(page.load(file, {{"fault", fault}}), qPrintable(page.errors()));
        if (expected.isEmpty()) {
            // Image.Error: the load failed, and said so if it would.
            QTRY_COMPARE(page.findItem("picture")->property("status").toInt(), 3);
            // Gives a late warning time to arrive before its absence is checked.
            QTest::qWait(100);
            QVERIFY(reported.isEmpty());
            return;
        }
        // A warning may follow only after the load has returned, so the list is awaited.
        QTRY_VERIFY(!reported.isEmpty());
        QCOMPARE(reported.first().url, file);
        QVERIFY2(reported.first().text.contains(expected), qPrintable(reported.first().text));
        QCOMPARE(guard->warnings(), reported);
        // The audit adds the guard's warnings behind its layout findings, so the warning is the
        // last one; its path is just the file name.
        const auto findings = auditLayout(page.rootItem());
        QVERIFY(!findings.isEmpty());
        QCOMPARE(findings.last().kind, QStringLiteral("qml-warning"));
        QCOMPARE(findings.last().path, QStringLiteral("QmlWarningPage.qml"));

        reported.clear();
        // The same kind of TypeError as in the first row, but from inline QML, which does not
        // count as one of our files.
        QVERIFY2(page.loadInline("import QtQuick\nItem { property var none: null; width: none.width }"),
            qPrintable(page.errors()));
        QTest::qWait(50);
        QVERIFY(reported.isEmpty());
    }

    // Left to itself, the guard fails the running test.
    void aQmlWarningFailsTheTest()
    {
        PageHarness page;
        // Must come before the load, because the guard reports its failure while the load is
        // running. If the guard stayed quiet, the QVERIFY2 would pass against the expectation, and
        // Qt Test counts an unexpected pass as a failure.
        QEXPECT_FAIL("", "the page's TypeError fails this test", Continue);
        QVERIFY2(page.load(QUrl::fromLocalFile(QDir(testSourceDir()).filePath("QmlWarningPage.qml")),
                     {{"fault", "typeError"}}),
            qPrintable(page.errors()));
    }
};

} // namespace vesk::test

QTEST_MAIN(vesk::test::TestTestSupport)
#include "tst_test_support.moc"
