// The preparation and writing pages as the app shows them, over the stand-in backend: the
// preparation counted from 120 s, its planned order and checklist carried to the writing page,
// a text sent as exactly {"exerciseId","content","attemptId"} and the page closed with its notice;
// offline, the error with the text kept and one queued attempt, a second press queuing nothing
// new, and that one attempt reaching the server when the queue is flushed. Screenshots of both
// pages at 1280, 1024, 800 and 360 px.

#include "core/localization/l10n/app_localizations.h"
#include "core/providers/http_client_provider.h"
#include "core/router/app_router.h"
#include "core/router/root_navigator.h"
#include "core/router/router.h"
#include "core/storage/ov_secure_storage.h"
#include "core/storage/writing_attempts_local_storage.h"
#include "core/sync/offline_submit_queue.h"
#include "core/sync/offline_sync_providers.h"
#include "core/sync/remote_submit.h"
#include "core/utils/run_detached.h"
#include "features/modelltests/domain/providers/modelltests_providers.h"
#include "features/writing/data/writing_repository_impl.h"
#include "features/writing/domain/writing_providers.h"
#include "main/app_features.h"
#include "main/app_main.h"
#include "shared/providers/connectivity_provider.h"
#include "shared/widgets/vk_snack_bar.h"
#include "support/fake_connectivity.h"

#include "../standin_api.h"
#include "support/page_harness.h"
#include "writing_page_support.h"

#include <QJsonArray>
#include <QQuickItem>
#include <QTest>

using namespace vesk;
using vesk::test::PageHarness;

namespace {

const QString submitPath = QStringLiteral("/api/writing/submit");
const QString sampleText = QStringLiteral("Liebe Lena, vielen Dank für die Einladung! Ich komme gern.");

// The app over this test's own part of the stand-in.
struct Fixture : test::WritingApp {
    Fixture()
        : WritingApp(QStringLiteral("tst_writing_pages"))
    {
    }
};

// The same app whose offline queue is flushed as the running app flushes it: over this test's
// stand-in when the connection returns, and again at once while answers wait online.
struct FlushingFixture : test::WritingApp {
    FlushingFixture()
        : WritingApp(QStringLiteral("tst_writing_pages"),
            {override(httpClientProvider, [this](Ref &) { return &api.client(); }),
                override(offlineSubmitQueueRetryPolicyProvider, [](Ref &) {
                    realtime::ReconnectionPolicy quick;
                    quick.minimum = std::chrono::milliseconds(20);
                    quick.maximum = std::chrono::milliseconds(40);
                    return quick;
                })})
    {
    }
};

QString textOf(PageHarness &page, const QString &name)
{
    QObject *found = page.findObject(name);
    return found ? found->property("text").toString() : QString();
}

} // namespace

class TestWritingPages : public QObject {
    Q_OBJECT

    LanguageTranslators m_translators;

    void show(PageHarness &page, Router &router)
    {
        QVERIFY2(page.loadInline("import QtQuick\nimport Vesk\nRouterView { anchors.fill: parent }",
                     {{"router", QVariant::fromValue(&router)}}),
            qPrintable(page.errors()));
        rootNavigator().attach(&router);
        QTRY_VERIFY(!router.isNavigating());
    }

    // Opens the writing page of Teil 1 (timed) and types the text.
    static void openAndType(PageHarness &page, Router &router, const QString &text)
    {
        router.pushNamed(QStringLiteral("writingExercise"), {},
            {{QStringLiteral("type"), QStringLiteral("1")}, {QStringLiteral("timed"), QStringLiteral("true")}});
        QTRY_VERIFY(!router.isNavigating());
        QQuickItem *brief = page.waitForItem(QStringLiteral("writingExerciseBrief"), 8000);
        QVERIFY(brief);
        QTRY_VERIFY(brief->isVisible());
        QVERIFY(test::standsStill(brief));
        QObject *field = page.findObject(QStringLiteral("writingTextField"));
        QVERIFY(field);
        field->setProperty("text", text);
    }

private Q_SLOTS:
    void init() { m_translators.apply(QStringLiteral("de")); }

