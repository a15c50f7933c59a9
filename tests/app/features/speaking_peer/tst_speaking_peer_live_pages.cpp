// The app's own peer pages with the real WebRTC engine, inside the private network namespace:
// the route table in the page harness, its API and room socket on a stand-in of the test's own,
// and the test-only peer program as the learner on the other side of the room.
// - As host: the hub resumes a stored room into the call; offer and answer, the partner's audio
//   and video decoded into the page, one topic asked for, its draw and then its panel; the
//   partner leaves and comes back; the leave question clears what the device kept of the room.
// - As guest: the hub resumes into the call; the host's socket drops and returns; the room ends.
// - The app's own socket drops and comes back, as host and as guest: the two talk again.
// - A host token the server refuses: the call ends with the refusal's text.
// - Expiry of a room about to end: the warning at once, then the notice and the hub.
// - Creating a room from the hub: the name asked for the first time, the waiting page with the
//   code and the invite link, the partner's arrival told by the room's event or found by the
//   status poll.
// - A guest who leaves and another who joins with the code: the host names the one in the room.
// - A host handed another's link leaves their own room for it: the room closes on the server
//   before the join, and the call in the other room connects.
// - A host whose linked room refuses her (gone, full, or left by its host for hers at the same
//   time) is back in her own waiting room, told why, and the guest who comes reaches her.
// - A host who went from the waiting room to the examiner and from there to the hub is taken
//   back into their room, and the guest who comes reaches them.
// - A room that ended while its host was away is forgotten: the next "Create a room" makes one.
// Every wait is bounded.

#include "core/localization/l10n/app_localizations.h"
#include "core/providers/http_client_provider.h"
#include "core/providers/secure_storage_provider.h"
#include "core/storage/ov_secure_storage.h"
#include "core/utils/run_detached.h"
#include "features/speaking_peer/data/api/speaking_room_api_client.h"
#include "features/speaking_peer/data/local/speaking_peer_active_session_local_storage.h"
#include "features/speaking_peer/data/local/speaking_peer_display_name_local_storage.h"
#include "features/speaking_peer/data/socket/speaking_room_socket_client.h"
#include "features/speaking_peer/data/socket/speaking_room_socket_transport.h"
#include "features/speaking_peer/domain/speaking_peer_providers.h"
#include "features/speaking_peer/presentation/speaking_peer_call_notifier.h"
#include "features/speaking_peer/presentation/speaking_peer_display_name_prompt.h"
#include "features/speaking_peer/presentation/speaking_peer_entry_controller.h"
#include "features/speaking_peer/presentation/speaking_peer_host_waiting_notifier.h"
#include "features/speaking_peer/services/speaking_peer_ice_servers_service.h"
#include "features/speaking_peer/services/speaking_peer_session_service.h"
#include "features/speaking_peer/utils/speaking_peer_links.h"
#include "plugins/lazy_webrtc_plugin.h"
#include "shared/widgets/vk_snack_bar.h"
#include "vesk/platform/channels.h"

#include "../route_table_pages.h"
#include "join_room_fixture.h"
#include "peer_program_process.h"
#include "room_guest_process.h"
#include "support/await_task.h"
#include "support/fake_preferences.h"
#include "support/fake_secure_store.h"
#include "support/machine_time.h"
#include "support/page_harness.h" // drives pages: kept out of the sanitizer build

#include <QClipboard>
#include <QGuiApplication>
#include <QQuickItem>
#include <QVideoFrame>
#include <QVideoSink>
#include <QtTest>

#include <memory>

using namespace vesk;
using vesk::test::hasAudioAndVideo;
using vesk::test::PeerProcess;

namespace {

constexpr int mediaTimeoutMs = 45000;
constexpr int peerSeconds = 150;

bool anyLine(const QJsonObject &)
{
    return true;
}

const QString hostSessionKey = SpeakingPeerActiveHostSessionLocalStorage::storageKey;
const QString guestSessionKey = SpeakingPeerActiveGuestSessionLocalStorage::storageKey;

// The app as the learner runs it, on the stand-in: its API under a scope of its own, its room
// socket on the stand-in's root, no public STUN server, and the engine the host would load.
class LiveApp {
public:
    LiveApp(test::StandinProcess &standin, const QString &scope)
        : pages(QSize(1280, 900), QStringLiteral("/speaking-peer"), overrides(standin, scopePath(scope), m_transport))
    {
        pages.page().plugins().publish(
            platform::channels::webRtc, std::make_shared<host::LazyWebRtcPlugin>(host::webRtcLibraryLoader()));
        const QJsonObject tokens = standin
                                       .request("POST", scopePath(scope) + QStringLiteral("/api/auth/login"),
                                           QJsonObject{{"email", "mira.hoffmann@example.com"},
                                               {"password", "Lernen-B1-2024"}, {"deviceId", "device-live-pages"}})
                                       .toObject();
        keychain().setValue(OvSecureStorage::authTokenKey, tokens.value(QStringLiteral("accessToken")).toString());
        keychain().setValue(OvSecureStorage::refreshTokenKey, tokens.value(QStringLiteral("refreshToken")).toString());
        QObject::connect(&pages.router(), &Router::locationChanged, &pages.router(), [this] {
            const QString route = pages.routeName();
            if (route == QLatin1String("speakingPeerCall") && m_lastRoute != route)
                ++callsOpened;
            if (m_lastRoute != route)
                routes << route;
            m_lastRoute = route;
        });
    }
    ~LiveApp()
    {
        (void)test::waitFor(
            [] {
                return runningDetachedTasks(SpeakingPeerEntryController::resumeTaskName) == 0
                    && runningDetachedTasks(SpeakingPeerEntryController::chooseTaskName) == 0;
            },
            5000);
    }

    [[nodiscard]] bool load()
    {
        return pages.load() && pages.page().waitForItem(QStringLiteral("speakingPeerEntryPage"));
    }
    [[nodiscard]] test::FakePreferences &preferences() { return pages.page().plugins().fakePreferences(); }
    [[nodiscard]] test::FakeSecureStore &keychain() { return pages.page().plugins().fakeSecureStore(); }
    [[nodiscard]] QString route() const { return pages.routeName(); }
    [[nodiscard]] bool shown(const QString &name) const { return pages.shown(name); }

    [[nodiscard]] SpeakingPeerCallNotifier *call()
    {
        QObject *page = pages.page().findObject(QStringLiteral("speakingPeerCallPage"));
        return page ? page->findChild<SpeakingPeerCallNotifier *>() : nullptr;
    }
    [[nodiscard]] SpeakingPeerEntryController *hub()
    {
        QObject *page = pages.page().findObject(QStringLiteral("speakingPeerEntryPage"));
        return page ? page->findChild<SpeakingPeerEntryController *>() : nullptr;
    }
    [[nodiscard]] SpeakingPeerHostWaitingNotifier *waiting()
    {
        QObject *page = pages.page().findObject(QStringLiteral("speakingPeerHostWaitingPage"));
        return page ? page->findChild<SpeakingPeerHostWaitingNotifier *>() : nullptr;
    }
    // The partner's stream is there with audio and video.
    [[nodiscard]] bool talking()
    {
        const SpeakingPeerCallNotifier *notifier = call();
        return notifier && notifier->state().isRemoteStreamReady && notifier->state().remoteAudioTrackCount >= 1
            && notifier->state().remoteVideoTrackCount >= 1;
    }
    [[nodiscard]] SnackBarState snack() { return pages.container().read(snackBarProvider); }

    // The partner's video as the page shows it: valid frames that reached the partner panel's
    // video output since the last reset (each call page has an output of its own).
    [[nodiscard]] int partnerFrames()
    {
        return m_partner.count(pages.page(), QStringLiteral("speakingPeerCallPartnerPanel"));
    }
    void resetPartnerFrames() { m_partner.frames = 0; }
    // The learner's own camera in the inset.
    [[nodiscard]] int ownFrames() { return m_own.count(pages.page(), QStringLiteral("speakingPeerCallOwnPanel")); }

