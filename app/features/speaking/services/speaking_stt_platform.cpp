/*
 * Connects the speech session to the recogniser plugin and reduces its results to one text per
 * utterance. Plugin callbacks reach the shared State through weak pointers, feed the transcript
 * buffer and then call the session's callbacks. A stop goes through the buffer, which gives a late
 * final result some time to arrive and otherwise falls back on the last partial one. isAvailable
 * stays false until initialize has succeeded, and each startListening empties the buffer for the
 * next utterance.
 */
#include "features/speaking/services/speaking_stt_platform.h"

#include "core/plugins/plugin_access.h"
#include "features/speaking/services/speaking_text_pipeline_log.h"
#include "vesk/platform/channels.h"
#include "vesk/platform/speech_to_text.h"

#include <coroutine>

namespace vesk {

// A wait for the final result that ends at the result or at its time limit, whichever comes first.
struct SpeakingSttTranscriptBuffer::Waiter {
    bool done = false;
    std::coroutine_handle<> waiting;
    TimerHandle limit;

    // Called by the final result and by the time limit; the first one wins. The flag is set and
    // the handle taken out before resuming, because the waiting coroutine runs on inside this call
    // and must not be resumed twice. With nobody waiting yet, only the flag is set.
    void complete()
    {
        if (done)
            return;
        done = true;
        if (auto handle = std::exchange(waiting, {}))
            handle.resume();
    }
};

namespace {

class WaiterAwaitable {
public:
    WaiterAwaitable(std::shared_ptr<SpeakingSttTranscriptBuffer::Waiter> waiter, TimerSource &timers)
        : m_waiter(std::move(waiter))
        , m_timers(timers)
    {
    }
    // A final result that arrived while the recogniser was stopping has already set the flag, so
    // the coroutine goes on without suspending or starting a timer.
    [[nodiscard]] bool await_ready() const noexcept { return m_waiter->done; }
    void await_suspend(std::coroutine_handle<> handle)
    {
        m_waiter->waiting = handle;
        // The timer callback does not keep the waiter alive; if the waiter has gone by the time
        // the limit fires, nothing happens.
        std::weak_ptr<SpeakingSttTranscriptBuffer::Waiter> weak = m_waiter;
        m_waiter->limit = m_timers.singleShot(SpeakingSttTranscriptBuffer::kFinalWait, [weak] {
            if (auto waiter = weak.lock())
                waiter->complete(); // the time limit is no error
        });
    }
    void await_resume() const noexcept { }

private:
    std::shared_ptr<SpeakingSttTranscriptBuffer::Waiter> m_waiter;
    TimerSource &m_timers;
};

} // namespace

SpeakingSttTranscriptBuffer::SpeakingSttTranscriptBuffer(TimerSource &timers)
    : m_timers(timers)
{
}

SpeakingSttTranscriptBuffer::~SpeakingSttTranscriptBuffer() = default;

// Letting go of the waiter does not resume a stop that is still waiting: it holds its own
// reference and ends at its time limit.
void SpeakingSttTranscriptBuffer::reset()
{
    m_lastFinal.clear();
    m_lastResult.clear();
    m_finalWaiter.reset();
}

void SpeakingSttTranscriptBuffer::onResult(bool isFinal, const QString &words)
{
    // A blank final result would otherwise erase words already heard and end the wait with
    // nothing.
    if (words.trimmed().isEmpty())
        return;
    m_lastResult = words;
    if (!isFinal)
        return;
    m_lastFinal = words;
    // The local copy keeps the waiter alive during complete(), since the coroutine resumed there
    // may lead to reset().
    if (const auto waiter = m_finalWaiter)
        waiter->complete();
}

QCoro::Task<QString> SpeakingSttTranscriptBuffer::resolveAfterStop(std::function<QCoro::Task<void>()> stop)
{
    // Registered before the stop runs, because the final result can arrive during it; a waiter
    // registered afterwards would miss it. If `stop` throws, the failure reaches the caller
    // without any wait.
    auto waiter = std::make_shared<Waiter>();
    m_finalWaiter = waiter;
    co_await stop();
    if (m_lastFinal.trimmed().isEmpty())
        co_await WaiterAwaitable(waiter, m_timers);
    const QString final = m_lastFinal.trimmed();
    // With partials "ich" and "ich gehe" and no final result, the wait runs its full 1500 ms and
    // the answer is "ich gehe". With nothing heard at all, the answer is empty.
    co_return final.isEmpty() ? m_lastResult.trimmed() : final;
}

// Kept apart from the platform object so that a running coroutine can hold it after the platform
// is gone, while plugin callbacks hold it weakly and fall silent.
struct NativeSpeakingSttPlatform::State {
    explicit State(TimerSource &timers)
        : buffer(std::make_shared<SpeakingSttTranscriptBuffer>(timers))
    {
    }
    std::shared_ptr<SpeakingSttTranscriptBuffer> buffer;
    StatusCallback onStatus;
    ErrorCallback onError;
    ResultCallback onResult;
    bool available = false;
    std::shared_ptr<platform::SpeechToTextPlugin> plugin;
};

namespace {

// The cast gives null both for an empty channel and for a plugin of another type, and both end in
// PluginUnavailableError. initialize turns that into false; the other operations let it through to
// their caller.
std::shared_ptr<platform::SpeechToTextPlugin> recogniser()
{
    auto plugin = std::dynamic_pointer_cast<platform::SpeechToTextPlugin>(
        pluginRegistry().plugin(platform::channels::speechToText));
    if (!plugin)
        throw platform::PluginUnavailableError(
            platform::channels::speechToText, QStringLiteral("no plugin is registered on this channel"));
    return plugin;
}

} // namespace

NativeSpeakingSttPlatform::NativeSpeakingSttPlatform(TimerSource &timers)
    : m_state(std::make_shared<State>(timers))
{
}

NativeSpeakingSttPlatform::~NativeSpeakingSttPlatform() = default;

QCoro::Task<bool> NativeSpeakingSttPlatform::initialize(StatusCallback onStatus, ErrorCallback onError)
{
    // The frame's own reference: after the co_await below, the platform and its m_state may no
    // longer exist.
    auto state = m_state;
    // Stored before the plugin is asked, so that a status or error reported during initialisation
    // already finds its receiver.
    state->onStatus = std::move(onStatus);
    state->onError = std::move(onError);
    std::weak_ptr<State> weak = state;
    platform::SpeechToTextPlugin::StatusHandler statusHandler = [weak](const QString &status) {
        qCDebug(speakingSpeechLog).noquote() << "status=" + status;
        if (auto alive = weak.lock(); alive && alive->onStatus)
            alive->onStatus(status);
    };
    platform::SpeechToTextPlugin::ErrorHandler errorHandler = [weak](const platform::SpeechRecognitionError &error) {
        qCDebug(speakingSpeechLog).noquote()
            << QStringLiteral("error permanent=%1 msg=%2").arg(error.permanent ? "true" : "false", error.message);
        if (auto alive = weak.lock(); alive && alive->onError)
            alive->onError(error.message, error.permanent);
    };
    bool usable = false;
    try {
        const auto plugin = recogniser();
        state->plugin = plugin;
        usable = co_await plugin->initialize(std::move(statusHandler), std::move(errorHandler));
    } catch (const platform::PluginUnavailableError &error) {
        // No recogniser on this machine is an answer, not a failure.
        qCDebug(speakingSpeechLog).noquote() << "initialize: " + QString::fromUtf8(error.what());
        usable = false;
    }
    state->available = usable;
    co_return usable;
}

bool NativeSpeakingSttPlatform::isAvailable() const
{
    // A recogniser may answer its initialisation and still report itself unusable (no permission).
    return m_state->available && m_state->plugin && m_state->plugin->isAvailable();
}

QCoro::Task<QStringList> NativeSpeakingSttPlatform::listLocaleIds()
{
    const auto plugin = recogniser();
    co_return co_await plugin->localeIds();
}

QCoro::Task<void> NativeSpeakingSttPlatform::startListening(QString localeId, ResultCallback onResult)
{
    auto state = m_state;
    state->onResult = std::move(onResult);
    // Without this, a stop before any new result would return the previous utterance.
    state->buffer->reset();
    platform::SpeechListenOptions options;
    options.localeId = localeId;
    std::weak_ptr<State> weak = state;
    platform::SpeechToTextPlugin::ResultHandler resultHandler
        = [weak](const platform::SpeechRecognitionResult &result) {
              qCDebug(speakingSpeechLog).noquote() << QStringLiteral("onResult final=%1 confidence=%2 words=%3 %4")
                                                          .arg(result.isFinal ? "true" : "false")
                                                          .arg(result.confidence)
                                                          .arg(result.words.size())
                                                          .arg(SpeakingTextPipelineLog::preview(result.words));
              // Holding State for the rest of the handler keeps it valid even if a callback below
              // releases the platform.
              auto alive = weak.lock();
              if (!alive)
                  return;
              alive->buffer->onResult(result.isFinal, result.words);
              if (alive->onResult)
                  alive->onResult(result.words, result.isFinal);
          };
    qCDebug(speakingSpeechLog).noquote() << "startListening locale=" + localeId;
    const auto plugin = recogniser();
    co_await plugin->listen(std::move(options), std::move(resultHandler));
}

QCoro::Task<QString> NativeSpeakingSttPlatform::stopListening()
{
    // Held by the frame: the text still arrives when the session that asked is gone.
    const auto buffer = m_state->buffer;
    const auto plugin = recogniser();
    // A plain lambda that hands on the plugin's task. Its captured pointer lives in the `stop`
    // parameter of resolveAfterStop, so the plugin stays alive until the stop has ended.
    std::function<QCoro::Task<void>()> stop = [plugin]() { return plugin->stop(); };
    const QString text = co_await buffer->resolveAfterStop(std::move(stop));
    qCDebug(speakingSpeechLog).noquote() << "stopListening → "
            + (text.isEmpty() ? QStringLiteral("aucune transcription") : QString::number(text.size()) + " chars");
    co_return text;
}

} // namespace vesk
