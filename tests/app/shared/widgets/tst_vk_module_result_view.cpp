// The module result view as a learner meets it: the tabs (every choice of the correction counts
// as an opening), the verdict's texts and their contrast in both themes, and the progress chart's
// figures and point picking.

#include "core/localization/l10n/app_localizations.h"
#include "core/providers/provider_container.h"
#include "core/theme/theme_mode_provider.h"
#include "shared/models/exercise_attempt.h"
#include "shared/widgets/vk_module_result_sparkline.h"

#include "app/scoped_time_zone.h"
#include "support/layout_audit.h"
#include "support/page_harness.h"

#include <QQuickItem>
#include <QTest>

using namespace vesk;
using vesk::test::PageHarness;

namespace {

// The tests drive the view through the root's properties: score and attempts are bound into it,
// and opened counts its correctionOpened signals. The names "chart" and "rows" are how the tests
// find the sparkline and the correction's content. No pass line is set, so the view's own default
// applies, which the expected texts put at 60.
const QByteArray viewPage = "import QtQuick\nimport Vesk\n"
                            "Item {\n"
                            "    property int opened: 0\n"
                            "    property var attempts: []\n"
                            "    property int score: 59\n"
                            "    VkModuleResultView {\n"
                            "        objectName: \"view\"\n"
                            "        width: parent.width\n"
                            "        scorePercent: parent.score\n"
                            "        correctCount: 3\n"
                            "        totalQuestions: 5\n"
                            "        durationSeconds: 125\n"
                            "        remark: \"Gut gemacht\"\n"
                            "        attempts: parent.attempts\n"
                            "        sparklineName: \"chart\"\n"
                            "        correction: Component { Text { objectName: \"rows\"; text: \"rows\" } }\n"
                            "        onCorrectionOpened: parent.opened += 1\n"
                            "    }\n"
                            "}\n";

// The same view on the theme's page background.
QByteArray themedViewPage()
{
    QByteArray page = viewPage;
    // This is a plain text replacement of the page's opening lines. If those lines change in
    // viewPage, nothing matches and the page silently stays without its background, which the
    // contrast check needs behind the texts. A Rectangle is an Item, so the properties that follow
    // remain valid.
    page.replace("import Vesk\nItem {\n",
        "import Vesk\nimport Vesk.Core\nRectangle {\n"
        "    color: VkTheme.palette.scaffoldBackground\n");
    return page;
}

// The day serves as id and as day of the month, so it must be unique within a history and lie
// between 1 and 30 for November.
QVariant viewAttemptAt(int score, int day)
{
    ExerciseAttempt attempt;
    attempt.id = QString::number(day);
    attempt.score = score;
    attempt.date = QStringLiteral("2026-11-%1T09:00:00Z").arg(day, 2, 10, QLatin1Char('0'));
    return QVariant::fromValue(attempt);
}

// Scores are written oldest first for easy reading and returned newest first. For example, {40,
// 59} becomes 59 on 2 November followed by 40 on 1 November.
QVariantList attempts(const QList<int> &scores)
{
    QVariantList list;
    for (int i = 0; i < scores.size(); ++i)
        list.prepend(viewAttemptAt(scores.at(i), i + 1)); // newest first, as the stores give them
    return list;
}

// A missing object yields a text naming it, so a failed comparison shows which name was not found
// instead of crashing on a null pointer.
QString resultViewText(const PageHarness &page, const QString &objectName)
{
    const auto *item = page.findObject(objectName);
    return item ? item->property("text").toString() : QStringLiteral("<missing %1>").arg(objectName);
}

// An item that does not exist counts as not shown. Negative checks therefore hold both for a
// hidden item and for one that has not been created. Visibility includes the parents, so an item
// on a hidden tab is not shown either.
bool resultViewShown(const PageHarness &page, const QString &objectName)
{
    const auto *item = page.findItem(objectName);
    return item && item->isVisible();
}

PageHarness::Options narrowWindow()
{
    PageHarness::Options options;
    options.windowSize = QSize(420, 1400);
    return options;
}

} // namespace

