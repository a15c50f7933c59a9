#include "media/audio_playback_plugin.h"

#include "vesk/platform/channels.h"

#include <QAudioDevice>
#include <QAudioOutput>
#include <QBuffer>
#include <QElapsedTimer>
#include <QFile>
#include <QMediaDevices>
#include <QMediaPlayer>
#include <QMimeDatabase>
#include <QSoundEffect>
#include <QTimer>

#include <coroutine>
#include <memory>
#include <optional>
#include <string>

namespace vesk::host {

namespace {

using State = platform::AudioPlaybackStatus::State;

// How often a play starts its source again after the player ended it before it played (one such
// end is the race in playCurrentSource; a source that keeps ending at its start fails the play).
constexpr int falseEndRestarts = 2;

// Wakes a wait for loading once `limit` has passed since `loading` started. A timer may fire a
// little early, so the wait checks the time itself and arms the timer again for the rest.
void armDeadline(QTimer &deadline, const QElapsedTimer &loading, std::chrono::milliseconds limit)
{
    if (!deadline.isActive())
        deadline.start(std::chrono::milliseconds(qMax<qint64>(1, limit.count() - loading.elapsed())));
}

// The file behind a local or resource URL; empty for any other source.
QString localPath(const QUrl &source)
{
    if (source.isLocalFile())
        return source.toLocalFile();
    if (source.scheme() == QLatin1String("qrc"))
        return QLatin1Char(':') + source.path();
    return {};
}

// Why a local sound effect source cannot be played, if it cannot: missing, unreadable or not a
// RIFF/WAVE file. Such a source is refused before Qt's sample cache sees it: the cache reports it
// only from its loader thread, and under load a missing file's play was seen never to end.
std::optional<std::string> unplayableWav(const QUrl &source)
{
    const QString path = localPath(source);
    if (path.isEmpty())
        return std::nullopt;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return "the sound cannot be opened: " + source.toString().toStdString();
    const QByteArray head = file.read(12);
    if (head.size() < 12 || !head.startsWith("RIFF") || head.mid(8, 4) != "WAVE")
        return "the sound is not a WAV file: " + source.toString().toStdString();
    return std::nullopt;
}

// One signal for "something changed", so that a play can await its end, its error and a stop
// with one co_await (NextChange).
class ChangeRelay : public QObject {
    Q_OBJECT
Q_SIGNALS:
    void changed();
};

// The player's changes of state and status, and its errors.
class PlayerChange : public ChangeRelay {
    Q_OBJECT
public:
    explicit PlayerChange(QMediaPlayer *player)
    {
        connect(player, &QMediaPlayer::playbackStateChanged, this, &ChangeRelay::changed);
        connect(player, &QMediaPlayer::mediaStatusChanged, this, &ChangeRelay::changed);
        connect(player, &QMediaPlayer::errorOccurred, this, &ChangeRelay::changed);
        connect(player, &QObject::destroyed, this, &ChangeRelay::changed);
    }
};

// Awaits the next change, resuming from the event loop. One change often comes as several signals
// at once (a stop: ours and the effect's; the player's end: its state and its status); only the
// first may resume the play, which may end and free its frame, or wait again, before the others
// are delivered, so the wait's state lives in the connection.
class NextChange {
public:
    explicit NextChange(ChangeRelay *relay)
        : m_relay(relay)
    {
    }

    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> waiter)
    {
        auto wait = std::make_shared<Wait>();
        wait->waiter = waiter;
        wait->connection = QObject::connect(
            m_relay, &ChangeRelay::changed, m_relay,
            [wait] {
                if (wait->resumed)
                    return;
                wait->resumed = true;
                QObject::disconnect(wait->connection);
                wait->waiter.resume();
            },
            Qt::QueuedConnection);
    }
    void await_resume() const noexcept { }

private:
    struct Wait {
        std::coroutine_handle<> waiter;
        QMetaObject::Connection connection;
        bool resumed = false;
    };

    ChangeRelay *m_relay;
};

// Low-latency playback of short WAV sounds. A play waits for the sound to load, then for its end;
// each new play or stop starts a new generation, which ends the plays of the ones before it.
// A sound that is still loading after `loadLimit` fails the play.
class QtSoundEffect final : public platform::SoundEffect {
public:
    explicit QtSoundEffect(std::chrono::milliseconds loadLimit)
        : m_loadLimit(loadLimit)
    {
    }

    ~QtSoundEffect() override
    {
        ++m_generation;
        if (m_effect)
            m_effect->stop();
    }

