// GStreamer's headers first: GLib uses names that Qt's keywords would replace.
#include <gst/app/gstappsrc.h>
#include <gst/gst.h>

#include "media/audio_playback_plugin.h"

#include "vesk/platform/channels.h"

#include <QAudioDevice>
#include <QElapsedTimer>
#include <QFile>
#include <QMediaDevices>
#include <QMutex>
#include <QPointer>
#include <QSoundEffect>

#include <coroutine>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>

namespace vesk::host {

// One signal for "something changed", so that a play can await its end, its error and a stop
// with one co_await (NextChange).
class ChangeRelay : public QObject {
    Q_OBJECT
Q_SIGNALS:
    void changed();
};

// What a source's pipeline tells the player, on the player's thread.
struct PipelineEvent {
    enum class Kind { failed, ended, playing, prerolled, durationChanged };
    Kind kind;
    std::string error; // failed: GStreamer's words
};

namespace {

using State = platform::AudioPlaybackStatus::State;

// How often a play starts its source again after it ended before it played (a source that keeps
// ending at its start fails the play).
constexpr int falseEndRestarts = 2;

// How often the position is asked while a source plays.
constexpr std::chrono::milliseconds progressInterval(100);

void ensureGstInitialised()
{
    static const bool done = [] {
        gst_init(nullptr, nullptr);
        return true;
    }();
    Q_UNUSED(done);
}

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

// Awaits the next change, resuming from the event loop. One change often comes as several signals
// at once (a stop: ours and the effect's); only the first may resume the play, which may end and
// free its frame, or wait again, before the others are delivered, so the wait's state lives in the
// connection.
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

// A pipeline's messages on their way to the player's thread. GStreamer hands each message to the
// bus's sync handler on the thread that posts it, a streaming thread mostly; the handler queues
// it here and, when no read is queued yet, queues one on the player's thread. The lock is held
// only to queue and to take a message, so a streaming thread never waits for the player's thread
// to do anything, and the player's thread never waits here for a streaming thread.
struct BusMailbox {
    QMutex lock;
    std::deque<GstMessage *> messages;
    // The pipeline that reads the messages; null once it reports nothing more (held or let go):
    // messages are then dropped as they come.
    SourcePipeline *reader = nullptr;
    bool readQueued = false;

    ~BusMailbox()
    {
        for (GstMessage *message : messages)
            gst_message_unref(message);
    }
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

// One source's playbin, from its start until it is let go, on the player's thread. Its messages
// reach `onEvent` there, read from a BusMailbox: GStreamer's threads never wait for the player's
// thread. It is asked for its position and duration, and never seeked: it plays its source once,
// from the start.
class SourcePipeline : public QObject {
    Q_OBJECT

public:
    using Handler = std::function<void(const PipelineEvent &)>;

    // A playbin of `url`, or of `bytes` from memory when `url` is empty, to the PulseAudio sink
    // `device`. Throws when GStreamer cannot make it.
    SourcePipeline(const QUrl &url, QByteArray bytes, const QByteArray &device, Handler onEvent)
        : m_bytes(std::move(bytes))
        , m_mailbox(std::make_shared<BusMailbox>())
        , m_onEvent(std::move(onEvent))
    {
        ensureGstInitialised();
        m_bin = gst_element_factory_make("playbin", nullptr);
        if (!m_bin)
            throw platform::AudioPlaybackError("GStreamer's playbin is not installed");
        gst_object_ref_sink(m_bin);
        GstElement *sink = gst_element_factory_make("pulsesink", nullptr);
        if (!sink) {
            gst_object_unref(m_bin);
            throw platform::AudioPlaybackError("GStreamer's PulseAudio sink is not installed");
        }
        g_object_set(sink, "device", device.constData(), nullptr);
        g_object_set(m_bin, "audio-sink", sink, nullptr);
        // Sound only: a picture in the file (a cover) is not shown.
        gst_util_set_object_arg(G_OBJECT(m_bin), "flags", "audio");
        if (url.isEmpty()) {
            g_object_set(m_bin, "uri", "appsrc://", nullptr);
            g_signal_connect(m_bin, "source-setup", G_CALLBACK(&SourcePipeline::onSourceSetup), this);
        } else {
            g_object_set(m_bin, "uri", url.toEncoded().constData(), nullptr);
        }
        m_mailbox->reader = this;
        GstBus *bus = gst_element_get_bus(m_bin);
        // The bus holds its own share of the mailbox: a message posted while the pipeline is let
        // go still finds it.
        gst_bus_set_sync_handler(bus, &SourcePipeline::onBusMessage, new std::shared_ptr<BusMailbox>(m_mailbox),
            [](gpointer mailbox) { delete static_cast<std::shared_ptr<BusMailbox> *>(mailbox); });
        gst_object_unref(bus);
    }

