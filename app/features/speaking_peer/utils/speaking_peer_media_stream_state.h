#pragma once

#include "vesk/platform/webrtc.h"

#include <QList>
#include <QSet>
#include <QString>

#include <functional>
#include <memory>

// Small rules over a media stream (which may be none): what the partner's tracks really do.
namespace vesk {

using SpeakingPeerMediaStreamPtr = std::shared_ptr<platform::WebRtcMediaStream>;
using SpeakingPeerTrackPtr = std::shared_ptr<platform::WebRtcTrack>;

// The stream's tracks without repeats: getTracks, then the video, then the audio tracks, each id
// at its first occurrence.
[[nodiscard]] QList<SpeakingPeerTrackPtr> speakingPeerStreamTracks(const SpeakingPeerMediaStreamPtr &stream);
[[nodiscard]] bool speakingPeerTrackIsTransmitting(const platform::WebRtcTrack &track);
// True with no stream; false with a stream without audio track; else true when an audio track
// transmits.
[[nodiscard]] bool speakingPeerStreamHasActiveAudio(const SpeakingPeerMediaStreamPtr &stream);
// False with no stream or no video track; else true when a video track transmits.
[[nodiscard]] bool speakingPeerStreamHasTransmittingVideo(const SpeakingPeerMediaStreamPtr &stream);
[[nodiscard]] bool speakingPeerStreamHasMediaTracks(const SpeakingPeerMediaStreamPtr &stream);
[[nodiscard]] int speakingPeerRemoteAudioTrackCount(const SpeakingPeerMediaStreamPtr &stream);
// Installs `handler` as mute and unmute handler of every track whose id is not yet in `watched`,
// and adds the id: each track gets the handler once per set.
void speakingPeerWatchStreamTrackMuteEvents(
    const std::function<void()> &handler, const SpeakingPeerMediaStreamPtr &stream, QSet<QString> &watched);
// The requested flag corrected by what the tracks do once there are tracks of the kind.
[[nodiscard]] bool speakingPeerEffectiveMicEnabled(bool requested, const SpeakingPeerMediaStreamPtr &stream);
[[nodiscard]] bool speakingPeerEffectiveVideoEnabled(bool requested, const SpeakingPeerMediaStreamPtr &stream);

} // namespace vesk
