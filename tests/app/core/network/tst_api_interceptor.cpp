#include "config/env/environment.h"
#include "core/network/api_interceptor.h"
#include "core/network/http_client.h"
#include "core/network/network_error_interceptor.h"
#include "core/network/network_exceptions.h"
#include "core/providers/http_client_provider.h"
#include "core/providers/secure_storage_provider.h"
#include "core/session/session_bond.h"
#include "core/session/session_events.h"
#include "core/storage/ov_secure_storage.h"
#include "core/utils/clock.h"
#include "main/app_entry.h"

#include "api_fixture.h"
#include "stuck_secure_store.h"
#include "support/await_task.h"
#include "support/fake_plugin_registry.h"
#include "support/fake_preferences.h"
#include "support/fake_secure_store.h"
#include "support/scripted_http_server.h"

#include <QElapsedTimer>
#include <QScopeGuard>
#include <QTest>

using namespace vesk;
using namespace std::chrono_literals;
using vesk::test::acceptingOnly;
using vesk::test::Api;
using vesk::test::authKeyOf;
using vesk::test::awaitTask;
using vesk::test::HttpAnswer;
using vesk::test::RecordedRequest;
using vesk::test::tokens;
using vesk::test::unauthorized;

namespace {

const QStringList endedSession{"clearCredentials", "wipe", "ended"};

QString keyOf(const HttpClientError &error)
{
    return authKeyOf(error);
}

// The message key of the credential store's time-out inside a failure; empty when it is not one.
QString credentialStoreTimeoutKeyOf(const HttpClientError &error)
{
    if (!error.innerError())
        return {};
    try {
        std::rethrow_exception(error.innerError());
    } catch (const CredentialStoreTimeoutError &timeout) {
        return timeout.messageKey();
    } catch (...) {
    }
    return {};
}

} // namespace

