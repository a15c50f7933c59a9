/*
 * Derives from a media stream's tracks whether sound or picture is really being sent, and corrects
 * the requested microphone and camera flags by it. The answers rest on one test per track, enabled
 * and not muted, and are computed afresh on each call. speakingPeerWatchStreamTrackMuteEvents
 * tells a caller when a mute change makes asking again worthwhile.
 */
#include "features/speaking_peer/utils/speaking_peer_media_stream_state.h"

#include <algorithm>

namespace vesk {

QList<SpeakingPeerTrackPtr> speakingPeerStreamTracks(const SpeakingPeerMediaStreamPtr &stream)
{
    QList<SpeakingPeerTrackPtr> tracks;
    if (!stream)
        return tracks;
    QSet<QString> seen;
    // The lists may overlap: an audio track found in both getTracks and audioTracks is kept once,
    // at its getTracks place. Null entries are skipped.
    for (const auto &list : {stream->getTracks(), stream->videoTracks(), stream->audioTracks()}) {
        for (const auto &track : list) {
            if (track && !seen.contains(track->id())) {
                seen.insert(track->id());
                tracks.append(track);
            }
        }
    }
    return tracks;
}

bool speakingPeerTrackIsTransmitting(const platform::WebRtcTrack &track)
{
    return track.enabled() && !track.muted();
}

namespace {
// An empty list gives false, so callers that treat "no tracks" differently must test for it first.
bool anyTransmitting(const QList<SpeakingPeerTrackPtr> &tracks)
{
    return std::any_of(tracks.begin(), tracks.end(),
        [](const SpeakingPeerTrackPtr &track) { return track && speakingPeerTrackIsTransmitting(*track); });
}
} // namespace

bool speakingPeerStreamHasActiveAudio(const SpeakingPeerMediaStreamPtr &stream)
{
    if (!stream)
        return true;
    // A partner without a microphone sends no audio track: that is a silent partner.
    if (stream->audioTracks().isEmpty())
        return false;
    return anyTransmitting(stream->audioTracks());
}

bool speakingPeerStreamHasTransmittingVideo(const SpeakingPeerMediaStreamPtr &stream)
{
    if (!stream || stream->videoTracks().isEmpty())
        return false;
    return anyTransmitting(stream->videoTracks());
}

bool speakingPeerStreamHasMediaTracks(const SpeakingPeerMediaStreamPtr &stream)
{
    return stream && !stream->getTracks().isEmpty();
}

int speakingPeerRemoteAudioTrackCount(const SpeakingPeerMediaStreamPtr &stream)
{
    return stream ? int(stream->audioTracks().size()) : 0;
}

void speakingPeerWatchStreamTrackMuteEvents(
    const std::function<void()> &handler, const SpeakingPeerMediaStreamPtr &stream, QSet<QString> &watched)
{
    for (const auto &track : speakingPeerStreamTracks(stream)) {
        // The caller owns `watched` and must keep it between calls. It stores ids, so a later
        // track object with an id already in it gets no handler.
        if (watched.contains(track->id()))
            continue;
        watched.insert(track->id());
        track->setMuteHandlers(handler, handler);
    }
}

bool speakingPeerEffectiveMicEnabled(bool requested, const SpeakingPeerMediaStreamPtr &stream)
{
    if (!requested)
        return false;
    // Without the emptiness test a stream that has no audio track yet would report a requested
    // microphone as off. Requested with no track gives true; requested with its only track muted
    // gives false.
    if (stream && !stream->audioTracks().isEmpty())
        return speakingPeerStreamHasActiveAudio(stream);
    return true;
}

bool speakingPeerEffectiveVideoEnabled(bool requested, const SpeakingPeerMediaStreamPtr &stream)
{
    if (!requested)
        return false;
    // The video check returns false when there is no track, so the requested flag stands until one
    // exists.
    if (stream && !stream->videoTracks().isEmpty())
        return speakingPeerStreamHasTransmittingVideo(stream);
    return true;
}

} // namespace vesk
