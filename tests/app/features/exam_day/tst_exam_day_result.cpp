// The exam-day result page over the stand-in backend: the note while the centre holds the
// result back, the device copy shown first after the release and the released result on the
// next reload, the outcome card, the two halves, the section rows and the points format in the
// three languages, failures with their retry, and the way from a notification to the page.
// Screenshots at 1280 and 360 px; the layout audit at four widths.

#include "core/localization/l10n/app_localizations.h"
#include "core/localization/locale_provider.h"
#include "core/router/root_navigator.h"
#include "core/theme/theme_mode_provider.h"
#include "features/exam_day/presentation/controllers/exam_day_notifications_page_controller.h"
#include "features/exam_day/presentation/controllers/exam_day_result_page_controller.h"

#include "exam_day_page_support.h"

#include <QJsonArray>

namespace vesk {

namespace {

using test::PageHarness;

struct ResultPageFixture : test::ExamDayStandinApp {
    ResultPageFixture()
        : ExamDayStandinApp(QStringLiteral("tst_exam_day_result"),
            {ExamDayRepository::resultRefreshTask, QStringLiteral("exam-day notification opening"),
                QStringLiteral("exam-day notifications read")})
    {
    }

    // A new attempt of the open session, whose result the centre has not released.
    [[nodiscard]] QString heldAttempt()
    {
        return test::awaitTask(
            std::make_shared<ExamDayRepository>(api.client())->startSession(QStringLiteral("s-open")))
            .attemptId;
    }
    void release(const QString &attemptId)
    {
        (void)api.control(QStringLiteral("/__control/exam-day/release"), QJsonObject{{"attemptId", attemptId}});
    }
    [[nodiscard]] int resultReads(const QString &attemptId)
    {
        return api.requestCount(QStringLiteral("GET"), QStringLiteral("/api/exams/attempts/%1/result").arg(attemptId));
    }
    // The next answer for the attempt's result.
    void scriptResult(const QString &attemptId, int status, const QJsonObject &body)
    {
        api.script({{"method", "GET"}, {"path", QStringLiteral("/api/exams/attempts/%1/result").arg(attemptId)},
            {"status", status}, {"times", 1}, {"body", body}});
    }
    // The background refresh behind a stored answer has written its copy.
    static void settle()
    {
        QVERIFY(test::waitFor([] { return runningDetachedTasks(ExamDayRepository::resultRefreshTask) == 0; }, 10000));
    }
};

QString resultTextIn(QQuickItem *root, const QString &name)
{
    QQuickItem *text = test::childNamed(root, name);
    return text && text->isVisible() ? text->property("text").toString() : QString();
}

bool resultItemShown(PageHarness &page, const QString &name)
{
    QQuickItem *item = page.findItem(name);
    return item && item->isVisible();
}

// The section rows as "label | value".
QStringList resultSectionRows(PageHarness &page)
{
    QStringList rows;
    for (int index = 0;; ++index) {
        QQuickItem *row = page.findItem(QStringLiteral("examDayResultSection_%1").arg(index));
        if (!row)
            return rows;
        rows << resultTextIn(row, QStringLiteral("examDayResultSectionLabel")) + QStringLiteral(" | ")
                + resultTextIn(row, QStringLiteral("examDayResultSectionValue"));
    }
}

ExamDayResultPageController *resultPageController(PageHarness &page)
{
    QQuickItem *item = page.waitForItem(QStringLiteral("examDayResultPage"), 8000);
    return item ? item->findChild<ExamDayResultPageController *>() : nullptr;
}

// A released result with whole and half points, an unmarked section and a skill code without a
// label.
QJsonObject mixedResultBody()
{
    return QJsonObject{{"attemptId", "a-done"}, {"outcome", "PASSED"}, {"awaiting", QJsonArray{"SPRECHEN"}},
        {"written", QJsonObject{{"points", 40}, {"maxPoints", 60}, {"percent", 66.7}, {"passed", true}}},
        {"oral", QJsonObject{{"points", 12.5}, {"maxPoints", 25}, {"percent", 50}, {"passed", false}}},
        {"sections",
            QJsonArray{QJsonObject{{"skill", "LESEN"}, {"teil", 1}, {"points", 12}, {"maxPoints", 25}},
                QJsonObject{{"skill", "HOEREN"}, {"teil", 2}, {"points", 12.5}, {"maxPoints", 25}},
                QJsonObject{{"skill", "SPRECHEN"}, {"teil", 2}, {"points", QJsonValue()}, {"maxPoints", 25}},
                QJsonObject{{"skill", "DIKTAT"}, {"teil", 3}, {"points", 20}, {"maxPoints", 25.5}}}}};
}

} // namespace

class TestExamDayResult : public QObject {
    Q_OBJECT

