/*
 * Decides what a call's media panel shows and keeps that decision current for QML. The free
 * function works purely from its inputs; the state object stores those inputs, runs the function
 * after each change and signals only when the result differs. Polling waits for
 * `componentComplete`, so property values set during creation are merely recorded, and it then
 * follows `pollStream`.
 */
#include "features/speaking_peer/presentation/views/speaking_peer_call_media_panel_state.h"

#include "features/speaking_peer/presentation/views/speaking_peer_media_stream_ref.h"

namespace vesk {

SpeakingPeerMediaPanelContent speakingPeerMediaPanelContent(const SpeakingPeerMediaPanelInputs &inputs)
{
    const auto &stream = inputs.stream;
    const bool hasTracks = speakingPeerStreamHasMediaTracks(stream);
    SpeakingPeerMediaPanelContent result;
    result.effectiveVideo = speakingPeerEffectiveVideoEnabled(inputs.videoEnabled, stream);
    result.effectiveMic = speakingPeerEffectiveMicEnabled(inputs.micEnabled, stream);
    // The stream is dereferenced below only behind `media`, so `hasTracks` must be false for a
    // null stream.
    const bool media = !inputs.isLoading && !inputs.awaiting && hasTracks;
    const bool videoShown = media && !stream->videoTracks().isEmpty() && inputs.showVideo && result.effectiveVideo;
    // Audio is the fallback for a polled stream whose video is not shown: with both kinds of track
    // and the camera off, the result is "audio", or "avatar" if the microphone is off too.
    const bool audioKept
        = media && inputs.pollStream && !stream->audioTracks().isEmpty() && result.effectiveMic && !videoShown;
    result.overlaysShown = !inputs.isLoading && !inputs.awaiting;
    result.cameraOffBadge = inputs.isRemote && result.overlaysShown && !result.effectiveVideo;
    result.micOffBadge = inputs.isRemote && result.overlaysShown && !result.effectiveMic;
    // The order is the priority: a panel both loading and awaiting shows "loading".
    if (inputs.isLoading)
        result.content = QStringLiteral("loading");
    else if (inputs.awaiting)
        result.content = QStringLiteral("connecting");
    else if (videoShown)
        result.content = QStringLiteral("video");
    else if (audioKept)
        result.content = QStringLiteral("audio");
    else
        result.content = QStringLiteral("avatar");
    return result;
}

SpeakingPeerCallMediaPanelState::SpeakingPeerCallMediaPanelState(QObject *parent)
    : QObject(parent)
{
    // Gives `content` a real value before any setter has run.
    update();
}

void SpeakingPeerCallMediaPanelState::setStream(const QVariant &stream)
{
    if (SpeakingPeerMediaStreamRef::from(stream) == SpeakingPeerMediaStreamRef::from(m_stream))
        return;
    m_stream = stream;
    Q_EMIT inputsChanged();
    update();
}

void SpeakingPeerCallMediaPanelState::setFlag(bool &flag, bool value)
{
    if (flag == value)
        return;
    flag = value;
    Q_EMIT inputsChanged();
    update();
}

void SpeakingPeerCallMediaPanelState::setPollStream(bool poll)
{
    if (m_pollStream == poll)
        return;
    m_pollStream = poll;
    Q_EMIT inputsChanged();
    update();
    if (m_complete)
        restartPoll();
}

void SpeakingPeerCallMediaPanelState::setTimerSource(TimerSource *timers)
{
    m_timers = timers;
    if (m_complete)
        restartPoll();
}

void SpeakingPeerCallMediaPanelState::componentComplete()
{
    m_complete = true;
    restartPoll();
}

void SpeakingPeerCallMediaPanelState::restartPoll()
{
    // Read before the cancel, so replacing one running timer with another does not signal a change
    // of `polling`.
    const bool wasPolling = polling();
    m_pollTimer.cancel();
    m_pollTimer = {};
    if (m_pollStream) {
        m_pollTimer = timers().periodic(pollInterval, [this] {
            // The content is brought up to date first, so a listener to `polled` sees the new
            // state.
            update();
            Q_EMIT polled();
        });
    }
    if (wasPolling != polling())
        Q_EMIT pollingChanged();
}

void SpeakingPeerCallMediaPanelState::update()
{
    // The values are matched to the struct's fields by position, and seven of them are bools: a
    // changed field order would still compile but mix up the flags.
    const auto next = speakingPeerMediaPanelContent({SpeakingPeerMediaStreamRef::from(m_stream), m_showVideo,
        m_isLoading, m_micEnabled, m_videoEnabled, m_isRemote, m_awaiting, m_pollStream});
    if (next == m_content)
        return;
    m_content = next;
    Q_EMIT contentChanged();
}

} // namespace vesk
