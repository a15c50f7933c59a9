#pragma once

#include "vesk/platform/plugin_registry.h"

#include <QCoroTask>
#include <QString>
#include <QStringList>

namespace vesk::platform {

class SpeechToTextPlugin : public Plugin {
public:
    // False when no recogniser is available on this machine.
    [[nodiscard]] virtual QCoro::Task<bool> initialize() = 0;
    [[nodiscard]] virtual QCoro::Task<QStringList> locales() = 0;
    [[nodiscard]] virtual QCoro::Task<void> listen(QString localeName) = 0;
    virtual void stop() = 0;
};

} // namespace vesk::platform
