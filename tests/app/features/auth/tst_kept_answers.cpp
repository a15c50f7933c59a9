// The learner's unsent answers across session ends and the ways back into a session, in the app's
// own container (its API client, credential store, session-end handler and logout wipe) over a
// scripted server on loopback: however a session ends, queued answers are kept for the learner
// whose session it was and reach the server under that learner's account only.

#include "core/network/http_client.h"
#include "core/network/transport/http_client.h"
#include "core/plugins/plugin_access.h"
#include "core/providers/http_client_provider.h"
#include "core/providers/secure_storage_provider.h"
#include "core/storage/ov_secure_storage.h"
#include "core/sync/offline_submit_queue.h"
#include "core/sync/offline_sync_providers.h"
#include "core/sync/remote_submit.h"
#include "features/auth/domain/auth_providers.h"
#include "features/auth/services/auth_service.h"
#include "main/app_main.h"

#include "support/await_task.h"
#include "support/fake_plugin_registry.h"
#include "support/fake_preferences.h"
#include "support/fake_secure_store.h"
#include "support/scripted_http_server.h"

#include <QTest>

#include <memory>
#include <optional>
#include <vector>

using namespace vesk;
using namespace std::chrono_literals;
using test::awaitTask;
using test::HttpAnswer;
using test::RecordedRequest;

namespace {

const QString keptSubmitPath = QStringLiteral("/api/reading/submit");
const QString mira = QStringLiteral("learner-1");
const QString jonas = QStringLiteral("learner-2");

// The API's own refusal, with its business code when one is given.
HttpAnswer apiRefusal(int status, const QString &code)
{
    QJsonObject body{{"statusCode", status}};
    if (!code.isEmpty())
        body.insert(QStringLiteral("message"), code);
    return HttpAnswer::json(body, status);
}

HttpAnswer sessionFor(const QString &learner)
{
    return HttpAnswer::json(QJsonObject{{"accessToken", "access-" + learner}, {"refreshToken", "refresh-" + learner},
        {"student", QJsonObject{{"id", learner}, {"email", learner + "@example.com"}}}});
}

OfflineSubmitQueueItem keptItem(const QString &id)
{
    OfflineSubmitQueueItem item;
    item.attemptId = id;
    item.module = QStringLiteral("reading");
    item.endpoint = keptSubmitPath;
    item.body = QJsonObject{{"attemptId", id}, {"score_percent", 60}};
    item.queuedAtIso = QStringLiteral("2024-03-01T10:00:00.000Z");
    item.teilId = QStringLiteral("1");
    return item;
}

QStringList keptIds(const OfflineSubmitQueue &queue)
{
    QStringList ids;
    for (const auto &item : queue.loadAll())
        ids << item.attemptId;
    return ids;
}

// The running app over a scripted server: the submit route takes a learner's current bearer and
// answers 401 to any other; the three ways into a session answer with `entering`'s session.
struct KeptAnswersApp {
    test::FakePluginRegistry plugins;
    test::ScriptedHttpServer server;
    test::ScriptedHttpServer elsewhere;
    std::unique_ptr<ProviderContainer> container;
    QString entering = mira;
    // While set, the submit route answers this to everyone.
    std::optional<HttpAnswer> submitAnswer;
    // Attempt ids the server took, each with the account whose bearer carried it ("A@learner-1").
    QStringList delivered;

    KeptAnswersApp()
    {
        setPluginRegistry(&plugins);
        const QString base = server.baseUrl().toString();
        container = createAppContainer({override(apiHttpClientProvider, [base](Ref &ref) {
            auto options = ApiHttpClient::defaultOptions(base);
            options.receiveTimeout = 300ms;
            return std::make_shared<ApiHttpClient>(
                options, ref.read(ovSecureStorageProvider), ref.read(sessionEndHandlerProvider));
        })});
        setAppContainer(container.get());
        server.onRequest("POST", keptSubmitPath, [this](const RecordedRequest &request) {
            if (submitAnswer)
                return *submitAnswer;
            for (const QString &learner : {mira, jonas}) {
                if (request.header("Authorization") == "Bearer access-" + learner.toUtf8()) {
                    delivered << request.jsonBody().value("attemptId").toString() + QLatin1Char('@') + learner;
                    return HttpAnswer::json(QJsonObject{{"score", 60}});
                }
            }
            return apiRefusal(401, QString());
        });
        for (const auto *path : {"/api/auth/login", "/api/auth/verify-email", "/api/auth/reset-password"})
            server.onRequest(
                "POST", QString::fromLatin1(path), [this](const RecordedRequest &) { return sessionFor(entering); });
    }
    ~KeptAnswersApp()
    {
        setAppContainer(nullptr);
        setPluginRegistry(nullptr);
    }

