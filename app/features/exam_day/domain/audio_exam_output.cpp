#include "features/exam_day/domain/audio_exam_output.h"

#include "core/plugins/plugin_access.h"
#include "features/listening/presentation/listening_exercise_body_rules.h"
#include "features/listening/services/listening_audio_cache.h"
#include "vesk/platform/channels.h"

#include <QDebug>

#include <utility>

namespace vesk {

AudioExamOutput::AudioExamOutput(platform::AudioPlaybackPlugin &player, QString cacheFolder)
    : m_player(&player)
    , m_cacheFolder(std::move(cacheFolder))
{
}

AudioExamOutput::~AudioExamOutput()
{
    dispose();
}

std::shared_ptr<AudioExamOutput> AudioExamOutput::fromRegistry()
{
    QString folder;
    try {
        folder = ListeningAudioCache::folderPath();
    } catch (const std::exception &) {
        // The app's folders are unknown: only http(s) plays.
    }
    auto &player = pluginRegistry().require<platform::AudioPlaybackPlugin>(platform::channels::audioPlayback);
    return std::make_shared<AudioExamOutput>(player, folder);
}

QCoro::Task<void> AudioExamOutput::play(QString url)
{
    m_lastPlay.reset();
    if (!m_player)
        throw platform::AudioPlaybackError("the exam audio output is disposed");
    // The MIME hint of a network source is the player's own guess here: the plugin sniffs it.
    const ListeningPlayerSource source = listeningSourceForPlayable(
        ListeningPlayableSource::fromUrl(url, QStringLiteral("audio/mpeg")), m_cacheFolder);
    platform::AudioPlaybackPlugin *player = m_player;
    QCoro::Task<void> playing = player->play(source.url);
    // A task runs at once up to its first wait: the player has numbered the new source by now.
    m_lastPlay = player->currentSource();
    co_await std::move(playing);
}

void AudioExamOutput::stop()
{
    if (m_player)
        m_player->stop();
}

void AudioExamOutput::dispose()
{
    if (!m_player)
        return;
    platform::AudioPlaybackPlugin *player = std::exchange(m_player, nullptr);
    // Also runs in the destructor: a player that refuses must not end the program.
    try {
        for (int id : std::as_const(m_subscriptions))
            player->unsubscribe(id);
        player->stop();
    } catch (const std::exception &failure) {
        qWarning().noquote() << "exam audio: the player could not be stopped:" << failure.what();
    }
    m_subscriptions.clear();
}

int AudioExamOutput::subscribe(std::function<void(const platform::AudioPlaybackStatus &)> listener)
{
    if (!m_player)
        return 0;
    const int id = m_player->subscribe(std::move(listener));
    m_subscriptions.append(id);
    return id;
}

void AudioExamOutput::unsubscribe(int id)
{
    if (!m_player || !m_subscriptions.removeOne(id))
        return;
    m_player->unsubscribe(id);
}

} // namespace vesk
