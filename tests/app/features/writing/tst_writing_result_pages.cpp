// The writing hub, configuration and correction pages as the app shows them, over the stand-in:
// hub → configuration (timed first) → preparation → writing → submit → the correction announced
// → its notice → the correction page with its three tabs → back to the history, which opens it
// again; a history tap with the correction stored, only on the server, nowhere, or a failing
// server; the exam catalogue's view-only form; leaving the correction page; screenshots.

#include "core/localization/l10n/app_localizations.h"
#include "core/realtime/socket_io_client.h"
#include "core/router/app_router.h"
#include "core/router/root_navigator.h"
#include "core/router/router.h"
#include "core/storage/ov_secure_storage.h"
#include "core/storage/writing_attempts_local_storage.h"
#include "core/sync/offline_submit_queue.h"
#include "core/sync/offline_sync_providers.h"
#include "core/theme/theme_mode_provider.h"
#include "core/utils/run_detached.h"
#include "features/modelltests/domain/providers/modelltests_providers.h"
#include "features/writing/data/datasources/writing_socket_client.h"
#include "features/writing/data/local/writing_correction_local_storage.h"
#include "features/writing/data/writing_repository_impl.h"
#include "features/writing/domain/writing_providers.h"
#include "main/app_features.h"
#include "main/app_main.h"
#include "shared/widgets/vk_module_result_sparkline.h"
#include "shared/widgets/vk_snack_bar.h"

#include "../standin_api.h"
#include "support/layout_audit.h"
#include "support/page_harness.h"
#include "writing_page_support.h"

#include <QJsonArray>
#include <QQuickItem>
#include <QTest>

using namespace vesk;
using vesk::test::PageHarness;
using vesk::test::standsStill;

namespace {

// Runs the app's real router and pages in a harness and acts as a user would, clicking items by
// object name and following the router's location. App brings the server, the provider container
// and the page together; session() prepares what the server lists, and storedCorrection() what the
// local storage holds. The two carry different scores, 64 and 77, so the number on the page tells
// which source it came from. Navigation, loading and animation go on in the event loop, so tests
// wait for location, visibility and standstill before the next click.
const QString resultSessionsPath = QStringLiteral("/api/writing/sessions");
// The text handed in on the writing page, and also the original text of the sessions that
// session() builds.
const QString letter = QStringLiteral("Hallo Frau Berger, vielen Dank für Ihre Einladung zum Sommerfest.");

// Adds to the shared WritingApp the name of these tests and a lookup of the last submission. Each
// test makes its own, so nothing is carried over through the object.
struct App : test::WritingApp {
    App()
        : WritingApp(QStringLiteral("tst_writing_result_pages"))
    {
    }

