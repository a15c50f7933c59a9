#pragma once

#include "features/speaking/services/speaking_speech_diagnostics.h"
#include "features/speaking/services/speaking_tts_platform.h"

#include <QCoroTask>
#include <QString>

#include <memory>
#include <optional>

namespace vesk {

// Speaks German text in the best German voice the device has. The first initialize (or speak)
// sets the language to "de-DE", picks the voice and keeps the diagnosis for the voice test page.
class SpeakingTtsService {
public:
    static inline const QString language = QStringLiteral("de-DE");

    // Over the text-to-speech plugin; nothing is configured yet.
    SpeakingTtsService();
    explicit SpeakingTtsService(std::unique_ptr<SpeakingTtsPlatform> platform);

    // Configures language and voice once per instance; a failed configuration is tried again
    // at the next call.
    [[nodiscard]] QCoro::Task<void> initialize();
    [[nodiscard]] QCoro::Task<SpeakingTtsVoiceDiagnostics> configureGermanVoice();
    // A blank text is ignored (and configures nothing). Completes when the engine took the text.
    [[nodiscard]] QCoro::Task<void> speak(QString text);
    [[nodiscard]] QCoro::Task<void> stop();

    [[nodiscard]] const std::optional<SpeakingTtsVoiceDiagnostics> &voiceDiagnostics() const
    {
        return m_voiceDiagnostics;
    }
    [[nodiscard]] bool isInitialized() const { return m_initialized; }

    // How the engine's answers are judged (pure).
    [[nodiscard]] static bool languageAccepted(const QVariant &answer);
    [[nodiscard]] static bool voiceAccepted(const QVariant &answer);

private:
    std::unique_ptr<SpeakingTtsPlatform> m_platform;
    bool m_initialized = false;
    std::optional<SpeakingTtsVoiceDiagnostics> m_voiceDiagnostics;
    // Dropped with the service, so that a configuration finishing later touches nothing.
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

} // namespace vesk
