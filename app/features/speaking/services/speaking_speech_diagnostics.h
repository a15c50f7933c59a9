#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace vesk {

// The German locale diagnosis of the speech recogniser.
struct SpeakingSttLocaleDiagnostics {
    QString requestedLocale = QStringLiteral("de_DE");
    bool installed = false; // a locale that normalises to "de_de" is listed
    QStringList localeIds; // as the recogniser listed them, in its order
    bool operator==(const SpeakingSttLocaleDiagnostics &) const = default;
};

// The outcome of choosing a German voice.
struct SpeakingTtsVoiceDiagnostics {
    bool voiceOk = false; // a German voice was found and the engine took it
    std::optional<QString> name;
    std::optional<QString> locale;
    bool operator==(const SpeakingTtsVoiceDiagnostics &) const = default;
};

} // namespace vesk
