// The reading result: the result view other modules build too (its optional Tips button, its
// Retry label, its correction tab without rows) and the page the reading routes show, which
// leaves to the catalogue under "/exams" and back along the reading branch elsewhere.

#include "core/localization/l10n/app_localizations.h"
#include "core/router/app_router.h"
#include "core/router/router.h"
#include "features/reading/domain/entities/reading_result_args.h"
#include "features/reading/domain/reading_providers.h"
#include "main/app_features.h"
#include "main/app_main.h"
#include "shared/widgets/vk_module_result_sparkline.h"

#include "support/page_harness.h"

#include <QQuickItem>
#include <QTest>

using namespace vesk;
using vesk::test::PageHarness;

namespace {

// A router with the app's real routes, opened at `start`. The redirect callback returns nothing,
// so no location is redirected by it and each test begins where it asked to.
std::unique_ptr<Router> makeResultPageRouter(const QString &start)
{
    auto config = appRouterConfig(
        *appFeatures(), [](const RouterState &) -> QCoro::Task<std::optional<QString>> { co_return std::nullopt; });
    config.initialLocation = start;
    return std::make_unique<Router>(std::move(config));
}

// The date serves as the id too, which is enough as long as no two attempts in a list share a
// date.
ExerciseAttempt attempt(int score, const QString &date)
{
    ExerciseAttempt item;
    item.id = date;
    item.score = score;
    item.date = date;
    return item;
}

// Teil 2's history: three attempts, the latest 50. The pages beneath the result (hub and
// configuration) show an empty payload instead of asking a server.
struct HistoryContainer {
    // The member initialiser below has built the container before this body runs, so the pointer
    // set here is valid.
    HistoryContainer() { setAppContainer(container.get()); }
    // Clears the pointer before the container is destroyed. The tests declare this object ahead of
    // the router and the page, so both are gone by the time it is cleared.
    ~HistoryContainer() { setAppContainer(nullptr); }
    std::unique_ptr<ProviderContainer> container = createAppContainer(
        {override(readingExercisePayloadProvider,
             [](Ref &) -> QCoro::Task<ReadingExercisePayload> { co_return ReadingExercisePayload(); }),
            override(readingExerciseTypesProvider,
                [](Ref &) -> QCoro::Task<ReadingExerciseTypesResult> { co_return ReadingExerciseTypesResult(); }),
            override(readingAttemptsProvider, [](Ref &, QString teilId) -> QCoro::Task<QList<ExerciseAttempt>> {
                // Only Teil 2 has a history, so a page that asked for the wrong Teil would show no
                // attempts.
                if (teilId != QLatin1String("2"))
                    co_return QList<ExerciseAttempt>();
                // Newest first, with the best score in the middle: the latest (50), the best (80)
                // and the first (40) all differ, so none can pass for another.
                co_return QList<ExerciseAttempt>{attempt(50, "2026-12-10T18:00:00Z"),
                    attempt(80, "2026-12-08T18:00:00Z"), attempt(40, "2026-12-01T18:00:00Z")};
            })});
};

// The arguments of a timed result for Teil 2, the Teil that HistoryContainer has attempts for.
// With no rows only the corrections are missing; score, counts and time stay the same.
ReadingResultArgs sampleArgs(bool withRows)
{
    ReadingResultArgs args;
    args.type = QStringLiteral("2");
    args.timed = true;
    // Agrees with the counts below, 3 of 6, and with the latest attempt in the history.
    args.scorePercent = 50;
    args.correctCount = 3;
    args.totalQuestions = 6;
    // 125 seconds is shown as "2 min 05 s", which also covers the leading zero of the seconds.
    args.durationSeconds = 125;
    args.remark = QStringLiteral("Lesen Sie die Überschriften genau.");
    if (withRows) {
        // Each row holds the question, the given answer, the expected answer and whether it was
        // right. Row 0 is right with "b"; row 1 is wrong, with "c" given and "f" expected.
        args.corrections = {{QStringLiteral("Wer sucht eine Wohnung?"), QStringLiteral("b"), QStringLiteral("b"), true},
            {QStringLiteral("Wer kocht gern?"), QStringLiteral("c"), QStringLiteral("f"), false}};
    }
    return args;
}

// The view on its own, as another module builds it: no history, no correction rows.
QByteArray viewQml(bool tips, const QString &retryLabel)
{
    QByteArray qml = "import QtQuick\nimport Vesk.Reading\nReadingResultView {\n"
                     "  width: 1000\n  scorePercent: 50\n  correctCount: 3\n  totalQuestions: 6\n"
                     "  durationSeconds: 125\n  remark: \"Gut.\"\n";
    qml += "  tipsAvailable: " + QByteArray(tips ? "true" : "false") + "\n";
    // An empty label leaves the property out, so the view falls back to its own translated text.
    // Setting it to an empty string would be a different case.
    if (!retryLabel.isEmpty())
        qml += "  retryLabel: \"" + retryLabel.toUtf8() + "\"\n";
    qml += "}\n";
    return qml;
}

} // namespace