    LanguageTranslators m_translators;

    void show(PageHarness &page, Router &router, const QString &location)
    {
        QVERIFY2(page.loadInline("import QtQuick\nimport Vesk\nRouterView { anchors.fill: parent }",
                     {{"router", QVariant::fromValue(&router)}}),
            qPrintable(page.errors()));
        rootNavigator().attach(&router);
        QTRY_VERIFY(!router.isNavigating());
        router.go(location);
        QTRY_VERIFY(!router.isNavigating());
        // A click during a page transition would land where the page is not yet.
        QTRY_VERIFY(test::pageSettled(page.rootItem()));
    }

private Q_SLOTS:
    void init() { m_translators.apply(QStringLiteral("de")); }

    void formatsPoints_data()
    {
        QTest::addColumn<double>("points");
        QTest::addColumn<QString>("shown");
        QTest::newRow("whole") << 12.0 << "12";
        QTest::newRow("half") << 12.5 << "12.5";
        QTest::newRow("zero") << 0.0 << "0";
        QTest::newRow("large whole") << 1250000.0 << "1250000";
        QTest::newRow("two decimals") << 168.34 << "168.3";
        QTest::newRow("almost whole") << 7.04 << "7.0";
        QTest::newRow("negative half") << -2.5 << "-2.5";
    }
    void formatsPoints()
    {
        QFETCH(double, points);
        QFETCH(QString, shown);
        QCOMPARE(formatExamPoints(points), shown);
    }

    // Held back: the note and its retry. After the release the first retry asks the server (a
    // stored note is no answer to wait behind) and shows the released result; a pull to refresh
    // keeps the result on screen while it reloads.
    void notReleasedThenReleased()
    {
        ResultPageFixture app;
        const QString attemptId = app.heldAttempt();
        Router &router = app.router();
        PageHarness::Options options;
        options.windowSize = QSize(360, 740);
        PageHarness &page = app.page(options);
        show(page, router, QStringLiteral("/exam-day/attempt/%1/result").arg(attemptId));
        QQuickItem *note = page.waitForItem(QStringLiteral("examDayResultNotReleased"), 8000);
        QVERIFY(note);
        QTRY_VERIFY(note->isVisible());
        QCOMPARE(resultTextIn(note, QStringLiteral("examDayResultNotReleasedTitle")),
            QStringLiteral("Ihr Zentrum hat die Ergebnisse noch nicht veröffentlicht."));
        QCOMPARE(resultTextIn(note, QStringLiteral("examDayResultNotReleasedHint")),
            QStringLiteral("Das ist normal: Ergebnisse können Stunden oder Tage dauern. Sie werden benachrichtigt."));
        QCOMPARE(page.findItem(QStringLiteral("examDayResultTitle"))->property("text").toString(),
            QStringLiteral("Ihr Ergebnis"));
        QVERIFY(!resultItemShown(page, QStringLiteral("examDayResultScroll")));
        page.screenshot(QStringLiteral("exam_day_result_not_released_360"));
        QCOMPARE(app.resultReads(attemptId), 1);

        app.release(attemptId);
        QVERIFY(page.click(QStringLiteral("examDayResultRetry")));
        QTRY_VERIFY(resultItemShown(page, QStringLiteral("examDayResultScroll")));
        QVERIFY(!note->isVisible());
        QCOMPARE(app.resultReads(attemptId), 2);
        // Nothing marked yet: incomplete, with the centre's line, and three Sprechen rows waiting.
        QQuickItem *outcome = page.findItem(QStringLiteral("examDayResultOutcome"));
        QCOMPARE(
            resultTextIn(outcome, QStringLiteral("examDayResultOutcomeText")), QStringLiteral("Bewertung ausstehend"));
        QCOMPARE(resultTextIn(outcome, QStringLiteral("examDayResultOutcomeLine")),
            QStringLiteral("Wartet auf Ihr Zentrum"));
        QCOMPARE(resultSectionRows(page),
            (QStringList{"Sprechen · Teil 1 | Wartet auf Ihr Zentrum", "Sprechen · Teil 2 | Wartet auf Ihr Zentrum",
                "Sprechen · Teil 3 | Wartet auf Ihr Zentrum"}));
        page.screenshot(QStringLiteral("exam_day_result_incomplete_360"));

        auto *result = resultPageController(page);
        QVERIFY(result);
        const int reads = app.resultReads(attemptId);
        result->refresh();
        QVERIFY(result->refreshing());
        QTRY_VERIFY(!result->refreshing());
        QVERIFY(resultItemShown(page, QStringLiteral("examDayResultScroll")));
        QTRY_VERIFY(app.resultReads(attemptId) > reads);
    }

