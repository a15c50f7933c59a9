#pragma once

#include <QDateTime>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <QVariantMap>

#include <optional>

namespace vesk {

// The room REST interface's answers. Reading is strict: a missing required member, a text member
// holding another kind of value, an expiry that is no ISO 8601 text ("Invalid expiresAt: <value>")
// or an unknown status throws json::JsonError, and the whole answer is refused.

enum class SpeakingRoomLifecycleStatus { waiting, active };

struct SpeakingRoomCreateResponse {
    QString roomId;
    QString hostToken; // proves the host role when joining the room socket; never logged
    QDateTime expiresAt;
    std::optional<QString> shortCode;

    [[nodiscard]] static SpeakingRoomCreateResponse fromJson(const QJsonObject &json);
    [[nodiscard]] QJsonObject toJson() const;
    bool operator==(const SpeakingRoomCreateResponse &) const = default;
};

struct SpeakingRoomStatusResponse {
    std::optional<QString> roomId;
    SpeakingRoomLifecycleStatus status = SpeakingRoomLifecycleStatus::waiting;
    bool hasHost = false;
    bool hasGuest = false;
    QDateTime expiresAt;

    [[nodiscard]] static SpeakingRoomStatusResponse fromJson(const QJsonObject &json);
    [[nodiscard]] QJsonObject toJson() const;
    bool operator==(const SpeakingRoomStatusResponse &) const = default;
};

struct SpeakingRoomIceServerEntry {
    QString urls; // one URL, not a list
    std::optional<QString> username;
    std::optional<QString> credential;
    std::optional<QString> credentialType;

    [[nodiscard]] static SpeakingRoomIceServerEntry fromJson(const QJsonObject &json);
    [[nodiscard]] QJsonObject toJson() const;
    bool operator==(const SpeakingRoomIceServerEntry &) const = default;
};

// One ICE server as the peer connection takes it: "urls" always, "username", "credential" and
// "credentialType" only where they have a value.
using SpeakingPeerIceServer = QVariantMap;

struct SpeakingRoomIceServersResponse {
    QList<SpeakingRoomIceServerEntry> iceServers;
    int ttlSeconds = 0;

    [[nodiscard]] static SpeakingRoomIceServersResponse fromJson(const QJsonObject &json);
    [[nodiscard]] QJsonObject toJson() const;
    [[nodiscard]] QList<SpeakingPeerIceServer> toRtcIceServers() const;
    bool operator==(const SpeakingRoomIceServersResponse &) const = default;
};

[[nodiscard]] QString speakingRoomLifecycleStatusJson(SpeakingRoomLifecycleStatus status);

} // namespace vesk
