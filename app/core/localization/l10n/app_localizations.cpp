#include "core/localization/l10n/app_localizations.h"

#include <QCoreApplication>
#include <QQmlEngine>
#include <QTranslator>

namespace vesk {

const QStringList &AppLocalizations::supportedLanguages()
{
    static const QStringList languages{QStringLiteral("de"), QStringLiteral("en"), QStringLiteral("fr")};
    return languages;
}

bool AppLocalizations::isSupported(const QString &languageCode)
{
    return supportedLanguages().contains(languageCode);
}

bool AppLocalizations::isSupported(const QLocale &locale)
{
    return locale.language() != QLocale::C && isSupported(QLocale::languageToCode(locale.language()));
}

QString AppLocalizations::resolveLanguage(const QString &languageCode)
{
    // QLocale canonicalises deprecated codes ("iw" reads as "he") before we compare.
    const QLocale locale(languageCode);
    return isSupported(locale) ? QLocale::languageToCode(locale.language()) : supportedLanguages().first();
}

QString AppLocalizations::lookup(const QLocale &locale)
{
    if (!isSupported(locale))
        throw UnsupportedLocaleError("unsupported locale: " + locale.name().toStdString());
    return QLocale::languageToCode(locale.language());
}

bool AppLocalizations::hasText(const char *id)
{
    return qtTrId(id) != QLatin1String(id);
}

TextKey AppLocalizations::hoerenPart(int teilNumber)
{
    return TextKey(QT_TRID_NOOP("hoerenPart"), {QString::number(teilNumber)});
}

TextKey AppLocalizations::lesenPart(int teilNumber)
{
    return TextKey(QT_TRID_NOOP("lesenPart"), {QString::number(teilNumber)});
}

TextKey AppLocalizations::schreibenPart(int teilNumber)
{
    return TextKey(QT_TRID_NOOP("schreibenPart"), {QString::number(teilNumber)});
}

TextKey AppLocalizations::sprechenPart(int teilNumber)
{
    return TextKey(QT_TRID_NOOP("sprechenPart"), {QString::number(teilNumber)});
}

TextKey AppLocalizations::sprachbausteinePart(int teilNumber)
{
    return TextKey(QT_TRID_NOOP("sprachbausteinePart"), {QString::number(teilNumber)});
}

TextKey AppLocalizations::message()
{
    return TextKey(QT_TRID_NOOP("message"));
}

LanguageTranslators::LanguageTranslators() = default;

LanguageTranslators::~LanguageTranslators()
{
    if (m_active)
        QCoreApplication::removeTranslator(m_active.get());
    if (m_german)
        QCoreApplication::removeTranslator(m_german.get());
}

QString LanguageTranslators::apply(const QString &languageCode, QQmlEngine *engine)
{
    const QString language = AppLocalizations::resolveLanguage(languageCode);
    if (!m_german) {
        m_german = std::make_unique<QTranslator>();
        if (m_german->load(QStringLiteral(":/i18n/kolvani_de.qm")))
            QCoreApplication::installTranslator(m_german.get());
    }
    if (m_active) {
        QCoreApplication::removeTranslator(m_active.get());
        m_active.reset();
    }
    if (language != QLatin1String("de")) {
        m_active = std::make_unique<QTranslator>();
        if (m_active->load(QStringLiteral(":/i18n/kolvani_%1.qm").arg(language)))
            QCoreApplication::installTranslator(m_active.get());
    }
    m_language = language;
    if (engine)
        engine->retranslate();
    return language;
}

} // namespace vesk
