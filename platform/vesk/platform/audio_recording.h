#pragma once

#include "vesk/platform/plugin_registry.h"

#include <QCoroTask>
#include <QString>

namespace vesk::platform {

// Records the microphone to a file. Registered by the host; App does not use it.
class AudioRecordingPlugin : public Plugin {
public:
    [[nodiscard]] virtual QCoro::Task<void> start(QString filePath) = 0;
    // Stops and answers the path of the finished recording.
    [[nodiscard]] virtual QCoro::Task<QString> stop() = 0;
};

} // namespace vesk::platform