// Each test builds its own page, so clicks and selections do not carry over. Only the language and
// the time zone are common, and the expected German texts and local times rest on them.
class TestVkModuleResultView : public QObject {
    Q_OBJECT
private:
    LanguageTranslators m_translators;
    // As a member the zone holds for all tests of the class. Berlin is one hour ahead of UTC in
    // November, so attempts made at 09:00Z are shown as 10:00.
    test::ScopedTimeZone m_zone{"Europe/Berlin"};

private Q_SLOTS:
    // Qt Test calls this before each test and each data row, so the language is in place before a
    // page is loaded.
    void init() { m_translators.apply(QStringLiteral("de")); }

    void everyCorrectionChoiceCounts()
    {
        PageHarness page(narrowWindow());
        QVERIFY2(page.loadInline(viewPage), qPrintable(page.errors()));
        QVERIFY(resultViewShown(page, "moduleResultVerdictTab"));
        QVERIFY(!resultViewShown(page, "rows"));

        QVERIFY(page.click("moduleResultTab_correction"));
        // The switch may need turns of the event loop, so the test waits for the content. The
        // count is then compared without waiting: by the time the correction shows, its opening
        // must have been signalled.
        QTRY_VERIFY(resultViewShown(page, "rows"));
        QCOMPARE(page.rootItem()->property("opened").toInt(), 1);
        // Already shown: chosen again, opened again.
        QVERIFY(page.click("moduleResultTab_correction"));
        // The tab did not change here, so a count tied to a change of tab would still be 1. It has
        // to follow the click.
        QCOMPARE(page.rootItem()->property("opened").toInt(), 2);

        QVERIFY(page.click("moduleResultTab_verdict"));
        QTRY_VERIFY(resultViewShown(page, "moduleResultVerdictTab"));
        // The button inside the verdict is a second way to the correction and must count just like
        // the tab. The verdict has to be shown again first, as the button belongs to it.
        QVERIFY(page.click("moduleResultSeeCorrection"));
        QTRY_VERIFY(resultViewShown(page, "rows"));
        QCOMPARE(page.rootItem()->property("opened").toInt(), 3);

        // Leaving for the progress tab opens nothing.
        QVERIFY(page.click("moduleResultTab_progress"));
        QTRY_VERIFY(resultViewShown(page, "moduleResultProgressTab"));
        QCOMPARE(page.rootItem()->property("opened").toInt(), 3);
    }

    void verdictTexts()
    {
        PageHarness page(narrowWindow());
        // Two attempts feed only the count in the meta line; the score shown is the page's own 59.
        QVERIFY2(page.loadInline(viewPage, {{"attempts", attempts({40, 59})}}), qPrintable(page.errors()));
        QCOMPARE(resultViewText(page, "moduleResultScore"), QStringLiteral("59"));
        // 60 - 59 = 1 point below the line.
        QCOMPARE(resultViewText(page, "moduleResultThresholdPillText"), QStringLiteral("1 Punkte unter der Schwelle"));
        QCOMPARE(resultViewText(page, "moduleResultCorrectAnswers"), QStringLiteral("3 richtige Antworten von 5"));
        QCOMPARE(resultViewText(page, "moduleResultTitle"), QStringLiteral("Dieser Teil ist noch nicht erreicht"));
        QCOMPARE(resultViewText(page, "moduleResultAttemptMeta"), QStringLiteral("Versuche 2 · 2 min 05 s"));

        // Changing the root's property updates the bindings at once, so the texts are compared
        // without waiting. 130 is shown as 100, and the pill follows the clamped value: 100 - 60 =
        // 40.
        page.rootItem()->setProperty("score", 130);
        QCOMPARE(resultViewText(page, "moduleResultScore"), QStringLiteral("100"));
        QCOMPARE(resultViewText(page, "moduleResultThresholdPillText"), QStringLiteral("40 Punkte über der Schwelle"));
        QCOMPARE(resultViewText(page, "moduleResultFactValue"), QStringLiteral("100 %")); // the first card: the score
        QCOMPARE(resultViewText(page, "moduleResultTitle"), QStringLiteral("Dieser Teil ist erreicht"));
    }

