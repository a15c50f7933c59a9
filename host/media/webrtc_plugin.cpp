// GStreamer's headers first: GLib uses names that Qt's keywords would replace.
#include <gst/gst.h>
#define GST_USE_UNSTABLE_API
#include <gst/app/gstappsink.h>
#include <gst/sdp/sdp.h>
#include <gst/webrtc/webrtc.h>

#include "media/webrtc_plugin.h"

#include "vesk/platform/channels.h"

#include <QAudioDevice>
#include <QCameraDevice>
#include <QCoreApplication>
#include <QCoroFuture>
#include <QDateTime>
#include <QDebug>
#include <QElapsedTimer>
#include <QFuture>
#include <QMediaDevices>
#include <QMutex>
#include <QPointer>
#include <QPromise>
#include <QTimer>
#include <QUrl>
#include <QUuid>
#include <QVideoFrame>
#include <QVideoFrameFormat>
#include <QVideoSink>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <cstring>
#include <optional>

namespace vesk::host {

namespace {

using platform::WebRtcConnectionState;
using platform::WebRtcTrackKind;

// A remote track that brought no media for this long counts as muted.
constexpr qint64 remoteSilenceMs = 1000;

void ensureGstInitialised()
{
    static const bool done = [] {
        gst_init(nullptr, nullptr);
        return true;
    }();
    Q_UNUSED(done);
}

qint64 monotonicMs()
{
    return qint64(g_get_monotonic_time() / 1000);
}

// The answer of one webrtcbin promise, settled once: by GStreamer or by the time-out.
struct PromiseResult {
    bool ok = false;
    QString error;
    QString sdp;
};

class PromiseSlot {
public:
    PromiseSlot() { m_promise.start(); }
    void settle(PromiseResult result)
    {
        bool expected = false;
        if (!m_settled.compare_exchange_strong(expected, true))
            return;
        m_promise.addResult(std::move(result));
        m_promise.finish();
    }
    [[nodiscard]] QFuture<PromiseResult> future() { return m_promise.future(); }

private:
    QPromise<PromiseResult> m_promise;
    std::atomic_bool m_settled{false};
};

PromiseResult readReply(GstPromise *promise, const char *descriptionField)
{
    PromiseResult result;
    if (gst_promise_wait(promise) != GST_PROMISE_RESULT_REPLIED) {
        result.error = QStringLiteral("no reply");
        return result;
    }
    const GstStructure *reply = gst_promise_get_reply(promise);
    if (reply && gst_structure_has_field(reply, "error")) {
        GError *error = nullptr;
        gst_structure_get(reply, "error", G_TYPE_ERROR, &error, nullptr);
        result.error = error ? QString::fromUtf8(error->message) : QStringLiteral("failed");
        if (error)
            g_error_free(error);
        return result;
    }
    if (descriptionField) {
        GstWebRTCSessionDescription *description = nullptr;
        if (reply)
            gst_structure_get(reply, descriptionField, GST_TYPE_WEBRTC_SESSION_DESCRIPTION, &description, nullptr);
        if (!description) {
            result.error = QStringLiteral("no description");
            return result;
        }
        gchar *text = gst_sdp_message_as_text(description->sdp);
        result.sdp = QString::fromUtf8(text);
        g_free(text);
        gst_webrtc_session_description_free(description);
    }
    result.ok = true;
    return result;
}

struct PromiseCall {
    std::shared_ptr<PromiseSlot> slot;
    const char *field;
};

void onPromiseChanged(GstPromise *promise, gpointer data)
{
    auto *call = static_cast<PromiseCall *>(data);
    call->slot->settle(readReply(promise, call->field));
}

// A webrtcbin action that answers through a promise, awaited on the GUI thread with a bound.
QCoro::Task<PromiseResult> runPromise(
    const std::function<void(GstPromise *)> &action, const char *field, int negotiationTimeoutMs)
{
    auto slot = std::make_shared<PromiseSlot>();
    auto *call = new PromiseCall{slot, field};
    GstPromise *promise = gst_promise_new_with_change_func(
        onPromiseChanged, call, [](gpointer data) { delete static_cast<PromiseCall *>(data); });
    action(promise);
    gst_promise_unref(promise);
    QTimer::singleShot(negotiationTimeoutMs, [slot] { slot->settle({false, QStringLiteral("timed out"), {}}); });
    const PromiseResult result = co_await slot->future();
    co_return result;
}

// Where a track's decoded or captured frames go: set from the GUI thread, read from the
// streaming thread.
class FrameTarget {
public:
    void setSink(QObject *videoSink)
    {
        QMutexLocker lock(&m_sinkMutex);
        m_sink = qobject_cast<QVideoSink *>(videoSink);
    }
    [[nodiscard]] QPointer<QVideoSink> sink()
    {
        QMutexLocker lock(&m_sinkMutex);
        return m_sink;
    }

private:
    QMutex m_sinkMutex;
    QPointer<QVideoSink> m_sink;
};

// A captured track: its sending branch is built when a connection takes it; `enabled` opens or
// closes the branch's valve. A camera's frames also go to its own video sink, ahead of the
// valve, so the learner sees themselves while the connection holds the track.
class GstLocalTrack final : public platform::WebRtcTrack, public FrameTarget {
public:
    GstLocalTrack(WebRtcTrackKind kind, QString source)
        : WebRtcTrack(QUuid::createUuid().toString(QUuid::WithoutBraces), kind)
        , m_source(std::move(source))
    {
    }
    void setVideoSink(QObject *videoSink) override { setSink(videoSink); }
    ~GstLocalTrack() override { setValve(nullptr); }

    void setEnabled(bool enabled) override
    {
        WebRtcTrack::setEnabled(enabled);
        applyValve();
    }
    void stop() override
    {
        WebRtcTrack::stop();
        setEnabled(false);
    }

