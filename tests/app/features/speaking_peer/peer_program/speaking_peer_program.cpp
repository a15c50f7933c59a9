// One learner of a peer room in a process of its own, for tests that need two real peers: the
// app's own room services, room socket client, call media service and WebRTC engine (with test
// patterns for camera and microphone), against a stand-in backend.
//
//   speaking_peer_program --server <root URL> --scope <scope name> --role host|join|guest|lobby
//                         [--room <room id or code>] [--name <display name>]
//                         [--leave-after <s>] [--drop-after <s>] [--frames <n>] [--max-seconds <s>]
//                         [--devices microphone,camera|microphone|camera|none]
//
// host creates a room and calls in it; join joins --room as guest after the app's room lookup
// (which wants the host there); guest goes into the room id --room over the socket alone, as a
// stored guest session does, so it can be there before its host; lobby searches a partner and
// calls as whichever role the match gave. It prints one JSON object per line on stdout:
//   {"event":"signedIn"}  {"event":"roomCreated","roomId","code"}  {"event":"joined","roomId"}
//   {"event":"matched","roomId","role"}  {"event":"callStarted","role","cameraUnavailable",
//   "microphoneUnavailable"}  {"event":"remoteStream","audio","video"}  {"event":"frames","count"}
//   {"event":"room","type"} (a room event such as "PartnerLeft")  {"event":"left"}
//   {"event":"dropped"}  {"event":"socketDropped"}  {"event":"returned"}  {"event":"socketBack"}
//   {"event":"restarted"}
//   {"event":"error","message"}  {"event":"audio","samples"} (on "audio": the partner's sound
//   decoded so far in this call)
// Lines on stdin: "leave" leaves the room and exits 0 (so does the end of stdin, so a test that
// dies leaves nothing running); "drop" closes the room socket and the call without leaving the
// room, as a lost connection would, and keeps the process; "return" then connects again, joins
// the same room in the same role and calls again; "audio" prints how many samples of the partner's
// sound were decoded above silence. When the partner's socket comes back ("host-reconnected" to a
// guest, "guest-reconnected" to a host), and when its own socket comes back by itself after the
// network dropped it, the call starts again, as the app's call page does (for a host that does not
// wait for its guest).
// --devices names the devices the test patterns stand for (both by default). --leave-after leaves
// after so many seconds;
// --drop-after exits without leaving. "frames" is printed for the first n decoded frames of each
// call. After --max-seconds (default 90) it gives up with an error and exit code 1.

#include "core/network/transport/http_client.h"
#include "core/storage/ov_secure_storage.h"
#include "core/utils/run_detached.h"
#include "features/speaking_peer/data/api/speaking_room_api_client.h"
#include "features/speaking_peer/data/local/speaking_peer_host_token_storage.h"
#include "features/speaking_peer/data/socket/speaking_room_socket_client.h"
#include "features/speaking_peer/data/socket/speaking_room_socket_transport.h"
#include "features/speaking_peer/data/speaking_peer_repository_impl.h"
#include "features/speaking_peer/data/webrtc/speaking_peer_webrtc_client.h"
#include "features/speaking_peer/services/speaking_peer_call_media_service.h"
#include "features/speaking_peer/services/speaking_peer_host_socket_service.h"
#include "features/speaking_peer/services/speaking_peer_ice_servers_service.h"
#include "features/speaking_peer/services/speaking_peer_lobby_service.h"
#include "features/speaking_peer/services/speaking_peer_session_service.h"
#include "features/speaking_peer/services/speaking_peer_signaling_service.h"
#include "media/webrtc_plugin.h"

#include "app/core/network/api_fixture.h"
#include "support/fake_preferences.h"
#include "support/fake_secure_store.h"
#include "support/machine_time.h"

#include <QCommandLineParser>
#include <QGuiApplication>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPointer>
#include <QSocketNotifier>
#include <QTimer>
#include <QVideoFrame>
#include <QVideoSink>

#include <cstdio>
#include <memory>
#include <unistd.h>