    // The leave control of the call page (not while the topic's draw covers it), and yes to its
    // question.
    [[nodiscard]] bool leaveThroughTheQuestion()
    {
        QObject *page = pages.page().findObject(QStringLiteral("speakingPeerCallPage"));
        QObject *dialog = page ? page->findChild<QObject *>(QStringLiteral("speakingPeerCallLeaveDialog")) : nullptr;
        if (!dialog)
            return false;
        if (!pages.page().click(QStringLiteral("speakingPeerLeave")))
            return false;
        if (!test::waitFor([dialog] { return dialog->property("asking").toBool(); }, 5000))
            return false;
        return QMetaObject::invokeMethod(dialog, "finish", Q_ARG(QVariant, true));
    }

    // The room socket's transport, once the app made it.
    [[nodiscard]] IoSpeakingRoomSocketTransport *transport() const { return *m_transport; }

private:
    std::shared_ptr<IoSpeakingRoomSocketTransport *> m_transport
        = std::make_shared<IoSpeakingRoomSocketTransport *>(nullptr);

public:
    int callsOpened = 0;
    // Every route shown, in order (one entry per change of route).
    QStringList routes;
    test::RouteTablePages pages;

private:
    static QString scopePath(const QString &scope) { return QStringLiteral("/__scope/") + scope; }
    static std::vector<Override> overrides(test::StandinProcess &standin, const QString &scopePath,
        const std::shared_ptr<IoSpeakingRoomSocketTransport *> &made)
    {
        const QString root = standin.url().toString();
        const QString base = root + scopePath;
        return {override(apiHttpClientProvider,
                    [base](Ref &ref) {
                        return std::make_shared<ApiHttpClient>(ApiHttpClient::defaultOptions(base),
                            ref.read(ovSecureStorageProvider), ref.read(sessionEndHandlerProvider));
                    }),
            override(speakingPeerSocketClientProvider,
                [root, made](Ref &ref) -> std::shared_ptr<SpeakingPeerSocketClient> {
                    auto transport = std::make_unique<IoSpeakingRoomSocketTransport>(root);
                    *made = transport.get();
                    auto client = std::make_shared<SpeakingRoomSocketClient>(std::move(transport));
                    ref.onDispose([client] { client->dispose(); });
                    return client;
                }),
            // Nothing may leave the test's network: no public STUN fallback.
            override(speakingPeerIceServersServiceProvider, [](Ref &ref) {
                return std::make_shared<SpeakingPeerIceServersService>(
                    ref.watch(speakingRoomApiClientProvider), QStringList());
            })};
    }
    // Valid frames reaching the video output inside one panel.
    struct PanelFrames {
        int count(const test::PageHarness &page, const QString &panelName)
        {
            QObject *panel = page.findObject(panelName);
            QObject *output = panel ? findBelow(panel, QStringLiteral("speakingPeerVideoOutput")) : nullptr;
            auto *found = output ? output->property("videoSink").value<QVideoSink *>() : nullptr;
            if (found && found != sink) {
                sink = found;
                QObject::connect(found, &QVideoSink::videoFrameChanged, found, [this, found](const QVideoFrame &frame) {
                    if (frame.isValid() && found == sink)
                        ++frames;
                });
            }
            return frames;
        }
        QPointer<QVideoSink> sink;
        int frames = 0;
    };

    static QObject *findBelow(QObject *root, const QString &name)
    {
        if (QObject *found = root->findChild<QObject *>(name))
            return found;
        if (auto *item = qobject_cast<QQuickItem *>(root)) {
            for (QQuickItem *child : item->childItems()) {
                if (child->objectName() == name)
                    return child;
                if (QObject *found = findBelow(child, name))
                    return found;
            }
        }
        return nullptr;
    }

    QString m_lastRoute;
    PanelFrames m_partner;
    PanelFrames m_own;
};

} // namespace

class TestSpeakingPeerLivePages : public QObject {
    Q_OBJECT

    std::unique_ptr<test::StandinProcess> m_standin;
    QString m_server;
    LanguageTranslators m_translators;

    [[nodiscard]] QString newAppScope(const QString &name) const
    {
        return QStringLiteral("app-%1-%2").arg(name, QUuid::createUuid().toString(QUuid::Id128).left(10));
    }

    // The room as the stand-in sees it (an empty object once it is closed).
    [[nodiscard]] QJsonObject room(const QString &roomId)
    {
        for (const QJsonValue &entry : m_standin->request("GET", QStringLiteral("/__control/rooms")).toArray())
            if (entry.toObject().value(QStringLiteral("roomId")).toString() == roomId)
                return entry.toObject();
        return {};
    }
    [[nodiscard]] bool hasHost(const QString &roomId) { return room(roomId).value(QStringLiteral("hasHost")).toBool(); }
    [[nodiscard]] bool hasGuest(const QString &roomId)
    {
        return room(roomId).value(QStringLiteral("hasGuest")).toBool();
    }
    QJsonValue control(const QString &action, const QJsonObject &body)
    {
        return m_standin->request("POST", QStringLiteral("/__control/rooms/") + action, body);
    }

    // What the room's sockets sent, from the stand-in's log.
    [[nodiscard]] QList<QJsonObject> sent()
    {
        QList<QJsonObject> events;
        for (const QJsonValue &entry : m_standin->request("GET", QStringLiteral("/__control/rooms/events")).toArray())
            events.append(entry.toObject());
        return events;
    }
    // The socket that joined the room as host (with its host token) or as guest, the latest one.
    [[nodiscard]] QString socketOf(const QString &roomId, bool asHost)
    {
        QString socket;
        for (const QJsonObject &event : sent()) {
            const QJsonObject payload = event.value(QStringLiteral("payload")).toObject();
            if (event.value(QStringLiteral("event")).toString() == QLatin1String("join-room")
                && payload.value(QStringLiteral("roomId")).toString() == roomId
                && payload.contains(QStringLiteral("hostToken")) == asHost)
                socket = event.value(QStringLiteral("socketId")).toString();
        }
        return socket;
    }
    // Events of that name from that socket (any socket when empty) about the room (any when empty).
    [[nodiscard]] int count(const QString &name, const QString &socketId, const QString &roomId = {})
    {
        int found = 0;
        for (const QJsonObject &event : sent()) {
            if (event.value(QStringLiteral("event")).toString() == name
                && (socketId.isEmpty() || event.value(QStringLiteral("socketId")).toString() == socketId)
                && (roomId.isEmpty()
                    || event.value(QStringLiteral("payload")).toObject().value(QStringLiteral("roomId")).toString()
                        == roomId))
                ++found;
        }
        return found;
    }

    // A room the peer program hosts; its id, once its host is in.
    [[nodiscard]] QString hostedByPeer(PeerProcess &peer)
    {
        const auto created = peer.waitFor(QStringLiteral("roomCreated"));
        if (!created)
            return {};
        const QString roomId = created->value(QStringLiteral("roomId")).toString();
        return test::waitFor([&] { return hasHost(roomId); }, 20000) ? roomId : QString();
    }
    // The app keeps a guest session of the room, as the join page leaves it.
    void storeGuestSession(LiveApp &app, const QString &roomId)
    {
        SpeakingPeerActiveGuestSessionLocalStorage(&app.preferences())
            .save(roomId,
                QDateTime::fromString(room(roomId).value(QStringLiteral("expiresAt")).toString(), Qt::ISODateWithMs));
    }

private Q_SLOTS:
    void initTestCase()
    {
        const QString unavailable = qEnvironmentVariable("VESK_NETNS_UNAVAILABLE");
        if (!unavailable.isEmpty())
            QSKIP(qPrintable(QStringLiteral("needs a private network namespace: %1").arg(unavailable)));
        // Test patterns for the app's camera and microphone, the partner's sound into a fake sink.
        qputenv("VESK_WEBRTC_TEST_SOURCES", "1");
        QString problem;
        m_standin = test::startNamespaceStandin(&problem);
        QVERIFY2(m_standin, qPrintable(problem));
        m_server = m_standin->url().toString();
    }
    void cleanupTestCase() { m_standin.reset(); }
    void init() { m_translators.apply(QStringLiteral("en")); }
    void cleanup()
    {
        (void)test::waitFor([] { return runningDetachedTasks(QStringLiteral("peer call stop")) == 0; }, 5000);
    }

