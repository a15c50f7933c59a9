// The writing pages on a clock the test moves, over the stand-in: the countdown of the timed
// writing page (from the card's minutes until the task is there, then from the task's; none for
// 0 minutes; at 0 the text is sent once, an empty text is refused and the page stays), the
// preparation's end and its leaving; and work that ends after its page was left: a countdown
// ending while the learner is in another branch closes only its own page, a press followed by
// "Beenden" while the token or the task is still read, and a sign-out while the text is on its
// way, after which nothing is registered, written or polled.

#include "core/localization/l10n/app_localizations.h"
#include "core/router/root_navigator.h"
#include "core/router/router.h"
#include "core/shell/shell_nav_items.h"
#include "core/storage/ov_secure_storage.h"
#include "core/storage/writing_attempts_local_storage.h"
#include "core/utils/run_detached.h"
#include "features/writing/data/local/writing_exercise_local_storage.h"
#include "features/writing/data/local/writing_teils_local_storage.h"
#include "features/writing/domain/writing_providers.h"
#include "features/writing/presentation/writing_exercise_controller.h"
#include "main/session_scope.h"
#include "shared/widgets/vk_snack_bar.h"
#include "support/fake_preferences.h"
#include "support/fake_secure_store.h"
#include "support/manual_clock.h"

#include "../standin_api.h"
#include "support/page_harness.h"
#include "writing_page_support.h"

#include <QJsonArray>
#include <QPointer>
#include <QQuickItem>
#include <QTest>
#include <QUrlQuery>

using namespace vesk;
using namespace std::chrono_literals;
using vesk::test::PageHarness;

// Named, not anonymous: the folder's tests are compiled together, several to a unit.
namespace writing_page_timing {

const QString exercisePath = QStringLiteral("/api/writing/exercise");
const QString submitPath = QStringLiteral("/api/writing/submit");
const QString sessionsPath = QStringLiteral("/api/writing/sessions");
const QString sampleText = QStringLiteral("Liebe Lena, vielen Dank für die Einladung! Ich komme gern.");
const QString timedExercise = QStringLiteral("/writing/exercise?timed=true&type=1");

// The app over this test's own part of the stand-in, with the pages' countdowns and the
// correction's wait on the test's clock.
struct Fixture : test::WritingApp {
    Fixture()
        : WritingApp(QStringLiteral("tst_writing_page_timing"),
            {override(writingPageTimerSourceProvider, [this](Ref &) -> TimerSource * { return &clock; })})
    {
        WritingCorrectionCoordinator::setTimersForTesting(&clock);
    }
    ~Fixture()
    {
        settle();
        WritingCorrectionCoordinator::setTimersForTesting(nullptr);
    }

    // The app's routes at "/writing" in a window, as the root navigator's.
    Router &show(QSize size = {1280, 800})
    {
        Router &shown = router(QStringLiteral("/writing"));
        PageHarness::Options options;
        options.windowSize = size;
        PageHarness &window = page(options);
        m_window = &window;
        if (!window.loadInline("import QtQuick\nimport Vesk\nRouterView { anchors.fill: parent }",
                {{"router", QVariant::fromValue(&shown)}}))
            qWarning().noquote() << window.errors();
        rootNavigator().attach(&shown);
        (void)test::waitFor([&shown] { return !shown.isNavigating(); });
        return shown;
    }

    // Opens the timed writing page of Teil 1; with `loaded`, waits until its task is shown.
    WritingExerciseController *open(Router &shown, bool loaded = true)
    {
        shown.pushNamed(QStringLiteral("writingExercise"), {},
            {{QStringLiteral("type"), QStringLiteral("1")}, {QStringLiteral("timed"), QStringLiteral("true")}});
        QQuickItem *item = window().waitForItem(QStringLiteral("writingExercisePage"), 8000);
        if (!item)
            return nullptr;
        auto *exercise = item->findChild<WritingExerciseController *>();
        if (loaded && exercise && !test::waitFor([exercise] { return exercise->loaded(); }, 8000))
            return nullptr;
        if (loaded)
            (void)test::standsStill(window().findItem(QStringLiteral("writingExerciseBrief")));
        return exercise;
    }

