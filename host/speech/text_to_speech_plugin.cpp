#include "speech/text_to_speech_plugin.h"

#include "vesk/platform/channels.h"

#include <QLocale>
#include <QTextToSpeech>
#include <QVariantList>
#include <QVoice>

namespace vesk::host {

namespace {

// "de_DE" as the engines' clients spell it: "de-DE".
QString localeCode(const QLocale &locale)
{
    return locale.name().replace(QLatin1Char('_'), QLatin1Char('-'));
}

} // namespace

QtTextToSpeechPlugin::QtTextToSpeechPlugin() = default;
QtTextToSpeechPlugin::~QtTextToSpeechPlugin() = default;

QTextToSpeech &QtTextToSpeechPlugin::engine()
{
    if (m_engine)
        return *m_engine;
    if (QTextToSpeech::availableEngines().isEmpty())
        throw platform::PluginUnavailableError(
            platform::channels::textToSpeech, QStringLiteral("Qt has no text-to-speech engine here"));
    m_engine = std::make_unique<QTextToSpeech>();
    connect(m_engine.get(), &QTextToSpeech::stateChanged, this, [this](QTextToSpeech::State state) {
        if (state == QTextToSpeech::Speaking && !m_speaking) {
            m_speaking = true;
            if (m_onStart)
                m_onStart();
        } else if (state != QTextToSpeech::Speaking && state != QTextToSpeech::Paused && m_speaking) {
            m_speaking = false;
            if (m_onCompletion)
                m_onCompletion();
        }
    });
    return *m_engine;
}

QCoro::Task<QVariant> QtTextToSpeechPlugin::languages()
{
    QVariantList codes;
    for (const QLocale &locale : engine().availableLocales())
        codes.append(localeCode(locale));
    co_return codes;
}

QCoro::Task<QVariant> QtTextToSpeechPlugin::setLanguage(QString code)
{
    const QLocale wanted(QString(code).replace(QLatin1Char('-'), QLatin1Char('_')));
    QTextToSpeech &tts = engine();
    for (const QLocale &locale : tts.availableLocales()) {
        if (locale.language() == wanted.language() && locale.territory() == wanted.territory()) {
            tts.setLocale(locale);
            co_return 1;
        }
    }
    co_return 0;
}

QCoro::Task<QVariant> QtTextToSpeechPlugin::voices()
{
    QTextToSpeech &tts = engine();
    QVariantList list;
    for (const QVoice &voice : tts.availableVoices()) {
        // Some engines leave a voice's own locale unset; it is then the language listed for.
        const QLocale locale = voice.locale() == QLocale::c() ? tts.locale() : voice.locale();
        list.append(QVariantMap{{QStringLiteral("name"), voice.name()}, {QStringLiteral("locale"), localeCode(locale)},
            {QStringLiteral("gender"), QVoice::genderName(voice.gender())}});
    }
    co_return list;
}

QCoro::Task<QVariant> QtTextToSpeechPlugin::setVoice(QVariantMap voice)
{
    QTextToSpeech &tts = engine();
    const QString name = voice.value(QStringLiteral("name")).toString();
    for (const QVoice &candidate : tts.availableVoices()) {
        if (candidate.name() == name) {
            tts.setVoice(candidate);
            co_return 1;
        }
    }
    co_return 0;
}

QCoro::Task<void> QtTextToSpeechPlugin::speak(QString text)
{
    engine().say(text);
    co_return;
}

QCoro::Task<void> QtTextToSpeechPlugin::stop()
{
    if (m_engine)
        m_engine->stop();
    co_return;
}

void QtTextToSpeechPlugin::setStartHandler(std::function<void()> handler)
{
    m_onStart = std::move(handler);
}

void QtTextToSpeechPlugin::setCompletionHandler(std::function<void()> handler)
{
    m_onCompletion = std::move(handler);
}

} // namespace vesk::host

// The entry the host opens this library by (LazyTextToSpeechPlugin).
extern "C" __attribute__((visibility("default"))) vesk::platform::TextToSpeechPlugin *vesk_speech_text_to_speech()
{
    return new vesk::host::QtTextToSpeechPlugin();
}