    // The learner hosts a room they created earlier, and a partner is in it.
    void theAppHostsTheCall()
    {
        LiveApp app(*m_standin, newAppScope(QStringLiteral("host")));
        const SpeakingPeerSession created
            = test::awaitTask(app.pages.container().read(speakingPeerSessionServiceProvider)->createSession());
        const QString roomId = created.sessionId;
        QVERIFY(app.preferences().contains(hostSessionKey));
        QVERIFY(app.keychain().value(OvSecureStorage::speakingPeerHostTokenPrefix + roomId));

        auto partner = std::make_unique<PeerProcess>(m_server, test::newPeerScope(QStringLiteral("guest")),
            QStringLiteral("guest"),
            QStringList{QStringLiteral("--room"), roomId, QStringLiteral("--name"), QStringLiteral("Bea")},
            peerSeconds);
        QVERIFY2(test::waitFor([&] { return hasGuest(roomId); }, 20000), qPrintable(partner->transcript()));

        // The hub goes straight back into the call.
        QVERIFY2(app.load(), qPrintable(app.pages.page().errors()));
        QTRY_COMPARE_WITH_TIMEOUT(app.route(), QStringLiteral("speakingPeerCall"), 15000);
        QTRY_VERIFY_WITH_TIMEOUT(app.call() && app.call()->role() == SpeakingPeerSignalingRole::host, 5000);
        QTRY_VERIFY2_WITH_TIMEOUT(app.talking(), qPrintable(partner->transcript()), mediaTimeoutMs);
        QTRY_VERIFY_WITH_TIMEOUT(app.partnerFrames() >= 5, mediaTimeoutMs);
        QTRY_VERIFY_WITH_TIMEOUT(app.ownFrames() >= 5, mediaTimeoutMs);
        QVERIFY2(partner->waitFor(QStringLiteral("remoteStream"), mediaTimeoutMs, hasAudioAndVideo)
                && partner->waitFor(QStringLiteral("frames"), mediaTimeoutMs),
            qPrintable(partner->transcript()));
        const QString appSocket = socketOf(roomId, true);
        QVERIFY(!appSocket.isEmpty());
        QVERIFY(count(QStringLiteral("offer"), appSocket, roomId) >= 1);
        QVERIFY(count(QStringLiteral("answer"), socketOf(roomId, false), roomId) >= 1);

        // One topic asked for; its draw plays, then its panel stays.
        QTRY_COMPARE_WITH_TIMEOUT(count(QStringLiteral("shuffle-topic"), {}, roomId), 1, 10000);
        QTRY_VERIFY_WITH_TIMEOUT(app.shown(QStringLiteral("speakingPeerCallReveal")), 10000);
        QTRY_VERIFY_WITH_TIMEOUT(app.shown(QStringLiteral("speakingPeerCallTopicPanel")), 10000);
        QVERIFY(!app.shown(QStringLiteral("speakingPeerCallReveal")));
        app.pages.page().screenshot(QStringLiteral("speaking_peer_live_call_host_1280_en"));

        // The partner closes their tab: the banner, and the host's own media stops.
        partner->leave();
        QVERIFY2(partner->finished(20000), qPrintable(partner->transcript()));
        QTRY_VERIFY_WITH_TIMEOUT(app.shown(QStringLiteral("speakingPeerCallPartnerBanner")), 10000);
        QCOMPARE(app.pages.text(QStringLiteral("speakingPeerCallPartnerBannerText")),
            QStringLiteral("Your partner closed their tab. Waiting for them to return…"));
        QTRY_VERIFY_WITH_TIMEOUT(!app.call()->localMediaStream() && !app.call()->remoteMediaStream(), 10000);
        QVERIFY(!app.talking());

        // A partner comes back: the notice, and the two talk again.
        app.resetPartnerFrames();
        partner = std::make_unique<PeerProcess>(m_server, test::newPeerScope(QStringLiteral("back")),
            QStringLiteral("join"),
            QStringList{QStringLiteral("--room"), roomId, QStringLiteral("--name"), QStringLiteral("Bea")},
            peerSeconds);
        QTRY_COMPARE_WITH_TIMEOUT(app.snack().message.id, QStringLiteral("speakingPeerCallPartnerBack"), 20000);
        QVERIFY(!app.shown(QStringLiteral("speakingPeerCallPartnerBanner")));
        QTRY_VERIFY2_WITH_TIMEOUT(app.talking(), qPrintable(partner->transcript()), mediaTimeoutMs);
        QTRY_VERIFY_WITH_TIMEOUT(app.partnerFrames() >= 5, mediaTimeoutMs);
        QVERIFY2(partner->waitFor(QStringLiteral("remoteStream"), mediaTimeoutMs, hasAudioAndVideo)
                && partner->waitFor(QStringLiteral("frames"), mediaTimeoutMs),
            qPrintable(partner->transcript()));
        QCOMPARE(count(QStringLiteral("shuffle-topic"), {}, roomId), 1); // a restart asks for none

        // Leaving through the question: the room is left and nothing of it stays on the device.
        const int notices = app.snack().serial;
        QVERIFY(app.leaveThroughTheQuestion());
        QTRY_COMPARE_WITH_TIMEOUT(app.route(), QStringLiteral("speakingPeer"), 10000);
        QTRY_COMPARE_WITH_TIMEOUT(count(QStringLiteral("leave-room"), appSocket), 1, 5000);
        QVERIFY(!app.preferences().contains(hostSessionKey));
        QVERIFY(!app.preferences().contains(guestSessionKey));
        QVERIFY(!app.keychain().value(OvSecureStorage::speakingPeerHostTokenPrefix + roomId));
        QCOMPARE(app.snack().serial, notices);
        QVERIFY2(partner->heardRoomEvent(QStringLiteral("RoomEnded")), qPrintable(partner->transcript()));
    }

    // The partner hosts; the learner's stored guest session brings them back into the call.
    void theAppJoinsAsGuest()
    {
        PeerProcess host(m_server, test::newPeerScope(QStringLiteral("host")), QStringLiteral("host"),
            {QStringLiteral("--name"), QStringLiteral("Jonas")}, peerSeconds);
        const QString roomId = hostedByPeer(host);
        QVERIFY2(!roomId.isEmpty(), qPrintable(host.transcript()));
        LiveApp app(*m_standin, newAppScope(QStringLiteral("guest")));
        storeGuestSession(app, roomId);

        QVERIFY2(app.load(), qPrintable(app.pages.page().errors()));
        QTRY_COMPARE_WITH_TIMEOUT(app.route(), QStringLiteral("speakingPeerCall"), 15000);
        QTRY_VERIFY_WITH_TIMEOUT(app.call() && app.call()->role() == SpeakingPeerSignalingRole::guest, 5000);
        QTRY_VERIFY2_WITH_TIMEOUT(app.talking(), qPrintable(host.transcript()), mediaTimeoutMs);
        QTRY_VERIFY_WITH_TIMEOUT(app.partnerFrames() >= 5, mediaTimeoutMs);
        QVERIFY2(host.waitFor(QStringLiteral("remoteStream"), mediaTimeoutMs, hasAudioAndVideo)
                && host.waitFor(QStringLiteral("frames"), mediaTimeoutMs),
            qPrintable(host.transcript()));

        // The host's connection drops: the banner; it comes back: the notice and the media again.
        host.command("drop");
        QVERIFY2(host.waitFor(QStringLiteral("socketDropped"), 15000), qPrintable(host.transcript()));
        QTRY_VERIFY_WITH_TIMEOUT(app.shown(QStringLiteral("speakingPeerCallHostBanner")), 10000);
        const int mark = host.mark();
        host.command("return");
        QTRY_COMPARE_WITH_TIMEOUT(app.snack().message.id, QStringLiteral("speakingPeerHostReconnected"), 20000);
        QCOMPARE(qtTrId("speakingPeerHostReconnected"), QStringLiteral("The host is back. The session continues."));
        QVERIFY(!app.shown(QStringLiteral("speakingPeerCallHostBanner")));
        app.resetPartnerFrames();
        QVERIFY2(host.waitFor(QStringLiteral("remoteStream"), mediaTimeoutMs, hasAudioAndVideo, mark)
                && host.waitFor(QStringLiteral("frames"), mediaTimeoutMs, anyLine, mark),
            qPrintable(host.transcript()));
        QTRY_VERIFY_WITH_TIMEOUT(app.talking() && app.partnerFrames() >= 5, mediaTimeoutMs);

        // The host ends the room: its text once, then the hub.
        const int notices = app.snack().serial;
        host.leave();
        QTRY_COMPARE_WITH_TIMEOUT(app.route(), QStringLiteral("speakingPeer"), 15000);
        QCOMPARE(app.snack().message.id, QStringLiteral("speakingPeerSessionEnded"));
        QCOMPARE(qtTrId("speakingPeerSessionEnded"), QStringLiteral("The session has ended."));
        QTest::qWait(1500);
        QCOMPARE(app.snack().serial, notices + 1);
        QCOMPARE(app.route(), QStringLiteral("speakingPeer"));
    }

