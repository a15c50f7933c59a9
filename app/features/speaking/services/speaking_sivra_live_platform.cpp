/*
 * Refuses live audio on platforms without it. The microphone, output and connection steps throw
 * the liveWebOnly error, while disconnecting and muting finish quietly, so cleanup after a refused
 * start cannot fail.
 */
#include "features/speaking/services/speaking_sivra_live_platform.h"

#include "features/speaking/domain/speaking_live_errors.h"

namespace vesk {

QCoro::Task<void> SpeakingSivraLiveUnsupportedPlatform::ensureMic()
{
    throw SpeakingSivraLiveStateError(speakingSivraErrorKeys::liveWebOnly);
    // Never reached, but co_return makes this a coroutine: the error is kept in the task and
    // surfaces at co_await.
    co_return;
}

QCoro::Task<void> SpeakingSivraLiveUnsupportedPlatform::prepareAudioOutput()
{
    throw SpeakingSivraLiveStateError(speakingSivraErrorKeys::liveWebOnly);
    co_return;
}

QCoro::Task<void> SpeakingSivraLiveUnsupportedPlatform::connect(SpeakingLiveSession, TurnHandler)
{
    throw SpeakingSivraLiveStateError(speakingSivraErrorKeys::liveWebOnly);
    co_return;
}

QCoro::Task<void> SpeakingSivraLiveUnsupportedPlatform::disconnect()
{
    co_return;
}

QCoro::Task<void> SpeakingSivraLiveUnsupportedPlatform::setMicMuted(bool)
{
    co_return;
}

std::shared_ptr<SpeakingSivraLivePlatform> createSpeakingSivraLivePlatform()
{
    return std::make_shared<SpeakingSivraLiveUnsupportedPlatform>();
}

} // namespace vesk