    // The preparation page's session starts once its task is there, after a frame.
    [[nodiscard]] bool startPreparation()
    {
        return test::waitFor(
            [this] {
                clock.advance(0);
                return container->notifier(writingPrepSessionProvider).state().has_value();
            },
            8000);
    }

    // The hub's cards are loaded, and with them Teil 1's task was stored: forgets that task, so
    // that a page opened now loads it again.
    [[nodiscard]] bool forgetTask()
    {
        if (!test::waitFor([this] { return container->read(writingExerciseTypesProvider).hasValue(); }, 8000))
            return false;
        WritingExerciseLocalStorage(&window().plugins().fakePreferences()).clearAll();
        container->invalidate(writingExercisePayloadProvider);
        return true;
    }

    [[nodiscard]] QString text(const QString &name)
    {
        QObject *found = window().findObject(name);
        return found ? found->property("text").toString() : QString();
    }

    void type(const QString &typed)
    {
        window().findObject(QStringLiteral("writingTextField"))->setProperty("text", typed);
    }

    [[nodiscard]] SnackBarState snackBar() { return container->read(snackBarProvider); }

    // The task of Teil 1 as the stand-in serves it, with other minutes.
    [[nodiscard]] QJsonObject taskWithMinutes(int minutes)
    {
        QUrlQuery query;
        query.addQueryItem(QStringLiteral("modelltest"), QStringLiteral("1"));
        const auto answer = test::awaitTask(api.client().get(exercisePath, query));
        QJsonObject task = answer.data.toObject();
        task.insert(QStringLiteral("writingDurationMinutes"), minutes);
        return task;
    }

    // Attempt ids with a Teil entry in the learner's stored histories.
    [[nodiscard]] bool teilEntryHolds(const QString &attemptId)
    {
        for (const QString &key : window().plugins().fakePreferences().keys()) {
            if (key.startsWith(WritingAttemptsLocalStorage::attemptTeilBaseKey)
                && window().plugins().fakePreferences().getString(key).value_or(QString()).contains(attemptId))
                return true;
        }
        return false;
    }

    // Lets the request the stand-in holds (a rule with "held") go on, once it has come: the page
    // may send it later than the test looks.
    [[nodiscard]] bool releaseHeld(const QString &method, const QString &path)
    {
        if (!test::waitFor([&] { return api.requestCount(method, path) > 0; }, 8000))
            return false;
        api.release();
        return true;
    }

    // The size of the stand-in's request log, read once the app has nothing under way: where a
    // test counts the requests that follow. Reading the log runs the event loop, and the app may
    // start a call meanwhile (after a submission, the history it dropped is read again from the
    // event loop); such a call left before what the test does next, yet the stand-in may log it
    // after the read, or it may still wait for its bearer. So the log is read again until a read
    // finds no call of the app under way and the log as the read before it; -1 if it never does.
    [[nodiscard]] qsizetype quietLogSize()
    {
        qsizetype size = -1;
        for (int round = 0; round < 10; ++round) {
            test::waitForWritingTasks();
            if (!api.waitForCalls())
                return -1;
            const qsizetype read = api.requests().size();
            if (read == size && api.client().callsRunning() == 0)
                return size;
            size = read;
        }
        return -1;
    }

    // The window show() made.
    PageHarness &window() { return *m_window; }

    ManualClock clock;

private:
    PageHarness *m_window = nullptr;
};

class TestWritingPageTiming : public QObject {
    Q_OBJECT

    LanguageTranslators m_translators;

private Q_SLOTS:
    void init()
    {
        m_translators.apply(QStringLiteral("de"));
        QTest::failOnWarning(QRegularExpression(QStringLiteral("TypeError|ReferenceError")));
    }

