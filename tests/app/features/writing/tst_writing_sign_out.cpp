// The writing module across a sign-out, in the running app (its root page, shell, API client,
// credential store, session end and logout wipe) over the stand-in: a text sent from the writing
// page waits for its correction, the learner signs out from the sidebar, and from then on no
// writing request goes out, however long the app keeps running.

#include "core/analytics/analytics_providers.h"
#include "core/analytics/analytics_storage.h"
#include "core/network/http_client.h"
#include "core/providers/http_client_provider.h"
#include "core/providers/secure_storage_provider.h"
#include "core/storage/ov_secure_storage.h"
#include "core/utils/run_detached.h"
#include "features/writing/data/datasources/writing_socket_client.h"
#include "features/writing/services/writing_correction_coordinator.h"
#include "main/app_main.h"
#include "main/vesk_app.h"

#include "../standin_api.h"
#include "support/fake_preferences.h"
#include "support/fake_secure_store.h"
#include "support/manual_clock.h"
#include "support/page_harness.h"
#include "writing_page_support.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QQuickItem>
#include <QTest>

using namespace vesk;
using namespace std::chrono_literals;
using vesk::test::PageHarness;

// Named, not anonymous: the folder's tests are compiled together, several to a unit.
namespace writing_sign_out {

const QString sampleText = QStringLiteral("Liebe Lena, vielen Dank für die Einladung! Ich komme gern.");

// The app's root page over a scope of the stand-in, signed in as its sample learner, with the
// correction's wait and polls on the test's clock.
class SignedInApp {
public:
    SignedInApp()
        : api(QStringLiteral("tst_writing_sign_out"))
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
        test::waitForWritingTasks();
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

    // The writing requests of the log from entry `from` on, as "METHOD path"; with `unsigned_`
    // only those without a bearer (sent once the credentials were gone).
    [[nodiscard]] QStringList writingRequestsSince(qsizetype from, bool unsigned_ = false)
    {
        QStringList found;
        const QJsonArray log = api.requests();
        for (qsizetype i = from; i < log.size(); ++i) {
            const QJsonObject request = log.at(i).toObject();
            const QString path = request.value(QStringLiteral("path")).toString();
            const bool signedRequest
                = request.value(QStringLiteral("headers")).toObject().contains(QStringLiteral("authorization"));
            if (path.startsWith(QLatin1String("/api/writing")) && !(unsigned_ && signedRequest))
                found << request.value(QStringLiteral("method")).toString() + QLatin1Char(' ') + path;
        }
        return found;
    }

    test::StandinApi api;
    ManualClock clock;

private:
    PageHarness::Options options()
    {
        PageHarness::Options options;
        options.windowSize = QSize(1280, 800);
        options.engineSetup = [this](QQmlEngine &) {
            const QString base = api.baseUrl();
            m_container = createAppContainer({override(apiHttpClientProvider, [base](Ref &ref) {
                return std::make_shared<ApiHttpClient>(ApiHttpClient::defaultOptions(base),
                    ref.read(ovSecureStorageProvider), ref.read(sessionEndHandlerProvider));
            })});
            setAppContainer(m_container.get());
            m_container->read(analyticsConsentStorageProvider)->setConsent(false);
        };
        return options;
    }

    std::unique_ptr<ProviderContainer> m_container;
    PageHarness m_page;
    VeskApp *m_app = nullptr;
};

} // namespace writing_sign_out

class TestWritingSignOut : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // A text sent from the writing page waits for its correction (held back by the server; its
    // polls have begun), with the history on screen; the learner signs out from the sidebar.
    // From then on no writing request goes out.
    void noWritingRequestAfterSidebarSignOut()
    {
        writing_sign_out::SignedInApp app;
        QVERIFY2(app.load(), qPrintable(app.page().errors()));
        app.router().go(QStringLiteral("/writing/config?type=1"));
        QTRY_VERIFY_WITH_TIMEOUT(app.page().findItem(QStringLiteral("writingConfigPage")), 10000);
        QVERIFY(app.settled());
        app.router().pushNamed(QStringLiteral("writingExercise"), {},
            {{QStringLiteral("type"), QStringLiteral("1")}, {QStringLiteral("timed"), QStringLiteral("false")}});
        QQuickItem *exercise = app.page().waitForItem(QStringLiteral("writingExercisePage"), 10000);
        QVERIFY(exercise);
        QTRY_VERIFY_WITH_TIMEOUT(app.page().findItem(QStringLiteral("writingExerciseBrief")), 10000);
        QVERIFY(app.settled());
        app.page().findObject(QStringLiteral("writingTextField"))->setProperty("text", sampleText);
        QVERIFY(app.page().click(QStringLiteral("writingExerciseSubmit")));
        QTRY_COMPARE_WITH_TIMEOUT(app.router().currentLocation(), QStringLiteral("/writing/config?type=1"), 10000);
        test::waitForWritingTasks();

        // The wait ends and the polls run: the correction is not there yet.
        app.clock.advance(WritingCorrectionCoordinator::fallbackDelay + 2 * WritingCorrectionCoordinator::pollInterval);
        QTRY_VERIFY_WITH_TIMEOUT(
            app.writingRequestsSince(0).count(QStringLiteral("GET /api/writing/sessions")) >= 2, 10000);
        QTRY_COMPARE_WITH_TIMEOUT(runningDetachedTasks(QStringLiteral("writing correction poll")), 0, 10000);

        const qsizetype beforeSignOut = app.api.requests().size();
        QVERIFY(app.page().click(QStringLiteral("vkSidebarLogout")));
        QTRY_COMPARE_WITH_TIMEOUT(app.router().currentLocation(), QStringLiteral("/"), 10000);
        QTRY_COMPARE_WITH_TIMEOUT(runningDetachedTasks(QStringLiteral("sidebar sign-out")), 0, 10000);
        QVERIFY(!app.page().plugins().fakeSecureStore().contains(OvSecureStorage::authTokenKey));
        const qsizetype signedOut = app.api.requests().size();

        for (int i = 0; i < 40; ++i) {
            app.clock.advance(WritingCorrectionCoordinator::pollInterval);
            QCoreApplication::processEvents();
        }
        test::waitForWritingTasks();
        QTRY_COMPARE_WITH_TIMEOUT(runningDetachedTasks(QStringLiteral("writing correction poll")), 0, 10000);
        QCOMPARE(app.writingRequestsSince(signedOut), QStringList());
        // Nor while the sign-out ran: what went out then still carried the learner's session.
        QCOMPARE(app.writingRequestsSince(beforeSignOut, true), QStringList());
    }
};

QTEST_MAIN(TestWritingSignOut)
#include "tst_writing_sign_out.moc"
