// The examiner's live services against the stand-in backend: the live-token request and its
// readers, the refusals and failures a start can meet, the one session held on the server, the
// controller over a live platform that has live audio, and the desktop's refusal before any request.

#include "core/localization/l10n/app_localizations.h"
#include "core/network/network_error_interceptor.h"
#include "core/network/network_exceptions.h"
#include "core/network/transport/http_client.h"
#include "core/providers/http_client_provider.h"
#include "features/speaking/data/speaking_live_api_client.h"
#include "features/speaking/domain/speaking_exception.h"
#include "features/speaking/domain/speaking_live_errors.h"
#include "features/speaking/domain/speaking_providers.h"
#include "features/speaking/services/speaking_live_session_service.h"
#include "features/speaking/services/speaking_sivra_live_controller.h"
#include "main/app_main.h"
#include "shared/utils/json_errors.h"
#include "support/await_task.h"
#include "support/fake_sivra_live_platform.h"
#include "support/refusing_port.h"

#include "../auth/standin_scope.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QSignalSpy>
#include <QTest>

using namespace vesk;
using test::awaitTask;

namespace {

const QString liveToken = QStringLiteral("/api/speaking/live-token");
const QString liveEnd = QStringLiteral("/api/speaking/live-session/end");
const QString topics = QStringLiteral("/api/speaking/sivra-topics");

// Only for a top-level object: an array or malformed JSON comes back as an empty object with no
// error, so tests with a list body call QJsonDocument directly.
QJsonObject parse(const QByteArray &json)
{
    return QJsonDocument::fromJson(json).object();
}

// The message key of what the task threw: a SpeakingException's or a live platform's key, the
// class of another failure, "" when it did not fail.
template <typename T> QString failureOf(QCoro::Task<T> task)
{
    // Handlers are tried in order, so the named types stand before std::exception; behind it, a
    // class derived from it would be reported as "other:". The task's value is dropped, as only
    // the failure matters here.
    try {
        (void)awaitTask(std::move(task));
    } catch (const SpeakingException &error) {
        return error.messageKey();
    } catch (const SpeakingSivraLiveStateError &error) {
        // The prefix keeps a platform refusal apart from a SpeakingException, even if both carried
        // the same key.
        return QStringLiteral("state:") + error.messageKey();
    } catch (const json::JsonError &) {
        return QStringLiteral("JsonError");
    } catch (const RateLimitException &) {
        return QStringLiteral("RateLimitException");
    } catch (const std::exception &error) {
        // Callers compare the whole string where what() is known, as with
        // "other:ServerUnavailableException", and just the prefix where the wording is not part of
        // the rule.
        return QStringLiteral("other:") + QString::fromUtf8(error.what());
    }
    return {};
}

// An API that fails every end request, for the session service's swallowing.
class FailingEndApi final : public SpeakingLiveApi {
public:
    // Counts attempts, not successes: it is raised before the throw, so a second try by the
    // service would show as 2.
    int ends = 0;
    QCoro::Task<SpeakingLiveSession> requestLiveToken(std::optional<int>, std::optional<QString>) override
    {
        // fromJson gives an optional that is dereferenced unchecked, so this literal has to stay a
        // complete session that the reader accepts.
        co_return *SpeakingLiveSession::fromJson(parse(R"({"sessionId":"s1","token":"t","model":"m",
            "expiresInSeconds":600,"teilNumber":2})"));
    }
    QCoro::Task<void> endLiveSession(QString) override
    {
        ++ends;
        throw SpeakingException(speakingSivraErrorKeys::requestFailed);
        // Never reached, but a co_return is what makes this function a coroutine. Without it the
        // exception would leave the call itself instead of being held in the task and rethrown
        // when that is awaited.
        co_return;
    }
    QCoro::Task<QList<SivraTopic>> listSivraTopics() override { co_return {}; }
};

} // namespace

class TestSpeakingLive : public QObject {
    Q_OBJECT

private:
    // Declared before the client, so on destruction the client goes first, while the server it
    // talks to still exists.
    std::unique_ptr<test::StandinScope> m_standin;
    std::unique_ptr<HttpClient> m_client;

