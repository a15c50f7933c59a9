#include "features/speaking/domain/entities/evaluation_result.h"

#include "shared/models/model_text.h"

#include <QHash>
#include <QJsonArray>

#include <algorithm>

namespace vesk {

QJsonObject EvaluationCorrection::toJson() const
{
    return {{QStringLiteral("original"), original}, {QStringLiteral("corrected"), corrected},
        {QStringLiteral("explanation"), model_text::json(explanation)},
        {QStringLiteral("errorType"), model_text::json(errorType)}};
}

QString EvaluationCorrection::toString() const
{
    using model_text::field;
    return model_text::record(QStringLiteral("EvaluationCorrection"),
        {field("original", original), field("corrected", corrected), field("explanation", explanation),
            field("errorType", errorType)});
}

QJsonObject SpeakingEvaluationScores::toJson() const
{
    return {{QStringLiteral("grammar"), grammar}, {QStringLiteral("vocabulary"), vocabulary},
        {QStringLiteral("coherence"), coherence}, {QStringLiteral("overall"), overall}};
}

QString SpeakingEvaluationScores::toString() const
{
    using model_text::field;
    return model_text::record(QStringLiteral("SpeakingEvaluationScores"),
        {field("grammar", grammar), field("vocabulary", vocabulary), field("coherence", coherence),
            field("overall", overall)});
}

int SpeakingEvaluationScores::overallPercent() const
{
    return std::clamp(overall, 0, 100);
}

QJsonObject EvaluationResult::toJson() const
{
    QJsonArray list;
    for (const EvaluationCorrection &correction : corrections)
        list.append(correction.toJson());
    return {{QStringLiteral("evaluationText"), evaluationText}, {QStringLiteral("scores"), scores.toJson()},
        {QStringLiteral("corrections"), list}, {QStringLiteral("strengths"), strengths},
        {QStringLiteral("areasForImprovement"), areasForImprovement}};
}

QString EvaluationResult::toString() const
{
    using model_text::field;
    QStringList items;
    for (const EvaluationCorrection &correction : corrections)
        items.append(correction.toString());
    return model_text::record(QStringLiteral("EvaluationResult"),
        {field("evaluationText", evaluationText), QStringLiteral("scores: ") + scores.toString(),
            QStringLiteral("corrections: [") + items.join(QStringLiteral(", ")) + QLatin1Char(']'),
            field("strengths", strengths), field("areasForImprovement", areasForImprovement)});
}

size_t qHash(const EvaluationCorrection &value, size_t seed) noexcept
{
    return qHashMulti(seed, value.original, value.corrected, value.explanation.value_or(QString()),
        value.explanation.has_value(), value.errorType.value_or(QString()), value.errorType.has_value());
}

size_t qHash(const SpeakingEvaluationScores &value, size_t seed) noexcept
{
    return qHashMulti(seed, value.grammar, value.vocabulary, value.coherence, value.overall);
}

size_t qHash(const EvaluationResult &value, size_t seed) noexcept
{
    return qHashMulti(seed, value.evaluationText, value.scores,
        qHashRange(value.corrections.begin(), value.corrections.end()), value.strengths, value.areasForImprovement);
}

} // namespace vesk
