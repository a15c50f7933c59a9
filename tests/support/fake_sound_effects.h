#pragma once

#include "vesk/platform/audio_playback.h"

#include <QStringList>

#include <memory>

namespace vesk::test {

// An audio playback plugin with sound effects only (its media calls throw PluginUnavailableError).
// Every effect writes what it is asked into one log, in order: "create 1", "stop 1",
// "play 1 qrc:/assets/sounds/success.wav 0.7", "release 1". A play completes at once, or throws
// AudioPlaybackError while failPlays is set.
class FakeSoundEffects final : public platform::AudioPlaybackPlugin {
public:
    QCoro::Task<void> play(QUrl source) override;
    QCoro::Task<void> playBytes(QByteArray data, QString mimeType) override;
    quint64 currentSource() const override;
    void pause() override;
    void stop() override;
    int subscribe(std::function<void(const platform::AudioPlaybackStatus &)> listener) override;
    void unsubscribe(int id) override;
    std::unique_ptr<platform::SoundEffect> createSoundEffect() override;

    [[nodiscard]] const QStringList &log() const { return m_state->log; }
    [[nodiscard]] int created() const { return m_state->created; }
    // The log's lines that start with `prefix`.
    [[nodiscard]] QStringList entries(const QString &prefix) const;
    void setFailPlays(bool fail) { m_state->failPlays = fail; }

    struct State {
        QStringList log;
        int created = 0;
        bool failPlays = false;
    };

private:
    std::shared_ptr<State> m_state = std::make_shared<State>();
};

} // namespace vesk::test
