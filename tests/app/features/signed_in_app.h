#pragma once

// The running app (its root page, shell, API client, credential store, session end and logout
// wipe) over a scope of the stand-in, signed in as its sample learner: for tests of what the app
// sends around a session's end, read from the stand-in's request log. The writing correction's
// wait and polls run on the fixture's clock.

#include "core/analytics/analytics_providers.h"
#include "core/analytics/analytics_storage.h"
#include "core/network/http_client.h"
#include "core/providers/http_client_provider.h"
#include "core/providers/secure_storage_provider.h"
#include "core/router/router.h"
#include "core/storage/ov_secure_storage.h"
#include "core/utils/run_detached.h"
#include "features/writing/data/datasources/writing_socket_client.h"
#include "features/writing/services/writing_correction_coordinator.h"
#include "main/app_main.h"
#include "main/vesk_app.h"

#include "standin_api.h"
#include "support/fake_preferences.h"
#include "support/fake_secure_store.h"
#include "support/manual_clock.h"
#include "support/page_harness.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QQuickItem>
#include <QStringList>
#include <QTest>

#include <functional>
#include <memory>

namespace vesk::test {

class SignedInApp {
public:
    // `tasks`: the names of background work (runDetached) that may outlive a page, waited for
    // (bounded) before the app goes.
    // `overrides`: more providers of the app's container replaced (a snack bar on a test clock ...).
    explicit SignedInApp(const QString &scope, QStringList tasks = {}, std::vector<Override> overrides = {})
        : api(scope)
        , m_tasks(std::move(tasks))
        , m_overrides(std::move(overrides))
        , m_page(options())
    {
        api.signIn();
        m_page.plugins().fakePreferences().setBool(QStringLiteral("start_seen"), true);
        auto &store = m_page.plugins().fakeSecureStore();
        for (const QString &key : {OvSecureStorage::authTokenKey, OvSecureStorage::refreshTokenKey})
            store.setValue(key, api.keychain().value(key).value_or(QString()));
        const QJsonObject user{{"id", "learner-mira-hoffmann"}, {"email", "mira.hoffmann@example.com"},
            {"firstName", "Mira"}, {"lastName", "Hoffmann"}, {"role", "student"}, {"course", "B1"}, {"level", "B1"},
            {"emailVerified", true}};
        store.setValue(
            OvSecureStorage::userDataKey, QString::fromUtf8(QJsonDocument(user).toJson(QJsonDocument::Compact)));
        WritingCorrectionCoordinator::setTimersForTesting(&clock);
        WritingSocketClient::setApiBaseUrlForTesting(api.rootUrl());
    }
    ~SignedInApp()
    {
        (void)test::waitFor(
            [this] {
                return std::all_of(m_tasks.cbegin(), m_tasks.cend(),
                    [](const QString &task) { return runningDetachedTasks(task) == 0; });
            },
            10000);
        WritingCorrectionCoordinator::clearSessionState();
        WritingSocketClient::disconnect();
        WritingSocketClient::setApiBaseUrlForTesting({});
        WritingCorrectionCoordinator::setTimersForTesting(nullptr);
        if (m_container) {
            HttpClient *client = m_container->read(httpClientProvider);
            (void)test::waitFor([client] { return client->callsRunning() == 0; }, 10000);
        }
        setAppContainer(nullptr);
    }
    SignedInApp(const SignedInApp &) = delete;
    SignedInApp &operator=(const SignedInApp &) = delete;

    [[nodiscard]] bool load()
    {
        if (!m_page.load(QUrl(QStringLiteral("qrc:/qt/qml/Vesk/main/VeskAppRoot.qml"))))
            return false;
        m_app = m_page.rootItem()->findChild<VeskApp *>();
        return m_app != nullptr;
    }

    // True once no page transition runs (a stack in transition takes no input) and a frame was drawn.
    [[nodiscard]] bool settled()
    {
        const bool still = test::waitFor(
            [this] {
                const auto items = m_page.rootItem()->findChildren<QQuickItem *>();
                for (const QQuickItem *item : items) {
                    if (item->inherits("QQuickStackView") && item->property("busy").toBool())
                        return false;
                }
                return true;
            },
            10000);
        return still && QTest::qWaitForWindowExposed(&m_page.window()) && QTest::qWaitFor([] { return true; });
    }

    [[nodiscard]] Router &router() { return *m_app->router(); }
    [[nodiscard]] PageHarness &page() { return m_page; }
    [[nodiscard]] ProviderContainer &container() { return *m_container; }