class TestReadingResultPage : public QObject {
    Q_OBJECT
private:
    // A member rather than a local, because Qt does not own installed translators: they must stay
    // alive for as long as their texts are looked up.
    LanguageTranslators m_translators;

    // Opens the app at `from` and pushes the result on top of it, as the reading routes do. It
    // returns only once the page is laid out, so callers can click straight away.
    void showResult(PageHarness &page, Router &router, const QString &from, bool withRows)
    {
        QVERIFY2(page.loadInline("import QtQuick\nimport Vesk\nRouterView { anchors.fill: parent }",
                     {{"router", QVariant::fromValue(&router)}}),
            qPrintable(page.errors()));
        // The start page must be in place before the push, or the result would not lie on top of
        // the location that Leave goes back to.
        QTRY_COMPARE(router.currentLocation(), from);
        // The result travels beside the location as the push's extra value; the address itself
        // says nothing about score or rows.
        router.push(QStringLiteral("/reading/result"), QVariant::fromValue(sampleArgs(withRows)));
        QVERIFY(page.waitForItem(QStringLiteral("readingResultPage")));
        // Positioners place their items when the window is next polished: only then are the
        // buttons where a tap would meet them.
        QTRY_VERIFY(page.findItem("moduleResultTab_correction")->x() > 0);
    }

private Q_SLOTS:
    // QtTest calls this before each test function and each data row, so German is back after a
    // retryLabel row has set another language.
    void init() { m_translators.apply(QStringLiteral("de")); }

    void everyTab()
    {
        HistoryContainer history;
        auto router = makeResultPageRouter(QStringLiteral("/reading"));
        PageHarness page({QSize(500, 1000), {}});
        showResult(page, *router, QStringLiteral("/reading"), true);
        // Joins two sources: the count of 3 comes from the history, the time from the arguments.
        // The history arrives asynchronously, so the text is polled.
        QTRY_COMPARE(page.findObject("moduleResultAttemptMeta")->property("text").toString(),
            QStringLiteral("Versuche 3 · 2 min 05 s"));
        QVERIFY(page.findItem("moduleResultTips")->isVisible());
        QTest::qWait(200);
        page.screenshot(QStringLiteral("reading_result_verdict"));

        QVERIFY(page.click(QStringLiteral("moduleResultTab_correction")));
        QVERIFY(page.waitForItem(QStringLiteral("moduleResultCorrectionRow_1")));
        auto *right = page.findItem("moduleResultCorrectionRow_0");
        auto *wrong = page.findItem("moduleResultCorrectionRow_1");
        QCOMPARE(
            right->findChild<QQuickItem *>(QStringLiteral("moduleResultCorrectionAnswer"))->property("text").toString(),
            QStringLiteral("Ihre Antwort: b"));
        // The label exists in a correct row as well and is only hidden, so the lookup finds it and
        // its visibility is what counts.
        QVERIFY(!right->findChild<QQuickItem *>(QStringLiteral("moduleResultCorrectionExpected"))->isVisible());
        auto *expected = wrong->findChild<QQuickItem *>(QStringLiteral("moduleResultCorrectionExpected"));
        QVERIFY(expected->isVisible());
        QCOMPARE(expected->property("text").toString(), QStringLiteral("Erwartete Antwort: f"));
        QVERIFY(!page.findItem("moduleResultCorrectionEmpty")->isVisible());
        // A correct row is framed in the soft outline, a wrong one in a light error red.
        const QColor correctBorder = right->property("border").value<QObject *>()->property("color").value<QColor>();
        // `border` is a grouped QML property, so its colour is reached through the object behind
        // it and not through the row itself.
        const QColor wrongBorder = wrong->property("border").value<QObject *>()->property("color").value<QColor>();
        // Compares the opacity in whole percent, because a colour stores its alpha in steps and
        // 0.7 need not read back exactly.
        QCOMPARE(qRound(correctBorder.alphaF() * 100), 70);
        QCOMPARE(qRound(wrongBorder.alphaF() * 100), 35);
        QTest::qWait(100);
        page.screenshot(QStringLiteral("reading_result_correction"));

        QVERIFY(page.click(QStringLiteral("moduleResultTab_progress")));
        auto *chart
            = qobject_cast<VkModuleResultSparkline *>(page.waitForItem(QStringLiteral("reading_progress_sparkline")));
        QVERIFY(chart);
        // The chart runs from oldest to newest, the reverse of the history's order: 50, 80, 40
        // becomes 40, 80, 50.
        QCOMPARE(chart->scores(), (QVariantList{40, 80, 50}));
        // The highest score of the whole history, not the 50 of the result on show.
        QCOMPARE(page.findObject("moduleResultBest")->property("text").toString(), QStringLiteral("Beste: 80 %"));
    }