    void theAppsOwnConnectionDropsAndReturns_data()
    {
        QTest::addColumn<bool>("appHosts");
        QTest::newRow("the app hosts") << true;
        QTest::newRow("the app is the guest") << false;
    }
    // The network drops the app's room socket mid-call and the socket comes back by itself: the
    // partner is told both, and within seconds both sides hear and see each other again over a
    // new connection (the host offers anew, the guest answers on a connection of its own).
    void theAppsOwnConnectionDropsAndReturns()
    {
        QFETCH(bool, appHosts);
        LiveApp app(*m_standin, newAppScope(appHosts ? QStringLiteral("blip-host") : QStringLiteral("blip-guest")));
        std::unique_ptr<PeerProcess> partner;
        QString roomId;
        if (appHosts) {
            roomId = test::awaitTask(app.pages.container().read(speakingPeerSessionServiceProvider)->createSession())
                         .sessionId;
            partner = std::make_unique<PeerProcess>(m_server, test::newPeerScope(QStringLiteral("blip-guest")),
                QStringLiteral("guest"),
                QStringList{QStringLiteral("--room"), roomId, QStringLiteral("--name"), QStringLiteral("Bea")},
                peerSeconds);
            QVERIFY2(test::waitFor([&] { return hasGuest(roomId); }, 20000), qPrintable(partner->transcript()));
        } else {
            partner = std::make_unique<PeerProcess>(m_server, test::newPeerScope(QStringLiteral("blip-host")),
                QStringLiteral("host"), QStringList{QStringLiteral("--name"), QStringLiteral("Jonas")}, peerSeconds);
            roomId = hostedByPeer(*partner);
            QVERIFY2(!roomId.isEmpty(), qPrintable(partner->transcript()));
            storeGuestSession(app, roomId);
        }
        QVERIFY2(app.load(), qPrintable(app.pages.page().errors()));
        QTRY_COMPARE_WITH_TIMEOUT(app.route(), QStringLiteral("speakingPeerCall"), 15000);
        QTRY_VERIFY2_WITH_TIMEOUT(app.talking(), qPrintable(partner->transcript()), mediaTimeoutMs);
        QVERIFY2(partner->waitFor(QStringLiteral("frames"), mediaTimeoutMs), qPrintable(partner->transcript()));
        const QString before = socketOf(roomId, appHosts);

        const int mark = partner->mark();
        QCOMPARE(control(QStringLiteral("drop"), {{"roomId", roomId}, {"to", appHosts ? "host" : "guest"}}).toObject(),
            (QJsonObject{{"dropped", 1}}));
        const QString away = appHosts ? QStringLiteral("HostDisconnected") : QStringLiteral("GuestDisconnected");
        const QString back = appHosts ? QStringLiteral("HostReconnected") : QStringLiteral("GuestReconnected");
        QVERIFY2(partner->heardRoomEvent(away), qPrintable(partner->transcript()));
        QVERIFY2(partner->heardRoomEvent(back), qPrintable(partner->transcript()));
        // The room knows the app's new socket in its old role.
        QTRY_VERIFY_WITH_TIMEOUT(!socketOf(roomId, appHosts).isEmpty() && socketOf(roomId, appHosts) != before, 10000);

        app.resetPartnerFrames();
        QVERIFY2(partner->waitFor(QStringLiteral("remoteStream"), mediaTimeoutMs, hasAudioAndVideo, mark)
                && partner->waitFor(QStringLiteral("frames"), mediaTimeoutMs, anyLine, mark),
            qPrintable(partner->transcript()));
        QTRY_VERIFY2_WITH_TIMEOUT(
            app.talking() && app.partnerFrames() >= 5, qPrintable(partner->transcript()), mediaTimeoutMs);
        QCOMPARE(app.route(), QStringLiteral("speakingPeerCall"));
        if (appHosts)
            QVERIFY(count(QStringLiteral("offer"), socketOf(roomId, true), roomId) >= 1);
        else
            QVERIFY(count(QStringLiteral("answer"), socketOf(roomId, false), roomId) >= 1);
    }

    // The host token on the device is not the room's (the keychain lost it, another device's):
    // the server refuses the host's "join-room", and the call ends with that text instead of
    // waiting for ever.
    void aRefusedHostJoinEndsTheCallWithItsText()
    {
        LiveApp app(*m_standin, newAppScope(QStringLiteral("refused")));
        const QString roomId
            = test::awaitTask(app.pages.container().read(speakingPeerSessionServiceProvider)->createSession())
                  .sessionId;
        app.keychain().setValue(
            OvSecureStorage::speakingPeerHostTokenPrefix + roomId, QStringLiteral("not-the-room-s"));
        PeerProcess partner(m_server, test::newPeerScope(QStringLiteral("refused-guest")), QStringLiteral("guest"),
            QStringList{QStringLiteral("--room"), roomId, QStringLiteral("--name"), QStringLiteral("Bea")},
            peerSeconds);
        QVERIFY2(test::waitFor([&] { return hasGuest(roomId); }, 20000), qPrintable(partner.transcript()));

        QVERIFY2(app.load(), qPrintable(app.pages.page().errors()));
        // The call opens and, once refused, closes again: on a busy machine that may happen between
        // two looks at the route, so the opening is counted rather than seen.
        QTRY_COMPARE_WITH_TIMEOUT(app.callsOpened, 1, 15000);
        QTRY_COMPARE_WITH_TIMEOUT(app.route(), QStringLiteral("speakingPeer"), 15000);
        QCOMPARE(app.snack().message.id, QStringLiteral("speakingPeerSignalingUnauthorized"));
        QCOMPARE(qtTrId("speakingPeerSignalingUnauthorized"), QStringLiteral("You are not authorized for this room."));
        QVERIFY(!hasHost(roomId));
        QCOMPARE(app.callsOpened, 1);
    }

    // Both sockets away at once: the host's drop is heard (the banner), then the guest's own socket
    // drops too, and the host comes back while it is away, so "host-reconnected" reaches nobody
    // (the stand-in holds it back, to make that order certain). The call comes back on the host's
    // new offer, and with it the banner goes: the host's stream is the proof that it is back.
    void theHostsReturnUnheardWhileTheGuestWasAwayClearsTheBanner()
    {
        PeerProcess host(m_server, test::newPeerScope(QStringLiteral("both-host")), QStringLiteral("host"),
            {QStringLiteral("--name"), QStringLiteral("Jonas")}, peerSeconds);
        const QString roomId = hostedByPeer(host);
        QVERIFY2(!roomId.isEmpty(), qPrintable(host.transcript()));
        LiveApp app(*m_standin, newAppScope(QStringLiteral("both-guest")));
        storeGuestSession(app, roomId);
        QVERIFY2(app.load(), qPrintable(app.pages.page().errors()));
        QTRY_COMPARE_WITH_TIMEOUT(app.route(), QStringLiteral("speakingPeerCall"), 15000);
        QTRY_VERIFY2_WITH_TIMEOUT(app.talking(), qPrintable(host.transcript()), mediaTimeoutMs);
        QCOMPARE(control(QStringLiteral("silence"), {{"roomId", roomId}, {"event", "host-reconnected"}}).toObject(),
            (QJsonObject{{"ok", true}}));

        host.command("drop");
        QVERIFY2(host.waitFor(QStringLiteral("socketDropped"), 15000), qPrintable(host.transcript()));
        QTRY_VERIFY_WITH_TIMEOUT(app.shown(QStringLiteral("speakingPeerCallHostBanner")), 10000);
        const QString before = socketOf(roomId, false);
        QCOMPARE(control(QStringLiteral("drop"), {{"roomId", roomId}, {"to", "guest"}}).toObject(),
            (QJsonObject{{"dropped", 1}}));
        const int mark = host.mark();
        host.command("return");

        app.resetPartnerFrames();
        QVERIFY2(host.waitFor(QStringLiteral("remoteStream"), mediaTimeoutMs, hasAudioAndVideo, mark),
            qPrintable(host.transcript()));
        QTRY_VERIFY2_WITH_TIMEOUT(
            app.talking() && app.partnerFrames() >= 5, qPrintable(host.transcript()), mediaTimeoutMs);
        QVERIFY(socketOf(roomId, false) != before); // the guest's own socket did come back
        QTRY_VERIFY_WITH_TIMEOUT(!app.shown(QStringLiteral("speakingPeerCallHostBanner")), 5000);
        QVERIFY(!app.call()->state().isWaitingForHostReconnect);
        QCOMPARE(app.snack().message.id, QStringLiteral("speakingPeerHostReconnected"));
        QCOMPARE(app.route(), QStringLiteral("speakingPeerCall"));
    }

