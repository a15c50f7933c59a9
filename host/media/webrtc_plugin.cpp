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

#include <atomic>
#include <cstring>

namespace vesk::host {

namespace {

using platform::WebRtcConnectionState;
using platform::WebRtcTrackKind;

constexpr int negotiationTimeoutMs = 10000;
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
QCoro::Task<PromiseResult> runPromise(const std::function<void(GstPromise *)> &action, const char *field)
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
        if (m_valve)
            g_object_set(m_valve, "drop", enabled ? FALSE : TRUE, nullptr);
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
        if (m_valve)
            g_object_set(m_valve, "drop", enabled() && !stopped() ? FALSE : TRUE, nullptr);
    }

private:
    QString m_source;
    GstElement *m_valve = nullptr;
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

private:
    std::atomic<qint64> m_lastBufferMs{monotonicMs()};
};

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
    GstPeerConnection(const QVariantMap &configuration, bool fakeAudioOut)
        : m_fakeAudioOut(fakeAudioOut)
        , m_remoteStream(std::make_shared<platform::WebRtcMediaStream>(QUuid::createUuid().toString()))
    {
        m_pipeline = gst_pipeline_new(nullptr);
        m_webrtc = gst_element_factory_make("webrtcbin", nullptr);
        g_object_set(m_webrtc, "bundle-policy", GST_WEBRTC_BUNDLE_POLICY_MAX_BUNDLE, nullptr);
        applyIceServers(configuration.value(QStringLiteral("iceServers")).toList());
        gst_bin_add(GST_BIN(m_pipeline), m_webrtc);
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
        co_return co_await createDescription("create-offer", "offer");
    }
    QCoro::Task<platform::WebRtcSessionDescription> createAnswer() override
    {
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
        const QByteArray text = candidate.candidate.toUtf8();
        g_signal_emit_by_name(
            m_webrtc, "add-ice-candidate", guint(candidate.sdpMLineIndex.value_or(0)), text.constData());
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
        gst_bin_add(GST_BIN(m_pipeline), branch);
        GstPad *sink = gst_element_request_pad_simple(m_webrtc, "sink_%u");
        GstPad *source = gst_element_get_static_pad(branch, "src");
        gst_pad_link(source, sink);
        gst_object_unref(source);
        gst_object_unref(sink);
        GstElement *gate = gst_bin_get_by_name(GST_BIN(branch), "gate");
        local->setValve(gate);
        gst_object_unref(gate);
        if (!audio)
            feedFrames(branch, local.get());
        gst_element_sync_state_with_parent(branch);
        m_senders.append(track);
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
        gst_object_unref(m_pipeline);
        m_pipeline = nullptr;
        m_webrtc = nullptr;
    }