    // The attempt id of the text submitted last.
    [[nodiscard]] QString lastSubmittedAttempt()
    {
        // The id is read back from what the server received, as the test does not draw it itself.
        // With nothing sent it is "", which also keeps last() from being called on an empty array.
        const QJsonArray sent = submissions();
        return sent.isEmpty() ? QString() : sent.last().toObject().value(QStringLiteral("attemptId")).toString();
    }
};

// A missing object gives a text with its name instead of a null pointer, so a failed comparison
// says which item was not there.
QString resultTextOf(PageHarness &page, const QString &name)
{
    QObject *found = page.findObject(name);
    return found ? found->property("text").toString() : QStringLiteral("<missing %1>").arg(name);
}

// The value of the Leitpunkte fact card, "" without one.
QString pointsShown(PageHarness &page)
{
    QQuickItem *card = page.findItem(QStringLiteral("moduleResultFact_points"));
    // The value is searched for inside the card, because its object name does not say which fact
    // it belongs to. An empty result lets a caller keep trying until the card appears.
    const auto values
        = card ? card->findChildren<QObject *>(QStringLiteral("moduleResultFactValue")) : QList<QObject *>();
    return values.isEmpty() ? QString() : values.first()->property("text").toString();
}

// isVisible() also takes the parents into account, so an item on a hidden page counts as not
// shown. A missing item gives false too, so a negated check passes for absent and hidden alike.
bool shown(PageHarness &page, const QString &name)
{
    QQuickItem *item = page.findItem(name);
    return item && item->isVisible();
}

// Loads a view for the router into the page and returns once the first navigation has settled, so
// that callers start from a finished location.
void showRouter(PageHarness &page, Router &router)
{
    QVERIFY2(page.loadInline("import QtQuick\nimport Vesk\nRouterView { anchors.fill: parent }",
                 {{"router", QVariant::fromValue(&router)}}),
        qPrintable(page.errors()));
    // The root navigator is reached through a free function and not through the container, so each
    // test has to attach its own router.
    rootNavigator().attach(&router);
    QTRY_VERIFY(!router.isNavigating());
}

// A session record as the backend lists it: completed with its correction, or still pending.
QJsonObject session(const QString &attemptId, bool completed)
{
    // Both kinds belong to Teil 1, matching type=1 in the locations, and both appear as a tile in
    // the history. A pending one still has a completion time and the original text; what it lacks
    // is the correction.
    QJsonObject record{{"attemptId", attemptId}, {"exerciseId", "schreiben-mt1-teil1"}, {"teilNumber", 1},
        {"status", completed ? "completed" : "pending"}, {"completedAt", "2026-12-01T10:15:00Z"},
        {"originalText", letter}, {"durationSeconds", 610}};
    if (completed) {
        record.insert(QStringLiteral("score"), 64);
        record.insert(QStringLiteral("feedback"), QStringLiteral("Klar gegliedert."));
        record.insert(QStringLiteral("correctedText"), QStringLiteral("Liebe Frau Berger, vielen Dank."));
        // Read without the deleted part, the pieces give the corrected text: "Liebe" and " Frau
        // Berger, vielen Dank." join to "Liebe Frau Berger, vielen Dank."
        record.insert(QStringLiteral("diff"),
            QJsonArray{QJsonObject{{"op", "delete"}, {"text", "Hallo"}},
                QJsonObject{{"op", "insert"}, {"text", "Liebe"}},
                QJsonObject{{"op", "equal"}, {"text", " Frau Berger, vielen Dank."}}});
        record.insert(QStringLiteral("pointsAddressed"), 3);
    }
    return record;
}

// A finished correction for writing straight into the local storage. It has no diff and no list of
// errors; screenshots adds both to fill the correction tab.
WritingCorrectionResult storedCorrection(const QString &attemptId)
{
    WritingCorrectionResult result;
    result.attemptId = attemptId;
    result.status = QStringLiteral("completed");
    // Must stay different from the 64 in session(), or the tests could no longer tell a stored
    // correction from a fetched one.
    result.score = 77;
    result.feedback = QStringLiteral("Gut.");
    result.correctedText = QStringLiteral("Liebe Frau Berger,");
    result.durationSeconds = 125;
    result.pointsAddressed = 4;
    return result;
}

} // namespace

class TestWritingResultPages : public QObject {
    Q_OBJECT

    LanguageTranslators m_translators;

private Q_SLOTS:
    // Labels and messages are compared with German text below, so the language is fixed before
    // each test and row.
    void init() { m_translators.apply(QStringLiteral("de")); }