    // The app's client as repositories get it: every failure carries its typed network exception.
    static std::unique_ptr<HttpClient> clientFor(const QString &baseUrl, const QString &token)
    {
        HttpClientOptions options;
        options.baseUrl = baseUrl;
        options.connectTimeout = std::chrono::seconds(5);
        options.headers = {{"Authorization", "Bearer " + token.toUtf8()}, {"Content-Type", "application/json"},
            {"Accept", "application/json"}};
        auto client = std::make_unique<HttpClient>(options);
        // This turns failures into the typed exceptions that refusals and
        // lostAndRefusedConnections expect. unwrappedFailureIsRequestFailed leaves it out on
        // purpose and gets a different outcome for the same status 500.
        client->addInterceptor(std::make_shared<NetworkErrorInterceptor>());
        return client;
    }

    // Each call builds a new API object over the same HTTP client, shared because the session
    // service takes it as a shared pointer. None may be used after the next init, which replaces
    // m_client.
    std::shared_ptr<SpeakingLiveApiClient> api() { return std::make_shared<SpeakingLiveApiClient>(*m_client); }
    int requestCount(const QString &path, const QString &method = QStringLiteral("POST"))
    {
        return static_cast<int>(m_standin->requests(method, path).size());
    }

private Q_SLOTS:
    void init()
    {
        m_standin = std::make_unique<test::StandinScope>(QStringLiteral("tst_speaking_live"));
        const QString token
            = m_standin->accessToken(QStringLiteral("mira.hoffmann@example.com"), QStringLiteral("Lernen-B1-2024"));
        // A failed sign-in stops here, and Qt Test then skips the test function, so the tests do
        // not report misleading failures from a client with no token.
        QVERIFY(!token.isEmpty());
        m_client = clientFor(m_standin->baseUrl(), token);
    }

    // Exactly one of topic and Teil is sent; both or neither sends nothing.
    void tokenRequestBody_data()
    {
        QTest::addColumn<std::optional<int>>("teil");
        QTest::addColumn<std::optional<QString>>("topic");
        QTest::addColumn<QByteArray>("body"); // "" when nothing may be sent
        // A topic of spaces alone counts as no topic, which leaves Teil 2 as the single choice and
        // makes the request valid.
        QTest::newRow("blank topic, Teil 2")
            << std::optional(2) << std::optional(QStringLiteral("  ")) << QByteArray(R"({"teilNumber":2})");
        QTest::newRow("topic trimmed") << std::optional<int>() << std::optional(QStringLiteral(" b1-t2-001 "))
                                       << QByteArray(R"({"topicId":"b1-t2-001"})");
        QTest::newRow("topic and Teil") << std::optional(2) << std::optional(QStringLiteral("b1-t2-001"))
                                        << QByteArray();
        QTest::newRow("neither") << std::optional<int>() << std::optional<QString>() << QByteArray();
        QTest::newRow("blank topic alone")
            << std::optional<int>() << std::optional(QStringLiteral(" ")) << QByteArray();
    }
    void tokenRequestBody()
    {
        QFETCH(std::optional<int>, teil);
        QFETCH(std::optional<QString>, topic);
        QFETCH(QByteArray, body);
        // The key alone would not tell a refusal by the client from an unreadable answer, as both
        // use it. The count of zero shows that the client refused before sending.
        if (body.isEmpty()) {
            QCOMPARE(
                failureOf(api()->requestLiveToken(teil, topic)), QStringLiteral("speakingLiveTokenInvalidResponse"));
            QCOMPARE(requestCount(liveToken), 0);
            return;
        }
        const SpeakingLiveSession session = awaitTask(api()->requestLiveToken(teil, topic));
        QVERIFY(!session.sessionId.isEmpty());
        QVERIFY(!session.token.isEmpty());
        const auto sent = m_standin->requests(QStringLiteral("POST"), liveToken);
        QCOMPARE(sent.size(), 1);
        // Compared as parsed objects, so member order and spacing do not matter, but an extra
        // member does: a body that also held "topicId":null would fail.
        QCOMPARE(sent.first().value("body").toObject(), parse(body));
        // The token is never part of the session's text form.
        QVERIFY(!session.toString().contains(session.token));
    }

