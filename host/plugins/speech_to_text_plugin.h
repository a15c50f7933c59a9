#pragma once

#include "vesk/platform/speech_to_text.h"

namespace vesk::host {

// The desktop's speech recogniser. No German recogniser is packaged for the Linux desktop this
// build targets, so the plugin answers that none is usable: initialize() gives false, the
// locale list is empty and listen() fails with PluginUnavailableError. Callers show their
// "not available" state.
class SystemSpeechToTextPlugin final : public platform::SpeechToTextPlugin {
public:
    [[nodiscard]] QCoro::Task<bool> initialize(StatusHandler onStatus, ErrorHandler onError) override;
    [[nodiscard]] bool isAvailable() const override;
    [[nodiscard]] QCoro::Task<QStringList> localeIds() override;
    [[nodiscard]] QCoro::Task<void> listen(platform::SpeechListenOptions options, ResultHandler onResult) override;
    [[nodiscard]] QCoro::Task<void> stop() override;
};

} // namespace vesk::host
