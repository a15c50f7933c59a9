/*
 * Normalises vocabulary texts: spacing and first letter, article, person order and sort key. The
 * functions keep no state besides constant lookup lists, so the order of calls does not matter.
 * Input without a usable value gives an empty string, nullopt or the last rank.
 */
#include "features/vocab/utils/vocab_text.h"

#include <QStringList>

namespace vesk::VocabText {

QString collapse(const QString &text)
{
    return text.simplified();
}

QString lowerFirst(const QString &text)
{
    // Collapsing first puts a letter, not a space, at index 0. The empty check below guards that
    // index, as blank input collapses to nothing.
    QString result = collapse(text);
    if (!result.isEmpty())
        result[0] = result.at(0).toLower();
    return result;
}

QString capitalize(const QString &text)
{
    QString result = collapse(text);
    if (!result.isEmpty())
        result[0] = result.at(0).toUpper();
    return result;
}

QString lemma(const QString &text, bool isNoun)
{
    return isNoun ? capitalize(text) : lowerFirst(text);
}

std::optional<QString> article(const std::optional<QString> &articleText, const std::optional<QString> &genderCode)
{
    // A written article wins over the gender and is returned as it is, only trimmed and lowered. A
    // blank one falls through, so " " with "F" gives "die".
    if (articleText) {
        const QString normal = articleText->trimmed().toLower();
        if (!normal.isEmpty())
            return normal;
    }
    if (!genderCode)
        return std::nullopt;
    const QString code = genderCode->trimmed().toLower();
    static const QStringList masculine{
        QStringLiteral("mask"), QStringLiteral("m"), QStringLiteral("der"), QStringLiteral("masculine")};
    static const QStringList feminine{
        QStringLiteral("fem"), QStringLiteral("f"), QStringLiteral("die"), QStringLiteral("feminine")};
    static const QStringList neuter{
        QStringLiteral("neutr"), QStringLiteral("n"), QStringLiteral("das"), QStringLiteral("neuter")};
    if (masculine.contains(code))
        return QStringLiteral("der");
    if (feminine.contains(code))
        return QStringLiteral("die");
    if (neuter.contains(code))
        return QStringLiteral("das");
    return std::nullopt;
}

int personRank(const QString &personKey)
{
    // Compared with case, since "sie" and "Sie" are separate keys. "ich" gives 0; an unknown key
    // gives 8, behind the listed ones.
    static const QStringList order{QStringLiteral("ich"), QStringLiteral("du"), QStringLiteral("er_sie_es"),
        QStringLiteral("wir"), QStringLiteral("ihr"), QStringLiteral("sie_Sie"), QStringLiteral("sie"),
        QStringLiteral("Sie")};
    const auto index = order.indexOf(personKey);
    return index < 0 ? 8 : static_cast<int>(index);
}

QString sortKey(const QString &text)
{
    // Lowering first lets one replacement cover both cases of an umlaut: "Äpfel" becomes "apfel",
    // "Straße" becomes "strasse".
    QString key = text.toLower();
    key.replace(QChar(0x00E4), QLatin1Char('a'));
    key.replace(QChar(0x00F6), QLatin1Char('o'));
    key.replace(QChar(0x00FC), QLatin1Char('u'));
    key.replace(QChar(0x00DF), QStringLiteral("ss"));
    return key;
}

} // namespace vesk::VocabText
