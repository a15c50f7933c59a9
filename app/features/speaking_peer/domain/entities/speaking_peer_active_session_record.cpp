/*
 * Converts the stored room record to and from JSON, returning nothing for unusable input instead
 * of throwing. An expiry already past is still accepted here.
 */
#include "features/speaking_peer/domain/entities/speaking_peer_active_session_record.h"

#include "shared/utils/iso_date_time.h"

namespace vesk {

template <typename Role>
std::optional<SpeakingPeerActiveSessionRecord<Role>> SpeakingPeerActiveSessionRecord<Role>::fromJson(
    const QJsonObject &json)
{
    const QJsonValue roomId = json.value(QStringLiteral("roomId"));
    const QJsonValue expiresAt = json.value(QStringLiteral("expiresAt"));
    if (!roomId.isString() || roomId.toString().isEmpty() || !expiresAt.isString() || expiresAt.toString().isEmpty())
        return std::nullopt;
    const auto expiry = parseIsoDateTime(expiresAt.toString());
    if (!expiry)
        return std::nullopt;
    // Normalised to UTC: an expiry of 12:00+02:00 is held as 10:00 UTC.
    return SpeakingPeerActiveSessionRecord{roomId.toString(), expiry->toUTC()};
}

template <typename Role> QJsonObject SpeakingPeerActiveSessionRecord<Role>::toJson() const
{
    return QJsonObject{{QStringLiteral("roomId"), roomId}, {QStringLiteral("expiresAt"), toUtcIsoString(expiresAt)}};
}

// The member bodies live in this file, so a new role needs its own instantiation here and the
// matching extern line in the header.
template struct SpeakingPeerActiveSessionRecord<SpeakingPeerHostRole>;
template struct SpeakingPeerActiveSessionRecord<SpeakingPeerGuestRole>;

} // namespace vesk