    // Timed: the bar shows the card's 30 minutes until the task is there; the countdown then
    // runs from the task's own minutes, and a task of 0 minutes runs none.
    void countdownStartsFromTheLoadedTask_data()
    {
        QTest::addColumn<int>("minutes");
        QTest::addColumn<QString>("atStart");
        QTest::addColumn<QString>("secondLater");
        QTest::newRow("20 minutes") << 20 << "20:00"
                                    << "19:59";
        QTest::newRow("0 minutes") << 0 << "00 s"
                                   << "00 s";
    }

    void countdownStartsFromTheLoadedTask()
    {
        QFETCH(int, minutes);
        QFETCH(QString, atStart);
        QFETCH(QString, secondLater);
        Fixture app;
        Router &router = app.show();
        const QJsonObject task = app.taskWithMinutes(minutes);
        QVERIFY(app.forgetTask());
        app.api.script(QJsonObject{
            {"method", "GET"}, {"path", exercisePath}, {"status", 200}, {"body", task}, {"held", true}, {"times", 1}});
        WritingExerciseController *exercise = app.open(router, false);
        QVERIFY(exercise);
        QTRY_COMPARE(app.text(QStringLiteral("writingExerciseTime")), QStringLiteral("30:00"));
        QVERIFY(!exercise->loaded());
        app.clock.advance(5s);
        QCOMPARE(app.text(QStringLiteral("writingExerciseTime")), QStringLiteral("30:00"));

        QVERIFY(app.releaseHeld(QStringLiteral("GET"), exercisePath));
        QTRY_VERIFY_WITH_TIMEOUT(exercise->loaded(), 8000);
        app.clock.advance(0);
        QCOMPARE(app.text(QStringLiteral("writingExerciseTime")), atStart);
        app.clock.advance(1s);
        QCOMPARE(app.text(QStringLiteral("writingExerciseTime")), secondLater);
        app.clock.advance(10min);
        QCOMPARE(app.submissions().size(), 0);
        QCOMPARE(router.currentLocation(), timedExercise);
        rootNavigator().attach(nullptr);
    }

    // At 0 a text is sent exactly once, as a press would, and the page closes with its notice;
    // an empty text shows the error and the page stays at 0, sending nothing later.
    void countdownEnd_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::newRow("text") << sampleText;
        QTest::newRow("empty") << QStringLiteral("  \n");
    }

    void countdownEnd()
    {
        QFETCH(QString, typed);
        Fixture app;
        Router &router = app.show();
        QVERIFY(app.open(router));
        app.type(typed);
        app.clock.advance(0);
        QCOMPARE(app.text(QStringLiteral("writingExerciseTime")), QStringLiteral("30:00"));
        app.clock.advance(29min + 59s);
        QCOMPARE(app.text(QStringLiteral("writingExerciseTime")), QStringLiteral("01 s"));
        QCOMPARE(app.submissions().size(), 0);
        app.clock.advance(1s);

        if (typed.trimmed().isEmpty()) {
            QTRY_COMPARE(app.snackBar().message, TextKey(QStringLiteral("writingTextRequired")));
            QCOMPARE(app.text(QStringLiteral("writingExerciseTime")), QStringLiteral("00 s"));
            app.clock.advance(2min);
            QCOMPARE(app.text(QStringLiteral("writingExerciseTime")), QStringLiteral("00 s"));
            QCOMPARE(router.currentLocation(), timedExercise);
            QCOMPARE(app.submissions().size(), 0);
        } else {
            QTRY_COMPARE_WITH_TIMEOUT(router.currentLocation(), QStringLiteral("/writing"), 10000);
            QCOMPARE(app.snackBar().title, TextKey(QStringLiteral("writingSubmitReceivedTitle")));
            const QJsonArray sent = app.submissions();
            QCOMPARE(sent.size(), 1);
            QCOMPARE(sent.first().toObject().value(QStringLiteral("content")).toString(), sampleText);
            const QString attemptId = sent.first().toObject().value(QStringLiteral("attemptId")).toString();
            QVERIFY(WritingCorrectionCoordinator::isPending(attemptId));
            QVERIFY(WritingCorrectionCoordinator::hasTimers(attemptId));
            app.clock.advance(2s);
            QCOMPARE(app.submissions().size(), 1);
        }
        rootNavigator().attach(nullptr);
    }