    // Follows one attempt through the whole app. The steps build on each other: the id taken from
    // the submission is the one completed on the server, announced, opened from the notice and
    // opened again from the history.
    void fromTheHubToTheCorrectionAndBack()
    {
        App app;
        Router &router = app.router(QStringLiteral("/writing"));
        PageHarness &page = app.page();
        showRouter(page, router);

        QQuickItem *card = page.waitForItem(QStringLiteral("vkModuleCard_1"), 8000);
        QVERIFY(card);
        QTRY_VERIFY(card->isVisible());
        QCOMPARE(resultTextOf(page, QStringLiteral("vkModuleHubTitle")), QStringLiteral("Schreiben"));
        QVERIFY(page.click(QStringLiteral("vkModuleCard_1")));
        // A click only starts the navigation, so the location is polled and not compared once.
        QTRY_COMPARE(router.currentLocation(), QStringLiteral("/writing/config?type=1"));
        QQuickItem *config = page.waitForItem(QStringLiteral("writingConfigPage"), 8000);
        QVERIFY(config);
        // Nothing was submitted in this test yet, so the history shows its empty state. Waiting
        // for it also means the history has been loaded before the page is used.
        QTRY_VERIFY(shown(page, QStringLiteral("vkModuleConfigHistoryEmpty")));
        // The layout has to come to rest first, so that the click below meets the button where it
        // is drawn.
        QVERIFY(standsStill(config));
        // The timed mode is preselected, and that is why the location after the start button
        // carries timed=true without a mode having been chosen.
        QVERIFY(config->property("examMode").toBool());
        QVERIFY(shown(page, QStringLiteral("vkModuleConfigModes")));
        QCOMPARE(page.findObject(QStringLiteral("vkModuleConfigStart"))->property("label").toString(),
            QStringLiteral("Übung starten"));

        QVERIFY(page.click(QStringLiteral("vkModuleConfigStart")));
        QTRY_COMPARE(router.currentLocation(), QStringLiteral("/writing/prep?timed=true&type=1"));
        QQuickItem *continueButton = page.waitForItem(QStringLiteral("writingPrepContinue"), 8000);
        QVERIFY(continueButton);
        QTRY_VERIFY(continueButton->isVisible());
        QVERIFY(page.click(QStringLiteral("writingPrepContinue")));
        // The preparation page hands both parameters on, so the writing page knows the mode and
        // the Teil.
        QTRY_COMPARE(router.currentLocation(), QStringLiteral("/writing/exercise?timed=true&type=1"));
        QQuickItem *brief = page.waitForItem(QStringLiteral("writingExerciseBrief"), 8000);
        QVERIFY(brief);
        QTRY_VERIFY(brief->isVisible());
        // The page connects with the token of the app's credential store, which the stand-in's
        // sign-in did not fill: the socket is connected here with the stand-in's token.
        WritingSocketClient::connect(app.api.keychain().value(OvSecureStorage::authTokenKey).value_or(QString()));
        // The connection has to stand before the correction is completed, as the announcement
        // travels over this socket.
        QTRY_VERIFY_WITH_TIMEOUT(WritingSocketClient::currentSocket()->isConnected(), 10000);
        // Sets the text on the field directly instead of typing it key by key.
        page.findObject(QStringLiteral("writingTextField"))->setProperty("text", letter);
        QVERIFY(page.click(QStringLiteral("writingExerciseSubmit")));
        QTRY_COMPARE_WITH_TIMEOUT(router.currentLocation(), QStringLiteral("/writing/config?type=1"), 10000);
        // Read only after the location has changed back, when the submission has reached the
        // server.
        const QString attemptId = app.lastSubmittedAttempt();
        QVERIFY(!attemptId.isEmpty());

        const QJsonValue done = app.api.control(QStringLiteral("/__control/writing/complete"),
            QJsonObject{{"attemptId", attemptId}, {"score", 58}, {"feedback", "Fast geschafft."}});
        // At least one receiver must have been told. Without this check a missing connection would
        // only show as a timeout further on.
        QVERIFY(done.toObject().value(QStringLiteral("announced")).toInt() >= 1);
        // The notice is read after the coordinator has dealt with the attempt, since before that
        // the provider could still hold an earlier state.
        QTRY_VERIFY_WITH_TIMEOUT(WritingCorrectionCoordinator::isProcessed(attemptId), 10000);
        const SnackBarState notice = app.container->read(snackBarProvider);
        QCOMPARE(notice.title, TextKey(QStringLiteral("writingCorrectionReadyTitle")));
        // The tap names the notice by its serial, so it applies to the one just read and not to
        // another that took its place.
        app.container->notifier(snackBarProvider).tap(notice.serial);
        QTRY_COMPARE(
            router.currentLocation(), QStringLiteral("/writing/correction-result?attemptId=%1&type=1").arg(attemptId));

        QQuickItem *view = page.waitForItem(QStringLiteral("writingCorrectionResultView"), 8000);
        QVERIFY(view);
        QTRY_VERIFY(view->isVisible());
        QVERIFY(standsStill(view));
        QCOMPARE(resultTextOf(page, QStringLiteral("moduleResultScore")), QStringLiteral("58"));
        // The pass mark is 60: a score of 58 leaves 2 points to go.
        QCOMPARE(resultTextOf(page, QStringLiteral("moduleResultThresholdPillText")),
            QStringLiteral("2 Punkte unter der Schwelle"));
        QCOMPARE(resultTextOf(page, QStringLiteral("moduleResultRemark")), QStringLiteral("Fast geschafft."));
        // The stand-in's task has three Leitpunkte and its correction covers three.
        QTRY_COMPARE(pointsShown(page), QStringLiteral("3/3"));
        QVERIFY(shown(page, QStringLiteral("moduleResultRetry")));
        QVERIFY(page.click(QStringLiteral("moduleResultTab_correction")));
        // The tab's content is polled because the click only starts the change of tabs.
        QTRY_VERIFY(shown(page, QStringLiteral("writingResultTrackChangesTitle")));
        QVERIFY(resultTextOf(page, QStringLiteral("writingResultCorrectedText"))
                    .startsWith(QLatin1String("Liebe Frau Berger")));
        QVERIFY(shown(page, QStringLiteral("writingResultError_0")));
        QVERIFY(page.click(QStringLiteral("moduleResultTab_progress")));
        auto *chart = page.find<VkModuleResultSparkline>(QStringLiteral("writing_progress_sparkline"));
        QVERIFY(chart);
        QTRY_VERIFY(chart->isVisible());
        // The chart holds this one attempt, so its list of scores is just 58.
        QTRY_COMPARE(chart->scores(), QVariantList{58});

        // The page was opened from a notice while the configuration page was showing, and leaving
        // returns there.
        QVERIFY(page.click(QStringLiteral("moduleResultLeave")));
        QTRY_COMPARE(router.currentLocation(), QStringLiteral("/writing/config?type=1"));
        // The attempt submitted above is the only one, so it is the first tile of the history.
        QQuickItem *tile = page.waitForItem(QStringLiteral("vkAttemptTile_0"), 8000);
        QVERIFY(tile);
        QTRY_VERIFY(tile->isVisible());
        QVERIFY(standsStill(page.findItem(QStringLiteral("writingConfigPage"))));
        QVERIFY(page.click(QStringLiteral("vkAttemptTile_0")));
        // The history leads to the same location as the notice did, with the same attempt and
        // Teil.
        QTRY_COMPARE(
            router.currentLocation(), QStringLiteral("/writing/correction-result?attemptId=%1&type=1").arg(attemptId));
    }

