#pragma once

#include "core/errors/app_error.h"

#include <QString>

namespace vesk {

// The peer rooms' failure: a message key of the app's texts (speakingPeerRoomNotFound, ...), which
// the pages turn into words. Its text form is "SpeakingPeerException(<key>)".
class SpeakingPeerException : public AppError {
public:
    explicit SpeakingPeerException(const QString &key)
        : AppError(key, {}, QStringLiteral("SpeakingPeerException(%1)").arg(key))
    {
    }

    [[nodiscard]] const QString &key() const { return messageKey(); }
};

// A call the peer rooms refuse in the state they are in; its message is a message key where a
// rule names one ("speakingPeerDisplayNameRequired") or a developer's sentence otherwise
// ("SpeakingRoomSocketClient is disposed").
class SpeakingPeerStateError : public AppError {
public:
    explicit SpeakingPeerStateError(const QString &message)
        : AppError(message, {}, message)
    {
    }

    [[nodiscard]] const QString &message() const { return detail(); }
};

} // namespace vesk