    // The learner left a timed page open and went to Lesen. At 0 the writing page sends the
    // text and closes, the preparation gives way to the writing page: each in its own branch,
    // while the page the learner reads stays shown.
    void countdownEndingInAHiddenBranchLeavesTheLearnersPage_data()
    {
        QTest::addColumn<bool>("preparation");
        QTest::addColumn<QString>("writingTop");
        QTest::newRow("writing page") << false << "/writing";
        QTest::newRow("preparation") << true << "/writing/exercise?timed=true&type=1";
    }

    void countdownEndingInAHiddenBranchLeavesTheLearnersPage()
    {
        QFETCH(bool, preparation);
        QFETCH(QString, writingTop);
        Fixture app;
        Router &router = app.show();
        if (preparation) {
            router.pushNamed(QStringLiteral("writingPrep"), {},
                {{QStringLiteral("type"), QStringLiteral("1")}, {QStringLiteral("timed"), QStringLiteral("true")}});
            QVERIFY(app.startPreparation());
        } else {
            QVERIFY(app.open(router));
            app.type(sampleText);
            app.clock.advance(0);
        }
        const int writingBranch = router.shell()->currentIndex();

        router.go(QStringLiteral("/reading"));
        router.push(QStringLiteral("/reading/config?type=1"));
        QTRY_VERIFY(!router.isNavigating());
        const QString reading = router.currentLocation();
        QCOMPARE(reading, QStringLiteral("/reading/config?type=1"));
        app.clock.advance(30min);

        if (!preparation)
            QTRY_COMPARE_WITH_TIMEOUT(app.submissions().size(), 1, 10000);
        const RouterBranch *writing = router.shell()->branch(writingBranch);
        QTRY_COMPARE_WITH_TIMEOUT(writing->pages().constLast()->state().location, writingTop, 10000);
        QTRY_VERIFY(!router.isNavigating());
        QCOMPARE(writing->pages().size(), preparation ? 2 : 1);
        QCOMPARE(router.shell()->currentIndex(), int(shell_branch::reading));
        QCOMPARE(router.currentLocation(), reading);
        router.goBranch(writingBranch);
        QTRY_COMPARE(router.currentLocation(), writingTop);
        rootNavigator().attach(nullptr);
    }

    // The preparation: 120 s shown from 02:00 down to 00:01, then the writing page takes its
    // place once; leaving it during the countdown removes its session.
    void preparationEndAndLeaving()
    {
        Fixture app;
        Router &router = app.show();
        router.pushNamed(QStringLiteral("writingPrep"), {},
            {{QStringLiteral("type"), QStringLiteral("1")}, {QStringLiteral("timed"), QStringLiteral("true")}});
        QVERIFY(app.startPreparation());
        QCOMPARE(app.text(QStringLiteral("writingPrepTime")), QStringLiteral("02:00"));
        app.clock.advance(119s);
        QCOMPARE(app.text(QStringLiteral("writingPrepTime")), QStringLiteral("01 s"));
        QCOMPARE(router.currentLocation(), QStringLiteral("/writing/prep?timed=true&type=1"));
        app.clock.advance(1s);
        QTRY_COMPARE(router.currentLocation(), timedExercise);
        app.clock.advance(1s);
        QTRY_VERIFY(!router.isNavigating());
        QCOMPARE(router.shell()->currentBranch()->pages().size(), 2);
        const auto prep = app.container->notifier(writingPrepSessionProvider).state();
        QVERIFY(prep && prep->appliesTo(QStringLiteral("1")));

        QVERIFY(app.window().click(QStringLiteral("writingExerciseLeave")));
        QTRY_COMPARE(router.currentLocation(), QStringLiteral("/writing"));
        router.pushNamed(QStringLiteral("writingPrep"), {},
            {{QStringLiteral("type"), QStringLiteral("1")}, {QStringLiteral("timed"), QStringLiteral("true")}});
        QVERIFY(app.startPreparation());
        app.clock.advance(30s);
        QCOMPARE(app.text(QStringLiteral("writingPrepTime")), QStringLiteral("01:30"));
        QVERIFY(test::standsStill(app.window().findItem(QStringLiteral("writingVorbereitungPage"))));
        QVERIFY(app.window().click(QStringLiteral("writingPrepLeave")));
        QTRY_COMPARE(router.currentLocation(), QStringLiteral("/writing"));
        QVERIFY(!app.container->notifier(writingPrepSessionProvider).state().has_value());
        rootNavigator().attach(nullptr);
    }