    // Whole and half points, the halves' thresholds, an unmarked section and an unknown skill
    // code, in each language; the halves stand side by side from 600 px and are stacked below.
    void releasedResult_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<int>("width");
        QTest::addColumn<QStringList>("texts"); // outcome, written, oral, reached, not reached, waiting

        const QStringList de{
            "Bestanden", "40 / 60 Punkte", "12.5 / 25 Punkte", "Erreicht", "Nicht erreicht", "Wartet auf Ihr Zentrum"};
        const QStringList en{
            "Passed", "40 / 60 points", "12.5 / 25 points", "Reached", "Not reached", "Awaiting your center"};
        const QStringList fr{
            "Réussi", "40 / 60 points", "12.5 / 25 points", "Atteint", "Non atteint", "En attente de votre centre"};
        for (const int width : {1280, 360}) {
            QTest::addRow("de %d", width) << "de" << width << de;
            QTest::addRow("en %d", width) << "en" << width << en;
            QTest::addRow("fr %d", width) << "fr" << width << fr;
        }
    }
    void releasedResult()
    {
        QFETCH(QString, language);
        QFETCH(int, width);
        QFETCH(QStringList, texts);
        ResultPageFixture app;
        app.container->notifier(localeProvider).changeLocale(language);
        app.scriptResult(QStringLiteral("a-done"), 200, mixedResultBody());
        Router &router = app.router();
        PageHarness::Options options;
        options.windowSize = QSize(width, 800);
        PageHarness &page = app.page(options);
        m_translators.apply(language, &page.engine());
        show(page, router, QStringLiteral("/exam-day/attempt/a-done/result"));
        QQuickItem *written = page.waitForItem(QStringLiteral("examDayResultWritten"), 8000);
        QVERIFY(written);
        QTRY_VERIFY(written->isVisible());
        QQuickItem *oral = page.findItem(QStringLiteral("examDayResultOral"));

        QCOMPARE(resultTextIn(
                     page.findItem(QStringLiteral("examDayResultOutcome")), QStringLiteral("examDayResultOutcomeText")),
            texts.at(0));
        QVERIFY(!resultItemShown(page, QStringLiteral("examDayResultOutcomeLine")));
        QCOMPARE(resultTextIn(written, QStringLiteral("examDayResultHalfPoints")), texts.at(1));
        QCOMPARE(resultTextIn(oral, QStringLiteral("examDayResultHalfPoints")), texts.at(2));
        QCOMPARE(test::childNamed(written, QStringLiteral("examDayResultThreshold"))->property("label").toString(),
            texts.at(3));
        QCOMPARE(test::childNamed(oral, QStringLiteral("examDayResultThreshold"))->property("label").toString(),
            texts.at(4));
        const QString skillHoeren = language == QStringLiteral("fr") ? QStringLiteral("Écouter")
            : language == QStringLiteral("en")                       ? QStringLiteral("Listen")
                                                                     : QStringLiteral("Hören");
        const QStringList rows = resultSectionRows(page);
        QCOMPARE(rows.size(), 4);
        QVERIFY2(rows.at(0).endsWith(QStringLiteral(" · Teil 1 | 12 / 25")), qPrintable(rows.at(0)));
        QCOMPARE(rows.at(1), skillHoeren + QStringLiteral(" · Teil 2 | 12.5 / 25"));
        QVERIFY2(rows.at(2).endsWith(QStringLiteral(" · Teil 2 | ") + texts.at(5)), qPrintable(rows.at(2)));
        QCOMPARE(rows.at(3), QStringLiteral("DIKTAT · Teil 3 | 20 / 25.5"));
        QVERIFY(resultItemShown(page, QStringLiteral("examDayResultRule")));

        // The halves' places once the layout has settled (a busy machine may look before it has).
        if (width >= 600) {
            QTRY_COMPARE(oral->y(), written->y());
            QTRY_VERIFY(oral->x() >= written->x() + written->width() + 16 - 0.5);
            QTRY_COMPARE(oral->width(), written->width());
        } else {
            QTRY_VERIFY(oral->y() >= written->y() + written->height() + 16 - 0.5);
            QTRY_COMPARE(oral->x(), written->x());
        }
        page.screenshot(QStringLiteral("exam_day_result_%1_%2").arg(language).arg(width));
    }