    ~SourcePipeline() override { release(); }

    // Sets it playing; how that goes comes as events (an error when it cannot).
    void play() { gst_element_set_state(m_bin, GST_STATE_PLAYING); }

    // Holds it where it stands, with its sink's stream and its source; it reports nothing more.
    void hold()
    {
        mute();
        gst_element_set_state(m_bin, GST_STATE_PAUSED);
    }

    // Lets go of its sink's stream (the PulseAudio stream) and its source (a network source is
    // asked for nothing more) and of the pipeline. It reports nothing more.
    void release()
    {
        if (!m_bin)
            return;
        mute();
        // Stops and joins its streaming threads; none of them waits for this thread.
        gst_element_set_state(m_bin, GST_STATE_NULL);
        gst_object_unref(m_bin);
        m_bin = nullptr;
    }

    [[nodiscard]] std::optional<qint64> positionMs() const { return timeOf(&gst_element_query_position); }
    [[nodiscard]] std::optional<qint64> durationMs() const { return timeOf(&gst_element_query_duration); }

private:
    [[nodiscard]] std::optional<qint64> timeOf(gboolean (*query)(GstElement *, GstFormat, gint64 *)) const
    {
        gint64 nanoseconds = 0;
        if (!m_bin || !query(m_bin, GST_FORMAT_TIME, &nanoseconds) || nanoseconds < 0)
            return std::nullopt;
        return nanoseconds / GST_MSECOND;
    }

    void mute()
    {
        const QMutexLocker locker(&m_mailbox->lock);
        m_mailbox->reader = nullptr;
    }

    // The messages queued so far, in order. A handler may hold the pipeline, let go of it, or
    // delete it.
    void read()
    {
        const QPointer<SourcePipeline> alive(this);
        const std::shared_ptr<BusMailbox> mailbox = m_mailbox;
        while (true) {
            GstMessage *message = nullptr;
            {
                const QMutexLocker locker(&mailbox->lock);
                if (!mailbox->reader || mailbox->messages.empty()) {
                    mailbox->readQueued = false;
                    return;
                }
                message = mailbox->messages.front();
                mailbox->messages.pop_front();
            }
            const std::optional<PipelineEvent> event = eventOf(message);
            gst_message_unref(message);
            if (!event)
                continue;
            // A copy: the handler may delete this pipeline, and its handler with it.
            const Handler handler = m_onEvent;
            handler(*event);
            if (!alive)
                return;
        }
    }

    [[nodiscard]] std::optional<PipelineEvent> eventOf(GstMessage *message) const
    {
        switch (GST_MESSAGE_TYPE(message)) {
        case GST_MESSAGE_ERROR: {
            GError *error = nullptr;
            gst_message_parse_error(message, &error, nullptr);
            PipelineEvent event{PipelineEvent::Kind::failed, error ? error->message : "the source cannot be played"};
            g_clear_error(&error);
            return event;
        }
        case GST_MESSAGE_EOS:
            return PipelineEvent{PipelineEvent::Kind::ended, {}};
        case GST_MESSAGE_STATE_CHANGED: {
            GstState now = GST_STATE_VOID_PENDING;
            gst_message_parse_state_changed(message, nullptr, &now, nullptr);
            if (GST_MESSAGE_SRC(message) == GST_OBJECT(m_bin) && now == GST_STATE_PLAYING)
                return PipelineEvent{PipelineEvent::Kind::playing, {}};
            return std::nullopt;
        }
        case GST_MESSAGE_ASYNC_DONE:
            return PipelineEvent{PipelineEvent::Kind::prerolled, {}};
        case GST_MESSAGE_DURATION_CHANGED:
            return PipelineEvent{PipelineEvent::Kind::durationChanged, {}};
        default:
            return std::nullopt;
        }
    }