    // A tap on a past attempt: the stored correction, else the server's (then stored), else the
    // notice; a failing server shows its error. The last two stay on the page.
    void historyTap_data()
    {
        // The first three columns set up where a correction can be found, the last two say what
        // the tap must lead to.
        QTest::addColumn<bool>("stored");
        QTest::addColumn<bool>("completedOnServer");
        QTest::addColumn<bool>("serverFails");
        QTest::addColumn<bool>("opens");
        QTest::addColumn<QString>("notice");
        // The server's session is still pending in this row, so the page can only have its score
        // from the local storage.
        QTest::newRow("stored") << true << false << false << true << QString();
        QTest::newRow("fetched") << false << true << false << true << QString();
        // The last column holds the id of the message and not its text, so this check does not
        // depend on the language.
        QTest::newRow("none") << false << false << false << false << "writingCorrectionUnavailable";
        QTest::newRow("failure") << false << false << true << false << "networkErrorServer";
    }
    // The four rows share one path up to the tap and part after it: either the correction page
    // opens, or a notice appears and the configuration page stays.
    void historyTap()
    {
        QFETCH(bool, stored);
        QFETCH(bool, completedOnServer);
        QFETCH(bool, serverFails);
        QFETCH(bool, opens);
        QFETCH(QString, notice);
        App app;
        const QString attemptId = QStringLiteral("4c1f7a3e-5b6d-4e8f-9a0b-1c2d3e4f5a6b");
        // The session is seeded in each row, finished or not, because the history tile to be
        // tapped comes from it.
        app.api.control(QStringLiteral("/__control/writing/seed"),
            QJsonObject{{"sessions", QJsonArray{session(attemptId, completedOnServer)}}});
        // The stores reach the preferences through the page's plugins.
        PageHarness &page = app.page();
        if (stored)
            WritingCorrectionLocalStorage().saveCorrection(attemptId, storedCorrection(attemptId), QStringLiteral("1"));
        Router &router = app.router(QStringLiteral("/writing/config?type=1"));
        showRouter(page, router);
        QQuickItem *tile = page.waitForItem(QStringLiteral("vkAttemptTile_0"), 8000);
        QVERIFY(tile);
        QTRY_VERIFY(tile->isVisible());
        // The history's own refresh is done before the server starts failing.
        QTRY_COMPARE(runningDetachedTasks(QStringLiteral("writing history refresh")), 0);
        // History and correction are fetched from the same path. A failure set up before the tile
        // had appeared would leave nothing to tap.
        if (serverFails)
            app.api.script({{"method", "GET"}, {"path", resultSessionsPath}, {"status", 500}});
        QVERIFY(standsStill(page.findItem(QStringLiteral("writingConfigPage"))));

        QVERIFY(page.click(QStringLiteral("vkAttemptTile_0")));
        if (opens) {
            QTRY_COMPARE(router.currentLocation(),
                QStringLiteral("/writing/correction-result?attemptId=%1&type=1").arg(attemptId));
            QQuickItem *view = page.waitForItem(QStringLiteral("writingCorrectionResultView"), 8000);
            QVERIFY(view);
            QTRY_VERIFY(view->isVisible());
            QVERIFY(standsStill(view));
            // 77 comes from storedCorrection() and 64 from session(), so the score names the
            // source.
            QCOMPARE(resultTextOf(page, QStringLiteral("moduleResultScore")),
                stored ? QStringLiteral("77") : QStringLiteral("64"));
            // For the fetched row this shows that opening the page stored the correction under
            // Teil "1", where the next tap will find it.
            QVERIFY(WritingCorrectionLocalStorage().getCorrection(attemptId, QStringLiteral("1")).has_value());
        } else {
            // The notice is awaited first. Only then does the unchanged location below mean that
            // the tap was dealt with and opened nothing.
            QTRY_COMPARE_WITH_TIMEOUT(app.container->read(snackBarProvider).message.id, notice, 10000);
            QCOMPARE(router.currentLocation(), QStringLiteral("/writing/config?type=1"));
            // Neither the missing correction nor the failed request leaves anything behind that a
            // later tap would take for a correction.
            QVERIFY(!WritingCorrectionLocalStorage().getCorrection(attemptId, QStringLiteral("1")).has_value());
        }
    }

