#include "support/fake_text_to_speech.h"

#include <stdexcept>
#include <utility>

namespace vesk::test {

void FakeTextToSpeech::record(const QString &operation, const QString &call)
{
    m_calls << call;
    if (m_failNext == operation) {
        m_failNext.clear();
        throw std::runtime_error(("engine refused " + operation).toStdString());
    }
}

QCoro::Task<QVariant> FakeTextToSpeech::languages()
{
    record(QStringLiteral("languages"), QStringLiteral("languages"));
    co_return std::as_const(m_languages);
}

QCoro::Task<QVariant> FakeTextToSpeech::setLanguage(QString code)
{
    record(QStringLiteral("setLanguage"), QStringLiteral("setLanguage ") + code);
    co_return std::as_const(m_languageAnswer);
}

QCoro::Task<QVariant> FakeTextToSpeech::voices()
{
    record(QStringLiteral("voices"), QStringLiteral("voices"));
    co_return std::as_const(m_voices);
}

QCoro::Task<QVariant> FakeTextToSpeech::setVoice(QVariantMap voice)
{
    record(QStringLiteral("setVoice"), QStringLiteral("setVoice ") + voice.value(QStringLiteral("name")).toString());
    co_return std::as_const(m_voiceAnswer);
}

QCoro::Task<void> FakeTextToSpeech::speak(QString text)
{
    record(QStringLiteral("speak"), QStringLiteral("speak ") + text);
    if (m_onStart)
        m_onStart();
    co_return;
}

QCoro::Task<void> FakeTextToSpeech::stop()
{
    record(QStringLiteral("stop"), QStringLiteral("stop"));
    co_return;
}

void FakeTextToSpeech::finishSpeaking()
{
    if (m_onCompletion)
        m_onCompletion();
}

} // namespace vesk::test
