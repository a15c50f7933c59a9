// The module result view's rules: the verdict against the pass line, the time spent, the
// fact cards' grid, the progress tab's figures and the sparkline's geometry.

#include "shared/widgets/vk_module_result.h"

#include "app/scoped_time_zone.h"
#include "support/optional_metatypes.h"

#include <QTest>

using namespace vesk;

using MaybeInt = std::optional<int>;

namespace {

// The date string also serves as the id, so attempts built with distinct dates get distinct ids.
// The label is written only when one is given; otherwise the field keeps the default of
// ExerciseAttempt.
ExerciseAttempt attemptAt(int score, const QString &date, const QString &label = {})
{
    ExerciseAttempt attempt;
    attempt.id = date;
    attempt.score = score;
    attempt.date = date;
    if (!label.isEmpty())
        attempt.dateLabel = label;
    return attempt;
}

// Twelve attempts a day apart from 1 December, scores 10, 20, ... 90, 100, 35, 50 (oldest first).
QList<ExerciseAttempt> twelveAttempts()
{
    // The first two scores, 10 and 20, are the ones a chart of ten must drop. The last two, 35 and
    // 50, give the delta of 15.
    const QList<int> scores{10, 20, 30, 40, 50, 60, 70, 80, 90, 100, 35, 50};
    QList<ExerciseAttempt> attempts;
    // The day is padded to two digits, so i = 0 gives 2026-12-01 and i = 11 gives 2026-12-12.
    // Without the zero the early dates would not be valid ISO text.
    for (int i = 0; i < scores.size(); ++i)
        attempts.append(
            attemptAt(scores.at(i), QStringLiteral("2026-12-%1T09:00:00Z").arg(i + 1, 2, 10, QLatin1Char('0'))));
    std::reverse(attempts.begin(), attempts.end()); // stores keep the newest first
    return attempts;
}

} // namespace

