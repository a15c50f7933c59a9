/*
 * Finds the rule behind a shortened explanation: each rule is flattened to one line and compared,
 * and the first that fits is returned.
 */
#include "features/grammar_daily/utils/grammar_complete_explanation.h"

#include <QRegularExpression>

namespace vesk {

namespace {

constexpr qsizetype cutLength = 80;

} // namespace

QString flattenGrammarRule(const QString &rule)
{
    static const QRegularExpression headingMarks(QStringLiteral("^#+\\s*"), QRegularExpression::MultilineOption);
    static const QRegularExpression tableRow(QStringLiteral("\\|[^\\n]*\\|"));
    static const QRegularExpression blanks(QStringLiteral("\\s+"));
    QString plain = rule;
    plain.remove(headingMarks);
    plain.remove(QStringLiteral("**"));
    // Table rows go while line breaks are still there; after blanks are collapsed, one match could
    // run from the first "|" to the last and take the text between.
    plain.replace(tableRow, QStringLiteral(" "));
    plain.replace(blanks, QStringLiteral(" "));
    return plain.trimmed();
}

QString completeGrammarExplanation(const QString &explanation, const QStringList &rules)
{
    const QString trimmed = explanation.trimmed();
    QString cutMark;
    if (trimmed.endsWith(QChar(0x2026)))
        cutMark = QString(QChar(0x2026));
    else if (trimmed.endsWith(QLatin1String("...")))
        cutMark = QStringLiteral("...");
    const QString stem = trimmed.left(trimmed.size() - cutMark.size());
    if (stem.size() < cutLength)
        return explanation;
    for (const QString &rule : rules) {
        const QString plain = flattenGrammarRule(rule);
        // With a cut mark the rule must go on past the stem, so a flattened rule of exactly 80
        // characters doesn't match itself plus "...".
        if (cutMark.isEmpty() ? plain == trimmed : plain.size() > stem.size() && plain.startsWith(stem))
            return rule.trimmed();
    }
    return explanation;
}

} // namespace vesk
