#pragma once

#include <QMap>
#include <QString>
#include <QStringList>

#include <optional>

namespace vesk {

// A voice as the text-to-speech engine describes it; "name" and "locale" are read.
using SpeakingTtsVoice = QMap<QString, QString>;

// Pure rules over the locale ids and voices the speech engines list.
namespace SpeakingSpeechLocaleUtils {

// Trimmed, lower case, "-" as "_".
[[nodiscard]] QString normalizeLocaleId(const QString &id);
// "de", or "de_" followed by anything, once normalised.
[[nodiscard]] bool isGermanLocaleId(const QString &id);
[[nodiscard]] bool hasAnyGermanSttLocale(const QStringList &ids);
// An id that normalises to "de_de" is listed.
[[nodiscard]] bool isSttLocaleInstalled(const QStringList &ids);
// The first id that is "de_de" once normalised, as listed; else the first German id beginning
// with "de_de", else the first German one; nothing without a German id.
[[nodiscard]] std::optional<QString> pickPreferredGermanSttLocale(const QStringList &ids);

// A code that is "de-de" or begins with "de-" (trimmed, lower case, "_" as "-").
[[nodiscard]] bool languageListSupportsGerman(const QStringList &codes);
// The German voice of the best locale: exactly "de-de" first, then one beginning with "de-de",
// then any other German one; among equals the engine's order. Voices without a locale never.
[[nodiscard]] std::optional<SpeakingTtsVoice> pickPreferredGermanVoice(const QList<SpeakingTtsVoice> &voices);
// "name (locale)", or the one of them that is not blank, or "?".
[[nodiscard]] QString formatVoiceLabel(const SpeakingTtsVoice &voice);

} // namespace SpeakingSpeechLocaleUtils

} // namespace vesk