    // Every text of the verdict, the threshold pill on the primary card included, reads at 4.5:1
    // or more against what lies behind it: below, at and above the pass line, light and dark.
    void verdictReadsInBothThemes_data()
    {
        QTest::addColumn<bool>("dark");
        QTest::addColumn<int>("score");
        for (const bool dark : {false, true}) {
            for (const int score : {59, 60, 83})
                QTest::addRow("%s %d", dark ? "dark" : "light", score) << dark << score;
        }
    }
    void verdictReadsInBothThemes()
    {
        QFETCH(bool, dark);
        QFETCH(int, score);
        // Declared before the page, the container is destroyed after it. It is made the app's
        // container before the page loads, so the theme set on it is the one the page reads.
        ProviderContainer container;
        setAppContainer(&container);
        PageHarness page(narrowWindow());
        // The mode is set before loading, so the page starts in the wanted theme and the audit
        // does not meet colours halfway through a change.
        container.notifier(themeModeProvider).setThemeMode(dark ? ThemeMode::Dark : ThemeMode::Light);
        // The score is passed twice, as the newest attempt and as the page's score, because the
        // view takes its verdict and its history from separate properties.
        QVERIFY2(page.loadInline(themedViewPage(), {{"attempts", attempts({40, score})}, {"score", score}}),
            qPrintable(page.errors()));
        QTRY_VERIFY(resultViewShown(page, "moduleResultThresholdPillText"));
        // Waits for a drawn frame, so that the screenshot and the audit work on a page that has
        // been laid out.
        QVERIFY(page.waitForFrame());
        page.screenshot(QStringLiteral("module_result_verdict_%1_%2").arg(dark ? "dark" : "light").arg(score));
        const auto findings = test::auditContrast(page.findItem(QStringLiteral("moduleResultVerdictTab")));
        setAppContainer(nullptr);
        QVERIFY2(findings.isEmpty(), qPrintable(test::describeFindings(findings)));
    }

    // The page keeps its default empty list, the state before a history arrives. The progress tab
    // must show its notice in place of the card, while the verdict's meta line still reports the
    // duration with a count of 0.
    void noHistoryWhileItLoads()
    {
        PageHarness page(narrowWindow());
        QVERIFY2(page.loadInline(viewPage), qPrintable(page.errors()));
        QVERIFY(page.click("moduleResultTab_progress"));
        QTRY_VERIFY(resultViewShown(page, "moduleResultNoHistory"));
        QVERIFY(!resultViewShown(page, "moduleResultProgressCard"));
        QCOMPARE(resultViewText(page, "moduleResultAttemptMeta"), QStringLiteral("Versuche 0 · 2 min 05 s"));
    }

    void oneAttempt()
    {
        PageHarness page(narrowWindow());
        // The history says 72 while the page's score stays at 59, so the 72 % expected below can
        // only come from the attempts.
        QVERIFY2(page.loadInline(viewPage, {{"attempts", attempts({72})}}), qPrintable(page.errors()));
        QVERIFY(page.click("moduleResultTab_progress"));
        QTRY_VERIFY(resultViewShown(page, "moduleResultProgressCard"));
        // One attempt has nothing to be compared with, so the delta is hidden rather than shown as
        // 0.
        QVERIFY(!resultViewShown(page, "moduleResultDelta"));
        QCOMPARE(resultViewText(page, "moduleResultLatest"), QStringLiteral("72 %"));
        QCOMPARE(resultViewText(page, "moduleResultBest"), QStringLiteral("Beste: 72 %"));
        QCOMPARE(resultViewText(page, "moduleResultSelectedScore"), QStringLiteral("72 %"));
    }

