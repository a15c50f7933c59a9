#pragma once

#include "vesk/platform/channels.h"
#include "vesk/platform/plugin_registry.h"

#include <QByteArray>
#include <QCoroTask>
#include <QString>
#include <QUrl>

#include <functional>
#include <memory>
#include <stdexcept>

namespace vesk::platform {

// Where the player stands; sent to listeners on every change of state and as the position advances.
// `source` names the source the report is about (AudioPlaybackPlugin::currentSource): a listener
// that started a play drops the reports of every other source, so that a report of a source that
// is gone (its end, a position) never reaches the play after it.
struct AudioPlaybackStatus {
    enum class State { Stopped, Playing, Completed };
    State state = State::Stopped;
    qint64 positionMs = 0;
    qint64 durationMs = 0;
    quint64 source = 0;
    bool operator==(const AudioPlaybackStatus &) const = default;
};

// The source could not be played (missing file, unreadable data, no decoder).
class AudioPlaybackError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A short sound kept loaded for quick replays (answer feedback): low latency, no status reports.
// Made by AudioPlaybackPlugin::createSoundEffect; each effect plays one sound at a time.
class SoundEffect {
public:
    virtual ~SoundEffect() = default;
    // Plays `source` (a WAV file or resource, "qrc:/...") from its beginning at `volume` (0 to 1),
    // loading it first unless it is the sound loaded before; a play still running is cut off.
    // Completes when the sound has played to its end or was stopped; throws AudioPlaybackError
    // when it cannot be played. The sound stays loaded afterwards, ready to be played again.
    [[nodiscard]] virtual QCoro::Task<void> play(QUrl source, double volume) = 0;
    virtual void stop() = 0;
    // Frees the sound and its output; a pending play completes, later plays fail.
    [[nodiscard]] virtual QCoro::Task<void> release() = 0;
};

// Plays one sound source at a time (a URL, a local file or bytes in memory). A new play stops
// the one before it.
class AudioPlaybackPlugin : public Plugin {
public:
    // Complete when the source has played to its end or was stopped; throw AudioPlaybackError
    // when it cannot be played. Each call takes a new source, numbered before the call returns
    // its task (currentSource() names it from then on); the reports of the source before, even
    // those made while the player lets go of it, carry that one's number.
    [[nodiscard]] virtual QCoro::Task<void> play(QUrl source) = 0;
    [[nodiscard]] virtual QCoro::Task<void> playBytes(QByteArray data, QString mimeType) = 0;
    // The number of the source the player took last; 0 before the first.
    [[nodiscard]] virtual quint64 currentSource() const = 0;
    // Holds the current play; its play() completes as on stop. A new play starts the source over.
    virtual void pause() = 0;
    // Ends the current play (its play() completes) and lets go of its source: a network source is
    // asked for nothing more.
    virtual void stop() = 0;
    // Returns an id for unsubscribe(); the listener is called on the thread of the player.
    virtual int subscribe(std::function<void(const AudioPlaybackStatus &)> listener) = 0;
    virtual void unsubscribe(int id) = 0;

    // A player of short sounds, independent of the source above. Throws PluginUnavailableError
    // where the platform has none.
    [[nodiscard]] virtual std::unique_ptr<SoundEffect> createSoundEffect()
    {
        throw PluginUnavailableError(channels::audioPlayback, QStringLiteral("no sound effects"));
    }
};

} // namespace vesk::platform
