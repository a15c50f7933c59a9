/*
 * Stands in for the room socket in tests: most of its operations append one text line to a shared
 * list and finish at once, with no network behind them. A test reads that list back by prefix to
 * check what was sent and in which order. Events travel the other way: the test hands one to
 * deliver(), and the channels object passes it to the watches opened through watchSession(). Two
 * flags turn connecting or leaving into a failure.
 */
#pragma once

#include "features/speaking_peer/data/socket/speaking_peer_socket_client.h"

#include <QRegularExpression>
#include <QStringList>

#include <stdexcept>

namespace vesk::test {

// The room socket as the test sees it: every operation recorded as one line, events delivered
// to the watchers by the test.
class RecordingSocket final : public SpeakingPeerSocketClient {
public:
    QCoro::Task<void> connect(QString token) override
    {
        // Recorded before the throw, so a refused attempt still shows among the calls.
        calls << QStringLiteral("connect %1").arg(token);
        if (failConnect)
            throw std::runtime_error("connect refused");
        co_return;
    }
    QCoro::Task<void> joinRoom(QString roomId, QString displayName, std::optional<QString> hostToken) override
    {
        // The host token's text is left out; its presence only adds " host" after the display
        // name.
        calls << QStringLiteral("join-room %1 %2%3").arg(roomId, displayName, hostToken ? " host" : "");
        co_return;
    }
    QCoro::Task<void> leaveRoom() override
    {
        calls << QStringLiteral("leave-room");
        if (failLeave)
            throw std::runtime_error("leave-room refused");
        co_return;
    }
    QCoro::Task<void> emitOffer(SpeakingPeerWebRtcDescription description, QString roomId) override
    {
        calls << QStringLiteral("offer %1 %2").arg(roomId, description.sdp);
        co_return;
    }
    QCoro::Task<void> emitAnswer(SpeakingPeerWebRtcDescription description, QString roomId) override
    {
        calls << QStringLiteral("answer %1 %2").arg(roomId, description.sdp);
        co_return;
    }
    QCoro::Task<void> emitIceCandidate(SpeakingPeerIceCandidate candidate, QString roomId) override
    {
        calls << QStringLiteral("ice-candidate %1 %2").arg(roomId, candidate.candidate);
        co_return;
    }
    QCoro::Task<void> emitShuffleTopic(QString roomId) override
    {
        calls << QStringLiteral("shuffle-topic %1").arg(roomId);
        co_return;
    }
    // Lobby searches leave no line, so they do not change a count of the calls.
    QCoro::Task<void> emitFindPartner(QString) override { co_return; }
    QCoro::Task<void> emitCancelSearch() override { co_return; }
    QCoro::Task<void> emitReportPartner(QString reason, QString roomId) override
    {
        calls << QStringLiteral("report-partner %1 %2").arg(roomId, reason);
        co_return;
    }
    std::unique_ptr<SpeakingPeerSessionWatch> watchSession(const QString &key) override
    {
        calls << QStringLiteral("watch %1").arg(key);
        return channels->watch(key);
    }
    void endSession() override { calls << QStringLiteral("end-session"); }
    void releaseIfUnused() override { calls << QStringLiteral("release-if-unused"); }
    void releaseEndedRoom(const QString &roomId) override { calls << QStringLiteral("release-ended %1").arg(roomId); }
    void dispose() override { channels->closeAll(); }

    void deliver(const SpeakingPeerSocketEvent &event) { channels->deliver(event); }
    [[nodiscard]] QStringList sent(const QString &prefix) const
    {
        // The prefix becomes part of a regular expression, so characters such as "(" or "." in it
        // act as pattern syntax. "offer" finds "offer <room> <sdp>".
        return calls.filter(QRegularExpression("^" + prefix));
    }

    QStringList calls;
    bool failLeave = false;
    bool failConnect = false;
    std::shared_ptr<SpeakingPeerSessionChannels> channels = std::make_shared<SpeakingPeerSessionChannels>();
};

} // namespace vesk::test