using namespace vesk;

namespace {

void print(const QJsonObject &line)
{
    const QByteArray text = QJsonDocument(line).toJson(QJsonDocument::Compact) + '\n';
    std::fwrite(text.constData(), 1, size_t(text.size()), stdout);
    std::fflush(stdout);
}

void printEvent(const QString &event, QJsonObject fields = {})
{
    fields.insert(QStringLiteral("event"), event);
    print(fields);
}

QString roleName(SpeakingPeerSignalingRole role)
{
    return role == SpeakingPeerSignalingRole::host ? QStringLiteral("host") : QStringLiteral("guest");
}

struct Options {
    QString server;
    QString scope;
    QString role;
    QString room;
    QString name;
    int leaveAfter = -1;
    int dropAfter = -1;
    int frames = 10;
    int maxSeconds = 90;
    QString devices = QStringLiteral("microphone,camera");
};

host::GstWebRtcSettings engineSettings(const Options &options)
{
    host::GstWebRtcSettings settings{true};
    settings.testMicrophone = options.devices.contains(QLatin1String("microphone"));
    settings.testCamera = options.devices.contains(QLatin1String("camera"));
    settings.negotiationTimeoutMs = test::scaledMs(settings.negotiationTimeoutMs);
    return settings;
}

// The app's side of the room, wired as the providers wire it, signed in under a scope of its own.
class Peer : public QObject {
public:
    explicit Peer(Options options)
        : m_options(std::move(options))
        , m_scopeBase(m_options.server + QStringLiteral("/__scope/") + m_options.scope)
        , m_engine(engineSettings(m_options))
    {
        auto apiOptions = ApiHttpClient::defaultOptions(m_scopeBase);
        m_api = std::make_unique<ApiHttpClient>(apiOptions, m_storage, m_session);
        m_roomApi = std::make_shared<SpeakingRoomApiClient>(m_api->client());
        m_tokens = std::make_shared<SpeakingPeerHostTokenStorageImpl>(m_storage, &m_preferences);
        m_sessions = std::make_shared<SpeakingPeerSessionService>(
            std::make_shared<SpeakingPeerRepositoryImpl>(m_roomApi, m_tokens, &m_preferences));
        // No public STUN fallback: nothing may leave the test's network.
        m_ice = std::make_shared<SpeakingPeerIceServersService>(m_roomApi, QStringList());
        m_webRtc = std::make_shared<SpeakingRoomWebRtcClient>(m_engine);
        wireSocket();
        connect(&m_sink, &QVideoSink::videoFrameChanged, this, [this](const QVideoFrame &frame) {
            if (!frame.isValid() || ++m_frameCount != m_options.frames)
                return;
            printEvent(QStringLiteral("frames"), {{"count", m_frameCount}});
        });
    }

    void start()
    {
        QTimer::singleShot(std::chrono::seconds(m_options.maxSeconds), this,
            [this] { fail(QStringLiteral("gave up after %1 s").arg(m_options.maxSeconds)); });
        runDetached(run(), QStringLiteral("peer program"));
    }

    // Leaves the room and quits; a second call does nothing.
    void leave()
    {
        if (m_leaving)
            return;
        m_leaving = true;
        runDetached(leaveRoom(), QStringLiteral("peer program leave"));
    }

    void drop()
    {
        printEvent(QStringLiteral("dropped"));
        // Gone without a word, as a lost connection.
        ::_exit(0);
    }

    // The connection is lost but the learner comes back: the room is not left.
    void dropSocket()
    {
        if (m_leaving || !m_roomId || m_socketDropped)
            return;
        m_socketDropped = true;
        runDetached(closeSocketAndCall(), QStringLiteral("peer program drop"));
    }
    void printAudio()
    {
        const auto stream = m_media->remoteStream();
        const qint64 samples = stream && !stream->audioTracks().isEmpty()
            ? host::GstWebRtcPlugin::audibleSamples(*stream->audioTracks().constFirst())
            : 0;
        printEvent(QStringLiteral("audio"), {{"samples", samples}});
    }

