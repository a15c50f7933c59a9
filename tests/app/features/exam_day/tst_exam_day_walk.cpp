// One learner's whole exam over the stand-in backend, through the pages as the app shows them:
// the hub's "Prüfung starten", each block opened from the attempt page after its confirmation,
// answered and handed in with "Block abgeben", the three spoken Teile typed and sent (no speech
// recognition on this desktop), the finished attempt offering its result, and once the centre has
// released it, its notification opening the result page.

#include "core/localization/l10n/app_localizations.h"
#include "core/router/app_router.h"
#include "core/router/root_navigator.h"
#include "core/router/router.h"
#include "core/utils/run_detached.h"
#include "features/exam_day/data/repositories/exam_day_repository.h"
#include "features/exam_day/domain/providers/exam_day_providers.h"
#include "features/exam_day/presentation/controllers/exam_block_body_states.h"
#include "features/exam_day/presentation/controllers/exam_day_block_page_controller.h"
#include "features/exam_day/presentation/controllers/exam_day_page_controller.h"
#include "features/exam_day/presentation/controllers/exam_day_speaking_page_controller.h"
#include "main/app_features.h"
#include "main/app_main.h"

#include "exam_day_page_support.h"

#include "../standin_api.h"
#include "support/fake_audio_playback.h"
#include "support/page_harness.h"

#include <QJsonArray>
#include <QQuickItem>
#include <QTest>

using namespace vesk;
using vesk::test::PageHarness;

namespace {

// The app over the stand-in with the router and the page harness the walk shows its pages in; at
// the end the blocks' and the speaking page's work, the hub's and the result's refreshes and the
// calls still under way end while the harness's stores are still there.
struct WalkRig : test::ExamDayStandinApp {
    WalkRig()
        : ExamDayStandinApp(QStringLiteral("tst_exam_day_walk"),
            {QStringLiteral("exam-day session opening"), QStringLiteral("exam-day answers save"),
                QStringLiteral("exam-day block submission"), QStringLiteral("exam-day speaking send"),
                QStringLiteral("exam-day speaking microphone"), ExamDayRepository::sessionsRefreshTask,
                ExamDayRepository::resultRefreshTask})
    {
    }

    // The repository the pages use.
    [[nodiscard]] std::shared_ptr<ExamDayRepository> repository() const
    {
        return container->read(examDayRepositoryProvider);
    }

    // The answers of the block's submission as the server received them.
    QJsonObject submittedAnswers(const QString &attemptId, const QString &block)
    {
        const QString path = QStringLiteral("/api/exams/attempts/%1/blocks/%2/submit").arg(attemptId, block);
        for (const auto &request : api.requests()) {
            const QJsonObject object = request.toObject();
            if (object.value(QStringLiteral("method")).toString() == QStringLiteral("POST")
                && object.value(QStringLiteral("path")).toString() == path)
                return object.value(QStringLiteral("body")).toObject().value(QStringLiteral("answers")).toObject();
        }
        return {};
    }
};

QQuickItem *walkChild(QQuickItem *root, const QString &name)
{
    if (!root)
        return nullptr;
    if (root->objectName() == name)
        return root;
    for (QQuickItem *child : root->childItems()) {
        if (QQuickItem *found = walkChild(child, name))
            return found;
    }
    return nullptr;
}

// The first shown item of that name: a page on its way out may still hold one that is not.
QQuickItem *walkVisible(QQuickItem *root, const QString &name)
{
    if (!root || !root->isVisible())
        return nullptr;
    if (root->objectName() == name)
        return root;
    for (QQuickItem *child : root->childItems()) {
        if (QQuickItem *found = walkVisible(child, name))
            return found;
    }
    return nullptr;
}

// An item anywhere in the window (a dialog's stand in the overlay), once it is shown and has
// stopped moving (a dialog places itself by its height, known after its texts are laid out).
QQuickItem *walkShown(PageHarness &page, const QString &name, int timeoutMs = 15000)
{
    QPointF last(-1, -1);
    int steady = 0;
    for (int waited = 0; waited < timeoutMs; waited += 20) {
        QQuickItem *found = walkVisible(page.window().contentItem(), name);
        if (found && found->isVisible() && found->opacity() > 0.99) {
            const QPointF now = found->mapToScene(QPointF(0, 0));
            steady = std::exchange(last, now) == now ? steady + 1 : 0;
            if (steady >= 3)
                return found;
        }
        QTest::qWait(20);
    }
    return nullptr;
}

template <typename T> T *walkState(PageHarness &page, const QString &pageName)
{
    QQuickItem *item = page.waitForItem(pageName, 8000);
    return item ? item->findChild<T *>() : nullptr;
}

} // namespace

