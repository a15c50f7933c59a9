#include "shared/utils/exercise_progress_stats.h"

#include "shared/utils/iso_date_time.h"

#include <algorithm>
#include <cmath>

namespace vesk {

namespace {

// Invalid when the text is no ISO 8601 date: those points sort first and show their label.
QDateTime dateOf(const std::optional<QString> &date)
{
    return parseIsoDateTime(date.value_or(QString())).value_or(QDateTime());
}

} // namespace

QList<ExerciseProgressPoint> ExerciseProgressStats::pointsAscending(const QList<ExerciseAttempt> &attempts)
{
    struct Keyed {
        ExerciseProgressPoint point;
        QDateTime when;
    };
    QList<Keyed> keyed;
    keyed.reserve(attempts.size());
    for (const ExerciseAttempt &attempt : attempts) {
        keyed.append({{std::clamp(attempt.score, 0, 100), attempt.date, attempt.dateLabel}, dateOf(attempt.date)});
    }
    std::stable_sort(keyed.begin(), keyed.end(), [](const Keyed &a, const Keyed &b) {
        if (!a.when.isValid() || !b.when.isValid())
            return !a.when.isValid() && b.when.isValid();
        return a.when.toMSecsSinceEpoch() < b.when.toMSecsSinceEpoch();
    });
    QList<ExerciseProgressPoint> points;
    points.reserve(keyed.size());
    for (const Keyed &entry : keyed)
        points.append(entry.point);
    return points;
}

QList<ExerciseProgressPoint> ExerciseProgressStats::chartPoints(const QList<ExerciseProgressPoint> &points)
{
    if (points.size() <= maxChartPoints)
        return points;
    return points.mid(points.size() - maxChartPoints);
}

std::optional<int> ExerciseProgressStats::best(const QList<int> &scores)
{
    if (scores.isEmpty())
        return std::nullopt;
    return *std::max_element(scores.begin(), scores.end());
}

std::optional<int> ExerciseProgressStats::latest(const QList<int> &scores)
{
    if (scores.isEmpty())
        return std::nullopt;
    return scores.last();
}

std::optional<int> ExerciseProgressStats::delta(const QList<int> &scores)
{
    if (scores.size() < 2)
        return std::nullopt;
    return scores.at(scores.size() - 1) - scores.at(scores.size() - 2);
}

int ExerciseProgressStats::nearestIndex(int count, double x, double width)
{
    if (count <= 1 || !(width > 0) || !std::isfinite(x))
        return 0;
    const double step = width / (count - 1);
    // std::round rounds halves away from zero.
    const double index = std::round(x / step);
    return static_cast<int>(std::clamp(index, 0.0, static_cast<double>(count - 1)));
}

QString ExerciseProgressStats::formatWhen(
    const std::optional<QString> &date, const std::optional<QString> &dateLabel, const QString &fallback)
{
    const QDateTime parsed = dateOf(date);
    if (parsed.isValid())
        return parsed.toLocalTime().toString(QStringLiteral("dd/MM/yyyy \u00B7 HH:mm"));
    const QString label = dateLabel.value_or(QString()).trimmed();
    if (!label.isEmpty())
        return label;
    const QString text = date.value_or(QString()).trimmed();
    if (!text.isEmpty())
        return text;
    return fallback;
}

} // namespace vesk
