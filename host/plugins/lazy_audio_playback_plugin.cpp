/*
 * Stands in for the audio player from start-up and opens the real one at the first request for
 * sound. play, playBytes and createSoundEffect go through player(), which runs the loader once and
 * remembers the outcome, failure included. pause, stop and currentSource look at m_player directly
 * and so cause no load. Listeners live in this object's own map, and one subscription on the real
 * player passes each status on to them.
 */
#include "plugins/lazy_audio_playback_plugin.h"

#include "plugins/host_library.h"
#include "plugins/plugin_registrations.h"

namespace vesk::host {

LazyAudioPlaybackPlugin::LazyAudioPlaybackPlugin(Loader loader)
    : m_loader(std::move(loader))
{
}

LazyAudioPlaybackPlugin::~LazyAudioPlaybackPlugin()
{
    // The forwarding callback captures this. Members are destroyed in reverse order, m_listeners
    // before m_player, so a status sent while the player shuts down would otherwise reach a map
    // that is already gone.
    if (m_player)
        m_player->unsubscribe(m_forwarding);
}

platform::AudioPlaybackPlugin *LazyAudioPlaybackPlugin::player(QString *error)
{
    if (!m_tried) {
        // Set before the loader runs, so a failed load is not repeated: later calls get the same
        // null and the same m_loadError.
        m_tried = true;
        m_player = m_loader ? m_loader(&m_loadError) : nullptr;
        if (m_player) {
            m_forwarding = m_player->subscribe([this](const platform::AudioPlaybackStatus &status) {
                // A listener may unsubscribe itself: walk a copy.
                const auto listeners = m_listeners;
                // Because of the copy, if listener 1 unsubscribes listener 2 during this round, 2
                // still hears this status and is gone from the next.
                for (const auto &[id, listener] : listeners)
                    listener(status);
            });
        } else if (m_loadError.isEmpty()) {
            m_loadError = QStringLiteral("no audio player");
        }
    }
    if (!m_player && error)
        *error = m_loadError;
    return m_player.get();
}

QCoro::Task<void> LazyAudioPlaybackPlugin::play(QUrl source)
{
    QString error;
    platform::AudioPlaybackPlugin *target = player(&error);
    // This is a coroutine, so the error reaches the caller when the task is awaited, not from the
    // call itself.
    if (!target)
        throw platform::AudioPlaybackError(error.toStdString());
    co_await target->play(std::move(source));
}

QCoro::Task<void> LazyAudioPlaybackPlugin::playBytes(QByteArray data, QString mimeType)
{
    QString error;
    platform::AudioPlaybackPlugin *target = player(&error);
    if (!target)
        throw platform::AudioPlaybackError(error.toStdString());
    co_await target->playBytes(std::move(data), std::move(mimeType));
}

quint64 LazyAudioPlaybackPlugin::currentSource() const
{
    return m_player ? m_player->currentSource() : 0;
}

void LazyAudioPlaybackPlugin::pause()
{
    if (m_player)
        m_player->pause();
}

void LazyAudioPlaybackPlugin::stop()
{
    if (m_player)
        m_player->stop();
}

int LazyAudioPlaybackPlugin::subscribe(std::function<void(const platform::AudioPlaybackStatus &)> listener)
{
    // Ids count 1, 2, 3 and are not reused after an unsubscribe. They are separate from
    // m_forwarding, which is the player's own id.
    const int id = m_nextListenerId++;
    m_listeners.emplace(id, std::move(listener));
    return id;
}

void LazyAudioPlaybackPlugin::unsubscribe(int id)
{
    m_listeners.erase(id);
}

std::unique_ptr<platform::SoundEffect> LazyAudioPlaybackPlugin::createSoundEffect()
{
    QString error;
    platform::AudioPlaybackPlugin *target = player(&error);
    if (!target)
        throw platform::PluginUnavailableError(platform::channels::audioPlayback, error);
    return target->createSoundEffect();
}

LazyAudioPlaybackPlugin::Loader mediaLibraryLoader()
{
    return [](QString *error) -> std::unique_ptr<platform::AudioPlaybackPlugin> {
        using Entry = platform::AudioPlaybackPlugin *(*)();
        QString failure;
        // The entry returns a raw pointer that the unique_ptr takes over. If the pointer is null,
        // error stays unset and player() supplies its own text.
        if (auto entry = reinterpret_cast<Entry>(mediaLibraryEntry("vesk_media_audio_playback", &failure)))
            return std::unique_ptr<platform::AudioPlaybackPlugin>(entry());
        if (error)
            *error = QStringLiteral("the audio player could not be loaded: %1").arg(failure);
        return nullptr;
    };
}

void registerAudioPlaybackPlugin(platform::PluginRegistrar &registrar)
{
    registrar.publish(
        platform::channels::audioPlayback, std::make_shared<LazyAudioPlaybackPlugin>(mediaLibraryLoader()));
}

} // namespace vesk::host
