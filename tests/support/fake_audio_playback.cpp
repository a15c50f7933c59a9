#include "support/fake_audio_playback.h"

#include <utility>

namespace vesk::test {

using State = platform::AudioPlaybackStatus::State;

// One play's end, awaited by its play() call.
struct FakeAudioPlayback::Pending {
    bool ended = false;
    bool failed = false;
    std::coroutine_handle<> waiter;
};

namespace {

class EndOfPlay {
public:
    explicit EndOfPlay(std::shared_ptr<FakeAudioPlayback::Pending> pending)
        : m_pending(std::move(pending))
    {
    }
    [[nodiscard]] bool await_ready() const noexcept { return m_pending->ended; }
    void await_suspend(std::coroutine_handle<> waiter) { m_pending->waiter = waiter; }
    void await_resume() const
    {
        if (m_pending->failed)
            throw platform::AudioPlaybackError("the fake player was told to fail");
    }

private:
    std::shared_ptr<FakeAudioPlayback::Pending> m_pending;
};

} // namespace

FakeAudioPlayback::~FakeAudioPlayback()
{
    m_listeners.clear();
    if (m_current)
        end(State::Stopped, false);
}

// The play is built before the co_await: g++ 12 destroys a braced temporary inside a co_await
// expression twice.
QCoro::Task<void> FakeAudioPlayback::play(QUrl source)
{
    Play play{std::move(source), {}, {}};
    co_await start(std::move(play));
}

QCoro::Task<void> FakeAudioPlayback::playBytes(QByteArray data, QString mimeType)
{
    Play play{QUrl(), std::move(data), std::move(mimeType)};
    co_await start(std::move(play));
}

QCoro::Task<void> FakeAudioPlayback::start(Play play)
{
    // A new play stops the one before it, as the real player does; that stop is still the earlier
    // source's report.
    if (m_current)
        end(State::Stopped, false);
    const quint64 source = ++m_lastSource;
    m_plays.append(std::move(play));
    auto pending = std::make_shared<Pending>();
    if (std::exchange(m_failNext, false)) {
        pending->ended = true;
        pending->failed = true;
    } else {
        m_current = pending;
        m_status = {State::Playing, 0, 0, source};
        publish();
    }
    co_await EndOfPlay(pending);
}

void FakeAudioPlayback::pause()
{
    ++m_pauses;
    if (m_current)
        end(State::Stopped, false);
}

void FakeAudioPlayback::stop()
{
    ++m_stops;
    if (m_current)
        end(State::Stopped, false);
}

void FakeAudioPlayback::report(qint64 positionMs, qint64 durationMs)
{
    m_status.positionMs = positionMs;
    m_status.durationMs = durationMs;
    publish();
}

void FakeAudioPlayback::deliver(const platform::AudioPlaybackStatus &status)
{
    const auto listeners = m_listeners;
    for (const auto &[id, listener] : listeners)
        listener(status);
}

void FakeAudioPlayback::finish()
{
    if (m_current)
        end(State::Completed, false);
}

void FakeAudioPlayback::fail()
{
    if (m_current)
        end(State::Stopped, true);
}

void FakeAudioPlayback::end(State state, bool failed)
{
    const auto pending = std::exchange(m_current, nullptr);
    m_status.state = state;
    publish();
    pending->ended = true;
    pending->failed = failed;
    // Resumed at once, as a player's signal resumes its awaiter.
    if (auto waiter = std::exchange(pending->waiter, {}))
        waiter.resume();
}

int FakeAudioPlayback::subscribe(std::function<void(const platform::AudioPlaybackStatus &)> listener)
{
    const int id = m_nextId++;
    m_listeners.emplace(id, std::move(listener));
    return id;
}

void FakeAudioPlayback::unsubscribe(int id)
{
    m_listeners.erase(id);
}

void FakeAudioPlayback::publish()
{
    deliver(m_status);
}

} // namespace vesk::test