    [[nodiscard]] const QString &source() const { return m_source; }
    void setValve(GstElement *valve)
    {
        if (m_valve)
            gst_object_unref(m_valve);
        m_valve = valve ? GST_ELEMENT(gst_object_ref(valve)) : nullptr;
        applyValve();
    }
    // The device or encoder broke down: the track sends nothing any more, whatever its switch.
    // True the first time.
    bool fail()
    {
        if (std::exchange(m_failed, true))
            return false;
        applyValve();
        return true;
    }

private:
    void applyValve()
    {
        if (m_valve)
            g_object_set(m_valve, "drop", enabled() && !stopped() && !m_failed ? FALSE : TRUE, nullptr);
    }

    QString m_source;
    GstElement *m_valve = nullptr;
    bool m_failed = false;
};

// A track the partner sends. The streaming thread notes each buffer's time; the connection's
// watch on the GUI thread turns a silence into muted and new media into unmuted.
class GstRemoteTrack final : public platform::WebRtcTrack, public FrameTarget {
public:
    GstRemoteTrack(QString id, WebRtcTrackKind kind)
        : WebRtcTrack(std::move(id), kind)
    {
    }
    void setVideoSink(QObject *videoSink) override { setSink(videoSink); }
    void noteBuffer() { m_lastBufferMs.store(monotonicMs()); }
    void checkSilence(qint64 now) { reportMuted(now - m_lastBufferMs.load() > remoteSilenceMs); }
    void addAudibleSamples(qint64 samples) { m_audibleSamples.fetch_add(samples); }
    [[nodiscard]] qint64 audibleSamples() const { return m_audibleSamples.load(); }
    ~GstRemoteTrack() override
    {
        if (m_branch)
            gst_object_unref(m_branch);
    }
    // The branch that receives the track, set once before the track is handed out.
    void setBranch(GstElement *branch) { m_branch = GST_ELEMENT(gst_object_ref(branch)); }
    [[nodiscard]] QString receivingState() const
    {
        const auto stateOf = [](GstElement *element) {
            GstState current = GST_STATE_VOID_PENDING;
            GstState pending = GST_STATE_VOID_PENDING;
            gst_element_get_state(element, &current, &pending, 0);
            QString text = QString::fromLatin1(gst_element_state_get_name(current));
            if (pending != GST_STATE_VOID_PENDING)
                text += QStringLiteral(" (pending %1)").arg(QLatin1String(gst_element_state_get_name(pending)));
            return text;
        };
        if (!m_branch)
            return QStringLiteral("no branch");
        QString text = QStringLiteral("branch ") + stateOf(m_branch);
        if (GstElement *pipeline = GST_ELEMENT(gst_element_get_parent(m_branch))) {
            text += QStringLiteral(", pipeline ") + stateOf(pipeline);
            gst_object_unref(pipeline);
        } else {
            text += QStringLiteral(", out of its pipeline");
        }
        return text;
    }

private:
    std::atomic<qint64> m_lastBufferMs{monotonicMs()};
    std::atomic<qint64> m_audibleSamples{0};
    GstElement *m_branch = nullptr;
};

// A branch joins a pipeline that plays already, and plays at once: none of its sinks prerolls,
// also none that an automatic sink picks when it starts. A sink that prerolled (GStreamer's
// default) would take the pipeline back to PAUSED and leave it to the pipeline to take the
// branch on to PLAYING once the first buffer arrived; a pipeline that saw a device's error in
// between ignores that preroll, and one told to play again before it finishes without the
// branch. The branch then stays PAUSED and holds its media for good. Live media needs no
// preroll.
void skipPrerollOf(GstElement *element)
{
    if (!GST_IS_BIN(element) && GST_OBJECT_FLAG_IS_SET(element, GST_ELEMENT_FLAG_SINK)
        && g_object_class_find_property(G_OBJECT_GET_CLASS(element), "async"))
        g_object_set(element, "async", FALSE, nullptr);
}

void playWithoutPreroll(GstElement *branch)
{
    GstIterator *elements = gst_bin_iterate_recurse(GST_BIN(branch));
    gst_iterator_foreach(
        elements, [](const GValue *element, gpointer) { skipPrerollOf(GST_ELEMENT(g_value_get_object(element))); },
        nullptr);
    gst_iterator_free(elements);
    g_signal_connect(branch, "deep-element-added",
        G_CALLBACK(+[](GstBin *, GstBin *, GstElement *element, gpointer) { skipPrerollOf(element); }), nullptr);
}

// What the connection sends and receives of each kind.
const char *rtpCapsOf(WebRtcTrackKind kind)
{
    return kind == WebRtcTrackKind::audio
        ? "application/x-rtp,media=audio,encoding-name=OPUS,payload=96,clock-rate=48000"
        : "application/x-rtp,media=video,encoding-name=VP8,payload=97,clock-rate=90000";
}

// The "a=mid" of each m-line of an SDP, by index.
QStringList sdpMids(const QString &sdp)
{
    QStringList mids;
    for (const QStringView line : QStringView(sdp).split(QLatin1Char('\n'))) {
        const QStringView trimmed = line.trimmed();
        if (trimmed.startsWith(QLatin1String("m=")))
            mids.append(QString());
        else if (trimmed.startsWith(QLatin1String("a=mid:")) && !mids.isEmpty())
            mids.last() = trimmed.mid(6).toString();
    }
    return mids;
}

// The kind of each m-line of an SDP ("audio", "video", ...) and whether its sender sends on it
// (its direction, or the session's, is sendrecv or sendonly; sendrecv when none is given).
struct SdpMedia {
    QString kind;
    bool sends = true;
};

QList<SdpMedia> sdpMedia(const QString &sdp)
{
    QList<SdpMedia> media;
    bool sessionSends = true;
    for (const QStringView line : QStringView(sdp).split(QLatin1Char('\n'))) {
        const QStringView trimmed = line.trimmed();
        std::optional<bool> sends;
        if (trimmed == QLatin1String("a=sendrecv") || trimmed == QLatin1String("a=sendonly"))
            sends = true;
        else if (trimmed == QLatin1String("a=recvonly") || trimmed == QLatin1String("a=inactive"))
            sends = false;
        if (trimmed.startsWith(QLatin1String("m="))) {
            const QStringView kind = trimmed.mid(2);
            media.append(SdpMedia{kind.left(kind.indexOf(QLatin1Char(' '))).toString(), sessionSends});
        } else if (sends) {
            (media.isEmpty() ? sessionSends : media.last().sends) = *sends;
        }
    }
    return media;
}

WebRtcConnectionState connectionStateOf(GstWebRTCPeerConnectionState state)
{
    switch (state) {
    case GST_WEBRTC_PEER_CONNECTION_STATE_NEW:
        return WebRtcConnectionState::newConnection;
    case GST_WEBRTC_PEER_CONNECTION_STATE_CONNECTING:
        return WebRtcConnectionState::connecting;
    case GST_WEBRTC_PEER_CONNECTION_STATE_CONNECTED:
        return WebRtcConnectionState::connected;
    case GST_WEBRTC_PEER_CONNECTION_STATE_DISCONNECTED:
        return WebRtcConnectionState::disconnected;
    case GST_WEBRTC_PEER_CONNECTION_STATE_FAILED:
        return WebRtcConnectionState::failed;
    case GST_WEBRTC_PEER_CONNECTION_STATE_CLOSED:
        return WebRtcConnectionState::closed;
    }
    return WebRtcConnectionState::newConnection;
}

class GstPeerConnection final : public platform::WebRtcPeerConnection {
public:
    GstPeerConnection(const QVariantMap &configuration, bool fakeAudioOut, int negotiationTimeoutMs)
        : m_fakeAudioOut(fakeAudioOut)
        , m_negotiationTimeoutMs(negotiationTimeoutMs)
        , m_remoteStream(std::make_shared<platform::WebRtcMediaStream>(QUuid::createUuid().toString()))
    {
        m_pipeline = gst_pipeline_new(nullptr);
        m_webrtc = gst_element_factory_make("webrtcbin", nullptr);
        g_object_set(m_webrtc, "bundle-policy", GST_WEBRTC_BUNDLE_POLICY_MAX_BUNDLE, nullptr);
        applyIceServers(configuration.value(QStringLiteral("iceServers")).toList());
        gst_bin_add(GST_BIN(m_pipeline), m_webrtc);
        // Every message is read as it is posted, on the posting thread, and none is kept: errors
        // of a device, an encoder or a decoder reach the call, the rest is dropped.
        GstBus *bus = gst_pipeline_get_bus(GST_PIPELINE(m_pipeline));
        gst_bus_set_sync_handler(bus, &GstPeerConnection::onBusMessage, this, nullptr);
        gst_object_unref(bus);
        g_signal_connect(m_webrtc, "on-ice-candidate", G_CALLBACK(&GstPeerConnection::onIceCandidate), this);
        g_signal_connect(m_webrtc, "pad-added", G_CALLBACK(&GstPeerConnection::onPadAdded), this);
        g_signal_connect(
            m_webrtc, "notify::connection-state", G_CALLBACK(&GstPeerConnection::onConnectionStateNotify), this);
        gst_element_set_state(m_pipeline, GST_STATE_PLAYING);
        m_silenceWatch.setInterval(250);
        QObject::connect(&m_silenceWatch, &QTimer::timeout, &m_context, [this] {
            const qint64 now = monotonicMs();
            for (const auto &track : m_remoteTracks)
                track->checkSilence(now);
        });
    }