    // Inside the exam catalogue: no mode choice, "Übung ansehen" opens the untimed view-only
    // task; the correction has no retry and leaves to the catalogue.
    void underTheExamCatalogue()
    {
        App app;
        const QString attemptId = QStringLiteral("5a4b3c2d-1e0f-4a9b-8c7d-6e5f4a3b2c1d");
        app.api.control(
            QStringLiteral("/__control/writing/seed"), QJsonObject{{"sessions", QJsonArray{session(attemptId, true)}}});
        PageHarness &page = app.page();
        // The server has a finished correction with 64 for the same attempt, so the 77 checked
        // further down shows that the stored one takes precedence.
        WritingCorrectionLocalStorage().saveCorrection(attemptId, storedCorrection(attemptId), QStringLiteral("1"));
        // In the catalogue the Teil is part of the path and not a type parameter as in the writing
        // module.
        Router &router = app.router(QStringLiteral("/exams/schreiben/1/config"));
        showRouter(page, router);
        QQuickItem *config = page.waitForItem(QStringLiteral("writingConfigPage"), 8000);
        QVERIFY(config);
        QTRY_VERIFY(shown(page, QStringLiteral("vkModuleConfigStart")));
        QVERIFY(standsStill(config));
        // Checked after the start button is visible and the page is at rest, so the modes are
        // missing from a finished page and not just late.
        QVERIFY(!shown(page, QStringLiteral("vkModuleConfigModes")));
        QCOMPARE(page.findObject(QStringLiteral("vkModuleConfigStart"))->property("label").toString(),
            QStringLiteral("Übung ansehen"));
        QVERIFY(page.click(QStringLiteral("vkModuleConfigStart")));
        // Without a choice of mode the task opens with timed=false, where the writing module
        // started with timed=true.
        QTRY_COMPARE(router.currentLocation(), QStringLiteral("/exams/schreiben/1/exercise?timed=false"));
        QQuickItem *brief = page.waitForItem(QStringLiteral("writingExerciseBrief"), 8000);
        QVERIFY(brief);
        QTRY_VERIFY(brief->isVisible());
        // The brief is visible by now, so the page has loaded, and the missing submit button marks
        // it as view-only.
        QVERIFY(!shown(page, QStringLiteral("writingExerciseSubmit")));

        // Back on the configuration page, the history opens the stored correction in the catalogue.
        router.pop();
        QTRY_COMPARE(router.currentLocation(), QStringLiteral("/exams/schreiben/1/config"));
        QQuickItem *tile = page.waitForItem(QStringLiteral("vkAttemptTile_0"), 8000);
        QVERIFY(tile);
        QTRY_VERIFY(tile->isVisible());
        QVERIFY(standsStill(page.findItem(QStringLiteral("writingConfigPage"))));
        QVERIFY(page.click(QStringLiteral("vkAttemptTile_0")));
        // The same history tile leads to a route of the catalogue here, so the user is not taken
        // over into the writing module.
        QTRY_COMPARE(
            router.currentLocation(), QStringLiteral("/exams/schreiben/1/result?attemptId=%1&type=1").arg(attemptId));
        QQuickItem *view = page.waitForItem(QStringLiteral("writingCorrectionResultView"), 8000);
        QVERIFY(view);
        QTRY_VERIFY(view->isVisible());
        QVERIFY(standsStill(view));
        QCOMPARE(resultTextOf(page, QStringLiteral("moduleResultScore")), QStringLiteral("77"));
        QVERIFY(!shown(page, QStringLiteral("moduleResultRetry")));
        QVERIFY(shown(page, QStringLiteral("moduleResultTips")));
        QVERIFY(page.click(QStringLiteral("moduleResultLeave")));
        // Leaving goes to the catalogue itself, although the page was opened from the
        // configuration page.
        QTRY_COMPARE(router.currentLocation(), QStringLiteral("/exams"));
    }

