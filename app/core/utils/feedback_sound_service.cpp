#include "core/utils/feedback_sound_service.h"

#include "core/plugins/plugin_access.h"
#include "core/utils/run_detached.h"

#include "vesk/platform/channels.h"

namespace vesk {

namespace {

constexpr double feedbackVolume = 0.7;
// A session passes from this score on; below it no completion sound.
constexpr int completionScorePercent = 60;

std::unique_ptr<platform::SoundEffect> pluginEffect()
{
    return pluginRegistry()
        .require<platform::AudioPlaybackPlugin>(platform::channels::audioPlayback)
        .createSoundEffect();
}

// Playback failures end here: the exercise goes on silently.
QCoro::Task<void> playQuietly(std::shared_ptr<AudioFeedbackPlayer> player, QString assetPath)
{
    try {
        co_await player->play(assetPath);
    } catch (...) {
    }
}

} // namespace

QString feedbackSoundAsset(FeedbackSound sound)
{
    switch (sound) {
    case FeedbackSound::success:
        return QStringLiteral("assets/sounds/success.wav");
    case FeedbackSound::failure:
        return QStringLiteral("assets/sounds/failure.wav");
    case FeedbackSound::complete:
        return QStringLiteral("assets/sounds/complete.wav");
    }
    return {};
}

AudioFeedbackPlayer::AudioFeedbackPlayer()
    : AudioFeedbackPlayer(pluginEffect)
{
}

AudioFeedbackPlayer::AudioFeedbackPlayer(EffectFactory createEffect)
    : m_createEffect(std::move(createEffect))
{
}

QCoro::Task<void> AudioFeedbackPlayer::play(QString assetPath)
{
    auto found = m_players.find(assetPath);
    if (found == m_players.end())
        found = m_players.emplace(assetPath, std::shared_ptr<platform::SoundEffect>(m_createEffect())).first;
    // Kept by this play: a dispose meanwhile releases the effect but must not free it under us.
    const std::shared_ptr<platform::SoundEffect> effect = found->second;
    effect->stop();
    co_await effect->play(QUrl(QStringLiteral("qrc:/") + assetPath), feedbackVolume);
}

QCoro::Task<void> AudioFeedbackPlayer::dispose()
{
    const auto players = std::exchange(m_players, {});
    for (const auto &[asset, effect] : players)
        co_await effect->release();
}

FeedbackSoundService::FeedbackSoundService(std::shared_ptr<AudioFeedbackPlayer> player, std::function<bool()> isEnabled)
    : m_player(std::move(player))
    , m_isEnabled(std::move(isEnabled))
{
}

void FeedbackSoundService::play(FeedbackSound sound)
{
    if (!m_isEnabled || !m_isEnabled())
        return;
    runDetached(playQuietly(m_player, feedbackSoundAsset(sound)), playTaskName, m_player);
}

void FeedbackSoundService::answer(bool correct)
{
    play(correct ? FeedbackSound::success : FeedbackSound::failure);
}

void FeedbackSoundService::sessionFinished(int scorePercent)
{
    if (scorePercent >= completionScorePercent)
        play(FeedbackSound::complete);
}

QCoro::Task<void> FeedbackSoundService::dispose()
{
    co_await m_player->dispose();
}

} // namespace vesk