    QCoro::Task<void> play(QUrl source, double volume) override
    {
        if (m_released)
            throw platform::AudioPlaybackError("the sound effect was released");
        const quint64 generation = ++m_generation;
        if (const auto why = unplayableWav(source))
            throw platform::AudioPlaybackError(*why);
        ensureEffect();
        m_effect->stop();
        if (m_effect->source() != source)
            m_effect->setSource(source);
        m_effect->setVolume(float(qBound(0.0, volume, 1.0)));
        // The relay, not the effect: a release deletes the effect while this play waits. The
        // caller keeps `this` alive until the play completes.
        ChangeRelay *change = m_change.get();
        QElapsedTimer loading;
        loading.start();
        QTimer deadline;
        deadline.setSingleShot(true);
        QObject::connect(&deadline, &QTimer::timeout, change, &ChangeRelay::changed);
        while (current(generation) && m_effect->status() == QSoundEffect::Loading) {
            if (loading.elapsed() >= m_loadLimit.count())
                throw platform::AudioPlaybackError(
                    "the sound did not load in time: " + source.toString().toStdString());
            armDeadline(deadline, loading, m_loadLimit);
            co_await NextChange(change);
        }
        deadline.stop();
        if (!current(generation))
            co_return;
        if (m_effect->status() != QSoundEffect::Ready)
            throw platform::AudioPlaybackError("the sound cannot be played: " + source.toString().toStdString());
        m_effect->play();
        while (current(generation) && m_effect->isPlaying())
            co_await NextChange(change);
    }

    void stop() override
    {
        ++m_generation;
        if (m_effect)
            m_effect->stop();
        Q_EMIT m_change->changed();
    }

    QCoro::Task<void> release() override
    {
        ++m_generation;
        m_released = true;
        if (m_effect) {
            m_effect->stop();
            QObject::disconnect(m_effect.get(), nullptr, m_change.get(), nullptr);
            m_effect.reset();
        }
        Q_EMIT m_change->changed();
        co_return;
    }

private:
    [[nodiscard]] bool current(quint64 generation) const { return m_effect && generation == m_generation; }

    void ensureEffect()
    {
        if (m_effect)
            return;
        m_effect = std::make_unique<QSoundEffect>();
        QObject::connect(m_effect.get(), &QSoundEffect::statusChanged, m_change.get(), &ChangeRelay::changed);
        QObject::connect(m_effect.get(), &QSoundEffect::playingChanged, m_change.get(), &ChangeRelay::changed);
    }

    std::chrono::milliseconds m_loadLimit;
    // Wakes the plays of this effect: its loading and playing changes, and a stop or release that
    // makes a play obsolete.
    std::unique_ptr<ChangeRelay> m_change = std::make_unique<ChangeRelay>();
    std::unique_ptr<QSoundEffect> m_effect;
    quint64 m_generation = 0;
    bool m_released = false;
};

} // namespace

QtAudioPlaybackPlugin::QtAudioPlaybackPlugin(std::chrono::milliseconds loadLimit)
    : m_loadLimit(loadLimit)
{
}

QtAudioPlaybackPlugin::~QtAudioPlaybackPlugin()
{
    ++m_generation;
    releasePlayer(Release::now);
}

