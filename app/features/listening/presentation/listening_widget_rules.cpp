/*
 * Decides which options a listening question offers and how answers and keys are shown and judged.
 * The free functions hold the rules on typed values; the ListeningWidgetRules methods unpack QML
 * variants, call them and repack the result. Absent and empty values are treated alike on both
 * paths.
 */
#include "features/listening/presentation/listening_widget_rules.h"

#include "features/listening/utils/listening_answers.h"

namespace vesk {

// The minus label comes first here but second in the review functions; all are QString, so swapped
// arguments still compile.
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
    // The value goes out as received, not in its trimmed form: " b " stays " b ".
    return *value;
}

namespace {

// A present, non-empty text; null, undefined and "" are none.
std::optional<QString> textOf(const QVariant &value)
{
    if (!value.isValid() || value.isNull() || value.metaType() == QMetaType::fromType<std::nullptr_t>())
        return std::nullopt;
    const QString text = value.toString();
    if (text.isEmpty())
        return std::nullopt;
    return text;
}

} // namespace

QVariantList ListeningWidgetRules::optionsFor(
    const QVariant &question, const QString &minusLabel, const QString &plusLabel)
{
    QVariantList options;
    // A variant that cannot convert gives a default-constructed question, so the call does not
    // fail on a wrong argument.
    const auto all = listeningOptionsForQuestion(question.value<ListeningQuestion>(), minusLabel, plusLabel);
    for (const auto &option : all)
        options.append(QVariantMap{{QStringLiteral("id"), option.id}, {QStringLiteral("label"), option.label}});
    return options;
}

QString ListeningWidgetRules::reviewLabel(const QVariant &value, const QString &plusLabel, const QString &minusLabel)
{
    return listeningReviewLabelFor(textOf(value), plusLabel, minusLabel).value_or(QString());
}

bool ListeningWidgetRules::isCorrect(const QVariant &answer, const QVariant &expected)
{
    const auto given = textOf(answer);
    const auto key = textOf(expected);
    // Two empty values do not count as a match, because textOf turns both into none. "Falsch"
    // against "-" is correct.
    return given && key && isListeningAnswerCorrect(*given, *key);
}

} // namespace vesk
