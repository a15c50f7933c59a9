// A sign-in or a sign-out cut short by a quit after each of its writes to the credential store,
// then the next start of the app (its root page, router and guard) on the same device, against
// the stand-in: the learner is signed in with her own name and record, or signed out with
// nothing of the session left; never a session without its learner. What an older build's cut
// left goes the same way, and a store that cannot be read at start is not taken for empty.

#include "core/providers/http_client_provider.h"
#include "core/providers/secure_storage_provider.h"
#include "core/router/root_navigator.h"
#include "core/router/router.h"
#include "core/storage/ov_secure_storage.h"
#include "features/auth/domain/auth_providers.h"
#include "features/auth/services/auth_service.h"
#include "main/app_main.h"
#include "vesk/platform/channels.h"

#include "app/features/auth/standin_scope.h"
#include "support/await_task.h"
#include "support/fake_plugin_registry.h"
#include "support/fake_preferences.h"
#include "support/fake_secure_store.h"
#include "support/machine_time.h"
#include "support/page_harness.h"

#include <QQuickItem>
#include <QTest>

using namespace vesk;

// Named, not anonymous: the folder's tests are compiled together, several to a unit.
namespace sign_in_cut {

const QString miraEmail = QStringLiteral("mira.hoffmann@example.com");
const QString miraPassword = QStringLiteral("Lernen-B1-2024");

// Every entry of a session in the credential store.
const QStringList sessionEntries{OvSecureStorage::authTokenKey, OvSecureStorage::refreshTokenKey,
    OvSecureStorage::userTokenKey, OvSecureStorage::userIdKey, OvSecureStorage::userRoleKey,
    OvSecureStorage::userDataKey};

// One device: its credential store and preferences, kept from one run of the app to the next.
struct Device {
    std::shared_ptr<test::FakeSecureStore> keychain = std::make_shared<test::FakeSecureStore>();
    std::shared_ptr<test::FakePreferences> preferences = std::make_shared<test::FakePreferences>();

    Device() { preferences->setBool(QStringLiteral("start_seen"), true); } // past the first-run intro

    // The session's entries the credential store holds.
    [[nodiscard]] QStringList storedEntries() const
    {
        QStringList stored;
        for (const QString &key : sessionEntries) {
            if (keychain->contains(key))
                stored << key;
        }
        return stored;
    }

    // Runs `use` with the app's container over this device, its API on `baseUrl`, without a page:
    // what the sign-in and sign-out pages call.
    void withAppServices(const QString &baseUrl, const std::function<void(ProviderContainer &)> &use)
    {
        test::FakePluginRegistry plugins;
        plugins.publish(platform::channels::secureStore, keychain);
        plugins.publish(platform::channels::preferences, preferences);
        setPluginRegistry(&plugins);
        auto container = createAppContainer({override(apiHttpClientProvider, [baseUrl](Ref &ref) {
            return std::make_shared<ApiHttpClient>(ApiHttpClient::defaultOptions(baseUrl),
                ref.read(ovSecureStorageProvider), ref.read(sessionEndHandlerProvider));
        })});
        setAppContainer(container.get());
        use(*container);
        HttpClient *client = container->read(httpClientProvider);
        (void)test::waitFor([client] { return client->callsRunning() == 0; }, 10000);
        setAppContainer(nullptr);
        container.reset();
        setPluginRegistry(nullptr);
    }

    // Mira signs in through the app's account service; false when the sign-in failed.
    bool signIn(const QString &baseUrl)
    {
        bool signedIn = false;
        withAppServices(baseUrl, [&](ProviderContainer &container) {
            try {
                (void)test::awaitTask(container.read(authServiceProvider)->login(miraEmail, miraPassword), 10000);
                signedIn = true;
            } catch (const std::exception &) {
                // the quit came first
            }
        });
        return signedIn;
    }

