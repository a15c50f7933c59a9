#pragma once

#include "vesk/platform/audio_playback.h"

#include <QCoroTask>
#include <QString>

#include <functional>
#include <map>
#include <memory>

namespace vesk {

// The short sounds that answer the learner in the grammar QCM and the vocabulary quiz.
enum class FeedbackSound { success, failure, complete };

// The sound's bundled asset ("assets/sounds/success.wav"; the resource ":/assets/...").
[[nodiscard]] QString feedbackSoundAsset(FeedbackSound sound);

// One sound effect per asset, made on first use and kept loaded for replays.
class AudioFeedbackPlayer {
public:
    using EffectFactory = std::function<std::unique_ptr<platform::SoundEffect>()>;

    // Without a factory the effects come from the audio playback plugin.
    AudioFeedbackPlayer();
    explicit AudioFeedbackPlayer(EffectFactory createEffect);
    AudioFeedbackPlayer(const AudioFeedbackPlayer &) = delete;
    AudioFeedbackPlayer &operator=(const AudioFeedbackPlayer &) = delete;

    // Plays the asset from its beginning at volume 0.7, cutting off the same sound still playing.
    // Completes when the sound has played; throws when it cannot be played.
    [[nodiscard]] QCoro::Task<void> play(QString assetPath);
    // Releases every effect, one after another, then forgets them.
    [[nodiscard]] QCoro::Task<void> dispose();

    [[nodiscard]] std::size_t playerCount() const { return m_players.size(); }

private:
    EffectFactory m_createEffect;
    std::map<QString, std::shared_ptr<platform::SoundEffect>> m_players;
};

// Plays the feedback sounds while the learner has them switched on. Playback is never awaited and
// never fails towards the caller: a missing asset or output leaves the exercise silent.
class FeedbackSoundService {
public:
    FeedbackSoundService(std::shared_ptr<AudioFeedbackPlayer> player, std::function<bool()> isEnabled);

    void play(FeedbackSound sound);
    // success for a correct answer, else failure.
    void answer(bool correct);
    // complete for a finished session or quiz that scored 60 % or more.
    void sessionFinished(int scorePercent);
    [[nodiscard]] QCoro::Task<void> dispose();

    // The name of the detached plays, for tests that wait for them.
    static inline const QString playTaskName = QStringLiteral("feedback sound");

private:
    std::shared_ptr<AudioFeedbackPlayer> m_player;
    std::function<bool()> m_isEnabled;
};

} // namespace vesk
