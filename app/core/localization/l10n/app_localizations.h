#pragma once

#include "core/localization/text_key.h"

#include <QLocale>
#include <QString>
#include <QStringList>

#include <memory>
#include <stdexcept>

class QQmlEngine;
class QTranslator;

namespace vesk {

class UnsupportedLocaleError : public std::invalid_argument {
public:
    using std::invalid_argument::invalid_argument;
};

// The languages and their texts. Every text is a Qt Linguist id (lower camel case, starting
// with its feature) with a German, English and French text in app/translations; German is
// installed underneath the active language, so a missing text falls back to German. C++ hands
// texts to QML as keys (TextKey); QML translates them, so they follow a language switch.
class AppLocalizations {
public:
    // "de", "en", "fr", in this order; the first is the fallback.
    [[nodiscard]] static const QStringList &supportedLanguages();
    [[nodiscard]] static bool isSupported(const QLocale &locale);
    [[nodiscard]] static bool isSupported(const QString &languageCode);
    // The language the interface shows for a chosen code: the code when supported, else German.
    [[nodiscard]] static QString resolveLanguage(const QString &languageCode);
    // The supported language for `locale`; throws UnsupportedLocaleError naming it otherwise.
    [[nodiscard]] static QString lookup(const QLocale &locale);

    // Whether `id` has a text in the installed languages.
    [[nodiscard]] static bool hasText(const char *id);

    // Keys of shared texts, for C++ that hands a text to a page ("Teil %1" of each module).
    [[nodiscard]] static TextKey hoerenPart(int teilNumber);
    [[nodiscard]] static TextKey lesenPart(int teilNumber);
    [[nodiscard]] static TextKey schreibenPart(int teilNumber);
    [[nodiscard]] static TextKey sprechenPart(int teilNumber);
    [[nodiscard]] static TextKey sprachbausteinePart(int teilNumber);
    [[nodiscard]] static TextKey message();
};

// Installs the translators of one language on the application (German first, then the
// chosen one) and re-renders the engine's bindings.
class LanguageTranslators {
public:
    LanguageTranslators();
    ~LanguageTranslators();

    // Applies `languageCode` (unsupported codes show German). Answers the language in effect.
    QString apply(const QString &languageCode, QQmlEngine *engine = nullptr);
    [[nodiscard]] const QString &language() const { return m_language; }

private:
    std::unique_ptr<QTranslator> m_german;
    std::unique_ptr<QTranslator> m_active;
    QString m_language;
};

} // namespace vesk
