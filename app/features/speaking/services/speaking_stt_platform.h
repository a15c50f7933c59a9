#pragma once

#include "core/utils/clock.h"

#include <QCoroTask>
#include <QString>
#include <QStringList>

#include <chrono>
#include <functional>
#include <memory>

namespace vesk::platform {
class SpeechToTextPlugin;
}

namespace vesk {

// What the speech-to-text session needs of the recogniser.
class SpeakingSttPlatform {
public:
    using StatusCallback = std::function<void(const QString &status)>;
    using ErrorCallback = std::function<void(const QString &message, bool permanent)>;
    using ResultCallback = std::function<void(const QString &words, bool isFinal)>;

    virtual ~SpeakingSttPlatform() = default;

    // False when the recogniser is missing or refused.
    [[nodiscard]] virtual QCoro::Task<bool> initialize(StatusCallback onStatus, ErrorCallback onError) = 0;
    [[nodiscard]] virtual bool isAvailable() const = 0;
    [[nodiscard]] virtual QCoro::Task<QStringList> listLocaleIds() = 0;
    // Completes when the recogniser has been asked to listen.
    [[nodiscard]] virtual QCoro::Task<void> startListening(QString localeId, ResultCallback onResult) = 0;
    // Stops the recogniser and gives the utterance heard.
    [[nodiscard]] virtual QCoro::Task<QString> stopListening() = 0;
};

// The text of the utterance in progress: the last final result, and the last result of any kind.
class SpeakingSttTranscriptBuffer {
public:
    // How long a stop waits for the final result when none has come yet.
    static constexpr std::chrono::milliseconds kFinalWait{1500};

    explicit SpeakingSttTranscriptBuffer(TimerSource &timers);
    ~SpeakingSttTranscriptBuffer();

    void reset();
    // Blank words are ignored; a final result also ends a wait for it.
    void onResult(bool isFinal, const QString &words);
    // Runs `stop`, then, without a final result yet, waits for one at most kFinalWait. The final
    // text when there is one, else the last result; trimmed.
    [[nodiscard]] QCoro::Task<QString> resolveAfterStop(std::function<QCoro::Task<void>()> stop);

    struct Waiter;

private:
    TimerSource &m_timers;
    QString m_lastFinal;
    QString m_lastResult;
    std::shared_ptr<Waiter> m_finalWaiter;
};

// The session's access to the speech-to-text plugin (channel "vesk.speech_to_text"): the only
// place that talks to the recogniser.
class NativeSpeakingSttPlatform final : public SpeakingSttPlatform {
public:
    explicit NativeSpeakingSttPlatform(TimerSource &timers);
    ~NativeSpeakingSttPlatform() override;

    [[nodiscard]] QCoro::Task<bool> initialize(StatusCallback onStatus, ErrorCallback onError) override;
    [[nodiscard]] bool isAvailable() const override;
    [[nodiscard]] QCoro::Task<QStringList> listLocaleIds() override;
    [[nodiscard]] QCoro::Task<void> startListening(QString localeId, ResultCallback onResult) override;
    [[nodiscard]] QCoro::Task<QString> stopListening() override;

    struct State;

private:
    std::shared_ptr<State> m_state;
};

} // namespace vesk
