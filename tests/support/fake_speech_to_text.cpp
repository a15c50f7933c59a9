#include "support/fake_speech_to_text.h"

#include <stdexcept>
#include <utility>

namespace vesk::test {

struct FakeSpeechToText::Hold {
    bool released = false;
    std::coroutine_handle<> waiting;
    void open()
    {
        released = true;
        if (auto handle = std::exchange(waiting, {}))
            handle.resume();
    }
};

namespace {

class HoldAwaitable {
public:
    explicit HoldAwaitable(std::shared_ptr<FakeSpeechToText::Hold> hold)
        : m_hold(std::move(hold))
    {
    }
    [[nodiscard]] bool await_ready() const noexcept { return m_hold->released; }
    void await_suspend(std::coroutine_handle<> handle) { m_hold->waiting = handle; }
    void await_resume() const noexcept { }

private:
    std::shared_ptr<FakeSpeechToText::Hold> m_hold;
};

} // namespace

FakeSpeechToText::~FakeSpeechToText() = default;

QCoro::Task<bool> FakeSpeechToText::initialize(StatusHandler onStatus, ErrorHandler onError)
{
    m_calls << QStringLiteral("initialize");
    if (m_holdInitialize) {
        m_initializeHold = std::make_shared<Hold>();
        co_await HoldAwaitable(m_initializeHold);
    }
    m_onStatus = std::move(onStatus);
    m_onError = std::move(onError);
    m_available = m_usable && !m_unusableAfterInitialize;
    co_return std::as_const(m_usable);
}

QCoro::Task<QStringList> FakeSpeechToText::localeIds()
{
    m_calls << QStringLiteral("localeIds");
    co_return std::as_const(m_localeIds);
}

QCoro::Task<void> FakeSpeechToText::listen(platform::SpeechListenOptions options, ResultHandler onResult)
{
    m_calls << QStringLiteral("listen ") + options.localeId;
    m_lastOptions = options;
    if (m_hold) {
        auto hold = std::make_shared<Hold>();
        m_held.push_back(hold);
        co_await HoldAwaitable(hold);
    }
    if (m_failuresLeft > 0) {
        --m_failuresLeft;
        throw std::runtime_error(m_failMessage.toStdString());
    }
    m_onResult = std::move(onResult);
}

QCoro::Task<void> FakeSpeechToText::stop()
{
    m_calls << QStringLiteral("stop");
    co_return;
}

void FakeSpeechToText::failListens(const QString &message, int times)
{
    m_failMessage = message;
    m_failuresLeft = times;
}

void FakeSpeechToText::holdListens(bool hold)
{
    m_hold = hold;
    if (!hold)
        release();
}

void FakeSpeechToText::release()
{
    auto held = std::exchange(m_held, {});
    for (const auto &hold : held)
        hold->open();
}

void FakeSpeechToText::releaseInitialize()
{
    if (auto hold = std::exchange(m_initializeHold, {}))
        hold->open();
}

void FakeSpeechToText::emitStatus(const QString &status)
{
    if (m_onStatus)
        m_onStatus(status);
}

void FakeSpeechToText::emitPartial(const QString &words)
{
    if (m_onResult)
        m_onResult(platform::SpeechRecognitionResult{words, false, -1});
}

void FakeSpeechToText::emitFinal(const QString &words, double confidence)
{
    if (m_onResult)
        m_onResult(platform::SpeechRecognitionResult{words, true, confidence});
}

void FakeSpeechToText::emitError(const QString &message, bool permanent)
{
    if (m_onError)
        m_onError(platform::SpeechRecognitionError{message, permanent});
}

int FakeSpeechToText::count(const QString &call) const
{
    return static_cast<int>(m_calls.count(call));
}

} // namespace vesk::test
