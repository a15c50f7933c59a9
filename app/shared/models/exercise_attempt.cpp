#include "shared/models/exercise_attempt.h"

#include "shared/models/model_text.h"
#include "shared/utils/json_values.h"

#include <QHashFunctions>

namespace vesk {

ExerciseAttempt ExerciseAttempt::fromJson(const QJsonObject &json)
{
    ExerciseAttempt attempt;
    attempt.id = json::readString(json, QStringLiteral("id"));
    attempt.date = json::readOptionalString(json, QStringLiteral("date"));
    attempt.dateLabel = json::readOptionalString(json, QStringLiteral("dateLabel"));
    attempt.score = json::readInt(json, QStringLiteral("score"));
    attempt.feedback = json::readString(json, QStringLiteral("feedback"));
    attempt.durationSeconds = json::readOptionalInt(json, QStringLiteral("durationSeconds"));
    return attempt;
}

QJsonObject ExerciseAttempt::toJson() const
{
    return QJsonObject{
        {QStringLiteral("id"), id},
        {QStringLiteral("date"), model_text::json(date)},
        {QStringLiteral("dateLabel"), model_text::json(dateLabel)},
        {QStringLiteral("score"), score},
        {QStringLiteral("feedback"), feedback},
        {QStringLiteral("durationSeconds"), model_text::json(durationSeconds)},
    };
}

QString ExerciseAttempt::toString() const
{
    using model_text::field;
    return model_text::record(QStringLiteral("ExerciseAttempt"),
        {field("id", id), field("date", date), field("dateLabel", dateLabel), field("score", score),
            field("feedback", feedback), field("durationSeconds", durationSeconds)});
}

QVariant ExerciseAttempt::qmlDate() const
{
    return model_text::variant(date);
}

QVariant ExerciseAttempt::qmlDateLabel() const
{
    return model_text::variant(dateLabel);
}

QVariant ExerciseAttempt::qmlDurationSeconds() const
{
    return model_text::variant(durationSeconds);
}

size_t qHash(const ExerciseAttempt &attempt, size_t seed) noexcept
{
    return qHashMulti(seed, attempt.id, attempt.date.has_value(), attempt.date.value_or(QString()),
        attempt.dateLabel.has_value(), attempt.dateLabel.value_or(QString()), attempt.score, attempt.feedback,
        attempt.durationSeconds.has_value(), attempt.durationSeconds.value_or(0));
}

} // namespace vesk