    // Opened directly: a correction only the server holds is fetched and stored; an attempt
    // nobody holds reads as unavailable; leaving goes back (here to the writing hub); retry opens
    // the writing page of the Teil.
    void openedDirectly()
    {
        // There is no history tap here: the correction page is the first location, so it has to
        // find the correction itself from the parameters.
        App app;
        const QString onServer = QStringLiteral("7e6d5c4b-3a29-4810-9f8e-7d6c5b4a3928");
        app.api.control(
            QStringLiteral("/__control/writing/seed"), QJsonObject{{"sessions", QJsonArray{session(onServer, true)}}});
        Router &router = app.router(QStringLiteral("/writing/correction-result?type=1&attemptId=%1").arg(onServer));
        PageHarness &fetched = app.page();
        showRouter(fetched, router);
        QQuickItem *fetchedView = fetched.waitForItem(QStringLiteral("writingCorrectionResultView"), 8000);
        QVERIFY(fetchedView);
        QTRY_VERIFY(fetchedView->isVisible());
        // Nothing was put into the local storage, so the score is the 64 of the seeded session.
        QCOMPARE(resultTextOf(fetched, QStringLiteral("moduleResultScore")), QStringLiteral("64"));
        // The Teil under which the correction is stored comes from the type parameter of the
        // location.
        QVERIFY(WritingCorrectionLocalStorage().getCorrection(onServer, QStringLiteral("1")).has_value());
    }

