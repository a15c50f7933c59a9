#pragma once

#include "features/speaking_peer/domain/entities/speaking_peer_socket_event.h"

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>
#include <vector>

namespace vesk {

class SpeakingPeerSessionChannels;

// One watcher's view of the room socket's events under a session key (a room id, or "__lobby__"
// for the lobby). Every watcher holds a handle of its own: the key's channel stays open until its
// last handle is released, so one page letting go never silences another. Destroying the handle
// releases it.
class SpeakingPeerSessionWatch final : public QObject {
    Q_OBJECT

public:
    ~SpeakingPeerSessionWatch() override;

    [[nodiscard]] const QString &key() const { return m_key; }
    [[nodiscard]] bool isOpen() const { return m_open; }
    // Stops this watcher's events; the channel closes with its last handle. Idempotent.
    void release();

Q_SIGNALS:
    // Every mapped server event that arrives while open, whatever room it concerns.
    void eventReceived(const vesk::SpeakingPeerSocketEvent &event);
    // The socket came back by itself after a lost connection (the room or the search it had is
    // already asked for again). What the server relayed meanwhile is lost: a call builds its
    // connection again.
    void reconnected();
    // The server disconnected the socket from the namespace, and it does not come back by itself:
    // the room or the partner search it held is gone (a room's watchers also hear "room-ended").
    void serverClosed();
    // The client went away (disposed): no event follows.
    void closed();

private:
    friend class SpeakingPeerSessionChannels;
    SpeakingPeerSessionWatch(QString key, std::weak_ptr<SpeakingPeerSessionChannels> channels);

    QString m_key;
    std::weak_ptr<SpeakingPeerSessionChannels> m_channels;
    bool m_open = true;
};

// The session keys being watched and their handles, in the order the keys were first watched.
// Shared by the socket client and test doubles of it.
class SpeakingPeerSessionChannels : public std::enable_shared_from_this<SpeakingPeerSessionChannels> {
public:
    [[nodiscard]] std::unique_ptr<SpeakingPeerSessionWatch> watch(const QString &key);
    // To every open handle: keys in first-watch order, handles in the order they were taken.
    void deliver(const SpeakingPeerSocketEvent &event);
    // reconnected() to every open handle, in the same order.
    void deliverReconnected();
    // serverClosed() to every open handle, in the same order.
    void deliverServerClosed();
    // Closes every handle (each hears closed()) and forgets every key.
    void closeAll();
    [[nodiscard]] bool isEmpty() const { return m_channels.empty(); }
    [[nodiscard]] QStringList keys() const;

private:
    friend class SpeakingPeerSessionWatch;
    struct Channel {
        QString key;
        std::vector<QPointer<SpeakingPeerSessionWatch>> handles;
    };
    void release(SpeakingPeerSessionWatch *handle);
    // Every handle, in delivery order, taken before any is told (a watcher may take or release
    // handles while it hears).
    [[nodiscard]] std::vector<QPointer<SpeakingPeerSessionWatch>> snapshot() const;

    std::vector<Channel> m_channels;
};

// The room socket as pages, notifiers and services use it. One per app container.
// Every operation but dispose throws SpeakingPeerStateError "SpeakingRoomSocketClient is disposed"
// once the client is disposed. Emits complete once the event is handed to the socket; without a
// socket they are dropped silently (the server's events tell of problems).
class SpeakingPeerSocketClient {
public:
    virtual ~SpeakingPeerSocketClient() = default;

    [[nodiscard]] virtual QCoro::Task<void> connect(QString token) = 0;
    // "join-room" {roomId, displayName, hostToken (host only)}.
    [[nodiscard]] virtual QCoro::Task<void> joinRoom(
        QString roomId, QString displayName, std::optional<QString> hostToken)
        = 0;
    [[nodiscard]] virtual QCoro::Task<void> leaveRoom() = 0;
    [[nodiscard]] virtual QCoro::Task<void> emitOffer(SpeakingPeerWebRtcDescription description, QString roomId) = 0;
    [[nodiscard]] virtual QCoro::Task<void> emitAnswer(SpeakingPeerWebRtcDescription description, QString roomId) = 0;
    [[nodiscard]] virtual QCoro::Task<void> emitIceCandidate(SpeakingPeerIceCandidate candidate, QString roomId) = 0;
    [[nodiscard]] virtual QCoro::Task<void> emitShuffleTopic(QString roomId) = 0;
    [[nodiscard]] virtual QCoro::Task<void> emitFindPartner(QString displayName) = 0;
    [[nodiscard]] virtual QCoro::Task<void> emitCancelSearch() = 0;
    [[nodiscard]] virtual QCoro::Task<void> emitReportPartner(QString reason, QString roomId) = 0;
    // A handle of its own on the key's events.
    [[nodiscard]] virtual std::unique_ptr<SpeakingPeerSessionWatch> watchSession(const QString &key) = 0;
    // The learner's session ended: leaves the room joined ("leave-room") or withdraws the search
    // ("cancel-search"), forgets them and the token, and closes the socket. Watchers stay; a
    // later connect opens a new socket.
    virtual void endSession() = 0;
    // A page let the socket go (the lobby or the join page left): it is closed when it serves
    // nothing any more (no room joined, no search out, no key watched); else it stays as it is.
    // A later connect opens a new one.
    virtual void releaseIfUnused() = 0;
    // The room ended or refused the learner (its call is over): it no longer counts as joined, so
    // nothing is sent to leave it and a socket that comes back does not join it again; then the
    // socket is let go as releaseIfUnused does. A later join of another room is kept.
    virtual void releaseEndedRoom(const QString &roomId) = 0;
    // Closes every handle and the socket; a second call does nothing.
    virtual void dispose() = 0;
};

} // namespace vesk
