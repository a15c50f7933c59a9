#include "config/env/environment.h"
#include "core/network/api_interceptor.h"
#include "core/network/http_client.h"
#include "core/network/network_error_interceptor.h"
#include "core/network/network_exceptions.h"
#include "core/network/session_end_handler.h"
#include "core/providers/http_client_provider.h"
#include "core/storage/ov_secure_storage.h"
#include "main/app_entry.h"

#include "support/await_task.h"
#include "support/fake_plugin_registry.h"
#include "support/fake_preferences.h"
#include "support/fake_secure_store.h"
#include "support/scripted_http_server.h"

#include <QTest>

using namespace vesk;
using namespace std::chrono_literals;
using vesk::test::awaitTask;
using vesk::test::HttpAnswer;
using vesk::test::RecordedRequest;

namespace {

// Records what the interceptor asks of the session, in order; clears the real store.
class RecordingSessionEnd final : public SessionEndHandler {
public:
    explicit RecordingSessionEnd(OvSecureStorage &storage)
        : m_storage(storage)
    {
    }
    QStringList log;

    QCoro::Task<void> clearCredentials() override
    {
        log << QStringLiteral("clearCredentials");
        co_await m_storage.clearUserData();
    }
    QCoro::Task<void> wipeLocalData() override
    {
        log << QStringLiteral("wipe");
        co_return;
    }
    QCoro::Task<void> clearGuestSession() override
    {
        log << QStringLiteral("clearGuest");
        co_await m_storage.clearUserData();
    }
    void sessionEnded() override { log << QStringLiteral("ended"); }
    void sessionRevoked() override { log << QStringLiteral("revoked"); }
    void guestExpired() override { log << QStringLiteral("guestExpired"); }

private:
    OvSecureStorage &m_storage;
};

const QStringList endedSession{"clearCredentials", "wipe", "ended"};

HttpAnswer tokens(const QString &access, const QString &refresh)
{
    return HttpAnswer::json(QJsonObject{{"accessToken", access}, {"refreshToken", refresh}});
}

HttpAnswer unauthorized(const QJsonObject &body = {})
{
    return HttpAnswer::json(body, 401);
}

// Answers 200 to the bearer `accepted`, 401 without a code to anything else.
test::HttpHandler acceptingOnly(const QByteArray &accepted)
{
    return [accepted](const RecordedRequest &request) {
        if (request.header("Authorization") == "Bearer " + accepted)
            return HttpAnswer::json(QJsonObject{{"path", request.path}});
        return unauthorized();
    };
}

struct Api {
    test::ScriptedHttpServer server;
    test::FakeSecureStore keychain;
    test::FakePreferences preferences;
    OvSecureStorage storage{keychain, preferences};
    std::shared_ptr<RecordingSessionEnd> session = std::make_shared<RecordingSessionEnd>(storage);
    std::unique_ptr<ApiHttpClient> api;

    explicit Api(std::chrono::milliseconds receiveTimeout = 5s)
    {
        auto options = ApiHttpClient::defaultOptions(server.baseUrl().toString());
        options.receiveTimeout = receiveTimeout;
        api = std::make_unique<ApiHttpClient>(options, storage, session);
        keychain.setValue(QStringLiteral("auth_token"), QStringLiteral("old-access"));
        keychain.setValue(QStringLiteral("refresh_token"), QStringLiteral("refresh-1"));
    }

    HttpClient &client() { return api->client(); }
    [[nodiscard]] int refreshCount() const { return server.requestCount("POST", "/api/auth/refresh"); }

    HttpClientError failureOf(QCoro::Task<HttpResponse> call)
    {
        try {
            (void)awaitTask(std::move(call));
        } catch (const HttpClientError &error) {
            return error;
        }
        throw std::runtime_error("the call succeeded where a failure was expected");
    }
};

QString keyOf(const HttpClientError &error)
{
    const auto *auth = error.inner<AuthException>();
    return auth ? auth->messageKey().value_or(QString()) : QStringLiteral("<not an AuthException>");
}

} // namespace

class TestApiInterceptor : public QObject {
    Q_OBJECT

    test::FakePluginRegistry m_plugins; // outlives the process-wide client built over it

private Q_SLOTS:
    // Repositories read the one process-wide client through the provider.
    void theSharedClientIsConfiguredOnce()
    {
        setPluginRegistry(&m_plugins);
        ProviderContainer container;
        HttpClient *client = container.read(httpClientProvider);
        QCOMPARE(client, &ApiHttpClient::instance().client());
        ProviderContainer another;
        QCOMPARE(another.read(httpClientProvider), client);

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

    // A repeat that fails otherwise is the caller's failure; the session stays.
    void aRepeatFailingOtherwiseKeepsTheSession_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<int>("delayMs");
        QTest::addColumn<int>("kind");
        QTest::newRow("server error") << 503 << 0 << int(HttpErrorKind::badResponse);
        QTest::newRow("forbidden") << 403 << 0 << int(HttpErrorKind::badResponse);
        QTest::newRow("no answer in time") << 200 << 1500 << int(HttpErrorKind::badResponse);
    }
    void aRepeatFailingOtherwiseKeepsTheSession()
    {
        QFETCH(int, status);
        QFETCH(int, delayMs);
        QFETCH(int, kind);
        Api api(400ms);
        api.server.enqueue("GET", "/api/listening/submit-history",
            {unauthorized(), HttpAnswer::json(QJsonObject{}, status).after(std::chrono::milliseconds(delayMs))});
        api.server.on("POST", "/api/auth/refresh", tokens("new-access", "refresh-2"));

        const auto error = api.failureOf(api.client().get(QStringLiteral("/api/listening/submit-history")));
        QCOMPARE(int(error.kind()), kind);
        QCOMPARE(error.response()->statusCode, 401);
        QCOMPARE(keyOf(error), QStringLiteral("authUnauthorized"));
        QVERIFY2(api.session->log.isEmpty(), qPrintable(api.session->log.join(',')));
        QCOMPARE(api.keychain.value(QStringLiteral("auth_token")), QStringLiteral("new-access"));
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
        QVERIFY(api.session->log.contains(QStringLiteral("clearCredentials")));
        QVERIFY(api.session->log.contains(QStringLiteral("wipe")));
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

        const auto error = api.failureOf(api.client().get(QStringLiteral("/api/a")));
        QCOMPARE(error.response()->statusCode, 401); // the caller's own failure
        QVERIFY(error.inner<AuthException>());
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
        QCOMPARE(error.response()->statusCode, 401);
        QVERIFY2(api.session->log.isEmpty(), qPrintable(api.session->log.join(',')));
        QCOMPARE(api.keychain.value(QStringLiteral("refresh_token")), QStringLiteral("refresh-1"));

        api.server.on("POST", "/api/auth/refresh", tokens("new-access", "refresh-2"));
        QCOMPARE(awaitTask(api.client().get(QStringLiteral("/api/a"))).statusCode, 200);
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