    void preparationLeadsToTheWritingPageAndASubmission()
    {
        Fixture app;
        Router &router = app.router(QStringLiteral("/writing"));
        PageHarness::Options options;
        options.windowSize = QSize(1280, 800);
        PageHarness &page = app.page(options);
        show(page, router);

        router.pushNamed(QStringLiteral("writingPrep"), {},
            {{QStringLiteral("type"), QStringLiteral("1")}, {QStringLiteral("timed"), QStringLiteral("true")}});
        QQuickItem *panel = page.waitForItem(QStringLiteral("writingPrepPanel"), 8000);
        QVERIFY(panel);
        QTRY_VERIFY(panel->isVisible());
        QCOMPARE(textOf(page, QStringLiteral("writingPrepTime")), QStringLiteral("02:00"));
        QTRY_COMPARE(textOf(page, QStringLiteral("writingPrepTime")), QStringLiteral("01:59"));
        page.screenshot(QStringLiteral("writing_prep_1280"));

        // The first point dragged to the end, one item of the checklist ticked.
        QVERIFY(QMetaObject::invokeMethod(panel, "reorder", Q_ARG(int, 0), Q_ARG(int, 3)));
        const QStringList planned = panel->property("bulletOrder").toStringList();
        QCOMPARE(planned.size(), 3);
        QCOMPARE(planned.last(), QStringLiteral("Bedanken Sie sich für die Einladung."));
        QVERIFY(page.click(QStringLiteral("writingPrepCheck-Betreff")));
        QTRY_COMPARE(panel->property("checkedItems").toStringList(), QStringList{QStringLiteral("Betreff")});

        QVERIFY(page.click(QStringLiteral("writingPrepContinue")));
        QTRY_COMPARE(router.currentLocation(), QStringLiteral("/writing/exercise?timed=true&type=1"));
        QQuickItem *brief = page.waitForItem(QStringLiteral("writingExerciseBrief"), 8000);
        QVERIFY(brief);
        QTRY_VERIFY(brief->isVisible());
        const QVariantMap shown = brief->property("brief").toMap();
        QCOMPARE(shown.value(QStringLiteral("numberedPoints")).toStringList().last(),
            QStringLiteral("3. Bedanken Sie sich für die Einladung."));
        QCOMPARE(shown.value(QStringLiteral("checklist")).toStringList().size(), 4);
        QCOMPARE(textOf(page, QStringLiteral("writingExerciseTitle")), QStringLiteral("E-Mail"));
        QTRY_COMPARE(textOf(page, QStringLiteral("writingExerciseTime")), QStringLiteral("29:59"));

        QObject *field = page.findObject(QStringLiteral("writingTextField"));
        QVERIFY(field);
        field->setProperty("text", QStringLiteral("  ") + sampleText + QStringLiteral("\n"));
        page.screenshot(QStringLiteral("writing_exercise_1280"));
        QVERIFY(page.click(QStringLiteral("writingExerciseSubmit")));

        QTRY_COMPARE_WITH_TIMEOUT(router.currentLocation(), QStringLiteral("/writing"), 10000);
        const QJsonArray sent = app.submissions();
        QCOMPARE(sent.size(), 1);
        const QJsonObject body = sent.first().toObject();
        QCOMPARE(body.keys(), (QStringList{"attemptId", "content", "exerciseId"}));
        QCOMPARE(body.value(QStringLiteral("content")).toString(), sampleText);
        QCOMPARE(body.value(QStringLiteral("exerciseId")).toString(), QStringLiteral("schreiben-mt1-teil1"));
        const QString attemptId = body.value(QStringLiteral("attemptId")).toString();
        QCOMPARE(app.container->read(snackBarProvider).title, TextKey(QStringLiteral("writingSubmitReceivedTitle")));
        QVERIFY(WritingCorrectionCoordinator::isPending(attemptId));
        QVERIFY(WritingCorrectionCoordinator::hasTimers(attemptId));
        rootNavigator().attach(nullptr);
    }

    // The backend unreachable while the device counts as online: the notice that the text is
    // saved on this device and sent again shortly, the text kept, one queued attempt; the same
    // text pressed again queues nothing new and posts that same attempt; the flush sends it.
    void offlineSubmissionIsQueuedOnce_data()
    {
        QTest::addColumn<QJsonObject>("failure");
        // Both presses wait past the client's time-out: a lost connection, as the client sees it.
        QTest::newRow("no answer in time")
            << QJsonObject{{"method", "POST"}, {"path", submitPath}, {"status", 503}, {"delayMs", 6500}, {"times", 2}};
        // A closed connection may be tried again once by the network layer: each press is refused twice.
        QTest::newRow("backend down") << QJsonObject{
            {"method", "POST"}, {"path", submitPath}, {"drop", true}, {"times", 4}};
    }