    // A half without points shows no verdict: neither half when nothing is marked, the written
    // one alone once its sections have points; a half marked with no point at all still has one.
    void halfWithoutPointsShowsNoVerdict_data()
    {
        QTest::addColumn<QJsonArray>("sections");
        QTest::addColumn<double>("writtenPoints");
        QTest::addColumn<bool>("writtenVerdict");
        QTest::addColumn<bool>("oralVerdict");
        const QJsonObject sprechen{{"skill", "SPRECHEN"}, {"teil", 1}, {"points", QJsonValue()}, {"maxPoints", 25}};
        const QJsonObject schreiben{{"skill", "SCHREIBEN"}, {"teil", 1}, {"points", QJsonValue()}, {"maxPoints", 25}};
        QTest::newRow("nothing marked") << QJsonArray{schreiben, sprechen} << 0.0 << false << false;
        QTest::newRow("written marked") << QJsonArray{
            QJsonObject{{"skill", "LESEN"}, {"teil", 1}, {"points", 10}, {"maxPoints", 25}}, schreiben,
            sprechen} << 10.0 << true << false;
        QTest::newRow("written marked with no point")
            << QJsonArray{QJsonObject{{"skill", "LESEN"}, {"teil", 1}, {"points", 0}, {"maxPoints", 25}}, sprechen}
            << 0.0 << true << false;
    }
    void halfWithoutPointsShowsNoVerdict()
    {
        QFETCH(QJsonArray, sections);
        QFETCH(double, writtenPoints);
        QFETCH(bool, writtenVerdict);
        QFETCH(bool, oralVerdict);
        ResultPageFixture app;
        app.scriptResult(QStringLiteral("a-done"), 200,
            QJsonObject{{"attemptId", "a-done"}, {"outcome", "INCOMPLETE"},
                {"written", QJsonObject{{"points", writtenPoints}, {"maxPoints", 75}, {"passed", false}}},
                {"oral", QJsonObject{{"points", 0}, {"maxPoints", 25}, {"passed", false}}}, {"sections", sections}});
        Router &router = app.router();
        PageHarness &page = app.page();
        show(page, router, QStringLiteral("/exam-day/attempt/a-done/result"));
        QQuickItem *written = page.waitForItem(QStringLiteral("examDayResultWritten"), 8000);
        QVERIFY(written);
        QTRY_VERIFY(written->isVisible());
        QQuickItem *oral = page.findItem(QStringLiteral("examDayResultOral"));
        QCOMPARE(test::childNamed(written, QStringLiteral("examDayResultThreshold"))->isVisible(), writtenVerdict);
        QCOMPARE(test::childNamed(oral, QStringLiteral("examDayResultThreshold"))->isVisible(), oralVerdict);
        if (writtenVerdict)
            QCOMPARE(test::childNamed(written, QStringLiteral("examDayResultThreshold"))->property("label").toString(),
                QStringLiteral("Nicht erreicht"));
    }

