/*
 * Connects one room socket with many watchers and remembers what the socket was last asked for.
 * Requests pass through emitChecked to the transport; server events return through the handlers
 * set in the constructor, are mapped and fan out through the channels. m_activeJoin and
 * m_activeSearch hold the room or the search to ask for again after a reconnect, and a request
 * that sets one clears the other. State is changed before watchers are told, since their slots may
 * call back into the client.
 */
#include "features/speaking_peer/data/socket/speaking_room_socket_client.h"

#include "features/speaking_peer/data/socket/speaking_room_socket_mapper.h"
#include "features/speaking_peer/data/socket/speaking_room_socket_transport.h"
#include "features/speaking_peer/domain/speaking_peer_exception.h"
#include "features/speaking_peer/utils/speaking_peer_log.h"

#include <algorithm>

namespace vesk {

// ---- SpeakingPeerSessionWatch

SpeakingPeerSessionWatch::SpeakingPeerSessionWatch(QString key, std::weak_ptr<SpeakingPeerSessionChannels> channels)
    : m_key(std::move(key))
    , m_channels(std::move(channels))
{
}

// Runs before QObject's own destructor, so the QPointers to this handle are not yet null and the
// channels can still find it by address.
SpeakingPeerSessionWatch::~SpeakingPeerSessionWatch()
{
    release();
}

void SpeakingPeerSessionWatch::release()
{
    // Flipping the flag first makes a second call return here, such as the destructor's after an
    // explicit release or any release after closeAll.
    if (!std::exchange(m_open, false))
        return;
    // The channels may be gone before the handle; then there is no list left to leave.
    if (auto channels = m_channels.lock())
        channels->release(this);
}

// ---- SpeakingPeerSessionChannels

std::unique_ptr<SpeakingPeerSessionWatch> SpeakingPeerSessionChannels::watch(const QString &key)
{
    // The constructor is private, so std::make_unique cannot call it. weak_from_this needs these
    // channels to be owned by a shared_ptr; otherwise the handle could never reach them to release
    // itself.
    std::unique_ptr<SpeakingPeerSessionWatch> handle(new SpeakingPeerSessionWatch(key, weak_from_this()));
    auto channel
        = std::find_if(m_channels.begin(), m_channels.end(), [&key](const Channel &c) { return c.key == key; });
    // A new key goes to the end, which gives the first-watch order. A key whose last handle was
    // released counts as new when watched again.
    if (channel == m_channels.end())
        m_channels.push_back({key, {handle.get()}});
    else
        channel->handles.emplace_back(handle.get());
    return handle;
}

void SpeakingPeerSessionChannels::release(SpeakingPeerSessionWatch *handle)
{
    for (auto channel = m_channels.begin(); channel != m_channels.end(); ++channel) {
        auto &handles = channel->handles;
        const auto before = handles.size();
        std::erase_if(handles, [handle](const auto &held) { return held.isNull() || held.data() == handle; });
        // An unchanged size means the handle is not under this key.
        if (handles.size() == before)
            continue;
        // An empty channel must go, because isEmpty tells the client whether the socket is still
        // needed. The erase invalidates the iterator, so the loop must not go on after it.
        if (handles.empty())
            m_channels.erase(channel);
        return;
    }
}

std::vector<QPointer<SpeakingPeerSessionWatch>> SpeakingPeerSessionChannels::snapshot() const
{
    // Copies of the QPointers, so a handle destroyed during delivery reads as null. Key A with a1
    // and a2, then key B with b1, gives a1, a2, b1.
    std::vector<QPointer<SpeakingPeerSessionWatch>> targets;
    for (const Channel &channel : m_channels)
        targets.insert(targets.end(), channel.handles.begin(), channel.handles.end());
    return targets;
}

void SpeakingPeerSessionChannels::deliver(const SpeakingPeerSocketEvent &event)
{
    for (const auto &handle : snapshot()) {
        // Tested right before each signal, since an earlier watcher's slot may have destroyed or
        // released this handle. A handle taken during the delivery misses this event.
        if (handle && handle->isOpen())
            Q_EMIT handle->eventReceived(event);
    }
}

void SpeakingPeerSessionChannels::deliverReconnected()
{
    for (const auto &handle : snapshot()) {
        if (handle && handle->isOpen())
            Q_EMIT handle->reconnected();
    }
}

void SpeakingPeerSessionChannels::deliverServerClosed()
{
    for (const auto &handle : snapshot()) {
        if (handle && handle->isOpen())
            Q_EMIT handle->serverClosed();
    }
}

void SpeakingPeerSessionChannels::closeAll()
{
    const std::vector<QPointer<SpeakingPeerSessionWatch>> handles = snapshot();
    // Emptied before any signal, so a slot that hears closed() already finds no keys here.
    m_channels.clear();
    for (const auto &handle : handles) {
        if (handle && std::exchange(handle->m_open, false))
            Q_EMIT handle->closed();
    }
}

QStringList SpeakingPeerSessionChannels::keys() const
{
    QStringList keys;
    for (const Channel &channel : m_channels)
        keys.append(channel.key);
    return keys;
}

// ---- SpeakingRoomSocketClient

SpeakingRoomSocketClient::SpeakingRoomSocketClient(std::unique_ptr<SpeakingRoomSocketTransport> transport)
    : m_transport(std::move(transport))
{
    // The handlers capture this, so they must not outlive the client; the destructor takes them
    // off.
    m_transport->setEventHandler(
        [this](const QString &name, const QJsonValue &payload) { onServerEvent(name, payload); });
    m_transport->setReconnectedHandler([this] { onReconnected(); });
    m_transport->setRefusedHandler([this] { onRefused(); });
    m_transport->setServerClosedHandler([this] { onServerClosed(); });
}

SpeakingRoomSocketClient::~SpeakingRoomSocketClient()
{
    // Disposing first lets watchers hear closed() while all members still exist. Anything the
    // transport reports while disconnecting meets m_disposed and is ignored.
    dispose();
    m_transport->setEventHandler({});
    m_transport->setReconnectedHandler({});
    m_transport->setRefusedHandler({});
    m_transport->setServerClosedHandler({});
}

void SpeakingRoomSocketClient::checkLive() const
{
    if (m_disposed)
        throw SpeakingPeerStateError(QStringLiteral("SpeakingRoomSocketClient is disposed"));
}

void SpeakingRoomSocketClient::emitChecked(const QString &event, const QJsonObject &payload)
{
    checkLive();
    // Only the event's name is logged: a join-room payload can carry the host token.
    qCDebug(lcSpeakingPeerSocket).noquote() << "emit" << event;
    m_transport->emitEvent(event, payload);
}

QCoro::Task<void> SpeakingRoomSocketClient::connect(QString token)
{
    // In a coroutine this error travels in the returned task, so it shows only when the task is
    // awaited. watchSession is no coroutine and throws at the call.
    checkLive();
    // Another token is another session: its socket never joins the previous one's room.
    if (m_token != token) {
        m_activeJoin.reset();
        m_activeSearch.reset();
    }
    // Set before the wait, so another connect with the same token meanwhile keeps the room or
    // search already asked for.
    m_token = token;
    co_await m_transport->connect(std::move(token));
}

QCoro::Task<void> SpeakingRoomSocketClient::joinRoom(
    QString roomId, QString displayName, std::optional<QString> hostToken)
{
    emitChecked(QStringLiteral("join-room"), SpeakingRoomSocketMapper::joinRoomPayload(roomId, displayName, hostToken));
    // Remembered only after the emit, so a disposed client that throws records nothing. Name and
    // host token are kept because onReconnected has to repeat the whole request.
    m_activeJoin = ActiveJoin{roomId, displayName, hostToken};
    m_activeSearch.reset();
    co_return;
}

QCoro::Task<void> SpeakingRoomSocketClient::leaveRoom()
{
    emitChecked(QStringLiteral("leave-room"), QJsonObject());
    m_activeJoin.reset();
    co_return;
}

// Offers, answers, candidates, topic changes and reports leave no state here, so a reconnect does
// not send them again.
QCoro::Task<void> SpeakingRoomSocketClient::emitOffer(SpeakingPeerWebRtcDescription description, QString roomId)
{
    emitChecked(QStringLiteral("offer"), SpeakingRoomSocketMapper::offerPayload(description, roomId));
    co_return;
}

QCoro::Task<void> SpeakingRoomSocketClient::emitAnswer(SpeakingPeerWebRtcDescription description, QString roomId)
{
    emitChecked(QStringLiteral("answer"), SpeakingRoomSocketMapper::answerPayload(description, roomId));
    co_return;
}

QCoro::Task<void> SpeakingRoomSocketClient::emitIceCandidate(SpeakingPeerIceCandidate candidate, QString roomId)
{
    emitChecked(QStringLiteral("ice-candidate"), SpeakingRoomSocketMapper::iceCandidatePayload(candidate, roomId));
    co_return;
}

QCoro::Task<void> SpeakingRoomSocketClient::emitShuffleTopic(QString roomId)
{
    emitChecked(QStringLiteral("shuffle-topic"), SpeakingRoomSocketMapper::shuffleTopicPayload(roomId));
    co_return;
}

QCoro::Task<void> SpeakingRoomSocketClient::emitFindPartner(QString displayName)
{
    emitChecked(QStringLiteral("find-partner"), SpeakingRoomSocketMapper::findPartnerPayload(displayName));
    // Searching, the learner is in no room: a socket that comes back searches again.
    m_activeJoin.reset();
    m_activeSearch = displayName;
    co_return;
}

QCoro::Task<void> SpeakingRoomSocketClient::emitCancelSearch()
{
    emitChecked(QStringLiteral("cancel-search"), QJsonObject());
    m_activeSearch.reset();
    co_return;
}

QCoro::Task<void> SpeakingRoomSocketClient::emitReportPartner(QString reason, QString roomId)
{
    emitChecked(QStringLiteral("report-partner"), SpeakingRoomSocketMapper::reportPartnerPayload(reason, roomId));
    co_return;
}

std::unique_ptr<SpeakingPeerSessionWatch> SpeakingRoomSocketClient::watchSession(const QString &key)
{
    checkLive();
    return m_channels->watch(key);
}

void SpeakingRoomSocketClient::endSession()
{
    if (m_disposed)
        return;
    // Sent before the disconnect, which would leave no socket to carry it. It goes straight to the
    // transport because the disposed case has already returned quietly.
    if (m_activeJoin)
        m_transport->emitEvent(QStringLiteral("leave-room"), QJsonObject());
    if (m_activeSearch)
        m_transport->emitEvent(QStringLiteral("cancel-search"), QJsonObject());
    m_activeJoin.reset();
    m_activeSearch.reset();
    // With no token held, the next connect counts as a new session even if it brings the same one.
    m_token.reset();
    m_transport->disconnect();
}

void SpeakingRoomSocketClient::releaseIfUnused()
{
    if (m_disposed || m_activeJoin || m_activeSearch || !m_channels->isEmpty())
        return;
    qCDebug(lcSpeakingPeerSocket) << "room socket unused: closed";
    // Room and search are already empty at this point, so the token is all there is to forget.
    m_token.reset();
    m_transport->disconnect();
}

void SpeakingRoomSocketClient::releaseEndedRoom(const QString &roomId)
{
    if (m_disposed)
        return;
    // If room A ends after the learner joined B, the ids differ, B stays and releaseIfUnused
    // returns without closing the socket.
    if (m_activeJoin && m_activeJoin->roomId == roomId)
        m_activeJoin.reset();
    releaseIfUnused();
}

void SpeakingRoomSocketClient::dispose()
{
    // Set before the watchers are told: a slot that calls endSession or releaseIfUnused then gets
    // a quiet return, and one that emits gets the disposed error.
    if (std::exchange(m_disposed, true))
        return;
    m_activeJoin.reset();
    m_activeSearch.reset();
    m_channels->closeAll();
    m_transport->disconnect();
}

void SpeakingRoomSocketClient::onServerEvent(const QString &name, const QJsonValue &payload)
{
    // Names outside the mapper's list are dropped without a trace; a listed name whose payload
    // gives no event is logged below.
    if (m_disposed || m_channels->isEmpty() || !SpeakingRoomSocketMapper::serverEventNames.contains(name))
        return;
    const auto event = SpeakingRoomSocketMapper::mapServerEvent(name, payload);
    if (!event) {
        qCDebug(lcSpeakingPeerSocket).noquote() << "no event for" << name;
        return;
    }
    // The server's queue no longer holds the search.
    if (std::holds_alternative<SpeakingPeerLobbyPartnerFoundEvent>(*event)
        || std::holds_alternative<SpeakingPeerLobbySearchCancelledEvent>(*event)
        || std::holds_alternative<SpeakingPeerLobbyFullEvent>(*event))
        m_activeSearch.reset();
    // Delivered after the search is forgotten: a watcher may start a new search from its slot, and
    // a reset afterwards would wipe it.
    m_channels->deliver(*event);
}

void SpeakingRoomSocketClient::onReconnected()
{
    if (m_disposed)
        return;
    // The server lost this socket's search or room with the old connection.
    if (m_activeSearch) {
        qCDebug(lcSpeakingPeerSocket) << "room socket back: searching again";
        m_transport->emitEvent(
            QStringLiteral("find-partner"), SpeakingRoomSocketMapper::findPartnerPayload(*m_activeSearch));
    } else if (m_activeJoin) {
        qCDebug(lcSpeakingPeerSocket) << "room socket back: joining its room again";
        m_transport->emitEvent(QStringLiteral("join-room"),
            SpeakingRoomSocketMapper::joinRoomPayload(
                m_activeJoin->roomId, m_activeJoin->displayName, m_activeJoin->hostToken));
    }
    // Comes after the repeated request, so whatever watchers send in response follows it to the
    // transport.
    m_channels->deliverReconnected();
}

void SpeakingRoomSocketClient::onRefused()
{
    if (m_disposed)
        return;
    // The socket came back to a server that no longer takes the learner's token (the session
    // ended elsewhere): it holds neither room nor search any more, and every watcher hears it as
    // the server's own refusal of the room.
    qCWarning(lcSpeakingPeerSocket) << "room socket refused on its way back";
    // Cleared before delivery, so a watcher that lets the socket go in its slot is not held back
    // by the lost room or search.
    m_activeJoin.reset();
    m_activeSearch.reset();
    if (!m_channels->isEmpty())
        m_channels->deliver(SpeakingPeerSignalingErrorEvent{QStringLiteral("speakingPeerSignalingUnauthorized")});
}

void SpeakingRoomSocketClient::onServerClosed()
{
    if (m_disposed)
        return;
    // The server ended this socket's session in the namespace: the room or the search it held is
    // gone from the server's side, and nothing comes back by itself. A room's watchers hear it as
    // the room's end, so no call or waiting room waits on a socket that is no longer there; a
    // search's watchers hear it as such, so no search waits for an answer that cannot come.
    qCWarning(lcSpeakingPeerSocket) << "room socket disconnected by the server";
    // Taken before the reset below, as the choice of signals depends on it: with a room joined,
    // watchers hear the room's end and then serverClosed(); during a search they hear only
    // serverClosed().
    const bool hadRoom = m_activeJoin.has_value();
    m_activeJoin.reset();
    m_activeSearch.reset();
    m_token.reset();
    if (hadRoom && !m_channels->isEmpty())
        m_channels->deliver(SpeakingPeerRoomEndedEvent{});
    // Takes a fresh snapshot, so a watcher that released its handle on the room's end is not told
    // again.
    m_channels->deliverServerClosed();
}

} // namespace vesk
