/*
 * Finds inflected forms of a lemma in a text by a pattern on its stem, without a dictionary. One
 * pattern builder serves both uses: locating the first match, and cutting a whole text into runs
 * that then become markup. Joined in order, the runs give back the original text.
 */
#include "features/vocab/utils/vocab_highlight.h"

#include <QRegularExpression>

#include <algorithm>

namespace vesk {

namespace {

std::optional<QRegularExpression> lemmaPattern(const QString &lemma)
{
    const QString trimmed = lemma.trimmed();
    if (trimmed.size() < 3)
        return std::nullopt;
    // "arbeiten" is cut to "arbeit" and finds "arbeitet"; "gehen" gives "geh"; "rot" stays whole,
    // since cutting two letters would leave "r".
    const QString stem = trimmed.left(std::max<qsizetype>(3, trimmed.size() - 2));
    // The lookbehind ties the match to the start of a word, so "geh" is not found inside "angeht".
    // A form with a changed stem, such as "ging", is missed.
    return QRegularExpression(
        QStringLiteral("(?<![\\p{L}])") + QRegularExpression::escape(stem) + QStringLiteral("[\\p{L}]*"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::UseUnicodePropertiesOption);
}

} // namespace

std::optional<VocabLemmaToken> vocabFindLemmaToken(const QString &sentence, const QString &lemma)
{
    const auto pattern = lemmaPattern(lemma);
    if (!pattern)
        return std::nullopt;
    const QRegularExpressionMatch match = pattern->match(sentence);
    if (!match.hasMatch())
        return std::nullopt;
    return VocabLemmaToken{match.captured(), match.capturedStart()};
}

QList<VocabTextRun> vocabHighlightLemma(const QString &lemma, const QString &text)
{
    const auto pattern = lemmaPattern(lemma);
    if (text.isEmpty() || !pattern)
        return {{text, false}};
    QList<VocabTextRun> runs;
    qsizetype from = 0;
    auto matches = pattern->globalMatch(text);
    while (matches.hasNext()) {
        const auto match = matches.next();
        if (match.capturedLength() == 0)
            continue;
        if (match.capturedStart() > from)
            runs.append({text.mid(from, match.capturedStart() - from), false});
        runs.append({match.captured(), true});
        from = match.capturedEnd();
    }
    // Adds the tail after the last match. Without a match `from` is still 0, and the whole text
    // becomes one plain run.
    if (from < text.size() || runs.isEmpty())
        runs.append({text.mid(from), false});
    return runs;
}

QString vocabHighlightMarkup(const QString &lemma, const QString &text, const QString &highlightColor)
{
    // Only a colour name of our own goes into the markup.
    static const QRegularExpression colourName(QStringLiteral("^#[0-9A-Fa-f]{6}([0-9A-Fa-f]{2})?$"));
    const QString colour = colourName.match(highlightColor).hasMatch() ? highlightColor : QStringLiteral("#000000");
    QString markup;
    for (const VocabTextRun &run : vocabHighlightLemma(lemma, text)) {
        const QString escaped = run.text.toHtmlEscaped();
        // Both values go into one arg call, so a "%2" in the colour or a "%1" in the sentence is
        // not taken for a placeholder.
        if (run.highlighted)
            markup += QStringLiteral("<b><u><font color=\"%1\">%2</font></u></b>").arg(colour, escaped);
        else
            markup += escaped;
    }
    return markup;
}

} // namespace vesk
