#pragma once

#include "features/listening/domain/entities/listening_playable_source.h"

#include <QByteArray>
#include <QString>
#include <QUrl>

#include <exception>

namespace vesk {

// What the audio player is handed: a URL with a mime hint, or bytes in memory with their mime type.
struct ListeningPlayerSource {
    QUrl url;
    QByteArray bytes;
    QString mimeType;
    bool inMemory = false;
    bool operator==(const ListeningPlayerSource &) const = default;
};

// Whole minutes modulo 60 and whole seconds modulo 60, two digits each: "02:05".
[[nodiscard]] QString listeningFormatDuration(qint64 milliseconds);

// The grant was refused for want of plays: an AuthException with the key "examDayNoPlaysLeft",
// alone or inside an HTTP client error, or a response whose business code is "NO_PLAYS_LEFT".
[[nodiscard]] bool isListeningNoPlaysLeftError(const std::exception_ptr &error);
// The same with "listeningAudioTokenExpired" and "AUDIO_TOKEN_EXPIRED".
[[nodiscard]] bool isListeningAudioTokenExpiredError(const std::exception_ptr &error);

// The player's source for a playable source. Throws std::logic_error for a buffer without bytes,
// and std::invalid_argument for a URL the player must not open: only http and https, and local
// files inside `cacheFolder` (the audio cache), are played. A grant's URL comes from the server
// and the resolver passes other schemes through unchanged.
[[nodiscard]] ListeningPlayerSource listeningSourceForPlayable(
    const ListeningPlayableSource &source, const QString &cacheFolder);

} // namespace vesk
