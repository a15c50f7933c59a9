#include "core/sync/session_attempt_mapper.h"

#include "shared/utils/json_values.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <limits>

namespace vesk {

namespace {

struct Present {
    QString key;
    QJsonValue value;
};

// The first of `keys` whose value is neither missing nor null.
std::optional<Present> firstPresent(const QJsonObject &json, std::initializer_list<const char *> keys)
{
    for (const char *key : keys) {
        const auto value = json.value(QLatin1String(key));
        if (!value.isUndefined() && !value.isNull())
            return Present{QLatin1String(key), value};
    }
    return std::nullopt;
}

std::optional<QString> text(const QJsonObject &json, std::initializer_list<const char *> keys)
{
    const auto found = firstPresent(json, keys);
    if (!found)
        return std::nullopt;
    if (!found->value.isString())
        json::throwType(found->key, "a text");
    return found->value.toString();
}

// Truncated toward zero and clamped to 0..100; done on the double so that huge values clamp.
int percent(double number)
{
    const double truncated = std::trunc(number);
    if (std::isnan(truncated))
        return 0;
    return static_cast<int>(std::clamp(truncated, 0.0, 100.0));
}

} // namespace

ExerciseAttempt exerciseAttemptFromSessionJson(const QJsonObject &json)
{
    ExerciseAttempt attempt;
    attempt.id = text(json, {"attemptId", "id", "sessionId"}).value_or(QString());

    if (const auto score = firstPresent(json, {"score", "overallScore", "scorePercent"})) {
        if (!score->value.isDouble())
            json::throwType(score->key, "a number");
        attempt.score = percent(score->value.toDouble());
    }

    attempt.date = text(json, {"completedAt", "testedAt", "tested_at", "date"});

    if (const auto duration = firstPresent(json, {"durationSeconds", "duration_seconds"})) {
        QJsonObject single{{duration->key, duration->value}};
        attempt.durationSeconds = json::readOptionalInt(single, duration->key);
    }

    const auto status = json.value(QStringLiteral("status"));
    if (status.isString() && status.toString() == QLatin1String("pending"))
        attempt.feedback = QStringLiteral("pending");
    else
        attempt.feedback = text(json, {"feedback", "remark"}).value_or(QString());
    return attempt;
}

QList<ExerciseAttempt> sortAttemptsNewestFirst(QList<ExerciseAttempt> attempts)
{
    std::stable_sort(attempts.begin(), attempts.end(), [](const ExerciseAttempt &a, const ExerciseAttempt &b) {
        return a.date.value_or(QString()) > b.date.value_or(QString());
    });
    return attempts;
}

std::optional<int> lastScoreFromTeilJson(const QJsonObject &json)
{
    auto value = json.value(QStringLiteral("lastScore"));
    if (value.isUndefined() || value.isNull())
        value = json.value(QStringLiteral("last_score"));
    if (!value.isDouble())
        return std::nullopt;
    return percent(value.toDouble());
}

} // namespace vesk