    void returnToRoom()
    {
        if (m_leaving || !m_roomId || !m_socketDropped)
            return;
        m_socketDropped = false;
        runDetached(rejoin(), QStringLiteral("peer program return"));
    }

private:
    // The room socket and what stands on it; made again after a dropped socket.
    void wireSocket()
    {
        m_socket = std::make_shared<SpeakingRoomSocketClient>(
            std::make_unique<IoSpeakingRoomSocketTransport>(m_options.server));
        m_hostSocket = std::make_shared<SpeakingPeerHostSocketService>(m_socket, m_tokens);
        m_lobby = std::make_shared<SpeakingPeerLobbyService>(m_socket);
        m_media = std::make_shared<SpeakingPeerCallMediaService>(
            m_webRtc, std::make_shared<SpeakingPeerSignalingService>(m_socket), m_socket,
            [this]() -> QCoro::Task<std::optional<QString>> { co_return std::as_const(m_accessToken); },
            [this]() -> QCoro::Task<QList<QVariantMap>> { co_return co_await m_ice->resolveIceServers(); });
        connect(m_media.get(), &SpeakingPeerCallMediaService::remoteStreamChanged, this,
            [this](const std::shared_ptr<platform::WebRtcMediaStream> &stream) { remoteStreamChanged(stream); });
    }

    QCoro::Task<> closeSocketAndCall()
    {
        try {
            // The socket first, so that the server hears of the loss before the call ends.
            m_roomWatch.reset();
            m_socket->dispose();
            releaseSink();
            co_await m_media->stopCall();
            printEvent(QStringLiteral("socketDropped"));
        } catch (const std::exception &error) {
            fail(QString::fromUtf8(error.what()));
        }
    }

    QCoro::Task<> rejoin()
    {
        try {
            m_media->disconnect(this);
            wireSocket();
            m_frameCount = 0;
            printEvent(QStringLiteral("returned"));
            if (m_role == SpeakingPeerSignalingRole::host)
                co_await m_hostSocket->connectAndJoinAsHost(m_options.name, *m_roomId, m_accessToken);
            co_await startCall(*m_role, *m_roomId);
        } catch (const std::exception &error) {
            fail(QString::fromUtf8(error.what()));
        }
    }

    QCoro::Task<> restartCall()
    {
        try {
            releaseSink();
            m_frameCount = 0;
            printEvent(QStringLiteral("restarted"));
            co_await startCall(*m_role, *m_roomId);
        } catch (const std::exception &error) {
            fail(QString::fromUtf8(error.what()));
        }
    }

    void releaseSink()
    {
        if (m_sinkTrack)
            m_sinkTrack->setVideoSink(nullptr);
        m_sinkTrack = nullptr;
    }

    QCoro::Task<> run()
    {
        try {
            co_await signIn();
            if (m_options.role == QLatin1String("host")) {
                const SpeakingPeerSession session = co_await m_sessions->createSession();
                printEvent(QStringLiteral("roomCreated"), {{"roomId", session.sessionId}, {"code", session.code}});
                co_await m_hostSocket->connectAndJoinAsHost(m_options.name, session.sessionId, m_accessToken);
                co_await startCall(SpeakingPeerSignalingRole::host, session.sessionId);
            } else if (m_options.role == QLatin1String("join")) {
                const SpeakingPeerSession session = co_await m_sessions->joinSession(m_options.room);
                printEvent(QStringLiteral("joined"), {{"roomId", session.sessionId}});
                co_await startCall(SpeakingPeerSignalingRole::guest, session.sessionId);
            } else if (m_options.role == QLatin1String("guest")) {
                printEvent(QStringLiteral("joined"), {{"roomId", m_options.room}});
                co_await startCall(SpeakingPeerSignalingRole::guest, m_options.room);
            } else {
                co_await findPartner();
            }
        } catch (const std::exception &error) {
            fail(QString::fromUtf8(error.what()));
        }
    }

