#pragma once

#include "vesk/platform/plugin_registry.h"

#include <QByteArray>
#include <QCoroTask>
#include <QString>
#include <QUrl>

#include <functional>
#include <stdexcept>

namespace vesk::platform {

// Where the player stands; sent to listeners on every change of state and as the position advances.
struct AudioPlaybackStatus {
    enum class State { Stopped, Playing, Completed };
    State state = State::Stopped;
    qint64 positionMs = 0;
    qint64 durationMs = 0;
    bool operator==(const AudioPlaybackStatus &) const = default;
};

// The source could not be played (missing file, unreadable data, no decoder).
class AudioPlaybackError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Plays one sound source at a time (a URL, a local file or bytes in memory). A new play stops
// the one before it.
class AudioPlaybackPlugin : public Plugin {
public:
    // Complete when the source has played to its end or was stopped; throw AudioPlaybackError
    // when it cannot be played.
    [[nodiscard]] virtual QCoro::Task<void> play(QUrl source) = 0;
    [[nodiscard]] virtual QCoro::Task<void> playBytes(QByteArray data, QString mimeType) = 0;
    // Holds the current play; its play() completes as on stop. A new play starts the source over.
    virtual void pause() = 0;
    virtual void stop() = 0;
    // Returns an id for unsubscribe(); the listener is called on the thread of the player.
    virtual int subscribe(std::function<void(const AudioPlaybackStatus &)> listener) = 0;
    virtual void unsubscribe(int id) = 0;
};

} // namespace vesk::platform
