// Room invitations handed to the running app: the link it was started with and later ones open the
// join page with the lower-case room id, for a learner who is not signed in too; other links
// change nothing. The app's own router, guard and container, over fake plugins; the feature's
// providers build in that container and its socket client goes with it.

#include "core/plugins/plugin_access.h"
#include "core/router/app_router.h"
#include "core/router/router.h"
#include "core/storage/ov_secure_storage.h"
#include "features/speaking_peer/data/local/speaking_peer_display_name_local_storage.h"
#include "features/speaking_peer/data/socket/speaking_peer_socket_client.h"
#include "features/speaking_peer/data/webrtc/speaking_peer_webrtc_client.h"
#include "features/speaking_peer/domain/speaking_peer_providers.h"
#include "features/speaking_peer/services/speaking_peer_call_media_service.h"
#include "features/speaking_peer/services/speaking_peer_host_socket_service.h"
#include "features/speaking_peer/services/speaking_peer_ice_servers_service.h"
#include "features/speaking_peer/services/speaking_peer_lobby_service.h"
#include "features/speaking_peer/services/speaking_peer_session_service.h"
#include "main/app_main.h"

#include "support/await_task.h"
#include "support/fake_app_links.h"
#include "support/fake_plugin_registry.h"
#include "support/fake_preferences.h"
#include "support/fake_secure_store.h"

#include <QtTest>

using namespace vesk;

namespace {

// Lower case on purpose: a test sends this id upper-cased and still expects joinLocation, which
// holds only if the id is lowered on the way.
const QString uuid = QStringLiteral("2f0c2f55-0a4e-4f3e-9a53-1b2c3d4e5f60");
const QString joinLocation = QStringLiteral("/speaking-peer/join?roomId=") + uuid;

} // namespace

class TestSpeakingPeerDeepLinks : public QObject {
    Q_OBJECT

private:
    // Shared by all test functions, while the container and router are rebuilt for each. Whatever
    // a test leaves in these fakes is seen by the next one. Declared first, so it is destroyed
    // after the container that uses it.
    test::FakePluginRegistry m_plugins;
    std::unique_ptr<ProviderContainer> m_container;
    std::shared_ptr<Router> m_router;

    // Matching the location is not enough: a navigation still under way could move the router on,
    // so both conditions must hold at the same moment.
    bool settledAt(const QString &location)
    {
        return test::waitFor([&] { return m_router->currentLocation() == location && !m_router->isNavigating(); });
    }

private Q_SLOTS:
    // Qt Test runs this before each test function and each data row. The fake plugins go in before
    // the container is created, so anything looked up while building finds them.
    void init()
    {
        setPluginRegistry(&m_plugins);
        m_container = createAppContainer();
        setAppContainer(m_container.get());
        m_router = m_container->read(appRouterProvider);
    }
    void cleanup()
    {
        // Does nothing after a test that has already dropped the router and container itself.
        m_router.reset();
        m_container.reset();
        setAppContainer(nullptr);
        setPluginRegistry(nullptr);
        // The fake outlives the container, so a link left here would be the starting link of the
        // next test.
        m_plugins.fakeAppLinks().setInitialLink(std::nullopt);
    }

    void theStartingLinkAndLaterOnesOpenTheJoinPage()
    {
        // Set before the binder is read, because reading the provider is what starts the link
        // handling.
        m_plugins.fakeAppLinks().setInitialLink(
            QUrl(QStringLiteral("https://app.example.com/speaking-peer/join?roomId=") + uuid.toUpper()));
        QVERIFY(m_container->read(speakingPeerDeepLinkBinderProvider));
        QVERIFY(settledAt(joinLocation));

        // Leaves the room id behind first; otherwise the second wait for joinLocation would pass
        // on the page the first link opened.
        m_router->go(QStringLiteral("/speaking-peer/join"));
        QVERIFY(settledAt(QStringLiteral("/speaking-peer/join")));
        // A different form of the same invitation: app scheme with the feature as host, a slash
        // after join, and the id under code instead of roomId. It must end at the same location.
        m_plugins.fakeAppLinks().emitLink(QUrl(QStringLiteral("vesk://speaking-peer/join/?code=") + uuid));
        QVERIFY(settledAt(joinLocation));
    }

