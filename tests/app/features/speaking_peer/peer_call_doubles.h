#pragma once

// Test doubles of a peer call's surroundings: the stored rooms, the display name, the host tokens
// and the app's peer-connection client with a partner stream the test sets.

#include "features/speaking_peer/data/local/speaking_peer_display_name_local_storage.h"
#include "features/speaking_peer/data/local/speaking_peer_host_token_storage.h"
#include "features/speaking_peer/data/webrtc/speaking_peer_webrtc_client.h"
#include "features/speaking_peer/domain/speaking_peer_repository.h"

#include <QDateTime>
#include <QStringList>

#include <algorithm>
#include <stdexcept>

namespace vesk::test {

inline const QDateTime callStart(QDate(2026, 5, 4), QTime(10, 0), Qt::UTC);

// The rooms as stored on the device and answered by the server, recording what the call asks.
class FakeRepository final : public SpeakingPeerRepository {
public:
    QCoro::Task<SpeakingPeerSession> createSession() override { co_return {}; }
    QCoro::Task<SpeakingPeerSession> joinSession(QString) override { co_return {}; }
    QCoro::Task<SpeakingPeerRoomStatus> getRoomStatus(QString roomId) override
    {
        calls << QStringLiteral("status %1").arg(roomId);
        if (!expiresAt)
            throw std::runtime_error(QStringLiteral("GET /api/speaking/rooms/%1 failed").arg(roomId).toStdString());
        const bool hostIn = answersWithoutHost <= 0;
        answersWithoutHost = std::max(0, answersWithoutHost - 1);
        // A room is active while its guest is connected.
        co_return SpeakingPeerRoomStatus{
            guestIn ? SpeakingPeerSessionStatus::connected : SpeakingPeerSessionStatus::waiting, hostIn, guestIn,
            *expiresAt};
    }
    QCoro::Task<SpeakingPeerSession> leaveSession(QString roomId) override
    {
        calls << QStringLiteral("forget %1").arg(roomId);
        co_return {};
    }
    std::optional<SpeakingPeerSession> readPersistedActiveHostSession() const override { return std::nullopt; }
    std::optional<SpeakingPeerSession> readPersistedActiveGuestSession() const override { return std::nullopt; }
    QCoro::Task<void> clearPersistedActiveHostSession() override { co_return; }
    void clearPersistedActiveGuestSession() override { calls << QStringLiteral("forget visited"); }

    QStringList calls;
    std::optional<QDateTime> expiresAt = callStart.addSecs(3600);
    bool guestIn = true;
    // So many answers first do not show the host in its room (its join still on its way).
    int answersWithoutHost = 0;
};

class FakeDisplayNames final : public SpeakingPeerDisplayNameStorage {
public:
    std::optional<QString> read() const override { return name; }
    void save(const QString &value) override { name = value; }
    std::optional<QString> name = QStringLiteral("Ana Beck");
};

class FakeHostTokens final : public SpeakingPeerHostTokenStorage {
public:
    QCoro::Task<void> save(QString, QString) override { co_return; }
    QCoro::Task<std::optional<QString>> read(QString) override { co_return QStringLiteral("host-secret"); }
    QCoro::Task<void> clear(QString) override { co_return; }
};

// The app's peer-connection client, with a partner stream the test can replace and a stop that
// can be made to fail.
class ScriptedClient final : public SpeakingPeerWebRtcClient {
public:
    explicit ScriptedClient(platform::WebRtcPlugin &engine)
        : m_real(std::make_shared<SpeakingRoomWebRtcClient>(engine))
    {
        connect(m_real.get(), &SpeakingPeerWebRtcClient::iceCandidate, this, &SpeakingPeerWebRtcClient::iceCandidate);
        connect(m_real.get(), &SpeakingPeerWebRtcClient::remoteStreamChanged, this,
            &SpeakingPeerWebRtcClient::remoteStreamChanged);
        connect(m_real.get(), &SpeakingPeerWebRtcClient::mediaFailed, this, &SpeakingPeerWebRtcClient::mediaFailed);
    }
    QCoro::Task<void> initialize(QList<QVariantMap> servers) override { return m_real->initialize(servers); }
    QCoro::Task<void> startLocalMedia(bool audio, bool front, bool video) override
    {
        return m_real->startLocalMedia(audio, front, video);
    }
    QCoro::Task<SpeakingPeerWebRtcDescription> createOffer() override { return m_real->createOffer(); }
    QCoro::Task<SpeakingPeerWebRtcDescription> createAnswer() override { return m_real->createAnswer(); }
    QCoro::Task<void> setRemoteDescription(SpeakingPeerWebRtcDescription description) override
    {
        return m_real->setRemoteDescription(description);
    }
    QCoro::Task<void> addIceCandidate(SpeakingPeerIceCandidate candidate) override
    {
        return m_real->addIceCandidate(candidate);
    }
    QCoro::Task<void> setAudioEnabled(bool enabled) override { return m_real->setAudioEnabled(enabled); }
    QCoro::Task<void> setVideoEnabled(bool enabled) override { return m_real->setVideoEnabled(enabled); }
    QCoro::Task<void> switchCamera() override { return m_real->switchCamera(); }
    bool setSpeakerphoneEnabled(bool enabled) override { return m_real->setSpeakerphoneEnabled(enabled); }
    QCoro::Task<void> dispose() override
    {
        ++stops;
        remote.reset();
        co_await m_real->dispose();
        if (failStop)
            throw std::runtime_error("the engine refused to stop");
    }
    MediaStream localStream() const override { return m_real->localStream(); }
    MediaStream remoteStream() const override { return remote ? remote : m_real->remoteStream(); }

    // The partner's stream is now `stream`, as the client would report it.
    void showRemote(MediaStream stream)
    {
        remote = std::move(stream);
        Q_EMIT remoteStreamChanged(remote);
    }

    MediaStream remote;
    bool failStop = false;
    int stops = 0;

private:
    std::shared_ptr<SpeakingRoomWebRtcClient> m_real;
};

} // namespace vesk::test
