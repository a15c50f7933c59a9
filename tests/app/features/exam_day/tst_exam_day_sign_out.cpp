// The exam-day pages across the end of a session, in the running app over the stand-in: with the
// hub, an attempt's page or a block shown, the learner signs out from the sidebar, or the server
// ends the session (a refused token refresh). From then on the app asks the server nothing; a
// block's answer the server has not got stays on the device.

#include "features/exam_day/data/repositories/exam_day_repository.h"
#include "features/exam_day/domain/providers/exam_day_providers.h"
#include "features/exam_day/presentation/controllers/exam_block_body_states.h"
#include "features/exam_day/presentation/controllers/exam_day_attempt_page_controller.h"
#include "features/exam_day/presentation/controllers/exam_day_block_page_controller.h"
#include "features/exam_day/presentation/controllers/exam_day_page_controller.h"
#include "plugins/lazy_audio_playback_plugin.h"
#include "vesk/platform/channels.h"

#include "../signed_in_app.h"
#include "support/await_task.h"
#include "support/page_harness.h"

#include <QGuiApplication>
#include <QJsonArray>
#include <QQuickItem>
#include <QTest>

using namespace vesk;

// Named, not anonymous: the folder's tests are compiled together, several to a unit.
namespace exam_day_sign_out {

// Each page is reached through the one before it: the hub opens the attempt, and the block is
// pushed over the attempt, so a row for the block runs the attempt's steps too.
enum class Page { hub, attempt, block };
enum class Ending { sidebar, server };

// Waits up to 10 s for the page's item, then takes its first descendant of type C. The result is
// null when the item never appears or holds no such object, so callers check it before use. The
// object belongs to the page's item and must not be deleted here.
template <typename C> C *controllerOf(test::SignedInApp &app, const QString &pageName)
{
    QQuickItem *item = app.page().waitForItem(pageName, 10000);
    return item ? item->findChild<C *>() : nullptr;
}

} // namespace exam_day_sign_out

// QTest stores row values by metatype, so both enums are declared. The macro specialises a Qt
// template and therefore stands outside the namespace, with full names.
Q_DECLARE_METATYPE(exam_day_sign_out::Page)
Q_DECLARE_METATYPE(exam_day_sign_out::Ending)