    void offlineSubmissionIsQueuedOnce()
    {
        QFETCH(QJsonObject, failure);
        Fixture app;
        Router &router = app.router(QStringLiteral("/writing"));
        PageHarness::Options options;
        options.windowSize = QSize(800, 700);
        PageHarness &page = app.page(options);
        show(page, router);
        QTRY_COMPARE(app.container->read(isOnlineProvider).value(), std::optional<bool>(true));
        app.api.script(failure);
        openAndType(page, router, sampleText);

        QVERIFY(page.click(QStringLiteral("writingTextTab")));
        QTRY_VERIFY(page.findItem(QStringLiteral("writingExerciseEditorArea"))->x() == 0);
        page.screenshot(QStringLiteral("writing_exercise_800_text"));
        QVERIFY(page.click(QStringLiteral("writingExerciseSubmit")));
        QTRY_COMPARE_WITH_TIMEOUT(app.queue->loadAll().size(), 1, 15000);
        QTRY_VERIFY(page.findItem(QStringLiteral("writingExerciseSubmit"))->isEnabled());
        const SnackBarState notice = app.container->read(snackBarProvider);
        QCOMPARE(notice.type, static_cast<int>(VkSnackBar::Type::Info));
        QCOMPARE(notice.message, TextKey(QStringLiteral("submissionSavedOnDeviceSendingSoon")));
        QCOMPARE(router.currentLocation(), QStringLiteral("/writing/exercise?timed=true&type=1"));
        QCOMPARE(page.findObject(QStringLiteral("writingTextField"))->property("text").toString(), sampleText);
        // The countdown stopped at the press.
        const QString stoppedAt = textOf(page, QStringLiteral("writingExerciseTime"));
        QTest::qWait(1200);
        QCOMPARE(textOf(page, QStringLiteral("writingExerciseTime")), stoppedAt);
        const QString queuedId = app.queue->loadAll().first().attemptId;

        const qsizetype firstPress = app.submissions().size();
        app.container->notifier(snackBarProvider).dismissCurrent();
        QVERIFY(page.click(QStringLiteral("writingExerciseSubmit")));
        QTRY_VERIFY_WITH_TIMEOUT(app.submissions().size() > firstPress, 10000);
        QTRY_VERIFY_WITH_TIMEOUT(page.findItem(QStringLiteral("writingExerciseSubmit"))->isEnabled(), 15000);
        QCOMPARE(app.queue->loadAll().size(), 1);
        QCOMPARE(app.queue->loadAll().first().attemptId, queuedId);
        QCOMPARE(app.container->read(snackBarProvider).message,
            TextKey(QStringLiteral("submissionSavedOnDeviceSendingSoon")));

        QTRY_VERIFY_WITH_TIMEOUT(
            (test::awaitTask(flushOfflineSubmitQueue(app.api.client(), app.queue)), app.queue->loadAll().isEmpty()),
            10000);
        const QJsonArray sent = app.submissions();
        QVERIFY(sent.size() > firstPress + 1);
        for (const auto &body : sent)
            QCOMPARE(body.toObject().value(QStringLiteral("attemptId")).toString(), queuedId);
        rootNavigator().attach(nullptr);
    }

    // The history shows a text from its submission on, waiting; once the server has corrected
    // it, the configuration page opened again shows the corrected attempt in its place, once.
    // Online the page's own submission; offline the queued text, sent later with the queue.
    void historyFollowsTheSubmission_data()
    {
        QTest::addColumn<bool>("offline");
        QTest::addColumn<bool>("earlier");
        QTest::newRow("online, first attempt") << false << false;
        QTest::newRow("online, after an earlier one") << false << true;
        QTest::newRow("queued, first attempt") << true << false;
        QTest::newRow("queued, after an earlier one") << true << true;
    }

