#pragma once

#include "shared/models/exercise_attempt.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>

namespace vesk {

// One point of the progress chart.
struct ExerciseProgressPoint {
    // The attempt's score clamped to 0..100.
    int score = 0;
    std::optional<QString> date;
    std::optional<QString> dateLabel;

    bool operator==(const ExerciseProgressPoint &) const = default;
};

// The figures of the progress tab of the module result views: the sparkline's points, the best
// score, the change since the previous attempt, the date of a point.
struct ExerciseProgressStats {
    static constexpr int maxChartPoints = 10;

    // Oldest first; points whose date does not parse come before every dated one.
    [[nodiscard]] static QList<ExerciseProgressPoint> pointsAscending(const QList<ExerciseAttempt> &attempts);
    // The last ten points, in the given order.
    [[nodiscard]] static QList<ExerciseProgressPoint> chartPoints(const QList<ExerciseProgressPoint> &points);
    [[nodiscard]] static std::optional<int> best(const QList<int> &scores);
    [[nodiscard]] static std::optional<int> latest(const QList<int> &scores);
    // The last score minus the one before it; can be negative.
    [[nodiscard]] static std::optional<int> delta(const QList<int> &scores);
    // The chart point nearest to a tap at x on a chart of `width` whose `count` points are
    // spread evenly from 0 to width.
    [[nodiscard]] static int nearestIndex(int count, double x, double width);
    // "dd/MM/yyyy · HH:mm" in local time when the date parses, else the trimmed label, else
    // the trimmed date text, else the fallback.
    [[nodiscard]] static QString formatWhen(
        const std::optional<QString> &date, const std::optional<QString> &dateLabel, const QString &fallback);
};

} // namespace vesk