    ~GstPeerConnection() override { close(); }

    void setHandlers(Handlers handlers) override { m_handlers = std::move(handlers); }

    QCoro::Task<platform::WebRtcSessionDescription> createOffer() override
    {
        if (!m_closed)
            offerToReceiveMissingKinds();
        co_return co_await createDescription("create-offer", "offer");
    }
    QCoro::Task<platform::WebRtcSessionDescription> createAnswer() override
    {
        if (!m_closed)
            keepTransportWithoutMedia();
        co_return co_await createDescription("create-answer", "answer");
    }
    QCoro::Task<void> setLocalDescription(platform::WebRtcSessionDescription description) override
    {
        co_await setDescription("set-local-description", description);
    }
    QCoro::Task<void> setRemoteDescription(platform::WebRtcSessionDescription description) override
    {
        co_await setDescription("set-remote-description", description);
    }
    QCoro::Task<void> addIceCandidate(platform::WebRtcIceCandidate candidate) override
    {
        if (m_closed)
            throw std::runtime_error("the peer connection is closed");
        // A browser may name the m-line by its mid alone.
        int mline = candidate.sdpMLineIndex.value_or(-1);
        if (mline < 0 && candidate.sdpMid)
            mline = int(m_remoteMids.indexOf(*candidate.sdpMid));
        const QByteArray text = candidate.candidate.toUtf8();
        g_signal_emit_by_name(m_webrtc, "add-ice-candidate", guint(std::max(mline, 0)), text.constData());
        co_return;
    }