    // The requests of the log from entry `from` on, as "METHOD path", that `keep` keeps (by their
    // path and whether they carried a bearer); all of them without `keep`.
    [[nodiscard]] QStringList requestsSince(
        qsizetype from, const std::function<bool(const QString &path, bool signedRequest)> &keep = {})
    {
        QStringList found;
        const QJsonArray log = api.requests();
        for (qsizetype i = from; i < log.size(); ++i) {
            const QJsonObject request = log.at(i).toObject();
            const QString path = request.value(QStringLiteral("path")).toString();
            const bool signedRequest
                = request.value(QStringLiteral("headers")).toObject().contains(QStringLiteral("authorization"));
            if (!keep || keep(path, signedRequest))
                found << request.value(QStringLiteral("method")).toString() + QLatin1Char(' ') + path;
        }
        return found;
    }

    // True once no call of the app's client runs (bounded): what a page asked for has arrived.
    [[nodiscard]] bool callsEnded()
    {
        HttpClient *client = m_container->read(httpClientProvider);
        return test::waitFor([client] { return client->callsRunning() == 0; }, 10000);
    }

    // The requests sent after the first "METHOD path" `marker` of the log; the whole log, said so,
    // when the marker is not in it.
    [[nodiscard]] QStringList sentAfter(const QString &marker)
    {
        const QStringList all = requestsSince(0);
        const qsizetype at = all.indexOf(marker);
        if (at < 0)
            return QStringList{QStringLiteral("(no %1 in the log)").arg(marker)} + all;
        return all.mid(at + 1);
    }

    // The server ends the session at the next `method` `path` (a pattern with ":name" parts): it
    // refuses the access token, then its refresh. What then ends the session is sent as
    // refreshRequest.
    void refuseSessionAt(const QString &method, const QString &path)
    {
        api.script({{"method", method}, {"path", path}, {"status", 401}, {"times", 1},
            {"body", QJsonObject{{"statusCode", 401}, {"message", "INVALID_ACCESS_TOKEN"}}}});
        api.script({{"method", "POST"}, {"path", "/api/auth/refresh"}, {"status", 401},
            {"body", QJsonObject{{"statusCode", 401}, {"message", "INVALID_REFRESH_TOKEN"}}}});
    }
    static inline const QString refreshRequest = QStringLiteral("POST /api/auth/refresh");
    static inline const QString logoutRequest = QStringLiteral("POST /api/auth/logout");

    // Waits until the session's end has run its course (back at "/", the credentials gone, the
    // sidebar's sign-out done, no page moving), then a while longer for anything a page on its way
    // out would start, and until no call runs. Empty when it did; else what did not happen.
    [[nodiscard]] QString waitForTheSessionsEnd()
    {
        if (!test::waitFor([this] { return router().currentLocation() == QStringLiteral("/"); }, 10000))
            return QStringLiteral("not back at \"/\"; sent: ") + requestsSince(0).join(QStringLiteral(", "));
        auto &store = m_page.plugins().fakeSecureStore();
        if (!test::waitFor([&store] { return !store.contains(OvSecureStorage::authTokenKey); }, 10000))
            return QStringLiteral("the credentials stayed");
        if (!test::waitFor([] { return runningDetachedTasks(QStringLiteral("sidebar sign-out")) == 0; }, 10000))
            return QStringLiteral("the sign-out did not end");
        if (!settled())
            return QStringLiteral("the pages did not settle");
        QTest::qWait(1500);
        if (!callsEnded())
            return QStringLiteral("calls still running");
        return {};
    }

    StandinApi api;
    ManualClock clock;

private:
    PageHarness::Options options()
    {
        PageHarness::Options options;
        options.windowSize = QSize(1280, 800);
        options.engineSetup = [this](QQmlEngine &) {
            const QString base = api.baseUrl();
            std::vector<Override> overrides = m_overrides;
            overrides.push_back(override(apiHttpClientProvider, [base](Ref &ref) {
                return std::make_shared<ApiHttpClient>(ApiHttpClient::defaultOptions(base),
                    ref.read(ovSecureStorageProvider), ref.read(sessionEndHandlerProvider));
            }));
            m_container = createAppContainer(std::move(overrides));
            setAppContainer(m_container.get());
            m_container->read(analyticsConsentStorageProvider)->setConsent(false);
        };
        return options;
    }

    QStringList m_tasks;
    std::vector<Override> m_overrides;
    std::unique_ptr<ProviderContainer> m_container;
    PageHarness m_page;
    VeskApp *m_app = nullptr;
};

} // namespace vesk::test
