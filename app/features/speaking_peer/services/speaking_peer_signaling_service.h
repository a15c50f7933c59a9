#pragma once

#include "features/speaking_peer/domain/entities/speaking_peer_socket_event.h"

#include <QCoroTask>
#include <QList>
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

    // What was held for the room before this watch existed (SpeakingPeerSignalingService::
    // holdSignaling), in arrival order; the watcher hands it on once it listens. Empties it.
    [[nodiscard]] QList<SpeakingPeerSocketEvent> takeHeldEvents() { return std::exchange(m_held, {}); }

Q_SIGNALS:
    void eventReceived(const vesk::SpeakingPeerSocketEvent &event);

private:
    friend class SpeakingPeerSignalingService;
    std::unique_ptr<SpeakingPeerSessionWatch> m_watch;
    QList<SpeakingPeerSocketEvent> m_held;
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
    // A watch of the room's signalling; it takes over what a hold of the same room kept, and ends
    // any hold.
    [[nodiscard]] std::unique_ptr<SpeakingPeerSignalingWatch> watchSignaling(const QString &roomId);
    // Starts keeping the room's signalling now, for the call that watches it next: an offer
    // relayed before that call listens is not lost (a guest that joins a room before its call
    // page exists). Holding the room already held keeps what was kept; another room replaces it.
    void holdSignaling(const QString &roomId);

    // At most this many events are held; the oldest give way.
    static constexpr qsizetype maxHeldEvents = 256;

private:
    void requireRole(std::optional<SpeakingPeerSignalingRole> allowed) const;

    std::shared_ptr<SpeakingPeerSocketClient> m_socket;
    std::optional<SpeakingPeerSignalingRole> m_role;
    std::optional<QString> m_heldRoomId;
    std::unique_ptr<SpeakingPeerSignalingWatch> m_held;
};

} // namespace vesk
