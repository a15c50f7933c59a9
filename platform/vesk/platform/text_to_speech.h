#pragma once

#include "vesk/platform/plugin_registry.h"

#include <QCoroTask>
#include <QString>
#include <QVariant>

#include <functional>

namespace vesk::platform {

// The platform's speech synthesiser. Its answers are loosely typed, as engines differ: callers
// judge them (an answer of 1 or true is an acceptance on every engine we know).
class TextToSpeechPlugin : public Plugin {
public:
    // The language codes the engine offers ("de-DE"), as a list of texts.
    [[nodiscard]] virtual QCoro::Task<QVariant> languages() = 0;
    // The engine's answer to the language request.
    [[nodiscard]] virtual QCoro::Task<QVariant> setLanguage(QString code) = 0;
    // The voices of the current language, as a list of maps with at least "name" and "locale".
    [[nodiscard]] virtual QCoro::Task<QVariant> voices() = 0;
    // The engine's answer to the voice request (a map as voices() lists it).
    [[nodiscard]] virtual QCoro::Task<QVariant> setVoice(QVariantMap voice) = 0;
    // Completes when the engine has accepted the text; the speech itself runs on after that.
    [[nodiscard]] virtual QCoro::Task<void> speak(QString text) = 0;
    [[nodiscard]] virtual QCoro::Task<void> stop() = 0;
    // Called when speech starts and when it has ended (spoken to its end or stopped).
    virtual void setStartHandler(std::function<void()> handler) = 0;
    virtual void setCompletionHandler(std::function<void()> handler) = 0;
};

} // namespace vesk::platform