    // Without rows the correction tab says there is no history, although the Teil has attempts.
    void noCorrectionRows()
    {
        HistoryContainer history;
        auto router = makeResultPageRouter(QStringLiteral("/reading"));
        PageHarness page({QSize(500, 1000), {}});
        showResult(page, *router, QStringLiteral("/reading"), false);
        // Waits until the three attempts are counted. Only then does the notice below prove that
        // it depends on the missing rows and not on a history still loading.
        QTRY_COMPARE(page.findObject("moduleResultAttemptMeta")->property("text").toString(),
            QStringLiteral("Versuche 3 · 2 min 05 s"));
        QVERIFY(page.click(QStringLiteral("moduleResultTab_correction")));
        auto *notice = page.waitForItem(QStringLiteral("moduleResultCorrectionEmpty"));
        QVERIFY(notice);
        QVERIFY(notice->isVisible());
        QCOMPARE(notice->property("text").toString(), QStringLiteral("Noch kein Versuchverlauf für diesen Teil."));
        // With no corrections the row is not created at all, unlike the expected-answer label,
        // which is there but hidden.
        QVERIFY(!page.findItem("moduleResultCorrectionRow_0"));
    }

    // The Tips button only where the caller opens tips; Retry and See correction keep their order.
    void tipsButton_data()
    {
        QTest::addColumn<bool>("tips");
        QTest::newRow("with tips") << true;
        QTest::newRow("without tips") << false;
    }
    void tipsButton()
    {
        QFETCH(bool, tips);
        // Wide enough for the whole row of actions on one line.
        PageHarness page({QSize(1000, 900), {}});
        QVERIFY2(page.loadInline(viewQml(tips, {})), qPrintable(page.errors()));
        auto *retry = page.waitForItem(QStringLiteral("moduleResultRetry"));
        auto *tipsButton = page.findItem("moduleResultTips");
        auto *correction = page.findItem("moduleResultSeeCorrection");
        QVERIFY(retry && tipsButton && correction);
        // Before the row is laid out its buttons all stand at 0, and the comparisons of their
        // positions below would mean nothing.
        QTRY_VERIFY(correction->x() > 0);
        // The button is found in both cases, so a caller without tips gets a hidden button and not
        // a missing one.
        QCOMPARE(tipsButton->isVisible(), tips);
        QTest::qWait(100);
        page.screenshot(
            tips ? QStringLiteral("reading_result_view_tips") : QStringLiteral("reading_result_view_no_tips"));
        QVERIFY(retry->x() < correction->x());
        if (tips) {
            QVERIFY(retry->x() < tipsButton->x());
            QVERIFY(tipsButton->x() < correction->x());
        } else {
            // The gap the Tips button leaves closes: See correction follows Retry directly.
            QCOMPARE(correction->x(), retry->x() + retry->width() + 12);
        }
    }

