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

// Plays through Qt Multimedia's QMediaPlayer to the default audio output of the moment. It lives in
// the VeskMedia library, which the host opens with the first sound (LazyAudioPlaybackPlugin): Qt
// Multimedia brings PulseAudio and its codecs, which a start without sound should not load. The
// player is made on first use as well. A play fails at once when there is no audio output, and when
// its sound has not started after `loadLimit`; a sound effect fails when its source is still loading
// after `loadLimit`. Every report carries the number of the source it is about. A source reports its
// end only once it has played: an end before its position moved is the player's (see
// playCurrentSource), and the play starts the source again.
class QtAudioPlaybackPlugin final : public platform::AudioPlaybackPlugin {
public:
    explicit QtAudioPlaybackPlugin(std::chrono::milliseconds loadLimit = std::chrono::seconds(10));
    ~QtAudioPlaybackPlugin() override;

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
    void ensurePlayer();
    void useDefaultOutput();
    void startNewSource(quint64 number);
    void stopPlayer();
    // Ends the play and lets go of the player with its source (see stop()).
    enum class Release { now, later };
    void releasePlayer(Release release);
    void publish(platform::AudioPlaybackStatus::State state);
    QCoro::Task<void> playCurrentSource(quint64 generation);

    std::unique_ptr<QMediaPlayer> m_player;
    QAudioOutput *m_output = nullptr; // the player's child, made and let go with it
    std::unique_ptr<QBuffer> m_bytes; // the data behind a playBytes source, alive while it plays
    std::map<int, std::function<void(const platform::AudioPlaybackStatus &)>> m_listeners;
    platform::AudioPlaybackStatus m_status;
    std::chrono::milliseconds m_loadLimit;
    quint64 m_generation = 0;
    quint64 m_lastSource = 0;
    int m_nextListenerId = 1;
    bool m_stopRequested = false;
    // The current source's position has moved from its start since it (last) began to play.
    bool m_moved = false;
    // The player ended the current source before it played; the play starts it again.
    bool m_falseEnd = false;
};

} // namespace vesk::host

// VeskMedia's entry: a new player, owned by the caller.
extern "C" vesk::platform::AudioPlaybackPlugin *vesk_media_audio_playback();
