#pragma once

// The configured API client against the shared stand-in backend (the CTest fixture), in a scope
// of the test's own, signed in as the stand-in's sample learner. The scope's control routes
// script failures and read the request log.

#include "core/network/http_client.h"
#include "core/network/transport/http_client.h"
#include "core/storage/ov_secure_storage.h"

#include "app/core/network/api_fixture.h"
#include "support/await_task.h"
#include "support/fake_preferences.h"
#include "support/fake_secure_store.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>
#include <QUuid>

#include <chrono>
#include <memory>
#include <stdexcept>

namespace vesk::test {

class StandinApi {
public:
    explicit StandinApi(const QString &scopeName, std::chrono::milliseconds receiveTimeout = std::chrono::seconds(5))
        : StandinApi(sharedRoot(), scopeName, receiveTimeout)
    {
    }
    // On a stand-in of the test's own, at `root` ("http://127.0.0.1:<port>").
    StandinApi(QString root, const QString &scopeName, std::chrono::milliseconds receiveTimeout)
        : m_root(std::move(root))
    {
        // A fresh scope per fixture: tests of one executable never see each other's state.
        m_base = m_root + QStringLiteral("/__scope/") + scopeName + QLatin1Char('-')
            + QUuid::createUuid().toString(QUuid::Id128).left(12);

        HttpClientOptions plain;
        plain.baseUrl = m_base;
        plain.headers = {{"Content-Type", "application/json"}, {"Accept", "application/json"}};
        m_control = std::make_unique<HttpClient>(plain);

        auto options = ApiHttpClient::defaultOptions(m_base);
        options.receiveTimeout = receiveTimeout;
        m_api = std::make_unique<ApiHttpClient>(options, m_storage, m_session);
    }

    [[nodiscard]] HttpClient &client() { return m_api->client(); }
    [[nodiscard]] const QString &baseUrl() const { return m_base; }
    // The server's address without the scope, as "http://127.0.0.1:<port>".
    [[nodiscard]] const QString &rootUrl() const { return m_root; }
    [[nodiscard]] FakeSecureStore &keychain() { return m_keychain; }

    // Signs the sample learner in and keeps the tokens where the client reads them.
    void signIn()
    {
        const QJsonObject body{{"email", "mira.hoffmann@example.com"}, {"password", "Lernen-B1-2024"},
            {"deviceId", "device-standin-test"}};
        const auto response = awaitTask(m_control->post(QStringLiteral("/api/auth/login"), body));
        const QJsonObject tokens = response.data.toObject();
        m_keychain.setValue(OvSecureStorage::authTokenKey, tokens.value(QStringLiteral("accessToken")).toString());
        m_keychain.setValue(OvSecureStorage::refreshTokenKey, tokens.value(QStringLiteral("refreshToken")).toString());
    }

    // A scripted answer of the stand-in (see standin/README.md).
    void script(const QJsonObject &rule) { (void)awaitTask(m_control->post(QStringLiteral("/__control/fail"), rule)); }
    // Lets the requests that a rule with "held" holds go on.
    void release() { (void)awaitTask(m_control->post(QStringLiteral("/__control/release"), QJsonObject())); }

    // Any control route of the scope ("/__control/exam-day/release", ...); its answer's body.
    QJsonValue control(const QString &path, const QJsonObject &body)
    {
        return awaitTask(m_control->post(path, body)).data;
    }

    // Every request the scope has seen: [{method, path, query, headers, body}].
    [[nodiscard]] QJsonArray requests()
    {
        return awaitTask(m_control->get(QStringLiteral("/__control/requests"))).data.toArray();
    }

    // Every request the stand-in's default scope has seen: where a recording a grant names by a
    // path of its own ("/media/...") is fetched, outside the test's scope.
    [[nodiscard]] QJsonArray defaultScopeRequests()
    {
        HttpClientOptions plain;
        plain.baseUrl = m_root;
        HttpClient root(plain);
        return awaitTask(root.get(QStringLiteral("/__control/requests"))).data.toArray();
    }

    // Waits until no call of the client runs any more: a fixture whose pages or providers may
    // still be loading waits so before it lets its container and this client go.
    bool waitForCalls(int timeoutMs = 10000)
    {
        return test::waitFor([this] { return m_api->client().callsRunning() == 0; }, timeoutMs);
    }

    [[nodiscard]] int requestCount(const QString &method, const QString &path)
    {
        int count = 0;
        for (const auto &request : requests()) {
            const QJsonObject object = request.toObject();
            if (object.value(QStringLiteral("method")).toString() == method
                && object.value(QStringLiteral("path")).toString() == path)
                ++count;
        }
        return count;
    }

private:
    static QString sharedRoot()
    {
        QFile info(qEnvironmentVariable("VESK_STANDIN_INFO"));
        if (!info.open(QIODevice::ReadOnly))
            throw std::runtime_error("no stand-in: VESK_STANDIN_INFO names no readable file");
        const int port = QJsonDocument::fromJson(info.readAll()).object().value(QStringLiteral("port")).toInt();
        if (port <= 0)
            throw std::runtime_error("no stand-in port");
        return QStringLiteral("http://127.0.0.1:%1").arg(port);
    }

    QString m_root;
    QString m_base;
    FakeSecureStore m_keychain;
    FakePreferences m_credentialPreferences;
    OvSecureStorage m_storage{m_keychain, m_credentialPreferences};
    std::shared_ptr<RecordingSessionEnd> m_session = std::make_shared<RecordingSessionEnd>(m_storage);
    std::unique_ptr<HttpClient> m_control;
    std::unique_ptr<ApiHttpClient> m_api;
};

} // namespace vesk::test
