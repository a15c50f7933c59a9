#pragma once

#include "features/speaking/services/speaking_speech_locale_utils.h"

#include <QCoroTask>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>

namespace vesk {

// What the voice service needs of the speech synthesiser. Answers to requests are the engine's own.
class SpeakingTtsPlatform {
public:
    virtual ~SpeakingTtsPlatform() = default;

    [[nodiscard]] virtual QCoro::Task<QStringList> getLanguages() = 0;
    [[nodiscard]] virtual QCoro::Task<QVariant> setLanguage(QString code) = 0;
    [[nodiscard]] virtual QCoro::Task<QList<SpeakingTtsVoice>> getVoices() = 0;
    [[nodiscard]] virtual QCoro::Task<QVariant> setVoice(SpeakingTtsVoice voice) = 0;
    [[nodiscard]] virtual QCoro::Task<void> speak(QString text) = 0;
    [[nodiscard]] virtual QCoro::Task<void> stop() = 0;
    virtual void setStartHandler(std::function<void()> handler) = 0;
    virtual void setCompletionHandler(std::function<void()> handler) = 0;
};

// The voice service's access to the text-to-speech plugin (channel "vesk.text_to_speech"): the
// only place that talks to the synthesiser. Lists that are no lists read as empty; voices that
// are no maps are skipped, and each voice's keys and values become texts (null gives "").
class NativeSpeakingTtsPlatform final : public SpeakingTtsPlatform {
public:
    [[nodiscard]] QCoro::Task<QStringList> getLanguages() override;
    [[nodiscard]] QCoro::Task<QVariant> setLanguage(QString code) override;
    [[nodiscard]] QCoro::Task<QList<SpeakingTtsVoice>> getVoices() override;
    [[nodiscard]] QCoro::Task<QVariant> setVoice(SpeakingTtsVoice voice) override;
    [[nodiscard]] QCoro::Task<void> speak(QString text) override;
    [[nodiscard]] QCoro::Task<void> stop() override;
    void setStartHandler(std::function<void()> handler) override;
    void setCompletionHandler(std::function<void()> handler) override;
};

} // namespace vesk