    void retryLabel_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("shown");
        // A caller's own label is shown as it is in each of the three languages; it is not sent
        // through the translation.
        QTest::newRow("de, own label") << "de"
                                       << "Nächste Übung"
                                       << "Nächste Übung";
        QTest::newRow("en, own label") << "en"
                                       << "Nächste Übung"
                                       << "Nächste Übung";
        QTest::newRow("fr, own label") << "fr"
                                       << "Nächste Übung"
                                       << "Nächste Übung";
        // An empty label stands for none given, so the view's own word appears in the language
        // set.
        QTest::newRow("de") << "de"
                            << ""
                            << "Wiederholen";
        QTest::newRow("en") << "en"
                            << ""
                            << "Retry";
        QTest::newRow("fr") << "fr"
                            << ""
                            << "Refaire";
    }
    void retryLabel()
    {
        QFETCH(QString, language);
        QFETCH(QString, label);
        QFETCH(QString, shown);
        PageHarness page({QSize(1000, 900), {}});
        // Set before the view is loaded, so its texts are made in this row's language and not in
        // the German that init() chose.
        m_translators.apply(language, &page.engine());
        QVERIFY2(page.loadInline(viewQml(true, label)), qPrintable(page.errors()));
        auto *retry = page.waitForItem(QStringLiteral("moduleResultRetry"));
        QVERIFY(retry);
        QCOMPARE(retry->property("label").toString(), shown);
    }

    // Leave and Retry on the reading routes and inside the catalogue; Tips the same in both.
    void actions_data()
    {
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("location");
        // Starts on the configuration page with its query, so popping back has to restore the full
        // location and not just the path.
        QTest::newRow("leave pops back") << "/reading/config?type=2"
                                         << "moduleResultLeave"
                                         << "/reading/config?type=2";
        // Both values come from the result's arguments: `timed` is true and `type` is "2" in
        // sampleArgs.
        QTest::newRow("retry in the same mode") << "/reading"
                                                << "moduleResultRetry"
                                                << "/reading/exercise?timed=true&type=2";
        QTest::newRow("tips of the Teil") << "/reading"
                                          << "moduleResultTips"
                                          << "/prep-tips/lesen/2";
        // Leave goes to the catalogue's root here and not to a page beneath the result, since the
        // router was opened directly at the result.
        QTest::newRow("leave under /exams: the catalogue") << "/exams/lesen/2/result"
                                                           << "moduleResultLeave"
                                                           << "/exams";
        // Under the catalogue the Teil is part of the path, so only the timed mode remains in the
        // query.
        QTest::newRow("retry under /exams") << "/exams/lesen/2/result"
                                            << "moduleResultRetry"
                                            << "/exams/lesen/2/exercise?timed=true";
        QTest::newRow("tips under /exams") << "/exams/lesen/2/result"
                                           << "moduleResultTips"
                                           << "/prep-tips/lesen/2";
    }
    void actions()
    {
        QFETCH(QString, from);
        QFETCH(QString, button);
        QFETCH(QString, location);
        HistoryContainer history;
        auto router = makeResultPageRouter(from);
        PageHarness page({QSize(800, 1000), {}});
        // The two branches show the page differently: here it is loaded alone with its arguments
        // set as a property, while the router only supplies the location. Otherwise showResult
        // pushes it through a real router view.
        if (from.startsWith(QLatin1String("/exams"))) {
            // The page as the catalogue's result route shows it: the location decides at the press.
            QTRY_COMPARE(router->currentLocation(), from);
            QVERIFY2(
                page.loadInline("import QtQuick\nimport Vesk.Reading\nReadingResultPage { width: 800; height: 1000 }",
                    {{"args", QVariant::fromValue(sampleArgs(true))}}),
                qPrintable(page.errors()));
            // The same layout wait as in showResult, which this branch does not call: a click
            // before it could miss the button.
            QTRY_VERIFY(page.findItem("moduleResultTab_correction")->x() > 0);
        } else {
            showResult(page, *router, from, true);
        }
        QVERIFY(page.waitForItem(button));
        QVERIFY(page.click(button));
        QTRY_COMPARE(router->currentLocation(), location);
        // The location can change before the navigation has ended. Waiting for the end keeps the
        // router and the page from being destroyed in the middle of it.
        QTRY_VERIFY(!router->isNavigating());
    }
};

// Unlike the two tests without a window, this one shows QML pages and needs the full GUI
// application.
QTEST_MAIN(TestReadingResultPage)
#include "tst_reading_result_page.moc"