class TestExamDayWalk : public QObject {
    Q_OBJECT

    LanguageTranslators m_translators;

private Q_SLOTS:
    void init() { m_translators.apply(QStringLiteral("de")); }

    void wholeExamAsALearner()
    {
        WalkRig rig;
        Router &router = rig.router(QStringLiteral("/exam-day"));
        PageHarness &page = rig.page();
        auto player = std::make_shared<test::FakeAudioPlayback>();
        page.plugins().publish(platform::channels::audioPlayback, player);
        QVERIFY2(page.loadInline("import QtQuick\nimport Vesk\nItem {\n    property alias router: view.router\n"
                                 "    RouterView { id: view; anchors.fill: parent }\n"
                                 "    VkSnackBarView { anchors.fill: parent }\n}\n",
                     {{"router", QVariant::fromValue(&router)}}),
            qPrintable(page.errors()));
        rootNavigator().attach(&router);

        // The hub: the open session starts.
        QQuickItem *session = page.waitForItem(QStringLiteral("examDaySession_0"), 8000);
        QVERIFY(session);
        QQuickItem *start = walkChild(session, QStringLiteral("examDaySessionOpen"));
        QCOMPARE(start->property("label").toString(), QStringLiteral("Prüfung starten"));
        QVERIFY(page.click(start));
        const QString attemptPrefix = QStringLiteral("/exam-day/attempt/");
        QTRY_VERIFY_WITH_TIMEOUT(router.currentLocation().startsWith(attemptPrefix), 8000);
        const QString attemptPath = router.currentLocation();
        const QString attemptId = attemptPath.mid(attemptPrefix.size());
        QVERIFY(!attemptId.isEmpty() && !attemptId.contains(QLatin1Char('/')));

        // Each block from its card: the confirmation, the body answered, handed in, back.
        const auto openBlock = [&](const QString &wireId) {
            // The cards are made anew when the attempt is read again on the way back, and the list
            // may still move them then: a tap that met the list moving is made again.
            const auto openSide = [&] {
                return walkVisible(walkVisible(page.window().contentItem(), QStringLiteral("examDayBlock_") + wireId),
                    QStringLiteral("examDayBlockOpenSide"));
            };
            QQuickItem *confirm = nullptr;
            for (int tap = 0; tap < 3 && !confirm; ++tap) {
                QTRY_VERIFY_WITH_TIMEOUT(openSide(), 15000);
                QVERIFY(page.waitForFrame());
                QVERIFY(page.click(openSide()));
                confirm = walkShown(page, QStringLiteral("examDayStartConfirm"), 5000);
            }
            QVERIFY(confirm);
            QVERIFY(page.click(confirm));
            auto *block = walkState<ExamDayBlockPageController>(page, QStringLiteral("examDayBlockPage"));
            QVERIFY(block);
            QTRY_COMPARE_WITH_TIMEOUT(block->phaseName(), QStringLiteral("ready"), 8000);
        };
        const auto handIn = [&] {
            QVERIFY(page.click(QStringLiteral("examDaySubmitButton")));
            QQuickItem *confirm = walkShown(page, QStringLiteral("examDaySubmitConfirmMain"));
            QVERIFY(confirm);
            QVERIFY(page.click(confirm));
            QQuickItem *title = walkShown(page, QStringLiteral("examDaySubmitNoticeTitle"));
            QVERIFY(title);
            QCOMPARE(title->property("text").toString(), QStringLiteral("Block abgegeben"));
            QQuickItem *onward = nullptr;
            QTRY_VERIFY((onward = walkShown(page, QStringLiteral("examDaySubmitNoticeMain")))
                && onward->property("label").toString() == QStringLiteral("Weiter"));
            QVERIFY(page.click(onward));
            QTRY_COMPARE(router.currentLocation(), attemptPath);
        };

        openBlock(QStringLiteral("LESEN_SPRACHBAUSTEINE"));
        if (QTest::currentTestFailed())
            return;
        auto *lesen = walkState<ExamLesenBodyState>(page, QStringLiteral("examDayBlockPage"));
        QVERIFY(lesen);
        QTRY_COMPARE(lesen->tabs().size(), 5);
        lesen->tapText(QStringLiteral("t1"));
        lesen->tapTitle(QStringLiteral("a"));
        lesen->setSelectedTab(1);
        lesen->chooseOption(QStringLiteral("q1"), QStringLiteral("b"));
        lesen->setSelectedTab(2);
        lesen->tapSituation(QStringLiteral("s1"));
        lesen->tapAnnouncement(QStringLiteral("x"));
        lesen->setSelectedTab(3);
        lesen->chooseGap(QStringLiteral("1"), QStringLiteral("a"));
        handIn();
        if (QTest::currentTestFailed())
            return;

        // Hören: the first recording plays after its lead-in; the learner answers and hands in.
        openBlock(QStringLiteral("HOEREN"));
        if (QTest::currentTestFailed())
            return;
        auto *hoeren = walkState<ExamHoerenBodyState>(page, QStringLiteral("examDayBlockPage"));
        QVERIFY(hoeren);
        QTRY_VERIFY_WITH_TIMEOUT(player->isPlaying(), 20000);
        hoeren->answer(QStringLiteral("1"), QStringLiteral("+"));
        hoeren->answer(QStringLiteral("2"), QStringLiteral("-"));
        player->finish();
        handIn();
        if (QTest::currentTestFailed())
            return;

        // Schreiben.
        openBlock(QStringLiteral("SCHREIBEN"));
        if (QTest::currentTestFailed())
            return;
        QObject *field = nullptr;
        QTRY_VERIFY((field = page.findObject(QStringLiteral("writingTextField"))));
        const QString letter = QStringLiteral("Sehr geehrte Frau Yilmaz, ich interessiere mich für die Wohnung.");
        field->setProperty("text", letter);
        QTRY_COMPARE(page.findObject(QStringLiteral("examSaveStripCounter"))->property("text").toString(),
            QStringLiteral("10 Wörter"));
        handIn();
        if (QTest::currentTestFailed())
            return;

        // Sprechen: the three Teile typed and sent, one after the other.
        QQuickItem *speakingEntry = page.waitForItem(QStringLiteral("examDaySpeakingEntry"), 8000);
        QVERIFY(speakingEntry);
        QVERIFY(page.click(speakingEntry));
        auto *speaking = walkState<ExamDaySpeakingPageController>(page, QStringLiteral("examDaySpeakingPage"));
        QVERIFY(speaking);
        QTRY_VERIFY_WITH_TIMEOUT(speaking->ready(), 8000);
        QVERIFY(page.waitForItem(QStringLiteral("examDaySpeakingTypedPanel")));
        for (const int teil : {1, 2, 3}) {
            QCOMPARE(speaking->currentTeil(), teil);
            QVERIFY(page.typeText(QStringLiteral("examDaySpeakingTypedField"),
                QStringLiteral("Das habe ich in Teil %1 gesagt.").arg(teil)));
            QVERIFY(page.click(QStringLiteral("examDaySpeakingSendTyped")));
            QQuickItem *send = walkShown(page, QStringLiteral("examDaySpeakingReviewMain"));
            QVERIFY(send);
            QVERIFY(page.click(send));
            QTRY_VERIFY(speaking->isSent(teil));
            QTRY_VERIFY(!speaking->sending());
        }
        QVERIFY(!page.findItem(QStringLiteral("examDaySpeakingTypedPanel"))->isVisible());
        page.screenshot(QStringLiteral("exam_day_walk_speaking_done"));
        QVERIFY(page.click(walkChild(page.findItem(QStringLiteral("examDaySpeakingPage")), "vkModuleBack")));
        QTRY_COMPARE(router.currentLocation(), attemptPath);

        // The attempt offers its result; the server has every answer given.
        QQuickItem *result = walkShown(page, QStringLiteral("examDayAttemptResult"));
        QVERIFY(result);
        page.screenshot(QStringLiteral("exam_day_walk_attempt_done"));
        const ExamAttempt attempt = test::awaitTask(rig.repository()->getAttempt(attemptId));
        QVERIFY(attempt.submittedAt.has_value());
        for (const ExamBlockView &block : attempt.blocks)
            QCOMPARE(block.state, ExamBlockState::Submitted);
        const QJsonObject lesenAnswers = rig.submittedAnswers(attemptId, QStringLiteral("LESEN_SPRACHBAUSTEINE"));
        QCOMPARE(lesenAnswers.value(QStringLiteral("LESEN_1")).toObject(), (QJsonObject{{"t1", "a"}}));
        QCOMPARE(lesenAnswers.value(QStringLiteral("LESEN_2")).toObject(), (QJsonObject{{"q1", "b"}}));
        QCOMPARE(lesenAnswers.value(QStringLiteral("LESEN_3")).toObject(), (QJsonObject{{"s1", "x"}}));
        QCOMPARE(lesenAnswers.value(QStringLiteral("SPRACHBAUSTEINE_1")).toObject(), (QJsonObject{{"1", "a"}}));
        QCOMPARE(rig.submittedAnswers(attemptId, QStringLiteral("HOEREN")).value(QStringLiteral("HOEREN_1")).toObject(),
            (QJsonObject{{"1", "+"}, {"2", "-"}}));
        QCOMPARE(rig.submittedAnswers(attemptId, QStringLiteral("SCHREIBEN"))
                     .value(QStringLiteral("SCHREIBEN_1"))
                     .toObject()
                     .value(QStringLiteral("text"))
                     .toString(),
            letter);
        int spoken = 0;
        for (const auto &request : rig.api.requests()) {
            const QJsonObject object = request.toObject();
            if (object.value(QStringLiteral("path")).toString()
                == QStringLiteral("/api/exams/attempts/%1/speaking").arg(attemptId))
                ++spoken;
        }
        QCOMPARE(spoken, 3);

        // Back on the hub: the list shows the device's copy first and is read again behind it,
        // so the second pull to refresh shows the session finished, with its result to open.
        router.pop();
        QTRY_COMPARE(router.currentLocation(), QStringLiteral("/exam-day"));
        auto *hub = walkState<ExamDayPageController>(page, QStringLiteral("examDayPage"));
        QVERIFY(hub);
        const auto settled = [&] {
            return !hub->refreshing() && runningDetachedTasks(ExamDayRepository::sessionsRefreshTask) == 0
                && !hub->cards().isEmpty();
        };
        for (int pull = 0; pull < 2; ++pull) {
            QTRY_VERIFY_WITH_TIMEOUT(settled(), 8000);
            hub->refresh();
        }
        QTRY_COMPARE_WITH_TIMEOUT(
            hub->cards().at(0).toMap().value(QStringLiteral("action")).toString(), QStringLiteral("result"), 8000);
        page.screenshot(QStringLiteral("exam_day_walk_hub_done"));

        // The centre releases the result: the notification tells of it and opens the result.
        QVERIFY(rig.api.control(QStringLiteral("/__control/exam-day/release"), QJsonObject{{"attemptId", attemptId}})
                    .toObject()
                    .value(QStringLiteral("ok"))
                    .toBool());
        // The hub beneath keeps the list it read for its badge before the release and reads it
        // again when the learner comes back from the notifications: as that return does.
        rig.container->invalidate(examNotificationsProvider);
        router.go(QStringLiteral("/exam-day/notifications"));
        // The cards are made anew when the list arrives: each look finds them again.
        const auto firstTitle = [&] {
            QQuickItem *title = walkChild(
                page.findItem(QStringLiteral("examDayNotification_0")), QStringLiteral("examDayNotificationTitle"));
            return title ? title->property("text").toString() : QString();
        };
        QTRY_COMPARE_WITH_TIMEOUT(firstTitle(), QStringLiteral("Ihr Ergebnis ist verfügbar"), 8000);
        QVERIFY(page.waitForFrame());
        QVERIFY(page.click(QStringLiteral("examDayNotification_0")));
        QTRY_COMPARE_WITH_TIMEOUT(
            router.currentLocation(), QStringLiteral("/exam-day/attempt/%1/result").arg(attemptId), 8000);
        QQuickItem *outcome = page.waitForItem(QStringLiteral("examDayResultOutcome"), 8000);
        QVERIFY(outcome);
        QTRY_VERIFY(walkChild(outcome, QStringLiteral("examDayResultOutcomeText")));
        QVERIFY(!walkChild(outcome, QStringLiteral("examDayResultOutcomeText"))->property("text").toString().isEmpty());
        page.screenshot(QStringLiteral("exam_day_walk_result"));
    }
};

QTEST_MAIN(TestExamDayWalk)
#include "tst_exam_day_walk.moc"
