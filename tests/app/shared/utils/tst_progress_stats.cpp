/*
 * Checks the plain functions that turn a learner's exercise attempts into chart points, summary
 * figures and date labels, together with the heading of a module card and the demo image helper.
 * Slots ending in _data fill a table, and the slot of the same name without that ending runs once
 * per row and fetches the columns by name, so names and types must agree on both sides. No state
 * is shared between slots. Two slots put Berlin time in force for their own scope; the others use
 * inputs and expected values that do not depend on the machine's zone.
 */
#include "shared/utils/demo_teil_images.h"
#include "shared/utils/exercise_progress_stats.h"
#include "shared/utils/module_part_card_title.h"

#include "../../scoped_time_zone.h"
#include "support/optional_metatypes.h"

#include <QTest>

using namespace vesk;

using MaybeInt = std::optional<int>;
using MaybeText = std::optional<QString>;
// Makes the optional text known to Qt's meta-type system, through which QTest stores table columns
// and QFETCH reads them back.
Q_DECLARE_METATYPE(MaybeText)

namespace {

// Sets just the three fields the sorting looks at or reports; the rest keep their defaults, so the
// expected points have no label.
ExerciseAttempt attempt(const char *id, MaybeText date, int score)
{
    ExerciseAttempt a;
    a.id = QString::fromLatin1(id);
    a.date = std::move(date);
    a.score = score;
    return a;
}

// The result holds a value even for blank text, so text(" ") and an empty MaybeText are different
// inputs: a blank date against no date at all.
MaybeText text(const char *value)
{
    return QString::fromUtf8(value);
}

} // namespace

