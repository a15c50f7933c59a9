#pragma once

#include "core/utils/clock.h"
#include "features/speaking/services/speaking_speech_diagnostics.h"
#include "features/speaking/services/speaking_stt_platform.h"

#include <QObject>
#include <QString>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

namespace vesk {

// A German speech-to-text session of one owner. Continuous mode (setMicEnabled) listens and,
// whenever the recogniser ends an utterance or stops by itself, listens again 250 ms later until
// the owner switches the microphone off; each final utterance goes to onFinalTranscript.
// Push-to-talk (startListening / stopListening) hears one utterance per press.
//
// The microphone is never shown on while nothing listens: a start that fails switches it off
// and reaches the caller (SpeakingException "speakingSttStartFailed"); a restart that fails, or
// the end of an utterance after kMaxConsecutiveErrors engine errors without anything heard,
// switches it off and reports listeningFailed with the text's key.
class SpeakingSttService : public QObject {
    Q_OBJECT
public:
    static constexpr std::chrono::milliseconds kRestartDelay{250};
    static constexpr std::chrono::milliseconds kRetryPause{150};
    static constexpr int kMaxConsecutiveErrors = 3;
    static inline const QString defaultLocale = QStringLiteral("de_DE");

    // Over the speech-to-text plugin; touches no recogniser yet.
    explicit SpeakingSttService(QObject *parent = nullptr);
    explicit SpeakingSttService(TimerSource &timers, QObject *parent = nullptr);
    SpeakingSttService(std::unique_ptr<SpeakingSttPlatform> platform, TimerSource &timers, QObject *parent = nullptr);
    ~SpeakingSttService() override;

    // Opens the recogniser; when it is usable, diagnoses the German locales and listens in the
    // best one from then on. The recogniser's answer.
    [[nodiscard]] QCoro::Task<bool> initialize();
    [[nodiscard]] QCoro::Task<SpeakingSttLocaleDiagnostics> diagnoseGermanLocale();
    [[nodiscard]] bool isAvailable() const;

    // On: "" once the first start has ended (throws SpeakingException when it failed). Off: the
    // utterance heard since the last one delivered, or "".
    [[nodiscard]] QCoro::Task<QString> setMicEnabled(bool enabled);
    // Push-to-talk: nothing restarts by itself. Failures reach the caller.
    [[nodiscard]] QCoro::Task<void> startListening();
    [[nodiscard]] QCoro::Task<QString> stopListening();

    // Set by the owner before switching the microphone on, cleared before it goes.
    std::function<void(const QString &)> onFinalTranscript;

    [[nodiscard]] const std::optional<SpeakingSttLocaleDiagnostics> &localeDiagnostics() const
    {
        return m_localeDiagnostics;
    }
    [[nodiscard]] const QString &listeningLocale() const { return m_listeningLocale; }
    [[nodiscard]] bool micEnabled() const { return m_micEnabled; }
    [[nodiscard]] bool listening() const { return m_listening; }
    [[nodiscard]] bool starting() const { return m_starting; }

Q_SIGNALS:
    // micEnabled, listening or starting changed.
    void stateChanged();
    // The session switched the microphone off by itself; the key of the text to show.
    void listeningFailed(const QString &messageKey);

private:
    // Starts listening unless it already does or is starting. A start that fails ends with the
    // microphone off: thrown to the caller when `reportToCaller`, else reported by signal.
    [[nodiscard]] QCoro::Task<void> ensureListening(bool reportToCaller);
    // Asks the recogniser to listen in the session's locale, results to handleResult.
    [[nodiscard]] QCoro::Task<void> listenOnce();
    // Stops the recogniser, ignoring any failure.
    [[nodiscard]] QCoro::Task<void> stopQuietly();
    void onEngineStatus(const QString &status);
    void onEngineError(const QString &message, bool permanent);
    void handleResult(const QString &words, bool isFinal);
    void scheduleRestart(const QString &reason);
    void cancelQueuedRestart();
    void switchOffAfterFailure(const QString &messageKey);
    void setFlags(bool micEnabled, bool listening, bool starting);
    [[nodiscard]] SpeakingSttPlatform::ResultCallback resultCallback();

    std::unique_ptr<SpeakingSttPlatform> m_platform;
    TimerSource &m_timers;
    std::optional<SpeakingSttLocaleDiagnostics> m_localeDiagnostics;
    QString m_listeningLocale = defaultLocale;
    bool m_micEnabled = false;
    bool m_listening = false;
    bool m_starting = false;
    TimerHandle m_restartTimer;
    std::optional<QString> m_lastFinalText;
    int m_consecutiveErrors = 0;
};

} // namespace vesk
