/*
 * Guards what a call sends through the room socket by role, and narrows what it receives to the
 * signalling events. A send first passes requireRole and only then reaches the socket, so setRole
 * has to come before it. Received events run from a session watch through
 * SpeakingPeerSignalingWatch, which emits again the ones isSignalingEvent accepts. A hold is such
 * a watch that stores its own events; watchSignaling moves them into the watch it returns.
 */
#include "features/speaking_peer/services/speaking_peer_signaling_service.h"

#include "features/speaking_peer/data/socket/speaking_peer_socket_client.h"
#include "features/speaking_peer/domain/speaking_peer_exception.h"

namespace vesk {

SpeakingPeerSignalingRole speakingPeerSignalingRoleFromQuery(const std::optional<QString> &value)
{
    return value && *value == QLatin1String("host") ? SpeakingPeerSignalingRole::host
                                                    : SpeakingPeerSignalingRole::guest;
}

QString speakingPeerSignalingRoleQuery(SpeakingPeerSignalingRole role)
{
    return role == SpeakingPeerSignalingRole::host ? QStringLiteral("host") : QStringLiteral("guest");
}

SpeakingPeerSignalingWatch::SpeakingPeerSignalingWatch(std::unique_ptr<SpeakingPeerSessionWatch> watch)
    : m_watch(std::move(watch))
{
    QObject::connect(
        m_watch.get(), &SpeakingPeerSessionWatch::eventReceived, this, [this](const SpeakingPeerSocketEvent &event) {
            if (isSignalingEvent(event))
                Q_EMIT eventReceived(event);
        });
}

SpeakingPeerSignalingWatch::~SpeakingPeerSignalingWatch() = default;

bool SpeakingPeerSignalingWatch::isSignalingEvent(const SpeakingPeerSocketEvent &event)
{
    return std::holds_alternative<SpeakingPeerOfferReceivedEvent>(event)
        || std::holds_alternative<SpeakingPeerAnswerReceivedEvent>(event)
        || std::holds_alternative<SpeakingPeerIceCandidateReceivedEvent>(event)
        || std::holds_alternative<SpeakingPeerSignalingErrorEvent>(event);
}

SpeakingPeerSignalingService::SpeakingPeerSignalingService(std::shared_ptr<SpeakingPeerSocketClient> socket)
    : m_socket(std::move(socket))
{
}

void SpeakingPeerSignalingService::requireRole(std::optional<SpeakingPeerSignalingRole> allowed) const
{
    // An empty `allowed` accepts either role but still demands that one is set. With the role
    // guest, sendOffer passes host here, the two differ, and the throw comes before the socket is
    // touched. The senders are coroutines, so their caller meets the exception on awaiting the
    // task.
    if (!m_role || (allowed && *m_role != *allowed))
        throw SpeakingPeerException(QStringLiteral("speakingPeerSignalingUnauthorized"));
}

QCoro::Task<void> SpeakingPeerSignalingService::sendOffer(SpeakingPeerWebRtcDescription description, QString roomId)
{
    requireRole(SpeakingPeerSignalingRole::host);
    co_await m_socket->emitOffer(std::move(description), std::move(roomId));
}

QCoro::Task<void> SpeakingPeerSignalingService::sendAnswer(SpeakingPeerWebRtcDescription description, QString roomId)
{
    requireRole(SpeakingPeerSignalingRole::guest);
    co_await m_socket->emitAnswer(std::move(description), std::move(roomId));
}

QCoro::Task<void> SpeakingPeerSignalingService::sendIceCandidate(SpeakingPeerIceCandidate candidate, QString roomId)
{
    requireRole(std::nullopt);
    co_await m_socket->emitIceCandidate(std::move(candidate), std::move(roomId));
}

QCoro::Task<void> SpeakingPeerSignalingService::shuffleTopic(QString roomId)
{
    requireRole(SpeakingPeerSignalingRole::host);
    co_await m_socket->emitShuffleTopic(std::move(roomId));
}

std::unique_ptr<SpeakingPeerSignalingWatch> SpeakingPeerSignalingService::watchSignaling(const QString &roomId)
{
    // The new watch is opened while the old hold is still alive, so the room stays watched
    // throughout the handover.
    auto watch = std::make_unique<SpeakingPeerSignalingWatch>(m_socket->watchSession(roomId));
    // The exchange ends the hold whatever its room; events held for another room go with it. The
    // moved events are not emitted: the caller has to fetch them with takeHeldEvents.
    if (auto held = std::exchange(m_held, nullptr); held && m_heldRoomId == roomId)
        watch->m_held = held->takeHeldEvents();
    m_heldRoomId.reset();
    return watch;
}

void SpeakingPeerSignalingService::holdSignaling(const QString &roomId)
{
    if (m_held && m_heldRoomId == roomId)
        return;
    m_heldRoomId = roomId;
    m_held = std::make_unique<SpeakingPeerSignalingWatch>(m_socket->watchSession(roomId));
    SpeakingPeerSignalingWatch *held = m_held.get();
    // `held` is sender and context at once, so the connection ends with it and the captured raw
    // pointer cannot outlive its object.
    QObject::connect(
        held, &SpeakingPeerSignalingWatch::eventReceived, held, [held](const SpeakingPeerSocketEvent &event) {
            // With 256 events kept, the next makes 257 and the first is dropped, leaving the
            // newest 256.
            held->m_held.append(event);
            if (held->m_held.size() > maxHeldEvents)
                held->m_held.removeFirst();
        });
}

} // namespace vesk
