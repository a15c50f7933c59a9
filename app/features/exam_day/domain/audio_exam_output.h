#pragma once

#include "vesk/platform/audio_playback.h"

#include <QCoroTask>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

namespace vesk {

// The sound of the Hören block, over the audio playback plugin. Only http(s) URLs and files
// inside the listening audio cache are played, whatever a grant's URL says.
class AudioExamOutput {
public:
    // `cacheFolder`: the audio cache's folder, empty when unknown (then only http(s) plays).
    AudioExamOutput(platform::AudioPlaybackPlugin &player, QString cacheFolder);
    ~AudioExamOutput();
    AudioExamOutput(const AudioExamOutput &) = delete;
    AudioExamOutput &operator=(const AudioExamOutput &) = delete;

    // Over the registered plugin and the listening audio cache's folder.
    [[nodiscard]] static std::shared_ptr<AudioExamOutput> fromRegistry();

    // Completes at the end of the recording or on stop; throws when the recording cannot be
    // played (std::invalid_argument for a URL it must not open, AudioPlaybackError from the player).
    [[nodiscard]] QCoro::Task<void> play(QString url);
    void stop();
    // Stops and lets go of every listener; later calls do nothing.
    void dispose();

    // Completion, position and duration arrive as the player's status, of whatever the player
    // plays: only those whose source is lastPlay() are about the recording this output started.
    [[nodiscard]] int subscribe(std::function<void(const platform::AudioPlaybackStatus &)> listener);
    void unsubscribe(int id);
    // The player's number for the source of the last play(), from the moment that play began;
    // none before the first, and while a play is handing its source to the player.
    [[nodiscard]] std::optional<quint64> lastPlay() const { return m_lastPlay; }

private:
    platform::AudioPlaybackPlugin *m_player;
    QString m_cacheFolder;
    QList<int> m_subscriptions;
    std::optional<quint64> m_lastPlay;
};

} // namespace vesk