private:
    void applyIceServers(const QVariantList &servers)
    {
        for (const QVariant &entry : servers) {
            const QVariantMap server = entry.toMap();
            const QString url = server.value(QStringLiteral("urls")).toString();
            if (url.startsWith(QLatin1String("stun:"))) {
                const QByteArray uri = "stun://" + url.mid(5).toUtf8();
                g_object_set(m_webrtc, "stun-server", uri.constData(), nullptr);
            } else if (url.startsWith(QLatin1String("turn:")) || url.startsWith(QLatin1String("turns:"))) {
                const int colon = url.indexOf(QLatin1Char(':'));
                const QString user = QString::fromUtf8(QUrl::toPercentEncoding(server.value("username").toString()));
                const QString password
                    = QString::fromUtf8(QUrl::toPercentEncoding(server.value("credential").toString()));
                const QByteArray uri
                    = QStringLiteral("%1://%2:%3@%4").arg(url.left(colon), user, password, url.mid(colon + 1)).toUtf8();
                gboolean added = FALSE;
                g_signal_emit_by_name(m_webrtc, "add-turn-server", uri.constData(), &added);
            }
        }
    }

    QCoro::Task<platform::WebRtcSessionDescription> createDescription(const char *action, const char *type)
    {
        if (m_closed)
            throw std::runtime_error("the peer connection is closed");
        GstElement *webrtc = GST_ELEMENT(gst_object_ref(m_webrtc));
        const PromiseResult result = co_await runPromise(
            [webrtc, action](GstPromise *promise) { g_signal_emit_by_name(webrtc, action, nullptr, promise); }, type);
        gst_object_unref(webrtc);
        if (!result.ok)
            throw std::runtime_error(QStringLiteral("%1: %2").arg(QLatin1String(action), result.error).toStdString());
        co_return platform::WebRtcSessionDescription{QString::fromLatin1(type), result.sdp};
    }

    QCoro::Task<void> setDescription(const char *action, platform::WebRtcSessionDescription description)
    {
        if (m_closed)
            throw std::runtime_error("the peer connection is closed");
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
            nullptr);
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
        platform::WebRtcIceCandidate value{QString::fromUtf8(candidate), std::nullopt, int(mline)};
        value.sdpMid = QString::number(mline);
        QMetaObject::invokeMethod(&self->m_context, [self, value] {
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

    static GstPadProbeReturn onRemoteBuffer(GstPad *, GstPadProbeInfo *, gpointer data)
    {
        static_cast<GstRemoteTrack *>(data)->noteBuffer();
        return GST_PAD_PROBE_OK;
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
            ? QStringLiteral("queue ! rtpopusdepay name=depay ! opusdec ! audioconvert ! audioresample ! %1")
                  .arg(self->m_fakeAudioOut ? QStringLiteral("fakesink sync=false") : QStringLiteral("autoaudiosink"))
            : QStringLiteral("queue ! rtpvp8depay name=depay ! vp8dec ! videoconvert ! video/x-raw,format=RGBx ! "
                             "appsink name=frames max-buffers=2 drop=true sync=false");
        GstElement *branch = gst_parse_bin_from_description(description.toUtf8().constData(), TRUE, nullptr);
        if (!branch)
            return;
        auto track = std::make_shared<GstRemoteTrack>(QUuid::createUuid().toString(QUuid::WithoutBraces),
            audio ? WebRtcTrackKind::audio : WebRtcTrackKind::video);
        GstElement *depay = gst_bin_get_by_name(GST_BIN(branch), "depay");
        GstPad *depaySource = gst_element_get_static_pad(depay, "src");
        // The track outlives the probe: the pipeline stops before the connection lets go of it.
        gst_pad_add_probe(depaySource, GST_PAD_PROBE_TYPE_BUFFER, onRemoteBuffer, track.get(), nullptr);
        gst_object_unref(depaySource);
        gst_object_unref(depay);
        if (!audio)
            feedFrames(branch, track.get());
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

GstWebRtcSettings GstWebRtcSettings::fromEnvironment()
{
    GstWebRtcSettings settings;
    settings.testSources = qEnvironmentVariable("VESK_WEBRTC_TEST_SOURCES") == QLatin1String("1");
    return settings;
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
    co_return std::make_shared<GstPeerConnection>(configuration, m_settings.testSources);
}

QCoro::Task<std::shared_ptr<platform::WebRtcMediaStream>> GstWebRtcPlugin::getUserMedia(
    platform::WebRtcMediaConstraints constraints)
{
    ensureGstInitialised();
    auto stream = std::make_shared<platform::WebRtcMediaStream>(QStringLiteral("local-%1").arg(++m_streams));
    if (constraints.audio) {
        if (!m_settings.testSources && QMediaDevices::audioInputs().isEmpty())
            throw platform::WebRtcCaptureError(WebRtcTrackKind::audio, QStringLiteral("no microphone"));
        stream->addTrack(std::make_shared<GstLocalTrack>(WebRtcTrackKind::audio,
            m_settings.testSources ? QStringLiteral("audiotestsrc is-live=true wave=sine freq=440")
                                   : QStringLiteral("autoaudiosrc")));
    }
    if (constraints.video) {
        if (!m_settings.testSources && QMediaDevices::videoInputs().isEmpty())
            throw platform::WebRtcCaptureError(WebRtcTrackKind::video, QStringLiteral("no camera"));
        stream->addTrack(std::make_shared<GstLocalTrack>(WebRtcTrackKind::video,
            m_settings.testSources
                ? QStringLiteral(
                    "videotestsrc is-live=true pattern=ball ! video/x-raw,width=320,height=240,framerate=15/1")
                : QStringLiteral("v4l2src ! videoconvert ! videoscale ! video/x-raw,width=640,height=480")));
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

} // namespace vesk::host

extern "C" __attribute__((visibility("default"))) vesk::platform::WebRtcPlugin *vesk_media_webrtc()
{
    return new vesk::host::GstWebRtcPlugin(vesk::host::GstWebRtcSettings::fromEnvironment());
}
