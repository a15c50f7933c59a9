// An invitation link reaches a learner at home while the test-only peer program hosts the room,
// inside the private network namespace: the app's own pages (the join page, then the call page)
// with the real WebRTC engine join as guest, and each side receives the other's audio and video.
// Both link forms the desktop may hand over. Every wait is bounded.

#include "core/network/http_client.h"
#include "core/network/transport/http_client.h"
#include "core/storage/ov_secure_storage.h"
#include "features/auth/domain/auth_providers.h"
#include "features/speaking_peer/data/api/speaking_room_api_client.h"
#include "features/speaking_peer/data/local/speaking_peer_host_token_storage.h"
#include "features/speaking_peer/data/socket/speaking_room_socket_client.h"
#include "features/speaking_peer/data/socket/speaking_room_socket_transport.h"
#include "features/speaking_peer/data/speaking_peer_repository_impl.h"
#include "features/speaking_peer/data/webrtc/speaking_peer_webrtc_client.h"
#include "features/speaking_peer/domain/speaking_peer_providers.h"
#include "features/speaking_peer/presentation/speaking_peer_call_notifier.h"
#include "features/speaking_peer/presentation/speaking_peer_join_notifier.h"
#include "features/speaking_peer/services/speaking_peer_deep_link_listener.h"
#include "features/speaking_peer/services/speaking_peer_host_socket_service.h"
#include "features/speaking_peer/services/speaking_peer_ice_servers_service.h"
#include "features/speaking_peer/services/speaking_peer_session_service.h"
#include "media/webrtc_plugin.h"

#include "../route_table_pages.h"
#include "app/core/network/api_fixture.h"
#include "app/core/realtime/standin_process.h"
#include "peer_call_doubles.h"
#include "peer_program_process.h"
#include "support/await_task.h"
#include "support/fake_app_links.h"
#include "support/fake_preferences.h"
#include "support/fake_secure_store.h"
#include "support/machine_time.h"
#include "support/page_harness.h"

#include <QGuiApplication>
#include <QUrlQuery>
#include <QtTest>

using namespace vesk;
using vesk::test::scaledMs;

namespace {

// The learner's app: signed in under a scope of its own, the room services on the test's stand-in,
// and the GStreamer engine with test patterns for camera and microphone.
struct RealEngineLearner {
    // Signs in first, then builds the services in order of need: the tokens go into the keychain,
    // the API client is built on the storage over it, and the room API, the session service and
    // the socket follow. HTTP goes to a scope path below the server, while the socket is given the
    // bare server address.
    explicit RealEngineLearner(const QString &server)
        : server(server)
        , scopeBase(server + QStringLiteral("/__scope/") + test::newPeerScope(QStringLiteral("app-guest")))
        , engine(host::GstWebRtcSettings{true})
    {
        // The login uses a plain client because the app's own API client is only created further
        // down, once the storage has tokens to offer.
        HttpClientOptions plain;
        plain.baseUrl = scopeBase;
        plain.headers = {{"Content-Type", "application/json"}, {"Accept", "application/json"}};
        HttpClient client(plain);
        const QJsonObject body{
            {"email", "mira.hoffmann@example.com"}, {"password", "Lernen-B1-2024"}, {"deviceId", "device-app-guest"}};
        const QJsonObject tokens
            = test::awaitTask(client.post(QStringLiteral("/api/auth/login"), body)).data.toObject();
        // A reply that is no JSON object, or lacks the field, gives an empty string here, so a
        // failed login would only show later, when the room services are used.
        accessToken = tokens.value(QStringLiteral("accessToken")).toString();
        keychain.setValue(OvSecureStorage::authTokenKey, accessToken);
        keychain.setValue(OvSecureStorage::refreshTokenKey, tokens.value(QStringLiteral("refreshToken")).toString());

        api = std::make_unique<ApiHttpClient>(ApiHttpClient::defaultOptions(scopeBase), storage, sessionEnd);
        roomApi = std::make_shared<SpeakingRoomApiClient>(api->client());
        // One token storage serves both the repository and the host socket service in overrides(),
        // so a host token written through one can be seen by the other.
        hostTokens = std::make_shared<SpeakingPeerHostTokenStorageImpl>(storage, &preferences);
        sessions = std::make_shared<SpeakingPeerSessionService>(
            std::make_shared<SpeakingPeerRepositoryImpl>(roomApi, hostTokens, &preferences));
        socket = std::make_shared<SpeakingRoomSocketClient>(std::make_unique<IoSpeakingRoomSocketTransport>(server));
    }
    // Disposes the socket explicitly, since the shared pointers handed out by overrides() may keep
    // the object itself alive after this learner.
    ~RealEngineLearner() { socket->dispose(); }