    // Twelve attempts: the chart holds the last ten, the best and the delta all twelve. A tap
    // picks the nearest point; moving within its band changes nothing; a new history selects
    // its latest point again.
    void chartPicksTheNearestPoint()
    {
        PageHarness page(narrowWindow());
        // Twelve scores fall on 1 to 12 November. The chart drops 95 and 20 and begins with the 30
        // of 3 November, so index i stands for day i + 3. The highest score is one of those
        // dropped, so a best of 95 % proves that it is not taken from the chart.
        QVERIFY2(page.loadInline(viewPage, {{"attempts", attempts({95, 20, 30, 40, 50, 60, 70, 80, 90, 45, 35, 50})}}),
            qPrintable(page.errors()));
        QVERIFY(page.click("moduleResultTab_progress"));
        auto *chart = page.find<VkModuleResultSparkline>("chart");
        QVERIFY(chart);
        QTRY_VERIFY(chart->isVisible());
        QCOMPARE(chart->scores().size(), 10);
        // The latest point is selected from the start: index 9 of ten, the 50 of 12 November.
        QCOMPARE(chart->selectedIndex(), 9);
        QCOMPARE(resultViewText(page, "moduleResultBest"), QStringLiteral("Beste: 95 %"));
        // 50 - 35 = 15. The plus sign belongs to the shown text.
        QCOMPARE(resultViewText(page, "moduleResultDelta"), QStringLiteral("+15 zum vorherigen"));
        QCOMPARE(resultViewText(page, "moduleResultSelectedScore"), QStringLiteral("50 %"));
        QCOMPARE(resultViewText(page, "moduleResultSelectedDate"), QStringLiteral("12/11/2026 · 10:00"));

        // Ten points leave nine gaps, so point i lies at i * step.
        const double step = chart->width() / 9;
        // Mouse events need window coordinates, hence the mapping from the chart's own. The
        // pointer stays at half height whatever the score, so only x decides which point is
        // picked.
        const auto at = [&](double x) { return chart->mapToScene(QPointF(x, chart->height() / 2)).toPoint(); };
        // Three pixels right of point 1 is still nearest to it. Index 1 is the 40 of 4 November.
        QTest::mouseClick(&page.window(), Qt::LeftButton, Qt::NoModifier, at(step + 3));
        QTRY_COMPARE(chart->selectedIndex(), 1);
        QCOMPARE(resultViewText(page, "moduleResultSelectedScore"), QStringLiteral("40 %"));
        QCOMPARE(resultViewText(page, "moduleResultSelectedDate"), QStringLiteral("04/11/2026 · 10:00"));

        // Hovering within the same point's band keeps the picture.
        QTRY_VERIFY(chart->paintCount() > 0);
        // Gives repaints still due from the click time to finish; otherwise they would be counted
        // as caused by the hovering.
        QTest::qWait(50);
        const int painted = chart->paintCount();
        // Point 1's band reaches half a step to either side, so moves of 4 pixels left and right
        // stay inside it. Neither the selection nor the number of paints may change.
        QTest::mouseMove(&page.window(), at(step - 4));
        QTest::mouseMove(&page.window(), at(step + 4));
        QTest::qWait(50);
        QCOMPARE(chart->selectedIndex(), 1);
        QCOMPARE(chart->paintCount(), painted);
        // Into the next band: the next point.
        QTest::mouseMove(&page.window(), at(2 * step - 2));
        // Two pixels short of point 2 is nearest to point 2, and moving there without a button
        // pressed is enough to select it.
        QTRY_COMPARE(chart->selectedIndex(), 2);
        // Both index 2 and the latest point have a score of 50, so it is the index check above
        // that tells them apart.
        QCOMPARE(resultViewText(page, "moduleResultSelectedScore"), QStringLiteral("50 %"));

        page.rootItem()->setProperty("attempts", attempts({10, 20, 30}));
        QTRY_COMPARE(chart->selectedIndex(), 2);
        // A history shorter than ten is charted whole. Its delta is 30 - 20 = 10.
        QCOMPARE(chart->scores().size(), 3);
        QCOMPARE(resultViewText(page, "moduleResultDelta"), QStringLiteral("+10 zum vorherigen"));
    }
};

// The pages need a real window and mouse events, so this test runs with a GUI application.
QTEST_MAIN(TestVkModuleResultView)
#include "tst_vk_module_result_view.moc"