    void addTrack(std::shared_ptr<platform::WebRtcTrack> track, std::shared_ptr<platform::WebRtcMediaStream>) override
    {
        auto local = std::dynamic_pointer_cast<GstLocalTrack>(track);
        if (m_closed || !local)
            return;
        const bool audio = local->kind() == WebRtcTrackKind::audio;
        const QString description = audio
            ? QStringLiteral("%1 ! valve name=gate ! audioconvert ! audioresample ! opusenc ! rtpopuspay pt=96 ! "
                             "capsfilter caps=application/x-rtp,media=audio,encoding-name=OPUS,payload=96")
                  .arg(local->source())
            : QStringLiteral(
                "%1 ! tee name=split split. ! queue ! valve name=gate ! videoconvert ! queue ! "
                "vp8enc deadline=1 keyframe-max-dist=30 ! rtpvp8pay pt=97 ! "
                "capsfilter caps=application/x-rtp,media=video,encoding-name=VP8,payload=97 "
                "split. ! queue leaky=downstream max-size-buffers=2 ! videoconvert ! video/x-raw,format=RGBx ! "
                "appsink name=frames max-buffers=2 drop=true sync=false")
                  .arg(local->source());
        GError *error = nullptr;
        GstElement *branch = gst_parse_bin_from_description(description.toUtf8().constData(), TRUE, &error);
        if (!branch) {
            const QString message = error ? QString::fromUtf8(error->message) : QString();
            g_clear_error(&error);
            throw platform::WebRtcCaptureError(local->kind(), message);
        }
        playWithoutPreroll(branch);
        {
            QMutexLocker lock(&m_branchesMutex);
            m_localBranches.append({branch, local});
        }
        gst_bin_add(GST_BIN(m_pipeline), branch);
        GstPad *sink = gst_element_request_pad_simple(m_webrtc, "sink_%u");
        // The sender is described by its kind, not by the branch: a branch whose device broke
        // down leaves the connection, and its m-line must still be offered or answered.
        GstWebRTCRTPTransceiver *transceiver = nullptr;
        g_object_get(sink, "transceiver", &transceiver, nullptr);
        if (transceiver) {
            GstCaps *caps = gst_caps_from_string(rtpCapsOf(local->kind()));
            g_object_set(transceiver, "codec-preferences", caps, nullptr);
            gst_caps_unref(caps);
            gst_object_unref(transceiver);
        }
        GstPad *source = gst_element_get_static_pad(branch, "src");
        gst_pad_link(source, sink);
        // A device that breaks down ends its stream (end of stream after the flow error). The
        // connection's RTP session would take that for the end of the call and say goodbye for
        // every stream it sends, the working track's too: the partner would stop hearing or
        // seeing all of it. The branch's end stays inside the branch.
        gst_pad_add_probe(
            source, GST_PAD_PROBE_TYPE_EVENT_DOWNSTREAM, &GstPeerConnection::keepEndOfStreamInBranch, nullptr, nullptr);
        gst_object_unref(source);
        gst_object_unref(sink);
        GstElement *gate = gst_bin_get_by_name(GST_BIN(branch), "gate");
        local->setValve(gate);
        gst_object_unref(gate);
        if (!audio)
            feedFrames(branch, local.get());
        m_senders.append(track);
        // A device that cannot start posts its error here already; the bus reports it.
        gst_element_sync_state_with_parent(branch);
    }

    QList<std::shared_ptr<platform::WebRtcTrack>> senderTracks() const override { return m_senders; }

    void close() override
    {
        if (m_closed)
            return;
        m_closed = true;
        m_closing.store(true);
        m_silenceWatch.stop();
        for (const auto &sender : m_senders) {
            if (auto local = std::dynamic_pointer_cast<GstLocalTrack>(sender))
                local->setValve(nullptr);
        }
        g_signal_handlers_disconnect_by_data(m_webrtc, this);
        // Joins the streaming threads: no callback of this connection runs after it.
        gst_element_set_state(m_pipeline, GST_STATE_NULL);
        GstBus *bus = gst_pipeline_get_bus(GST_PIPELINE(m_pipeline));
        gst_bus_set_sync_handler(bus, nullptr, nullptr, nullptr);
        gst_object_unref(bus);
        {
            QMutexLocker lock(&m_branchesMutex);
            m_localBranches.clear();
        }
        gst_object_unref(m_pipeline);
        m_pipeline = nullptr;
        m_webrtc = nullptr;
    }

    [[nodiscard]] bool hasPendingBusMessages() const
    {
        if (!m_pipeline)
            return false;
        GstBus *bus = gst_pipeline_get_bus(GST_PIPELINE(m_pipeline));
        const bool pending = gst_bus_have_pending(bus);
        gst_object_unref(bus);
        return pending;
    }

private:
    struct LocalBranch {
        GstElement *bin;
        std::shared_ptr<GstLocalTrack> track;
    };

    // A device or encoder that broke down leaves the pipeline: its branch goes, and the
    // pipeline is told to play again. GStreamer marks a pipeline that saw an error as failed and
    // from then on ignores its sinks' prerolls, so the partner's tracks that come afterwards
    // (all of them when the device broke before the negotiation) would never play, and a sink
    // of the broken branch that never prerolled would hold the pipeline. The track's sender
    // stays: the partner sees it muted. On the GUI thread, never on the branch's own.
    void dropBranchOf(const GstLocalTrack &track)
    {
        GstElement *bin = nullptr;
        {
            QMutexLocker lock(&m_branchesMutex);
            for (const LocalBranch &branch : std::as_const(m_localBranches)) {
                if (branch.track.get() == &track)
                    bin = GST_ELEMENT(gst_object_ref(branch.bin));
            }
        }
        if (!bin || m_closed)
            return;
        // Out of the pipeline first (unlinked from the connection): what it posts while it
        // stops reaches nobody.
        gst_bin_remove(GST_BIN(m_pipeline), bin);
        gst_element_set_state(bin, GST_STATE_NULL);
        {
            QMutexLocker lock(&m_branchesMutex);
            m_localBranches.removeIf([bin](const LocalBranch &branch) { return branch.bin == bin; });
        }
        gst_object_unref(bin);
        gst_element_set_state(m_pipeline, GST_STATE_PLAYING);
    }

    void applyIceServers(const QVariantList &servers)
    {
        const GstIceServers ice = gstIceServers(servers);
        if (!ice.stunServer.isEmpty())
            g_object_set(m_webrtc, "stun-server", ice.stunServer.constData(), nullptr);
        for (const QByteArray &uri : ice.turnServers) {
            gboolean added = FALSE;
            g_signal_emit_by_name(m_webrtc, "add-turn-server", uri.constData(), &added);
            if (!added)
                qWarning("WebRTC: a TURN server was refused");
        }
    }

