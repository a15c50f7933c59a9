#include "shared/models/exercise_attempt.h"

#include "shared/models/model_json.h"

namespace vesk {

using namespace model_json;

ExerciseAttempt ExerciseAttempt::fromJson(const QJsonObject &json)
{
    ExerciseAttempt attempt;
    attempt.id = readString(json, QStringLiteral("id"));
    attempt.date = readOptionalString(json, QStringLiteral("date"));
    attempt.dateLabel = readOptionalString(json, QStringLiteral("dateLabel"));
    attempt.score = readInt(json, QStringLiteral("score"));
    attempt.feedback = readString(json, QStringLiteral("feedback"));
    attempt.durationSeconds = readOptionalInt(json, QStringLiteral("durationSeconds"));
    return attempt;
}

QJsonObject ExerciseAttempt::toJson() const
{
    return {
        {QStringLiteral("id"), id},
        {QStringLiteral("date"), optionalValue(date)},
        {QStringLiteral("dateLabel"), optionalValue(dateLabel)},
        {QStringLiteral("score"), score},
        {QStringLiteral("feedback"), feedback},
        {QStringLiteral("durationSeconds"), optionalValue(durationSeconds)},
    };
}

QString ExerciseAttempt::toString() const
{
    return QStringLiteral("ExerciseAttempt(id: %1, date: %2, dateLabel: %3, score: %4, feedback: %5, durationSeconds: %6)")
        .arg(id, describe(date), describe(dateLabel), QString::number(score), feedback, describe(durationSeconds));
}

} // namespace vesk
