#pragma once

#include "vesk/platform/plugin_registry.h"

#include <QCoroTask>
#include <QUrl>

namespace vesk::platform {

// Plays one sound source at a time (a URL or a local file).
class AudioPlaybackPlugin : public Plugin {
public:
    [[nodiscard]] virtual QCoro::Task<void> play(QUrl source) = 0;
    virtual void stop() = 0;
};

} // namespace vesk::platform