    QCoro::Task<> signIn()
    {
        HttpClientOptions plain;
        plain.baseUrl = m_scopeBase;
        plain.headers = {{"Content-Type", "application/json"}, {"Accept", "application/json"}};
        HttpClient client(plain);
        const QJsonObject body{{"email", "mira.hoffmann@example.com"}, {"password", "Lernen-B1-2024"},
            {"deviceId", QStringLiteral("device-peer-%1").arg(m_options.scope)}};
        const auto response = co_await client.post(QStringLiteral("/api/auth/login"), body);
        const QJsonObject tokens = response.data.toObject();
        m_accessToken = tokens.value(QStringLiteral("accessToken")).toString();
        m_keychain.setValue(OvSecureStorage::authTokenKey, m_accessToken);
        m_keychain.setValue(OvSecureStorage::refreshTokenKey, tokens.value(QStringLiteral("refreshToken")).toString());
        printEvent(QStringLiteral("signedIn"));
    }

    // The lobby: the match says who hosts (the one given the host token).
    QCoro::Task<> findPartner()
    {
        m_lobbyWatch = m_socket->watchSession(QStringLiteral("__lobby__"));
        connect(m_lobbyWatch.get(), &SpeakingPeerSessionWatch::eventReceived, this,
            [this](const SpeakingPeerSocketEvent &event) {
                const auto *found = std::get_if<SpeakingPeerLobbyPartnerFoundEvent>(&event);
                if (!found || m_matched)
                    return;
                m_matched = true;
                runDetached(callMatch(*found), QStringLiteral("peer program match"));
            });
        co_await m_socket->connect(m_accessToken);
        co_await m_lobby->findPartner(m_options.name);
    }

    QCoro::Task<> callMatch(SpeakingPeerLobbyPartnerFoundEvent match)
    {
        try {
            const auto role = match.hostToken ? SpeakingPeerSignalingRole::host : SpeakingPeerSignalingRole::guest;
            printEvent(QStringLiteral("matched"), {{"roomId", match.roomId}, {"role", roleName(role)}});
            if (match.hostToken) {
                co_await m_tokens->save(match.roomId, *match.hostToken);
                co_await m_hostSocket->connectAndJoinAsHost(m_options.name, match.roomId, m_accessToken);
            }
            co_await startCall(role, match.roomId);
        } catch (const std::exception &error) {
            fail(QString::fromUtf8(error.what()));
        }
    }

    QCoro::Task<> startCall(SpeakingPeerSignalingRole role, QString roomId)
    {
        m_roomId = roomId;
        m_role = role;
        m_roomWatch = m_socket->watchSession(roomId);
        connect(m_roomWatch.get(), &SpeakingPeerSessionWatch::eventReceived, this,
            [this](const SpeakingPeerSocketEvent &event) {
                // Signalling is the media service's; the rest is what a call page would hear.
                if (std::holds_alternative<SpeakingPeerOfferReceivedEvent>(event)
                    || std::holds_alternative<SpeakingPeerAnswerReceivedEvent>(event)
                    || std::holds_alternative<SpeakingPeerIceCandidateReceivedEvent>(event)
                    || std::holds_alternative<SpeakingPeerSignalingErrorEvent>(event))
                    return;
                printEvent(QStringLiteral("room"), {{"type", speakingPeerSocketEventName(event)}});
                // The partner's socket is back: as a call page does, the call starts again (the
                // guest answers the host's new offer; the host offers anew).
                const bool partnerBack = (m_role == SpeakingPeerSignalingRole::guest
                                             && std::holds_alternative<SpeakingPeerHostReconnectedEvent>(event))
                    || (m_role == SpeakingPeerSignalingRole::host
                        && std::holds_alternative<SpeakingPeerGuestReconnectedEvent>(event));
                if (partnerBack && m_roomId && !m_leaving && !m_socketDropped)
                    runDetached(restartCall(), QStringLiteral("peer program restart"));
            });
        connect(m_roomWatch.get(), &SpeakingPeerSessionWatch::reconnected, this, [this] {
            printEvent(QStringLiteral("socketBack"));
            if (m_roomId && !m_leaving && !m_socketDropped)
                runDetached(restartCall(), QStringLiteral("peer program restart"));
        });
        const SpeakingPeerCallMediaStart started
            = co_await m_media->startCall(true, m_options.name, role, roomId, true, true);
        printEvent(QStringLiteral("callStarted"),
            {{"role", roleName(role)}, {"cameraUnavailable", started.cameraUnavailable},
                {"microphoneUnavailable", started.microphoneUnavailable}});
        if (std::exchange(m_timersStarted, true))
            co_return;
        if (m_options.leaveAfter >= 0)
            QTimer::singleShot(std::chrono::seconds(m_options.leaveAfter), this, [this] { leave(); });
        if (m_options.dropAfter >= 0)
            QTimer::singleShot(std::chrono::seconds(m_options.dropAfter), this, [this] { drop(); });
    }

