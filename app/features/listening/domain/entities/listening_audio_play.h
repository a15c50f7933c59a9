#pragma once

#include <QDateTime>
#include <QJsonObject>
#include <QMetaType>
#include <QString>

#include <optional>

namespace vesk {

// One play the backend granted: the audio's URL (which expires) and the plays left.
struct ListeningAudioPlay {
    QString audioId;
    QString url;
    int playsRemaining = 0;
    std::optional<QDateTime> expiresAt; // none: never expires

    // "audioId", "url" (text) and "playsRemaining" (a number, truncated): a present value of
    // another kind throws json::JsonError. "expiresAt" is read when it is an ISO 8601 text and
    // ignored otherwise.
    [[nodiscard]] static ListeningAudioPlay fromJson(const QJsonObject &json);

    // Whether `now` has reached the expiry (as instants); never without one.
    [[nodiscard]] bool isExpired(const QDateTime &now) const;

    bool operator==(const ListeningAudioPlay &) const = default;
};

} // namespace vesk

Q_DECLARE_METATYPE(vesk::ListeningAudioPlay)