    // The outcome card by the server's outcome; an empty section list leaves the section card
    // out but keeps the halves and the rule.
    void outcomeCard_data()
    {
        QTest::addColumn<QString>("wire");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("centreLine");
        QTest::newRow("passed") << "PASSED"
                                << "Bestanden" << false;
        QTest::newRow("failed") << "FAILED"
                                << "Nicht bestanden" << false;
        QTest::newRow("incomplete") << "INCOMPLETE"
                                    << "Bewertung ausstehend" << true;
        QTest::newRow("lower case") << "failed"
                                    << "Bewertung ausstehend" << true;
    }
    void outcomeCard()
    {
        QFETCH(QString, wire);
        QFETCH(QString, text);
        QFETCH(bool, centreLine);
        ResultPageFixture app;
        app.scriptResult(QStringLiteral("a-done"), 200,
            QJsonObject{{"attemptId", "a-done"}, {"outcome", wire}, {"sections", QJsonArray()},
                {"written", QJsonObject{{"points", 150}, {"maxPoints", 225}, {"passed", true}}}});
        Router &router = app.router();
        PageHarness &page = app.page();
        show(page, router, QStringLiteral("/exam-day/attempt/a-done/result"));
        QQuickItem *outcome = page.waitForItem(QStringLiteral("examDayResultOutcome"), 8000);
        QVERIFY(outcome);
        QTRY_VERIFY(outcome->isVisible());
        QCOMPARE(resultTextIn(outcome, QStringLiteral("examDayResultOutcomeText")), text);
        QCOMPARE(resultItemShown(page, QStringLiteral("examDayResultOutcomeLine")), centreLine);
        QVERIFY(!resultItemShown(page, QStringLiteral("examDayResultSections")));
        QVERIFY(resultItemShown(page, QStringLiteral("examDayResultRule")));
        // A missing half reads as nothing reached.
        QCOMPARE(
            resultTextIn(page.findItem(QStringLiteral("examDayResultOral")), QStringLiteral("examDayResultHalfPoints")),
            QStringLiteral("0 / 0 Punkte"));
        QCOMPARE(test::childNamed(
                     page.findItem(QStringLiteral("examDayResultOral")), QStringLiteral("examDayResultThreshold"))
                     ->property("label")
                     .toString(),
            QStringLiteral("Nicht erreicht"));
        page.screenshot(
            QStringLiteral("exam_day_result_outcome_") + QString(QTest::currentDataTag()).replace(' ', '_'));
    }

    // Without a device copy a refusal other than "not released" shows the error view, whose retry
    // asks again.
    void failureShowsErrorWithRetry()
    {
        ResultPageFixture app;
        app.scriptResult(QStringLiteral("a-done"), 403, QJsonObject{{"message", "NOT_A_PARTICIPANT"}});
        Router &router = app.router();
        PageHarness::Options options;
        options.windowSize = QSize(360, 740);
        PageHarness &page = app.page(options);
        show(page, router, QStringLiteral("/exam-day/attempt/a-done/result"));
        QQuickItem *error = page.waitForItem(QStringLiteral("examDayResultError"), 8000);
        QVERIFY(error);
        QTRY_VERIFY(error->isVisible());
        QVERIFY(!resultTextIn(error, QStringLiteral("examDayErrorMessage")).isEmpty());
        QVERIFY(!resultItemShown(page, QStringLiteral("examDayResultNotReleased")));
        page.screenshot(QStringLiteral("exam_day_result_error_360"));

        QVERIFY(page.click(test::childNamed(error, QStringLiteral("examDayErrorRetry"))));
        QTRY_VERIFY(resultItemShown(page, QStringLiteral("examDayResultScroll")));
        QVERIFY(!error->isVisible());
        QCOMPARE(resultSectionRows(page),
            (QStringList{"Lesen · Teil 1 | 20 / 25", "Hören · Teil 2 | 12.5 / 25",
                "Sprechen · Teil 3 | Wartet auf Ihr Zentrum"}));
    }

    // Leaving the page drops what it read: the next visit asks the repository again.
    void eachVisitReadsAgain()
    {
        ResultPageFixture app;
        Router &router = app.router();
        PageHarness &page = app.page();
        show(page, router, QStringLiteral("/exam-day/attempt/a-done/result"));
        QTRY_VERIFY(resultItemShown(page, QStringLiteral("examDayResultScroll")));
        QCOMPARE(app.resultReads(QStringLiteral("a-done")), 1);

        router.go(QStringLiteral("/exam-day/attempt/a-done"));
        QTRY_VERIFY(!page.findItem(QStringLiteral("examDayResultPage")));
        router.go(QStringLiteral("/exam-day/attempt/a-done/result"));
        QTRY_VERIFY(resultItemShown(page, QStringLiteral("examDayResultScroll")));
        // The stored result shows at once and is refreshed behind it.
        QTRY_COMPARE(app.resultReads(QStringLiteral("a-done")), 2);
    }

