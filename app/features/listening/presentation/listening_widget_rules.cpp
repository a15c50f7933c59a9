#include "features/listening/presentation/listening_widget_rules.h"

#include "features/listening/utils/listening_answers.h"

namespace vesk {

QList<ListeningAnswerOption> listeningOptionsForQuestion(
    const ListeningQuestion &question, const QString &minusLabel, const QString &plusLabel)
{
    if (!question.options.isEmpty())
        return question.options;
    return defaultListeningPlusMinusOptions(minusLabel, plusLabel);
}

std::optional<QString> listeningReviewLabelFor(
    const std::optional<QString> &value, const QString &plusLabel, const QString &minusLabel)
{
    if (!value || value->isEmpty())
        return std::nullopt;
    const QString normalized = normalizeListeningAnswer(*value);
    if (normalized == QLatin1String("+"))
        return plusLabel;
    if (normalized == QLatin1String("-"))
        return minusLabel;
    return *value;
}

} // namespace vesk