class TestExamDaySignOut : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void nothingAskedAfterTheSessionEnds_data()
    {
        using namespace exam_day_sign_out;
        // Column names and types must match the QFETCH lines of the test, which look the values up
        // by name.
        QTest::addColumn<Page>("page");
        QTest::addColumn<Ending>("ending");
        QTest::newRow("hub, sidebar sign-out") << Page::hub << Ending::sidebar;
        QTest::newRow("hub, refused refresh") << Page::hub << Ending::server;
        QTest::newRow("attempt, sidebar sign-out") << Page::attempt << Ending::sidebar;
        QTest::newRow("attempt, refused refresh") << Page::attempt << Ending::server;
        QTest::newRow("block with an unsaved answer, sidebar sign-out") << Page::block << Ending::sidebar;
        // The answer is tapped in for both block rows; they differ only in how the session ends.
        QTest::newRow("block, refused refresh of a save") << Page::block << Ending::server;
    }

    // Builds up the wanted page, lets its loading come to rest, ends the session, then reads the
    // request log from a marker request onwards. Anything still under way before the end could be
    // logged after the marker and fail the test wrongly, hence the many waits.
    void nothingAskedAfterTheSessionEnds()
    {
        using namespace exam_day_sign_out;
        QFETCH(Page, page);
        QFETCH(Ending, ending);
        test::SignedInApp app(QStringLiteral("tst_exam_day_sign_out"),
            {ExamDayRepository::sessionsRefreshTask, QStringLiteral("exam-day session opening"),
                QStringLiteral("exam-day answers save")});
        QVERIFY2(app.load(), qPrintable(app.page().errors()));
        app.router().go(QStringLiteral("/exam-day"));
        QVERIFY(app.page().waitForItem(QStringLiteral("examDaySession_0"), 10000));
        auto *hub = controllerOf<ExamDayPageController>(app, QStringLiteral("examDayPage"));
        QVERIFY(hub);
        QTRY_VERIFY_WITH_TIMEOUT(hub->unreadCount() > 0, 10000);
        QVERIFY(app.settled());

        // Stays null in the hub rows; it is used below only where the page is the attempt.
        ExamDayAttemptPageController *attempt = nullptr;
        QString attemptId;
        ExamLesenBodyState *lesen = nullptr;
        if (page != Page::hub) {
            hub->open(QStringLiteral("s-open"));
            attempt = controllerOf<ExamDayAttemptPageController>(app, QStringLiteral("examDayAttemptPage"));
            QVERIFY(attempt);
            QTRY_VERIFY_WITH_TIMEOUT(!attempt->blocks().isEmpty(), 10000);
            QVERIFY(app.settled());
            // Copied now: the block's route needs it, and so does the look into the device's
            // storage after the session has ended, which then does not depend on the controller.
            attemptId = attempt->attemptId();
        }
        if (page == Page::block) {
            app.router().pushNamed(QStringLiteral("examDayBlock"),
                {{QStringLiteral("attemptId"), attemptId},
                    {QStringLiteral("block"), QStringLiteral("LESEN_SPRACHBAUSTEINE")}});
            auto *block = controllerOf<ExamDayBlockPageController>(app, QStringLiteral("examDayBlockPage"));
            QVERIFY(block);
            QTRY_COMPARE_WITH_TIMEOUT(block->phaseName(), QStringLiteral("ready"), 10000);
            QVERIFY(app.page().waitForItem(QStringLiteral("examLesenChips"), 10000));
            // The page's item was already waited for through its controller, so it is looked up
            // here without another wait.
            lesen = app.page().findItem(QStringLiteral("examDayBlockPage"))->findChild<ExamLesenBodyState *>();
            QVERIFY(lesen);
            QVERIFY(app.settled());
            QVERIFY(app.callsEnded());
            // An answer the server has not got yet.
            lesen->tapText(QStringLiteral("t1"));
            // The two taps together make one answer, text t1 with title a; the storage check after
            // the session's end looks for t1.
            lesen->tapTitle(QStringLiteral("a"));
        }
        // The hub's refresh runs detached from any page, so it is waited for by its task name.
        QTRY_COMPARE_WITH_TIMEOUT(runningDetachedTasks(ExamDayRepository::sessionsRefreshTask), 0, 10000);
        // What the pages asked for has arrived: what follows the session's end is its own.
        QVERIFY(app.callsEnded());

        // The request after which nothing may follow: the logout for the sidebar, the token
        // refresh for the server's ending. In the hub row, for example, the refused GET of the
        // sessions comes before the refresh and so does not count.
        QString marker = test::SignedInApp::logoutRequest;
        if (ending == Ending::sidebar) {
            QVERIFY(app.page().click(QStringLiteral("vkSidebarLogout")));
        } else {
            marker = test::SignedInApp::refreshRequest;
            if (page == Page::hub) {
                // The refusal has to be in place before the call that is meant to meet it.
                app.refuseSessionAt(QStringLiteral("GET"), QStringLiteral("/api/exams/sessions"));
                hub->refresh();
            } else if (page == Page::attempt) {
                app.refuseSessionAt(QStringLiteral("GET"), QStringLiteral("/api/exams/attempts/:attemptId"));
                attempt->retry();
            } else {
                // The application goes to the background: the block saves what it has.
                app.refuseSessionAt(QStringLiteral("PUT"), QStringLiteral("/api/exams/attempts/:a/blocks/:b/answers"));
                // Only the signal is sent. The application's real state does not change, so this
                // reaches what listens to the signal, not code that asks for the current state.
                Q_EMIT qGuiApp->applicationStateChanged(Qt::ApplicationInactive);
            }
        }
        // An empty text means the end was reached; otherwise the text becomes the failure message.
        const QString waited = app.waitForTheSessionsEnd();
        QVERIFY2(waited.isEmpty(), qPrintable(waited));

        if (page == Page::block) {
            const auto kept = app.container()
                                  .read(examAnswersStorageProvider)
                                  ->read(attemptId, QStringLiteral("LESEN_SPRACHBAUSTEINE"));
            QVERIFY(kept);
            // The quotes are part of the search, so only the whole string matches: "t10" would not
            // pass for "t1".
            QVERIFY2(QJsonDocument(exam_answers::toJson(*kept)).toJson().contains("\"t1\""),
                QJsonDocument(exam_answers::toJson(*kept)).toJson().constData());
        }

        const QStringList after = app.sentAfter(marker);
        QVERIFY2(after.isEmpty(), qPrintable(after.join(QStringLiteral(", "))));
    }

    // A Hören Teil plays (the host's real player, the stand-in's recording) when the learner
    // signs out from the sidebar: the sound stops as the sign-out begins, and after the logout
    // nothing is asked, the recording neither (a player that stood ready would fetch it again).
    void nothingAskedAfterASignOutWhileATeilPlays()
    {
        using namespace exam_day_sign_out;
        // Without the variable the test fails rather than being skipped.
        QVERIFY2(
            qEnvironmentVariableIsSet("PULSE_SERVER"), "needs the PulseAudio null sink that the test runner starts");
        test::SignedInApp app(QStringLiteral("tst_exam_day_sign_out"),
            {ExamDayRepository::sessionsRefreshTask, QStringLiteral("exam-day session opening"),
                QStringLiteral("exam-day answers save"), QStringLiteral("exam-day block load")});
        // Published before the app loads, so that the real player is in place before any page is
        // opened.
        app.page().plugins().publish(platform::channels::audioPlayback,
            std::make_shared<host::LazyAudioPlaybackPlugin>(host::mediaLibraryLoader()));
        QVERIFY2(app.load(), qPrintable(app.page().errors()));
        app.router().go(QStringLiteral("/exam-day"));
        QVERIFY(app.page().waitForItem(QStringLiteral("examDaySession_0"), 10000));
        auto *hub = controllerOf<ExamDayPageController>(app, QStringLiteral("examDayPage"));
        QVERIFY(hub);
        QVERIFY(app.settled());
        hub->open(QStringLiteral("s-open"));
        auto *attempt = controllerOf<ExamDayAttemptPageController>(app, QStringLiteral("examDayAttemptPage"));
        QVERIFY(attempt);
        QTRY_VERIFY_WITH_TIMEOUT(!attempt->blocks().isEmpty(), 10000);
        QVERIFY(app.settled());
        const QString attemptId = attempt->attemptId();
        // Lesen and Sprachbausteine are started and handed in without answers straight through the
        // repository, so the attempt is past that block when HOEREN opens.
        const auto repository = app.container().read(examDayRepositoryProvider);
        (void)test::awaitTask(repository->startBlock(attemptId, ExamBlockId::LesenSprachbausteine));
        (void)test::awaitTask(repository->submitBlock(attemptId, ExamBlockId::LesenSprachbausteine, {}));

        app.router().pushNamed(QStringLiteral("examDayBlock"),
            {{QStringLiteral("attemptId"), attemptId}, {QStringLiteral("block"), QStringLiteral("HOEREN")}});
        auto *block = controllerOf<ExamDayBlockPageController>(app, QStringLiteral("examDayBlockPage"));
        QVERIFY(block);
        QTRY_COMPARE_WITH_TIMEOUT(block->phaseName(), QStringLiteral("ready"), 10000);
        ExamHoerenBodyState *hoeren = nullptr;
        // The assignment sits inside the retried condition: each try searches again, and the
        // pointer found last stays in the variable.
        QTRY_VERIFY_WITH_TIMEOUT(
            (hoeren = app.page().findItem(QStringLiteral("examDayBlockPage"))->findChild<ExamHoerenBodyState *>()),
            10000);
        // After the lead-in of 10 s, Teil 1 plays.
        QTRY_VERIFY_WITH_TIMEOUT(hoeren->playingHere() && hoeren->playback()->positionMs() > 300, 30000);
        // The grant identifies this recording's requests later. It is read while the Teil plays;
        // with no current URL the query is empty and the next check fails.
        const QString grant = QUrl(hoeren->playback()->currentUrl().value_or(QString())).query();
        QVERIFY(grant.startsWith(QLatin1String("sig=")));
        QVERIFY(app.callsEnded());
        // Requests up to this count belong to the playing itself. With 3 logged before the click,
        // the loop below starts at index 3, the first one made after it.
        const qsizetype mediaBefore = app.api.defaultScopeRequests().size();

        QVERIFY(app.page().click(QStringLiteral("vkSidebarLogout")));
        const QString waited = app.waitForTheSessionsEnd();
        QVERIFY2(waited.isEmpty(), qPrintable(waited));

        // Not const: matching media requests are added below, so one check covers both logs.
        QStringList after = app.sentAfter(test::SignedInApp::logoutRequest);
        // The recording lies outside the test's scope, where the grant's path leads.
        const QJsonArray media = app.api.defaultScopeRequests();
        for (qsizetype i = mediaBefore; i < media.size(); ++i) {
            const QJsonObject request = media.at(i).toObject();
            // The logged signature is put back into the form of the URL's query: a sig of abc
            // gives "sig=abc", equal to the grant only for this recording. Other requests in that
            // shared scope are passed over.
            if (QStringLiteral("sig=") + request.value(QStringLiteral("query")).toObject().value("sig").toString()
                == grant)
                after << request.value(QStringLiteral("method")).toString() + QLatin1Char(' ')
                        + request.value(QStringLiteral("path")).toString();
        }
        QVERIFY2(after.isEmpty(), qPrintable(after.join(QStringLiteral(", "))));
    }
};

// The Q_OBJECT class is defined in this source file, so its moc output has to be included after
// it.
QTEST_MAIN(TestExamDaySignOut)
#include "tst_exam_day_sign_out.moc"