    // An offer always carries audio and video: a kind that this side cannot send is offered to
    // receive only, so that the partner's sound and picture still come.
    void offerToReceiveMissingKinds()
    {
        const auto sends = [this](WebRtcTrackKind kind) {
            return std::any_of(m_senders.begin(), m_senders.end(),
                [kind](const std::shared_ptr<platform::WebRtcTrack> &track) { return track->kind() == kind; });
        };
        for (const WebRtcTrackKind kind : {WebRtcTrackKind::audio, WebRtcTrackKind::video}) {
            if (sends(kind) || m_receiveOnly.contains(kind))
                continue;
            GstCaps *caps = gst_caps_from_string(rtpCapsOf(kind));
            GstWebRTCRTPTransceiver *transceiver = nullptr;
            g_signal_emit_by_name(
                m_webrtc, "add-transceiver", GST_WEBRTC_RTP_TRANSCEIVER_DIRECTION_RECVONLY, caps, &transceiver);
            gst_caps_unref(caps);
            if (transceiver)
                gst_object_unref(transceiver);
            m_receiveOnly.append(kind);
        }
    }

    // Neither side sends anything (no device on either): the answer would set every m-line
    // inactive, and webrtcbin then never runs DTLS over the transport: the connection stays
    // "connecting" for good although ICE completed, and the partner is never shown. Answering
    // that this side sends on the kinds the offer receives (nothing comes: no branch is linked)
    // keeps the transport negotiated, and both sides connect receive-only.
    void keepTransportWithoutMedia()
    {
        const bool partnerSends = std::any_of(
            m_remoteMedia.begin(), m_remoteMedia.end(), [](const SdpMedia &media) { return media.sends; });
        if (!m_senders.isEmpty() || partnerSends)
            return;
        for (const SdpMedia &media : std::as_const(m_remoteMedia)) {
            std::optional<WebRtcTrackKind> kind;
            if (media.kind == QLatin1String("audio"))
                kind = WebRtcTrackKind::audio;
            else if (media.kind == QLatin1String("video"))
                kind = WebRtcTrackKind::video;
            if (!kind || m_sendOnlyWithoutMedia.contains(*kind))
                continue;
            GstCaps *caps = gst_caps_from_string(rtpCapsOf(*kind));
            GstWebRTCRTPTransceiver *transceiver = nullptr;
            g_signal_emit_by_name(
                m_webrtc, "add-transceiver", GST_WEBRTC_RTP_TRANSCEIVER_DIRECTION_SENDONLY, caps, &transceiver);
            gst_caps_unref(caps);
            if (transceiver)
                gst_object_unref(transceiver);
            m_sendOnlyWithoutMedia.append(*kind);
        }
    }

    QCoro::Task<platform::WebRtcSessionDescription> createDescription(const char *action, const char *type)
    {
        if (m_closed)
            throw std::runtime_error("the peer connection is closed");
        GstElement *webrtc = GST_ELEMENT(gst_object_ref(m_webrtc));
        const PromiseResult result = co_await runPromise(
            [webrtc, action](GstPromise *promise) { g_signal_emit_by_name(webrtc, action, nullptr, promise); }, type,
            m_negotiationTimeoutMs);
        gst_object_unref(webrtc);
        if (!result.ok)
            throw std::runtime_error(QStringLiteral("%1: %2").arg(QLatin1String(action), result.error).toStdString());
        co_return platform::WebRtcSessionDescription{QString::fromLatin1(type), result.sdp};
    }

    QCoro::Task<void> setDescription(const char *action, platform::WebRtcSessionDescription description)
    {
        if (m_closed)
            throw std::runtime_error("the peer connection is closed");
        // Known before the description applies: candidates follow at once and name their m-line.
        (std::strcmp(action, "set-local-description") == 0 ? m_localMids : m_remoteMids) = sdpMids(description.sdp);
        if (std::strcmp(action, "set-remote-description") == 0)
            m_remoteMedia = sdpMedia(description.sdp);
        GstSDPMessage *sdp = nullptr;
        gst_sdp_message_new_from_text(description.sdp.toUtf8().constData(), &sdp);
        if (!sdp)
            throw std::runtime_error("unreadable SDP");
        const GstWebRTCSDPType type
            = description.type == QLatin1String("offer") ? GST_WEBRTC_SDP_TYPE_OFFER : GST_WEBRTC_SDP_TYPE_ANSWER;
        GstWebRTCSessionDescription *native = gst_webrtc_session_description_new(type, sdp);
        GstElement *webrtc = GST_ELEMENT(gst_object_ref(m_webrtc));
        const PromiseResult result = co_await runPromise(
            [webrtc, action, native](GstPromise *promise) { g_signal_emit_by_name(webrtc, action, native, promise); },
            nullptr, m_negotiationTimeoutMs);
        gst_webrtc_session_description_free(native);
        gst_object_unref(webrtc);
        if (!result.ok)
            throw std::runtime_error(QStringLiteral("%1: %2").arg(QLatin1String(action), result.error).toStdString());
    }

    // The callbacks below run on GStreamer's threads; each hops to the GUI thread through
    // m_context, which dies with the connection, so nothing reaches a closed one.
    static void onIceCandidate(GstElement *, guint mline, gchar *candidate, gpointer data)
    {
        auto *self = static_cast<GstPeerConnection *>(data);
        const QString text = QString::fromUtf8(candidate);
        QMetaObject::invokeMethod(&self->m_context, [self, text, mline] {
            // The mid of the m-line, as the local description names it: browsers match by it.
            platform::WebRtcIceCandidate value{text, std::nullopt, int(mline)};
            const QString mid = self->m_localMids.value(int(mline));
            if (!mid.isEmpty())
                value.sdpMid = mid;
            const auto handler = self->m_handlers.onIceCandidate; // the handler may close us
            if (!self->m_closed && handler)
                handler(value);
        });
    }

    static void onConnectionStateNotify(GstElement *webrtc, GParamSpec *, gpointer data)
    {
        auto *self = static_cast<GstPeerConnection *>(data);
        GstWebRTCPeerConnectionState state = GST_WEBRTC_PEER_CONNECTION_STATE_NEW;
        g_object_get(webrtc, "connection-state", &state, nullptr);
        const WebRtcConnectionState mapped = connectionStateOf(state);
        QMetaObject::invokeMethod(&self->m_context, [self, mapped] {
            const auto handler = self->m_handlers.onConnectionState;
            if (!self->m_closed && handler)
                handler(mapped);
        });
    }