    // The learner's session ended elsewhere during a call as guest, then the room socket dropped:
    // on its way back the server refuses the token. The call ends with the refusal's text instead
    // of looking live, the socket is not asked again, and the join page's partner search then says
    // the same instead of looking for a partner.
    void aRefusedReconnectEndsTheCallAndTheSearch()
    {
        PeerProcess host(m_server, test::newPeerScope(QStringLiteral("refused-back-host")), QStringLiteral("host"),
            {QStringLiteral("--name"), QStringLiteral("Jonas")}, peerSeconds);
        const QString roomId = hostedByPeer(host);
        QVERIFY2(!roomId.isEmpty(), qPrintable(host.transcript()));
        LiveApp app(*m_standin, newAppScope(QStringLiteral("refused-back")));
        app.preferences().setString(SpeakingPeerDisplayNameLocalStorage::storageKey, QStringLiteral("Mira"));
        storeGuestSession(app, roomId);
        QVERIFY2(app.load(), qPrintable(app.pages.page().errors()));
        QTRY_COMPARE_WITH_TIMEOUT(app.route(), QStringLiteral("speakingPeerCall"), 15000);
        QTRY_VERIFY2_WITH_TIMEOUT(app.talking(), qPrintable(host.transcript()), mediaTimeoutMs);
        QVERIFY(app.transport() && app.transport()->hasSocket());

        const QString token = app.keychain().value(OvSecureStorage::authTokenKey).value_or(QString());
        QVERIFY(!token.isEmpty());
        m_standin->request("POST", QStringLiteral("/__control/sockets/refuse"), QJsonObject{{"token", token}});
        QCOMPARE(control(QStringLiteral("drop"), {{"roomId", roomId}, {"to", "guest"}}).toObject(),
            (QJsonObject{{"dropped", 1}}));
        QTRY_COMPARE_WITH_TIMEOUT(app.route(), QStringLiteral("speakingPeer"), 20000);
        QCOMPARE(app.snack().message.id, QStringLiteral("speakingPeerSignalingUnauthorized"));
        QCOMPARE(qtTrId("speakingPeerSignalingUnauthorized"), QStringLiteral("You are not authorized for this room."));
        // No socket is left to ask again (a refused one would, on its backoff, for ever).
        QVERIFY(!app.transport()->hasSocket());
        QTest::qWait(3000);
        QVERIFY(!app.transport()->hasSocket());

        // "Join a room", with nothing stored to go back into: the search says why it stopped.
        app.preferences().remove(guestSessionKey);
        app.pages.router().go(QStringLiteral("/speaking-peer/join"));
        QVERIFY(app.pages.page().waitForItem(QStringLiteral("speakingPeerJoinPage")));
        QTRY_COMPARE_WITH_TIMEOUT(app.pages.property(QStringLiteral("speakingPeerJoinRoomIdField"), "errorText"),
            QStringLiteral("You are not authorized for this room."), 15000);
        QVERIFY(!app.shown(QStringLiteral("speakingPeerJoinWaitingIndicator")));
        QVERIFY(!app.transport()->hasSocket());
        m_standin->request("POST", QStringLiteral("/__control/sockets/reset"), QJsonObject());
    }

    // A room a few seconds from its end: the warning at once, then the app's own expiry (the
    // server ends the room without a word, as one whose sweep comes later).
    void aRoomThatExpires()
    {
        PeerProcess host(m_server, test::newPeerScope(QStringLiteral("host")), QStringLiteral("host"),
            {QStringLiteral("--name"), QStringLiteral("Jonas")}, peerSeconds);
        const QString roomId = hostedByPeer(host);
        QVERIFY2(!roomId.isEmpty(), qPrintable(host.transcript()));
        QCOMPARE(control(QStringLiteral("silence"), {{"roomId", roomId}, {"event", "room-ended"}}).toObject(),
            (QJsonObject{{"ok", true}}));
        QCOMPARE(control(QStringLiteral("expire"), {{"roomId", roomId}, {"inSeconds", 10}}).toObject(),
            (QJsonObject{{"ok", true}}));
        LiveApp app(*m_standin, newAppScope(QStringLiteral("expiry")));
        storeGuestSession(app, roomId);

        QVERIFY2(app.load(), qPrintable(app.pages.page().errors()));
        QTRY_COMPARE_WITH_TIMEOUT(app.route(), QStringLiteral("speakingPeerCall"), 8000);
        QTRY_VERIFY_WITH_TIMEOUT(app.shown(QStringLiteral("speakingPeerCallExpiryBanner")), 3000);
        app.pages.page().screenshot(QStringLiteral("speaking_peer_live_call_expiring_1280_en"));
        QTRY_COMPARE_WITH_TIMEOUT(app.route(), QStringLiteral("speakingPeer"), 20000);
        QCOMPARE(app.snack().message.id, QStringLiteral("speakingPeerSessionExpired"));
        QCOMPARE(qtTrId("speakingPeerSessionExpired"), QStringLiteral("This session has expired."));
        QVERIFY(!app.preferences().contains(guestSessionKey));
        QTRY_COMPARE_WITH_TIMEOUT(count(QStringLiteral("leave-room"), socketOf(roomId, false)), 1, 5000);
    }

    // Creating a room from the hub, twice: the name is asked for the first time only; the
    // partner's arrival hands over to the call as host, told by the room's event, and then,
    // with that event held back, found by the 2 s status poll: once.
    void creatingARoomFromTheHub()
    {
        LiveApp app(*m_standin, newAppScope(QStringLiteral("create")));
        QVERIFY2(app.load(), qPrintable(app.pages.page().errors()));
        QTRY_VERIFY(app.hub() && app.hub()->resumeChecked());
        QCOMPARE(app.route(), QStringLiteral("speakingPeer"));
        int dialogs = 0;
        QObject::connect(app.hub(), &SpeakingPeerEntryController::displayNameRequestChanged, app.hub(),
            [&] { dialogs += app.hub()->displayNameRequest() ? 1 : 0; });

        for (const bool silenced : {false, true}) {
            const QString round = silenced ? QStringLiteral("poll") : QStringLiteral("event");
            QVERIFY(app.pages.page().click(QStringLiteral("speakingPeerHubCard_createRoom")));
            if (!silenced) {
                QTRY_VERIFY(app.hub()->displayNameRequest());
                QVERIFY(!app.hub()->displayNameRequest()->forLobby());
                QVERIFY(app.hub()->displayNameRequest()->submit(QStringLiteral("Ana Beck")));
            }
            QTRY_COMPARE_WITH_TIMEOUT(app.route(), QStringLiteral("speakingPeerHost"), 5000);
            QTRY_VERIFY_WITH_TIMEOUT(app.waiting() && app.waiting()->state().sessionId, 10000);
            const QString roomId = *app.waiting()->state().sessionId;
            const QString code = app.waiting()->state().sessionCodeText();
            QCOMPARE(code.size(), 6);
            QVERIFY(app.shown(QStringLiteral("speakingPeerRoomCodeTiles")));
            QTRY_VERIFY_WITH_TIMEOUT(hasHost(roomId), 10000);
            if (silenced) {
                QCOMPARE(control(QStringLiteral("silence"), {{"roomId", roomId}, {"event", "guest-joined"}}).toObject(),
                    (QJsonObject{{"ok", true}}));
            } else {
                QVERIFY(app.pages.page().click(QStringLiteral("speakingPeerCopyInviteLinkButton")));
                QTRY_COMPARE(QGuiApplication::clipboard()->text(), SpeakingPeerInviteLink::build(roomId));
                QVERIFY(QGuiApplication::clipboard()->text().endsWith("/speaking-peer/join?roomId=" + roomId));
                app.pages.page().screenshot(QStringLiteral("speaking_peer_live_waiting_1280_en"));
            }

            const int opened = app.callsOpened;
            PeerProcess partner(m_server, test::newPeerScope(round), QStringLiteral("join"),
                {QStringLiteral("--room"), silenced ? roomId : code, QStringLiteral("--name"), QStringLiteral("Jonas")},
                peerSeconds);
            QTRY_COMPARE_WITH_TIMEOUT(app.route(), QStringLiteral("speakingPeerCall"), 20000);
            const TextKey joined = app.snack().message;
            QCOMPARE(joined.id, QStringLiteral("speakingPeerPartnerJoinedSession"));
            const QString name = silenced ? QStringLiteral("Partner (demo)") : QStringLiteral("Jonas");
            QCOMPARE(joined.arguments, QStringList{name});
            QCOMPARE(
                qtTrId("speakingPeerPartnerJoinedSession").arg(name), name + QStringLiteral(" joined the session."));
            QTRY_VERIFY_WITH_TIMEOUT(app.call() && app.call()->role() == SpeakingPeerSignalingRole::host, 5000);
            QTRY_VERIFY2_WITH_TIMEOUT(app.talking(), qPrintable(partner.transcript()), mediaTimeoutMs);
            // More poll ticks than one: the hand-over happened once.
            QTest::qWait(silenced ? 2500 : 0);
            QCOMPARE(app.callsOpened, opened + 1);
            QCOMPARE(app.route(), QStringLiteral("speakingPeerCall"));
            // The topic's draw lies over the whole page while it plays.
            QTRY_VERIFY_WITH_TIMEOUT(app.shown(QStringLiteral("speakingPeerCallTopicPanel")), 15000);

            QVERIFY(app.leaveThroughTheQuestion());
            QTRY_COMPARE_WITH_TIMEOUT(app.route(), QStringLiteral("speakingPeer"), 10000);
            QVERIFY2(partner.heardRoomEvent(QStringLiteral("RoomEnded")), qPrintable(partner.transcript()));
        }
        QCOMPARE(dialogs, 1);
    }