    void sessionReader_data()
    {
        QTest::addColumn<QByteArray>("body");
        // An absent title or description shows as "-", and the points are joined by commas, so a
        // session without a topic ends in "-|-|" with nothing after the last bar.
        QTest::addColumn<QString>("outcome"); // "none", "JsonError", or "expires|teil|title|description|points"
        // Holds the members without braces, so each row adds the opening brace, its own members
        // and the closing brace.
        const QByteArray base = R"("sessionId":"s1","token":"tok","model":"live-1")";
        // Numbers are cut, not rounded: 600.7 gives 600 and 2.9 gives 2, where rounding would give
        // 601 and 3.
        QTest::newRow("600.7 truncated") << "{" + base + R"(,"expiresInSeconds":600.7,"teilNumber":2.9})"
                                         << "600|2|-|-|";
        // A number given as text yields no session, whereas a text member given as a number
        // throws, as the row with token 5 shows. The two outcomes reach the caller by different
        // routes and should not be merged.
        QTest::newRow("expires as text") << "{" + base + R"(,"expiresInSeconds":"600","teilNumber":2})"
                                         << "none";
        QTest::newRow("no Teil") << "{" + base + R"(,"expiresInSeconds":600})"
                                 << "none";
        QTest::newRow("empty token") << QByteArray(
            R"({"sessionId":"s1","token":"","model":"m","expiresInSeconds":1,"teilNumber":1})")
                                     << "none";
        // Just the empty string is refused as a token. A single space passes, so the token is not
        // trimmed before the check, unlike the topic's texts.
        QTest::newRow("blank token counts")
            << QByteArray(R"({"sessionId":"s1","token":" ","model":"m","expiresInSeconds":1,"teilNumber":1})")
            << "1|1|-|-|";
        QTest::newRow("token a number") << QByteArray(
            R"({"sessionId":"s1","token":5,"model":"m","expiresInSeconds":1,"teilNumber":1})")
                                        << "JsonError";
        // The topic is optional extra data: one of the wrong kind is treated as absent and does
        // not cost the session.
        QTest::newRow("topic as a list") << "{" + base + R"(,"expiresInSeconds":60,"teilNumber":2,"topic":["x"]})"
                                         << "60|2|-|-|";
        // Of the four points, " A " is trimmed to "A", the empty text and the number 3 are
        // dropped, and "B" stays, giving "A,B". A wrong entry in this list is skipped, not thrown
        // on.
        QTest::newRow("topic read and points filtered") << "{" + base
                + R"(,"expiresInSeconds":60,"teilNumber":2,"topic":{"title":" Homeoffice ","description":" Pro und Contra ","points":[" A ","",3,"B"]}})"
                                                        << "60|2|Homeoffice|Pro und Contra|A,B";
        QTest::newRow("points not a list")
            << "{" + base + R"(,"expiresInSeconds":60,"teilNumber":2,"topic":{"title":"T","points":"A"}})"
            << "60|2|T|-|";
        // Within a topic that is an object, a text member of the wrong kind still throws, though a
        // topic of the wrong kind as a whole is ignored.
        QTest::newRow("title a number") << "{" + base + R"(,"expiresInSeconds":60,"teilNumber":2,"topic":{"title":4}})"
                                        << "JsonError";
        QTest::newRow("not an object") << QByteArray("[1]") << "none";
    }
    void sessionReader()
    {
        QFETCH(QByteArray, body);
        QFETCH(QString, outcome);
        // parse would turn "[1]" into an empty object, and the row would then test missing members
        // instead of a body that is no object. The array is therefore handed to the reader as it
        // is.
        const QJsonValue json = QJsonDocument::fromJson(body).isArray()
            ? QJsonValue(QJsonDocument::fromJson(body).array())
            : QJsonValue(parse(body));
        // Handled before the plain call below, where the same exception would escape the test
        // function.
        if (outcome == u"JsonError") {
            QVERIFY_THROWS_EXCEPTION(json::JsonError, (void)SpeakingLiveSession::fromJson(json));
            return;
        }
        const auto session = SpeakingLiveSession::fromJson(json);
        if (outcome == u"none") {
            QVERIFY(!session);
            return;
        }
        QVERIFY(session);
        // The fields are flattened into one string so that a single comparison covers them all and
        // a mismatch prints the whole session.
        const QString shown = QStringList{QString::number(session->expiresInSeconds),
            QString::number(session->teilNumber), session->topicTitle.value_or(QStringLiteral("-")),
            session->topicDescription.value_or(QStringLiteral("-")), session->topicPoints.join(QLatin1Char(','))}
                                  .join(QLatin1Char('|'));
        QCOMPARE(shown, outcome);
    }