class TestProgressStats : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void pointsAscending()
    {
        // The date without a zone is read in the machine's zone, yet the order holds everywhere:
        // offsets from -12 to +14 hours put it between 1 May 18:00 and 2 May 20:00 UTC, after
        // "early" (1 May 09:00) and before "offset" (2 May 21:00).
        const QList<ExerciseAttempt> attempts{
            attempt("late", text("2024-05-03T09:00:00Z"), 70),
            attempt("undated", std::nullopt, 120),
            attempt("early", text("2024-05-01T09:00:00Z"), -5),
            // An offset other than Z: 21:00 UTC.
            attempt("offset", text("2024-05-02T23:00:00+02:00"), 60),
            attempt("garbage", text("gestern"), 40),
            attempt("blank separator", text("2024-05-02 08:00:00"), 50),
        };
        const auto points = ExerciseProgressStats::pointsAscending(attempts);
        // Attempts without a usable date are kept as points, not dropped, so six go in and six
        // come out.
        QCOMPARE(points.size(), 6);
        // Unparsable dates first (in their given order), then by instant; scores clamped.
        QCOMPARE(points[0].score, 100);
        // "undated" stands before "garbage" in the input and neither has an instant to compare, so
        // a sort that does not keep the given order of equals could swap them.
        QCOMPARE(points[1].score, 40);
        // Compares the whole point: -5 is raised to 0, and the date stays the text it was given,
        // not a reformatted one.
        QCOMPARE(points[2], (ExerciseProgressPoint{0, text("2024-05-01T09:00:00Z"), std::nullopt}));
        QCOMPARE(points[3].score, 50);
        QCOMPARE(points[4].score, 60);
        QCOMPARE(points[5].score, 70);
    }

    // A date without a zone is local time: in Berlin, 08:00 on 2 May is 06:00 UTC, before an
    // attempt at 07:00 UTC. Read as UTC it would come after it.
    void pointsAscendingReadsZonelessDatesAsLocalTime()
    {
        // Has to be declared before the sort and stay in scope until the end, since the zone is
        // consulted when the zoneless text is parsed.
        const test::ScopedTimeZone zone(test::berlin);
        // The later attempt comes first in the input, so a sort that saw the two as equal, or read
        // both as UTC, would leave 70 in front and fail.
        const QList<ExerciseAttempt> attempts{
            attempt("utc", text("2024-05-02T07:00:00Z"), 70),
            attempt("local", text("2024-05-02 08:00:00"), 50),
        };
        const auto points = ExerciseProgressStats::pointsAscending(attempts);
        QCOMPARE(points.at(0).score, 50);
        QCOMPARE(points.at(1).score, 70);
    }

    // Scores 0 to 11 stand for their own positions, so the cut is visible in the values: of twelve
    // points the first two go, and 2 to 11 remain in order.
    void chartPointsKeepTheLastTen()
    {
        QList<ExerciseProgressPoint> points;
        for (int i = 0; i < 12; ++i)
            points.append({i, std::nullopt, std::nullopt});
        const auto chart = ExerciseProgressStats::chartPoints(points);
        QCOMPARE(chart.size(), 10);
        QCOMPARE(chart.first().score, 2);
        QCOMPARE(chart.last().score, 11);
        // Exactly ten points is the limit at which nothing may be cut.
        QCOMPARE(ExerciseProgressStats::chartPoints(points.mid(0, 10)), points.mid(0, 10));
    }

    // Scores run from oldest to newest. The delta is the last score minus the one before it, not
    // minus the best: 90, 20, 45 gives 45 - 20 = 25.
    void figures_data()
    {
        QTest::addColumn<QList<int>>("scores");
        QTest::addColumn<MaybeInt>("best");
        QTest::addColumn<MaybeInt>("latest");
        QTest::addColumn<MaybeInt>("delta");
        // Without scores the figures are empty optionals, which keeps "no attempt yet" apart from
        // a real score of 0.
        QTest::newRow("none") << QList<int>{} << MaybeInt() << MaybeInt() << MaybeInt();
        // A single score is both best and latest, but has no predecessor, so there is no delta.
        QTest::newRow("one") << QList<int>{70} << MaybeInt(70) << MaybeInt(70) << MaybeInt();
        QTest::newRow("falling") << QList<int>{70, 55} << MaybeInt(70) << MaybeInt(55) << MaybeInt(-15);
        QTest::newRow("rising") << QList<int>{90, 20, 45} << MaybeInt(90) << MaybeInt(45) << MaybeInt(25);
    }
    void figures()
    {
        QFETCH(QList<int>, scores);
        QFETCH(MaybeInt, best);
        QFETCH(MaybeInt, latest);
        QFETCH(MaybeInt, delta);
        QCOMPARE(ExerciseProgressStats::best(scores), best);
        QCOMPARE(ExerciseProgressStats::latest(scores), latest);
        QCOMPARE(ExerciseProgressStats::delta(scores), delta);
    }

    // The points are spread evenly from 0 to the width, so five points over 400 lie 100 apart. An
    // x of 130 is position 1.3 and picks 1; 150 is position 1.5 and picks 2.
    void nearestIndex_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<double>("x");
        QTest::addColumn<double>("width");
        QTest::addColumn<int>("index");
        QTest::newRow("1.3 rounds down") << 5 << 130.0 << 400.0 << 1;
        QTest::newRow("half rounds up") << 5 << 150.0 << 400.0 << 2;
        QTest::newRow("past the end") << 5 << 900.0 << 400.0 << 4;
        // Position -0.6 rounds to -1, so this row needs the limit at the first point, while -0.49
        // two lines down rounds to 0 by itself.
        QTest::newRow("before the start") << 5 << -60.0 << 400.0 << 0;
        QTest::newRow("just past half before the start") << 5 << -49.0 << 400.0 << 0;
        QTest::newRow("x 50 of 400 picks point 1") << 5 << 50.0 << 400.0 << 1;
        QTest::newRow("x 49 of 400 picks point 0") << 5 << 49.0 << 400.0 << 0;
        QTest::newRow("x -10 picks the first") << 5 << -10.0 << 400.0 << 0;
        QTest::newRow("x 450 picks the last") << 5 << 450.0 << 400.0 << 4;
        // With one point there are no gaps to divide the width by, so the answer has to be 0
        // without that division.
        QTest::newRow("one point") << 1 << 300.0 << 400.0 << 0;
        QTest::newRow("no width") << 5 << 300.0 << 0.0 << 0;
        QTest::newRow("negative width") << 5 << 300.0 << -10.0 << 0;
        // NaN fails every ordered comparison, so limiting it with < and > alone would let it
        // through to the conversion to int, which is undefined for it.
        QTest::newRow("not a number") << 5 << qQNaN() << 400.0 << 0;
    }
    void nearestIndex()
    {
        QFETCH(int, count);
        QFETCH(double, x);
        QFETCH(double, width);
        QFETCH(int, index);
        QCOMPARE(ExerciseProgressStats::nearestIndex(count, x, width), index);
    }

    // The rows give the order of choice: a date that parses, then the trimmed label, then the
    // trimmed date text, and the fallback when all of these are blank or absent.
    void formatWhen_data()
    {
        QTest::addColumn<MaybeText>("date");
        QTest::addColumn<MaybeText>("label");
        QTest::addColumn<QString>("shown");
        // The expected text is converted with the machine's own zone, so the row passes wherever
        // the tests run.
        const QString local = QDateTime(QDate(2024, 3, 7), QTime(9, 5), Qt::UTC)
                                  .toLocalTime()
                                  .toString(QStringLiteral("dd/MM/yyyy \u00B7 HH:mm"));
        // The label is filled in here to show that a readable date wins over it.
        QTest::newRow("parsed, in local time") << text("2024-03-07T09:05:00Z") << text("gestern") << local;
        QTest::newRow("label") << text("kaputt") << text("  Gestern  ") << "Gestern";
        QTest::newRow("blank label gives the date text") << text("  kaputt ") << text("   ") << "kaputt";
        QTest::newRow("fallback") << MaybeText() << MaybeText() << "—";
        // A date of blanks counts as absent; otherwise an empty text would be shown in place of
        // the dash.
        QTest::newRow("blank date, no label") << text(" ") << MaybeText() << "—";
    }
    void formatWhen()
    {
        QFETCH(MaybeText, date);
        QFETCH(MaybeText, label);
        QFETCH(QString, shown);
        QCOMPARE(ExerciseProgressStats::formatWhen(date, label, QStringLiteral("—")), shown);
    }

    // Dates are shown in the learner's local time, summer time included.
    void formatWhenInLocalTime_data()
    {
        QTest::addColumn<QString>("date");
        QTest::addColumn<QString>("shown");
        // Berlin is one hour ahead of UTC in winter and two in summer, so the same 09:05 becomes
        // 10:05 here and 11:05 in the next row.
        QTest::newRow("UTC, winter") << "2024-03-07T09:05:00Z"
                                     << "07/03/2024 \u00B7 10:05";
        QTest::newRow("UTC, summer") << "2024-07-01T09:05:00.000Z"
                                     << "01/07/2024 \u00B7 11:05";
        QTest::newRow("UTC, late evening is the next day") << "2024-12-31T23:30:00Z"
                                                           << "01/01/2025 \u00B7 00:30";
        // 09:05 at four hours behind UTC is 13:05 UTC, and 15:05 in Berlin's summer time.
        QTest::newRow("other offset") << "2024-07-01T09:05:00-04:00"
                                      << "01/07/2024 \u00B7 15:05";
        QTest::newRow("no zone stays") << "2024-07-01T09:05:00"
                                       << "01/07/2024 \u00B7 09:05";
        // A bare date stands for midnight in local time; taken as UTC it would show 02:00.
        QTest::newRow("date only") << "2024-07-01"
                                   << "01/07/2024 \u00B7 00:00";
    }
    void formatWhenInLocalTime()
    {
        const test::ScopedTimeZone zone(test::berlin);
        QFETCH(QString, date);
        // QTEST fetches the "shown" column itself and compares. With no label and an empty
        // fallback, a date that failed to parse would come back as its raw text and be seen at
        // once.
        QTEST(ExerciseProgressStats::formatWhen(date, std::nullopt, QString()), "shown");
    }

    void formatWhenPattern()
    {
        // A date without offset is local time already.
        QCOMPARE(ExerciseProgressStats::formatWhen(text("2024-12-31T23:59:00"), std::nullopt, QString()),
            QStringLiteral("31/12/2024 \u00B7 23:59"));
        // Six fractional digits are finer than QDateTime's milliseconds, but the text must still
        // parse.
        QCOMPARE(ExerciseProgressStats::formatWhen(text("2024-12-31T23:59:00.123456"), std::nullopt, QString()),
            QStringLiteral("31/12/2024 \u00B7 23:59"));
    }

    // Label and title are joined unless one already says what the other does. A title that starts
    // with the label and a joiner, or equals it apart from case, stands alone; when both name the
    // same Teil number in different languages, the label stands alone.
    void cardTitle_data()
    {
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("separator"); // empty: the default
        QTest::addColumn<QString>("heading");
        QTest::newRow("joined") << "Teil 1"
                                << "Anzeigen"
                                << ""
                                << "Teil 1 : Anzeigen";
        QTest::newRow("own separator") << "Teil 1"
                                       << "Anzeigen"
                                       << " – "
                                       << "Teil 1 – Anzeigen";
        QTest::newRow("title carries the label") << "Teil 1"
                                                 << "Teil 1: Anzeigen"
                                                 << ""
                                                 << "Teil 1: Anzeigen";
        QTest::newRow("with blank colon") << "Teil 1"
                                          << "teil 1 : Anzeigen"
                                          << ""
                                          << "teil 1 : Anzeigen";
        QTest::newRow("with en dash") << "Teil 2"
                                      << "Teil 2 – Briefe"
                                      << ""
                                      << "Teil 2 – Briefe";
        QTest::newRow("with hyphen") << "Teil 2"
                                     << "Teil 2-Briefe"
                                     << ""
                                     << "Teil 2-Briefe";
        QTest::newRow("same text") << "Teil 2"
                                   << "teil 2"
                                   << ""
                                   << "teil 2";
        QTest::newRow("same Teil in French") << "Teil 3"
                                             << "Partie 3"
                                             << ""
                                             << "Teil 3";
        // The English label names the same Teil as the German title.
        QTest::newRow("same Teil in English") << "Part 1"
                                              << "Teil 1"
                                              << ""
                                              << "Part 1";
        QTest::newRow("other Teil") << "Teil 3"
                                    << "Partie 4"
                                    << ""
                                    << "Teil 3 : Partie 4";
        // "Teil 12" begins with the characters of "Teil 1", but a digit follows instead of a colon
        // or dash, so it is another Teil and both are shown.
        QTest::newRow("prefix without joiner") << "Teil 1"
                                               << "Teil 12"
                                               << ""
                                               << "Teil 1 : Teil 12";
        QTest::newRow("trimmed") << "  Teil 1 "
                                 << " Anzeigen  "
                                 << ""
                                 << "Teil 1 : Anzeigen";
        QTest::newRow("no label") << " "
                                  << "Anzeigen"
                                  << ""
                                  << "Anzeigen";
        QTest::newRow("no title") << "Teil 1"
                                  << ""
                                  << ""
                                  << "Teil 1";
    }
    void cardTitle()
    {
        QFETCH(QString, label);
        QFETCH(QString, title);
        QFETCH(QString, separator);
        QFETCH(QString, heading);
        // An empty column calls the overload without a separator, so these rows check the default
        // of " : " as well.
        QCOMPARE(separator.isEmpty() ? modulePartCardTitle(label, title) : modulePartCardTitle(label, title, separator),
            heading);
    }

    // One entry has an image path and the other is all defaults, so a helper that replaced or
    // filled in paths would change the list; both values of the flag must return it equal.
    void demoTeilImagesLeaveTheListAsItIs()
    {
        ExerciseType teil;
        teil.id = QStringLiteral("horen-1");
        teil.imagePath = QStringLiteral("assets/images/modules/horen_mt1_teil1.jpg");
        const QList<ExerciseType> types{teil, ExerciseType()};
        QCOMPARE(exerciseTypesWithDemoTeilImages(types, false, QStringLiteral("horen")), types);
        QCOMPARE(exerciseTypesWithDemoTeilImages(types, true, QStringLiteral("horen")), types);
    }
};

// Nothing here draws, so a QCoreApplication without a display is enough.
QTEST_GUILESS_MAIN(TestProgressStats)
#include "tst_progress_stats.moc"
