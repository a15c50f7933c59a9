#pragma once

#include "vesk/platform/audio_playback.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QUrl>

#include <coroutine>
#include <map>
#include <memory>

namespace vesk::test {

// A player that plays nothing: it records what it was asked to play, and each play lasts until
// the test finishes it (finish(), fail()) or the player is paused, stopped or handed a new
// source, as the real one does. Status listeners hear Playing, the positions the test reports,
// then Completed or Stopped, each with the number of its play's source (the first is 1).
//   auto player = std::make_shared<FakeAudioPlayback>();
//   plugins.publish(platform::channels::audioPlayback, player);
class FakeAudioPlayback final : public platform::AudioPlaybackPlugin {
public:
    struct Play {
        QUrl url; // empty for bytes
        QByteArray bytes;
        QString mimeType;
        bool operator==(const Play &) const = default;
    };

    FakeAudioPlayback() = default;
    ~FakeAudioPlayback() override;

    [[nodiscard]] QCoro::Task<void> play(QUrl source) override;
    [[nodiscard]] QCoro::Task<void> playBytes(QByteArray data, QString mimeType) override;
    [[nodiscard]] quint64 currentSource() const override { return m_lastSource; }
    void pause() override;
    void stop() override;
    int subscribe(std::function<void(const platform::AudioPlaybackStatus &)> listener) override;
    void unsubscribe(int id) override;

    // Every play asked for, in order.
    [[nodiscard]] const QList<Play> &plays() const { return m_plays; }
    [[nodiscard]] bool isPlaying() const { return static_cast<bool>(m_current); }
    [[nodiscard]] int pauseCount() const { return m_pauses; }
    [[nodiscard]] int stopCount() const { return m_stops; }
    [[nodiscard]] int listenerCount() const { return static_cast<int>(m_listeners.size()); }

    // The current play advances: listeners hear the position and duration.
    void report(qint64 positionMs, qint64 durationMs);
    // The current play reaches its end.
    void finish();
    // The current play fails as a source without a decoder does.
    void fail();
    // The next play fails at once.
    void failNextPlay() { m_failNext = true; }
    // Hands the listeners `status` as it is: a report of an earlier source that arrives late, say.
    void deliver(const platform::AudioPlaybackStatus &status);

    struct Pending;

private:
    [[nodiscard]] QCoro::Task<void> start(Play play);
    void end(platform::AudioPlaybackStatus::State state, bool failed);
    void publish();

    QList<Play> m_plays;
    std::shared_ptr<Pending> m_current;
    platform::AudioPlaybackStatus m_status;
    std::map<int, std::function<void(const platform::AudioPlaybackStatus &)>> m_listeners;
    quint64 m_lastSource = 0;
    int m_nextId = 1;
    int m_pauses = 0;
    int m_stops = 0;
    bool m_failNext = false;
};

} // namespace vesk::test
