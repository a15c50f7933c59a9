/*
 * Builds the rows that set the learner's answers beside the expected ones, gap by gap. Both ids
 * are resolved to text through the same choices and word bank, and the wording comes in from the
 * caller.
 */
#include "features/sprachbausteine/utils/sprachbausteine_corrections.h"

#include "features/sprachbausteine/domain/entities/luckentext_body.h"

namespace vesk {

SprachbausteineCorrectionTexts SprachbausteineCorrectionTexts::current()
{
    // The gap label is looked up at each call, while the no-answer text is fixed when the struct
    // is built.
    return {[](int position) { return qtTrId("sprachbausteineResultGapLabel").arg(position); },
        qtTrId("sprachbausteineNoAnswer")};
}

QList<SprachbausteineCorrectionItem> buildSprachbausteineCorrections(
    const QMap<QString, QString> &answers, const SprachbausteineCorrectionTexts &texts, const LuckentextTeil &teil)
{
    QList<SprachbausteineCorrectionItem> rows;
    int position = 0;
    for (const auto &gap : teil.gaps) {
        ++position;
        const QList<LuckentextChoice> choices = luckentextChoicesFor(gap, teil);
        const QString answer = answers.value(gap.id);
        const QString expected = luckentextCorrectAnswerText(gap, choices, teil.wordBank);
        SprachbausteineCorrectionItem row;
        row.prompt = texts.gapLabel(position);
        row.userAnswerLabel = luckentextSelectedAnswerText(answer, choices, teil.wordBank).value_or(texts.noAnswer);
        // An expected answer whose content was not found reads as no answer.
        row.expectedAnswerLabel = expected.isEmpty() ? texts.noAnswer : expected;
        // Compares ids, not the labels above, so two choices with the same text stay distinct.
        row.isCorrect = isLuckentextGapCorrect(gap, answer);
        rows.append(row);
    }
    return rows;
}

} // namespace vesk
