#pragma once

#include "core/localization/text_key.h"
#include "shared/models/exercise_attempt.h"

#include <QList>
#include <QObject>
#include <QPointF>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include <optional>

class QQmlEngine;
class QJSEngine;

namespace vesk {

// The rules of the module result view (listening and gap-text results): the verdict against
// the pass line, the time spent and the fact cards' grid.

// A score as the view shows it, 0..100.
[[nodiscard]] int moduleResultScore(int scorePercent);
// The pill beside the score ring: at, below or above the pass line, with the distance in
// points, from the clamped score.
[[nodiscard]] TextKey moduleResultThresholdPill(int scorePercent, int threshold);
// Acquired from the pass line on (60 is acquired), from the clamped score.
[[nodiscard]] bool moduleResultAcquired(int scorePercent, int threshold);
[[nodiscard]] TextKey moduleResultTitle(int scorePercent, int threshold);
// "45s", "2 min", "2 min 05 s": the same in every language.
[[nodiscard]] QString moduleResultDuration(int seconds);
// "Attempts {count} · {duration}".
[[nodiscard]] TextKey moduleResultAttemptMeta(int count, int seconds);
// One column per 160 of width, 1..3.
[[nodiscard]] int moduleResultFactColumns(double width);

// What the progress tab shows of a Teil's attempt history: the chart holds the last ten points,
// oldest first; the latest score, the best and the change since the previous attempt cover
// every attempt.
struct ModuleResultProgress {
    QList<int> chartScores;
    // Per chart point: its local date "dd/MM/yyyy · HH:mm", else its label or date text, else ""
    // (the view shows its "unknown date" text).
    QStringList chartLabels;
    int latest = 0;
    int best = 0;
    std::optional<int> delta;

    bool operator==(const ModuleResultProgress &) const = default;
};
[[nodiscard]] ModuleResultProgress moduleResultProgress(const QList<ExerciseAttempt> &attempts);
// "+{delta} vs previous", "{delta} vs previous" (with its minus sign) or "Same as previous".
[[nodiscard]] TextKey moduleResultDeltaText(int delta);

// The geometry of the progress sparkline on a canvas of width w and height h: 8 above and below
// the plot; score 100 at the top of the plot, 0 at its bottom.
struct ModuleResultSparkline {
    static constexpr double margin = 8;
    static constexpr double dashLength = 6;
    static constexpr double dashStep = 12;

    [[nodiscard]] static double plotHeight(double h);
    [[nodiscard]] static double yFor(int score, double h);
    // Points spread from x = 0 to x = w; a single point stands in the middle.
    [[nodiscard]] static QPointF pointAt(int index, const QList<int> &scores, double w, double h);
    // The dashes of the threshold line: [x0, x1] pairs from 0 while x < w.
    [[nodiscard]] static QList<std::pair<double, double>> thresholdDashes(double w);
};

// The same rules for the view's QML.
class VkModuleResult : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    static constexpr double factCellWidth = 160;
    static constexpr int maxFactColumns = 3;

    static VkModuleResult *create(QQmlEngine *, QJSEngine *);

    Q_INVOKABLE static int score(int scorePercent) { return moduleResultScore(scorePercent); }
    Q_INVOKABLE static vesk::TextKey thresholdPill(int scorePercent, int threshold)
    {
        return moduleResultThresholdPill(scorePercent, threshold);
    }
    Q_INVOKABLE static bool acquired(int scorePercent, int threshold)
    {
        return moduleResultAcquired(scorePercent, threshold);
    }
    Q_INVOKABLE static vesk::TextKey title(int scorePercent, int threshold)
    {
        return moduleResultTitle(scorePercent, threshold);
    }
    Q_INVOKABLE static QString duration(int seconds) { return moduleResultDuration(seconds); }
    Q_INVOKABLE static vesk::TextKey attemptMeta(int count, int seconds)
    {
        return moduleResultAttemptMeta(count, seconds);
    }
    Q_INVOKABLE static int factColumns(double width) { return moduleResultFactColumns(width); }
    // The progress tab's figures for a list of ExerciseAttempt (items of another type are
    // skipped): empty, chartScores, chartLabels, latest, best, hasDelta, delta.
    Q_INVOKABLE static QVariantMap progress(const QVariantList &attempts);
    // The index of the latest chart point of such a list; -1 without any.
    Q_INVOKABLE static int lastChartIndex(const QVariantList &attempts);
    Q_INVOKABLE static vesk::TextKey deltaText(int delta) { return moduleResultDeltaText(delta); }
    // The chart point nearest to x on a chart of that width holding `count` points.
    Q_INVOKABLE static int nearestIndex(int count, double x, double width);

private:
    using QObject::QObject;
};

} // namespace vesk
