#pragma once

#include "vesk/platform/audio_recording.h"
#include "vesk/platform/raw_sound_output.h"
#include "vesk/platform/webrtc.h"

// Plugin kinds whose implementations come with the features that use them. Until then each
// answers every call with PluginUnavailableError, never with a pretended success.
namespace vesk::host {

class UnavailableRawSoundOutputPlugin final : public platform::RawSoundOutputPlugin {
public:
    void start(int sampleRate, int channelCount) override;
    void feed(const QByteArray &pcm) override;
    void stop() override;
};

class UnavailableWebRtcPlugin final : public platform::WebRtcPlugin {
public:
    QCoro::Task<std::shared_ptr<platform::WebRtcPeerConnection>> createPeerConnection(
        QVariantMap configuration) override;
    QCoro::Task<std::shared_ptr<platform::WebRtcMediaStream>> getUserMedia(
        platform::WebRtcMediaConstraints constraints) override;
    QCoro::Task<void> switchCamera(std::shared_ptr<platform::WebRtcTrack> videoTrack) override;
    bool setSpeakerphoneEnabled(bool enabled) override;
};

class UnavailableAudioRecordingPlugin final : public platform::AudioRecordingPlugin {
public:
    QCoro::Task<void> start(QString filePath) override;
    QCoro::Task<QString> stop() override;
};

} // namespace vesk::host