void QtAudioPlaybackPlugin::ensurePlayer()
{
    if (m_player)
        return;
    m_player = std::make_unique<QMediaPlayer>();
    m_output = new QAudioOutput(m_player.get());
    m_player->setAudioOutput(m_output);
    QObject::connect(m_player.get(), &QMediaPlayer::positionChanged, m_player.get(), [this](qint64 position) {
        m_status.positionMs = position;
        m_moved = m_moved || position > 0;
        publish(m_status.state);
    });
    QObject::connect(m_player.get(), &QMediaPlayer::durationChanged, m_player.get(), [this](qint64 duration) {
        m_status.durationMs = duration;
        publish(m_status.state);
    });
    QObject::connect(
        m_player.get(), &QMediaPlayer::playbackStateChanged, m_player.get(), [this](QMediaPlayer::PlaybackState state) {
            if (state == QMediaPlayer::PlayingState) {
                publish(State::Playing);
            } else if (state == QMediaPlayer::StoppedState) {
                // The player reports its end of media only after this signal: a stop we did not
                // ask for, without an error, is the end of the source, once it has played. An end
                // before the position moved from the start of a source with a length is the
                // player's false end (see playCurrentSource): nothing is reported, the play starts
                // the source again.
                if (m_stopRequested || m_player->error() != QMediaPlayer::NoError)
                    publish(State::Stopped);
                else if (!m_moved && m_player->duration() > 0)
                    m_falseEnd = true;
                else
                    publish(State::Completed);
            }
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
    const quint64 number = ++m_lastSource;
    // A missing local file fails at once rather than through the player's backend.
    if (const QString path = localPath(source); !path.isEmpty() && !QFile::exists(path))
        throw platform::AudioPlaybackError("the source does not exist: " + source.toString().toStdString());
    ensurePlayer();
    const quint64 generation = ++m_generation;
    startNewSource(number);
    m_bytes.reset();
    m_player->setSource(source);
    co_await playCurrentSource(generation);
}

QCoro::Task<void> QtAudioPlaybackPlugin::playBytes(QByteArray data, QString mimeType)
{
    const quint64 number = ++m_lastSource;
    ensurePlayer();
    const quint64 generation = ++m_generation;
    startNewSource(number);
    m_bytes = std::make_unique<QBuffer>();
    m_bytes->setData(data);
    m_bytes->open(QIODevice::ReadOnly);
    // The name only tells the backend which decoder to try.
    const QString suffix = QMimeDatabase().mimeTypeForName(mimeType).preferredSuffix();
    m_player->setSourceDevice(m_bytes.get(), QUrl(QStringLiteral("bytes.") + suffix));
    co_await playCurrentSource(generation);
}

// The default output of the moment, for the player's output; an error when there is none (no
// sound server, or one that does not answer). The backend would otherwise play into nothing and
// report the play as heard.
void QtAudioPlaybackPlugin::useDefaultOutput()
{
    const QAudioDevice device = QMediaDevices::defaultAudioOutput();
    if (device.isNull())
        throw platform::AudioPlaybackError("no audio output to play to");
    if (m_output->device() != device)
        m_output->setDevice(device);
}

QCoro::Task<void> QtAudioPlaybackPlugin::playCurrentSource(quint64 generation)
{
    useDefaultOutput();
    PlayerChange change(m_player.get());
    QPointer<QMediaPlayer> player = m_player.get();
    // A source the backend neither loads nor starts (its position never moves) fails after the
    // load limit.
    QElapsedTimer loading;
    loading.start();
    QTimer deadline;
    deadline.setSingleShot(true);
    QObject::connect(&deadline, &QTimer::timeout, &change, &ChangeRelay::changed);
    player->play();
    int restarts = 0;
    while (player && generation == m_generation) {
        if (player->error() != QMediaPlayer::NoError)
            throw platform::AudioPlaybackError(player->errorString().toStdString());
        if (player->mediaStatus() == QMediaPlayer::InvalidMedia)
            throw platform::AudioPlaybackError("the source cannot be played");
        if (m_falseEnd) {
            // Qt's GStreamer player seeks a new source to its start while loading it, up to the
            // length it knows at that moment. When the source's stream is already under way and
            // its length not yet known (a race between the player's threads, lost more often on a
            // busy machine), that seek covers nothing: the source ends the moment it plays, before
            // a sample was heard. Played again from that end, the player seeks over the length it
            // knows by then.
            m_falseEnd = false;
            if (++restarts > falseEndRestarts) {
                stopPlayer();
                throw platform::AudioPlaybackError("the source ended before it played");
            }
            player->play();
        } else if (player->playbackState() == QMediaPlayer::StoppedState) {
            // Its end (reported), or a stop or pause that left this play behind.
            co_return;
        }
        const bool started = player->position() > 0;
        if (!started && loading.elapsed() >= m_loadLimit.count()) {
            const bool stillLoading
                = player->mediaStatus() == QMediaPlayer::NoMedia || player->mediaStatus() == QMediaPlayer::LoadingMedia;
            stopPlayer();
            throw platform::AudioPlaybackError(
                stillLoading ? "the source did not load in time" : "the sound did not start in time");
        }
        if (!started)
            armDeadline(deadline, loading, m_loadLimit);
        else
            deadline.stop();
        co_await NextChange(&change);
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
    m_falseEnd = false;
    releasePlayer(Release::later);
}

// Qt's stop() of a network source seeks it back to its start, and the GStreamer backend asks the
// server for the recording again (a range request) to stand ready for a play that never comes: a
// recording fetched after the exam block ended, or after the learner signed out. The player is
// held where it stands instead (a pause seeks nothing) and let go with its source; the next play
// makes a new one.
void QtAudioPlaybackPlugin::releasePlayer(Release release)
{
    if (!m_player)
        return;
    std::unique_ptr<QMediaPlayer> player = std::move(m_player);
    m_output = nullptr;
    // Its reports end here; a play still waiting on it wakes (the pause, the deletion) and ends as
    // on a stop.
    QObject::disconnect(player.get(), nullptr, player.get(), nullptr);
    if (player->playbackState() == QMediaPlayer::PlayingState) {
        player->pause();
        publish(State::Stopped);
    }
    if (release == Release::now)
        player.reset();
    else // This may run inside one of the player's own signals.
        player.release()->deleteLater();
}

quint64 QtAudioPlaybackPlugin::currentSource() const
{
    return m_lastSource;
}

// The status starts afresh before the player lets go of the source before: its duration and
// position fall to zero as it does, and each such change is reported. Reported with the last
// source's state, they told listeners of the new play that it had ended (Completed) before it
// began. They are still that source's reports and carry its number; the new source's start with
// the next.
void QtAudioPlaybackPlugin::startNewSource(quint64 number)
{
    m_status = platform::AudioPlaybackStatus{.source = m_status.source};
    stopPlayer();
    m_player->setSource(QUrl());
    m_status.source = number;
    m_moved = false;
    m_falseEnd = false;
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

std::unique_ptr<platform::SoundEffect> QtAudioPlaybackPlugin::createSoundEffect()
{
    return std::make_unique<QtSoundEffect>(m_loadLimit);
}

} // namespace vesk::host

extern "C" __attribute__((visibility("default"))) vesk::platform::AudioPlaybackPlugin *vesk_media_audio_playback()
{
    return new vesk::host::QtAudioPlaybackPlugin();
}

#include "audio_playback_plugin.moc"