    void historyFollowsTheSubmission()
    {
        QFETCH(bool, offline);
        QFETCH(bool, earlier);
        Fixture app;
        if (earlier) {
            app.api.control(QStringLiteral("/__control/writing/seed"),
                QJsonObject{{"sessions",
                    QJsonArray{QJsonObject{{"attemptId", "earlier-attempt"}, {"status", "completed"}, {"score", 40},
                        {"feedback", "Frühere Korrektur."}, {"teilNumber", 1},
                        {"completedAt", "2024-01-02T10:00:00.000Z"}}}}});
        }
        const QString config = QStringLiteral("/writing/config?type=1");
        Router &router = app.router(config);
        PageHarness &page = app.page();
        show(page, router);
        const auto history = [&app] { return app.container->read(writingAttemptsProvider(QStringLiteral("1"))); };
        QTRY_VERIFY_WITH_TIMEOUT(history().hasValue(), 8000);
        QCOMPARE(history().value()->size(), earlier ? 1 : 0);

        if (offline)
            app.api.script(QJsonObject{{"method", "POST"}, {"path", submitPath}, {"drop", true}, {"times", 2}});
        openAndType(page, router, sampleText);
        QVERIFY(page.click(QStringLiteral("writingExerciseSubmit")));
        if (offline) {
            QTRY_COMPARE_WITH_TIMEOUT(app.queue->loadAll().size(), 1, 15000);
            QTRY_VERIFY(page.findItem(QStringLiteral("writingExerciseSubmit"))->isEnabled());
            QVERIFY(page.click(QStringLiteral("writingExerciseLeave")));
        }
        QTRY_COMPARE_WITH_TIMEOUT(router.currentLocation(), config, 10000);
        const QString attemptId = app.submissions().last().toObject().value(QStringLiteral("attemptId")).toString();
        const auto rows = [&history](const QString &id) {
            QList<ExerciseAttempt> found;
            // Held while its rows are read: the loop would outlive a temporary's list.
            const auto read = history();
            if (read.hasValue()) {
                for (const ExerciseAttempt &attempt : *read.value()) {
                    if (attempt.id == id)
                        found << attempt;
                }
            }
            return found;
        };
        QTRY_COMPARE_WITH_TIMEOUT(rows(attemptId).size(), 1, 8000);
        QCOMPARE(rows(attemptId).first().feedback, QStringLiteral("pending"));
        QCOMPARE(history().value()->size(), earlier ? 2 : 1);
        QCOMPARE(history().value()->first().id, attemptId);

        if (offline) {
            QTRY_VERIFY_WITH_TIMEOUT(
                (test::awaitTask(flushOfflineSubmitQueue(app.api.client(), app.queue)), app.queue->loadAll().isEmpty()),
                10000);
        }
        app.api.control(QStringLiteral("/__control/writing/complete"),
            QJsonObject{{"attemptId", attemptId}, {"score", 72}, {"feedback", "Gut gegliedert."}, {"announce", false}});
        router.pop();
        QTRY_COMPARE(router.currentLocation(), QStringLiteral("/writing"));
        test::waitForWritingTasks();
        router.pushNamed(QStringLiteral("writingConfig"), {}, {{QStringLiteral("type"), QStringLiteral("1")}});
        QTRY_VERIFY_WITH_TIMEOUT(
            rows(attemptId).size() == 1 && rows(attemptId).first().feedback != QLatin1String("pending"), 10000);
        QCOMPARE(rows(attemptId).first().score, 72);
        QCOMPARE(rows(attemptId).first().feedback, QStringLiteral("Gut gegliedert."));
        QCOMPARE(history().value()->size(), earlier ? 2 : 1);
        rootNavigator().attach(nullptr);
    }

