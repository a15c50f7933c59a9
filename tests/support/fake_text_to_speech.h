#pragma once

#include "vesk/platform/text_to_speech.h"

#include <QStringList>
#include <QVariant>

namespace vesk::test {

// A speech synthesiser driven by the test: it answers the language list, the voices and the
// language and voice requests as told (any QVariant, as engines differ), records every call
// ("languages", "setLanguage de-DE", "voices", "setVoice <name>", "speak <text>", "stop") and
// speaks nothing; finishSpeaking() ends the speech as the engine would.
//   auto tts = std::make_shared<FakeTextToSpeech>();
//   plugins.publish(platform::channels::textToSpeech, tts);
class FakeTextToSpeech final : public platform::TextToSpeechPlugin {
public:
    [[nodiscard]] QCoro::Task<QVariant> languages() override;
    [[nodiscard]] QCoro::Task<QVariant> setLanguage(QString code) override;
    [[nodiscard]] QCoro::Task<QVariant> voices() override;
    [[nodiscard]] QCoro::Task<QVariant> setVoice(QVariantMap voice) override;
    [[nodiscard]] QCoro::Task<void> speak(QString text) override;
    [[nodiscard]] QCoro::Task<void> stop() override;
    void setStartHandler(std::function<void()> handler) override { m_onStart = std::move(handler); }
    void setCompletionHandler(std::function<void()> handler) override { m_onCompletion = std::move(handler); }

    void setLanguages(QVariant answer) { m_languages = std::move(answer); }
    void setLanguageAnswer(QVariant answer) { m_languageAnswer = std::move(answer); }
    void setVoices(QVariant answer) { m_voices = std::move(answer); }
    void setVoiceAnswer(QVariant answer) { m_voiceAnswer = std::move(answer); }
    // The next call of the named operation ("voices", "speak", ...) throws.
    void failNext(const QString &operation) { m_failNext = operation; }

    void finishSpeaking();

    [[nodiscard]] const QStringList &calls() const { return m_calls; }
    [[nodiscard]] bool hasHandlers() const { return m_onStart && m_onCompletion; }
    void clearCalls() { m_calls.clear(); }

private:
    void record(const QString &operation, const QString &call);

    QVariant m_languages = QVariantList{QStringLiteral("de-DE"), QStringLiteral("en-US")};
    QVariant m_languageAnswer = 1;
    QVariant m_voices;
    QVariant m_voiceAnswer = 1;
    QString m_failNext;
    std::function<void()> m_onStart;
    std::function<void()> m_onCompletion;
    QStringList m_calls;
};

} // namespace vesk::test
