#pragma once

#include "vesk/platform/plugin_registry.h"

#include <QCoroTask>
#include <QString>

namespace vesk::platform {

class TextToSpeechPlugin : public Plugin {
public:
    // Completes when the text has been spoken.
    [[nodiscard]] virtual QCoro::Task<void> speak(QString text, QString localeName) = 0;
    virtual void stop() = 0;
};

} // namespace vesk::platform