    void remoteStreamChanged(const std::shared_ptr<platform::WebRtcMediaStream> &stream)
    {
        const int audio = stream ? int(stream->audioTracks().size()) : 0;
        const int video = stream ? int(stream->videoTracks().size()) : 0;
        printEvent(QStringLiteral("remoteStream"), {{"audio", audio}, {"video", video}});
        const auto track = video > 0 ? stream->videoTracks().constFirst() : nullptr;
        if (track && track != m_sinkTrack) {
            if (m_sinkTrack)
                m_sinkTrack->setVideoSink(nullptr);
            m_sinkTrack = track;
            m_sinkTrack->setVideoSink(&m_sink);
        }
    }

    QCoro::Task<> leaveRoom()
    {
        try {
            releaseSink();
            co_await m_media->stopCall();
            if (m_roomId && !m_socketDropped)
                co_await m_socket->leaveRoom();
            printEvent(QStringLiteral("left"));
        } catch (const std::exception &error) {
            printEvent(QStringLiteral("error"), {{"message", QString::fromUtf8(error.what())}});
        }
        m_socket->dispose();
        QCoreApplication::exit(0);
    }

    void fail(const QString &message)
    {
        printEvent(QStringLiteral("error"), {{"message", message}});
        std::fflush(stdout);
        ::_exit(1);
    }

    Options m_options;
    QString m_scopeBase;
    QString m_accessToken;
    std::optional<QString> m_roomId;
    std::optional<SpeakingPeerSignalingRole> m_role;
    bool m_leaving = false;
    bool m_socketDropped = false;
    bool m_timersStarted = false;
    bool m_matched = false;
    int m_frameCount = 0;