    // The learner hosts a room of their own and is handed the link to another's: asked, they
    // join it. Their own room closes on the server, as the question said, before the join goes
    // out on the same socket, and the call in the other room connects on both sides.
    void leavingTheOwnRoomForALink()
    {
        PeerProcess host(m_server, test::newPeerScope(QStringLiteral("link-host")), QStringLiteral("host"),
            {QStringLiteral("--name"), QStringLiteral("Jonas")}, peerSeconds);
        const QString other = hostedByPeer(host);
        QVERIFY2(!other.isEmpty(), qPrintable(host.transcript()));
        LiveApp app(*m_standin, newAppScope(QStringLiteral("link-own")));
        app.preferences().setString(SpeakingPeerDisplayNameLocalStorage::storageKey, QStringLiteral("Ana Beck"));
        QVERIFY2(app.load(), qPrintable(app.pages.page().errors()));
        QTRY_VERIFY(app.hub() && app.hub()->resumeChecked());
        QVERIFY(app.pages.page().click(QStringLiteral("speakingPeerHubCard_createRoom")));
        QTRY_COMPARE_WITH_TIMEOUT(app.route(), QStringLiteral("speakingPeerHost"), 5000);
        QTRY_VERIFY_WITH_TIMEOUT(app.waiting() && app.waiting()->state().sessionId, 10000);
        const QString own = *app.waiting()->state().sessionId;
        QTRY_VERIFY_WITH_TIMEOUT(hasHost(own), 10000);
        const QString appSocket = socketOf(own, true);
        QVERIFY(!appSocket.isEmpty());

        // The link, as the platform hands it over: the question first.
        app.pages.router().go(QStringLiteral("/speaking-peer/join?roomId=") + other);
        const auto dialogShown = [&app]() -> QObject * {
            QObject *page = app.pages.page().findObject(QStringLiteral("speakingPeerJoinPage"));
            QObject *dialog
                = page ? page->findChild<QObject *>(QStringLiteral("speakingPeerJoinLeaveHostedRoomDialog")) : nullptr;
            return dialog && dialog->property("visible").toBool() ? dialog : nullptr;
        };
        QTRY_VERIFY_WITH_TIMEOUT(dialogShown(), 10000);
        QObject *dialog = dialogShown();
        QVERIFY(!room(own).isEmpty()); // nothing given up before the answer
        QVERIFY(QMetaObject::invokeMethod(dialog, "answer", Q_ARG(QVariant, true)));

        QTRY_COMPARE_WITH_TIMEOUT(app.route(), QStringLiteral("speakingPeerCall"), 15000);
        QTRY_VERIFY2_WITH_TIMEOUT(app.talking(), qPrintable(host.transcript()), mediaTimeoutMs);
        QTRY_VERIFY_WITH_TIMEOUT(app.partnerFrames() >= 5, mediaTimeoutMs);
        QVERIFY2(host.waitFor(QStringLiteral("remoteStream"), mediaTimeoutMs, hasAudioAndVideo)
                && host.waitFor(QStringLiteral("frames"), mediaTimeoutMs),
            qPrintable(host.transcript()));
        QVERIFY(room(own).isEmpty()); // closed
        // The own room was left before the other was joined, on the same socket.
        int leftAt = -1;
        int joinedAt = -1;
        const QList<QJsonObject> events = sent();
        for (int i = 0; i < events.size(); ++i) {
            const QJsonObject &event = events.at(i);
            if (event.value(QStringLiteral("socketId")).toString() != appSocket)
                continue;
            const QString name = event.value(QStringLiteral("event")).toString();
            if (name == QLatin1String("leave-room") && event.value(QStringLiteral("inRoom")).toString() == own
                && leftAt < 0)
                leftAt = i;
            if (name == QLatin1String("join-room")
                && event.value(QStringLiteral("payload")).toObject().value(QStringLiteral("roomId")).toString() == other
                && joinedAt < 0)
                joinedAt = i;
        }
        QVERIFY2(leftAt >= 0 && joinedAt > leftAt,
            qPrintable(QStringLiteral("left %1, joined %2").arg(leftAt).arg(joinedAt)));
        QVERIFY(!app.preferences().contains(hostSessionKey));
        QVERIFY(!app.keychain().value(OvSecureStorage::speakingPeerHostTokenPrefix + own));
        QVERIFY(app.call()->role() == SpeakingPeerSignalingRole::guest);
    }