    static GstPadProbeReturn keepEndOfStreamInBranch(GstPad *, GstPadProbeInfo *info, gpointer)
    {
        GstEvent *event = GST_PAD_PROBE_INFO_EVENT(info);
        return event && GST_EVENT_TYPE(event) == GST_EVENT_EOS ? GST_PAD_PROBE_DROP : GST_PAD_PROBE_OK;
    }

    static GstPadProbeReturn onRemoteBuffer(GstPad *, GstPadProbeInfo *, gpointer data)
    {
        static_cast<GstRemoteTrack *>(data)->noteBuffer();
        return GST_PAD_PROBE_OK;
    }

    // Decoded sound (signed 16 bit): a buffer counts when any sample rises above the noise floor.
    static GstPadProbeReturn onDecodedAudio(GstPad *pad, GstPadProbeInfo *info, gpointer data)
    {
        GstBuffer *buffer = GST_PAD_PROBE_INFO_BUFFER(info);
        GstMapInfo map;
        if (!buffer || !gst_buffer_map(buffer, &map, GST_MAP_READ))
            return GST_PAD_PROBE_OK;
        int channels = 1;
        if (GstCaps *caps = gst_pad_get_current_caps(pad)) {
            gst_structure_get_int(gst_caps_get_structure(caps, 0), "channels", &channels);
            gst_caps_unref(caps);
        }
        const auto *samples = reinterpret_cast<const qint16 *>(map.data);
        const qsizetype count = qsizetype(map.size / sizeof(qint16));
        constexpr int noiseFloor = 1000; // about -30 dBFS
        const bool audible
            = std::any_of(samples, samples + count, [](qint16 sample) { return std::abs(int(sample)) > noiseFloor; });
        if (audible)
            static_cast<GstRemoteTrack *>(data)->addAudibleSamples(count / std::max(channels, 1));
        gst_buffer_unmap(buffer, &map);
        return GST_PAD_PROBE_OK;
    }

    // On the thread that posted it. An error inside a local track's branch is that device's or
    // encoder's: the track fails. Any other is the connection's own media.
    static GstBusSyncReply onBusMessage(GstBus *, GstMessage *message, gpointer data)
    {
        auto *self = static_cast<GstPeerConnection *>(data);
        if (GST_MESSAGE_TYPE(message) != GST_MESSAGE_ERROR || self->m_closing.load())
            return GST_BUS_DROP;
        GError *error = nullptr;
        gst_message_parse_error(message, &error, nullptr);
        const QString text = error ? QString::fromUtf8(error->message) : QStringLiteral("media error");
        g_clear_error(&error);
        std::shared_ptr<GstLocalTrack> track;
        {
            QMutexLocker lock(&self->m_branchesMutex);
            for (const LocalBranch &branch : std::as_const(self->m_localBranches)) {
                if (gst_object_has_as_ancestor(GST_MESSAGE_SRC(message), GST_OBJECT(branch.bin))) {
                    track = branch.track;
                    break;
                }
            }
        }
        QMetaObject::invokeMethod(&self->m_context, [self, track, text] {
            if (self->m_closed)
                return;
            std::optional<WebRtcTrackKind> kind;
            if (track) {
                if (!track->fail())
                    return; // said once per track
                kind = track->kind();
                self->dropBranchOf(*track);
            } else if (std::exchange(self->m_reportedOwnError, true)) {
                return;
            }
            qWarning().noquote() << "WebRTC: media failed:" << text;
            const auto handler = self->m_handlers.onMediaError;
            if (handler)
                handler(platform::WebRtcMediaError{kind, text});
        });
        return GST_BUS_DROP;
    }

    static GstFlowReturn onVideoSample(GstAppSink *sink, gpointer data)
    {
        auto *track = static_cast<FrameTarget *>(data);
        GstSample *sample = gst_app_sink_pull_sample(sink);
        if (!sample)
            return GST_FLOW_OK;
        const QPointer<QVideoSink> target = track->sink();
        GstCaps *caps = gst_sample_get_caps(sample);
        GstBuffer *buffer = gst_sample_get_buffer(sample);
        int width = 0;
        int height = 0;
        if (target && caps && buffer) {
            const GstStructure *shape = gst_caps_get_structure(caps, 0);
            gst_structure_get_int(shape, "width", &width);
            gst_structure_get_int(shape, "height", &height);
        }
        GstMapInfo map;
        if (width > 0 && height > 0 && gst_buffer_map(buffer, &map, GST_MAP_READ)) {
            QVideoFrame frame(QVideoFrameFormat(QSize(width, height), QVideoFrameFormat::Format_RGBX8888));
            if (frame.map(QVideoFrame::WriteOnly)) {
                const int sourceStride = ((width * 4) + 3) & ~3;
                const int rows = std::min<qsizetype>(height, qsizetype(map.size) / sourceStride);
                for (int row = 0; row < rows; ++row)
                    std::memcpy(frame.bits(0) + row * frame.bytesPerLine(0), map.data + row * sourceStride,
                        size_t(std::min(sourceStride, frame.bytesPerLine(0))));
                frame.unmap();
                // Through the application object: the sink may go before the call arrives.
                QMetaObject::invokeMethod(QCoreApplication::instance(), [target, frame] {
                    if (target)
                        target->setVideoFrame(frame);
                });
            }
            gst_buffer_unmap(buffer, &map);
        }
        gst_sample_unref(sample);
        return GST_FLOW_OK;
    }

    // The branch's appsink "frames" hands each frame to the target's video sink. The track
    // outlives the callback: the pipeline stops before the connection lets go of it.
    static void feedFrames(GstElement *branch, FrameTarget *target)
    {
        GstElement *frames = gst_bin_get_by_name(GST_BIN(branch), "frames");
        GstAppSinkCallbacks callbacks{};
        callbacks.new_sample = onVideoSample;
        gst_app_sink_set_callbacks(GST_APP_SINK(frames), &callbacks, target, nullptr);
        gst_object_unref(frames);
    }

