#pragma once

#include "vesk/platform/audio_playback.h"

#include <QPointer>

#include <chrono>
#include <map>
#include <memory>

class QAudioOutput;
class QBuffer;
class QMediaPlayer;

namespace vesk::host {

// Plays through Qt Multimedia's QMediaPlayer to the default audio output. The player is made on
// first use, so that registering the plugin costs nothing when no sound is ever played. A play or
// sound effect whose source is still loading after `loadLimit` fails.
class QtAudioPlaybackPlugin final : public platform::AudioPlaybackPlugin {
public:
    explicit QtAudioPlaybackPlugin(std::chrono::milliseconds loadLimit = std::chrono::seconds(10));
    ~QtAudioPlaybackPlugin() override;

    QCoro::Task<void> play(QUrl source) override;
    QCoro::Task<void> playBytes(QByteArray data, QString mimeType) override;
    void pause() override;
    void stop() override;
    int subscribe(std::function<void(const platform::AudioPlaybackStatus &)> listener) override;
    void unsubscribe(int id) override;
    // A QSoundEffect on the default output, made when its first sound is played.
    std::unique_ptr<platform::SoundEffect> createSoundEffect() override;

private:
    void ensurePlayer();
    void stopPlayer();
    void publish(platform::AudioPlaybackStatus::State state);
    QCoro::Task<void> playCurrentSource(quint64 generation);

    std::unique_ptr<QMediaPlayer> m_player;
    std::unique_ptr<QAudioOutput> m_output;
    std::unique_ptr<QBuffer> m_bytes; // the data behind a playBytes source, alive while it plays
    std::map<int, std::function<void(const platform::AudioPlaybackStatus &)>> m_listeners;
    platform::AudioPlaybackStatus m_status;
    std::chrono::milliseconds m_loadLimit;
    quint64 m_generation = 0;
    int m_nextListenerId = 1;
    bool m_stopRequested = false;
};

} // namespace vesk::host
