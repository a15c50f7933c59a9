#include "shared/utils/exercise_progress_stats.h"

#include <QRegularExpression>

#include <algorithm>
#include <cmath>

namespace vesk {

QDateTime ExerciseProgressStats::parseIsoDateTime(const QString &text)
{
    QString normalised = text.trimmed();
    if (normalised.isEmpty())
        return {};
    // A blank instead of "T" between date and time, and fractions finer than milliseconds,
    // are ISO 8601 too; Qt's reader takes neither.
    static const QRegularExpression blankSeparator(QStringLiteral("^(\\d{4}-\\d{2}-\\d{2}) (\\d)"));
    normalised.replace(blankSeparator, QStringLiteral("\\1T\\2"));
    static const QRegularExpression longFraction(QStringLiteral("(\\.\\d{3})\\d+"));
    normalised.replace(longFraction, QStringLiteral("\\1"));
    QDateTime parsed = QDateTime::fromString(normalised, Qt::ISODateWithMs);
    if (!parsed.isValid()) {
        const QDate day = QDate::fromString(normalised, Qt::ISODate);
        if (day.isValid() && normalised.size() == 10)
            parsed = day.startOfDay();
    }
    return parsed;
}

QList<ExerciseProgressPoint> ExerciseProgressStats::pointsAscending(const QList<ExerciseAttempt> &attempts)
{
    struct Keyed {
        ExerciseProgressPoint point;
        QDateTime when;
    };
    QList<Keyed> keyed;
    keyed.reserve(attempts.size());
    for (const ExerciseAttempt &attempt : attempts) {
        keyed.append({{std::clamp(attempt.score, 0, 100), attempt.date, attempt.dateLabel},
            parseIsoDateTime(attempt.date.value_or(QString()))});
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
    const QDateTime parsed = parseIsoDateTime(date.value_or(QString()));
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
