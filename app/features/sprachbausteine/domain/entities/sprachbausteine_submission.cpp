#include "features/sprachbausteine/domain/entities/sprachbausteine_submission.h"

#include <QDebug>

#include <cmath>
#include <limits>

namespace vesk {

QJsonObject SprachbausteineSubmitPayload::toJson() const
{
    QJsonObject answersObject;
    for (auto it = answers.cbegin(); it != answers.cend(); ++it)
        answersObject.insert(it.key(), it.value());
    return QJsonObject{
        {QStringLiteral("id"), id},
        {QStringLiteral("exercise_type_id"), exerciseTypeId},
        {QStringLiteral("teil_id"), teilId},
        {QStringLiteral("score_percent"), scorePercent},
        {QStringLiteral("remark"), remark},
        {QStringLiteral("tested_at"), testedAt},
        {QStringLiteral("duration_seconds"), durationSeconds},
        {QStringLiteral("answers"), answersObject},
        {QStringLiteral("correct_count"), correctCount},
        {QStringLiteral("total_gaps"), totalGaps},
        {QStringLiteral("timed"), timed},
    };
}

SprachbausteineSubmitResult SprachbausteineSubmitResult::fromJson(const QJsonObject &json)
{
    const QJsonValue score = json.value(QStringLiteral("score"));
    if (score.isNull() || score.isUndefined())
        return {};
    if (!score.isDouble()) {
        qInfo() << "Sprachbausteine submit: the answer's score is not a number; read as no score";
        return {};
    }
    const double truncated = std::trunc(score.toDouble());
    if (!std::isfinite(truncated) || truncated > std::numeric_limits<int>::max()
        || truncated < std::numeric_limits<int>::min())
        return {};
    return {static_cast<int>(truncated)};
}

} // namespace vesk