    // The centre releases a new attempt's result: its notification opens the result page, which
    // shows the released result.
    void releaseNotificationOpensTheResult()
    {
        ResultPageFixture app;
        const QString attemptId = app.heldAttempt();
        app.release(attemptId);
        Router &router = app.router();
        PageHarness &page = app.page();
        show(page, router, QStringLiteral("/exam-day/notifications"));
        QQuickItem *first = page.waitForItem(QStringLiteral("examDayNotification_0"), 8000);
        QVERIFY(first);
        QTRY_COMPARE(resultTextIn(first, QStringLiteral("examDayNotificationTitle")),
            QStringLiteral("Ihr Ergebnis ist verfügbar"));
        // Opened as a tap on the card does (the notifications tests tap the cards themselves).
        auto *notices = page.findItem(QStringLiteral("examDayNotificationsPage"))
                            ->findChild<ExamDayNotificationsPageController *>();
        QVERIFY(notices);
        notices->open(0);
        QTRY_COMPARE(router.currentLocation(), QStringLiteral("/exam-day/attempt/%1/result").arg(attemptId));
        QCOMPARE(app.api.requestCount(
                     QStringLiteral("POST"), QStringLiteral("/api/me/notifications/n-%1/read").arg(attemptId)),
            1);
        QQuickItem *outcome = page.waitForItem(QStringLiteral("examDayResultOutcome"), 8000);
        QVERIFY(outcome);
        QTRY_VERIFY(outcome->isVisible());
        QCOMPARE(
            resultTextIn(outcome, QStringLiteral("examDayResultOutcomeText")), QStringLiteral("Bewertung ausstehend"));
        page.screenshot(QStringLiteral("exam_day_result_from_notification"));

        // Back leads to the notifications again.
        auto *result = resultPageController(page);
        QVERIFY(result);
        result->leave();
        QTRY_COMPARE(router.currentLocation(), QStringLiteral("/exam-day/notifications"));
        // The way back reloads the list: it ends before the test's client goes.
        QTRY_VERIFY_WITH_TIMEOUT(!app.container->read(examNotificationsProvider).isLoading(), 10000);
    }

    // The released result, the note and the error view pass the layout audit at four widths,
    // light and dark, in the three languages.
    void layoutAudit_data() { test::addLayoutAuditRows(); }
    void layoutAudit()
    {
        QFETCH(int, width);
        QFETCH(bool, dark);
        QFETCH(QString, language);
        ResultPageFixture app;
        app.container->notifier(themeModeProvider).setThemeMode(dark ? ThemeMode::Dark : ThemeMode::Light);
        app.container->notifier(localeProvider).changeLocale(language);
        const QString held = app.heldAttempt();
        app.scriptResult(QStringLiteral("a-done"), 200, mixedResultBody());
        Router &router = app.router();
        PageHarness::Options options;
        options.windowSize = QSize(width, 800);
        PageHarness &page = app.page(options);
        m_translators.apply(language, &page.engine());

        QStringList report;
        const auto audit = [&](const QString &name, const QString &ready) {
            const QString shot = QStringLiteral("layout_exam_day_result_%1_%2_%3_%4")
                                     .arg(width)
                                     .arg(dark ? "dark" : "light", language, name);
            QVERIFY2(test::auditShownPage(page, ready, shot, name, report), qPrintable(name));
        };
        show(page, router, QStringLiteral("/exam-day/attempt/a-done/result"));
        audit(QStringLiteral("released"), QStringLiteral("examDayResultSections"));
        router.go(QStringLiteral("/exam-day/attempt/%1/result").arg(held));
        audit(QStringLiteral("held"), QStringLiteral("examDayResultNotReleased"));
        router.go(QStringLiteral("/exam-day/attempt/a-nope/result"));
        audit(QStringLiteral("error"), QStringLiteral("examDayResultError"));
        QVERIFY2(report.isEmpty(), qPrintable(QStringLiteral("layout faults on ") + report.join(QStringLiteral(", "))));
    }
};

} // namespace vesk

QTEST_MAIN(vesk::TestExamDayResult)
#include "tst_exam_day_result.moc"