    void openedDirectlyWithoutACorrection()
    {
        App app;
        // An empty attempt id has no correction anywhere, so the page has to show its message
        // instead of a result.
        Router &router = app.router(QStringLiteral("/writing/correction-result?type=1&attemptId="));
        PageHarness &page = app.page();
        showRouter(page, router);
        QQuickItem *unavailable = page.waitForItem(QStringLiteral("writingCorrectionUnavailable"), 8000);
        QVERIFY(unavailable);
        QTRY_VERIFY(unavailable->isVisible());
        QCOMPARE(resultTextOf(page, QStringLiteral("writingCorrectionUnavailable")),
            QStringLiteral("Korrekturdetails sind für diesen Versuch nicht verfügbar."));

        const QString attemptId = QStringLiteral("direct");
        WritingCorrectionLocalStorage().saveCorrection(attemptId, storedCorrection(attemptId), QStringLiteral("1"));
        // Only the parameter changes while the route stays the same, so the page must take up the
        // new attempt and replace the message with the result.
        router.go(QStringLiteral("/writing/correction-result?type=1&attemptId=%1").arg(attemptId));
        QQuickItem *view = page.waitForItem(QStringLiteral("writingCorrectionResultView"), 8000);
        QVERIFY(view);
        QTRY_VERIFY(view->isVisible());
        QVERIFY(standsStill(view));
        QVERIFY(page.click(QStringLiteral("moduleResultRetry")));
        // Retry opens the writing page without a timed parameter and skips configuration and
        // preparation.
        QTRY_COMPARE(router.currentLocation(), QStringLiteral("/writing/exercise?type=1"));
        router.go(QStringLiteral("/writing/correction-result?type=1&attemptId=%1").arg(attemptId));
        // The button belongs to the page being opened, so the navigation has to end before it is
        // looked for and clicked.
        QTRY_VERIFY(!router.isNavigating());
        QTRY_VERIFY(shown(page, QStringLiteral("moduleResultLeave")));
        QVERIFY(page.click(QStringLiteral("moduleResultLeave")));
        // The page was reached with go() and not from another page, so leaving leads to the hub of
        // the module.
        QTRY_COMPARE(router.currentLocation(), QStringLiteral("/writing"));
    }