    // A text queued while the backend was down and delivered by the queue while its page is
    // still open: the page closes with the notice of an accepted submission, the text went once
    // under its one attempt id, the history under the page says it is sent (not waiting to be
    // sent), and the announced correction turns that row into the corrected attempt without the
    // page being opened again.
    void queuedTextDeliveredWhileItsPageIsOpen()
    {
        FlushingFixture app;
        const QString config = QStringLiteral("/writing/config?type=1");
        Router &router = app.router(config);
        PageHarness &page = app.page();
        show(page, router);
        QVERIFY(app.container->read(offlineSubmitQueueReconnectBinderProvider));
        const auto history = [&app] { return app.container->read(writingAttemptsProvider(QStringLiteral("1"))); };
        QTRY_VERIFY_WITH_TIMEOUT(history().hasValue(), 8000);

        app.api.script(QJsonObject{{"method", "POST"}, {"path", submitPath}, {"drop", true}, {"times", 2}});
        openAndType(page, router, sampleText);
        // The connection is lost as the text goes: it waits on the device, untried while offline.
        auto &connectivity = page.plugins().fakeConnectivity();
        connectivity.setReachable(false);
        connectivity.emitNetworkChanged();
        QTRY_VERIFY(app.container->read(isOfflineProvider));
        QVERIFY(page.click(QStringLiteral("writingExerciseSubmit")));
        QTRY_COMPARE_WITH_TIMEOUT(app.queue->loadAll().size(), 1, 15000);
        QTRY_VERIFY(page.findItem(QStringLiteral("writingExerciseSubmit"))->isEnabled());
        QCOMPARE(app.container->read(snackBarProvider).message, TextKey(QStringLiteral("submissionSavedOnDevice")));
        const QString queuedId = app.queue->loadAll().first().attemptId;

        // The connection comes back: the queue delivers the text while its page is shown.
        connectivity.setReachable(true);
        connectivity.emitNetworkChanged();
        QTRY_VERIFY_WITH_TIMEOUT(app.queue->loadAll().isEmpty(), 15000);
        QTRY_COMPARE_WITH_TIMEOUT(router.currentLocation(), config, 10000);
        QCOMPARE(app.container->read(snackBarProvider).title, TextKey(QStringLiteral("writingSubmitReceivedTitle")));
        QTRY_VERIFY(WritingCorrectionCoordinator::isPending(queuedId));
        QVERIFY(WritingCorrectionCoordinator::hasTimers(queuedId));

        const auto rows = [&history](const QString &id) {
            QList<ExerciseAttempt> found;
            // Held while its rows are read: the loop would outlive a temporary's list.
            const auto read = history();
            if (read.hasValue()) {
                for (const ExerciseAttempt &attempt : *read.value()) {
                    if (attempt.id == id)
                        found << attempt;
                }
            }
            return found;
        };
        // The history's rows as shown: views make them children of the visual tree only.
        const auto titles = [&page] {
            QStringList shown;
            std::function<void(QQuickItem *)> collect = [&](QQuickItem *item) {
                for (QQuickItem *child : item->childItems()) {
                    if (child->objectName() == QLatin1String("vkAttemptTitle") && child->isVisible())
                        shown << child->property("text").toString();
                    collect(child);
                }
            };
            collect(page.window().contentItem());
            return shown;
        };
        QTRY_COMPARE_WITH_TIMEOUT(rows(queuedId).size(), 1, 8000);
        QTRY_COMPARE_WITH_TIMEOUT(titles(), QStringList{QStringLiteral("Antwort gesendet")}, 8000);

        WritingSocketClient::connect(app.api.keychain().value(OvSecureStorage::authTokenKey).value_or(QString()));
        QTRY_VERIFY_WITH_TIMEOUT(
            WritingSocketClient::currentSocket() && WritingSocketClient::currentSocket()->isConnected(), 10000);
        const QJsonValue done = app.api.control(QStringLiteral("/__control/writing/complete"),
            QJsonObject{{"attemptId", queuedId}, {"score", 72}, {"feedback", "Gut gegliedert."}});
        QVERIFY(done.toObject().value(QStringLiteral("announced")).toInt() >= 1);
        QTRY_VERIFY_WITH_TIMEOUT(
            rows(queuedId).size() == 1 && rows(queuedId).first().feedback != QLatin1String("pending"), 10000);
        QCOMPARE(rows(queuedId).first().score, 72);
        QCOMPARE(history().value()->size(), 1);
        QTRY_COMPARE_WITH_TIMEOUT(titles(), QStringList{QStringLiteral("Gut gegliedert.")}, 8000);
        QCOMPARE(router.currentLocation(), config);

        // One text, one attempt: no press or flush sent it under another id.
        const QJsonArray sent = app.submissions();
        QVERIFY(!sent.isEmpty());
        for (const auto &body : sent)
            QCOMPARE(body.toObject().value(QStringLiteral("attemptId")).toString(), queuedId);
        rootNavigator().attach(nullptr);
    }