    static void onPadAdded(GstElement *, GstPad *pad, gpointer data)
    {
        auto *self = static_cast<GstPeerConnection *>(data);
        if (GST_PAD_DIRECTION(pad) != GST_PAD_SRC || self->m_closing.load())
            return;
        GstCaps *caps = gst_pad_get_current_caps(pad);
        if (!caps)
            caps = gst_pad_query_caps(pad, nullptr);
        const GstStructure *shape = gst_caps_get_structure(caps, 0);
        const QString media = QString::fromUtf8(gst_structure_get_string(shape, "media"));
        gst_caps_unref(caps);
        const bool audio = media == QLatin1String("audio");
        const QString description = audio
            ? QStringLiteral(
                "queue ! rtpopusdepay name=depay ! opusdec ! audioconvert ! "
                "capsfilter name=decoded caps=audio/x-raw,format=S16LE ! audioconvert ! audioresample ! %1")
                  .arg(self->m_fakeAudioOut ? QStringLiteral("fakesink sync=false") : QStringLiteral("autoaudiosink"))
            : QStringLiteral("queue ! rtpvp8depay name=depay ! vp8dec ! videoconvert ! video/x-raw,format=RGBx ! "
                             "appsink name=frames max-buffers=2 drop=true sync=false");
        GstElement *branch = gst_parse_bin_from_description(description.toUtf8().constData(), TRUE, nullptr);
        if (!branch)
            return;
        playWithoutPreroll(branch);
        auto track = std::make_shared<GstRemoteTrack>(QUuid::createUuid().toString(QUuid::WithoutBraces),
            audio ? WebRtcTrackKind::audio : WebRtcTrackKind::video);
        track->setBranch(branch);
        GstElement *depay = gst_bin_get_by_name(GST_BIN(branch), "depay");
        GstPad *depaySource = gst_element_get_static_pad(depay, "src");
        // The track outlives the probe: the pipeline stops before the connection lets go of it.
        gst_pad_add_probe(depaySource, GST_PAD_PROBE_TYPE_BUFFER, onRemoteBuffer, track.get(), nullptr);
        gst_object_unref(depaySource);
        gst_object_unref(depay);
        if (audio) {
            GstElement *decoded = gst_bin_get_by_name(GST_BIN(branch), "decoded");
            GstPad *decodedSource = gst_element_get_static_pad(decoded, "src");
            gst_pad_add_probe(decodedSource, GST_PAD_PROBE_TYPE_BUFFER, onDecodedAudio, track.get(), nullptr);
            gst_object_unref(decodedSource);
            gst_object_unref(decoded);
        } else {
            feedFrames(branch, track.get());
        }
        {
            QMutexLocker lock(&self->m_tracksMutex);
            self->m_allRemoteTracks.append(track);
        }
        gst_bin_add(GST_BIN(self->m_pipeline), branch);
        GstPad *sink = gst_element_get_static_pad(branch, "sink");
        gst_pad_link(pad, sink);
        gst_object_unref(sink);
        gst_element_sync_state_with_parent(branch);
        QMetaObject::invokeMethod(&self->m_context, [self, track] {
            if (self->m_closed)
                return;
            self->m_remoteTracks.append(track);
            if (!self->m_silenceWatch.isActive())
                self->m_silenceWatch.start();
            const auto handler = self->m_handlers.onTrack;
            const auto stream = self->m_remoteStream;
            if (handler)
                handler(track, {stream});
        });
    }