    // Every new page and tab at the widest and narrowest width, light and dark, audited and
    // saved for eyes.
    void screenshots_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<bool>("dark");
        // The widths lie on either side of 800, where the hub changes from cards to a list. Two
        // widths and two themes make four rows.
        for (const int width : {1280, 360}) {
            for (const bool dark : {false, true})
                QTest::addRow("%d %s", width, dark ? "dark" : "light") << width << dark;
        }
    }
    void screenshots()
    {
        QFETCH(int, width);
        QFETCH(bool, dark);
        App app;
        const QString attemptId = QStringLiteral("0d9c8b7a-6f5e-4d3c-2b1a-0f9e8d7c6b5a");
        app.api.control(
            QStringLiteral("/__control/writing/seed"), QJsonObject{{"sessions", QJsonArray{session(attemptId, true)}}});
        WritingCorrectionResult correction = storedCorrection(attemptId);
        // Insert and equal parts join to "Liebe Frau Berger,", the corrected text that
        // storedCorrection() sets, so the tab shows a diff that fits its text.
        correction.diff = {{WritingDiffOp::Delete, QStringLiteral("Hallo")},
            {WritingDiffOp::Insert, QStringLiteral("Liebe")}, {WritingDiffOp::Equal, QStringLiteral(" Frau Berger,")}};
        // One error entry gives the correction tab an item in its list of errors, so that part is
        // audited as well.
        WritingCorrectionItem error;
        error.original = QStringLiteral("Hallo");
        error.corrected = QStringLiteral("Liebe");
        error.explanation = QStringLiteral("Formelle Anrede in einer E-Mail.");
        error.errorType = QStringLiteral("register");
        correction.corrections = {error};
        PageHarness::Options options;
        // The size is fixed when the page is made, so the layout for this width is there from the
        // start.
        options.windowSize = QSize(width, 800);
        PageHarness &page = app.page(options);
        // Set before the router is shown, so the first page is already drawn in the chosen theme.
        app.container->notifier(themeModeProvider).setThemeMode(dark ? ThemeMode::Dark : ThemeMode::Light);
        WritingCorrectionLocalStorage().saveCorrection(attemptId, correction, QStringLiteral("1"));
        Router &router = app.router(QStringLiteral("/writing"));
        showRouter(page, router);
        // Goes to the end of each file name, for example writing_hub_1280_dark, so the four rows
        // do not overwrite each other's pictures.
        const QString suffix
            = QStringLiteral("%1_%2").arg(width).arg(dark ? QStringLiteral("dark") : QStringLiteral("light"));
        // Gives running transitions 300 ms to end, then checks the whole item tree. The name of
        // the page stands before the findings, as several pages are audited in one row.
        const auto audit = [&page](const QString &what) {
            QTest::qWait(300);
            const auto findings = test::auditLayout(page.rootItem());
            QVERIFY2(findings.isEmpty(), qPrintable(what + QLatin1Char('\n') + test::describeFindings(findings)));
        };

        // Cards from 800 px on, a list below.
        QQuickItem *card = page.waitForItem(
            width >= 800 ? QStringLiteral("vkModuleCard_1") : QStringLiteral("vkModuleTile_1"), 8000);
        QVERIFY(card);
        QTRY_VERIFY(card->isVisible());
        audit(QStringLiteral("hub"));
        page.screenshot(QStringLiteral("writing_hub_") + suffix);

        // Pushed by route name on top of the hub, so the pages are reached without clicks that
        // would differ between card and list.
        router.pushNamed(QStringLiteral("writingConfig"), {}, {{QStringLiteral("type"), QStringLiteral("1")}});
        // The tile comes from the session seeded above, so the picture shows a history with an
        // entry.
        QQuickItem *tile = page.waitForItem(QStringLiteral("vkAttemptTile_0"), 8000);
        QVERIFY(tile);
        QTRY_VERIFY(tile->isVisible());
        audit(QStringLiteral("configuration"));
        page.screenshot(QStringLiteral("writing_config_") + suffix);

        router.pushNamed(QStringLiteral("writingCorrectionResult"), {},
            {{QStringLiteral("type"), QStringLiteral("1")}, {QStringLiteral("attemptId"), attemptId}});
        QQuickItem *view = page.waitForItem(QStringLiteral("writingCorrectionResultView"), 8000);
        QVERIFY(view);
        QTRY_VERIFY(view->isVisible());
        QVERIFY(standsStill(view));
        // Each name serves for the click, the audit text and the file name: "verdict" gives
        // writing_result_verdict_360_light, for example.
        for (const char *tab : {"verdict", "correction", "progress"}) {
            QVERIFY(page.click(QStringLiteral("moduleResultTab_") + QLatin1String(tab)));
            audit(QStringLiteral("result ") + QLatin1String(tab));
            page.screenshot(QStringLiteral("writing_result_%1_").arg(QLatin1String(tab)) + suffix);
        }
    }
};

QTEST_MAIN(TestWritingResultPages)
#include "tst_writing_result_pages.moc"
