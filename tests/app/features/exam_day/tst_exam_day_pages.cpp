// The exam-day pages as the app shows them, over the stand-in backend: the hub's cards and its
// opening of a session, the attempt page's blocks, and the block page with its bodies, its save
// strip, its submission and its automatic submission when the time is up; the Schreiben
// segments readable in both themes. Screenshots at 1280 and 360 px.

#include "core/localization/l10n/app_localizations.h"
#include "core/localization/locale_provider.h"
#include "core/router/app_router.h"
#include "core/router/root_navigator.h"
#include "core/router/router.h"
#include "core/theme/theme_mode_provider.h"
#include "core/utils/run_detached.h"
#include "features/exam_day/data/repositories/exam_day_repository.h"
#include "features/exam_day/domain/providers/exam_day_providers.h"
#include "features/exam_day/presentation/controllers/exam_block_body_states.h"
#include "features/exam_day/presentation/controllers/exam_day_attempt_page_controller.h"
#include "features/exam_day/presentation/controllers/exam_day_block_page_controller.h"
#include "features/exam_day/presentation/controllers/exam_day_notifications_page_controller.h"
#include "features/exam_day/presentation/controllers/exam_day_page_controller.h"
#include "main/app_features.h"
#include "main/app_main.h"

#include "exam_day_page_support.h"

#include "../standin_api.h"
#include "support/fake_audio_playback.h"
#include "support/layout_audit.h"
#include "support/page_harness.h"

#include <QGuiApplication>
#include <QJsonArray>
#include <QPointer>
#include <QQuickItem>
#include <QSignalSpy>
#include <QTest>

using namespace vesk;
using vesk::test::PageHarness;

namespace {

struct ExamDayPagesFixture : test::ExamDayStandinApp {
    ExamDayPagesFixture()
        : ExamDayStandinApp(QStringLiteral("tst_exam_day_pages"),
            {QStringLiteral("exam-day session opening"), QStringLiteral("exam-day answers save")})
    {
    }
};

QString textOf(PageHarness &page, const QString &name)
{
    QObject *found = page.findObject(name);
    return found ? found->property("text").toString() : QString();
}

QQuickItem *childNamed(QQuickItem *root, const QString &name)
{
    if (!root)
        return nullptr;
    if (root->objectName() == name)
        return root;
    for (QQuickItem *child : root->childItems()) {
        if (QQuickItem *found = childNamed(child, name))
            return found;
    }
    return nullptr;
}

// An item of a dialog, which stands in the window's overlay rather than in the page; null
// unless it is shown within 5 s.
QQuickItem *dialogItem(PageHarness &page, const QString &name)
{
    QQuickItem *found = nullptr;
    (void)test::waitFor(
        [&] {
            found = childNamed(page.window().contentItem(), name);
            return found && found->isVisible() && found->opacity() > 0.99;
        },
        5000);
    return found && found->isVisible() ? found : nullptr;
}

// A page's controller: a child of the page's item, which lies in the router view's tree.
template <typename C> C *controllerOf(PageHarness &page, const QString &pageName)
{
    QQuickItem *item = page.waitForItem(pageName, 8000);
    return item ? item->findChild<C *>() : nullptr;
}

// The learner's exam sat block by block through the app's own repository, until the hub's card
// offers its result.
void submitEveryBlock(ExamDayPagesFixture &app, ExamDayPageController &hub, QString &attemptId)
{
    const auto repository = app.container->read(examDayRepositoryProvider);
    attemptId = test::awaitTask(repository->startSession(QStringLiteral("s-open"))).attemptId;
    for (const ExamBlockId block : {ExamBlockId::LesenSprachbausteine, ExamBlockId::Hoeren, ExamBlockId::Schreiben}) {
        (void)test::awaitTask(repository->startBlock(attemptId, block));
        (void)test::awaitTask(repository->submitBlock(attemptId, block, {}));
    }
    hub.retry();
    QTRY_COMPARE(hub.cards().at(0).toMap().value(QStringLiteral("action")).toString(), QStringLiteral("result"));
}

// What a session card of the hub shows: its status pill and the label of its button ("" without).
QString cardShows(PageHarness &page, int index)
{
    QQuickItem *card = page.findItem(QStringLiteral("examDaySession_%1").arg(index));
    if (!card)
        return {};
    QQuickItem *pill = childNamed(card, QStringLiteral("examDaySessionStatus"));
    QString button;
    for (const char *name : {"examDaySessionOpen", "examDaySessionResult"}) {
        QQuickItem *found = childNamed(card, QString::fromLatin1(name));
        if (found && found->isVisible())
            button = found->property("label").toString();
    }
    return (pill ? pill->property("label").toString() : QString()) + QStringLiteral(" / ") + button;
}

const QDateTime opensAt(QDate(2026, 3, 2), QTime(8, 30), Qt::UTC);
const QDateTime closesAt(QDate(2026, 3, 2), QTime(17, 0), Qt::UTC);

} // namespace

class TestExamDayPages : public QObject {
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

private Q_SLOTS:
    void init() { m_translators.apply(QStringLiteral("de")); }

    // What each kind of session offers.
    void sessionCards_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<bool>("attempt");
        QTest::addColumn<bool>("submitted");
        QTest::addColumn<QString>("pill");
        QTest::addColumn<QString>("dateId");
        QTest::addColumn<int>("action");
        QTest::addColumn<bool>("highlighted");
        QTest::addColumn<bool>("actionArea");

