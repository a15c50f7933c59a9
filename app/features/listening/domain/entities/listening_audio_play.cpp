#include "features/listening/domain/entities/listening_audio_play.h"

#include "shared/utils/json_values.h"

namespace vesk {

ListeningAudioPlay ListeningAudioPlay::fromJson(const QJsonObject &json)
{
    ListeningAudioPlay play;
    play.audioId = json::readString(json, QStringLiteral("audioId"));
    play.url = json::readString(json, QStringLiteral("url"));
    play.playsRemaining = json::readInt(json, QStringLiteral("playsRemaining"));
    play.expiresAt = json::looseDate(json.value(QStringLiteral("expiresAt")));
    return play;
}

bool ListeningAudioPlay::isExpired(const QDateTime &now) const
{
    return expiresAt && expiresAt->toMSecsSinceEpoch() <= now.toMSecsSinceEpoch();
}

} // namespace vesk