    void signOut(const QString &baseUrl)
    {
        withAppServices(baseUrl, [](ProviderContainer &container) {
            test::awaitTask(container.read(authServiceProvider)->logout(), 10000);
        });
    }
};

// The next start of the app on the device: its root page, the first navigation through the
// guard. Says what the learner meets: "signed in as <name on the sidebar>", "signed out", or
// what went wrong.
QString startOn(Device &device, const QString &baseUrl)
{
    std::unique_ptr<ProviderContainer> container;
    test::PageHarness::Options options;
    options.engineSetup = [&](QQmlEngine &) {
        pluginRegistry().publish(platform::channels::secureStore, device.keychain);
        pluginRegistry().publish(platform::channels::preferences, device.preferences);
        container = createAppContainer({override(apiHttpClientProvider, [baseUrl](Ref &ref) {
            return std::make_shared<ApiHttpClient>(ApiHttpClient::defaultOptions(baseUrl),
                ref.read(ovSecureStorageProvider), ref.read(sessionEndHandlerProvider));
        })});
        setAppContainer(container.get());
    };
    QString outcome;
    {
        test::PageHarness page(options);
        const auto leave = qScopeGuard([&] {
            HttpClient *client = container->read(httpClientProvider);
            (void)test::waitFor([client] { return client->callsRunning() == 0; }, 10000);
            setAppContainer(nullptr);
        });
        if (!page.load(QUrl(QStringLiteral("qrc:/qt/qml/Vesk/main/VeskAppRoot.qml"))))
            return QStringLiteral("not loaded: ") + page.errors();
        // The router builds a page only once the guard has answered.
        QQuickItem *home = nullptr;
        QQuickItem *landing = nullptr;
        if (!test::waitFor(
                [&] {
                    home = page.findItem(QStringLiteral("homePage"));
                    landing = page.findItem(QStringLiteral("onboardingPage"));
                    return (home && home->isVisible()) || (landing && landing->isVisible());
                },
                10000))
            return QStringLiteral("no page after the start");
        const QString location = rootNavigator().router()->currentLocation();
        if (location == QLatin1String("/")) {
            outcome = QStringLiteral("signed out");
        } else if (location == QLatin1String("/home")) {
            // The sidebar's card shows the stored learner once read.
            QString name;
            (void)test::waitFor(
                [&] {
                    const QQuickItem *card = page.findItem(QStringLiteral("vkSidebarUserName"));
                    name = card ? card->property("text").toString() : QString();
                    return name == QLatin1String("Mira");
                },
                5000);
            outcome = QStringLiteral("signed in as ") + name;
        } else {
            outcome = QStringLiteral("at ") + location;
        }
    }
    return outcome;
}

} // namespace sign_in_cut