        using A = ExamSessionCard::Action;
        const int draft = int(ExamSessionStatus::Draft), scheduled = int(ExamSessionStatus::Scheduled),
                  open = int(ExamSessionStatus::Open), closed = int(ExamSessionStatus::Closed),
                  cancelled = int(ExamSessionStatus::Cancelled);
        QTest::newRow("draft") << draft << false << false << "examDaySessionScheduled"
                               << "examDayOpensOn" << int(A::None) << false << false;
        QTest::newRow("scheduled with attempt") << scheduled << true << false << "examDaySessionScheduled"
                                                << "examDayOpensOn" << int(A::None) << false << true;
        QTest::newRow("open, new") << open << false << false << "examDaySessionOpen"
                                   << "examDayOpenUntil" << int(A::Start) << true << true;
        QTest::newRow("open, attempt") << open << true << false << "examDaySessionOpen"
                                       << "examDayOpenUntil" << int(A::Continue) << true << true;
        QTest::newRow("open, submitted") << open << true << true << "examDaySubmittedPill"
                                         << "examDayOpenUntil" << int(A::Result) << false << true;
        QTest::newRow("closed, submitted") << closed << true << true << "examDaySubmittedPill"
                                           << "" << int(A::Result) << false << true;
        QTest::newRow("closed, submitted without attempt") << closed << false << true << "examDaySubmittedPill"
                                                           << "" << int(A::None) << false << false;
        QTest::newRow("closed, not submitted") << closed << true << false << "examDaySessionClosed"
                                               << "" << int(A::None) << false << true;
        QTest::newRow("cancelled") << cancelled << false << false << "examDaySessionCancelled"
                                   << "" << int(A::None) << false << false;
    }
    void sessionCards()
    {
        QFETCH(int, status);
        QFETCH(bool, attempt);
        QFETCH(bool, submitted);
        QFETCH(QString, pill);
        QFETCH(QString, dateId);
        QFETCH(int, action);
        QFETCH(bool, highlighted);
        QFETCH(bool, actionArea);

        ExamSessionSummary session;
        session.sessionId = QStringLiteral("s1");
        session.status = ExamSessionStatus(status);
        session.opensAt = opensAt;
        session.closesAt = closesAt;
        if (attempt)
            session.attemptId = QStringLiteral("a1");
        if (submitted)
            session.submittedAt = closesAt;
        const auto card = ExamSessionCard::of(session, QLocale(QStringLiteral("de")));
        QCOMPARE(card.statusLabel.id, pill);
        QCOMPARE(card.dateLine.id, dateId);
        if (!dateId.isEmpty())
            QCOMPARE(card.dateLine.arguments.size(), 1);
        QCOMPARE(int(card.action), action);
        QCOMPARE(card.highlighted, highlighted);
        QCOMPARE(card.hasActionArea, actionArea);
    }

    void sessionWithoutDatesHasNoDateLine()
    {
        ExamSessionSummary session;
        session.status = ExamSessionStatus::Scheduled;
        QVERIFY(ExamSessionCard::of(session, QLocale(QStringLiteral("de"))).dateLine.isEmpty());
        session.status = ExamSessionStatus::Open;
        QVERIFY(ExamSessionCard::of(session, QLocale(QStringLiteral("de"))).dateLine.isEmpty());
    }

    void gridColumns_data()
    {
        QTest::addColumn<double>("width");
        QTest::addColumn<int>("columns");
        QTest::newRow("360") << 360.0 << 1;
        QTest::newRow("599") << 599.0 << 1;
        QTest::newRow("600") << 600.0 << 2;
        QTest::newRow("1023") << 1023.0 << 2;
        QTest::newRow("1024") << 1024.0 << 3;
    }
    void gridColumns()
    {
        QFETCH(double, width);
        QFETCH(int, columns);
        QCOMPARE(ExamDayPageController::columnsFor(width), columns);
    }

    // The stand-in's three sessions with their pills and buttons; the open one is started (its
    // start posted), its attempt shown, and the list read again when the learner comes back.
    void hubListsSessionsAndOpensOne()
    {
        ExamDayPagesFixture app;
        Router &router = app.router();
        PageHarness::Options options;
        options.windowSize = QSize(1280, 800);
        PageHarness &page = app.page(options);
        show(page, router);

        QVERIFY(page.waitForItem(QStringLiteral("examDaySession_2"), 8000));
        auto *hub = controllerOf<ExamDayPageController>(page, QStringLiteral("examDayPage"));
        QVERIFY(hub);
        const QVariantList cards = hub->cards();
        QCOMPARE(cards.size(), 3);
        QCOMPARE(cards.at(0).toMap().value(QStringLiteral("action")).toString(), QStringLiteral("start"));
        QCOMPARE(cards.at(1).toMap().value(QStringLiteral("action")).toString(), QString());
        QCOMPARE(cards.at(2).toMap().value(QStringLiteral("action")).toString(), QStringLiteral("result"));
        QQuickItem *open = page.findItem(QStringLiteral("examDaySession_0"));
        QCOMPARE(childNamed(open, QStringLiteral("examDaySessionOpen"))->property("label").toString(),
            QStringLiteral("Prüfung starten"));
        QQuickItem *done = page.findItem(QStringLiteral("examDaySession_2"));
        QCOMPARE(childNamed(done, QStringLiteral("examDaySessionStatus"))->property("label").toString(),
            QStringLiteral("Abgegeben"));
        QVERIFY(!childNamed(done, QStringLiteral("examDaySessionLevel"))->isVisible());
        // One unread notification in the stand-in's sample.
        QTRY_VERIFY(page.findItem(QStringLiteral("examDayUnreadBadge"))->isVisible());
        QCOMPARE(textOf(page, QStringLiteral("examDayUnreadCount")), QString::number(hub->unreadCount()));
        page.screenshot(QStringLiteral("exam_day_hub_1280"));

        const int listReads = app.api.requestCount(QStringLiteral("GET"), QStringLiteral("/api/exams/sessions"));
        QVERIFY(page.click(childNamed(open, QStringLiteral("examDaySessionOpen"))));
        // A second tap while the first opening runs does nothing.
        hub->open(QStringLiteral("s-open"));
        QTRY_COMPARE(router.currentLocation().left(QStringLiteral("/exam-day/attempt/").size()),
            QStringLiteral("/exam-day/attempt/"));
        QCOMPARE(app.api.requestCount(QStringLiteral("POST"), QStringLiteral("/api/exams/sessions/s-open/start")), 1);
        QCOMPARE(hub->openingSessionId(), QStringLiteral("s-open"));

        router.pop();
        QTRY_COMPARE(router.currentLocation(), QStringLiteral("/exam-day"));
        QTRY_VERIFY(hub->openingSessionId().isEmpty());
        QTRY_VERIFY(app.api.requestCount(QStringLiteral("GET"), QStringLiteral("/api/exams/sessions")) > listReads);
        QTRY_COMPARE(hub->cards().at(0).toMap().value(QStringLiteral("action")).toString(), QStringLiteral("continue"));
    }

    // A refused start shows the exam-day error and leaves the button active again.
    void hubStartFailureShowsTheError()
    {
        ExamDayPagesFixture app;
        Router &router = app.router();
        PageHarness &page = app.page();
        show(page, router);
        QVERIFY(page.waitForItem(QStringLiteral("examDaySession_0"), 8000));
        auto *hub = controllerOf<ExamDayPageController>(page, QStringLiteral("examDayPage"));
        app.api.script({{"method", "POST"}, {"path", "/api/exams/sessions/s-open/start"}, {"status", 403},
            {"body", QJsonObject{{"message", "NOT_PARTICIPANT"}}}});
        hub->open(QStringLiteral("s-open"));
        QTRY_VERIFY(hub->openingSessionId().isEmpty());
        QCOMPARE(router.currentLocation(), QStringLiteral("/exam-day"));
    }

    // What a block card shows and offers, on a server clock 10 minutes ahead of the device.
    void blockCards_data()
    {
        QTest::addColumn<int>("state");
        QTest::addColumn<bool>("next");
        QTest::addColumn<int>("deadlineInSeconds"); // from the server's now; -1: none
        QTest::addColumn<QString>("timeLeft");
        QTest::addColumn<int>("action");
        QTest::addColumn<bool>("confirm");

        using A = ExamBlockCard::Action;
        const int notStarted = int(ExamBlockState::NotStarted), running = int(ExamBlockState::Running),
                  expired = int(ExamBlockState::Expired), submitted = int(ExamBlockState::Submitted);
        QTest::newRow("next, not started") << notStarted << true << -1 << "" << int(A::Start) << true;
        QTest::newRow("next, running") << running << true << 125 << "02:05" << int(A::Continue) << false;
        QTest::newRow("next, running past its deadline")
            << running << true << 0 << "00:00" << int(A::Continue) << false;
        QTest::newRow("next, running without deadline") << running << true << -1 << "" << int(A::Continue) << false;
        QTest::newRow("next, expired") << expired << true << -1 << "" << int(A::Start) << false;
        QTest::newRow("later block") << notStarted << false << -1 << "" << int(A::None) << false;
        QTest::newRow("later running block") << running << false << 60 << "01:00" << int(A::None) << false;
        QTest::newRow("submitted") << submitted << false << -1 << "" << int(A::None) << false;
    }
    void blockCards()
    {
        QFETCH(int, state);
        QFETCH(bool, next);
        QFETCH(int, deadlineInSeconds);
        QFETCH(QString, timeLeft);
        QFETCH(int, action);
        QFETCH(bool, confirm);

        const QDateTime device(QDate(2026, 3, 2), QTime(9, 0), Qt::UTC);
        const QDateTime server = device.addSecs(600);
        const auto clock = ExamServerClock::fromServerNow(server, device);
        ExamBlockView block;
        block.state = ExamBlockState(state);
        if (deadlineInSeconds >= 0)
            block.deadlineAt = server.addSecs(deadlineInSeconds == 0 ? -30 : deadlineInSeconds);
        const auto card = ExamBlockCard::of(block, next, clock, device);
        QCOMPARE(card.timeLeft, timeLeft);
        QCOMPARE(int(card.action), action);
        QCOMPARE(card.confirmFirst, confirm);
        QCOMPARE(card.submitted, state == int(ExamBlockState::Submitted));
    }

    // The attempt of the open session: the blocks in order, only the first with a button; its
    // confirmation cancelled (or dismissed) posts nothing, confirmed it opens the block.
    void attemptPageOpensOnlyTheNextBlock()
    {
        ExamDayPagesFixture app;
        Router &router = app.router();
        PageHarness::Options options;
        options.windowSize = QSize(1280, 800);
        PageHarness &page = app.page(options);
        show(page, router);
        const QString attemptId = test::awaitTask(
            std::make_shared<ExamDayRepository>(app.api.client())->startSession(QStringLiteral("s-open")))
                                      .attemptId;
        router.go(QStringLiteral("/exam-day/attempt/") + attemptId);
        QQuickItem *lesen = page.waitForItem(QStringLiteral("examDayBlock_LESEN_SPRACHBAUSTEINE"), 8000);
        QVERIFY(lesen);
        auto *attempt = controllerOf<ExamDayAttemptPageController>(page, QStringLiteral("examDayAttemptPage"));
        QVERIFY(attempt);
        QTRY_COMPARE(attempt->blocks().size(), 3);
        QVERIFY(childNamed(lesen, QStringLiteral("examDayBlockOpenSide"))->isVisible());
        QVERIFY(
            !childNamed(page.findItem(QStringLiteral("examDayBlock_HOEREN")), QStringLiteral("examDayBlockOpenSide"))
                 ->isVisible());
        QVERIFY(!page.findItem(QStringLiteral("examDayAttemptResult"))->isVisible());
        page.screenshot(QStringLiteral("exam_day_attempt_1280"));

        // Later blocks are locked even when asked for by name.
        attempt->openBlock(QStringLiteral("HOEREN"));
        QCOMPARE(router.currentLocation(), QStringLiteral("/exam-day/attempt/") + attemptId);

        QVERIFY(page.click(childNamed(lesen, QStringLiteral("examDayBlockOpenSide"))));
        QQuickItem *cancel = dialogItem(page, QStringLiteral("examDayStartCancel"));
        QVERIFY(cancel);
        QCOMPARE(dialogItem(page, QStringLiteral("examDayStartMessage"))->property("text").toString(),
            QStringLiteral("Die Uhr startet jetzt und kann nicht angehalten werden. Dauer: 90 Minuten."));
        page.screenshot(QStringLiteral("exam_day_attempt_confirm_1280"));
        QVERIFY(page.click(cancel));
        QTRY_VERIFY(!cancel->isVisible());
        QCOMPARE(router.currentLocation(), QStringLiteral("/exam-day/attempt/") + attemptId);

        QVERIFY(page.click(childNamed(lesen, QStringLiteral("examDayBlockOpenSide"))));
        QQuickItem *confirm = dialogItem(page, QStringLiteral("examDayStartConfirm"));
        QVERIFY(confirm);
        QVERIFY(page.click(confirm));
        QTRY_COMPARE(router.currentLocation(),
            QStringLiteral("/exam-day/attempt/%1/block/LESEN_SPRACHBAUSTEINE").arg(attemptId));
        QCOMPARE(app.api.requestCount(QStringLiteral("POST"),
                     QStringLiteral("/api/exams/attempts/%1/blocks/HOEREN/start").arg(attemptId)),
            0);
    }

    // The three blocks one after the other, as the learner meets them: Lesen answered (kept on
    // the device, then saved), submitted after the confirmation with its notice, back on the
    // attempt; Hören counting down to its first recording; Schreiben counting words; and a
    // Schreiben block of no time left submitted by itself with "Die Zeit ist abgelaufen".
    void blocksFromStartToSubmission_data()
    {
        QTest::addColumn<QSize>("window");
        QTest::newRow("1280") << QSize(1280, 800);
        QTest::newRow("360") << QSize(360, 740);
    }
    void blocksFromStartToSubmission()
    {
        QFETCH(QSize, window);
        const QString width = QString::number(window.width());
        ExamDayPagesFixture app;
        Router &router = app.router();
        PageHarness::Options options;
        options.windowSize = window;
        PageHarness &page = app.page(options);
        // The Hören recordings go to a player of the test's own.
        auto player = std::make_shared<test::FakeAudioPlayback>();
        page.plugins().publish(platform::channels::audioPlayback, player);
        show(page, router);
        const QString attemptId = test::awaitTask(
            std::make_shared<ExamDayRepository>(app.api.client())->startSession(QStringLiteral("s-open")))
                                      .attemptId;
        const QString attemptPath = QStringLiteral("/exam-day/attempt/") + attemptId;
        router.go(attemptPath);
        auto *attempt = controllerOf<ExamDayAttemptPageController>(page, QStringLiteral("examDayAttemptPage"));
        QVERIFY(attempt);
        QTRY_COMPARE(attempt->blocks().size(), 3);
        // As the block card's button and the confirmation open it.
        const auto openBlock = [&](const QString &wireId) {
            attempt->openBlock(wireId);
            QQuickItem *start = dialogItem(page, QStringLiteral("examDayStartConfirm"));
            QVERIFY(start);
            QVERIFY(page.click(start));
        };
        openBlock(QStringLiteral("LESEN_SPRACHBAUSTEINE"));

        // Lesen: the body with its five tabs, the answers kept on the device, then saved.
        auto *blockPage = controllerOf<ExamDayBlockPageController>(page, QStringLiteral("examDayBlockPage"));
        QVERIFY(blockPage);
        QTRY_COMPARE_WITH_TIMEOUT(blockPage->phaseName(), QStringLiteral("ready"), 8000);
        QQuickItem *chips = page.waitForItem(QStringLiteral("examLesenChips"), 8000);
        QVERIFY(chips);
        auto *lesen = page.findItem(QStringLiteral("examDayBlockPage"))->findChild<ExamLesenBodyState *>();
        QVERIFY(lesen);
        QCOMPARE(lesen->tabs().size(), 5);
        QCOMPARE(textOf(page, QStringLiteral("examSaveStripText")), QStringLiteral("Gespeichert"));
        QVERIFY(page.waitForItem(QStringLiteral("examTimePill")));
        QVERIFY(page.findItem(QStringLiteral("examTimeLine"))->isVisible());
        page.screenshot(QStringLiteral("exam_day_block_lesen_") + width);
        lesen->tapText(QStringLiteral("t1"));
        lesen->tapTitle(QStringLiteral("a"));
        // Online, the save that follows is on its way: not the wording of a device without one.
        QTRY_COMPARE(textOf(page, QStringLiteral("examSaveStripText")), QStringLiteral("Speichern…"));
        QCOMPARE(textOf(page, QStringLiteral("examSaveStripCounter")), QStringLiteral("1 beantwortet"));
        lesen->setSelectedTab(3);
        QVERIFY(page.waitForItem(QStringLiteral("examLesenGapText")));
        page.screenshot(QStringLiteral("exam_day_block_gaps_") + width);
        lesen->setSelectedTab(1);
        page.screenshot(QStringLiteral("exam_day_block_email_") + width);
        QTRY_COMPARE_WITH_TIMEOUT(
            textOf(page, QStringLiteral("examSaveStripText")), QStringLiteral("Gespeichert"), 10000);

        // Submitted by hand: the confirmation, the notice, back on the attempt.
        QVERIFY(page.click(QStringLiteral("examDaySubmitButton")));
        QQuickItem *confirm = dialogItem(page, QStringLiteral("examDaySubmitConfirmMain"));
        QVERIFY(confirm);
        page.screenshot(QStringLiteral("exam_day_block_confirm_") + width);
        QVERIFY(page.click(confirm));
        QTRY_COMPARE(blockPage->phaseName(), QStringLiteral("submitted"));
        QQuickItem *noticeTitle = dialogItem(page, QStringLiteral("examDaySubmitNoticeTitle"));
        QVERIFY(noticeTitle);
        QCOMPARE(noticeTitle->property("text").toString(), QStringLiteral("Block abgegeben"));
        QQuickItem *onward = nullptr;
        QTRY_VERIFY((onward = dialogItem(page, QStringLiteral("examDaySubmitNoticeMain")))
            && onward->property("label").toString() == QStringLiteral("Weiter"));
        page.screenshot(QStringLiteral("exam_day_block_notice_") + width);
        QVERIFY(page.click(onward));
        QTRY_COMPARE(router.currentLocation(), attemptPath);
        QTRY_VERIFY(attempt->blocks().size() == 3 && attempt->blocks().at(0).toMap().value("submitted").toBool());
        QTRY_COMPARE(attempt->blocks().at(1).toMap().value("action").toString(), QStringLiteral("start"));

        // Hören: the lead-in counts down before the first recording.
        openBlock(QStringLiteral("HOEREN"));
        QVERIFY(page.waitForItem(QStringLiteral("examHoerenCard"), 8000));
        auto *hoerenState = page.findItem(QStringLiteral("examDayBlockPage"))->findChild<ExamHoerenBodyState *>();
        QVERIFY(hoerenState);
        QCOMPARE(hoerenState->teilCount(), 3);
        QCOMPARE(hoerenState->statusOf(0).id, QStringLiteral("examDayHoerenStartsIn"));
        QCOMPARE(hoerenState->statusOf(2).id, QStringLiteral("examDayHoerenNotYet"));
        hoerenState->answer(QStringLiteral("q1"), QStringLiteral("+"));
        QTRY_COMPARE(textOf(page, QStringLiteral("examSaveStripCounter")), QStringLiteral("1 beantwortet"));
        page.screenshot(QStringLiteral("exam_day_block_hoeren_") + width);
        (void)test::awaitTask(
            std::make_shared<ExamDayRepository>(app.api.client())->submitBlock(attemptId, ExamBlockId::Hoeren, {}));
        router.pop();
        QTRY_COMPARE(router.currentLocation(), attemptPath);

        // Schreiben: the words counted; with no time left it is submitted by itself.
        QTRY_COMPARE(attempt->blocks().at(2).toMap().value("action").toString(), QStringLiteral("start"));
        openBlock(QStringLiteral("SCHREIBEN"));
        // Below 1024 px the task shows first; the text is the second segment.
        if (window.width() < 1024) {
            QVERIFY(page.waitForItem(QStringLiteral("examSchreibenSegment_1"), 8000));
            page.screenshot(QStringLiteral("exam_day_block_schreiben_task_") + width);
            QVERIFY(page.click(QStringLiteral("examSchreibenSegment_1")));
        }
        QVERIFY(page.waitForItem(QStringLiteral("examSchreibenEditor"), 8000));
        QObject *field = page.findObject(QStringLiteral("writingTextField"));
        QVERIFY(field);
        field->setProperty("text", QStringLiteral("Liebe Anna, ich komme gern."));
        QTRY_COMPARE(textOf(page, QStringLiteral("examSaveStripCounter")), QStringLiteral("5 Wörter"));
        page.screenshot(QStringLiteral("exam_day_block_schreiben_") + width);
        QTRY_COMPARE_WITH_TIMEOUT(
            textOf(page, QStringLiteral("examSaveStripText")), QStringLiteral("Gespeichert"), 10000);
        // A move of the cursor alone changes nothing to save.
        field->setProperty("cursorPosition", 3);
        QTest::qWait(50);
        QCOMPARE(textOf(page, QStringLiteral("examSaveStripText")), QStringLiteral("Gespeichert"));
        // The server closes the block: the next change's save is refused, which ends the block here too.
        app.api.control(QStringLiteral("/__control/exam-day/block-duration"), {{"block", "SCHREIBEN"}, {"seconds", 0}});
        field->setProperty("text", QStringLiteral("Liebe Anna, ich komme gern. Bis bald!"));
        QTRY_VERIFY_WITH_TIMEOUT(dialogItem(page, QStringLiteral("examDaySubmitNoticeTitle"))
                && dialogItem(page, QStringLiteral("examDaySubmitNoticeTitle"))->property("text").toString()
                    == QStringLiteral("Die Zeit ist abgelaufen"),
            15000);
        page.screenshot(QStringLiteral("exam_day_block_time_up_") + width);
        QVERIFY(page.click(dialogItem(page, QStringLiteral("examDaySubmitNoticeMain"))));
        QTRY_COMPARE(router.currentLocation(), attemptPath);
        QTRY_VERIFY(page.findItem(QStringLiteral("examDayAttemptResult"))
            && page.findItem(QStringLiteral("examDayAttemptResult"))->isVisible());
        page.screenshot(QStringLiteral("exam_day_attempt_done_") + width);
    }

    // The editor's every change reaches the session, also one that brings back the text the
    // editor opened with (typed, then deleted without moving the cursor); cursor moves alone
    // write nothing.
    void schreibenEditorWritesEveryTextChange()
    {
        ExamDayPagesFixture app;
        Router &router = app.router();
        PageHarness::Options options;
        options.windowSize = QSize(1280, 800);
        PageHarness &page = app.page(options);
        show(page, router);
        auto repository = std::make_shared<ExamDayRepository>(app.api.client());
        const QString attemptId = test::awaitTask(repository->startSession(QStringLiteral("s-open"))).attemptId;
        for (const ExamBlockId block : {ExamBlockId::LesenSprachbausteine, ExamBlockId::Hoeren}) {
            (void)test::awaitTask(repository->startBlock(attemptId, block));
            (void)test::awaitTask(repository->submitBlock(attemptId, block, {}));
        }
        router.go(QStringLiteral("/exam-day/attempt/%1/block/SCHREIBEN").arg(attemptId));
        auto *blockPage = controllerOf<ExamDayBlockPageController>(page, QStringLiteral("examDayBlockPage"));
        QVERIFY(blockPage);
        QTRY_COMPARE_WITH_TIMEOUT(blockPage->phaseName(), QStringLiteral("ready"), 8000);
        auto *field = qobject_cast<QQuickItem *>(page.waitForItem(QStringLiteral("writingTextField"), 8000));
        QVERIFY(field);
        ExamBlockSession *session = blockPage->session();
        QVERIFY(!session->isPending());
        const auto text
            = [session] { return session->answersFor(QStringLiteral("SCHREIBEN_1")).value(QStringLiteral("text")); };

        QVERIFY(page.click(field));
        QTRY_VERIFY(field->hasActiveFocus());
        QTest::keyClick(&page.window(), Qt::Key_X);
        QTRY_COMPARE(text(), QJsonValue(QStringLiteral("x")));
        QTest::keyClick(&page.window(), Qt::Key_Left);
        QTest::keyClick(&page.window(), Qt::Key_Delete);
        QTRY_COMPARE(field->property("text").toString(), QString());
        QTRY_VERIFY(text().isUndefined());

        page.typeText(QStringLiteral("Hallo"));
        QTRY_COMPARE(text(), QJsonValue(QStringLiteral("Hallo")));
        Q_EMIT qGuiApp->applicationStateChanged(Qt::ApplicationInactive);
        QTRY_COMPARE(blockPage->saveState(), QStringLiteral("saved"));
        QSignalSpy changed(session, &ExamBlockSession::changed);
        for (const Qt::Key key : {Qt::Key_Left, Qt::Key_Left, Qt::Key_Home, Qt::Key_End})
            QTest::keyClick(&page.window(), key);
        QTest::keyClick(&page.window(), Qt::Key_Left, Qt::ShiftModifier);
        QTest::qWait(50);
        QCOMPARE(changed.count(), 0);
        QVERIFY(!session->isPending());
        Q_EMIT qGuiApp->applicationStateChanged(Qt::ApplicationActive);
    }

    // The server closed the block before the device's clock: the refused answer is shown as kept
    // on this device only, never as saved; the body says it takes no more answers and takes
    // none; the automatic submission's notice says that the answer could not be sent in time.
    void closedBlockSaysSoAndTakesNothing()
    {
        ExamDayPagesFixture app;
        Router &router = app.router();
        PageHarness::Options options;
        options.windowSize = QSize(1280, 800);
        PageHarness &page = app.page(options);
        show(page, router);
        const QString attemptId = test::awaitTask(
            std::make_shared<ExamDayRepository>(app.api.client())->startSession(QStringLiteral("s-open")))
                                      .attemptId;
        router.go(QStringLiteral("/exam-day/attempt/%1/block/LESEN_SPRACHBAUSTEINE").arg(attemptId));
        auto *blockPage = controllerOf<ExamDayBlockPageController>(page, QStringLiteral("examDayBlockPage"));
        QVERIFY(blockPage);
        QTRY_COMPARE_WITH_TIMEOUT(blockPage->phaseName(), QStringLiteral("ready"), 8000);
        QVERIFY(page.waitForItem(QStringLiteral("examLesenChips"), 8000));
        QQuickItem *banner = page.findItem(QStringLiteral("examDayAnswersClosed"));
        QVERIFY(banner);
        QVERIFY(!banner->isVisible());
        QVERIFY(page.findItem(QStringLiteral("examDayBlockBody"))->isEnabled());
        auto *lesen = page.findItem(QStringLiteral("examDayBlockPage"))->findChild<ExamLesenBodyState *>();
        QVERIFY(lesen);

        app.api.control(
            QStringLiteral("/__control/exam-day/block-duration"), {{"block", "LESEN_SPRACHBAUSTEINE"}, {"seconds", 0}});
        // The submission waits until the strip was seen.
        app.api.script(
            {{"method", "POST"}, {"path", "/api/exams/attempts/:a/blocks/:b/submit"}, {"delayMs", 1500}, {"times", 1}});
        lesen->tapText(QStringLiteral("t1"));
        lesen->tapTitle(QStringLiteral("a"));
        Q_EMIT qGuiApp->applicationStateChanged(Qt::ApplicationInactive);
        Q_EMIT qGuiApp->applicationStateChanged(Qt::ApplicationActive);
        QTRY_COMPARE(textOf(page, QStringLiteral("examSaveStripText")),
            QStringLiteral("Nur auf diesem Gerät gespeichert: der Block nimmt keine Antworten mehr an"));
        QTRY_VERIFY(banner->isVisible());
        QCOMPARE(textOf(page, QStringLiteral("examDayAnswersClosedText")),
            QStringLiteral("Die Zeit ist abgelaufen. Ihre Antworten können nicht mehr geändert werden."));
        QVERIFY(!page.findItem(QStringLiteral("examDayBlockBody"))->isEnabled());
        page.screenshot(QStringLiteral("exam_day_block_closed_1280"));
        lesen->tapText(QStringLiteral("t2"));
        lesen->tapTitle(QStringLiteral("b"));
        QCOMPARE(blockPage->session()->answersFor(QStringLiteral("LESEN_1")), QJsonObject({{"t1", "a"}}));

        QQuickItem *message = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((message = dialogItem(page, QStringLiteral("examDaySubmitNoticeMessage"))), 10000);
        QCOMPARE(message->property("text").toString(),
            QStringLiteral("Dieser Block war bereits geschlossen. Die rechtzeitig gespeicherten Antworten wurden "
                           "abgegeben; Antworten, die nur auf diesem Gerät gespeichert waren, konnten nicht "
                           "rechtzeitig gesendet werden."));
        QVERIFY(page.click(dialogItem(page, QStringLiteral("examDaySubmitNoticeMain"))));
    }

    // The Lesen block ends, by hand or with the time, after its Teil 2 (the e-mail and its
    // questions) was opened: shown at the end, or left for another Teil before; the page goes
    // back to the attempt without a QML warning (the harness fails on any).
    void lesenEndsAfterTeil2WasOpened_data()
    {
        QTest::addColumn<QSize>("window");
        QTest::addColumn<bool>("timeUp");
        QTest::addColumn<int>("lastTab");
        QTest::newRow("by hand, Teil 2 shown") << QSize(1280, 800) << false << 1;
        QTest::newRow("by hand, Teil 3 shown") << QSize(1280, 800) << false << 2;
        QTest::newRow("by hand, gap text shown") << QSize(1280, 800) << false << 3;
        QTest::newRow("time up, Teil 2 shown") << QSize(1280, 800) << true << 1;
        QTest::newRow("time up, Teil 1 shown") << QSize(1280, 800) << true << 0;
    }
    void lesenEndsAfterTeil2WasOpened()
    {
        QFETCH(QSize, window);
        QFETCH(bool, timeUp);
        QFETCH(int, lastTab);
        ExamDayPagesFixture app;
        Router &router = app.router();
        PageHarness::Options options;
        options.windowSize = window;
        PageHarness &page = app.page(options);
        show(page, router);
        const QString attemptId = test::awaitTask(
            std::make_shared<ExamDayRepository>(app.api.client())->startSession(QStringLiteral("s-open")))
                                      .attemptId;
        const QString attemptPath = QStringLiteral("/exam-day/attempt/") + attemptId;
        router.go(attemptPath);
        QTRY_COMPARE(router.currentLocation(), attemptPath);
        router.go(attemptPath + QStringLiteral("/block/LESEN_SPRACHBAUSTEINE"));
        auto *blockPage = controllerOf<ExamDayBlockPageController>(page, QStringLiteral("examDayBlockPage"));
        QVERIFY(blockPage);
        QTRY_COMPARE_WITH_TIMEOUT(blockPage->phaseName(), QStringLiteral("ready"), 8000);
        auto *lesen = page.findItem(QStringLiteral("examDayBlockPage"))->findChild<ExamLesenBodyState *>();
        QVERIFY(lesen);
        lesen->setSelectedTab(1);
        QVERIFY(page.waitForItem(QStringLiteral("readingOption_q1_a"), 8000));
        QVERIFY(page.click(QStringLiteral("readingOption_q1_b")));
        QTRY_COMPARE(blockPage->session()->answersFor(QStringLiteral("LESEN_2")), QJsonObject({{"q1", "b"}}));
        lesen->setSelectedTab(lastTab);
        QVERIFY(page.waitForFrame());

        if (timeUp) {
            app.api.control(QStringLiteral("/__control/exam-day/block-duration"),
                {{"block", "LESEN_SPRACHBAUSTEINE"}, {"seconds", 0}});
            // The next save is refused: the block is over.
            blockPage->session()->setAnswer(QStringLiteral("LESEN_2"), QStringLiteral("q1"), QStringLiteral("c"));
            blockPage->session()->flush();
        } else {
            blockPage->confirmSubmit(true);
        }
        QQuickItem *onward = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((onward = dialogItem(page, QStringLiteral("examDaySubmitNoticeMain"))), 15000);
        QVERIFY(page.click(onward));
        QTRY_COMPARE(router.currentLocation(), attemptPath);
        QVERIFY(page.waitForFrame());
        QTest::qWait(100);
    }

    // After an action that changed what the server holds, each page shows the server's state
    // with its first load: the hub's card of a session whose blocks were all submitted offers
    // the result; after a release the notifications page opens on the new list (not the one the
    // hub read before), and a pull on the hub brings the bell's count up to date.
    void pagesShowTheServersStateAfterAnAction()
    {
        ExamDayPagesFixture app;
        Router &router = app.router();
        PageHarness::Options options;
        options.windowSize = QSize(1280, 800);
        PageHarness &page = app.page(options);
        show(page, router);
        QVERIFY(page.waitForItem(QStringLiteral("examDaySession_2"), 8000));
        auto *hub = controllerOf<ExamDayPageController>(page, QStringLiteral("examDayPage"));
        QVERIFY(hub);
        QTRY_COMPARE(hub->unreadCount(), 1);
        QCOMPARE(hub->cards().at(0).toMap().value(QStringLiteral("action")).toString(), QStringLiteral("start"));

        // The learner's exam, through the app's own repository.
        QString attemptId;
        submitEveryBlock(app, *hub, attemptId);
        if (QTest::currentTestFailed())
            return;

        app.api.control(QStringLiteral("/__control/exam-day/release"), {{"attemptId", attemptId}});
        hub->openNotifications();
        auto *notices
            = controllerOf<ExamDayNotificationsPageController>(page, QStringLiteral("examDayNotificationsPage"));
        QVERIFY(notices);
        QTRY_VERIFY(!notices->loading());
        QCOMPARE(notices->unreadCount(), 2);
        const int bellReads = app.api.requestCount(QStringLiteral("GET"), QStringLiteral("/api/me/notifications"));
        router.pop();
        QTRY_COMPARE(router.currentLocation(), QStringLiteral("/exam-day"));
        // The way back reads the bell again; that read is over before the server's answer
        // changes, so the answer below is the pull's.
        QTRY_VERIFY(app.api.requestCount(QStringLiteral("GET"), QStringLiteral("/api/me/notifications")) > bellReads);
        QVERIFY(app.api.waitForCalls());
        QTRY_COMPARE(hub->unreadCount(), 2);

        app.api.script({{"method", "GET"}, {"path", "/api/me/notifications"}, {"status", 200}, {"times", 1},
            {"body", QJsonObject{{"notifications", QJsonArray()}, {"unread", 7}}}});
        hub->refresh();
        QTRY_COMPARE(hub->unreadCount(), 7);
    }

    // The learner has sat the exam (its card offers the result) when the centre opens a fresh one
    // while the hub is shown: a pull shows it at once, the moment the pull ends, with the bell
    // counting its notice.
    void pullShowsTheServersListAtOnce()
    {
        ExamDayPagesFixture app;
        Router &router = app.router();
        PageHarness::Options options;
        options.windowSize = QSize(1280, 800);
        PageHarness &page = app.page(options);
        show(page, router);
        auto *hub = controllerOf<ExamDayPageController>(page, QStringLiteral("examDayPage"));
        QVERIFY(hub);
        QTRY_COMPARE(hub->unreadCount(), 1);
        QString attemptId;
        submitEveryBlock(app, *hub, attemptId);
        if (QTest::currentTestFailed())
            return;
        QTRY_COMPARE(cardShows(page, 0), QStringLiteral("Abgegeben / Ergebnis ansehen"));
        QTRY_COMPARE(runningDetachedTasks(ExamDayRepository::sessionsRefreshTask), 0);

        app.api.control(QStringLiteral("/__control/exam-day/open"),
            {{"sessionId", "s-fresh"}, {"name", QStringLiteral("Probeprüfung B1 – Herbst")}});
        hub->refresh();
        QVERIFY(hub->refreshing());
        QTRY_VERIFY(!hub->refreshing());
        QCOMPARE(hub->cards().at(0).toMap().value(QStringLiteral("sessionId")).toString(), QStringLiteral("s-fresh"));
        QCOMPARE(hub->unreadCount(), 2);
        QVERIFY(page.waitForFrame());
        QCOMPARE(cardShows(page, 0), QStringLiteral("Geöffnet / Prüfung starten"));
        QCOMPARE(cardShows(page, 1), QStringLiteral("Abgegeben / Ergebnis ansehen"));
        QCOMPARE(textOf(page, QStringLiteral("examDayUnreadCount")), QStringLiteral("2"));
    }

    // The hub entered with the sessions stored paints them at once; the server's list, which has
    // changed since (a fresh exam), follows as soon as it arrives, without a pull, and the bell
    // with it.
    void listFollowsTheServerAfterTheStoredOne()
    {
        ExamDayPagesFixture app;
        Router &router = app.router();
        PageHarness::Options options;
        options.windowSize = QSize(1280, 800);
        PageHarness &page = app.page(options);
        // A visit before: the list the server gave then is stored.
        const auto stored = test::awaitTask(app.container->read(examDayRepositoryProvider)->getSessions());
        QCOMPARE(stored.size(), 3);

        app.api.control(QStringLiteral("/__control/exam-day/open"),
            {{"sessionId", "s-fresh"}, {"name", QStringLiteral("Probeprüfung B1 – Herbst")}});
        // The server takes its time with the list (within the client's receive time-out).
        app.api.script({{"method", "GET"}, {"path", "/api/exams/sessions"}, {"delayMs", 3000}});
        show(page, router);
        auto *hub = controllerOf<ExamDayPageController>(page, QStringLiteral("examDayPage"));
        QVERIFY(hub);
        QCOMPARE(hub->cards().size(), 3);
        QCOMPARE(hub->cards().at(0).toMap().value(QStringLiteral("sessionId")).toString(), QStringLiteral("s-open"));

        QTRY_COMPARE(hub->cards().size(), 4);
        QCOMPARE(hub->cards().at(0).toMap().value(QStringLiteral("sessionId")).toString(), QStringLiteral("s-fresh"));
        QTRY_COMPARE(textOf(page, QStringLiteral("examDayUnreadCount")), QStringLiteral("2"));
        QVERIFY(page.waitForItem(QStringLiteral("examDaySession_3"), 8000));
    }

    // The centre releases a result while the hub is shown: the learner opens it from the hub's
    // card and comes back; the bell then counts the unread notifications the server holds (the
    // release's among them) without the notifications page being opened.
    void bellFollowsTheServerAfterTheResultPage()
    {
        ExamDayPagesFixture app;
        Router &router = app.router();
        PageHarness::Options options;
        options.windowSize = QSize(1280, 800);
        PageHarness &page = app.page(options);
        show(page, router);
        auto *hub = controllerOf<ExamDayPageController>(page, QStringLiteral("examDayPage"));
        QVERIFY(hub);
        QTRY_COMPARE(hub->unreadCount(), 1);
        QString attemptId;
        submitEveryBlock(app, *hub, attemptId);
        if (QTest::currentTestFailed())
            return;

        app.api.control(QStringLiteral("/__control/exam-day/release"), {{"attemptId", attemptId}});
        hub->openResult(attemptId);
        QVERIFY(page.waitForItem(QStringLiteral("examDayResultPage"), 8000));
        router.pop();
        QTRY_COMPARE(router.currentLocation(), QStringLiteral("/exam-day"));
        QTRY_COMPARE(hub->unreadCount(), 2);
        QCOMPARE(app.api.requestCount(QStringLiteral("POST"), QStringLiteral("/api/me/notifications/read")), 0);
    }

    // Lesen numbers its texts by their place, not by the paper's ids, and a pairing reads that
    // way; the save strip says "kept on this device, sent when connected" only once a save failed
    // for want of the server; after the server closed the block the time pill shows no time left
    // behind the notice.
    void lesenLabelsStripAndPillTellTheTruth()
    {
        ExamDayPagesFixture app;
        Router &router = app.router();
        PageHarness::Options options;
        options.windowSize = QSize(1280, 800);
        PageHarness &page = app.page(options);
        show(page, router);
        const QString attemptId = test::awaitTask(
            std::make_shared<ExamDayRepository>(app.api.client())->startSession(QStringLiteral("s-open")))
                                      .attemptId;
        router.go(QStringLiteral("/exam-day/attempt/%1/block/LESEN_SPRACHBAUSTEINE").arg(attemptId));
        auto *blockPage = controllerOf<ExamDayBlockPageController>(page, QStringLiteral("examDayBlockPage"));
        QVERIFY(blockPage);
        QTRY_COMPARE_WITH_TIMEOUT(blockPage->phaseName(), QStringLiteral("ready"), 8000);
        QQuickItem *text = page.waitForItem(QStringLiteral("readingText_1"), 8000);
        QVERIFY(text);
        QVERIFY(!page.findItem(QStringLiteral("readingText_t1")));
        QVERIFY(page.waitForFrame());
        QVERIFY(page.click(text));
        QVERIFY(page.click(QStringLiteral("readingTitle_a")));
        QTRY_COMPARE(blockPage->session()->answersFor(QStringLiteral("LESEN_1")), QJsonObject({{"t1", "a"}}));
        QTRY_COMPARE(textOf(page, QStringLiteral("readingTitleLinked_a")), QStringLiteral("Zugeordnet zu: 1"));
        QCOMPARE(textOf(page, QStringLiteral("examSaveStripText")), QStringLiteral("Speichern…"));

        // The server cannot be reached: now the change waits on this device.
        app.api.script(
            {{"method", "PUT"}, {"path", "/api/exams/attempts/:a/blocks/:b/answers"}, {"status", 503}, {"times", 1}});
        Q_EMIT qGuiApp->applicationStateChanged(Qt::ApplicationInactive);
        Q_EMIT qGuiApp->applicationStateChanged(Qt::ApplicationActive);
        QTRY_COMPARE(textOf(page, QStringLiteral("examSaveStripText")),
            QStringLiteral("Auf diesem Gerät gespeichert, wird bei Verbindung gesendet"));

        // The server closes the block: the next save is refused, and the pill shows no time left.
        QVERIFY(textOf(page, QStringLiteral("examTimePillText")) != QStringLiteral("00:00"));
        app.api.control(
            QStringLiteral("/__control/exam-day/block-duration"), {{"block", "LESEN_SPRACHBAUSTEINE"}, {"seconds", 0}});
        app.api.script(
            {{"method", "POST"}, {"path", "/api/exams/attempts/:a/blocks/:b/submit"}, {"delayMs", 1500}, {"times", 1}});
        Q_EMIT qGuiApp->applicationStateChanged(Qt::ApplicationInactive);
        Q_EMIT qGuiApp->applicationStateChanged(Qt::ApplicationActive);
        QTRY_VERIFY_WITH_TIMEOUT(blockPage->session()->isLocked(), 10000);
        QTRY_COMPARE(textOf(page, QStringLiteral("examTimePillText")), QStringLiteral("00:00"));
        QQuickItem *title = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((title = dialogItem(page, QStringLiteral("examDaySubmitNoticeTitle"))), 10000);
        QCOMPARE(textOf(page, QStringLiteral("examTimePillText")), QStringLiteral("00:00"));
        page.screenshot(QStringLiteral("exam_day_block_closed_notice_1280"));
        QVERIFY(page.click(dialogItem(page, QStringLiteral("examDaySubmitNoticeMain"))));
    }

    // Hören: once the recording plays, the card shows it playing, with its position and length.
    void hoerenCardShowsThePlayingRecording()
    {
        ExamDayPagesFixture app;
        Router &router = app.router();
        PageHarness::Options options;
        options.windowSize = QSize(1280, 800);
        PageHarness &page = app.page(options);
        auto player = std::make_shared<test::FakeAudioPlayback>();
        page.plugins().publish(platform::channels::audioPlayback, player);
        show(page, router);
        auto repository = std::make_shared<ExamDayRepository>(app.api.client());
        const QString attemptId = test::awaitTask(repository->startSession(QStringLiteral("s-open"))).attemptId;
        (void)test::awaitTask(repository->startBlock(attemptId, ExamBlockId::LesenSprachbausteine));
        (void)test::awaitTask(repository->submitBlock(attemptId, ExamBlockId::LesenSprachbausteine, {}));
        router.go(QStringLiteral("/exam-day/attempt/%1/block/HOEREN").arg(attemptId));
        QQuickItem *card = page.waitForItem(QStringLiteral("examHoerenCard"), 8000);
        QVERIFY(card);
        QCOMPARE(card->property("playing").toBool(), false);
        const QPointer<ExamHoerenBodyState> hoeren
            = page.findItem(QStringLiteral("examDayBlockPage"))->findChild<ExamHoerenBodyState *>();
        QVERIFY(hoeren);
        QTRY_VERIFY_WITH_TIMEOUT(player->isPlaying(), 15000);
        player->report(75'000, 150'000);
        QTRY_COMPARE(card->property("playing").toBool(), true);
        QCOMPARE(card->property("positionText").toString(), QStringLiteral("01:15"));
        QCOMPARE(card->property("durationText").toString(), QStringLiteral("02:30"));
        QCOMPARE(card->property("progress").toDouble(), 0.5);
        QCOMPARE(card->property("detailText").toString(),
            QStringLiteral("Wiedergabe läuft — keine Pause, keine Wiederholung"));
        page.screenshot(QStringLiteral("exam_day_block_hoeren_playing_1280"));
        player->finish();
        QTRY_COMPARE(card->property("playing").toBool(), false);
        // The page goes (and its playback lets go of the player) while the harness's plugins stand.
        router.go(QStringLiteral("/exam-day"));
        QTRY_VERIFY(!hoeren);
    }

    // A block opened with its time up: whichever body it has, it takes no input and says why,
    // until the automatic submission's notice.
    void everyBodyRefusesInputOnceTimeIsUp_data()
    {
        QTest::addColumn<QString>("block");
        QTest::addColumn<QString>("ready");
        QTest::newRow("Lesen") << "LESEN_SPRACHBAUSTEINE"
                               << "examLesenChips";
        QTest::newRow("Hören") << "HOEREN"
                               << "examHoerenCard";
        QTest::newRow("Schreiben") << "SCHREIBEN"
                                   << "examSchreibenBrief";
    }
    void everyBodyRefusesInputOnceTimeIsUp()
    {
        QFETCH(QString, block);
        QFETCH(QString, ready);
        ExamDayPagesFixture app;
        Router &router = app.router();
        PageHarness::Options options;
        options.windowSize = QSize(1280, 800);
        PageHarness &page = app.page(options);
        page.plugins().publish(platform::channels::audioPlayback, std::make_shared<test::FakeAudioPlayback>());
        show(page, router);
        auto repository = std::make_shared<ExamDayRepository>(app.api.client());
        const QString attemptId = test::awaitTask(repository->startSession(QStringLiteral("s-open"))).attemptId;
        for (const ExamBlockId earlier : {ExamBlockId::LesenSprachbausteine, ExamBlockId::Hoeren}) {
            if (examBlockWireId(earlier) == block)
                break;
            (void)test::awaitTask(repository->startBlock(attemptId, earlier));
            (void)test::awaitTask(repository->submitBlock(attemptId, earlier, {}));
        }
        app.api.control(QStringLiteral("/__control/exam-day/block-duration"), {{"block", block}, {"seconds", 0}});
        app.api.script(
            {{"method", "POST"}, {"path", "/api/exams/attempts/:a/blocks/:b/submit"}, {"delayMs", 2000}, {"times", 1}});
        router.go(QStringLiteral("/exam-day/attempt/%1/block/%2").arg(attemptId, block));
        QVERIFY(page.waitForItem(ready, 8000));
        QQuickItem *banner = page.findItem(QStringLiteral("examDayAnswersClosed"));
        QVERIFY(banner);
        QTRY_VERIFY(banner->isVisible());
        QVERIFY(!page.findItem(QStringLiteral("examDayBlockBody"))->isEnabled());
        auto *blockPage = controllerOf<ExamDayBlockPageController>(page, QStringLiteral("examDayBlockPage"));
        QVERIFY(blockPage);
        QVERIFY(!blockPage->answersOpen());
        QTRY_VERIFY_WITH_TIMEOUT(dialogItem(page, QStringLiteral("examDaySubmitNoticeTitle")), 10000);
        QVERIFY(page.click(dialogItem(page, QStringLiteral("examDaySubmitNoticeMain"))));
    }

    // Every exam-day page (the hub, the attempt, each block with its body) passes the layout
    // audit at four widths, light and dark, in the three languages.
    void layoutAudit_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<bool>("dark");
        QTest::addColumn<QString>("language");
        for (const int width : {360, 500, 800, 1280}) {
            for (const bool dark : {false, true}) {
                for (const QString &language : {QStringLiteral("de"), QStringLiteral("en"), QStringLiteral("fr")})
                    QTest::addRow("%d %s %s", width, dark ? "dark" : "light", qPrintable(language))
                        << width << dark << language;
            }
        }
    }
    void layoutAudit()
    {
        QFETCH(int, width);
        QFETCH(bool, dark);
        QFETCH(QString, language);
        ExamDayPagesFixture app;
        app.container->notifier(themeModeProvider).setThemeMode(dark ? ThemeMode::Dark : ThemeMode::Light);
        app.container->notifier(localeProvider).changeLocale(language);
        Router &router = app.router();
        PageHarness::Options options;
        options.windowSize = QSize(width, 800);
        PageHarness &page = app.page(options);
        m_translators.apply(language, &page.engine());
        page.plugins().publish(platform::channels::audioPlayback, std::make_shared<test::FakeAudioPlayback>());
        show(page, router);
        auto repository = std::make_shared<ExamDayRepository>(app.api.client());
        const QString attemptId = test::awaitTask(repository->startSession(QStringLiteral("s-open"))).attemptId;
        const QString attemptPath = QStringLiteral("/exam-day/attempt/") + attemptId;

        QStringList report;
        const auto audit = [&](const QString &name, const QString &ready) {
            QVERIFY2(page.waitForItem(ready, 8000), qPrintable(name));
            QTest::qWait(100);
            page.screenshot(
                QStringLiteral("layout_exam_day_%1_%2_%3_%4").arg(width).arg(dark ? "dark" : "light", language, name));
            // The floating button lies over the content that scrolls beneath it; the badge over its bell.
            const auto findings = test::auditLayout(page.rootItem(),
                {{QStringLiteral("examDaySubmitButton"), QStringLiteral("examDayNotificationsButton")}});
            if (!findings.isEmpty()) {
                report << name;
                for (const QString &line : test::describeFindings(findings).split(QLatin1Char('\n')))
                    qInfo().noquote() << name << line;
            }
        };
        audit(QStringLiteral("hub"), QStringLiteral("examDaySession_2"));
        router.go(attemptPath);
        audit(QStringLiteral("attempt"), QStringLiteral("examDayBlock_SCHREIBEN"));
        router.go(attemptPath + QStringLiteral("/block/LESEN_SPRACHBAUSTEINE"));
        audit(QStringLiteral("lesen"), QStringLiteral("examLesenChips"));
        (void)test::awaitTask(repository->submitBlock(attemptId, ExamBlockId::LesenSprachbausteine, {}));
        router.go(attemptPath + QStringLiteral("/block/HOEREN"));
        audit(QStringLiteral("hoeren"), QStringLiteral("examHoerenCard"));
        (void)test::awaitTask(repository->submitBlock(attemptId, ExamBlockId::Hoeren, {}));
        router.go(attemptPath + QStringLiteral("/block/SCHREIBEN"));
        audit(QStringLiteral("schreiben"), QStringLiteral("examSchreibenBrief"));
        // An attempt the backend does not know: both pages show their error view.
        router.go(QStringLiteral("/exam-day/attempt/nope"));
        audit(QStringLiteral("attempt_error"), QStringLiteral("examDayAttemptError"));
        router.go(QStringLiteral("/exam-day/attempt/nope/block/HOEREN"));
        audit(QStringLiteral("block_error"), QStringLiteral("examDayBlockError"));
        QVERIFY2(report.isEmpty(), qPrintable(QStringLiteral("layout faults on ") + report.join(QStringLiteral(", "))));
    }

    // Below the desktop width the Schreiben block's two segments, the chosen one on its tint, read
    // at 4.5:1 or more, light and dark.
    void schreibenSegmentsReadInBothThemes_data()
    {
        QTest::addColumn<bool>("dark");
        QTest::newRow("light") << false;
        QTest::newRow("dark") << true;
    }
    void schreibenSegmentsReadInBothThemes()
    {
        QFETCH(bool, dark);
        ExamDayPagesFixture app;
        Router &router = app.router();
        PageHarness::Options options;
        options.windowSize = QSize(360, 740);
        PageHarness &page = app.page(options);
        app.container->notifier(themeModeProvider).setThemeMode(dark ? ThemeMode::Dark : ThemeMode::Light);
        page.plugins().publish(platform::channels::audioPlayback, std::make_shared<test::FakeAudioPlayback>());
        show(page, router);
        auto repository = std::make_shared<ExamDayRepository>(app.api.client());
        const QString attemptId = test::awaitTask(repository->startSession(QStringLiteral("s-open"))).attemptId;
        const QString attemptPath = QStringLiteral("/exam-day/attempt/") + attemptId;
        // The blocks in their order: each opened (which starts it), the first two handed in.
        router.go(attemptPath + QStringLiteral("/block/LESEN_SPRACHBAUSTEINE"));
        QVERIFY(page.waitForItem(QStringLiteral("examLesenChips"), 8000));
        (void)test::awaitTask(repository->submitBlock(attemptId, ExamBlockId::LesenSprachbausteine, {}));
        router.go(attemptPath + QStringLiteral("/block/HOEREN"));
        QVERIFY(page.waitForItem(QStringLiteral("examHoerenCard"), 8000));
        (void)test::awaitTask(repository->submitBlock(attemptId, ExamBlockId::Hoeren, {}));
        router.go(attemptPath + QStringLiteral("/block/SCHREIBEN"));
        QQuickItem *segments = page.waitForItem(QStringLiteral("examSchreibenSegments"), 8000);
        QVERIFY(segments);
        QTRY_VERIFY(test::pageSettled(page.rootItem()));
        QVERIFY(page.waitForFrame());
        page.screenshot(QStringLiteral("exam_day_schreiben_segments_%1").arg(dark ? "dark" : "light"));
        const auto findings = test::auditContrast(segments);
        QVERIFY2(findings.isEmpty(), qPrintable(test::describeFindings(findings)));
        QCOMPARE(test::measureTextContrast(segments).size(), 2);
    }

    // No session planned: the empty state, which can still be pulled to refresh; twelve unread
    // notifications show as 12 on the badge.
    void hubEmptyStateAndBadge()
    {
        ExamDayPagesFixture app;
        app.api.script({{"method", "GET"}, {"path", "/api/exams/sessions"}, {"status", 200}, {"body", QJsonArray()}});
        app.api.script({{"method", "GET"}, {"path", "/api/me/notifications"}, {"status", 200},
            {"body", QJsonObject{{"notifications", QJsonArray()}, {"unread", 12}}}});
        Router &router = app.router();
        PageHarness::Options options;
        options.windowSize = QSize(360, 740);
        PageHarness &page = app.page(options);
        show(page, router);
        QVERIFY(page.waitForItem(QStringLiteral("examDayEmptyTitle"), 8000));
        QTRY_COMPARE(textOf(page, QStringLiteral("examDayUnreadCount")), QStringLiteral("12"));
        page.screenshot(QStringLiteral("exam_day_hub_empty_360"));

        auto *hub = controllerOf<ExamDayPageController>(page, QStringLiteral("examDayPage"));
        QVERIFY(hub);
        const int reads = app.api.requestCount(QStringLiteral("GET"), QStringLiteral("/api/exams/sessions"));
        QQuickItem *scroll = page.findItem(QStringLiteral("examDayScroll"));
        QVERIFY(scroll->property("contentHeight").toDouble() > scroll->height());
        hub->refresh();
        QVERIFY(hub->refreshing());
        QTRY_VERIFY(!hub->refreshing());
        QVERIFY(app.api.requestCount(QStringLiteral("GET"), QStringLiteral("/api/exams/sessions")) > reads);
    }

    // At 360 px: one column, the header above it.
    void hubNarrow()
    {
        ExamDayPagesFixture app;
        Router &router = app.router();
        PageHarness::Options options;
        options.windowSize = QSize(360, 740);
        PageHarness &page = app.page(options);
        show(page, router);
        QQuickItem *first = page.waitForItem(QStringLiteral("examDaySession_0"), 8000);
        QQuickItem *second = page.waitForItem(QStringLiteral("examDaySession_1"), 8000);
        QVERIFY(first && second);
        QTRY_VERIFY(second->y() > first->y() + first->height());
        page.screenshot(QStringLiteral("exam_day_hub_360"));

        // The attempt: the block's button spans the card under its text.
        const QString attemptId = test::awaitTask(
            std::make_shared<ExamDayRepository>(app.api.client())->startSession(QStringLiteral("s-open")))
                                      .attemptId;
        router.go(QStringLiteral("/exam-day/attempt/") + attemptId);
        QQuickItem *lesen = page.waitForItem(QStringLiteral("examDayBlock_LESEN_SPRACHBAUSTEINE"), 8000);
        QVERIFY(lesen);
        QTRY_VERIFY(childNamed(lesen, QStringLiteral("examDayBlockOpen"))
            && childNamed(lesen, QStringLiteral("examDayBlockOpen"))->isVisible());
        QVERIFY(!childNamed(lesen, QStringLiteral("examDayBlockOpenSide"))->isVisible());
        page.screenshot(QStringLiteral("exam_day_attempt_360"));
    }
};

QTEST_MAIN(TestExamDayPages)
#include "tst_exam_day_pages.moc"
