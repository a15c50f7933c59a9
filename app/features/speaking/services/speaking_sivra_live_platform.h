#pragma once

#include "core/errors/app_error.h"
#include "features/speaking/domain/entities/speaking_live.h"

#include <QCoroTask>

#include <memory>

namespace vesk {

// Thrown by a live platform that cannot run the examiner's live audio: its message is the key
// of the text to show (speakingSivraLiveWebOnly, speakingSivraLiveBridgeMissing).
class SpeakingSivraLiveStateError : public AppError {
public:
    explicit SpeakingSivraLiveStateError(const QString &messageKey)
        : AppError(messageKey, {}, messageKey)
    {
    }
};

// Makes sure the microphone can be used, asking the learner's permission where the platform asks.
class SpeakingSivraMicGate {
public:
    virtual ~SpeakingSivraMicGate() = default;
    [[nodiscard]] virtual QCoro::Task<void> ensureMic() = 0;
};

// Prepares the audio output for the examiner's voice.
class SpeakingSivraAudioContextGate {
public:
    virtual ~SpeakingSivraAudioContextGate() = default;
    [[nodiscard]] virtual QCoro::Task<void> prepareAudioOutput() = 0;
};

// Connects the live audio to a granted session. A platform that hears the conversation appends
// each turn through `onTurn` (the controller keeps the thread).
class SpeakingSivraLiveConnector {
public:
    using TurnHandler = std::function<void(bool fromExaminer, const QString &text)>;
    virtual ~SpeakingSivraLiveConnector() = default;
    [[nodiscard]] virtual QCoro::Task<void> connect(SpeakingLiveSession session, TurnHandler onTurn) = 0;
    [[nodiscard]] virtual QCoro::Task<void> disconnect() = 0;
    [[nodiscard]] virtual QCoro::Task<void> setMicMuted(bool muted) = 0;
};

// The platform's live audio: one object in all three roles.
class SpeakingSivraLivePlatform : public SpeakingSivraMicGate,
                                  public SpeakingSivraAudioContextGate,
                                  public SpeakingSivraLiveConnector { };

// The desktop has no live audio: every start is refused with speakingSivraLiveWebOnly before any
// request; disconnecting and muting do nothing.
class SpeakingSivraLiveUnsupportedPlatform final : public SpeakingSivraLivePlatform {
public:
    [[nodiscard]] QCoro::Task<void> ensureMic() override;
    [[nodiscard]] QCoro::Task<void> prepareAudioOutput() override;
    [[nodiscard]] QCoro::Task<void> connect(SpeakingLiveSession session, TurnHandler onTurn) override;
    [[nodiscard]] QCoro::Task<void> disconnect() override;
    [[nodiscard]] QCoro::Task<void> setMicMuted(bool muted) override;
};

// The live platform of the running system.
[[nodiscard]] std::shared_ptr<SpeakingSivraLivePlatform> createSpeakingSivraLivePlatform();

} // namespace vesk