    // On the thread that posted the message; never waits for the player's thread.
    static GstBusSyncReply onBusMessage(GstBus *, GstMessage *message, gpointer data)
    {
        BusMailbox &mailbox = **static_cast<std::shared_ptr<BusMailbox> *>(data);
        constexpr auto wanted = GstMessageType(GST_MESSAGE_ERROR | GST_MESSAGE_EOS | GST_MESSAGE_STATE_CHANGED
            | GST_MESSAGE_ASYNC_DONE | GST_MESSAGE_DURATION_CHANGED);
        const QMutexLocker locker(&mailbox.lock);
        if (!mailbox.reader || !(GST_MESSAGE_TYPE(message) & wanted)) {
            gst_message_unref(message);
            return GST_BUS_DROP;
        }
        mailbox.messages.push_back(message);
        if (!std::exchange(mailbox.readQueued, true)) {
            SourcePipeline *reader = mailbox.reader;
            QMetaObject::invokeMethod(
                reader, [reader] { reader->read(); }, Qt::QueuedConnection);
        }
        return GST_BUS_DROP;
    }

    // The in-memory source (an appsrc) gets all the bytes at once, and their end.
    static void onSourceSetup(GstElement *, GstElement *source, gpointer data)
    {
        if (!GST_IS_APP_SRC(source))
            return;
        const QByteArray &bytes = static_cast<SourcePipeline *>(data)->m_bytes;
        GstAppSrc *appSource = GST_APP_SRC(source);
        g_object_set(appSource, "size", gint64(bytes.size()), nullptr);
        if (!bytes.isEmpty()) {
            // The buffer shares the bytes and lets go of them when GStreamer is done with it.
            auto *shared = new QByteArray(bytes);
            GstBuffer *buffer = gst_buffer_new_wrapped_full(GST_MEMORY_FLAG_READONLY,
                const_cast<char *>(shared->constData()), gsize(shared->size()), 0, gsize(shared->size()), shared,
                [](gpointer held) { delete static_cast<QByteArray *>(held); });
            gst_app_src_push_buffer(appSource, buffer);
        }
        gst_app_src_end_of_stream(appSource);
    }

