#pragma once

#include <QDateTime>
#include <QString>

#include <optional>

namespace vesk {

enum class SpeakingPeerSessionStatus { waiting, connected, ended };

// A room as the pages see it.
struct SpeakingPeerSession {
    QString sessionId; // the room id
    QString code; // the short code of a room created with one, else the room id
    int participantCount = 0;
    SpeakingPeerSessionStatus status = SpeakingPeerSessionStatus::waiting;
    std::optional<QDateTime> expiresAt;

    bool operator==(const SpeakingPeerSession &) const = default;
};

// The server's view of a room: its "active" reads as connected.
struct SpeakingPeerRoomStatus {
    SpeakingPeerSessionStatus status = SpeakingPeerSessionStatus::waiting; // waiting or connected
    bool hasHost = false;
    bool hasGuest = false;
    QDateTime expiresAt;

    bool operator==(const SpeakingPeerRoomStatus &) const = default;
};

// A hosted room brought back after a restart.
struct SpeakingPeerActiveHostSessionResume {
    QString sessionId;
    QString roomId;
    QDateTime expiresAt;
    bool hasGuest = false;

    bool operator==(const SpeakingPeerActiveHostSessionResume &) const = default;
};

// A visited room brought back after a restart.
struct SpeakingPeerActiveGuestSessionResume {
    QString sessionId;
    QString roomId;

    bool operator==(const SpeakingPeerActiveGuestSessionResume &) const = default;
};

} // namespace vesk
