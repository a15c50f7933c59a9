/*
 * Drives the text-to-speech plugin through coroutines. A thin adapter fetches the plugin for each
 * call and turns its loosely typed answers into Qt lists, and the service above it configures a
 * German voice before the first utterance. Configuration asks for the languages, sets the
 * language, reads the voices and sets the chosen one, in that order. The judgements of the answers
 * feed only logs and diagnostics, so a refusal does not prevent speech. The service may be
 * destroyed while a coroutine is suspended, so its members are touched again only after a weak
 * reference to its shared flag shows that it still exists.
 */
#include "features/speaking/services/speaking_tts_service.h"

#include "core/plugins/plugin_access.h"
#include "features/speaking/services/speaking_text_pipeline_log.h"
#include "vesk/platform/channels.h"
#include "vesk/platform/text_to_speech.h"

#include <QJsonValue>
#include <QMetaType>

namespace vesk {

namespace {

// Looks the plugin up afresh on each call. A missing plugin and one of another type both leave the
// cast null and end in the same exception, so callers never have to test the pointer.
std::shared_ptr<platform::TextToSpeechPlugin> synthesiser()
{
    auto plugin = std::dynamic_pointer_cast<platform::TextToSpeechPlugin>(
        pluginRegistry().plugin(platform::channels::textToSpeech));
    if (!plugin)
        throw platform::PluginUnavailableError(
            platform::channels::textToSpeech, QStringLiteral("no plugin is registered on this channel"));
    return plugin;
}

// The judgement both requests share: no answer accepts, a bool decides by its value, a number
// accepts only as 1. Nothing for any other value.
std::optional<bool> commonJudgement(const QVariant &answer)
{
    if (!answer.isValid() || answer.isNull())
        return true;
    // Going through QJsonValue folds integer and floating types together: an int 1 and a double
    // 1.0 are accepted, 0 and 2 are refused. Texts, lists and maps fall through to the caller's
    // own rule.
    const QJsonValue json = QJsonValue::fromVariant(answer);
    if (json.isBool())
        return json.toBool();
    if (json.isDouble())
        return json.toDouble() == 1;
    return std::nullopt;
}

QString answerText(const QVariant &answer)
{
    return answer.isValid() ? answer.toString() : QStringLiteral("null");
}

} // namespace

QCoro::Task<QStringList> NativeSpeakingTtsPlatform::getLanguages()
{
    // The local shared_ptr keeps the plugin alive while this coroutine is suspended in its call.
    const auto plugin = synthesiser();
    const QVariant answer = co_await plugin->languages();
    QStringList codes;
    // A QStringList passes as well as a QVariantList, since toList converts either one into
    // variants.
    if (answer.metaType().id() != QMetaType::QVariantList && answer.metaType().id() != QMetaType::QStringList)
        co_return codes;
    for (const QVariant &code : answer.toList())
        codes.append(code.toString());
    co_return codes;
}

QCoro::Task<QVariant> NativeSpeakingTtsPlatform::setLanguage(QString code)
{
    const auto plugin = synthesiser();
    co_return co_await plugin->setLanguage(std::move(code));
}

QCoro::Task<QList<SpeakingTtsVoice>> NativeSpeakingTtsPlatform::getVoices()
{
    const auto plugin = synthesiser();
    const QVariant answer = co_await plugin->voices();
    QList<SpeakingTtsVoice> voices;
    if (answer.metaType().id() != QMetaType::QVariantList)
        co_return voices;
    for (const QVariant &element : answer.toList()) {
        if (element.metaType().id() != QMetaType::QVariantMap)
            continue;
        const QVariantMap map = element.toMap();
        SpeakingTtsVoice voice;
        // Values are flattened to text, so a number 3 arrives as "3" and a voice can be compared
        // and logged by plain strings.
        for (auto it = map.cbegin(); it != map.cend(); ++it)
            voice.insert(it.key(), it.value().isNull() ? QString() : it.value().toString());
        voices.append(voice);
    }
    co_return voices;
}

QCoro::Task<QVariant> NativeSpeakingTtsPlatform::setVoice(SpeakingTtsVoice voice)
{
    QVariantMap map;
    // The plugin takes a variant map, so the pairs are wrapped again. Every key of the voice goes
    // along, not just its name and locale.
    for (auto it = voice.cbegin(); it != voice.cend(); ++it)
        map.insert(it.key(), it.value());
    const auto plugin = synthesiser();
    co_return co_await plugin->setVoice(std::move(map));
}

QCoro::Task<void> NativeSpeakingTtsPlatform::speak(QString text)
{
    const auto plugin = synthesiser();
    co_await plugin->speak(std::move(text));
}

QCoro::Task<void> NativeSpeakingTtsPlatform::stop()
{
    const auto plugin = synthesiser();
    co_await plugin->stop();
}

void NativeSpeakingTtsPlatform::setStartHandler(std::function<void()> handler)
{
    // A missing plugin throws straight out of this call, not through an awaited task as in the
    // coroutines above.
    synthesiser()->setStartHandler(std::move(handler));
}

void NativeSpeakingTtsPlatform::setCompletionHandler(std::function<void()> handler)
{
    synthesiser()->setCompletionHandler(std::move(handler));
}

SpeakingTtsService::SpeakingTtsService()
    : SpeakingTtsService(std::make_unique<NativeSpeakingTtsPlatform>())
{
}

SpeakingTtsService::SpeakingTtsService(std::unique_ptr<SpeakingTtsPlatform> platform)
    : m_platform(std::move(platform))
{
}

bool SpeakingTtsService::languageAccepted(const QVariant &answer)
{
    if (const auto judged = commonJudgement(answer))
        return *judged;
    // A text accepts only as "1" or as "success" in any case; "0" or an empty text is refused.
    // Values that are neither text nor covered by the common judgement, such as a list, are
    // accepted below.
    if (answer.typeId() == QMetaType::QString) {
        const QString text = answer.toString();
        return text == u"1" || text.compare(QLatin1String("success"), Qt::CaseInsensitive) == 0;
    }
    return true;
}

bool SpeakingTtsService::voiceAccepted(const QVariant &answer)
{
    // There is no text rule here: whatever the common judgement leaves open is accepted, so a text
    // answer always counts as yes.
    return commonJudgement(answer).value_or(true);
}

QCoro::Task<void> SpeakingTtsService::initialize()
{
    // The flag is set only at the very end, so an exception from the configuration leaves it false
    // and the next call starts over. A missing or refused voice throws nothing and therefore
    // counts as configured.
    if (m_initialized)
        co_return;
    // Taken before the first suspension, because m_alive itself may be gone afterwards.
    const std::weak_ptr<bool> alive = m_alive;
    (void)co_await configureGermanVoice();
    if (alive.expired())
        co_return;
    // Neither handler has an effect beyond the developer's console.
    m_platform->setStartHandler([] { qCDebug(speakingSpeechLog) << "TTS start"; });
    m_platform->setCompletionHandler([] { qCDebug(speakingSpeechLog) << "TTS complete"; });
    m_initialized = true;
}

QCoro::Task<SpeakingTtsVoiceDiagnostics> SpeakingTtsService::configureGermanVoice()
{
    const std::weak_ptr<bool> alive = m_alive;
    // Copied once and used again only after an alive check, since the pointer dangles as soon as
    // the service is destroyed.
    SpeakingTtsPlatform *platform = m_platform.get();

    const QStringList languages = co_await platform->getLanguages();
    if (alive.expired())
        co_return SpeakingTtsVoiceDiagnostics();
    // Caps the logged list, while the number in parentheses stays the full count: 42 languages
    // print 42, the first 30 codes and an ellipsis.
    QStringList shown = languages.mid(0, 30);
    qCDebug(speakingSpeechLog).noquote() << QStringLiteral("TTS languages (%1): %2%3")
                                                .arg(languages.size())
                                                .arg(shown.join(QStringLiteral(", ")))
                                                .arg(languages.size() > 30 ? QStringLiteral("…") : QString());
    qCDebug(speakingSpeechLog).noquote() << QStringLiteral("TTS germanLanguageListed=%1")
                                                .arg(SpeakingSpeechLocaleUtils::languageListSupportsGerman(languages)
                                                        ? "true"
                                                        : "false");

    // A refusal is logged and the voice selection goes on regardless, so voiceOk in the result
    // speaks for the voice alone.
    const QVariant languageAnswer = co_await platform->setLanguage(language);
    if (alive.expired())
        co_return SpeakingTtsVoiceDiagnostics();
    qCDebug(speakingSpeechLog).noquote() << QStringLiteral("TTS setLanguage(%1) → %2 ok=%3")
                                                .arg(language, answerText(languageAnswer),
                                                    languageAccepted(languageAnswer) ? "true" : "false");

    const QList<SpeakingTtsVoice> voices = co_await platform->getVoices();
    if (alive.expired())
        co_return SpeakingTtsVoiceDiagnostics();
    int german = 0;
    // This loop serves the log only; the choice below is made from the full list. It counts every
    // German voice but prints the first eight, so with 11 of them the line after the loop reports
    // 3 more.
    for (const SpeakingTtsVoice &voice : voices) {
        if (!SpeakingSpeechLocaleUtils::isGermanLocaleId(voice.value(QStringLiteral("locale"))))
            continue;
        if (++german <= 8)
            qCDebug(speakingSpeechLog).noquote()
                << "TTS german voice candidate: " + SpeakingSpeechLocaleUtils::formatVoiceLabel(voice);
    }
    if (german > 8)
        qCDebug(speakingSpeechLog).noquote() << QStringLiteral("TTS … +%1 more German voices").arg(german - 8);

    SpeakingTtsVoiceDiagnostics diagnostics;
    const std::optional<SpeakingTtsVoice> chosen = SpeakingSpeechLocaleUtils::pickPreferredGermanVoice(voices);
    // Without a match no setVoice request is made, and the default diagnostics are stored and
    // returned instead of an error.
    if (!chosen) {
        qCDebug(speakingSpeechLog).noquote() << QStringLiteral(
            "TTS WARN: no German voice in getVoices (%1 total) — install German TTS in system settings")
                                                    .arg(voices.size());
    } else {
        const QVariant voiceAnswer = co_await platform->setVoice(*chosen);
        if (alive.expired())
            co_return SpeakingTtsVoiceDiagnostics();
        diagnostics.voiceOk = voiceAccepted(voiceAnswer);
        diagnostics.name = chosen->value(QStringLiteral("name"));
        diagnostics.locale = chosen->value(QStringLiteral("locale"));
        qCDebug(speakingSpeechLog).noquote()
            << QStringLiteral("TTS setVoice(%1) → %2 ok=%3")
                   .arg(SpeakingSpeechLocaleUtils::formatVoiceLabel(*chosen), answerText(voiceAnswer),
                       diagnostics.voiceOk ? "true" : "false");
    }
    // Written after all requests have come back, so a run that throws midway leaves the earlier
    // diagnostics in place.
    m_voiceDiagnostics = diagnostics;
    qCDebug(speakingSpeechLog).noquote()
        << QStringLiteral("initialize lang=%1 voiceOk=%2").arg(language, diagnostics.voiceOk ? "true" : "false");
    co_return diagnostics;
}

QCoro::Task<void> SpeakingTtsService::speak(QString text)
{
    if (text.trimmed().isEmpty())
        co_return;
    const std::weak_ptr<bool> alive = m_alive;
    // Returns at once when the service is already configured. An exception from it ends this call
    // before anything is spoken.
    co_await initialize();
    if (alive.expired())
        co_return;
    // The name is needed for the log line only and prints as "?" when none is known.
    const std::optional<QString> voice = m_voiceDiagnostics ? m_voiceDiagnostics->name : std::nullopt;
    qCDebug(speakingSpeechLog).noquote() << QStringLiteral("speak %1 chars \"%2\" voice=%3")
                                                .arg(text.size())
                                                .arg(SpeakingTextPipelineLog::preview(text), voice.value_or("?"));
    // The text is moved only here because the log line above still reads it.
    co_await m_platform->speak(std::move(text));
}

QCoro::Task<void> SpeakingTtsService::stop()
{
    // Runs no configuration, so stopping a service that never spoke sets neither language nor
    // voice.
    co_await m_platform->stop();
}

} // namespace vesk