    void aHostSentBackFromARefusedLinkMeetsHerGuest_data()
    {
        QTest::addColumn<QString>("target"); // the linked room: "gone" or "full"
        QTest::addColumn<bool>("crossing"); // the two hosts open each other's links at once
        QTest::addColumn<QString>("refusal");
        QTest::newRow("a room that is gone") << "gone" << false << "speakingPeerRoomNotFound";
        QTest::newRow("a full room") << "full" << false << "speakingPeerRoomFull";
        // The other host left her room for this learner's link first: the link this learner agreed
        // to follow leads to a room that is gone, and the guest is already in her own room.
        QTest::newRow("links crossing") << "gone" << true << "speakingPeerRoomNotFound";
    }
    // The learner waits in a room of their own and is handed a link to another's, agrees to leave
    // their room for it, and the linked room refuses them: they are back in their own waiting room,
    // told why there, and the guest who joins with the code (or joined meanwhile) reaches them:
    // both sides talk.
    void aHostSentBackFromARefusedLinkMeetsHerGuest()
    {
        QFETCH(QString, target);
        QFETCH(bool, crossing);
        QFETCH(QString, refusal);
        // The linked room's host: the stand-in's scripted participant, which stays to the end.
        test::StandinRoomHost other(m_server, QStringLiteral("live-refusing-host"));
        const QString linked = other.open();
        QVERIFY(other.status().hasHost);
        const auto closeLinkedRoom = [&] {
            other.host->emitEvent(QStringLiteral("leave-room"), QJsonObject());
            return test::waitFor([&] { return room(linked).isEmpty(); }, 10000);
        };
        if (target == QLatin1String("full"))
            QVERIFY(other.fillWithGuest());
        else if (!crossing)
            QVERIFY(closeLinkedRoom());

        LiveApp app(*m_standin, newAppScope(QStringLiteral("refused-link")));
        app.preferences().setString(SpeakingPeerDisplayNameLocalStorage::storageKey, QStringLiteral("Ana Beck"));
        QStringList notices;
        QObject noticesSeen;
        auto &snacks = app.pages.container().notifier(snackBarProvider);
        connect(&snacks, &NotifierBase::stateChanged, &noticesSeen,
            [&notices, &snacks] { notices << snacks.state().message.id; });
        QVERIFY2(app.load(), qPrintable(app.pages.page().errors()));
        QTRY_VERIFY(app.hub() && app.hub()->resumeChecked());
        QVERIFY(app.pages.page().click(QStringLiteral("speakingPeerHubCard_createRoom")));
        QTRY_COMPARE_WITH_TIMEOUT(app.route(), QStringLiteral("speakingPeerHost"), 5000);
        QTRY_VERIFY_WITH_TIMEOUT(app.waiting() && app.waiting()->state().sessionId, 10000);
        const QString own = *app.waiting()->state().sessionId;
        const QString code = app.waiting()->state().sessionCodeText();
        QTRY_VERIFY_WITH_TIMEOUT(hasHost(own), 10000);
        const QString appSocket = socketOf(own, true);

        app.pages.router().go(QStringLiteral("/speaking-peer/join?roomId=") + linked);
        const auto dialogShown = [&app]() -> QObject * {
            QObject *page = app.pages.page().findObject(QStringLiteral("speakingPeerJoinPage"));
            QObject *dialog
                = page ? page->findChild<QObject *>(QStringLiteral("speakingPeerJoinLeaveHostedRoomDialog")) : nullptr;
            return dialog && dialog->property("visible").toBool() ? dialog : nullptr;
        };
        QTRY_VERIFY_WITH_TIMEOUT(dialogShown(), 10000);
        QObject *dialog = dialogShown();
        std::unique_ptr<PeerProcess> guest;
        const auto guestJoins = [&] {
            guest = std::make_unique<PeerProcess>(m_server, test::newPeerScope(QStringLiteral("code-guest")),
                QStringLiteral("join"),
                QStringList{QStringLiteral("--room"), code, QStringLiteral("--name"), QStringLiteral("Jonas")},
                peerSeconds);
        };
        if (crossing) {
            // While this learner is asked, the other leaves her room and joins this one.
            QVERIFY(closeLinkedRoom());
            guestJoins();
            QTRY_VERIFY2_WITH_TIMEOUT(hasGuest(own), qPrintable(guest->transcript()), 20000);
        }
        QVERIFY(QMetaObject::invokeMethod(dialog, "answer", Q_ARG(QVariant, true)));

        // Back in the waiting room of the same room, told why the link did not take them.
        QTRY_VERIFY_WITH_TIMEOUT(notices.contains(refusal), 15000);
        QCOMPARE(app.routes.mid(app.routes.lastIndexOf(QStringLiteral("speakingPeerJoin")) + 1).value(0),
            QStringLiteral("speakingPeerHost"));
        QVERIFY(hasHost(own));
        QCOMPARE(count(QStringLiteral("leave-room"), appSocket), 0);
        if (!crossing) {
            QTRY_VERIFY_WITH_TIMEOUT(app.waiting() && app.waiting()->state().sessionId == own, 10000);
            QCOMPARE(app.route(), QStringLiteral("speakingPeerHost"));
            guestJoins();
        }

        // The guest is met: the call as host of the same room, and both sides talk.
        QTRY_COMPARE_WITH_TIMEOUT(app.route(), QStringLiteral("speakingPeerCall"), 20000);
        QTRY_VERIFY_WITH_TIMEOUT(app.call() && app.call()->role() == SpeakingPeerSignalingRole::host, 5000);
        QVERIFY(app.pages.router().currentLocation().contains(own));
        QTRY_VERIFY2_WITH_TIMEOUT(app.talking(), qPrintable(guest->transcript()), mediaTimeoutMs);
        QTRY_VERIFY_WITH_TIMEOUT(app.partnerFrames() >= 5, mediaTimeoutMs);
        QVERIFY2(guest->waitFor(QStringLiteral("remoteStream"), mediaTimeoutMs, hasAudioAndVideo)
                && guest->waitFor(QStringLiteral("frames"), mediaTimeoutMs),
            qPrintable(guest->transcript()));
        // The topic's draw lies over the whole page while it plays.
        QTRY_VERIFY_WITH_TIMEOUT(app.shown(QStringLiteral("speakingPeerCallTopicPanel")), 15000);
        QVERIFY(app.leaveThroughTheQuestion());
        QTRY_COMPARE_WITH_TIMEOUT(app.route(), QStringLiteral("speakingPeer"), 10000);
        QVERIFY2(guest->heardRoomEvent(QStringLiteral("RoomEnded")), qPrintable(guest->transcript()));
    }

    void aHostBackFromTheExaminerIsFollowed_data()
    {
        QTest::addColumn<QString>("leaveBy"); // the examiner page's way out
        QTest::newRow("the back arrow") << "leave";
        QTest::newRow("practise with a real partner") << "goToPeerHub";
    }
    // The host opens the examiner from the waiting room (the room stays open under it) and leaves
    // it for the hub. The hub takes them back into the room they hold, and a guest who joins with
    // the code reaches them: the host is told and the two talk.
    void aHostBackFromTheExaminerIsFollowed()
    {
        QFETCH(QString, leaveBy);
        LiveApp app(*m_standin, newAppScope(QStringLiteral("examiner")));
        app.preferences().setString(SpeakingPeerDisplayNameLocalStorage::storageKey, QStringLiteral("Ana Beck"));
        QVERIFY2(app.load(), qPrintable(app.pages.page().errors()));
        QTRY_VERIFY(app.hub() && app.hub()->resumeChecked());
        QVERIFY(app.pages.page().click(QStringLiteral("speakingPeerHubCard_createRoom")));
        QTRY_COMPARE_WITH_TIMEOUT(app.route(), QStringLiteral("speakingPeerHost"), 5000);
        QTRY_VERIFY_WITH_TIMEOUT(app.waiting() && app.waiting()->state().sessionId, 10000);
        const QString roomId = *app.waiting()->state().sessionId;
        const QString code = app.waiting()->state().sessionCodeText();
        QTRY_VERIFY_WITH_TIMEOUT(hasHost(roomId), 10000);

        QVERIFY(app.pages.page().click(QStringLiteral("speakingPeerTalkWithSivraButton")));
        QTRY_COMPARE_WITH_TIMEOUT(app.route(), QStringLiteral("speakingSivraLive"), 5000);
        const auto examinerPage = [&app]() -> QObject * {
            QObject *page = app.pages.page().findObject(QStringLiteral("speakingSivraLivePage"));
            return page ? page->findChild<QObject *>(QStringLiteral("speakingSivraLivePageController")) : nullptr;
        };
        QTRY_VERIFY(examinerPage());
        QObject *examiner = examinerPage();
        const int shown = int(app.routes.size());
        QVERIFY(QMetaObject::invokeMethod(examiner, qPrintable(leaveBy)));
        // Through the hub, back into the room, which stays the same room.
        QTRY_COMPARE_WITH_TIMEOUT(app.route(), QStringLiteral("speakingPeerHost"), 15000);
        QCOMPARE(
            app.routes.mid(shown), (QStringList{QStringLiteral("speakingPeer"), QStringLiteral("speakingPeerHost")}));
        QTRY_VERIFY_WITH_TIMEOUT(app.waiting() && app.waiting()->state().sessionId, 10000);
        QCOMPARE(*app.waiting()->state().sessionId, roomId);
        QVERIFY(hasHost(roomId));

        PeerProcess guest(m_server, test::newPeerScope(QStringLiteral("examiner-guest")), QStringLiteral("join"),
            {QStringLiteral("--room"), code, QStringLiteral("--name"), QStringLiteral("Jonas")}, peerSeconds);
        QTRY_COMPARE_WITH_TIMEOUT(app.route(), QStringLiteral("speakingPeerCall"), 20000);
        QCOMPARE(app.snack().message.id, QStringLiteral("speakingPeerPartnerJoinedSession"));
        QCOMPARE(app.snack().message.arguments, QStringList{QStringLiteral("Jonas")});
        QTRY_VERIFY2_WITH_TIMEOUT(app.talking(), qPrintable(guest.transcript()), mediaTimeoutMs);
        QVERIFY2(guest.waitFor(QStringLiteral("remoteStream"), mediaTimeoutMs, hasAudioAndVideo)
                && guest.waitFor(QStringLiteral("frames"), mediaTimeoutMs),
            qPrintable(guest.transcript()));
        QTRY_VERIFY_WITH_TIMEOUT(app.shown(QStringLiteral("speakingPeerCallTopicPanel")), 15000);
        QVERIFY(app.leaveThroughTheQuestion());
        QTRY_COMPARE_WITH_TIMEOUT(app.route(), QStringLiteral("speakingPeer"), 10000);
        QVERIFY2(guest.heardRoomEvent(QStringLiteral("RoomEnded")), qPrintable(guest.transcript()));
    }

