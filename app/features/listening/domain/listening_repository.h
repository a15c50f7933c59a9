#pragma once

#include "features/listening/domain/entities/listening_audio_play.h"

#include <QCoroTask>
#include <QString>

namespace vesk {

// The listening module's access to its content, submissions and attempt history. Its Teile,
// payload and submission operations come with the listening repository.
class ListeningRepository {
public:
    virtual ~ListeningRepository() = default;

    // Asks the backend for one play of the audio (each call uses one up). Its URL comes back
    // absolute. Refusals reach the caller as the network layer maps them ("NO_PLAYS_LEFT",
    // "AUDIO_TOKEN_EXPIRED"); an answer without a body throws StateError "Listening audio play:
    // empty response body".
    [[nodiscard]] virtual QCoro::Task<ListeningAudioPlay> playAudio(QString audioId) = 0;
};

} // namespace vesk