    // The server refuses the text once for now (503) while the device stays online: the text
    // waits on the device and goes out again on the retry, with no change of connectivity,
    // once and under its one attempt id.
    void aTextRefusedForNowWhileOnlineGoesOutAgain()
    {
        FlushingFixture app;
        Router &router = app.router(QStringLiteral("/writing/config?type=1"));
        PageHarness &page = app.page();
        show(page, router);
        QVERIFY(app.container->read(offlineSubmitQueueReconnectBinderProvider));
        QTRY_COMPARE(app.container->read(isOnlineProvider).value(), std::optional<bool>(true));
        // The device stays online throughout: no reconnection could be what sends the text.
        int connectivityChanges = 0;
        const auto watching = app.container->listen(
            isOnlineProvider, [&connectivityChanges](const AsyncValue<bool> &previous, const AsyncValue<bool> &next) {
                if (previous.value() != next.value())
                    ++connectivityChanges;
            });

        app.api.script(QJsonObject{{"method", "POST"}, {"path", submitPath}, {"status", 503}, {"times", 1}});
        openAndType(page, router, sampleText);
        QVERIFY(page.click(QStringLiteral("writingExerciseSubmit")));
        QTRY_COMPARE_WITH_TIMEOUT(app.submissions().size(), 2, 15000);
        QTRY_VERIFY_WITH_TIMEOUT(app.queue->loadAll().isEmpty(), 10000);
        const QJsonArray sent = app.submissions();
        const QString attemptId = sent.first().toObject().value(QStringLiteral("attemptId")).toString();
        QVERIFY(!attemptId.isEmpty());
        QCOMPARE(sent.last().toObject().value(QStringLiteral("attemptId")).toString(), attemptId);
        QCOMPARE(sent.last().toObject().value(QStringLiteral("content")).toString(), sampleText);
        // Sent once more, no further: the server holds it, the queue is empty.
        QTest::qWait(300);
        QCOMPARE(app.submissions().size(), 2);
        QCOMPARE(connectivityChanges, 0);
        rootNavigator().attach(nullptr);
    }

    // An empty text is refused on the page; nothing is sent.
    void emptyTextIsRefused()
    {
        Fixture app;
        Router &router = app.router(QStringLiteral("/writing"));
        PageHarness &page = app.page();
        show(page, router);
        openAndType(page, router, QStringLiteral("   "));
        QVERIFY(page.click(QStringLiteral("writingExerciseSubmit")));
        QTRY_COMPARE(app.container->read(snackBarProvider).message, TextKey(QStringLiteral("writingTextRequired")));
        QCOMPARE(app.submissions().size(), 0);
        QCOMPARE(router.currentLocation(), QStringLiteral("/writing/exercise?timed=true&type=1"));
        rootNavigator().attach(nullptr);
    }

    void screenshots_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<QString>("location");
        for (const int width : {1280, 1024, 800, 360}) {
            QTest::addRow("exercise %d", width) << width << QStringLiteral("/writing/exercise?timed=true&type=1");
            QTest::addRow("prep %d", width) << width << QStringLiteral("/writing/prep?timed=true&type=1");
        }
        QTest::addRow("view-only 800") << 800 << QStringLiteral("/exams/schreiben/1/exercise?timed=false");
    }

    // Screenshots to look at; the split, the pager and the narrowest width show their parts.
    void screenshots()
    {
        QFETCH(int, width);
        QFETCH(QString, location);
        Fixture app;
        Router &router = app.router(location);
        PageHarness::Options options;
        options.windowSize = QSize(width, 760);
        PageHarness &page = app.page(options);
        show(page, router);
        const bool prep = location.contains(QLatin1String("prep"));
        QQuickItem *shown = page.waitForItem(
            prep ? QStringLiteral("writingPrepPanel") : QStringLiteral("writingExerciseBrief"), 8000);
        QVERIFY(shown);
        QTRY_VERIFY(shown->isVisible());
        if (!prep && !location.startsWith(QLatin1String("/exams"))) {
            QCOMPARE(page.findItem(QStringLiteral("writingExerciseTabs"))->isVisible(), width < 1024);
            QCOMPARE(page.findItem(QStringLiteral("writingExerciseDivider"))->isVisible(), width >= 1024);
        }
        if (location.startsWith(QLatin1String("/exams"))) {
            QVERIFY(!page.findItem(QStringLiteral("writingExerciseSubmit"))->isVisible());
            QVERIFY(!page.findItem(QStringLiteral("writingExerciseTime"))->isVisible());
            QVERIFY(!page.findItem(QStringLiteral("writingExerciseEditorArea"))->isVisible());
        }
        QTest::qWait(150);
        QString name = location;
        name.replace(QRegularExpression(QStringLiteral("[^a-z0-9]+")), QStringLiteral("_"));
        page.screenshot(QStringLiteral("writing_%1%2").arg(width).arg(name));
        rootNavigator().attach(nullptr);
    }
};

QTEST_MAIN(TestWritingPages)
#include "tst_writing_pages.moc"