    // Hands the page's container the very objects built in the constructor, so pages and fixture
    // work on the same session, socket and names. The secure storage is a plain member wrapped
    // with a deleter that does nothing: this learner must therefore outlive whatever container
    // receives the overrides.
    [[nodiscard]] std::vector<Override> overrides()
    {
        // The resolver captures its own copy of the token instead of this, so it does not depend
        // on the learner's lifetime.
        const QString token = accessToken;
        return {override(speakingRoomApiClientProvider, roomApi),
            override(speakingPeerSocketClientProvider, std::shared_ptr<SpeakingPeerSocketClient>(socket)),
            override(speakingPeerHostSocketServiceProvider,
                std::make_shared<SpeakingPeerHostSocketService>(socket, hostTokens)),
            override(speakingPeerSessionServiceProvider, sessions),
            override(speakingPeerAuthTokenResolverProvider,
                SpeakingPeerAuthTokenResolver(
                    [token]() -> QCoro::Task<std::optional<QString>> { co_return std::optional<QString>(token); })),
            override(speakingPeerDisplayNameStorageProvider, std::shared_ptr<SpeakingPeerDisplayNameStorage>(names)),
            override(userFromSecureStorageProvider, std::optional<UserModel>()),
            override(ovSecureStorageProvider, std::shared_ptr<OvSecureStorage>(&storage, [](OvSecureStorage *) {})),
            override(speakingPeerWebRtcClientProvider,
                std::shared_ptr<SpeakingPeerWebRtcClient>(std::make_shared<SpeakingRoomWebRtcClient>(engine))),
            // No public STUN fallback: nothing may leave the test's network.
            override(speakingPeerIceServersServiceProvider,
                std::make_shared<SpeakingPeerIceServersService>(roomApi, QStringList()))};
    }

    QString server;
    QString scopeBase;
    QString accessToken;
    host::GstWebRtcPlugin engine;
    test::FakePreferences preferences;
    test::FakeSecureStore keychain;
    test::FakePreferences credentialPreferences;
    // Built over the keychain and preferences declared just above; members are initialised in
    // declaration order, so these must stay ahead of it, and sessionEnd, which takes the storage,
    // must stay below.
    OvSecureStorage storage{keychain, credentialPreferences};
    std::shared_ptr<test::RecordingSessionEnd> sessionEnd = std::make_shared<test::RecordingSessionEnd>(storage);
    std::unique_ptr<ApiHttpClient> api;
    std::shared_ptr<test::FakeDisplayNames> names = std::make_shared<test::FakeDisplayNames>();
    std::shared_ptr<SpeakingRoomApiClient> roomApi;
    std::shared_ptr<SpeakingPeerHostTokenStorageImpl> hostTokens;
    std::shared_ptr<SpeakingPeerSessionService> sessions;
    std::shared_ptr<SpeakingRoomSocketClient> socket;
};

} // namespace

class TestSpeakingPeerJoinLinkCall : public QObject {
    Q_OBJECT

    std::unique_ptr<test::StandinProcess> m_standin;
    QString m_server;

private Q_SLOTS:
    void initTestCase()
    {
        const QString unavailable = qEnvironmentVariable("VESK_NETNS_UNAVAILABLE");
        if (!unavailable.isEmpty())
            QSKIP(qPrintable(QStringLiteral("needs a private network namespace: %1").arg(unavailable)));
        // An unset variable gives an empty path, which is not executable either, so this one check
        // covers both cases.
        QVERIFY2(QFileInfo(qEnvironmentVariable("VESK_PEER_PROGRAM")).isExecutable(), "VESK_PEER_PROGRAM is not set");
        // The stand-in listens on the namespace's own address, where ICE finds the peers too.
        const QString address = qEnvironmentVariable("VESK_NETNS_ADDRESS");
        QVERIFY2(!address.isEmpty(), "with-netns.sh names no address");
        m_standin = std::make_unique<test::StandinProcess>(QMap<QString, QString>{{"HOST", address}});
        QVERIFY2(m_standin->port() > 0, "the stand-in did not start");
        m_server = m_standin->url().toString();
    }
    void cleanupTestCase() { m_standin.reset(); }

