/*
 * Picks German recogniser locales and German voices from the lists the speech engines give.
 * Comparisons run on normalised copies while the picks return the entry as listed, so the engine
 * gets its own spelling back. Locale ids are compared with underscores, language codes and voice
 * ranks with hyphens.
 */
#include "features/speaking/services/speaking_speech_locale_utils.h"

#include <algorithm>

namespace vesk::SpeakingSpeechLocaleUtils {

namespace {

QString normalizeLanguageCode(const QString &code)
{
    return code.trimmed().toLower().replace(QLatin1Char('_'), QLatin1Char('-'));
}

// Lower is better, and the tests run from narrow to wide because "de-de" also passes both prefix
// tests. "de_DE" gives 0, "de-DE-x" 1 and "de_AT" 2; pickPreferredGermanVoice drops non-German
// voices before asking.
int voicePriority(const SpeakingTtsVoice &voice)
{
    const QString locale = normalizeLanguageCode(voice.value(QStringLiteral("locale")));
    if (locale == u"de-de")
        return 0;
    if (locale.startsWith(QLatin1String("de-de")))
        return 1;
    if (locale.startsWith(QLatin1String("de")))
        return 2;
    return 99;
}

} // namespace

QString normalizeLocaleId(const QString &id)
{
    return id.trimmed().toLower().replace(QLatin1Char('-'), QLatin1Char('_'));
}

bool isGermanLocaleId(const QString &id)
{
    const QString normalized = normalizeLocaleId(id);
    // The underscore keeps out longer codes that merely begin with the same letters: "de-AT"
    // passes, "den" does not.
    return normalized == u"de" || normalized.startsWith(QLatin1String("de_"));
}

bool hasAnyGermanSttLocale(const QStringList &ids)
{
    return std::any_of(ids.begin(), ids.end(), isGermanLocaleId);
}

bool isSttLocaleInstalled(const QStringList &ids)
{
    return std::any_of(ids.begin(), ids.end(), [](const QString &id) { return normalizeLocaleId(id) == u"de_de"; });
}

std::optional<QString> pickPreferredGermanSttLocale(const QStringList &ids)
{
    for (const QString &id : ids) {
        if (normalizeLocaleId(id) == u"de_de")
            return id;
    }
    std::optional<QString> best;
    // One above the worst priority, so the first German id is always taken; the strict comparison
    // below then keeps the earlier of two equals. With "de_AT", "de_DE_x" the pick moves from
    // priority 2 to 1 and ends on "de_DE_x".
    int bestPriority = 3;
    for (const QString &id : ids) {
        if (!isGermanLocaleId(id))
            continue;
        const int priority = normalizeLocaleId(id).startsWith(QLatin1String("de_de")) ? 1 : 2;
        if (priority < bestPriority) {
            best = id;
            bestPriority = priority;
        }
    }
    return best;
}

bool languageListSupportsGerman(const QStringList &codes)
{
    return std::any_of(codes.begin(), codes.end(), [](const QString &code) {
        const QString normalized = normalizeLanguageCode(code);
        return normalized == u"de-de" || normalized.startsWith(QLatin1String("de-"));
    });
}

std::optional<SpeakingTtsVoice> pickPreferredGermanVoice(const QList<SpeakingTtsVoice> &voices)
{
    std::optional<SpeakingTtsVoice> best;
    // Above every value of voicePriority, so the first German voice is always accepted.
    int bestPriority = 100;
    for (const SpeakingTtsVoice &voice : voices) {
        if (!isGermanLocaleId(voice.value(QStringLiteral("locale"))))
            continue;
        const int priority = voicePriority(voice);
        if (priority < bestPriority) {
            best = voice;
            bestPriority = priority;
        }
    }
    return best;
}

QString formatVoiceLabel(const SpeakingTtsVoice &voice)
{
    const QString name = voice.value(QStringLiteral("name")).trimmed();
    const QString locale = voice.value(QStringLiteral("locale")).trimmed();
    if (!name.isEmpty() && !locale.isEmpty())
        return name + QStringLiteral(" (") + locale + u')';
    if (!name.isEmpty())
        return name;
    if (!locale.isEmpty())
        return locale;
    return QStringLiteral("?");
}

} // namespace vesk::SpeakingSpeechLocaleUtils
