/*
 * Computes what a module's result page shows: threshold texts, durations, the column count of the
 * facts, the progress over past attempts and the geometry of its sparkline. Scores are limited to
 * 0..100 before they are compared with the threshold, so pill and title agree. Attempts from QML
 * are filtered by attemptsOf, summed up by moduleResultProgress and packed into a map by
 * VkModuleResult::progress.
 */
#include "shared/widgets/vk_module_result.h"

#include "shared/utils/exercise_progress_stats.h"

#include <QQmlEngine>

#include <algorithm>
#include <cmath>

namespace vesk {

int moduleResultScore(int scorePercent)
{
    return std::clamp(scorePercent, 0, 100);
}

TextKey moduleResultThresholdPill(int scorePercent, int threshold)
{
    // The distance counts from the limited score: 120 against a threshold of 60 is 40 above, not
    // 60.
    const int score = moduleResultScore(scorePercent);
    if (score == threshold)
        return TextKey(QT_TRID_NOOP("moduleResultAtThreshold"));
    if (score < threshold)
        return TextKey(QT_TRID_NOOP("moduleResultBelowThreshold"), {QString::number(threshold - score)});
    return TextKey(QT_TRID_NOOP("moduleResultAboveThreshold"), {QString::number(score - threshold)});
}

bool moduleResultAcquired(int scorePercent, int threshold)
{
    return moduleResultScore(scorePercent) >= threshold;
}

TextKey moduleResultTitle(int scorePercent, int threshold)
{
    return moduleResultAcquired(scorePercent, threshold) ? TextKey(QT_TRID_NOOP("moduleResultAcquired"))
                                                         : TextKey(QT_TRID_NOOP("moduleResultNotAcquired"));
}

QString moduleResultDuration(int seconds)
{
    // 125 seconds split into 2 and 5 and read "2 min 05 s"; 120 read "2 min" and 45 read "45s".
    const int minutes = seconds / 60;
    const int rest = seconds % 60;
    if (minutes < 1)
        return QStringLiteral("%1s").arg(rest);
    if (rest == 0)
        return QStringLiteral("%1 min").arg(minutes);
    return QStringLiteral("%1 min %2 s").arg(minutes).arg(rest, 2, 10, QLatin1Char('0'));
}

TextKey moduleResultAttemptMeta(int count, int seconds)
{
    return TextKey(QT_TRID_NOOP("moduleResultAttemptMeta"), {QString::number(count), moduleResultDuration(seconds)});
}

int moduleResultFactColumns(double width)
{
    // A width that is not a number (a view not laid out yet) gets one column.
    if (!(width > 0))
        return 1;
    // The limit is applied while the value is still a double, because casting a huge or infinite
    // one to int would be undefined.
    const double columns = std::floor(width / VkModuleResult::factCellWidth);
    return static_cast<int>(std::clamp(columns, 1.0, double(VkModuleResult::maxFactColumns)));
}

ModuleResultProgress moduleResultProgress(const QList<ExerciseAttempt> &attempts)
{
    ModuleResultProgress progress;
    const auto points = ExerciseProgressStats::pointsAscending(attempts);
    if (points.isEmpty())
        return progress;
    // Best and delta are taken from all points, the chart from those chartPoints returns, so the
    // best score need not appear in the chart.
    QList<int> scores;
    scores.reserve(points.size());
    for (const auto &point : points)
        scores.append(point.score);
    for (const auto &point : ExerciseProgressStats::chartPoints(points)) {
        progress.chartScores.append(point.score);
        progress.chartLabels.append(ExerciseProgressStats::formatWhen(point.date, point.dateLabel, QString()));
    }
    // last() needs a list that is not empty: chartPoints must keep at least one point, and its
    // final one must be the newest for this figure to hold.
    progress.latest = progress.chartScores.last();
    progress.best = ExerciseProgressStats::best(scores).value_or(0);
    progress.delta = ExerciseProgressStats::delta(scores);
    return progress;
}

TextKey moduleResultDeltaText(int delta)
{
    if (delta > 0)
        return TextKey(QT_TRID_NOOP("moduleResultDeltaUp"), {QString::number(delta)});
    // The number keeps its minus sign here, unlike in moduleResultThresholdPill, which passes a
    // positive distance in both directions.
    if (delta < 0)
        return TextKey(QT_TRID_NOOP("moduleResultDeltaDown"), {QString::number(delta)});
    return TextKey(QT_TRID_NOOP("moduleResultDeltaSame"));
}

double ModuleResultSparkline::plotHeight(double h)
{
    // The upper bound is at least 1 so that the bounds of clamp do not cross when h is zero or
    // negative.
    return std::clamp(h - 2 * margin, 1.0, std::max(h, 1.0));
}

double ModuleResultSparkline::yFor(int score, double h)
{
    // y grows downwards: a score of 100 lies at the top margin, 0 a full plot height below it.
    return margin + plotHeight(h) * (1.0 - std::clamp(score, 0, 100) / 100.0);
}

QPointF ModuleResultSparkline::pointAt(int index, const QList<int> &scores, double w, double h)
{
    const auto n = scores.size();
    if (n == 0 || index < 0 || index >= n)
        return {};
    // A lone point goes to the middle, as the spacing below would divide by zero. Five scores over
    // a width of 200 lie 50 apart, from 0 to 200.
    if (n == 1)
        return {w / 2, yFor(scores.first(), h)};
    return {w / double(n - 1) * index, yFor(scores.at(index), h)};
}

QList<std::pair<double, double>> ModuleResultSparkline::thresholdDashes(double w)
{
    QList<std::pair<double, double>> dashes;
    // The last dash is cut off at w, and a width of 0 gives none. dashStep must be positive for
    // the loop to end.
    for (double x = 0; x < w; x += dashStep)
        dashes.append({x, std::min(x + dashLength, w)});
    return dashes;
}

namespace {

QList<ExerciseAttempt> attemptsOf(const QVariantList &items)
{
    QList<ExerciseAttempt> list;
    for (const QVariant &item : items) {
        // Entries of another type are left out silently, plain objects included, so positions in
        // the result can differ from those in the QML list.
        if (item.metaType() == QMetaType::fromType<ExerciseAttempt>())
            list.append(item.value<ExerciseAttempt>());
    }
    return list;
}

} // namespace

int VkModuleResult::lastChartIndex(const QVariantList &attempts)
{
    // Gives -1 when there is nothing to chart.
    return int(moduleResultProgress(attemptsOf(attempts)).chartScores.size()) - 1;
}

QVariantMap VkModuleResult::progress(const QVariantList &attempts)
{
    const ModuleResultProgress figures = moduleResultProgress(attemptsOf(attempts));
    QVariantList scores;
    for (int score : figures.chartScores)
        scores.append(score);
    // hasDelta tells a missing delta from a real 0, since both arrive as 0 under "delta"; latest
    // and best likewise mean something only when "empty" is false.
    return {{QStringLiteral("empty"), figures.chartScores.isEmpty()}, {QStringLiteral("chartScores"), scores},
        {QStringLiteral("chartLabels"), figures.chartLabels}, {QStringLiteral("latest"), figures.latest},
        {QStringLiteral("best"), figures.best}, {QStringLiteral("hasDelta"), figures.delta.has_value()},
        {QStringLiteral("delta"), figures.delta.value_or(0)}};
}

int VkModuleResult::nearestIndex(int count, double x, double width)
{
    return ExerciseProgressStats::nearestIndex(count, x, width);
}

VkModuleResult *VkModuleResult::create(QQmlEngine *, QJSEngine *engine)
{
    auto *result = new VkModuleResult(engine);
    QJSEngine::setObjectOwnership(result, QJSEngine::JavaScriptOwnership);
    return result;
}

} // namespace vesk
