#pragma once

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

// The texts of the active language. Every text is a Qt Linguist id (lower camel case, starting
// with its feature) with a German, English and French text in app/translations; German is
// installed underneath the active language, so a missing text falls back to German.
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

    [[nodiscard]] static QString hoerenPart(int teilNumber);
    [[nodiscard]] static QString lesenPart(int teilNumber);
    [[nodiscard]] static QString schreibenPart(int teilNumber);
    [[nodiscard]] static QString sprechenPart(int teilNumber);
    [[nodiscard]] static QString sprachbausteinePart(int teilNumber);
    [[nodiscard]] static QString message();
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
