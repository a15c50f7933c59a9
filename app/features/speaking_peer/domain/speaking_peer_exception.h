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

// A call the peer rooms refuse in the state they are in. Its message is a rule's message key
// ("speakingPeerDisplayNameRequired"), which is then also the text the learner is shown, or a
// developer's sentence ("SpeakingRoomSocketClient is disposed"), which the learner never sees.
class SpeakingPeerStateError : public AppError {
public:
    explicit SpeakingPeerStateError(const QString &message)
        : AppError(QString(), {}, message)
    {
    }
    [[nodiscard]] static SpeakingPeerStateError forKey(const QString &messageKey)
    {
        return SpeakingPeerStateError(messageKey, messageKey);
    }

    [[nodiscard]] const QString &message() const { return detail(); }

private:
    SpeakingPeerStateError(const QString &message, const QString &messageKey)
        : AppError(messageKey, {}, message)
    {
    }
};

} // namespace vesk