    // Check, then "Beenden" while the token or the task is still being read: the page goes,
    // nothing touches it afterwards, and the text still goes out once; the learner stays where
    // they went.
    void leavingWhileTheSubmissionWaits_data()
    {
        QTest::addColumn<QString>("waiting");
        QTest::newRow("token read") << "token";
        QTest::newRow("task load") << "task";
    }

    void leavingWhileTheSubmissionWaits()
    {
        QFETCH(QString, waiting);
        Fixture app;
        Router &router = app.show();
        if (waiting == QLatin1String("task")) {
            QVERIFY(app.forgetTask());
            app.api.script(QJsonObject{{"method", "GET"}, {"path", exercisePath}, {"held", true}, {"times", 1}});
        }
        QPointer<WritingExerciseController> exercise = app.open(router, waiting != QLatin1String("task"));
        QVERIFY(exercise);
        app.type(sampleText);
        if (waiting == QLatin1String("token"))
            app.window().plugins().fakeSecureStore().holdReads();
        else
            QVERIFY(!exercise->loaded());

        QVERIFY(test::standsStill(app.window().findItem(QStringLiteral("writingExercisePage"))));
        exercise->press();
        QVERIFY(exercise->submitting());
        QVERIFY(app.window().click(QStringLiteral("writingExerciseLeave")));
        // The task comes once "Beenden" was pressed (the app's client waits 5 s for it).
        if (waiting == QLatin1String("task"))
            QVERIFY(app.releaseHeld(QStringLiteral("GET"), exercisePath));
        QTRY_COMPARE(router.currentLocation(), QStringLiteral("/writing"));
        QTRY_VERIFY_WITH_TIMEOUT(exercise.isNull(), 8000);
        app.window().plugins().fakeSecureStore().releaseReads();

        QTRY_COMPARE_WITH_TIMEOUT(app.submissions().size(), 1, 10000);
        test::waitForWritingTasks();
        QCOMPARE(router.currentLocation(), QStringLiteral("/writing"));
        QCOMPARE(router.shell()->currentBranch()->pages().size(), 1);
        const QString attemptId = app.submissions().first().toObject().value(QStringLiteral("attemptId")).toString();
        QVERIFY(WritingCorrectionCoordinator::isPending(attemptId));
        rootNavigator().attach(nullptr);
    }

