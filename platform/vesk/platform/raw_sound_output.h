#pragma once

#include "vesk/platform/plugin_registry.h"

#include <QByteArray>

namespace vesk::platform {

// Streams 16-bit PCM sample buffers to the sound output. Registered by the host; App does
// not use it.
class RawSoundOutputPlugin : public Plugin {
public:
    virtual void start(int sampleRate, int channelCount) = 0;
    virtual void feed(const QByteArray &pcm) = 0;
    virtual void stop() = 0;
};

} // namespace vesk::platform
