#pragma once

#include "vesk/platform/audio_playback.h"

#include <QTimer>

#include <chrono>
#include <map>
#include <memory>
#include <optional>
#include <string>

namespace vesk::host {

class ChangeRelay;
class SourcePipeline;
struct PipelineEvent;

// Plays each source through a GStreamer playbin of its own to the default audio output of the
// moment (PulseAudio). It lives in the VeskMedia library, which the host opens with the first sound
// (LazyAudioPlaybackPlugin): GStreamer, Qt Multimedia and PulseAudio are not loaded by a start
// without sound, and GStreamer is set up with the first play. The program's thread never waits for
// GStreamer's streaming threads while they may wait for it: the pipeline's messages are queued
// where they are posted and read on the program's thread (SourcePipeline), position and duration
// are asked on a timer, and nothing is seeked. A play fails at once when there is no audio output,
// and when its sound has not started after `loadLimit`; a sound effect fails when its source is
// still loading after `loadLimit`. Every report carries the number of the source it is about. A
// source reports its end once, and only once it has played: an end before its position moved is
// taken for no end, and the play starts the source again (see playCurrentSource).
class GstAudioPlaybackPlugin final : public platform::AudioPlaybackPlugin {
public:
    explicit GstAudioPlaybackPlugin(std::chrono::milliseconds loadLimit = std::chrono::seconds(10));
    ~GstAudioPlaybackPlugin() override;

    QCoro::Task<void> play(QUrl source) override;
    QCoro::Task<void> playBytes(QByteArray data, QString mimeType) override;
    [[nodiscard]] quint64 currentSource() const override;
    void pause() override;
    void stop() override;
    int subscribe(std::function<void(const platform::AudioPlaybackStatus &)> listener) override;
    void unsubscribe(int id) override;
    // A QSoundEffect on the default output, made when its first sound is played.
    std::unique_ptr<platform::SoundEffect> createSoundEffect() override;

private:
    // What a play plays: a URL for the pipeline's own source, or bytes in memory.
    struct Source {
        QUrl url;
        QByteArray bytes;
    };

    QCoro::Task<void> playSource(quint64 number, Source source);
    QCoro::Task<void> playCurrentSource(quint64 generation);
    void startNewSource(quint64 number, Source source);
    void startPipeline();
    void onPipelineEvent(const PipelineEvent &event);
    void onEnd();
    void updateProgress();
    void publish(platform::AudioPlaybackStatus::State state);
    void endPlay();
    void releasePipeline();

    std::unique_ptr<ChangeRelay> m_change;
    std::unique_ptr<SourcePipeline> m_pipeline;
    Source m_source;
    // The PulseAudio sink the current source plays to: the default output when its play began.
    QByteArray m_device;
    // Asks the pipeline for its position and duration while it plays.
    QTimer m_progress;
    std::map<int, std::function<void(const platform::AudioPlaybackStatus &)>> m_listeners;
    platform::AudioPlaybackStatus m_status;
    std::chrono::milliseconds m_loadLimit;
    quint64 m_generation = 0;
    quint64 m_lastSource = 0;
    int m_nextListenerId = 1;
    // A play of the current source is under way: its reports count.
    bool m_running = false;
    // The current source has prerolled (its pipeline reached its first sample).
    bool m_loaded = false;
    // The current source's position has moved from its start since it (last) began to play.
    bool m_moved = false;
    // The current source ended, and its end was reported.
    bool m_ended = false;
    // The current source ended before it played: not reported, the play starts it again.
    bool m_falseEnd = false;
    // Why the current source cannot be played, once its pipeline said so.
    std::optional<std::string> m_failure;
};

} // namespace vesk::host

// VeskMedia's entry: a new player, owned by the caller.
extern "C" vesk::platform::AudioPlaybackPlugin *vesk_media_audio_playback();
