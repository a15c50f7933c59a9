#pragma once

#include "features/speaking_peer/domain/entities/speaking_peer_socket_event.h"

#include <QCoroTask>
#include <QObject>
#include <QString>

#include <memory>
#include <optional>

namespace vesk {

class SpeakingPeerSocketClient;
class SpeakingPeerSessionWatch;

// Who offers in a call: the host offers, the guest answers.
enum class SpeakingPeerSignalingRole { host, guest };

// "host" gives host; any other text (also "Host") and no text give guest.
[[nodiscard]] SpeakingPeerSignalingRole speakingPeerSignalingRoleFromQuery(const std::optional<QString> &value);
[[nodiscard]] QString speakingPeerSignalingRoleQuery(SpeakingPeerSignalingRole role);

// One watcher's signalling events of a room: offers, answers, ICE candidates and signalling
// errors; every other room event is left out. Destroying it releases the socket handle.
class SpeakingPeerSignalingWatch final : public QObject {
    Q_OBJECT

public:
    explicit SpeakingPeerSignalingWatch(std::unique_ptr<SpeakingPeerSessionWatch> watch);
    ~SpeakingPeerSignalingWatch() override;

    [[nodiscard]] static bool isSignalingEvent(const SpeakingPeerSocketEvent &event);

Q_SIGNALS:
    void eventReceived(const vesk::SpeakingPeerSocketEvent &event);

private:
    std::unique_ptr<SpeakingPeerSessionWatch> m_watch;
};

// The role guard in front of the room socket: only the host offers and shuffles the topic, only
// the guest answers, both send candidates once a role is set. A call in the wrong role, or with
// none, throws SpeakingPeerException(speakingPeerSignalingUnauthorized) and sends nothing.
class SpeakingPeerSignalingService {
public:
    explicit SpeakingPeerSignalingService(std::shared_ptr<SpeakingPeerSocketClient> socket);

    [[nodiscard]] std::optional<SpeakingPeerSignalingRole> role() const { return m_role; }
    void setRole(std::optional<SpeakingPeerSignalingRole> role) { m_role = role; }

    [[nodiscard]] QCoro::Task<void> sendOffer(SpeakingPeerWebRtcDescription description, QString roomId);
    [[nodiscard]] QCoro::Task<void> sendAnswer(SpeakingPeerWebRtcDescription description, QString roomId);
    [[nodiscard]] QCoro::Task<void> sendIceCandidate(SpeakingPeerIceCandidate candidate, QString roomId);
    [[nodiscard]] QCoro::Task<void> shuffleTopic(QString roomId);
    [[nodiscard]] std::unique_ptr<SpeakingPeerSignalingWatch> watchSignaling(const QString &roomId);

private:
    void requireRole(std::optional<SpeakingPeerSignalingRole> allowed) const;

    std::shared_ptr<SpeakingPeerSocketClient> m_socket;
    std::optional<SpeakingPeerSignalingRole> m_role;
};

} // namespace vesk
