#pragma once

#include "vesk/platform/text_to_speech.h"

#include <QObject>

#include <memory>

class QTextToSpeech;

namespace vesk::host {

// Qt TextToSpeech with the system's default engine (speech-dispatcher on Linux). The engine is
// made on first use: connecting to it takes seconds, which the start of the program must not
// pay. Answers to requests: 1 when the engine took the language or voice, 0 when it does not
// have it. Voices are those of the current language, their "locale" a code such as "de-DE".
class QtTextToSpeechPlugin final : public QObject, public platform::TextToSpeechPlugin {
    Q_OBJECT
public:
    QtTextToSpeechPlugin();
    ~QtTextToSpeechPlugin() override;

    [[nodiscard]] QCoro::Task<QVariant> languages() override;
    [[nodiscard]] QCoro::Task<QVariant> setLanguage(QString code) override;
    [[nodiscard]] QCoro::Task<QVariant> voices() override;
    [[nodiscard]] QCoro::Task<QVariant> setVoice(QVariantMap voice) override;
    [[nodiscard]] QCoro::Task<void> speak(QString text) override;
    [[nodiscard]] QCoro::Task<void> stop() override;
    void setStartHandler(std::function<void()> handler) override;
    void setCompletionHandler(std::function<void()> handler) override;

private:
    // The engine, made at the first call; throws PluginUnavailableError when Qt has none.
    QTextToSpeech &engine();

    std::unique_ptr<QTextToSpeech> m_engine;
    std::function<void()> m_onStart;
    std::function<void()> m_onCompletion;
    bool m_speaking = false;
};

} // namespace vesk::host