    test::FakeSecureStore &keychain() { return plugins.fakeSecureStore(); }
    HttpClient &client() { return *container->read(httpClientProvider); }
    std::shared_ptr<OfflineSubmitQueue> queue() { return container->read(offlineSubmitQueueProvider); }

    // Signed in as `learner` with an access token the server no longer takes.
    void expiredSessionOf(const QString &learner)
    {
        keychain().setValue(OvSecureStorage::authTokenKey, QStringLiteral("old-access"));
        keychain().setValue(OvSecureStorage::refreshTokenKey, QStringLiteral("refresh-1"));
        keychain().setValue(OvSecureStorage::userIdKey, learner);
    }
    // Signed in as `learner` with a working session.
    void sessionOf(const QString &learner)
    {
        keychain().setValue(OvSecureStorage::authTokenKey, "access-" + learner);
        keychain().setValue(OvSecureStorage::refreshTokenKey, "refresh-" + learner);
        keychain().setValue(OvSecureStorage::userIdKey, learner);
    }

    // Enters a session as `learner` by `way`: "login", "verify" or "reset".
    void enter(const QString &way, const QString &learner)
    {
        entering = learner;
        const auto service = container->read(authServiceProvider);
        UserModel user;
        if (way == QLatin1String("login"))
            user = awaitTask(service->login(learner + "@example.com", QStringLiteral("Lernen-B1-2024")));
        else if (way == QLatin1String("verify"))
            user = awaitTask(service->verifyEmailWithToken(QStringLiteral("verify-token")));
        else
            user = awaitTask(service->resetPassword(QStringLiteral("reset-token"), QStringLiteral("Neu-B1-2025")));
        QCOMPARE(user.id, learner);
    }

    // The session ends at the API's word: a request answered 401 "SESSION_REVOKED".
    void revoke()
    {
        server.on("GET", "/api/progress/me", apiRefusal(401, QStringLiteral("SESSION_REVOKED")));
        try {
            (void)awaitTask(client().get(QStringLiteral("/api/progress/me")));
        } catch (const HttpClientError &) {
        }
    }

    void flush() { awaitTask(flushOfflineSubmitQueue(client(), queue()), 10000); }
};

} // namespace

