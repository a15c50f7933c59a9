#pragma once

#include "vesk/platform/audio_recording.h"
#include "vesk/platform/raw_sound_output.h"

// Plugin kinds whose implementations come with the features that use them. Until then each
// answers every call with PluginUnavailableError, never with a pretended success.
namespace vesk::host {

class UnavailableRawSoundOutputPlugin final : public platform::RawSoundOutputPlugin {
public:
    void start(int sampleRate, int channelCount) override;
    void feed(const QByteArray &pcm) override;
    void stop() override;
};

class UnavailableAudioRecordingPlugin final : public platform::AudioRecordingPlugin {
public:
    QCoro::Task<void> start(QString filePath) override;
    QCoro::Task<QString> stop() override;
};

} // namespace vesk::host