    test::FakeSecureStore m_keychain;
    test::FakePreferences m_credentialPreferences;
    test::FakePreferences m_preferences;
    OvSecureStorage m_storage{m_keychain, m_credentialPreferences};
    std::shared_ptr<test::RecordingSessionEnd> m_session = std::make_shared<test::RecordingSessionEnd>(m_storage);
    std::unique_ptr<ApiHttpClient> m_api;
    host::GstWebRtcPlugin m_engine;
    std::shared_ptr<SpeakingRoomApiClient> m_roomApi;
    std::shared_ptr<SpeakingPeerHostTokenStorageImpl> m_tokens;
    std::shared_ptr<SpeakingPeerSessionService> m_sessions;
    std::shared_ptr<SpeakingRoomSocketClient> m_socket;
    std::shared_ptr<SpeakingPeerHostSocketService> m_hostSocket;
    std::shared_ptr<SpeakingPeerLobbyService> m_lobby;
    std::shared_ptr<SpeakingPeerIceServersService> m_ice;
    std::shared_ptr<SpeakingRoomWebRtcClient> m_webRtc;
    std::shared_ptr<SpeakingPeerCallMediaService> m_media;
    std::unique_ptr<SpeakingPeerSessionWatch> m_lobbyWatch;
    std::unique_ptr<SpeakingPeerSessionWatch> m_roomWatch;
    QVideoSink m_sink;
    std::shared_ptr<platform::WebRtcTrack> m_sinkTrack;
};

} // namespace

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    QCommandLineParser parser;
    parser.addHelpOption();
    const QCommandLineOption server(
        QStringLiteral("server"), QStringLiteral("stand-in root URL"), QStringLiteral("url"));
    const QCommandLineOption scope(QStringLiteral("scope"), QStringLiteral("scope name"), QStringLiteral("name"));
    const QCommandLineOption role(
        QStringLiteral("role"), QStringLiteral("host, join or lobby"), QStringLiteral("role"));
    const QCommandLineOption room(
        QStringLiteral("room"), QStringLiteral("room id or code to join"), QStringLiteral("id"));
    const QCommandLineOption name(
        QStringLiteral("name"), QStringLiteral("display name"), QStringLiteral("name"), QStringLiteral("Testperson"));
    const QCommandLineOption leaveAfter(
        QStringLiteral("leave-after"), QStringLiteral("leave after s"), QStringLiteral("s"));
    const QCommandLineOption dropAfter(
        QStringLiteral("drop-after"), QStringLiteral("drop after s"), QStringLiteral("s"));
    const QCommandLineOption frames(
        QStringLiteral("frames"), QStringLiteral("report after n frames"), QStringLiteral("n"), QStringLiteral("10"));
    const QCommandLineOption maxSeconds(
        QStringLiteral("max-seconds"), QStringLiteral("give up after s"), QStringLiteral("s"), QStringLiteral("90"));
    const QCommandLineOption devices(QStringLiteral("devices"), QStringLiteral("devices the test patterns stand for"),
        QStringLiteral("list"), QStringLiteral("microphone,camera"));
    parser.addOptions({server, scope, role, room, name, leaveAfter, dropAfter, frames, maxSeconds, devices});
    parser.process(app);

    Options options{
        parser.value(server), parser.value(scope), parser.value(role), parser.value(room), parser.value(name)};
    options.leaveAfter = parser.isSet(leaveAfter) ? parser.value(leaveAfter).toInt() : -1;
    options.dropAfter = parser.isSet(dropAfter) ? parser.value(dropAfter).toInt() : -1;
    options.frames = parser.value(frames).toInt();
    options.maxSeconds = parser.value(maxSeconds).toInt();
    options.devices = parser.value(devices);
    const QStringList roles{
        QStringLiteral("host"), QStringLiteral("join"), QStringLiteral("guest"), QStringLiteral("lobby")};
    const bool needsRoom = options.role == QLatin1String("join") || options.role == QLatin1String("guest");
    if (options.server.isEmpty() || options.scope.isEmpty() || !roles.contains(options.role)
        || (needsRoom && options.room.isEmpty()) || options.maxSeconds <= 0) {
        std::fputs("speaking_peer_program: give --server, --scope and --role (join and guest need --room)\n", stderr);
        return 2;
    }

    Peer peer(options);
    // Commands on stdin, one a line; its end leaves the room.
    QSocketNotifier input(STDIN_FILENO, QSocketNotifier::Read);
    QByteArray pending;
    QObject::connect(&input, &QSocketNotifier::activated, &peer, [&] {
        char buffer[256];
        const ssize_t read = ::read(STDIN_FILENO, buffer, sizeof buffer);
        if (read <= 0) {
            input.setEnabled(false);
            peer.leave();
            return;
        }
        pending.append(buffer, int(read));
        for (qsizetype end = pending.indexOf('\n'); end >= 0; end = pending.indexOf('\n')) {
            const QByteArray command = pending.left(end).trimmed();
            pending.remove(0, end + 1);
            if (command == "leave") {
                input.setEnabled(false);
                peer.leave();
                return;
            }
            if (command == "drop")
                peer.dropSocket();
            else if (command == "return")
                peer.returnToRoom();
            else if (command == "audio")
                peer.printAudio();
        }
    });
    peer.start();
    return app.exec();
}