    GstElement *m_bin = nullptr;
    QByteArray m_bytes;
    std::shared_ptr<BusMailbox> m_mailbox;
    Handler m_onEvent;
};

GstAudioPlaybackPlugin::GstAudioPlaybackPlugin(std::chrono::milliseconds loadLimit)
    : m_change(std::make_unique<ChangeRelay>())
    , m_loadLimit(loadLimit)
{
    m_progress.setInterval(progressInterval);
    QObject::connect(&m_progress, &QTimer::timeout, m_change.get(), [this] { updateProgress(); });
}

// A play still waiting wakes (the relay's destruction) and ends as on a stop.
GstAudioPlaybackPlugin::~GstAudioPlaybackPlugin()
{
    ++m_generation;
    m_running = false;
    releasePipeline();
}

QCoro::Task<void> GstAudioPlaybackPlugin::play(QUrl source)
{
    const quint64 number = ++m_lastSource;
    const QString path = localPath(source);
    // A missing local file fails at once rather than through the pipeline.
    if (!path.isEmpty() && !QFile::exists(path))
        throw platform::AudioPlaybackError("the source does not exist: " + source.toString().toStdString());
    Source next;
    if (source.scheme() == QLatin1String("qrc")) {
        // GStreamer does not read Qt's resources: their bytes play from memory.
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            throw platform::AudioPlaybackError("the source cannot be opened: " + source.toString().toStdString());
        next.bytes = file.readAll();
    } else {
        next.url = source;
    }
    co_await playSource(number, std::move(next));
}

// The pipeline finds the bytes' type from the bytes themselves: the MIME type is not needed.
QCoro::Task<void> GstAudioPlaybackPlugin::playBytes(QByteArray data, QString)
{
    const quint64 number = ++m_lastSource;
    Source next;
    next.bytes = std::move(data);
    co_await playSource(number, std::move(next));
}

QCoro::Task<void> GstAudioPlaybackPlugin::playSource(quint64 number, Source source)
{
    const quint64 generation = ++m_generation;
    startNewSource(number, std::move(source));
    // The default output of the moment; an error when there is none (no sound server, or one that
    // does not answer): the pipeline would otherwise play into nothing and the play pass for heard.
    const QAudioDevice device = QMediaDevices::defaultAudioOutput();
    if (device.isNull())
        throw platform::AudioPlaybackError("no audio output to play to");
    m_device = device.id();
    startPipeline();
    co_await playCurrentSource(generation);
}

// The source before is let go first (a play of it that was under way reports Stopped, with that
// source's number); the status then starts afresh, with the new source's number.
void GstAudioPlaybackPlugin::startNewSource(quint64 number, Source source)
{
    endPlay();
    m_status = platform::AudioPlaybackStatus{.source = number};
    m_source = std::move(source);
    m_moved = false;
    m_ended = false;
    m_falseEnd = false;
    m_failure.reset();
    // A play of the source before ends here.
    Q_EMIT m_change->changed();
}

// A pipeline of the current source, set playing (again, after a false end).
void GstAudioPlaybackPlugin::startPipeline()
{
    releasePipeline();
    m_pipeline = std::make_unique<SourcePipeline>(
        m_source.url, m_source.bytes, m_device, [this](const PipelineEvent &event) { onPipelineEvent(event); });
    m_loaded = false;
    m_running = true;
    m_pipeline->play();
    m_progress.start();
}

QCoro::Task<void> GstAudioPlaybackPlugin::playCurrentSource(quint64 generation)
{
    // Wakes this play on each change of the player, and when the player goes. It lives in this
    // frame, which may outlive the player.
    ChangeRelay wake;
    const QPointer<ChangeRelay> player = m_change.get();
    QObject::connect(m_change.get(), &ChangeRelay::changed, &wake, &ChangeRelay::changed);
    QObject::connect(m_change.get(), &QObject::destroyed, &wake, &ChangeRelay::changed);
    // A source that neither loads nor starts (its position never moves) fails after the load limit.
    QElapsedTimer loading;
    loading.start();
    QTimer deadline;
    deadline.setSingleShot(true);
    QObject::connect(&deadline, &QTimer::timeout, &wake, &ChangeRelay::changed);
    int restarts = 0;
    while (player && generation == m_generation) {
        if (m_failure)
            throw platform::AudioPlaybackError(*m_failure);
        if (m_falseEnd) {
            // The source ended where it began, though it has a length: nothing was heard, so it
            // is not its end. It starts again; a source that keeps doing so fails. (Qt's player,
            // which seeked each new source at its start, ended sources so when that seek raced
            // their stream. This pipeline seeks nothing; the check stays, as a guard.)
            m_falseEnd = false;
            if (++restarts > falseEndRestarts)
                throw platform::AudioPlaybackError("the source ended before it played");
            startPipeline();
        } else if (m_ended) {
            co_return; // its end, reported
        }
        if (!m_moved && loading.elapsed() >= m_loadLimit.count()) {
            const bool loaded = m_loaded;
            endPlay();
            throw platform::AudioPlaybackError(
                loaded ? "the sound did not start in time" : "the source did not load in time");
        }
        if (!m_moved)
            armDeadline(deadline, loading, m_loadLimit);
        else
            deadline.stop();
        co_await NextChange(&wake);
    }
}

void GstAudioPlaybackPlugin::onPipelineEvent(const PipelineEvent &event)
{
    if (!m_running)
        return;
    switch (event.kind) {
    case PipelineEvent::Kind::failed:
        m_failure = event.error;
        endPlay();
        Q_EMIT m_change->changed();
        return;
    case PipelineEvent::Kind::ended:
        onEnd();
        return;
    case PipelineEvent::Kind::playing:
        if (m_status.state != State::Playing)
            publish(State::Playing);
        return;
    case PipelineEvent::Kind::prerolled:
        m_loaded = true;
        updateProgress();
        return;
    case PipelineEvent::Kind::durationChanged:
        updateProgress();
        return;
    }
}

// The end of the current source: reported, once it has played. An end before its position moved,
// of a source with a length, is no end: nothing is reported, and the play starts it again.
void GstAudioPlaybackPlugin::onEnd()
{
    // Where it stands at its end: its length, unless it ended before it played.
    if (const std::optional<qint64> position = m_pipeline->positionMs()) {
        m_status.positionMs = *position;
        m_moved = m_moved || *position > 0;
    }
    if (const std::optional<qint64> duration = m_pipeline->durationMs())
        m_status.durationMs = *duration;
    m_running = false;
    releasePipeline();
    if (!m_moved && m_status.durationMs > 0) {
        m_falseEnd = true;
    } else {
        m_ended = true;
        publish(State::Completed);
    }
    Q_EMIT m_change->changed();
}

void GstAudioPlaybackPlugin::updateProgress()
{
    if (!m_running)
        return;
    bool changed = false;
    if (const std::optional<qint64> position = m_pipeline->positionMs(); position && *position != m_status.positionMs) {
        m_status.positionMs = *position;
        m_moved = m_moved || *position > 0;
        changed = true;
    }
    if (const std::optional<qint64> duration = m_pipeline->durationMs(); duration && *duration != m_status.durationMs) {
        m_status.durationMs = *duration;
        changed = true;
    }
    if (changed)
        publish(m_status.state);
}

void GstAudioPlaybackPlugin::publish(State state)
{
    platform::AudioPlaybackStatus next = m_status;
    next.state = state;
    m_status = next;
    // A listener may unsubscribe while it is called: call a copy.
    const auto listeners = m_listeners;
    for (const auto &[id, listener] : listeners)
        listener(next);
}

// Ends a play of the current source short of its end, if one is under way: its pipeline is let
// go, and the listeners hear that it stopped.
void GstAudioPlaybackPlugin::endPlay()
{
    const bool running = std::exchange(m_running, false);
    releasePipeline();
    if (running)
        publish(State::Stopped);
}

void GstAudioPlaybackPlugin::releasePipeline()
{
    m_progress.stop();
    m_pipeline.reset();
}

void GstAudioPlaybackPlugin::pause()
{
    ++m_generation;
    if (!m_running)
        return;
    m_running = false;
    m_progress.stop();
    m_pipeline->hold();
    publish(State::Stopped);
    Q_EMIT m_change->changed();
}

// The pipeline goes to its null state: the sink lets go of its stream and the source of its file or
// its connection. Nothing is seeked, so a network source is asked for nothing more (Qt's player
// seeked it back to its start on a stop, and GStreamer fetched the recording again).
void GstAudioPlaybackPlugin::stop()
{
    ++m_generation;
    endPlay();
    Q_EMIT m_change->changed();
}

quint64 GstAudioPlaybackPlugin::currentSource() const
{
    return m_lastSource;
}

int GstAudioPlaybackPlugin::subscribe(std::function<void(const platform::AudioPlaybackStatus &)> listener)
{
    const int id = m_nextListenerId++;
    m_listeners.emplace(id, std::move(listener));
    return id;
}

void GstAudioPlaybackPlugin::unsubscribe(int id)
{
    m_listeners.erase(id);
}

std::unique_ptr<platform::SoundEffect> GstAudioPlaybackPlugin::createSoundEffect()
{
    return std::make_unique<QtSoundEffect>(m_loadLimit);
}

} // namespace vesk::host

extern "C" __attribute__((visibility("default"))) vesk::platform::AudioPlaybackPlugin *vesk_media_audio_playback()
{
    return new vesk::host::GstAudioPlaybackPlugin();
}

#include "audio_playback_plugin.moc"