    // The host's connection is down while the room's grace runs out (its socket dropped, its way
    // back held): the room ends in its absence. When it comes back the call says so and returns
    // to the hub with the room forgotten, and the first "Create a room" makes a new room.
    void aRoomThatEndedInTheHostsAbsenceIsForgotten()
    {
        LiveApp app(*m_standin, newAppScope(QStringLiteral("absent-host")));
        app.preferences().setString(SpeakingPeerDisplayNameLocalStorage::storageKey, QStringLiteral("Ana Beck"));
        const QString roomId
            = test::awaitTask(app.pages.container().read(speakingPeerSessionServiceProvider)->createSession())
                  .sessionId;
        PeerProcess guest(m_server, test::newPeerScope(QStringLiteral("absent-guest")), QStringLiteral("guest"),
            {QStringLiteral("--room"), roomId, QStringLiteral("--name"), QStringLiteral("Bea")}, peerSeconds);
        QVERIFY2(test::waitFor([&] { return hasGuest(roomId); }, 20000), qPrintable(guest.transcript()));
        QVERIFY2(app.load(), qPrintable(app.pages.page().errors()));
        QTRY_COMPARE_WITH_TIMEOUT(app.route(), QStringLiteral("speakingPeerCall"), 15000);
        QTRY_VERIFY2_WITH_TIMEOUT(app.talking(), qPrintable(guest.transcript()), mediaTimeoutMs);

        const int inCall = int(app.routes.size());
        QCOMPARE(control(QStringLiteral("grace"), {{"seconds", 1}}).toObject(), (QJsonObject{{"ok", true}}));
        QCOMPARE(control(QStringLiteral("hold"), {{"roomId", roomId}, {"to", "host"}}).toObject(),
            (QJsonObject{{"ok", true}}));
        QCOMPARE(control(QStringLiteral("drop"), {{"roomId", roomId}, {"to", "host"}}).toObject(),
            (QJsonObject{{"dropped", 1}}));
        QVERIFY2(guest.heardRoomEvent(QStringLiteral("RoomEnded")), qPrintable(guest.transcript()));
        QTRY_VERIFY_WITH_TIMEOUT(room(roomId).isEmpty(), 10000);
        // The way back opens (the reset lets held handshakes go, and the grace as it was).
        QCOMPARE(control(QStringLiteral("reset"), {}).toObject(), (QJsonObject{{"ok", true}}));

        QTRY_COMPARE_WITH_TIMEOUT(app.route(), QStringLiteral("speakingPeer"), 20000);
        QCOMPARE(app.snack().message.id, QStringLiteral("speakingPeerRoomNotFound"));
        // Forgotten by the time the hub shows: the hub does not go back into it.
        QVERIFY(!app.preferences().contains(hostSessionKey));
        QVERIFY(!app.keychain().value(OvSecureStorage::speakingPeerHostTokenPrefix + roomId));
        QTest::qWait(1000);
        QCOMPARE(app.routes.mid(inCall), QStringList{QStringLiteral("speakingPeer")});
        QCOMPARE(count(QStringLiteral("join-room"), {}, roomId), 1); // the socket's own, on its way back

        const int shown = int(app.routes.size());
        QVERIFY(app.pages.page().click(QStringLiteral("speakingPeerHubCard_createRoom")));
        QTRY_COMPARE_WITH_TIMEOUT(app.route(), QStringLiteral("speakingPeerHost"), 5000);
        QTRY_VERIFY_WITH_TIMEOUT(app.waiting() && app.waiting()->state().sessionId, 10000);
        const QString created = *app.waiting()->state().sessionId;
        QVERIFY(created != roomId);
        QTRY_VERIFY_WITH_TIMEOUT(hasHost(created), 10000);
        QTest::qWait(1000);
        QCOMPARE(app.route(), QStringLiteral("speakingPeerHost"));
        QCOMPARE(app.routes.mid(shown), QStringList{QStringLiteral("speakingPeerHost")});
    }

    // A guest joins the room the learner hosts and leaves it again; another learner joins with
    // the code: the call's title and the partner's tile name the guest who is in the room now.
    void theHostNamesTheGuestInTheRoomNow()
    {
        LiveApp app(*m_standin, newAppScope(QStringLiteral("names")));
        app.preferences().setString(SpeakingPeerDisplayNameLocalStorage::storageKey, QStringLiteral("Ana Beck"));
        QVERIFY2(app.load(), qPrintable(app.pages.page().errors()));
        QTRY_VERIFY(app.hub() && app.hub()->resumeChecked());
        QVERIFY(app.pages.page().click(QStringLiteral("speakingPeerHubCard_createRoom")));
        QTRY_COMPARE_WITH_TIMEOUT(app.route(), QStringLiteral("speakingPeerHost"), 5000);
        QTRY_VERIFY_WITH_TIMEOUT(app.waiting() && app.waiting()->state().sessionId, 10000);
        const QString roomId = *app.waiting()->state().sessionId;
        const QString code = app.waiting()->state().sessionCodeText();
        QTRY_VERIFY_WITH_TIMEOUT(hasHost(roomId), 10000);

        test::RoomGuestProcess first(
            m_server, m_server + QStringLiteral("/__scope/") + newAppScope(QStringLiteral("third")));
        QVERIFY(first.waitReady());
        first.emitEvent(QStringLiteral("join-room"), {{"roomId", roomId}, {"displayName", "Dritte Person"}});
        QTRY_COMPARE_WITH_TIMEOUT(app.route(), QStringLiteral("speakingPeerCall"), 20000);
        QTRY_COMPARE(app.pages.text(QStringLiteral("speakingPeerCallTitle")), QStringLiteral("Dritte Person"));
        // Its offer out (to a guest that never answers), the call waits for the next guest.
        QTRY_VERIFY_WITH_TIMEOUT(
            app.call() && !app.call()->state().isLoadingMedia && app.call()->state().isLocalStreamReady,
            mediaTimeoutMs);
        first.emitEvent(QStringLiteral("leave-room"), {});
        QTRY_VERIFY_WITH_TIMEOUT(app.shown(QStringLiteral("speakingPeerCallPartnerBanner")), 10000);

        PeerProcess second(m_server, test::newPeerScope(QStringLiteral("second")), QStringLiteral("join"),
            {QStringLiteral("--room"), code, QStringLiteral("--name"), QStringLiteral("Jonas")}, peerSeconds);
        QTRY_VERIFY2_WITH_TIMEOUT(app.talking(), qPrintable(second.transcript()), mediaTimeoutMs);
        QCOMPARE(app.pages.text(QStringLiteral("speakingPeerCallTitle")), QStringLiteral("Jonas"));
        QCOMPARE(
            app.pages.property(QStringLiteral("speakingPeerCallPartnerPanel"), "displayName"), QStringLiteral("Jonas"));
        QCOMPARE(app.pages.property(QStringLiteral("speakingPeerCallPartnerPanel"), "initials"), QStringLiteral("J"));

        // The topic's draw lies over the whole page while it plays.
        QTRY_VERIFY_WITH_TIMEOUT(app.shown(QStringLiteral("speakingPeerCallTopicPanel")), 15000);
        QVERIFY(app.leaveThroughTheQuestion());
        QTRY_COMPARE_WITH_TIMEOUT(app.route(), QStringLiteral("speakingPeer"), 10000);
        QVERIFY2(second.heardRoomEvent(QStringLiteral("RoomEnded")), qPrintable(second.transcript()));
    }
};

QTEST_MAIN(TestSpeakingPeerLivePages)
#include "tst_speaking_peer_live_pages.moc"
