// The exam-day hub in the running app (its shell and sidebar) over the stand-in: each entry asks
// the server for the session list and the bell once, the first one and every return to the hub's
// branch, where the hub stays alive while the learner is elsewhere; what the centre opened
// meanwhile shows on the return without a pull.

#include "core/utils/run_detached.h"
#include "features/exam_day/data/repositories/exam_day_repository.h"
#include "features/exam_day/presentation/controllers/exam_day_page_controller.h"

#include "../signed_in_app.h"
#include "support/page_harness.h"

#include <QQuickItem>
#include <QTest>

using namespace vesk;

// Named, not anonymous: the folder's tests are compiled together, several to a unit.
namespace exam_day_hub_entry {

// The hub's list and bell requests from log entry `from` on.
struct Reads {
    int sessions = 0;
    int bell = 0;
};
Reads readsSince(test::SignedInApp &app, qsizetype from)
{
    Reads reads;
    for (const QString &request : app.requestsSince(from)) {
        reads.sessions += request == QLatin1String("GET /api/exams/sessions") ? 1 : 0;
        reads.bell += request == QLatin1String("GET /api/me/notifications") ? 1 : 0;
    }
    return reads;
}

// Everything the entry started has arrived, and a moment more for what a second read would send.
[[nodiscard]] bool entryDone(test::SignedInApp &app)
{
    if (!test::waitFor([] { return runningDetachedTasks(ExamDayRepository::sessionsRefreshTask) == 0; }, 10000)
        || !app.settled() || !app.callsEnded())
        return false;
    QTest::qWait(500);
    return app.callsEnded();
}

} // namespace exam_day_hub_entry

class TestExamDayHubEntry : public QObject {
    Q_OBJECT

    // Shows the hub (its first entry) and waits until what it asked for has arrived; the log's
    // length before the entry in `from`.
    static ExamDayPageController *enterHub(test::SignedInApp &app, qsizetype &from)
    {
        from = app.api.requests().size();
        app.router().go(QStringLiteral("/exam-day"));
        if (!app.page().waitForItem(QStringLiteral("examDaySession_2"), 10000))
            return nullptr;
        QQuickItem *hubPage = app.page().waitForItem(QStringLiteral("examDayPage"), 10000);
        auto *hub = hubPage ? hubPage->findChild<ExamDayPageController *>() : nullptr;
        if (!hub || !test::waitFor([hub] { return hub->unreadCount() == 1; }, 10000)
            || !exam_day_hub_entry::entryDone(app))
            return nullptr;
        return hub;
    }

private Q_SLOTS:
    // The hub's first entry asks for the list and the bell once each.
    void firstEntryReadsTheListAndTheBellOnce()
    {
        using namespace exam_day_hub_entry;
        test::SignedInApp app(QStringLiteral("tst_exam_day_hub_entry"), {ExamDayRepository::sessionsRefreshTask});
        QVERIFY2(app.load(), qPrintable(app.page().errors()));
        QVERIFY(app.settled());
        QVERIFY(app.callsEnded());
        qsizetype firstEntry = 0;
        QVERIFY(enterHub(app, firstEntry));
        const Reads reads = readsSince(app, firstEntry);
        QCOMPARE(reads.sessions, 1);
        QCOMPARE(reads.bell, 1);
    }

    // Out through the sidebar (home) while the centre opens a fresh exam, and back through the
    // sidebar: the new card and the bell's new count show without a pull, and the return asked
    // for the list and the bell once each.
    void returnThroughTheSidebarShowsTheServersList()
    {
        using namespace exam_day_hub_entry;
        test::SignedInApp app(QStringLiteral("tst_exam_day_hub_entry"), {ExamDayRepository::sessionsRefreshTask});
        QVERIFY2(app.load(), qPrintable(app.page().errors()));
        QVERIFY(app.settled());
        QVERIFY(app.callsEnded());
        qsizetype firstEntry = 0;
        ExamDayPageController *hub = enterHub(app, firstEntry);
        QVERIFY(hub);

        QVERIFY(app.page().click(QStringLiteral("sidebarItem0")));
        QTRY_COMPARE_WITH_TIMEOUT(app.router().currentLocation(), QStringLiteral("/home"), 10000);
        QVERIFY(app.settled());
        QVERIFY(app.callsEnded());
        (void)app.api.control(QStringLiteral("/__control/exam-day/open"),
            {{"sessionId", "s-fresh"}, {"name", QStringLiteral("Probeprüfung B1 – Herbst")}});

        const qsizetype comingBack = app.api.requests().size();
        bool pulled = false;
        connect(hub, &ExamDayPageController::refreshingChanged, this, [&pulled, hub] { pulled |= hub->refreshing(); });
        QVERIFY(app.page().click(QStringLiteral("sidebarItem4")));
        QTRY_COMPARE_WITH_TIMEOUT(app.router().currentLocation(), QStringLiteral("/exam-day"), 10000);
        // The same hub, shown again.
        QCOMPARE(app.page().findItem(QStringLiteral("examDayPage"))->findChild<ExamDayPageController *>(), hub);
        QTRY_COMPARE_WITH_TIMEOUT(hub->cards().value(0).toMap().value(QStringLiteral("sessionId")).toString(),
            QStringLiteral("s-fresh"), 10000);
        QTRY_COMPARE_WITH_TIMEOUT(hub->unreadCount(), 2, 10000);
        QVERIFY(app.page().waitForItem(QStringLiteral("examDaySession_3"), 10000));
        QVERIFY(!pulled);
        QVERIFY(entryDone(app));
        const Reads reads = readsSince(app, comingBack);
        QCOMPARE(reads.sessions, 1);
        QCOMPARE(reads.bell, 1);
    }
};

QTEST_MAIN(TestExamDayHubEntry)
#include "tst_exam_day_hub_entry.moc"