class TestApiInterceptor : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void cleanup() { setPluginRegistry(nullptr); }

    // The process-wide client and credential store are values of the application container,
    // built over the plugins of the registry that container was made with.
    void theAppContainerHoldsTheClientAndTheStore()
    {
        QVERIFY_THROWS_EXCEPTION(NoAppContainerError, (void)ApiHttpClient::instance());
        QVERIFY_THROWS_EXCEPTION(NoAppContainerError, (void)OvSecureStorage::instance());

        auto first = std::make_unique<test::FakePluginRegistry>();
        first->fakeSecureStore().setValue(QStringLiteral("auth_token"), QStringLiteral("first"));
        setPluginRegistry(first.get());
        {
            ProviderContainer container;
            setAppContainer(&container);
            HttpClient *client = container.read(httpClientProvider);
            QCOMPARE(client, &ApiHttpClient::instance().client());
            QCOMPARE(&OvSecureStorage::instance(), container.read(ovSecureStorageProvider).get());
            QCOMPARE(awaitTask(OvSecureStorage::instance().getAuthToken()), std::optional<QString>("first"));

            QCOMPARE(client->options().baseUrl, Environment::apiBaseUrl());
            QCOMPARE(client->options().connectTimeout, std::chrono::milliseconds(30s));
            QCOMPARE(client->options().sendTimeout, std::chrono::milliseconds(30s));
            QCOMPARE(client->options().receiveTimeout, std::chrono::milliseconds(30s));
            QCOMPARE(http_headers::find(client->options().headers, "content-type"), QByteArray("application/json"));
            QCOMPARE(http_headers::find(client->options().headers, "accept"), QByteArray("application/json"));
            const auto &chain = client->interceptors();
            QCOMPARE(chain.size(), size_t(2));
            QVERIFY(dynamic_cast<ApiInterceptor *>(chain.at(0).get()));
            QVERIFY(dynamic_cast<NetworkErrorInterceptor *>(chain.at(1).get()));
        }
        QVERIFY(!appContainer());
        // The registry goes with its container; nothing of the app holds on to its plugins.
        setPluginRegistry(nullptr);
        first.reset();

        test::FakePluginRegistry second;
        second.fakeSecureStore().setValue(QStringLiteral("auth_token"), QStringLiteral("second"));
        setPluginRegistry(&second);
        ProviderContainer container;
        setAppContainer(&container);
        QCOMPARE(awaitTask(OvSecureStorage::instance().getAuthToken()), std::optional<QString>("second"));
        setAppContainer(nullptr);
    }

    void bearerAndJsonHeaders_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<bool>("skipFlag");
        QTest::addColumn<bool>("bearer");
        QTest::newRow("protected path") << "/api/progress/me" << false << true;
        QTest::newRow("flagged request") << "/api/progress/me" << true << false;
        QTest::newRow("sign-in") << "/api/auth/login" << false << false;
        QTest::newRow("refresh") << "/api/auth/refresh" << false << false;
        QTest::newRow("logout") << "/api/auth/logout" << false << false;
        QTest::newRow("password change needs the bearer") << "/api/auth/change-password" << false << true;
    }
    void bearerAndJsonHeaders()
    {
        QFETCH(QString, path);
        QFETCH(bool, skipFlag);
        QFETCH(bool, bearer);
        Api api;
        api.server.on("POST", path, HttpAnswer::json(QJsonObject{}));
        RequestOptions options;
        options.setHeader("Accept", "text/html"); // replaced: the API speaks JSON
        if (skipFlag)
            options.extra.insert(ApiInterceptor::skipAuthHeaderFlag, true);
        (void)awaitTask(api.client().post(path, QJsonObject{{"x", 1}}, options));

        const auto sent = api.server.requests().value(0);
        QCOMPARE(sent.hasHeader("Authorization"), bearer);
        if (bearer)
            QCOMPARE(sent.header("Authorization"), QByteArray("Bearer old-access"));
        QCOMPARE(sent.header("Content-Type"), QByteArray("application/json"));
        QCOMPARE(sent.header("Accept"), QByteArray("application/json"));
    }

    void noBearerWithoutAStoredToken()
    {
        Api api;
        api.keychain.setValue(QStringLiteral("auth_token"), QString());
        api.server.on("GET", "/api/progress/me", HttpAnswer::json(QJsonObject{}));
        (void)awaitTask(api.client().get(QStringLiteral("/api/progress/me")));
        QVERIFY(!api.server.requests().value(0).hasHeader("Authorization"));
    }

    // A request bound to a session (what a background sender posts for a learner) goes with that
    // session's bearer or not at all: not without one, not under another account, not once the
    // session has turned since the sender started.
    void aBoundRequestGoesWithItsOwnSessionOnly_data()
    {
        QTest::addColumn<QString>("change");
        QTest::addColumn<bool>("sent");
        QTest::newRow("its own session") << "none" << true;
        QTest::newRow("no session stored") << "no token" << false;
        QTest::newRow("another account's session stored") << "other account" << false;
        QTest::newRow("its session's end has begun") << "ending" << false;
        QTest::newRow("another session began since") << "new session" << false;
        QTest::newRow("bound while an end was under way") << "bound while ending" << false;
    }
    void aBoundRequestGoesWithItsOwnSessionOnly()
    {
        QFETCH(QString, change);
        QFETCH(bool, sent);
        ProviderContainer app;
        setAppContainer(&app);
        const auto cleared = qScopeGuard([] { setAppContainer(nullptr); });
        const auto events = app.read(sessionEventsProvider);
        Api api;
        api.keychain.setValue(OvSecureStorage::userIdKey, QStringLiteral("learner-1"));
        api.server.on("GET", "/api/progress/me", HttpAnswer::json(QJsonObject{}));

        if (change == QLatin1String("bound while ending"))
            events->beginEnd();
        const SessionBond bond = SessionBond::current();
        if (change == QLatin1String("no token")) {
            api.keychain.setValue(OvSecureStorage::authTokenKey, QString());
        } else if (change == QLatin1String("other account")) {
            api.keychain.setValue(OvSecureStorage::userIdKey, QStringLiteral("learner-2"));
        } else if (change == QLatin1String("ending")) {
            events->beginEnd();
        } else if (change == QLatin1String("new session")) {
            events->beginEnd();
            events->beginSession();
            events->establishSession();
        }
        RequestOptions options;
        ApiInterceptor::bindToSession(options, bond, QStringLiteral("learner-1"));
        QString outcome = QStringLiteral("sent");
        try {
            (void)awaitTask(api.client().get(QStringLiteral("/api/progress/me"), {}, options));
        } catch (const HttpClientError &error) {
            outcome = error.kind() == HttpErrorKind::cancel ? QStringLiteral("not sent") : error.message();
        }
        QCOMPARE(outcome, sent ? QStringLiteral("sent") : QStringLiteral("not sent"));
        QCOMPARE(api.server.requests().size(), sent ? 1 : 0);
        if (sent)
            QCOMPARE(api.server.requests().value(0).header("Authorization"), QByteArray("Bearer old-access"));
        QCOMPARE(api.session->log, QStringList());
    }

    // Another learner signed in while a bound request was refused as expired: the interceptor's
    // repeat, which would carry the stored (his) bearer, is not sent, and his session stays.
    void aBoundRequestIsNotRepeatedUnderAnotherAccount()
    {
        Api api;
        api.keychain.setValue(OvSecureStorage::userIdKey, QStringLiteral("learner-1"));
        api.server.onRequest("POST", "/api/reading/submit", [&api](const RecordedRequest &request) {
            if (request.header("Authorization") == "Bearer old-access") {
                api.keychain.setValue(OvSecureStorage::authTokenKey, QStringLiteral("his-access"));
                api.keychain.setValue(OvSecureStorage::refreshTokenKey, QStringLiteral("his-refresh"));
                api.keychain.setValue(OvSecureStorage::userIdKey, QStringLiteral("learner-2"));
            }
            return unauthorized();
        });
        RequestOptions options;
        ApiInterceptor::bindToSession(options, SessionBond::current(), QStringLiteral("learner-1"));
        const auto error = Api::failureOf(
            api.client().post(QStringLiteral("/api/reading/submit"), QJsonObject{{"attemptId", "a1"}}, options));
        QCOMPARE(error.kind(), HttpErrorKind::cancel);
        const auto submits = api.server.requests("POST", "/api/reading/submit");
        QCOMPARE(submits.size(), 1);
        QCOMPARE(submits.value(0).header("Authorization"), QByteArray("Bearer old-access"));
        QCOMPARE(api.refreshCount(), 0);
        QCOMPARE(api.session->log, QStringList());
        QCOMPARE(api.keychain.value(OvSecureStorage::authTokenKey).value_or(QString()), QStringLiteral("his-access"));
    }

    // An absolute URL reaches its own host without the bearer, and an answer from there says
    // nothing about the session. "other" is a second server: another port, another origin.
    void theBearerGoesToTheApiOriginOnly_data()
    {
        QTest::addColumn<QString>("target");
        QTest::addColumn<bool>("bearer");
        QTest::newRow("API path") << "api-path" << true;
        QTest::newRow("absolute URL of the API") << "api-url" << true;
        QTest::newRow("absolute URL of another origin") << "other-url" << false;
    }
    void theBearerGoesToTheApiOriginOnly()
    {
        QFETCH(QString, target);
        QFETCH(bool, bearer);
        Api api;
        test::ScriptedHttpServer other;
        const QString path = QStringLiteral("/api/progress/me");
        api.server.on("GET", path, HttpAnswer::json(QJsonObject{}));
        other.on("GET", path, HttpAnswer::json(QJsonObject{}));
        const QString url = target == QLatin1String("api-path") ? path
            : target == QLatin1String("api-url")                ? api.server.url(path).toString()
                                                                : other.url(path).toString();
        (void)awaitTask(api.client().get(url));

        const auto &server = target == QLatin1String("other-url") ? other : api.server;
        const auto sent = server.requests("GET", path).value(0);
        QCOMPARE(sent.hasHeader("Authorization"), bearer);
        if (bearer)
            QCOMPARE(sent.header("Authorization"), QByteArray("Bearer old-access"));
    }

    void anUnauthorizedFromAnotherOriginLeavesTheSessionAlone_data()
    {
        QTest::addColumn<QByteArray>("answer");
        QTest::newRow("401") << QByteArray("{}");
        QTest::newRow("401 revoked") << QByteArray("{\"message\":\"SESSION_REVOKED\"}");
    }
    void anUnauthorizedFromAnotherOriginLeavesTheSessionAlone()
    {
        QFETCH(QByteArray, answer);
        Api api;
        test::ScriptedHttpServer other;
        other.on("GET", "/api/me", HttpAnswer::jsonText(answer, 401));
        api.server.on("POST", "/api/auth/refresh", tokens("new-access", "refresh-2"));

        const auto error = api.failureOf(api.client().get(other.url(QStringLiteral("/api/me")).toString()));
        QCOMPARE(error.response()->statusCode, 401);
        QCOMPARE(api.refreshCount(), 0);
        QCOMPARE(other.requestCount("GET", "/api/me"), 1); // no repeat, so no bearer either
        QVERIFY(!other.requests().value(0).hasHeader("Authorization"));
        QVERIFY2(api.session->log.isEmpty(), qPrintable(api.session->log.join(',')));
        QCOMPARE(api.keychain.value(QStringLiteral("auth_token")), QStringLiteral("old-access"));
    }

    // The API redirecting elsewhere must not hand the bearer over; within its origin it may.
    void aRedirectKeepsTheBearerAtTheApiOrigin_data()
    {
        QTest::addColumn<QString>("location");
        QTest::addColumn<bool>("followed");
        QTest::newRow("same origin, relative") << "/api/moved" << true;
        QTest::newRow("same origin, absolute") << "api:/api/moved" << true;
        QTest::newRow("another origin") << "other:/api/moved" << false;
    }
    void aRedirectKeepsTheBearerAtTheApiOrigin()
    {
        QFETCH(QString, location);
        QFETCH(bool, followed);
        Api api;
        test::ScriptedHttpServer other;
        QString target = location;
        if (location.startsWith(QLatin1String("api:")))
            target = api.server.url(location.mid(4)).toString();
        else if (location.startsWith(QLatin1String("other:")))
            target = other.url(location.mid(6)).toString();
        api.server.on("GET", "/api/progress/me", HttpAnswer::empty(302).withHeader("Location", target.toUtf8()));
        api.server.on("GET", "/api/moved", HttpAnswer::json(QJsonObject{{"where", "api"}}));
        other.on("GET", "/api/moved", HttpAnswer::json(QJsonObject{{"where", "other"}}));

        if (followed) {
            const auto response = awaitTask(api.client().get(QStringLiteral("/api/progress/me")));
            QCOMPARE(response.data.toObject().value("where").toString(), QStringLiteral("api"));
            QCOMPARE(api.server.requests("GET", "/api/moved").value(0).header("Authorization"),
                QByteArray("Bearer old-access"));
        } else {
            const auto error = api.failureOf(api.client().get(QStringLiteral("/api/progress/me")));
            QCOMPARE(error.kind(), HttpErrorKind::badResponse);
            QCOMPARE(error.response()->statusCode, 302);
        }
        QVERIFY2(other.requests().isEmpty(), "the bearer left the API origin");
        QVERIFY(api.session->log.isEmpty());
    }

    void anHtmlPageIsABadResponse()
    {
        Api api;
        api.server.on(
            "GET", "/api/listening/teils", HttpAnswer::html(QStringLiteral("<html><body>Welcome</body></html>")));
        const auto error = api.failureOf(api.client().get(QStringLiteral("/api/listening/teils")));
        QCOMPARE(error.kind(), HttpErrorKind::badResponse);
        QCOMPARE(error.response()->statusCode, 200);
        QVERIFY(!error.networkException()); // untyped: it never passed the error stages
        QCOMPARE(api.refreshCount(), 0);
        QVERIFY(api.session->log.isEmpty());

        // Outside "/api/" an HTML page is an ordinary answer.
        api.server.on("GET", "/help", HttpAnswer::html(QStringLiteral("<p>help</p>")));
        QCOMPARE(awaitTask(api.client().get(QStringLiteral("/help"))).statusCode, 200);
    }

    void requestsFailingTogetherShareOneRefresh()
    {
        Api api;
        for (const auto *path : {"/api/a", "/api/b", "/api/c"})
            api.server.onRequest("GET", QString::fromLatin1(path), acceptingOnly("new-access"));
        api.server.on("POST", "/api/auth/refresh",
            tokens(QStringLiteral("new-access"), QStringLiteral("refresh-2")).after(150ms));

        // QCoro tasks start at once: the three are in flight together.
        auto a = api.client().get(QStringLiteral("/api/a"));
        auto b = api.client().get(QStringLiteral("/api/b"));
        auto c = api.client().get(QStringLiteral("/api/c"));
        QCOMPARE(awaitTask(std::move(a)).data.toObject().value("path").toString(), QStringLiteral("/api/a"));
        QCOMPARE(awaitTask(std::move(b)).data.toObject().value("path").toString(), QStringLiteral("/api/b"));
        QCOMPARE(awaitTask(std::move(c)).data.toObject().value("path").toString(), QStringLiteral("/api/c"));

        QCOMPARE(api.refreshCount(), 1);
        const auto refresh = api.server.requests("POST", "/api/auth/refresh").value(0);
        QCOMPARE(refresh.jsonBody(), (QJsonObject{{"refreshToken", "refresh-1"}}));
        QVERIFY(!refresh.hasHeader("Authorization"));
        for (const auto *path : {"/api/a", "/api/b", "/api/c"}) {
            const auto sent = api.server.requests("GET", QString::fromLatin1(path));
            QCOMPARE(sent.size(), 2);
            QCOMPARE(sent.at(0).header("Authorization"), QByteArray("Bearer old-access"));
            QCOMPARE(sent.at(1).header("Authorization"), QByteArray("Bearer new-access"));
        }
        QCOMPARE(api.keychain.value(QStringLiteral("auth_token")), QStringLiteral("new-access"));
        QCOMPARE(api.keychain.value(QStringLiteral("refresh_token")), QStringLiteral("refresh-2"));
        QVERIFY(api.session->log.isEmpty());
        QVERIFY(!api.api->interceptor().isRefreshing());
    }

    // 401s of one expiry that arrive after the refresh has finished repeat with the stored token.
    void lateUnauthorizedAnswersShareTheFinishedRefresh()
    {
        Api api;
        for (int i = 0; i < 8; ++i) {
            const QString path = QStringLiteral("/api/item/%1").arg(i);
            const auto delay = std::chrono::milliseconds(40 * i);
            api.server.onRequest("GET", path, [delay](const RecordedRequest &request) {
                if (request.header("Authorization") == "Bearer new-access")
                    return HttpAnswer::json(QJsonObject{{"path", request.path}});
                return test::unauthorized().after(delay);
            });
        }
        api.server.on("POST", "/api/auth/refresh", tokens("new-access", "refresh-2"));

        // All leave with the old bearer; their refusals come in one by one.
        std::vector<QCoro::Task<HttpResponse>> inFlight;
        for (int i = 0; i < 8; ++i)
            inFlight.push_back(api.client().get(QStringLiteral("/api/item/%1").arg(i)));
        for (int i = 0; i < 8; ++i)
            QCOMPARE(awaitTask(std::move(inFlight[i])).statusCode, 200);

        QCOMPARE(api.refreshCount(), 1);
        for (int i = 0; i < 8; ++i) {
            const auto sent = api.server.requests("GET", QStringLiteral("/api/item/%1").arg(i));
            QCOMPARE(sent.size(), 2);
            QCOMPARE(sent.at(1).header("Authorization"), QByteArray("Bearer new-access"));
        }
        QVERIFY(api.session->log.isEmpty());
    }

    // The stored token may have expired as well: its refusal still gets the one refresh.
    void aLateRepeatRefusedAgainRefreshes()
    {
        Api api;
        api.server.onRequest("GET", "/api/a", [](const RecordedRequest &request) {
            if (request.header("Authorization") == "Bearer fresh")
                return HttpAnswer::json(QJsonObject{});
            return test::unauthorized().after(request.header("Authorization") == "Bearer old-access" ? 200ms : 0ms);
        });
        api.server.on("POST", "/api/auth/refresh", tokens("fresh", "refresh-2"));

        auto call = api.client().get(QStringLiteral("/api/a"));
        QTRY_COMPARE(api.server.requestCount("GET", "/api/a"), 1);
        // Another part of the app refreshed while this request was out.
        api.keychain.setValue(QStringLiteral("auth_token"), QStringLiteral("stored"));
        QCOMPARE(awaitTask(std::move(call)).statusCode, 200);

        QStringList bearers;
        for (const auto &sent : api.server.requests("GET", "/api/a"))
            bearers << QString::fromLatin1(sent.header("Authorization"));
        QCOMPARE(bearers, (QStringList{"Bearer old-access", "Bearer stored", "Bearer fresh"}));
        QCOMPARE(api.refreshCount(), 1);
        QVERIFY(api.session->log.isEmpty());
    }

    void aLaterFailureStartsANewRefresh()
    {
        Api api;
        api.server.onRequest("GET", "/api/a", acceptingOnly("t1"));
        api.server.onRequest("GET", "/api/b", acceptingOnly("t2"));
        api.server.enqueue("POST", "/api/auth/refresh", {tokens("t1", "r1"), tokens("t2", "r2")});
        (void)awaitTask(api.client().get(QStringLiteral("/api/a")));
        (void)awaitTask(api.client().get(QStringLiteral("/api/b")));
        QCOMPARE(api.refreshCount(), 2);
        QCOMPARE(api.server.requests("POST", "/api/auth/refresh").value(1).jsonBody().value("refreshToken").toString(),
            QStringLiteral("r1"));
    }

    void aSecondUnauthorizedEndsTheSessionWithTheFirstError()
    {
        Api api;
        api.server.enqueue(
            "GET", "/api/a", {unauthorized(QJsonObject{{"message", "INVALID_ACCESS_TOKEN"}}), unauthorized()});
        api.server.on("POST", "/api/auth/refresh", tokens("new-access", "refresh-2"));

        const auto error = api.failureOf(api.client().get(QStringLiteral("/api/a")));
        QCOMPARE(keyOf(error), QStringLiteral("authSessionExpired")); // the first answer's, not the repeat's
        QCOMPARE(error.request().header("Authorization"), QByteArray("Bearer old-access"));
        QCOMPARE(api.refreshCount(), 1);
        QCOMPARE(api.server.requestCount("GET", "/api/a"), 2);
        QCOMPARE(api.session->log, endedSession);
        QVERIFY(api.keychain.keys().isEmpty());
    }

    // A repeat that fails otherwise is the caller's failure, as it is: the session stays, and
    // the caller does not read "unauthorized" for a request that only lacked an answer.
    void aRepeatFailingOtherwiseKeepsTheSession_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<int>("delayMs");
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("answered");
        QTest::addColumn<QString>("type");
        QTest::newRow("server error") << 503 << 0 << int(HttpErrorKind::badResponse) << 503 << "ServerException";
        QTest::newRow("forbidden") << 403 << 0 << int(HttpErrorKind::badResponse) << 403 << "AuthException";
        QTest::newRow("no answer in time")
            << 200 << 1500 << int(HttpErrorKind::receiveTimeout) << 0 << "TimeoutException";
    }
    void aRepeatFailingOtherwiseKeepsTheSession()
    {
        QFETCH(int, status);
        QFETCH(int, delayMs);
        QFETCH(int, kind);
        QFETCH(int, answered);
        QFETCH(QString, type);
        Api api(400ms);
        api.server.enqueue("GET", "/api/listening/submit-history",
            {unauthorized(), HttpAnswer::json(QJsonObject{}, status).after(std::chrono::milliseconds(delayMs))});
        api.server.on("POST", "/api/auth/refresh", tokens("new-access", "refresh-2"));

        const auto error = api.failureOf(api.client().get(QStringLiteral("/api/listening/submit-history")));
        QCOMPARE(int(error.kind()), kind);
        QCOMPARE(error.response() ? error.response()->statusCode : 0, answered);
        QVERIFY(error.networkException());
        QCOMPARE(error.networkException()->typeName(), type);
        QVERIFY2(api.session->log.isEmpty(), qPrintable(api.session->log.join(',')));
        QCOMPARE(api.keychain.value(QStringLiteral("auth_token")), QStringLiteral("new-access"));
    }

    // The repeat's revocation ends the session once, with one notice.
    void aRepeatRevokedShowsTheNoticeOnce()
    {
        Api api;
        api.server.enqueue(
            "GET", "/api/a", {unauthorized(), unauthorized(QJsonObject{{"message", "SESSION_REVOKED"}})});
        api.server.on("POST", "/api/auth/refresh", tokens("new-access", "refresh-2"));

        const auto error = api.failureOf(api.client().get(QStringLiteral("/api/a")));
        QCOMPARE(error.response()->statusCode, 401);
        QCOMPARE(api.refreshCount(), 1);
        QCOMPARE(api.server.requestCount("GET", "/api/a"), 2);
        QCOMPARE(api.session->log, (QStringList{"clearCredentials", "wipe", "revoked"}));
        QVERIFY(api.keychain.keys().isEmpty());
    }

    void refreshOutcomesThatEndTheSession_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<bool>("refreshTokenStored");
        QTest::addColumn<QString>("callback");
        QTest::addColumn<int>("refreshes");
        QTest::newRow("empty refresh token in the answer")
            << 200 << QByteArray("{\"accessToken\":\"a\",\"refreshToken\":\"\"}") << true << "ended" << 1;
        QTest::newRow("access token missing") << 200 << QByteArray("{\"refreshToken\":\"r\"}") << true << "ended" << 1;
        QTest::newRow("refresh refused") << 401 << QByteArray("{\"message\":\"INVALID_REFRESH_TOKEN\"}") << true
                                         << "ended" << 1;
        QTest::newRow("revoked at refresh")
            << 401 << QByteArray("{\"message\":\"SESSION_REVOKED\"}") << true << "revoked" << 1;
        QTest::newRow("no refresh token stored") << 200 << QByteArray("{}") << false << "ended" << 0;
    }
    void refreshOutcomesThatEndTheSession()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, answer);
        QFETCH(bool, refreshTokenStored);
        QFETCH(QString, callback);
        QFETCH(int, refreshes);
        Api api;
        if (!refreshTokenStored)
            api.keychain.setValue(QStringLiteral("refresh_token"), QString());
        api.server.onRequest("GET", "/api/a", acceptingOnly("a"));
        api.server.on("POST", "/api/auth/refresh", HttpAnswer::jsonText(answer, status));

        const auto error = api.failureOf(api.client().get(QStringLiteral("/api/a")));
        QCOMPARE(error.response()->statusCode, 401);
        QCOMPARE(api.refreshCount(), refreshes);
        QCOMPARE(api.server.requestCount("GET", "/api/a"), 1); // no repeat
        QCOMPARE(api.session->log.last(), callback);
        // Cleared once: a second clearing would no longer know whose answers it keeps.
        QCOMPARE(api.session->log.count(QStringLiteral("clearCredentials")), 1);
        QCOMPARE(api.session->log.count(QStringLiteral("wipe")), 1);
        // The caller learns that this answer ended the session.
        QVERIFY(error.endedSession());
        QCOMPARE(
            api.session->log.count(QStringLiteral("ended")) + api.session->log.count(QStringLiteral("revoked")), 1);
        QVERIFY(api.keychain.keys().isEmpty());
    }

    // A refresh that gets no answer leaves the session (and whatever is queued) alone.
    void aRefreshWithoutAnswerKeepsTheSession()
    {
        Api api(300ms);
        api.server.onRequest("GET", "/api/a", acceptingOnly("new-access"));
        api.server.on("POST", "/api/auth/refresh", tokens("new-access", "refresh-2").after(1500ms));

        // The caller learns that no answer came, not that it was refused.
        const auto error = api.failureOf(api.client().get(QStringLiteral("/api/a")));
        QCOMPARE(error.kind(), HttpErrorKind::receiveTimeout);
        QVERIFY(error.inner<TimeoutException>());
        QVERIFY2(api.session->log.isEmpty(), qPrintable(api.session->log.join(',')));
        QCOMPARE(api.keychain.value(QStringLiteral("auth_token")), QStringLiteral("old-access"));
        QCOMPARE(api.keychain.value(QStringLiteral("refresh_token")), QStringLiteral("refresh-1"));
        QVERIFY(!api.api->interceptor().isRefreshing());

        // Once the backend answers again, the same session refreshes and the call goes through.
        api.server.on("POST", "/api/auth/refresh", tokens("new-access", "refresh-2"));
        QCOMPARE(awaitTask(api.client().get(QStringLiteral("/api/a"))).statusCode, 200);
    }

    // A refresh the server could not take now is no refusal: the session stays, and the same
    // session refreshes once the server is back.
    void aRefreshTheServerCouldNotTakeKeepsTheSession_data()
    {
        QTest::addColumn<int>("status");
        QTest::newRow("503") << 503;
        QTest::newRow("500") << 500;
        QTest::newRow("429") << 429;
        QTest::newRow("408") << 408;
    }
    void aRefreshTheServerCouldNotTakeKeepsTheSession()
    {
        QFETCH(int, status);
        Api api;
        api.server.onRequest("GET", "/api/a", acceptingOnly("new-access"));
        api.server.on("POST", "/api/auth/refresh", HttpAnswer::jsonText(QByteArray("{\"message\":\"busy\"}"), status));

        const auto error = api.failureOf(api.client().get(QStringLiteral("/api/a")));
        QCOMPARE(error.response()->statusCode, status); // the refresh's answer, not the 401
        QVERIFY(!error.inner<AuthException>());
        QVERIFY2(api.session->log.isEmpty(), qPrintable(api.session->log.join(',')));
        QCOMPARE(api.keychain.value(QStringLiteral("refresh_token")), QStringLiteral("refresh-1"));

        api.server.on("POST", "/api/auth/refresh", tokens("new-access", "refresh-2"));
        QCOMPARE(awaitTask(api.client().get(QStringLiteral("/api/a"))).statusCode, 200);
    }

    void aFlaggedRequestTriesNoRefresh_data()
    {
        QTest::addColumn<QString>("flag");
        QTest::newRow("without bearer") << ApiInterceptor::skipAuthHeaderFlag;
        QTest::newRow("without refresh") << ApiInterceptor::skipTokenRefreshRetryFlag;
    }
    void aFlaggedRequestTriesNoRefresh()
    {
        QFETCH(QString, flag);
        Api api;
        api.server.on("GET", "/api/progress/me", unauthorized());
        api.server.on("POST", "/api/auth/refresh", tokens("new-access", "refresh-2"));
        RequestOptions options;
        options.extra.insert(flag, true);
        const auto error
            = api.failureOf(api.client().get(QStringLiteral("/api/progress/me"), QUrlQuery(), std::move(options)));
        QCOMPARE(error.response()->statusCode, 401);
        QCOMPARE(api.refreshCount(), 0);
        QCOMPARE(api.server.requestCount("GET", "/api/progress/me"), 1);
        QVERIFY(api.session->log.isEmpty());
        QCOMPARE(api.keychain.value(QStringLiteral("auth_token")), QStringLiteral("old-access"));
    }

    // A credential store that never answers fails the requests that wait for it, in time and
    // with its own error; the session stays.
    void aStuckCredentialStoreFailsTheRequestInTime_data()
    {
        QTest::addColumn<QStringList>("stuckKeys");
        QTest::addColumn<int>("sent");
        QTest::newRow("the bearer") << QStringList{"auth_token"} << 0;
        QTest::newRow("the refresh token") << QStringList{"refresh_token"} << 1;
    }
    void aStuckCredentialStoreFailsTheRequestInTime()
    {
        QFETCH(QStringList, stuckKeys);
        QFETCH(int, sent);
        test::ScriptedHttpServer server;
        server.on("GET", "/api/progress/me", unauthorized());
        server.on("POST", "/api/auth/refresh", tokens("new-access", "refresh-2"));
        test::StuckSecureStore keychain;
        keychain.stuckKeys = QSet<QString>(stuckKeys.begin(), stuckKeys.end());
        keychain.values = {{"auth_token", "old-access"}, {"refresh_token", "refresh-1"}};
        test::FakePreferences preferences;
        OvSecureStorage storage(keychain, preferences, 200ms, systemTimers());
        auto session = std::make_shared<test::RecordingSessionEnd>(storage);
        ApiHttpClient api(ApiHttpClient::defaultOptions(server.baseUrl().toString()), storage, session);

        for (int round = 0; round < 2; ++round) { // one stuck call stalls no later one
            QElapsedTimer clock;
            clock.start();
            const auto error = Api::failureOf(api.client().get(QStringLiteral("/api/progress/me")), 3000);
            QVERIFY2(clock.elapsed() < 2000, qPrintable(QString::number(clock.elapsed())));
            QCOMPARE(credentialStoreTimeoutKeyOf(error), QStringLiteral("credentialStoreTimeout"));
            QVERIFY(!error.response());
            QVERIFY(!error.inner<AuthException>());
        }
        QCOMPARE(server.requestCount("GET", "/api/progress/me"), 2 * sent);
        QCOMPARE(server.requestCount("POST", "/api/auth/refresh"), 0);
        QVERIFY2(session->log.isEmpty(), qPrintable(session->log.join(',')));
        QCOMPARE(keychain.values.value(QStringLiteral("refresh_token")), QStringLiteral("refresh-1"));
    }

    void signInRefusalsTryNoRefresh()
    {
        Api api;
        api.server.on("POST", "/api/auth/login", unauthorized(QJsonObject{{"message", "INVALID_CREDENTIALS"}}));
        const auto error = api.failureOf(api.client().post(QStringLiteral("/api/auth/login"), QJsonObject{}));
        QCOMPARE(keyOf(error), QStringLiteral("authInvalidCredentials"));
        QCOMPARE(api.refreshCount(), 0);
        QVERIFY(api.session->log.isEmpty());
        QCOMPARE(api.keychain.value(QStringLiteral("auth_token")), QStringLiteral("old-access"));
    }

    void aRevokedSessionEndsAtOnce()
    {
        Api api;
        api.server.on("GET", "/api/progress/me", unauthorized(QJsonObject{{"message", "SESSION_REVOKED"}}));
        const auto error = api.failureOf(api.client().get(QStringLiteral("/api/progress/me")));
        QCOMPARE(keyOf(error), QStringLiteral("authSessionRevoked"));
        QCOMPARE(api.refreshCount(), 0);
        QCOMPARE(api.session->log, (QStringList{"clearCredentials", "wipe", "revoked"}));
        QVERIFY(api.keychain.keys().isEmpty());
    }

    void otherRefusalsPassUnchanged_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("code");
        QTest::newRow("401 e-mail not verified") << 401 << "EMAIL_NOT_VERIFIED";
        QTest::newRow("401 another code") << 401 << "ACCOUNT_LOCKED";
        QTest::newRow("403 e-mail not verified") << 403 << "EMAIL_NOT_VERIFIED";
        QTest::newRow("500") << 500 << "";
    }
    void otherRefusalsPassUnchanged()
    {
        QFETCH(int, status);
        QFETCH(QString, code);
        Api api;
        api.server.on("GET", "/api/progress/me", HttpAnswer::json(QJsonObject{{"message", code}}, status));
        const auto error = api.failureOf(api.client().get(QStringLiteral("/api/progress/me")));
        QCOMPARE(error.response()->statusCode, status);
        QCOMPARE(api.refreshCount(), 0);
        QVERIFY(api.session->log.isEmpty());
        QCOMPARE(api.keychain.value(QStringLiteral("auth_token")), QStringLiteral("old-access"));
    }

    // Signed out, nothing stored: a 401 (a page still loading behind the sign-in form) speaks of
    // no session. It is passed on, with no refresh, no second wipe and no way back to "/".
    // A refresh token left alone still gets its refresh.
    void anUnauthorizedWithoutASessionEndsNothing_data()
    {
        QTest::addColumn<bool>("refreshTokenStored");
        QTest::addColumn<int>("refreshes");
        QTest::newRow("signed out") << false << 0;
        QTest::newRow("a refresh token left") << true << 1;
    }
    void anUnauthorizedWithoutASessionEndsNothing()
    {
        QFETCH(bool, refreshTokenStored);
        QFETCH(int, refreshes);
        Api api;
        api.keychain.setValue(QStringLiteral("auth_token"), QString());
        if (!refreshTokenStored)
            api.keychain.setValue(QStringLiteral("refresh_token"), QString());
        api.server.on("GET", "/api/progress/me", HttpAnswer::json(QJsonObject{{"statusCode", 401}}, 401));
        api.server.on("POST", "/api/auth/refresh", HttpAnswer::json(QJsonObject{}, 401));
        const auto error = api.failureOf(api.client().get(QStringLiteral("/api/progress/me")));
        QCOMPARE(error.response()->statusCode, 401);
        QCOMPARE(api.refreshCount(), refreshes);
        QCOMPARE(api.session->log.isEmpty(), !refreshTokenStored);
    }

    void aStaleGuestFlagIsClearedOnItsFirstUnauthorized()
    {
        Api api;
        api.preferences.setBool(QStringLiteral("is_guest_session"), true);
        api.server.on("GET", "/api/progress/me", HttpAnswer::json(QJsonObject{}, 500));
        (void)api.failureOf(api.client().get(QStringLiteral("/api/progress/me")));
        QVERIFY(api.session->log.isEmpty()); // only a 401 ends it

        api.server.on("GET", "/api/progress/me", unauthorized(QJsonObject{{"message", "SESSION_REVOKED"}}));
        (void)api.failureOf(api.client().get(QStringLiteral("/api/progress/me")));
        QCOMPARE(api.session->log, (QStringList{"clearGuest", "guestExpired"}));
        QCOMPARE(api.refreshCount(), 0);
        QVERIFY(!api.storage.isGuestSession());
    }
};

QTEST_GUILESS_MAIN(TestApiInterceptor)
#include "tst_api_interceptor.moc"
