/*
 * Connects the first video track of a stream to a video sink and renews that link when the
 * configuration or a track's mute state changes. Setters record the new values and queue one
 * `applyConfiguration`, which compares them with what was last applied and calls `attach`.
 * `attach` watches the tracks and decides between doing nothing, setting the source at once, or
 * clearing it and setting it one event loop turn later. `setSource` alone changes the source and
 * the track that holds the sink. A generation counter, raised by each new attachment, cancels
 * queued ones that were overtaken.
 */
#include "features/speaking_peer/presentation/views/speaking_peer_rtc_video_renderer.h"

#include "features/speaking_peer/presentation/views/speaking_peer_media_stream_ref.h"

#include <QSet>

namespace vesk {

namespace {

QSet<QString> trackIds(const SpeakingPeerMediaStreamPtr &stream)
{
    QSet<QString> ids;
    for (const auto &track : speakingPeerStreamTracks(stream)) {
        if (!track->id().isEmpty())
            ids.insert(track->id());
    }
    return ids;
}

} // namespace

SpeakingPeerRtcVideoRenderer::SpeakingPeerRtcVideoRenderer(QObject *parent)
    : QObject(parent)
{
}

SpeakingPeerRtcVideoRenderer::~SpeakingPeerRtcVideoRenderer()
{
    // The observers go first, so that no mute change reaches the renderer while it is being taken
    // down; then the track gives up the sink.
    forgetWatched();
    ++m_attachGeneration;
    if (m_sinkTrack)
        m_sinkTrack->setVideoSink(nullptr);
}

void SpeakingPeerRtcVideoRenderer::setStream(const QVariant &stream)
{
    const auto next = SpeakingPeerMediaStreamRef::from(stream);
    // Stored even when the stream object is the same, so the property reads back the value last
    // given, without a signal.
    m_streamValue = stream;
    if (next == m_stream)
        return;
    m_stream = next;
    Q_EMIT configurationChanged();
    configurationGiven();
}

void SpeakingPeerRtcVideoRenderer::setMediaRevision(int revision)
{
    if (revision == m_revision)
        return;
    m_revision = revision;
    Q_EMIT configurationChanged();
    configurationGiven();
}

void SpeakingPeerRtcVideoRenderer::setVideoSink(QObject *sink)
{
    if (sink == m_sink)
        return;
    m_sink = sink;
    Q_EMIT videoSinkChanged();
    // The same source, shown in the new sink.
    if (m_source) {
        // A copy, since `setSource` takes its argument by reference and writes `m_source` itself.
        // Setting the source again also counts as an attachment.
        const auto source = m_source;
        setSource(source);
    }
}

void SpeakingPeerRtcVideoRenderer::componentComplete()
{
    // Runs while `m_ready` is still false, so having no stream yet is simply passed over. Setters
    // called earlier queued nothing, and their values are picked up here.
    attach(m_stream, false, nullptr);
    m_appliedStream = m_stream;
    m_appliedRevision = m_revision;
    m_ready = true;
    Q_EMIT stateChanged();
}

// QML sets a new stream and a new revision one after the other: both are taken as one new
// configuration in the next turn of the event loop.
void SpeakingPeerRtcVideoRenderer::configurationGiven()
{
    if (!m_ready || m_configurationPending)
        return;
    m_configurationPending = true;
    QMetaObject::invokeMethod(this, &SpeakingPeerRtcVideoRenderer::applyConfiguration, Qt::QueuedConnection);
}

void SpeakingPeerRtcVideoRenderer::applyConfiguration()
{
    m_configurationPending = false;
    // Compares with the last applied values, not the last set ones: going from stream A to B and
    // back to A within one turn counts as no change. A revision going from 3 to 4 forces a detach
    // and a fresh attach even for the same stream.
    const auto previous = std::exchange(m_appliedStream, m_stream);
    const int previousRevision = std::exchange(m_appliedRevision, m_revision);
    if (m_revision == previousRevision)
        attach(m_stream, false, previous);
    else
        attach(m_stream, true, previous, true);
}

void SpeakingPeerRtcVideoRenderer::refresh()
{
    if (m_ready)
        attach(m_stream, false, m_stream);
}

void SpeakingPeerRtcVideoRenderer::attach(
    const SpeakingPeerMediaStreamPtr &stream, bool force, const SpeakingPeerMediaStreamPtr &previous, bool detachFirst)
{
    if (!m_ready && !stream)
        return;
    if (!stream) {
        forgetWatched();
        // Makes a queued attachment stale, or it would bring the old stream back after this.
        ++m_attachGeneration;
        setSource(nullptr);
        return;
    }
    watchTracks(stream);
    const QSet<QString> previousIds = previous ? trackIds(previous) : QSet<QString>();
    const QSet<QString> currentIds = trackIds(stream);
    const bool tracksChanged
        = stream != previous || previousIds.size() != currentIds.size() || !previousIds.contains(currentIds);
    if (!force && stream == previous && !tracksChanged && m_source == stream)
        return;
    // Taken before the detach and captured by the queued call: if attachment 5 is waiting when 6
    // begins, 5 finds a different number and does nothing.
    const quint64 generation = ++m_attachGeneration;
    if ((tracksChanged || detachFirst) && m_source) {
        setSource(nullptr);
        ++m_detachments;
        // `setSource` may have stayed silent, because `hasSource` is already false once `m_stream`
        // names another stream; the new count still has to be announced.
        Q_EMIT stateChanged();
        // One turn of the event loop, so the old tracks let go first; a renderer gone by then
        // never runs this, and a later attachment makes this one stale.
        QMetaObject::invokeMethod(
            this,
            [this, generation, stream] {
                if (generation != m_attachGeneration)
                    return;
                setSource(stream);
            },
            Qt::QueuedConnection);
        return;
    }
    setSource(stream);
}

void SpeakingPeerRtcVideoRenderer::watchTracks(const SpeakingPeerMediaStreamPtr &stream)
{
    for (const auto &track : speakingPeerStreamTracks(stream)) {
        // Attaching the same stream repeatedly must not pile up observers on its tracks.
        if (m_watched.contains(track->id()))
            continue;
        QPointer<SpeakingPeerRtcVideoRenderer> self(this);
        // Weak: the track must not keep its own stream alive through this observer.
        const std::weak_ptr<platform::WebRtcMediaStream> weakStream = stream;
        const int observer = track->addMuteObserver([self, weakStream](bool) {
            const auto watchedStream = weakStream.lock();
            // Passing the stream as its own previous one, with force, gets past the early return
            // and sets the source directly, without the detaching turn.
            if (self && self->m_ready && watchedStream)
                self->attach(watchedStream, true, watchedStream);
        });
        m_watched.insert(track->id(), {track, observer});
    }
}

void SpeakingPeerRtcVideoRenderer::forgetWatched()
{
    for (const auto &watched : std::as_const(m_watched)) {
        if (const auto track = watched.track.lock())
            track->removeMuteObserver(watched.observer);
    }
    m_watched.clear();
}

void SpeakingPeerRtcVideoRenderer::setSource(const SpeakingPeerMediaStreamPtr &stream)
{
    // Must be read before `m_source` is overwritten.
    const bool hadSource = hasSource();
    // The engine may refuse a sink; the view then shows whatever it shows.
    try {
        // The old track lets go before the new one receives the sink, which also holds when both
        // are the same track.
        if (m_sinkTrack)
            m_sinkTrack->setVideoSink(nullptr);
        m_sinkTrack = nullptr;
        m_source = stream;
        // A stream without video tracks still becomes the source; it just feeds no sink.
        if (stream && !stream->videoTracks().isEmpty()) {
            m_sinkTrack = stream->videoTracks().constFirst();
            m_sinkTrack->setVideoSink(m_sink);
        }
    } catch (const std::exception &) {
    }
    if (stream)
        ++m_attachments;
    // Clearing a source that was not showing the current stream is silent, while setting a stream
    // signals even if it is the same one, as the count has gone up.
    if (stream || hadSource)
        Q_EMIT stateChanged();
}

} // namespace vesk
