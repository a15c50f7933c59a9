/*
 * Reads the score from a submission's answer, giving 0 instead of an error where no int can be
 * had.
 */
#include "features/reading/domain/entities/reading_submission.h"

#include <QDebug>

#include <cmath>
#include <limits>

namespace vesk {

ReadingSubmitResult ReadingSubmitResult::fromJson(const QJsonObject &json)
{
    const QJsonValue score = json.value(QStringLiteral("score"));
    if (score.isNull() || score.isUndefined())
        return {};
    if (!score.isDouble()) {
        qInfo() << "Reading submit: the answer's score is not a number; read as no score";
        return {};
    }
    // Truncation comes before the range test, so 87.9 becomes 87 and -0.5 becomes 0.
    const double truncated = std::trunc(score.toDouble());
    // Converting an out-of-range double to int is undefined behaviour, so 3e9 is turned away here
    // and read as 0.
    if (!std::isfinite(truncated) || truncated > std::numeric_limits<int>::max()
        || truncated < std::numeric_limits<int>::min())
        return {};
    return {static_cast<int>(truncated)};
}

} // namespace vesk