class TestSignInCut : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // A sign-in stores six entries; the app quits after the first `landed` of them.
    void aSignInCutAfterEachWriteStartsWholeOrSignedOut_data()
    {
        QTest::addColumn<int>("landed");
        for (int landed = 0; landed <= 6; ++landed)
            QTest::addRow("%d of 6 written", landed) << landed;
    }
    void aSignInCutAfterEachWriteStartsWholeOrSignedOut()
    {
        QFETCH(int, landed);
        test::StandinScope standin(QStringLiteral("sign-in-cut"));
        sign_in_cut::Device device;
        device.keychain->refuseWritesAfter(landed, QStringLiteral("OtherError"), QStringLiteral("the app quit"));
        QCOMPARE(device.signIn(standin.baseUrl()), landed == 6);
        device.keychain->clearFailures();

        const QString outcome = sign_in_cut::startOn(device, standin.baseUrl());
        if (landed == 6) {
            QCOMPARE(outcome, QStringLiteral("signed in as Mira"));
            QCOMPARE(device.storedEntries(), sign_in_cut::sessionEntries);
        } else {
            QCOMPARE(outcome, QStringLiteral("signed out"));
            QCOMPARE(device.storedEntries(), QStringList());
        }
    }

    // A sign-out removes eight entries; the app quits after the first `landed` of them. However
    // few went, the learner who signed out is signed out at the next start.
    void aSignOutCutAfterEachRemovalStartsSignedOut_data()
    {
        QTest::addColumn<int>("landed");
        for (int landed = 1; landed <= 8; ++landed)
            QTest::addRow("%d of 8 removed", landed) << landed;
    }
    void aSignOutCutAfterEachRemovalStartsSignedOut()
    {
        QFETCH(int, landed);
        test::StandinScope standin(QStringLiteral("sign-out-cut"));
        sign_in_cut::Device device;
        QVERIFY(device.signIn(standin.baseUrl()));
        device.keychain->refuseRemovalsAfter(landed, QStringLiteral("OtherError"), QStringLiteral("the app quit"));
        device.signOut(standin.baseUrl());
        device.keychain->clearFailures();

        QCOMPARE(sign_in_cut::startOn(device, standin.baseUrl()), QStringLiteral("signed out"));
        QCOMPARE(device.storedEntries(), QStringList());
    }

    // What an older build left when it quit while storing a sign-in (its tokens first, the
    // record last), and a record that cannot be read: no learner, so no session.
    void aStoreWithTokensButNoLearnerStartsSignedOut_data()
    {
        QTest::addColumn<QStringList>("stored");
        QTest::addColumn<QString>("record"); // "-": none
        const QString access = OvSecureStorage::authTokenKey;
        const QString refresh = OvSecureStorage::refreshTokenKey;
        const QString user = OvSecureStorage::userTokenKey;
        const QString id = OvSecureStorage::userIdKey;
        const QString role = OvSecureStorage::userRoleKey;
        QTest::newRow("access token") << QStringList{access} << "-";
        QTest::newRow("both tokens") << QStringList{access, refresh} << "-";
        QTest::newRow("tokens, id and role") << QStringList{access, refresh, user, id, role} << "-";
        QTest::newRow("an empty record") << QStringList{access, refresh, user, id, role} << "";
        QTest::newRow("a record that is no JSON") << QStringList{access, refresh, user, id, role} << "{\"id\":";
        QTest::newRow("a record that is no object") << QStringList{access, refresh, user, id, role} << "[]";
    }
    void aStoreWithTokensButNoLearnerStartsSignedOut()
    {
        QFETCH(QStringList, stored);
        QFETCH(QString, record);
        test::StandinScope standin(QStringLiteral("older-build-cut"));
        sign_in_cut::Device device;
        QVERIFY(device.signIn(standin.baseUrl()));
        // Her real tokens: the session would work, were it whole.
        const auto keep = [&device](const QString &key) { return device.keychain->value(key).value_or(QString()); };
        QMap<QString, QString> values;
        for (const QString &key : stored)
            values.insert(key, keep(key));
        for (const QString &key : sign_in_cut::sessionEntries)
            test::awaitTask(device.keychain->remove(key));
        for (auto it = values.cbegin(); it != values.cend(); ++it)
            device.keychain->setValue(it.key(), it.value());
        if (record != QLatin1String("-"))
            device.keychain->setValue(OvSecureStorage::userDataKey, record);

        QCOMPARE(sign_in_cut::startOn(device, standin.baseUrl()), QStringLiteral("signed out"));
        QCOMPARE(device.storedEntries(), QStringList());
        // It does not come back: the next start is signed out too.
        QCOMPARE(sign_in_cut::startOn(device, standin.baseUrl()), QStringLiteral("signed out"));
    }

    // A credential store that cannot read the learner's record at a start (a keyring that
    // fails) says nothing about the session: that start is signed out, but the session is kept
    // and the next start, with a store that reads, is signed in with it.
    void aRecordThatCannotBeReadIsKept()
    {
        test::StandinScope standin(QStringLiteral("unreadable-record"));
        sign_in_cut::Device device;
        QVERIFY(device.signIn(standin.baseUrl()));
        const auto record = device.keychain->value(OvSecureStorage::userDataKey);
        QVERIFY(record);
        device.keychain->failReadsOf(
            OvSecureStorage::userDataKey, QStringLiteral("OtherError"), QStringLiteral("the keyring is locked"));

        QCOMPARE(sign_in_cut::startOn(device, standin.baseUrl()), QStringLiteral("signed out"));
        QCOMPARE(device.storedEntries(), sign_in_cut::sessionEntries);

        device.keychain->clearFailures();
        QCOMPARE(sign_in_cut::startOn(device, standin.baseUrl()), QStringLiteral("signed in as Mira"));
        QCOMPARE(device.keychain->value(OvSecureStorage::userDataKey), record);
    }
};

QTEST_MAIN(TestSignInCut)
#include "tst_sign_in_cut.moc"
