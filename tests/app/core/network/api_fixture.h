#pragma once

// The configured API client over a scripted loopback server, a fake keychain and a recording
// session-end handler: the seam where the interceptor, the submit routine and the flush meet.

#include "core/network/api_interceptor.h"
#include "core/network/http_client.h"
#include "core/network/network_exceptions.h"
#include "core/network/session_end_handler.h"
#include "core/storage/app_session_local_storage.h"
#include "core/storage/ov_secure_storage.h"
#include "core/sync/offline_submit_queue.h"

#include "support/await_task.h"
#include "support/fake_preferences.h"
#include "support/fake_secure_store.h"
#include "support/scripted_http_server.h"

#include <QStringList>

#include <chrono>
#include <memory>
#include <stdexcept>

namespace vesk::test {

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
    // The wipe of the offline queue as the app registers it, over `preferences` when set.
    QCoro::Task<void> wipeLocalData(QString accountId) override
    {
        log << QStringLiteral("wipe");
        keptFor = accountId;
        if (preferences) {
            FeatureRegistry::WipeStep queueStep{240, QStringLiteral("offline queue"),
                [](platform::PreferencesPlugin &prefs) { OfflineSubmitQueue(&prefs).clear(); }, {}, true};
            AppSessionLocalStorage wipe({queueStep}, preferences);
            co_await wipe.clearKeepingUnsentWorkFor(accountId);
        }
    }
    QString keptFor;
    platform::PreferencesPlugin *preferences = nullptr;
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

inline HttpAnswer tokens(const QString &access, const QString &refresh)
{
    return HttpAnswer::json(QJsonObject{{"accessToken", access}, {"refreshToken", refresh}});
}

inline HttpAnswer unauthorized(const QJsonObject &body = {})
{
    return HttpAnswer::json(body, 401);
}

// Answers 200 to the bearer `accepted`, 401 without a code to anything else.
inline HttpHandler acceptingOnly(const QByteArray &accepted)
{
    return [accepted](const RecordedRequest &request) {
        if (request.header("Authorization") == "Bearer " + accepted)
            return HttpAnswer::json(QJsonObject{{"path", request.path}});
        return unauthorized();
    };
}

// Signed in with the access token "old-access" and the refresh token "refresh-1".
struct Api {
    ScriptedHttpServer server;
    FakeSecureStore keychain;
    FakePreferences preferences;
    OvSecureStorage storage{keychain, preferences};
    std::shared_ptr<RecordingSessionEnd> session = std::make_shared<RecordingSessionEnd>(storage);
    std::unique_ptr<ApiHttpClient> api;

    explicit Api(std::chrono::milliseconds receiveTimeout = std::chrono::seconds(5))
    {
        auto options = ApiHttpClient::defaultOptions(server.baseUrl().toString());
        options.receiveTimeout = receiveTimeout;
        api = std::make_unique<ApiHttpClient>(options, storage, session);
        keychain.setValue(QStringLiteral("auth_token"), QStringLiteral("old-access"));
        keychain.setValue(QStringLiteral("refresh_token"), QStringLiteral("refresh-1"));
    }

    HttpClient &client() { return api->client(); }
    [[nodiscard]] int refreshCount() const { return server.requestCount("POST", "/api/auth/refresh"); }

    static HttpClientError failureOf(QCoro::Task<HttpResponse> call, int timeoutMs = 10000)
    {
        try {
            (void)awaitTask(std::move(call), timeoutMs);
        } catch (const HttpClientError &error) {
            return error;
        }
        throw std::runtime_error("the call succeeded where a failure was expected");
    }
};

// The message key of the AuthException inside a failure, or a marker when there is none.
inline QString authKeyOf(const HttpClientError &error)
{
    const auto *auth = error.inner<AuthException>();
    return auth ? auth->messageKey() : QStringLiteral("<not an AuthException>");
}

} // namespace vesk::test
