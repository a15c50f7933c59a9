#pragma once

#include <QDateTime>
#include <QJsonObject>
#include <QMetaType>
#include <QString>

#include <optional>

namespace vesk {

struct SpeakingPeerHostRole;
struct SpeakingPeerGuestRole;

// The room that the learner hosts or visits, kept so a restart can bring it back:
// {"roomId": text, "expiresAt": ISO 8601 in UTC}.
template <typename Role> struct SpeakingPeerActiveSessionRecord {
    QString roomId;
    QDateTime expiresAt; // UTC

    // Nothing unless "roomId" and "expiresAt" are both non-empty texts and the expiry parses.
    [[nodiscard]] static std::optional<SpeakingPeerActiveSessionRecord> fromJson(const QJsonObject &json);
    [[nodiscard]] QJsonObject toJson() const;

    bool operator==(const SpeakingPeerActiveSessionRecord &) const = default;
};

using SpeakingPeerActiveHostSessionRecord = SpeakingPeerActiveSessionRecord<SpeakingPeerHostRole>;
using SpeakingPeerActiveGuestSessionRecord = SpeakingPeerActiveSessionRecord<SpeakingPeerGuestRole>;

extern template struct SpeakingPeerActiveSessionRecord<SpeakingPeerHostRole>;
extern template struct SpeakingPeerActiveSessionRecord<SpeakingPeerGuestRole>;

} // namespace vesk
