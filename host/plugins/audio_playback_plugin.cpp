#include "plugins/audio_playback_plugin.h"
#include "plugins/plugin_registrations.h"

#include "vesk/platform/channels.h"

#include <QAudioOutput>
#include <QBuffer>
#include <QCoroSignal>
#include <QMediaPlayer>
#include <QMimeDatabase>

namespace vesk::host {

namespace {

using State = platform::AudioPlaybackStatus::State;

// One signal for "something about the player changed", so that a play can await its end, its
// error and a stop with one co_await.
class PlayerChange : public QObject {
    Q_OBJECT
public:
    explicit PlayerChange(QMediaPlayer *player)
    {
        connect(player, &QMediaPlayer::playbackStateChanged, this, &PlayerChange::changed);
        connect(player, &QMediaPlayer::mediaStatusChanged, this, &PlayerChange::changed);
        connect(player, &QMediaPlayer::errorOccurred, this, &PlayerChange::changed);
    }
Q_SIGNALS:
    void changed();
};

} // namespace

QtAudioPlaybackPlugin::QtAudioPlaybackPlugin() = default;

QtAudioPlaybackPlugin::~QtAudioPlaybackPlugin()
{
    ++m_generation;
    if (m_player)
        m_player->stop();
}

void QtAudioPlaybackPlugin::ensurePlayer()
{
    if (m_player)
        return;
    m_player = std::make_unique<QMediaPlayer>();
    m_output = std::make_unique<QAudioOutput>();
    m_player->setAudioOutput(m_output.get());
    QObject::connect(m_player.get(), &QMediaPlayer::positionChanged, m_player.get(), [this](qint64 position) {
        m_status.positionMs = position;
        publish(m_status.state);
    });
    QObject::connect(m_player.get(), &QMediaPlayer::durationChanged, m_player.get(), [this](qint64 duration) {
        m_status.durationMs = duration;
        publish(m_status.state);
    });
    QObject::connect(
        m_player.get(), &QMediaPlayer::playbackStateChanged, m_player.get(), [this](QMediaPlayer::PlaybackState state) {
            if (state == QMediaPlayer::PlayingState)
                publish(State::Playing);
            else if (state == QMediaPlayer::StoppedState)
                // The player reports its end of media only after this signal: a stop we did not
                // ask for, without an error, is the end of the source.
                publish(
                    m_stopRequested || m_player->error() != QMediaPlayer::NoError ? State::Stopped : State::Completed);
        });
}

void QtAudioPlaybackPlugin::publish(State state)
{
    platform::AudioPlaybackStatus next = m_status;
    next.state = state;
    m_status = next;
    // A listener may unsubscribe while it is called: call a copy.
    const auto listeners = m_listeners;
    for (const auto &[id, listener] : listeners)
        listener(next);
}

QCoro::Task<void> QtAudioPlaybackPlugin::play(QUrl source)
{
    ensurePlayer();
    const quint64 generation = ++m_generation;
    stopPlayer();
    m_player->setSource(QUrl());
    m_bytes.reset();
    m_status = {};
    m_player->setSource(source);
    co_await playCurrentSource(generation);
}

QCoro::Task<void> QtAudioPlaybackPlugin::playBytes(QByteArray data, QString mimeType)
{
    ensurePlayer();
    const quint64 generation = ++m_generation;
    stopPlayer();
    m_player->setSource(QUrl());
    m_status = {};
    m_bytes = std::make_unique<QBuffer>();
    m_bytes->setData(data);
    m_bytes->open(QIODevice::ReadOnly);
    // The name only tells the backend which decoder to try.
    const QString suffix = QMimeDatabase().mimeTypeForName(mimeType).preferredSuffix();
    m_player->setSourceDevice(m_bytes.get(), QUrl(QStringLiteral("bytes.") + suffix));
    co_await playCurrentSource(generation);
}

QCoro::Task<void> QtAudioPlaybackPlugin::playCurrentSource(quint64 generation)
{
    const PlayerChange change(m_player.get());
    QPointer<QMediaPlayer> player = m_player.get();
    player->play();
    while (player && generation == m_generation) {
        if (player->error() != QMediaPlayer::NoError)
            throw platform::AudioPlaybackError(player->errorString().toStdString());
        if (player->mediaStatus() == QMediaPlayer::InvalidMedia)
            throw platform::AudioPlaybackError("the source cannot be played");
        if (player->mediaStatus() == QMediaPlayer::EndOfMedia || player->playbackState() == QMediaPlayer::StoppedState)
            co_return;
        co_await qCoro(&change, &PlayerChange::changed);
    }
}

void QtAudioPlaybackPlugin::pause()
{
    ++m_generation;
    if (!m_player || m_player->playbackState() != QMediaPlayer::PlayingState)
        return;
    m_stopRequested = true;
    m_player->pause();
    m_stopRequested = false;
    publish(State::Stopped);
}

void QtAudioPlaybackPlugin::stop()
{
    ++m_generation;
    if (m_player)
        stopPlayer();
}

void QtAudioPlaybackPlugin::stopPlayer()
{
    m_stopRequested = true;
    m_player->stop();
    m_stopRequested = false;
}

int QtAudioPlaybackPlugin::subscribe(std::function<void(const platform::AudioPlaybackStatus &)> listener)
{
    const int id = m_nextListenerId++;
    m_listeners.emplace(id, std::move(listener));
    return id;
}

void QtAudioPlaybackPlugin::unsubscribe(int id)
{
    m_listeners.erase(id);
}

void registerAudioPlaybackPlugin(platform::PluginRegistrar &registrar)
{
    registrar.publish(platform::channels::audioPlayback, std::make_shared<QtAudioPlaybackPlugin>());
}

} // namespace vesk::host

#include "audio_playback_plugin.moc"
