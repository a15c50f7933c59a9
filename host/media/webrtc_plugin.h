#pragma once

#include "vesk/platform/webrtc.h"

namespace vesk::host {

struct GstWebRtcSettings {
    // Test patterns instead of the microphone and camera, and remote sound into a fake sink.
    bool testSources = false;
    // With test patterns: which of the two devices the machine has (a capture of a missing one
    // fails as on a machine without it).
    bool testMicrophone = true;
    bool testCamera = true;
    // GStreamer source descriptions in place of the microphone's or the camera's (a device that
    // is busy or breaks down mid-call, for tests); empty: the usual source.
    QString microphoneSource{};
    QString cameraSource{};
    // How long webrtcbin may take to answer an offer, an answer or a description before the
    // step counts as failed (tests on a loaded machine give it their machine's share).
    int negotiationTimeoutMs = 10000;
    // Environment: VESK_WEBRTC_TEST_SOURCES=1.
    [[nodiscard]] static GstWebRtcSettings fromEnvironment();
};

// The ICE servers of a call as webrtcbin takes them: one STUN server (its ICE agent holds one;
// the first of the list, which is the preferred) and every TURN URL with its credentials.
struct GstIceServers {
    QByteArray stunServer;
    QList<QByteArray> turnServers;
    bool operator==(const GstIceServers &) const = default;
};
[[nodiscard]] GstIceServers gstIceServers(const QVariantList &servers);

// Peer connections over GStreamer's webrtcbin (Opus audio, VP8 video). Every GStreamer callback
// hops to the GUI thread before it reaches App; a connection may be closed from inside one.
// Remote video, and a camera's own frames for the learner's preview, go to the QVideoSink given
// to its track; remote sound goes to the default output.
// It lives in VeskMedia with the audio player: the host opens it with the first use
// (LazyWebRtcPlugin), so that Qt Multimedia and GStreamer load only then.
class GstWebRtcPlugin final : public platform::WebRtcPlugin {
public:
    explicit GstWebRtcPlugin(GstWebRtcSettings settings);

    QCoro::Task<std::shared_ptr<platform::WebRtcPeerConnection>> createPeerConnection(
        QVariantMap configuration) override;
    QCoro::Task<std::shared_ptr<platform::WebRtcMediaStream>> getUserMedia(
        platform::WebRtcMediaConstraints constraints) override;
    // One camera at most on a desktop: nothing to switch to.
    QCoro::Task<void> switchCamera(std::shared_ptr<platform::WebRtcTrack> videoTrack) override;
    // The desktop has no earpiece: sound always goes to the default output.
    bool setSpeakerphoneEnabled(bool enabled) override;

    // How many samples of a partner's audio track were decoded with a level above silence: what
    // the learner really hears. 0 for any other track.
    [[nodiscard]] static qint64 audibleSamples(const platform::WebRtcTrack &track);
    // Where a partner's track's receiving branch and its connection's pipeline stand, in GStreamer's
    // names ("branch PLAYING, pipeline PLAYING"; a state change under way adds its pending state):
    // what to look at when the media does not come. Empty for any other track.
    [[nodiscard]] static QString receivingStateOf(const platform::WebRtcTrack &track);
    // Whether messages wait unread on the bus of a connection's pipeline (never: the engine reads
    // each as it is posted).
    [[nodiscard]] static bool hasPendingBusMessages(const platform::WebRtcPeerConnection &connection);

private:
    GstWebRtcSettings m_settings;
    int m_streams = 0;
};

} // namespace vesk::host

// VeskMedia's entry: the plugin with the settings of the environment.
extern "C" vesk::platform::WebRtcPlugin *vesk_media_webrtc();