// Slots ending in _data fill the rows for the slot of the same name, which Qt Test then runs once
// per row. The tests share no state; the expected figures stand in the rows or next to the call.
class TestVkModuleResult : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The rows assume the pass line of 60 that verdict() passes. The points are the distance to
    // that line without a sign, and the pill's key says on which side the score lies.
    void verdict_data()
    {
        QTest::addColumn<int>("score");
        QTest::addColumn<int>("shown");
        QTest::addColumn<QString>("pill");
        QTest::addColumn<QStringList>("points");
        QTest::addColumn<QString>("title");
        // The line itself counts as passed: 60 gives the acquired title, and its pill takes no
        // argument because there is no distance to name.
        QTest::newRow("at the line") << 60 << 60 << "moduleResultAtThreshold" << QStringList{}
                                     << "moduleResultAcquired";
        QTest::newRow("one below") << 59 << 59 << "moduleResultBelowThreshold" << QStringList{"1"}
                                   << "moduleResultNotAcquired";
        QTest::newRow("full marks") << 100 << 100 << "moduleResultAboveThreshold" << QStringList{"40"}
                                    << "moduleResultAcquired";
        // The score is clamped before the distance is taken: 130 becomes 100, so the pill says 40
        // and not 70.
        QTest::newRow("above 100 is 100")
            << 130 << 100 << "moduleResultAboveThreshold" << QStringList{"40"} << "moduleResultAcquired";
        // The same at the lower end: -5 becomes 0, which is 60 below the line and not 65.
        QTest::newRow("below 0 is 0") << -5 << 0 << "moduleResultBelowThreshold" << QStringList{"60"}
                                      << "moduleResultNotAcquired";
    }
    // The raw score goes to all three functions, so the pill and the title have to cope with
    // values outside 0 to 100 themselves; a caller need not clamp first.
    void verdict()
    {
        QFETCH(int, score);
        QFETCH(int, shown);
        QFETCH(QString, pill);
        QFETCH(QStringList, points);
        QFETCH(QString, title);
        QCOMPARE(VkModuleResult::score(score), shown);
        QCOMPARE(VkModuleResult::thresholdPill(score, 60), TextKey(pill, points));
        QCOMPARE(VkModuleResult::title(score, 60), TextKey(title));
    }

    // Three forms are expected: bare seconds below 60, minutes alone when no seconds remain, and
    // otherwise minutes with two-digit seconds. Note that "45s" has no space while "05 s" has one.
    void duration_data()
    {
        QTest::addColumn<int>("seconds");
        QTest::addColumn<QString>("text");
        QTest::newRow("nothing") << 0 << "0s";
        QTest::newRow("under a minute") << 45 << "45s";
        QTest::newRow("just under a minute") << 59 << "59s";
        QTest::newRow("one minute") << 60 << "1 min";
        QTest::newRow("whole minutes") << 120 << "2 min";
        QTest::newRow("seconds padded") << 125 << "2 min 05 s";
        // 754 is 12 * 60 + 34.
        QTest::newRow("two-digit seconds") << 754 << "12 min 34 s";
        // Minutes do not roll over into hours.
        QTest::newRow("an hour in minutes") << 3600 << "60 min";
    }
    void duration()
    {
        QFETCH(int, seconds);
        QFETCH(QString, text);
        QCOMPARE(VkModuleResult::duration(seconds), text);
    }

    void attemptMetaCarriesCountAndDuration()
    {
        // Both arguments are finished strings, the second being the same text duration() gives for
        // 125 seconds.
        QCOMPARE(VkModuleResult::attemptMeta(3, 125),
            TextKey(QStringLiteral("moduleResultAttemptMeta"), {QStringLiteral("3"), QStringLiteral("2 min 05 s")}));
        // While the history loads the page passes no attempts.
        QCOMPARE(VkModuleResult::attemptMeta(0, 45).arguments, QStringList({"0", "45s"}));
    }

    // Both limits belong to the larger count: 480 already gives three columns and 320 already
    // gives two. The result does not drop below one, even without a width.
    void factColumns_data()
    {
        QTest::addColumn<double>("width");
        QTest::addColumn<int>("columns");
        QTest::newRow("wide") << 1280.0 << 3;
        QTest::newRow("three from 480") << 480.0 << 3;
        QTest::newRow("two at 479") << 479.0 << 2;
        QTest::newRow("two from 320") << 320.0 << 2;
        QTest::newRow("one under 320") << 319.0 << 1;
        QTest::newRow("narrow") << 100.0 << 1;
        QTest::newRow("no width") << 0.0 << 1;
        // Comparisons such as < and >= are false for NaN, so one column has to be what remains
        // when no limit is met. Code that asks for "width < 320" to reach one column would fail
        // here.
        QTest::newRow("not laid out") << qQNaN() << 1;
    }
    void factColumns()
    {
        QFETCH(double, width);
        QFETCH(int, columns);
        QCOMPARE(VkModuleResult::factColumns(width), columns);
    }

    // Attempts go in newest first and the chart comes out oldest first. The delta is the latest
    // score minus the one before it and stays empty with fewer than two attempts.
    void progress_data()
    {
        QTest::addColumn<QList<ExerciseAttempt>>("attempts");
        QTest::addColumn<QList<int>>("chart");
        QTest::addColumn<int>("latest");
        QTest::addColumn<int>("best");
        QTest::addColumn<MaybeInt>("delta");
        QTest::newRow("none") << QList<ExerciseAttempt>() << QList<int>() << 0 << 0 << MaybeInt();
        QTest::newRow("one: best is the latest, no delta")
            << QList<ExerciseAttempt>{attemptAt(72, "2026-12-01T10:00:00Z")} << QList<int>{72} << 72 << 72
            << MaybeInt();
        // The chart keeps the last ten; the best (100) and the delta (50 - 35) cover all twelve.
        QTest::newRow("twelve: chart of the last ten")
            << twelveAttempts() << QList<int>{30, 40, 50, 60, 70, 80, 90, 100, 35, 50} << 50 << 100 << MaybeInt(15);
        // The newest attempt, -10, counts as 0 and the older one, 130, as 100. The delta is taken
        // from the clamped scores: 0 - 100 = -100, not -140.
        QTest::newRow("scores clamped, a fall is negative")
            << QList<ExerciseAttempt>{attemptAt(-10, "2026-12-02T10:00:00Z"), attemptAt(130, "2026-12-01T10:00:00Z")}
            << QList<int>{100, 0} << 0 << 100 << MaybeInt(-100);
        // An unchanged score gives a delta that holds 0, which is different from having no delta
        // at all.
        QTest::newRow("same as before") << QList<ExerciseAttempt>{attemptAt(40, "2026-12-02T10:00:00Z"),
            attemptAt(40, "2026-12-01T10:00:00Z")}
                                        << QList<int>{40, 40} << 40 << 40 << MaybeInt(0);
    }
    void progress()
    {
        QFETCH(QList<ExerciseAttempt>, attempts);
        QFETCH(QList<int>, chart);
        QFETCH(int, latest);
        QFETCH(int, best);
        QFETCH(MaybeInt, delta);
        const ModuleResultProgress figures = moduleResultProgress(attempts);
        QCOMPARE(figures.chartScores, chart);
        // Labels and scores are parallel lists: a point's index must find its date too, even when
        // the label is empty.
        QCOMPARE(figures.chartLabels.size(), chart.size());
        QCOMPARE(figures.latest, latest);
        QCOMPARE(figures.best, best);
        QCOMPARE(figures.delta, delta);
    }

    // Undated attempts come first and are named by their label; dated ones in local time.
    void progressLabels()
    {
        // Labels depend on the local zone, so it is pinned for the whole test. Berlin is two hours
        // ahead of UTC in July, which turns 08:30Z into 10:30.
        const test::ScopedTimeZone zone("Europe/Berlin");
        const QList<ExerciseAttempt> attempts{
            attemptAt(80, "2026-07-01T08:30:00Z"), attemptAt(20, "last week", "Letzte Woche"), attemptAt(30, "  ")};
        const ModuleResultProgress figures = moduleResultProgress(attempts);
        // The two undated attempts keep their given order, 20 before 30. Merely reversing the list
        // would yield 30, 20, 80 and fail.
        QCOMPARE(figures.chartScores, (QList<int>{20, 30, 80}));
        // The blank date has no label to fall back on, so its text is empty, but it still takes
        // its place in the list.
        QCOMPARE(figures.chartLabels,
            (QStringList{QStringLiteral("Letzte Woche"), QString(), QStringLiteral("01/07/2026 \u00B7 10:30")}));
    }

    // What QML hands over: the history's gadgets; anything else is no attempt.
    void progressFromQml()
    {
        // These attempts are given oldest first, unlike in the stores, and still come out as 55,
        // 65: the dates decide the order, not the position in the list.
        const QVariantList attempts{QVariant::fromValue(attemptAt(55, "2026-12-01T10:00:00Z")), QVariant(42),
            QVariant::fromValue(attemptAt(65, "2026-12-02T10:00:00Z"))};
        const QVariantMap figures = VkModuleResult::progress(attempts);
        QCOMPARE(figures.value("empty").toBool(), false);
        QCOMPARE(figures.value("chartScores").toList(), (QVariantList{55, 65}));
        QCOMPARE(figures.value("hasDelta").toBool(), true);
        // 65 - 55 = 10; the 42 between them is skipped and not read as a score.
        QCOMPARE(figures.value("delta").toInt(), 10);
        QCOMPARE(VkModuleResult::progress({}).value("empty").toBool(), true);
        // The index counts the points that survive, two here, and not the three list entries. An
        // empty history gives -1, so callers must expect an index that selects nothing.
        QCOMPARE(VkModuleResult::lastChartIndex(attempts), 1);
        QCOMPARE(VkModuleResult::lastChartIndex({}), -1);
    }

    // A rise passes its number without a plus sign, a fall keeps its minus in the argument, and no
    // change takes no argument.
    void deltaText_data()
    {
        QTest::addColumn<int>("delta");
        QTest::addColumn<TextKey>("text");
        QTest::newRow("up") << 15 << TextKey(QStringLiteral("moduleResultDeltaUp"), {QStringLiteral("15")});
        QTest::newRow("down keeps its sign")
            << -7 << TextKey(QStringLiteral("moduleResultDeltaDown"), {QStringLiteral("-7")});
        QTest::newRow("same") << 0 << TextKey(QStringLiteral("moduleResultDeltaSame"));
    }
    void deltaText()
    {
        QFETCH(int, delta);
        QFETCH(TextKey, text);
        QCOMPARE(VkModuleResult::deltaText(delta), text);
    }

    // At a height of 110 the plot runs from 8 to 102, a margin of 8 at either end and 94 between.
    // Scores grow upwards while y grows downwards, so 60 lies 0.4 * 94 below the top, at 45.6.
    void sparklineY_data()
    {
        QTest::addColumn<int>("score");
        QTest::addColumn<double>("height");
        QTest::addColumn<double>("y");
        QTest::newRow("100 at the top of the plot") << 100 << 110.0 << 8.0;
        QTest::newRow("0 at its bottom") << 0 << 110.0 << 102.0;
        QTest::newRow("the pass line") << 60 << 110.0 << 8 + 0.4 * 94;
        QTest::newRow("above 100 is 100") << 140 << 110.0 << 8.0;
        QTest::newRow("below 0 is 0") << -3 << 110.0 << 102.0;
        // A canvas lower than its margins still has a plot of 1.
        QTest::newRow("flat canvas") << 0 << 10.0 << 9.0;
    }
    void sparklineY()
    {
        QFETCH(int, score);
        QFETCH(double, height);
        QFETCH(double, y);
        // QCOMPARE compares doubles with a tolerance, so the computed y need not match the row bit
        // for bit.
        QCOMPARE(ModuleResultSparkline::yFor(score, height), y);
    }

    void sparklinePoints_data()
    {
        QTest::addColumn<QList<int>>("scores");
        QTest::addColumn<int>("index");
        QTest::addColumn<QPointF>("point");
        // With a single score there is no gap to divide the width by, so the point goes to the
        // middle: 400 / 2 = 200.
        QTest::newRow("one point in the middle") << QList<int>{100} << 0 << QPointF(200, 8);
        QTest::newRow("first at x = 0") << QList<int>{0, 50, 100} << 0 << QPointF(0, 102);
        // Points are spread over count - 1 gaps: index 1 of three lies at 400 * 1 / 2 = 200, and a
        // score of 50 at 8 + 0.5 * 94 = 55.
        QTest::newRow("middle") << QList<int>{0, 50, 100} << 1 << QPointF(200, 55);
        QTest::newRow("last at x = w") << QList<int>{0, 50, 100} << 2 << QPointF(400, 8);
    }
    void sparklinePoints()
    {
        QFETCH(QList<int>, scores);
        QFETCH(int, index);
        QFETCH(QPointF, point);
        QCOMPARE(ModuleResultSparkline::pointAt(index, scores, 400, 110), point);
    }

    void thresholdDashes()
    {
        using Dashes = QList<std::pair<double, double>>;
        // Dashes of 6 and gaps of 6 repeat every 12 from x = 0; each pair is a start and an end,
        // not a length.
        QCOMPARE(ModuleResultSparkline::thresholdDashes(30), (Dashes{{0, 6}, {12, 18}, {24, 30}}));
        // The last dash is cut at the edge.
        QCOMPARE(ModuleResultSparkline::thresholdDashes(27), (Dashes{{0, 6}, {12, 18}, {24, 27}}));
        // Without a width there is no dash, not even an empty one from 0 to 0.
        QCOMPARE(ModuleResultSparkline::thresholdDashes(0), Dashes{});
    }
};

// Runs on a QCoreApplication alone, so what is tested here must not come to need a window or other
// GUI services.
QTEST_GUILESS_MAIN(TestVkModuleResult)
#include "tst_vk_module_result.moc"
