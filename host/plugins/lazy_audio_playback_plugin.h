#pragma once

#include "vesk/platform/audio_playback.h"

#include <functional>
#include <map>
#include <memory>

namespace vesk::host {

// The audio playback channel as registered at start: it opens the player (VeskMedia, with Qt
// Multimedia, PulseAudio and their codecs) only when the first sound is played or a sound effect
// is made, so a start that plays nothing loads none of it. Listeners subscribed before that are
// kept here and hear the player once it exists; pause and stop before it have nothing to do.
class LazyAudioPlaybackPlugin final : public platform::AudioPlaybackPlugin {
public:
    // Makes the player, or answers null and why.
    using Loader = std::function<std::unique_ptr<platform::AudioPlaybackPlugin>(QString *error)>;

    explicit LazyAudioPlaybackPlugin(Loader loader);
    ~LazyAudioPlaybackPlugin() override;

    QCoro::Task<void> play(QUrl source) override;
    QCoro::Task<void> playBytes(QByteArray data, QString mimeType) override;
    // The player's; 0 before it is made.
    [[nodiscard]] quint64 currentSource() const override;
    void pause() override;
    void stop() override;
    int subscribe(std::function<void(const platform::AudioPlaybackStatus &)> listener) override;
    void unsubscribe(int id) override;
    std::unique_ptr<platform::SoundEffect> createSoundEffect() override;

    [[nodiscard]] bool isLoaded() const { return m_player != nullptr; }

private:
    // The player, made at the first call; null (and why) when it cannot be.
    platform::AudioPlaybackPlugin *player(QString *error);

    Loader m_loader;
    std::unique_ptr<platform::AudioPlaybackPlugin> m_player;
    QString m_loadError;
    bool m_tried = false;
    int m_forwarding = 0;
    std::map<int, std::function<void(const platform::AudioPlaybackStatus &)>> m_listeners;
    int m_nextListenerId = 1;
};

// Opens VeskMedia beside the executable (or where the build put it) and makes its player; the
// library stays loaded for the life of the process.
[[nodiscard]] LazyAudioPlaybackPlugin::Loader mediaLibraryLoader();

} // namespace vesk::host