    void aLinkFromHomeIntoTheCallAsGuest_data()
    {
        QTest::addColumn<QString>("link"); // "%1": the room id in upper case
        // Neither the host nor the leading /x of this link is the app's own; the path's end and
        // the roomId parameter are what it has in common with a usual invitation.
        QTest::newRow("web link on another host") << "https://other.host/x/speaking-peer/join?roomId=%1";
        // In this form "speaking-peer" is parsed as the URL's host and only "/join/" as its path,
        // with a trailing slash, and the id arrives as code instead of roomId.
        QTest::newRow("app scheme with code") << "vesk://speaking-peer/join/?code=%1";
    }
    void aLinkFromHomeIntoTheCallAsGuest()
    {
        QFETCH(QString, link);
        test::PeerProcess host(
            m_server, QStringLiteral("host"), {QStringLiteral("--name"), QStringLiteral("Gastgeberin")});
        const auto created = host.waitFor(QStringLiteral("roomCreated"));
        QVERIFY2(created, qPrintable(host.transcript()));
        const QString roomId = created->value(QStringLiteral("roomId")).toString();
        QVERIFY2(test::waitForHost(*m_standin, roomId), qPrintable(host.transcript()));

        // Declared ahead of the pages and the link listener, so it is destroyed after them; the
        // pages hold its storage without owning it.
        RealEngineLearner learner(m_server);
        test::RouteTablePages pages({1024, 768}, QStringLiteral("/home"), learner.overrides());
        test::FakeAppLinks appLinks;
        SpeakingPeerDeepLinkListener links(&pages.router(), appLinks);
        links.start();
        QVERIFY2(pages.load(), qPrintable(pages.page().errors()));
        // The link has to arrive in an app already settled at home, not during its start.
        QTRY_COMPARE(pages.routeName(), QStringLiteral("home"));

        // The id is sent in upper case but compared below with the host's own spelling, so an id
        // such as 2F0C… must reach the call page as 2f0c….
        appLinks.emitLink(QUrl(link.arg(roomId.toUpper())));
        // Reads the router's location anew on each call, as the waiting check below needs; a
        // missing parameter gives an empty string and so matches nothing.
        const auto query = [&pages](const QString &key) {
            return QUrlQuery(QUrl(pages.router().currentLocation()).query()).queryItemValue(key);
        };
        // Where the learner is, and what the join page shows if it is still there.
        const auto where = [&pages] {
            QString text = pages.router().currentLocation();
            if (QQuickItem *join = pages.page().findItem(QStringLiteral("speakingPeerJoinPage")))
                if (const auto *notifier = join->findChild<SpeakingPeerJoinNotifier *>())
                    text += QLatin1Char(' ') + notifier->state().toString();
            return text;
        };
        // The role is checked along with the room, because the same call page also serves a host.
        // The location changes before the page item need exist, hence the separate wait for the
        // item afterwards.
        QTRY_VERIFY2_WITH_TIMEOUT(pages.routeName() == QLatin1String("speakingPeerCall")
                && query(QStringLiteral("role")) == QLatin1String("guest") && query(QStringLiteral("roomId")) == roomId,
            qPrintable(where()), 20000);
        QObject *callPage = pages.page().waitForItem(QStringLiteral("speakingPeerCallPage"));
        QVERIFY(callPage);
        const SpeakingPeerCallNotifier *call = callPage->findChild<SpeakingPeerCallNotifier *>();
        QVERIFY(call);

        // The host's picture and sound reach the learner's call page, and the learner's the host.
        QTRY_VERIFY2_WITH_TIMEOUT(call->state().isRemoteStreamReady, qPrintable(host.transcript()), 30000);
        // The predicate makes the wait pass over a stream report that lacks either audio or video.
        QVERIFY2(
            host.waitFor(QStringLiteral("remoteStream"), 30000, test::hasAudioAndVideo), qPrintable(host.transcript()));
        // An announced stream may still carry nothing, so the host must also report frames.
        QVERIFY2(host.waitFor(QStringLiteral("frames"), 30000), qPrintable(host.transcript()));
        QVERIFY2(host.heardRoomEvent(QStringLiteral("ParticipantJoined"), 10000), qPrintable(host.transcript()));

        // The host leaves while the learner's call page is still open, and the test waits for its
        // confirmation before the process object goes out of scope.
        host.leave();
        QVERIFY2(host.waitFor(QStringLiteral("left"), 15000), qPrintable(host.transcript()));
    }
};

// A main of its own: the real engine is linked into this test alone.
int main(int argc, char **argv)
{
    // The application object must exist before any page is loaded and outlive the test object,
    // which is destroyed first. The result of qExec becomes the exit code, non-zero when a test
    // fails.
    QGuiApplication app(argc, argv);
    TestSpeakingPeerJoinLinkCall test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_speaking_peer_join_link_call.moc"
