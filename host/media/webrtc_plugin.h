#pragma once

#include "vesk/platform/webrtc.h"

namespace vesk::host {

struct GstWebRtcSettings {
    // Test patterns instead of the microphone and camera, and remote sound into a fake sink.
    bool testSources = false;
    // Environment: VESK_WEBRTC_TEST_SOURCES=1.
    [[nodiscard]] static GstWebRtcSettings fromEnvironment();
};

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

private:
    GstWebRtcSettings m_settings;
    int m_streams = 0;
};

} // namespace vesk::host

// VeskMedia's entry: the plugin with the settings of the environment.
extern "C" vesk::platform::WebRtcPlugin *vesk_media_webrtc();
