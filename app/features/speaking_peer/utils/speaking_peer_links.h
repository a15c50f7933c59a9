#pragma once

#include <QString>
#include <QUrl>

#include <optional>

namespace vesk {

// Room ids are UUIDs (8-4-4-4-12 hexadecimal), accepted in any letter case and with blanks around
// them; their normal form, used in links, routes and stored records, is trimmed and lower-case.
struct SpeakingPeerRoomId {
    [[nodiscard]] static QString normalize(const QString &id);
    [[nodiscard]] static bool isValid(const QString &id);
};

// The short code a host shares ("Teilen Sie diesen Code"): six letters or digits, in any letter
// case and with blanks around them; its normal form is trimmed and upper-case. The room service
// looks it up to find the room.
struct SpeakingPeerRoomCode {
    static constexpr int length = 6;
    [[nodiscard]] static QString normalize(const QString &code);
    [[nodiscard]] static bool isValid(const QString &code);
};

struct SpeakingPeerInviteLink {
    // The web front end's join page for the room: "<web app>/speaking-peer/join?roomId=<id>".
    [[nodiscard]] static QString build(const QString &roomId);
    [[nodiscard]] static QString build(const QString &roomId, const QString &webAppUrl);
    // "roomId" when present and not empty (then only if valid), else "code" when valid.
    [[nodiscard]] static std::optional<QString> parseRoomIdFromUri(const QUrl &link);
    // What the learner put where a room id is asked for: the room id of an invitation link, read
    // as the app reads the links it is handed, else the text unchanged, for the usual checks.
    [[nodiscard]] static QString roomIdOrText(const QString &entered);
};

// The links the app accepts as invitations: "vesk://speaking-peer/join" (or "/join/"), and any link
// whose path is or ends with "/speaking-peer/join".
struct SpeakingPeerDeepLinkHandler {
    static inline const QString joinPath = QStringLiteral("/speaking-peer/join");

    [[nodiscard]] static bool isJoinUri(const QUrl &link);
    [[nodiscard]] static std::optional<QString> parseRoomId(const QUrl &link);
    // "/speaking-peer/join?roomId=<normalised id>" for an accepted link with a valid room id.
    [[nodiscard]] static std::optional<QString> toJoinLocation(const QUrl &link);
};

} // namespace vesk