    // Each row breaks one condition: the first and third carry a valid id at the wrong place, the
    // second has the right path with an id that is not a UUID.
    void otherLinksChangeNothing_data()
    {
        QTest::addColumn<QString>("link");
        QTest::newRow("foreign path") << "https://app.example.com/exams?roomId=" + uuid;
        QTest::newRow("no valid room id") << "https://app.example.com/speaking-peer/join?roomId=ABC123";
        QTest::newRow("app scheme, other host") << "vesk://reglages/join?roomId=" + uuid;
    }
    void otherLinksChangeNothing()
    {
        QFETCH(QString, link);
        m_plugins.fakeAppLinks().setInitialLink(QUrl(link));
        QVERIFY(m_container->read(speakingPeerDeepLinkBinderProvider));
        // A link emitted before the listener is attached would reach nobody, and the test would
        // pass without checking anything.
        QTRY_COMPARE_WITH_TIMEOUT(m_plugins.fakeAppLinks().listenerCount(), 1, 5000);
        const QString before = m_router->currentLocation();
        m_plugins.fakeAppLinks().emitLink(QUrl(link));
        // There is no event to wait for when nothing should happen, so the event loop gets 50 ms
        // in which a wrong navigation could show itself.
        QTest::qWait(50);
        QCOMPARE(m_router->currentLocation(), before);
    }

    void theProvidersBuildInTheAppContainer()
    {
        ProviderContainer &c = *m_container;
        QVERIFY(c.read(speakingPeerIceServersServiceProvider));
        QVERIFY(c.read(speakingPeerSessionServiceProvider));
        QVERIFY(c.read(speakingPeerHostSocketServiceProvider));
        QVERIFY(c.read(speakingPeerLobbyServiceProvider));
        QVERIFY(c.read(speakingPeerSignalingServiceProvider));
        QVERIFY(c.read(speakingPeerWebRtcClientProvider));
        QVERIFY(!c.read(speakingPeerCallMediaServiceProvider)->localStream());
        // The same resolver object is called twice, first with an empty store and then with a
        // token in it.
        const SpeakingPeerAuthTokenResolver token = c.read(speakingPeerAuthTokenResolverProvider);
        QCOMPARE(test::awaitTask(token()), std::nullopt); // signed out
        m_plugins.fakeSecureStore().setValue(OvSecureStorage::authTokenKey, QStringLiteral("access"));
        QCOMPARE(test::awaitTask(token()), std::optional<QString>(QStringLiteral("access"))); // read at each call
        // The spaces are there to show that the name comes back trimmed: " Eva " is read as "Eva".
        m_plugins.fakePreferences().setString(SpeakingPeerDisplayNameLocalStorage::storageKey, QStringLiteral(" Eva "));
        QCOMPARE(c.read(speakingPeerDisplayNameStorageProvider)->read(), std::optional<QString>(QStringLiteral("Eva")));

        // Held here beyond the life of the container, so its state can still be asked once the
        // client is gone.
        const auto watch = c.read(speakingPeerSocketClientProvider)->watchSession(QStringLiteral("room-1"));
        m_router.reset();
        m_container.reset();
        QVERIFY(!watch->isOpen()); // the client is disposed with its container
        // The stores belong to the shared fakes, not to the container, so the token and name are
        // removed to let later tests start signed out.
        test::awaitTask(m_plugins.fakeSecureStore().remove(OvSecureStorage::authTokenKey));
        m_plugins.fakePreferences().remove(SpeakingPeerDisplayNameLocalStorage::storageKey);
    }

    void theListenerStopsWithItsContainer()
    {
        QVERIFY(m_container->read(speakingPeerDeepLinkBinderProvider));
        // Seeing the count reach 1 first proves that the 0 below comes from a removal and not from
        // a listener that was never attached.
        QTRY_COMPARE_WITH_TIMEOUT(m_plugins.fakeAppLinks().listenerCount(), 1, 5000);
        m_router.reset();
        m_container.reset();
        // Compared at once, without waiting: the listener must be gone by the time the container's
        // destruction returns.
        QCOMPARE(m_plugins.fakeAppLinks().listenerCount(), 0);
    }
};

QTEST_MAIN(TestSpeakingPeerDeepLinks)
#include "tst_speaking_peer_deep_links.moc"