    // An answer that gives no session is refused with the invalid-answer key.
    void unreadableTokenAnswer()
    {
        // fail can arm any answer, not just an error status. Here the status is 200, so the
        // refusal has to come from reading the body: "600" is text, which the reader does not take
        // for a number.
        m_standin->fail(QStringLiteral("POST"), liveToken, 200,
            parse(R"({"sessionId":"s","token":"t","model":"m","expiresInSeconds":"600","teilNumber":2})"));
        QCOMPARE(
            failureOf(api()->requestLiveToken(2, std::nullopt)), QStringLiteral("speakingLiveTokenInvalidResponse"));
    }

    void topicList()
    {
        // Of the four entries one survives: the blank id, the bare text "x" and the entry without
        // an id are each skipped without failing the list.
        m_standin->fail(QStringLiteral("GET"), topics, 200,
            QJsonDocument::fromJson(R"([{"id":" ","title":"X"},"x",{"id":"t7","title":" Y ","teil":2.5,
                "followUpQuestions":[" Warum? ",1,""]},{"title":"no id"}])")
                .array());
        const QList<SivraTopic> list = awaitTask(api()->listSivraTopics());
        QCOMPARE(list.size(), 1);
        QCOMPARE(list.first().id, QStringLiteral("t7"));
        QCOMPARE(list.first().title, QStringLiteral("Y"));
        // The Teil is cut to a whole number, 2.5 to 2, as in the session reader.
        QCOMPARE(list.first().teil, std::optional(2));
        // A text member that is missing reads as an empty string, while one of the wrong kind
        // throws, as the level of 1 further down does.
        QCOMPARE(list.first().positionA, QString());
        QCOMPARE(list.first().followUpQuestions, QStringList{QStringLiteral("Warum?")});

        // The stand-in's own catalogue: pictures exist for its ids.
        const QList<SivraTopic> catalogue = awaitTask(api()->listSivraTopics());
        QVERIFY(!catalogue.isEmpty());
        for (const SivraTopic &topic : catalogue)
            QVERIFY2(topic.id.startsWith(QStringLiteral("b1-t2-0")), qPrintable(topic.id));

        // A text member of the wrong kind fails the whole list; so does a body that is no list.
        m_standin->fail(QStringLiteral("GET"), topics, 200,
            QJsonDocument::fromJson(R"([{"id":"a","title":"A"},{"id":"b","title":"B","level":1}])").array());
        // The first entry is valid, yet nothing of the list is returned. Contrast the entries
        // above, which are skipped when they are no object or have no usable id.
        QCOMPARE(failureOf(api()->listSivraTopics()), QStringLiteral("JsonError"));
        m_standin->fail(QStringLiteral("GET"), topics, 200, QJsonObject{{"topics", QJsonArray()}});
        QCOMPARE(failureOf(api()->listSivraTopics()), QStringLiteral("JsonError"));
    }

    // The refusals of a start, as a status and a body from the server.
    void refusals_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body"); // JSON, or text after "text:"
        QTest::addColumn<QString>("outcome");
        // The four known keys pass through as they are, so each refusal keeps its own message.
        QTest::newRow("daily limit") << 429 << QByteArray(R"({"messageKey":"sivraDailyLimit"})") << "sivraDailyLimit";
        QTest::newRow("busy today") << 429 << QByteArray(R"({"messageKey":"sivraBusyToday"})") << "sivraBusyToday";
        QTest::newRow("busy now") << 429 << QByteArray(R"({"messageKey":"sivraBusyNow"})") << "sivraBusyNow";
        QTest::newRow("requires account")
            << 429 << QByteArray(R"({"messageKey":"sivraRequiresAccount"})") << "sivraRequiresAccount";
        // A 429 whose key is unknown, missing or null falls back to "sivraBusyNow", so the learner
        // gets a usable text even for a key the client does not know.
        QTest::newRow("other key") << 429 << QByteArray(R"({"messageKey":"other"})") << "sivraBusyNow";
        QTest::newRow("no key") << 429 << QByteArray("{}") << "sivraBusyNow";
        QTest::newRow("null key") << 429 << QByteArray(R"({"messageKey":null})") << "sivraBusyNow";
        // Null counts as missing, but a number is a malformed body and throws instead of taking
        // the fallback.
        QTest::newRow("numeric key") << 429 << QByteArray(R"({"messageKey":7})") << "JsonError";
        // Not read for a key: the client's own exception passes through unchanged.
        QTest::newRow("429 with a text body") << 429 << QByteArray("text:Too many requests") << "RateLimitException";
        // Just the prefix is expected: a 500 is passed on as the client's own exception, whose
        // text is not fixed here.
        QTest::newRow("server error") << 500 << QByteArray(R"({"message":"boom"})") << "other:";
    }
    void refusals()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QString, outcome);
        // fail takes a JSON object, so a plain text body goes through the control route instead.
        // mid(5) removes the five characters of "text:", and a times of 1 limits the answer to one
        // request.
        if (body.startsWith("text:")) {
            m_standin->control(QStringLiteral("/__control/fail"),
                QJsonObject{{"method", "POST"}, {"path", liveToken}, {"status", status},
                    {"text", QString::fromUtf8(body.mid(5))}, {"times", 1}});
        } else {
            m_standin->fail(QStringLiteral("POST"), liveToken, status, parse(body));
        }
        const QString failure = failureOf(api()->requestLiveToken(2, std::nullopt));
        // A prefix test lets the "other:" row share this function with the rows that name a whole
        // key.
        QVERIFY2(failure.startsWith(outcome), qPrintable(failure));
        QVERIFY(!failure.isEmpty());
    }

    // Without the wrapping interceptor, an HTTP failure becomes the generic start failure.
    void unwrappedFailureIsRequestFailed()
    {
        // The same status and body as the "server error" row of refusals, which ends in "other:"
        // there. The missing interceptor is what changes the outcome, so the two tests belong
        // together.
        m_standin->fail(QStringLiteral("POST"), liveToken, 500, QJsonObject{{"message", "boom"}});
        HttpClientOptions options;
        options.baseUrl = m_standin->baseUrl();
        HttpClient bare(options);
        SpeakingLiveApiClient plain(bare);
        QCOMPARE(failureOf(plain.requestLiveToken(2, std::nullopt)), QStringLiteral("speakingLiveRequestFailed"));
    }

    // A connection lost before any answer reads as no internet: the examiner's no-connection
    // text. A refused connection (the server down) passes on the client's own exception.
    void lostAndRefusedConnections()
    {
        // The drop is armed per method and path, hence once for the token and again for the list.
        // Both calls must give the same key.
        m_standin->drop(QStringLiteral("POST"), liveToken);
        QCOMPARE(failureOf(api()->requestLiveToken(2, std::nullopt)), QStringLiteral("speakingSivraNoConnection"));
        m_standin->drop(QStringLiteral("GET"), topics);
        QCOMPARE(failureOf(api()->listSivraTopics()), QStringLiteral("speakingSivraNoConnection"));

        // Nothing listens at this address, so the token "x" is never read. The client is declared
        // before the API object that uses it and so outlives it.
        auto client = clientFor(test::refusingLocalBase(), QStringLiteral("x"));
        SpeakingLiveApiClient offline(*client);
        QCOMPARE(failureOf(offline.listSivraTopics()), QStringLiteral("other:ServerUnavailableException"));
    }

    void sessionServiceEndsOnce()
    {
        // The service holds at most one session id: start sets it, and endActive or a further
        // start clears it. The end requests counted below follow from that single value.
        SpeakingLiveSessionService service(api());
        const SpeakingLiveSession first = awaitTask(service.start(2, std::nullopt));
        QCOMPARE(service.activeSessionId(), std::optional(first.sessionId));
        // A second start ends the first session before asking for another.
        const SpeakingLiveSession second = awaitTask(service.start(std::nullopt, QStringLiteral("b1-t2-002")));
        auto ends = m_standin->requests(QStringLiteral("POST"), liveEnd);
        QCOMPARE(ends.size(), 1);
        // The id shows that the old session was ended and not the one just granted.
        QCOMPARE(ends.first().value("body").toObject().value("sessionId").toString(), first.sessionId);
        QCOMPARE(second.topicTitle, std::optional(QStringLiteral("Einkaufen im Internet")));

        // The first call ends the second session and raises the count from 1 to 2. The second
        // finds no id held and sends nothing, so the count stays 2.
        awaitTask(service.endActive());
        awaitTask(service.endActive());
        QCOMPARE(requestCount(liveEnd), 2);
        QCOMPARE(service.activeSessionId(), std::nullopt);

        // A refused start holds nothing.
        m_standin->fail(QStringLiteral("POST"), liveToken, 429, QJsonObject{{"messageKey", "sivraDailyLimit"}});
        QCOMPARE(failureOf(service.start(2, std::nullopt)), QStringLiteral("sivraDailyLimit"));
        QCOMPARE(service.activeSessionId(), std::nullopt);
    }

    void failedEndIsSwallowedAndNotRetried()
    {
        // The test keeps its own pointer to the API so that it can read the counter after the
        // service has used it.
        auto failing = std::make_shared<FailingEndApi>();
        SpeakingLiveSessionService service(failing);
        (void)awaitTask(service.start(2, std::nullopt));
        // awaitTask would rethrow here, so reaching the next line proves that the service
        // swallowed the failure. The id is dropped all the same, which is why the second endActive
        // makes no further attempt and ends stays 1.
        awaitTask(service.endActive());
        QCOMPARE(service.activeSessionId(), std::nullopt);
        awaitTask(service.endActive());
        QCOMPARE(failing->ends, 1);
    }

    // A platform with live audio: the session reaches the platform, the thread fills with both
    // speakers' turns, the learner's words make the transcript, and stop ends everything once.
    void controllerRunsASession()
    {
        // One fake fills all three platform roles the controller takes, so calls() is a single log
        // in which the order across the roles can be checked.
        auto platform = std::make_shared<test::FakeSivraLivePlatform>();
        auto sessions = std::make_shared<SpeakingLiveSessionService>(api());
        SpeakingSivraLiveController controller(platform, platform, platform, sessions);
        // Connected before start, so that the signal for the emptied thread is counted too.
        QSignalSpy published(&controller, &SpeakingSivraLiveController::threadMessagesChanged);

        const SpeakingLiveSession session = awaitTask(controller.start(2, std::nullopt));
        QVERIFY(controller.isLive());
        QVERIFY(controller.micEnabled());
        // The order is part of the rule: microphone first, then audio output, then the connection,
        // which already needs the id of the granted session.
        QCOMPARE(platform->calls(),
            (QStringList{QStringLiteral("ensureMic"), QStringLiteral("prepareAudioOutput"),
                QStringLiteral("connect ") + session.sessionId}));
        QCOMPARE(platform->lastToken(), session.token);
        QCOMPARE(published.count(), 1); // the emptied thread

        platform->say(true, QStringLiteral("Guten Tag! Worüber möchten Sie sprechen?"));
        platform->say(false, QStringLiteral("  Über Homeoffice "));
        // An empty turn still joins the thread and is published, but adds nothing to the
        // transcript. Five turns and the emptied thread make 6 signals and 5 messages.
        platform->say(false, QString());
        platform->say(true, QStringLiteral("Gern."));
        platform->say(false, QStringLiteral("Ich arbeite gern zu Hause."));
        QCOMPARE(published.count(), 6);
        const auto messages = controller.threadMessages();
        QCOMPARE(messages.size(), 5);
        QVERIFY(messages.at(0).fromExaminer);
        QVERIFY(messages.at(0).id.startsWith(QStringLiteral("m-")));
        QVERIFY(messages.at(0).id != messages.at(1).id);
        // The learner's turns alone are used, trimmed and joined by one space; the examiner's two
        // and the empty one leave no trace or double space.
        QCOMPARE(controller.userTranscriptForEvaluate(), QStringLiteral("Über Homeoffice Ich arbeite gern zu Hause."));

        // The microphone switch, and a switch that fails rolls back.
        awaitTask(controller.setMicEnabled(false));
        QVERIFY(!controller.micEnabled());
        // failNext names the operation, while the log records its direction, "mute" or "unmute".
        // The failed attempt is logged as well, so the list below has both; mid(3) skips the three
        // calls of the start.
        platform->failNext(QStringLiteral("setMicMuted"));
        // The caller gets the failure and the switch stays off, so the shown state matches a
        // microphone that was never unmuted.
        QVERIFY(!failureOf(controller.setMicEnabled(true)).isEmpty());
        QVERIFY(!controller.micEnabled());
        QCOMPARE(platform->calls().mid(3), (QStringList{QStringLiteral("mute"), QStringLiteral("unmute")}));

        // A new start stops first (one end request), and empties the thread.
        const SpeakingLiveSession next = awaitTask(controller.start(std::nullopt, QStringLiteral("b1-t2-001")));
        QCOMPARE(requestCount(liveEnd), 1);
        QVERIFY(controller.threadMessages().isEmpty());
        // The switch was off before this start, so true here shows that the new session does not
        // inherit it.
        QVERIFY(controller.micEnabled());

        // stop: a failing disconnect is ignored, and the session ends all the same.
        platform->failNext(QStringLiteral("disconnect"));
        awaitTask(controller.stop());
        QVERIFY(!controller.isLive());
        const auto ends = m_standin->requests(QStringLiteral("POST"), liveEnd);
        // One end came from the restart and one from stop. The last must carry the second
        // session's id, although disconnect failed before it.
        QCOMPARE(ends.size(), 2);
        QCOMPARE(ends.last().value("body").toObject().value("sessionId").toString(), next.sessionId);
        // Nothing the platform says after the disconnect is kept... and idle, the switch does nothing.
        awaitTask(controller.setMicEnabled(false));
        // The last start had left the switch on, so a value that is still true shows that the call
        // was ignored while idle.
        QVERIFY(controller.micEnabled());
        // The token never reaches the request log in any body the client sent.
        for (const auto &entry : m_standin->requests(QStringLiteral("POST"), liveEnd))
            QVERIFY(!QJsonDocument(entry).toJson().contains(session.token.toUtf8()));
    }

    // A connect that fails leaves the granted session held: stop sends no disconnect but ends it.
    void failedConnectLeavesASessionThatStopEnds()
    {
        auto platform = std::make_shared<test::FakeSivraLivePlatform>();
        auto sessions = std::make_shared<SpeakingLiveSessionService>(api());
        SpeakingSivraLiveController controller(platform, platform, platform, sessions);
        platform->failNext(QStringLiteral("connect"));
        QVERIFY(failureOf(controller.start(1, std::nullopt)).startsWith(QStringLiteral("other:")));
        QVERIFY(!controller.isLive());
        // The service stored the id when the token was granted, before the connect failed. Holding
        // it is what allows stop to release the session on the server.
        QVERIFY(sessions->activeSessionId());
        awaitTask(controller.stop());
        QVERIFY(!platform->calls().contains(QStringLiteral("disconnect")));
        QCOMPARE(requestCount(liveEnd), 1);
        QCOMPARE(sessions->activeSessionId(), std::nullopt);
    }

    // The desktop's platform refuses every start at its first step: no request leaves.
    void desktopRefusesBeforeAnyRequest()
    {
        // Just the HTTP client is replaced; the controller and its platform are the ones the app
        // wires up. The lambda hands out a pointer that the container does not own, which holds
        // because the container ends with this function, before the next init replaces m_client.
        auto container = createAppContainer({override(httpClientProvider, [this](Ref &) { return m_client.get(); })});
        const auto controller = container->read(speakingSivraLiveControllerProvider);
        QCOMPARE(failureOf(controller->start(2, std::nullopt)), QStringLiteral("state:speakingSivraLiveWebOnly"));
        QVERIFY(!controller->isLive());
        // Repeated with a topic to show that the refusal does not depend on what was asked for.
        QCOMPARE(failureOf(controller->start(std::nullopt, QStringLiteral("b1-t2-001"))),
            QStringLiteral("state:speakingSivraLiveWebOnly"));
        // Stopping a controller that never went live has no session to end, so the count of end
        // requests stays 0.
        awaitTask(controller->stop());
        QCOMPARE(requestCount(liveToken), 0);
        QCOMPARE(requestCount(liveEnd), 0);
        // The topic list is the one request the desktop sends.
        QVERIFY(!awaitTask(container->future(speakingSivraTopicsProvider)).isEmpty());
        QCOMPARE(requestCount(topics, QStringLiteral("GET")), 1);
    }

    void errorTexts()
    {
        for (const QString &key : {QStringLiteral("sivraDailyLimit"), QStringLiteral("speakingSivraLiveWebOnly"),
                 QStringLiteral("speakingLiveTokenInvalidResponse"), QStringLiteral("speakingSivraNoConnection")})
            QCOMPARE(speakingSivraErrorText(key), std::optional(TextKey(key)));
        // Keys outside the examiner's own set, and the empty key, give no text key instead of a
        // default one.
        QCOMPARE(speakingSivraErrorText(QStringLiteral("networkErrorGeneric")), std::nullopt);
        QCOMPARE(speakingSivraErrorText(QString()), std::nullopt);
        LanguageTranslators translators;
        for (const char *language : {"de", "en", "fr"}) {
            translators.apply(QString::fromLatin1(language));
            // Two keys share one text in each language. qtTrId returns the id itself when a
            // translation is missing, and the two ids differ, so this also fails if both entries
            // are absent.
            QCOMPARE(qtTrId("speakingLiveTokenInvalidResponse"), qtTrId("speakingLiveRequestFailed"));
        }
        // What the desktop shows for every start.
        translators.apply(QStringLiteral("en"));
        QCOMPARE(qtTrId("speakingSivraLiveWebOnly"),
            QStringLiteral("Sivra Live audio is available in the web app for now. Try the browser, or practice with "
                           "Teile / a partner."));
        translators.apply(QStringLiteral("de"));
    }

    void learnerTranscript()
    {
        // "  Hallo  " is trimmed, the examiner's line and the empty text are left out, and "Welt"
        // follows after one space: "Hallo Welt".
        const QList<SpeakingSivraThreadMessage> messages{{QStringLiteral("1"), false, QStringLiteral("  Hallo  ")},
            {QStringLiteral("2"), true, QStringLiteral("Prüferin")}, {QStringLiteral("3"), false, QString()},
            {QStringLiteral("4"), false, QStringLiteral("Welt")}};
        QCOMPARE(SpeakingSivraThreadAccumulator::userTranscriptFromMessages(messages), QStringLiteral("Hallo Welt"));
        QCOMPARE(SpeakingSivraThreadAccumulator::userTranscriptFromMessages({messages.at(1)}), QString());

        SpeakingSivraThreadAccumulator thread;
        thread.append(true, QStringLiteral("a"));
        // A list taken from the thread is a snapshot: the second append brings the thread to two
        // messages and leaves this list at one.
        const auto copy = thread.messages();
        thread.append(false, QStringLiteral("b"));
        QCOMPARE(copy.size(), 1);
        thread.clear();
        QVERIFY(thread.messages().isEmpty());
    }
};

// A core application without a GUI is enough here, as no test opens a window. The .moc include has
// to follow because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(TestSpeakingLive)
#include "tst_speaking_live.moc"