class TestKeptAnswers : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // However the refresh of an expired session fails, three queued answers are not lost: a
    // verdict of the API ends the session and keeps them for the learner, who gets them sent
    // after signing in again; anything else keeps the session, and they go once the refresh works.
    void noRefreshFailureLosesAQueuedAnswer_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("ends");
        QTest::addColumn<QString>("keptFor"); // "-": not kept (the session stays)
        QTest::newRow("refused: the rotated token's answer was lost") << "INVALID_REFRESH_TOKEN" << true << mira;
        QTest::newRow("refused: the server forgot its sessions") << "INVALID_SESSION" << true << mira;
        QTest::newRow("refused: revoked") << "SESSION_REVOKED" << true << mira;
        QTest::newRow("refused: 401 without a code") << "401" << true << mira;
        QTest::newRow("200 JSON without tokens") << "no tokens" << true << mira;
        QTest::newRow("200 JSON without a refresh token") << "access only" << true << mira;
        QTest::newRow("no refresh token stored") << "none stored" << true << mira;
        QTest::newRow("the account id cannot be read") << "id unreadable" << true << "";
        QTest::newRow("a proxy's 403 page") << "proxy 403" << false << "-";
        QTest::newRow("a captive portal's 200 page") << "portal 200" << false << "-";
        QTest::newRow("a 302 to a login page") << "302 login" << false << "-";
        QTest::newRow("a 302 to another origin") << "302 elsewhere" << false << "-";
        QTest::newRow("404") << "404" << false << "-";
        QTest::newRow("400") << "400" << false << "-";
        QTest::newRow("503") << "503" << false << "-";
        QTest::newRow("no answer in time") << "timeout" << false << "-";
        QTest::newRow("the credential store fails to read") << "store read" << false << "-";
        QTest::newRow("the credential store fails to write") << "store write" << false << "-";
    }
    void noRefreshFailureLosesAQueuedAnswer()
    {
        QFETCH(QString, kind);
        QFETCH(bool, ends);
        QFETCH(QString, keptFor);
        KeptAnswersApp app;
        app.expiredSessionOf(mira);
        app.server.on("GET", "/login", HttpAnswer::html(QStringLiteral("<html>Anmelden</html>")));
        app.elsewhere.on("POST", "/refresh", sessionFor(jonas));
        const QMap<QString, HttpAnswer> answers{
            {"INVALID_REFRESH_TOKEN", apiRefusal(401, QStringLiteral("INVALID_REFRESH_TOKEN"))},
            {"INVALID_SESSION", apiRefusal(401, QStringLiteral("INVALID_SESSION"))},
            {"SESSION_REVOKED", apiRefusal(401, QStringLiteral("SESSION_REVOKED"))},
            {"401", apiRefusal(401, QString())},
            {"no tokens", HttpAnswer::json(QJsonObject{{"ok", true}})},
            {"access only", HttpAnswer::json(QJsonObject{{"accessToken", "access-learner-1"}})},
            {"id unreadable", apiRefusal(401, QStringLiteral("INVALID_REFRESH_TOKEN"))},
            {"proxy 403", HttpAnswer::html(QStringLiteral("<html>Forbidden by proxy</html>"), 403)},
            {"portal 200", HttpAnswer::html(QStringLiteral("<html>Welcome to the hotel Wi-Fi</html>"))},
            {"302 login", HttpAnswer::empty(302).withHeader("Location", app.server.url("/login").toEncoded())},
            {"302 elsewhere", HttpAnswer::empty(302).withHeader("Location", app.elsewhere.url("/refresh").toEncoded())},
            {"404", HttpAnswer::raw("Not Found", "text/plain", 404)},
            {"400", HttpAnswer::json(QJsonObject{{"statusCode", 400}, {"message", "Bad Request"}}, 400)},
            {"503", HttpAnswer::raw("Service Unavailable", "text/plain", 503)},
            {"timeout", sessionFor(mira).after(1500ms)},
        };
        app.server.on("POST", "/api/auth/refresh", answers.value(kind, sessionFor(mira)));
        if (kind == QLatin1String("none stored"))
            app.keychain().setValue(OvSecureStorage::refreshTokenKey, QString());
        if (kind == QLatin1String("id unreadable")) {
            // A keychain that can neither read the account nor let go of the credentials.
            app.keychain().failReadsOf(OvSecureStorage::userIdKey, "-25308", "interaction not allowed");
            app.keychain().refuseWrites("-25308", "interaction not allowed");
        }
        if (kind == QLatin1String("store read"))
            app.keychain().failReads("-25308", "interaction not allowed");
        if (kind == QLatin1String("store write"))
            app.keychain().refuseWrites("-25308", "interaction not allowed");
        const auto queue = app.queue();
        for (const auto *id : {"A", "B", "C"})
            queue->enqueue(keptItem(QString::fromLatin1(id)));

        app.flush();
        app.keychain().clearFailures();

        QCOMPARE(keptIds(*queue), (QStringList{"A", "B", "C"}));
        QVERIFY(app.elsewhere.requests().isEmpty());
        QCOMPARE(queue->keptFor(), keptFor == QLatin1String("-") ? std::nullopt : std::optional<QString>(keptFor));
        if (ends) {
            // Nothing goes out while the answers wait for their learner; she signs in again.
            const int before = app.server.requestCount("POST", keptSubmitPath);
            app.flush();
            QCOMPARE(app.server.requestCount("POST", keptSubmitPath), before);
            app.enter(QStringLiteral("login"), mira);
        } else {
            QVERIFY(app.keychain().value(OvSecureStorage::refreshTokenKey).has_value());
            app.server.on("POST", "/api/auth/refresh", sessionFor(mira));
        }
        app.flush();
        QCOMPARE(app.delivered, (QStringList{"A@learner-1", "B@learner-1", "C@learner-1"}));
        QVERIFY(queue->loadAll().isEmpty());
    }

    // Requests failing together at a refusal of the refresh each end the session; the ends after
    // the first, which find the credentials gone, keep the answers for the learner named first.
    void requestsFailingTogetherKeepTheAnswersForTheLearner_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("refused") << "INVALID_REFRESH_TOKEN";
        QTest::newRow("answered without tokens") << "no tokens";
    }
    void requestsFailingTogetherKeepTheAnswersForTheLearner()
    {
        QFETCH(QString, kind);
        KeptAnswersApp app;
        app.expiredSessionOf(mira);
        app.server.on("GET", "/api/progress/me", apiRefusal(401, QString()));
        app.server.on("POST", "/api/auth/refresh",
            kind == QLatin1String("no tokens") ? HttpAnswer::json(QJsonObject{{"ok", true}})
                                               : apiRefusal(401, QStringLiteral("INVALID_REFRESH_TOKEN")));
        const auto queue = app.queue();
        for (const auto *id : {"A", "B", "C"})
            queue->enqueue(keptItem(QString::fromLatin1(id)));

        std::vector<QCoro::Task<HttpResponse>> together;
        for (int i = 0; i < 3; ++i)
            together.push_back(app.client().get(QStringLiteral("/api/progress/me")));
        for (auto &call : together) {
            try {
                (void)awaitTask(std::move(call));
            } catch (const HttpClientError &error) {
                QVERIFY(error.endedSession());
            }
        }
        QCOMPARE(app.server.requestCount("POST", "/api/auth/refresh"), 1);
        QCOMPARE(keptIds(*queue), (QStringList{"A", "B", "C"}));
        QCOMPARE(queue->keptFor(), std::optional<QString>(mira));

        app.enter(QStringLiteral("login"), mira);
        app.flush();
        QCOMPARE(app.delivered, (QStringList{"A@learner-1", "B@learner-1", "C@learner-1"}));
    }

    // Every way into a session applies the sign-in's rule to the answers kept from a session that
    // ended unasked (or still queued in the stored session): the same learner's are sent under her
    // account, another learner's are removed unsent. In the other order too: the newcomer's own
    // answers, kept when her session ends, never go out under the learner who signs in next.
    void everyWayInSendsKeptAnswersOnlyForTheirLearner_data()
    {
        QTest::addColumn<QString>("way");
        QTest::addColumn<bool>("ended"); // false: the earlier session is still stored
        QTest::addColumn<QString>("learner");
        for (const QString &way : {QStringLiteral("login"), QStringLiteral("verify"), QStringLiteral("reset")}) {
            for (const bool ended : {true, false}) {
                for (const QString &learner : {mira, jonas}) {
                    const QString tag = QStringLiteral("%1, %2, %3")
                                            .arg(way, ended ? "after the session ended" : "over the stored session",
                                                learner == mira ? "the same learner" : "another learner");
                    QTest::newRow(qPrintable(tag)) << way << ended << learner;
                }
            }
        }
    }
    void everyWayInSendsKeptAnswersOnlyForTheirLearner()
    {
        QFETCH(QString, way);
        QFETCH(bool, ended);
        QFETCH(QString, learner);
        KeptAnswersApp app;
        app.sessionOf(mira);
        const auto queue = app.queue();
        for (const auto *id : {"A", "B", "C"})
            queue->enqueue(keptItem(QString::fromLatin1(id)));
        if (ended) {
            app.revoke();
            QCOMPARE(queue->keptFor(), std::optional<QString>(mira));
        }

        app.enter(way, learner);
        app.flush();
        if (learner == mira) {
            QCOMPARE(app.delivered, (QStringList{"A@learner-1", "B@learner-1", "C@learner-1"}));
            QVERIFY(queue->loadAll().isEmpty());
            return;
        }
        QCOMPARE(app.delivered, QStringList());
        QVERIFY(queue->loadAll().isEmpty());
        QVERIFY(!queue->keptFor());

        // The newcomer's answer waits (the server cannot take it now), then her session is revoked.
        app.submitAnswer = apiRefusal(503, QString());
        try {
            (void)awaitTask(postSubmitWithAttemptId(
                QJsonObject{{"attemptId", "D"}}, app.client(), keptSubmitPath, QStringLiteral("reading"), queue));
        } catch (const HttpClientError &) {
        }
        app.revoke();
        QCOMPARE(keptIds(*queue), QStringList{"D"});
        QCOMPARE(queue->keptFor(), std::optional<QString>(jonas));
        app.server.clearLog();
        app.submitAnswer.reset();
        app.enter(QStringLiteral("login"), mira);
        app.flush();
        QCOMPARE(app.server.requestCount("POST", keptSubmitPath), 0);
        QVERIFY(queue->loadAll().isEmpty());
    }

    // Three answers queued in a learner's session; when that session ends, the account id cannot
    // be read and the credentials go. The answers were hers when they were queued and stay hers:
    // her next sign-in sends all three under her account, another learner's sign-in sends none.
    void anAccountIdUnreadableAtTheEndLosesNoAnswer_data()
    {
        QTest::addColumn<QString>("end");
        QTest::addColumn<QString>("next");
        for (const QString &end : {QStringLiteral("refresh refused"), QStringLiteral("revoked"),
                 QStringLiteral("the server forgot its sessions")}) {
            QTest::newRow(qPrintable(end + ", she signs in again")) << end << mira;
            QTest::newRow(qPrintable(end + ", another learner signs in")) << end << jonas;
        }
    }
    void anAccountIdUnreadableAtTheEndLosesNoAnswer()
    {
        QFETCH(QString, end);
        QFETCH(QString, next);
        KeptAnswersApp app;
        app.enter(QStringLiteral("login"), mira);
        const auto queue = app.queue();
        app.submitAnswer = apiRefusal(503, QString());
        for (const auto *id : {"A", "B", "C"}) {
            try {
                (void)awaitTask(postSubmitWithAttemptId(QJsonObject{{"attemptId", QString::fromLatin1(id)}},
                    app.client(), keptSubmitPath, QStringLiteral("reading"), queue));
            } catch (const HttpClientError &) {
            }
        }
        app.submitAnswer.reset();
        QCOMPARE(keptIds(*queue), (QStringList{"A", "B", "C"}));

        app.keychain().failReadsOf(OvSecureStorage::userIdKey, "-25308", "interaction not allowed");
        if (end == QLatin1String("revoked")) {
            app.revoke();
        } else {
            app.server.on("GET", "/api/progress/me", apiRefusal(401, QString()));
            app.server.on("POST", "/api/auth/refresh",
                apiRefusal(401,
                    end == QLatin1String("refresh refused") ? QStringLiteral("INVALID_REFRESH_TOKEN")
                                                            : QStringLiteral("INVALID_SESSION")));
            try {
                (void)awaitTask(app.client().get(QStringLiteral("/api/progress/me")));
            } catch (const HttpClientError &) {
            }
        }
        app.keychain().clearFailures();
        QVERIFY(!app.keychain().contains(OvSecureStorage::authTokenKey));
        QVERIFY(!app.keychain().contains(OvSecureStorage::userIdKey));
        QCOMPARE(keptIds(*queue), (QStringList{"A", "B", "C"}));
        QCOMPARE(queue->keptFor(), std::optional<QString>(mira));

        app.enter(QStringLiteral("login"), next);
        app.flush();
        if (next == mira) {
            QCOMPARE(app.delivered, (QStringList{"A@learner-1", "B@learner-1", "C@learner-1"}));
        } else {
            QCOMPARE(app.delivered, QStringList());
            QVERIFY(!queue->keptFor());
        }
        QVERIFY(queue->loadAll().isEmpty());
    }

    // Answers kept for an account that could not be named, once the stored session is gone, are
    // nobody's that a sign-in can tell: they are removed unsent, never sent under the newcomer.
    void answersOfAnUnknownAccountAreNeverSent()
    {
        KeptAnswersApp app;
        const auto queue = app.queue();
        queue->enqueue(keptItem(QStringLiteral("A")));
        queue->keepFor(QString());
        app.enter(QStringLiteral("login"), mira);
        app.flush();
        QCOMPARE(app.server.requestCount("POST", keptSubmitPath), 0);
        QVERIFY(queue->loadAll().isEmpty());
        QVERIFY(!queue->keptFor());
    }

    // An answer sent just as the session ends (revoked on another device; the server restarted
    // without its sessions) is kept with the learner's other answers and reaches the server after
    // her next sign-in.
    void anAnswerAtTheMomentOfRevocationIsKeptAndDelivered_data()
    {
        QTest::addColumn<QString>("code");
        QTest::newRow("signed in on another device") << "SESSION_REVOKED";
        QTest::newRow("the server forgot its sessions") << "INVALID_SESSION";
    }
    void anAnswerAtTheMomentOfRevocationIsKeptAndDelivered()
    {
        QFETCH(QString, code);
        KeptAnswersApp app;
        app.sessionOf(mira);
        app.submitAnswer = apiRefusal(401, code);
        app.server.on("POST", "/api/auth/refresh", apiRefusal(401, code));
        const auto queue = app.queue();

        HttpClientError failure(HttpErrorKind::unknown, RequestOptions{});
        try {
            (void)awaitTask(postSubmitWithAttemptId(
                QJsonObject{{"attemptId", "S"}}, app.client(), keptSubmitPath, QStringLiteral("reading"), queue));
            QFAIL("a submission of an ended session was taken");
        } catch (const HttpClientError &error) {
            failure = error;
        }
        QCOMPARE(failure.response()->statusCode, 401);
        QVERIFY(failure.endedSession());
        QVERIFY(!app.keychain().contains(OvSecureStorage::authTokenKey));
        QCOMPARE(keptIds(*queue), QStringList{"S"});
        QCOMPARE(queue->keptFor(), std::optional<QString>(mira));

        app.submitAnswer.reset();
        app.enter(QStringLiteral("login"), mira);
        app.flush();
        QCOMPARE(app.delivered, QStringList{"S@learner-1"});
        QVERIFY(queue->loadAll().isEmpty());
    }
};

QTEST_MAIN(TestKeptAnswers)
#include "tst_kept_answers.moc"