    bool m_fakeAudioOut;
    int m_negotiationTimeoutMs;
    bool m_reportedOwnError = false;
    QList<WebRtcTrackKind> m_receiveOnly;
    QList<WebRtcTrackKind> m_sendOnlyWithoutMedia;
    QList<SdpMedia> m_remoteMedia;
    QStringList m_localMids;
    QStringList m_remoteMids;
    // The branch of each sent track, read by the bus handler on GStreamer's threads.
    QMutex m_branchesMutex;
    QList<LocalBranch> m_localBranches;
    GstElement *m_pipeline = nullptr;
    GstElement *m_webrtc = nullptr;
    Handlers m_handlers;
    bool m_closed = false;
    std::atomic_bool m_closing{false};
    QObject m_context;
    QTimer m_silenceWatch;
    QList<std::shared_ptr<platform::WebRtcTrack>> m_senders;
    std::shared_ptr<platform::WebRtcMediaStream> m_remoteStream;
    QList<std::shared_ptr<GstRemoteTrack>> m_remoteTracks;
    // Every remote track a streaming thread made, kept until the connection goes.
    QMutex m_tracksMutex;
    QList<std::shared_ptr<GstRemoteTrack>> m_allRemoteTracks;
};

} // namespace

namespace {

// Opens the device of a capture source once, as the call would: a camera or microphone that is
// busy, refused or gone fails here, before its branch joins a connection (a branch that cannot
// start would keep the connection from receiving). The reason, or nothing when it opens.
std::optional<QString> openFails(const QString &source)
{
    GError *error = nullptr;
    GstElement *probe = gst_parse_launch((source + QStringLiteral(" ! fakesink")).toUtf8().constData(), &error);
    if (!probe) {
        const QString message = error ? QString::fromUtf8(error->message) : QStringLiteral("no such source");
        g_clear_error(&error);
        return message;
    }
    g_clear_error(&error);
    std::optional<QString> failure;
    if (gst_element_set_state(probe, GST_STATE_READY) == GST_STATE_CHANGE_FAILURE) {
        failure = QStringLiteral("the device cannot be opened");
        GstBus *bus = gst_element_get_bus(probe);
        if (GstMessage *message = gst_bus_pop_filtered(bus, GST_MESSAGE_ERROR)) {
            GError *reason = nullptr;
            gst_message_parse_error(message, &reason, nullptr);
            if (reason)
                failure = QString::fromUtf8(reason->message);
            g_clear_error(&reason);
            gst_message_unref(message);
        }
        gst_object_unref(bus);
    }
    gst_element_set_state(probe, GST_STATE_NULL);
    gst_object_unref(probe);
    return failure;
}

} // namespace

GstWebRtcSettings GstWebRtcSettings::fromEnvironment()
{
    GstWebRtcSettings settings;
    settings.testSources = qEnvironmentVariable("VESK_WEBRTC_TEST_SOURCES") == QLatin1String("1");
    return settings;
}

GstIceServers gstIceServers(const QVariantList &servers)
{
    GstIceServers ice;
    for (const QVariant &entry : servers) {
        const QVariantMap server = entry.toMap();
        const QVariant urls = server.value(QStringLiteral("urls"));
        const QStringList list
            = urls.typeId() == QMetaType::QString ? QStringList{urls.toString()} : urls.toStringList();
        // Only passwords reach a TURN server through the ICE agent; other kinds of credential
        // cannot be used.
        const QString credentialType = server.value(QStringLiteral("credentialType")).toString();
        const bool passwordCredential = credentialType.isEmpty() || credentialType == QLatin1String("password");
        for (const QString &url : list) {
            const int colon = url.indexOf(QLatin1Char(':'));
            const QString scheme = url.left(colon).toLower();
            const QString rest = url.mid(colon + 1);
            if (colon <= 0 || rest.isEmpty())
                continue;
            if (scheme == QLatin1String("stun") || scheme == QLatin1String("stuns")) {
                if (ice.stunServer.isEmpty())
                    ice.stunServer = (QStringLiteral("stun://") + rest).toUtf8();
            } else if ((scheme == QLatin1String("turn") || scheme == QLatin1String("turns")) && passwordCredential) {
                const QString user
                    = QString::fromUtf8(QUrl::toPercentEncoding(server.value(QStringLiteral("username")).toString()));
                const QString password
                    = QString::fromUtf8(QUrl::toPercentEncoding(server.value(QStringLiteral("credential")).toString()));
                ice.turnServers.append(QStringLiteral("%1://%2:%3@%4").arg(scheme, user, password, rest).toUtf8());
            }
        }
    }
    return ice;
}

GstWebRtcPlugin::GstWebRtcPlugin(GstWebRtcSettings settings)
    : m_settings(settings)
{
}

QCoro::Task<std::shared_ptr<platform::WebRtcPeerConnection>> GstWebRtcPlugin::createPeerConnection(
    QVariantMap configuration)
{
    ensureGstInitialised();
    if (!gst_element_factory_find("webrtcbin"))
        throw platform::PluginUnavailableError(
            platform::channels::webRtc, QStringLiteral("webrtcbin is not installed"));
    co_return std::make_shared<GstPeerConnection>(
        configuration, m_settings.testSources, m_settings.negotiationTimeoutMs);
}

QCoro::Task<std::shared_ptr<platform::WebRtcMediaStream>> GstWebRtcPlugin::getUserMedia(
    platform::WebRtcMediaConstraints constraints)
{
    ensureGstInitialised();
    auto stream = std::make_shared<platform::WebRtcMediaStream>(QStringLiteral("local-%1").arg(++m_streams));
    if (constraints.audio) {
        if (m_settings.testSources ? !m_settings.testMicrophone : QMediaDevices::audioInputs().isEmpty())
            throw platform::WebRtcCaptureError(WebRtcTrackKind::audio, QStringLiteral("no microphone"));
        QString source = m_settings.microphoneSource;
        if (source.isEmpty())
            source = m_settings.testSources ? QStringLiteral("audiotestsrc is-live=true wave=sine freq=440")
                                            : QStringLiteral("autoaudiosrc");
        if (const auto failure = openFails(source))
            throw platform::WebRtcCaptureError(WebRtcTrackKind::audio, *failure);
        stream->addTrack(std::make_shared<GstLocalTrack>(WebRtcTrackKind::audio, source));
    }
    if (constraints.video) {
        if (m_settings.testSources ? !m_settings.testCamera : QMediaDevices::videoInputs().isEmpty())
            throw platform::WebRtcCaptureError(WebRtcTrackKind::video, QStringLiteral("no camera"));
        QString source = m_settings.cameraSource;
        if (source.isEmpty())
            source = m_settings.testSources
                ? QStringLiteral(
                    "videotestsrc is-live=true pattern=ball ! video/x-raw,width=320,height=240,framerate=15/1")
                : QStringLiteral("v4l2src ! videoconvert ! videoscale ! video/x-raw,width=640,height=480");
        if (const auto failure = openFails(source))
            throw platform::WebRtcCaptureError(WebRtcTrackKind::video, *failure);
        stream->addTrack(std::make_shared<GstLocalTrack>(WebRtcTrackKind::video, source));
    }
    co_return stream;
}

QCoro::Task<void> GstWebRtcPlugin::switchCamera(std::shared_ptr<platform::WebRtcTrack>)
{
    co_return;
}

bool GstWebRtcPlugin::setSpeakerphoneEnabled(bool)
{
    return false;
}

qint64 GstWebRtcPlugin::audibleSamples(const platform::WebRtcTrack &track)
{
    const auto *remote = dynamic_cast<const GstRemoteTrack *>(&track);
    return remote ? remote->audibleSamples() : 0;
}

QString GstWebRtcPlugin::receivingStateOf(const platform::WebRtcTrack &track)
{
    const auto *remote = dynamic_cast<const GstRemoteTrack *>(&track);
    return remote ? remote->receivingState() : QString();
}

bool GstWebRtcPlugin::hasPendingBusMessages(const platform::WebRtcPeerConnection &connection)
{
    const auto *gst = dynamic_cast<const GstPeerConnection *>(&connection);
    return gst && gst->hasPendingBusMessages();
}

} // namespace vesk::host

extern "C" __attribute__((visibility("default"))) vesk::platform::WebRtcPlugin *vesk_media_webrtc()
{
    return new vesk::host::GstWebRtcPlugin(vesk::host::GstWebRtcSettings::fromEnvironment());
}