    // Signed out while the text is on its way: its answer registers nothing, writes no Teil
    // entry after the wipe and starts no polling.
    void signOutWhileTheSubmissionIsInFlight()
    {
        Fixture app;
        Router &router = app.show();
        app.api.script(QJsonObject{{"method", "POST"}, {"path", submitPath}, {"held", true}, {"times", 1}});
        QPointer<WritingExerciseController> exercise = app.open(router);
        QVERIFY(exercise);
        app.type(sampleText);
        QVERIFY(app.window().click(QStringLiteral("writingExerciseSubmit")));
        QTRY_COMPARE_WITH_TIMEOUT(app.api.requestCount(QStringLiteral("POST"), submitPath), 1, 8000);
        // The hub beneath has its Teile and has asked for their history (the device has none).
        QTRY_VERIFY(app.container->read(writingExerciseTypesProvider).hasValue());
        QTRY_COMPARE(runningDetachedTasks(QStringLiteral("writing history refresh")), 0);
        const int listed = app.api.requestCount(QStringLiteral("GET"), sessionsPath);

        closeSessionScopedProviders(*app.container);
        WritingAttemptsLocalStorage::clearAllBuckets(&app.window().plugins().fakePreferences());
        app.api.release();
        test::waitForWritingTasks();

        const QString attemptId = app.submissions().first().toObject().value(QStringLiteral("attemptId")).toString();
        QVERIFY(!WritingCorrectionCoordinator::isPending(attemptId));
        QVERIFY(!WritingCorrectionCoordinator::hasTimers(attemptId));
        QVERIFY(!app.teilEntryHolds(attemptId));
        app.clock.advance(2min);
        QCOMPARE(app.api.requestCount(QStringLiteral("GET"), sessionsPath), listed);
        rootNavigator().attach(nullptr);
    }

    // Signed out with the history on screen and a text awaiting its correction, as the app signs
    // out (the credentials and the device's data go, then "/" and the session's end): from then
    // on no writing request goes out, neither for the history nor for the correction.
    void noWritingRequestAfterSignOut()
    {
        Fixture app;
        Router &router = app.show();
        router.pushNamed(QStringLiteral("writingConfig"), {}, {{QStringLiteral("type"), QStringLiteral("1")}});
        QTRY_VERIFY_WITH_TIMEOUT(app.container->read(writingAttemptsProvider(QStringLiteral("1"))).hasValue(), 8000);
        QVERIFY(test::standsStill(app.window().findItem(QStringLiteral("writingConfigPage"))));
        QPointer<WritingExerciseController> exercise = app.open(router);
        QVERIFY(exercise);
        app.type(sampleText);
        QVERIFY(app.window().click(QStringLiteral("writingExerciseSubmit")));
        QTRY_COMPARE_WITH_TIMEOUT(router.currentLocation(), QStringLiteral("/writing/config?type=1"), 10000);
        const QString attemptId = app.submissions().first().toObject().value(QStringLiteral("attemptId")).toString();
        QVERIFY(WritingCorrectionCoordinator::isPending(attemptId));
        // Counted from the sign-out: what the submission set off (its history read again) has
        // been asked and answered by then, and is not counted as after it.
        const qsizetype before = app.quietLogSize();
        QVERIFY(before >= 0);
        app.api.keychain().setValue(OvSecureStorage::authTokenKey, QString());
        app.api.keychain().setValue(OvSecureStorage::refreshTokenKey, QString());
        auto &preferences = app.window().plugins().fakePreferences();
        WritingAttemptsLocalStorage::clearAllBuckets(&preferences);
        WritingExerciseLocalStorage(&preferences).clearAll();
        WritingTeilsLocalStorage(&preferences).clearTypes();
        router.go(QStringLiteral("/"));
        closeSessionScopedProviders(*app.container);
        QTRY_VERIFY(!router.isNavigating());
        app.clock.advance(2min);
        test::waitForWritingTasks();
        QVERIFY(app.api.waitForCalls());

        QStringList after;
        const QJsonArray log = app.api.requests();
        for (qsizetype i = before; i < log.size(); ++i) {
            const QJsonObject request = log.at(i).toObject();
            const QString path = request.value(QStringLiteral("path")).toString();
            if (path.startsWith(QLatin1String("/api/writing")))
                after << request.value(QStringLiteral("method")).toString() + QLatin1Char(' ') + path;
        }
        QCOMPARE(after, QStringList());
        rootNavigator().attach(nullptr);
    }
};

} // namespace writing_page_timing

QTEST_MAIN(writing_page_timing::TestWritingPageTiming)
#include "tst_writing_page_timing.moc"
