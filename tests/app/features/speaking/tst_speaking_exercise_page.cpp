// The speaking exercise page through the app's route table over the stand-in, on a clock the test
// moves: the reading time and the 3-2-1 of the timed mode, the speaking phase over a live platform
// that grants the session (its automatic end, the camera request), training without either,
// the view-only task, finishing (one evaluation, a repeat after a network failure posting the
// same attempt, an empty transcript that offers to speak again), the texts of a live start
// that fails, and the desktop's own platform, which ends the exercise with the web-only text.

#include "core/localization/l10n/app_localizations.h"
#include "core/network/network_error_interceptor.h"
#include "core/network/transport/http_client.h"
#include "core/shell/shell_nav_items.h"
#include "core/sync/offline_sync_providers.h"
#include "core/utils/run_detached.h"
#include "features/speaking/domain/speaking_providers.h"
#include "features/speaking/presentation/speaking_exercise_controller.h"
#include "features/speaking/services/speaking_camera.h"
#include "shared/widgets/vk_snack_bar.h"
#include "support/fake_sivra_live_platform.h"
#include "support/layout_audit.h"
#include "support/manual_clock.h"
#include "support/page_harness.h"

#include "../auth/standin_scope.h"
#include "../route_table_pages.h"

#include <QCoroSignal>
#include <QJsonArray>
#include <QQuickWindow>
#include <QRegularExpression>
#include <QTest>

using namespace vesk;
using test::RouteTablePages;

// Named, not anonymous: the folder's tests are compiled together, several to a unit.
namespace speaking_exercise_page {

// The paths serve two ends: they select which recorded requests a test counts, and they name the
// endpoint whose next call is delayed, refused or dropped.
const QString liveToken = QStringLiteral("/api/speaking/live-token");
const QString liveEnd = QStringLiteral("/api/speaking/live-session/end");
const QString evaluate = QStringLiteral("/api/speaking/evaluate");

// Builds one Teil whose part comes from its id: "2" gives part 2, while "x" converts to 0 and so
// falls back to part 1. All other fields except the title and the preparation time are the same
// for each Teil.
SpeakingExerciseType teil(const QString &id, int prepSeconds)
{
    SpeakingExerciseType type;
    type.id = id;
    type.title = QStringLiteral("Teil %1").arg(id);
    type.part = id.toInt() > 0 ? id.toInt() : 1;
    type.durationMinutes = 4;
    type.topicTitle = QStringLiteral("Arbeiten im Homeoffice");
    type.topicDescription = QStringLiteral(
        "Stellen Sie das Thema vor, berichten Sie von Ihren Erfahrungen und nennen Sie Vor- und Nachteile.");
    type.topicPoints = QStringList{
        QStringLiteral("Thema vorstellen"), QStringLiteral("Eigene Erfahrungen"), QStringLiteral("Vor- und Nachteile")};
    type.imagePath = QStringLiteral("assets/images/modules/sprechen_mt1_teil2.jpg");
    type.prepDurationSeconds = prepSeconds;
    return type;
}

// Teil 1 prepares 45 s, Teil 2 120 s; Teil "x" has an id that is no number.
QList<SpeakingExerciseType> sampleTeile()
{
    // The ids and seconds are tied to expectations further down. 45 and 120 lie on either side of
    // the 60-second limit for the reading time, and "x" is opened only untimed, so its 60 seconds
    // never drive a timer here.
    return {teil(QStringLiteral("1"), 45), teil(QStringLiteral("2"), 120), teil(QStringLiteral("x"), 60)};
}

// A camera whose start the test can hold; it records its disposal.
class FakeCamera final : public SpeakingCameraController {
    Q_OBJECT
public:
    // Read once, when initialize() runs, so it has to be set before the page starts the camera;
    // FakeCameraSource::create() does that from holdStarts.
    bool hold = false;
    bool disposed = false;
    [[nodiscard]] bool initialized() const override { return m_initialized; }
    QCoro::Task<void> initialize() override
    {
        // The coroutine is suspended here until a test emits released(). An emission made before
        // this wait begins is lost, and the camera object must still exist when the wait ends,
        // because the lines below write to it.
        if (hold)
            co_await qCoro(this, &FakeCamera::released);
        // Set before the signal goes out, so a listener that reads initialized() in its handler
        // already sees true.
        m_initialized = true;
        Q_EMIT initializedChanged();
    }
    // Only records the call: m_initialized keeps its value and no signal is sent, so tests look at
    // disposed to learn that a camera was let go.
    QCoro::Task<void> dispose() override
    {
        disposed = true;
        // Makes the function a coroutine. Without a co_await or co_return in the body, the
        // declared Task would have no value returned for it.
        co_return;
    }
Q_SIGNALS:
    // Emitted by the test from outside, and only of use to a camera created with hold set.
    void released();

private:
    bool m_initialized = false;
};

// Hands out FakeCamera objects and keeps a shared reference to each in created. That reference
// lets a test emit released() or check disposed after the page has closed and given up its own.
class FakeCameraSource final : public SpeakingCameraSource {
public:
    // Copied into each camera when it is created; a later change affects only cameras made after
    // it.
    bool holdStarts = false;
    QList<std::shared_ptr<FakeCamera>> created;
    QCoro::Task<QList<SpeakingCameraDescription>> availableCameras() override
    {
        // The front camera is listed second on purpose of the check that expects "front" to be
        // created: a page that simply took the first entry would get "back" and fail it.
        co_return QList<SpeakingCameraDescription>{{QStringLiteral("back"), false}, {QStringLiteral("front"), true}};
    }
    std::shared_ptr<SpeakingCameraController> create(const SpeakingCameraDescription &camera) override
    {
        auto made = std::make_shared<FakeCamera>();
        // The camera's name becomes the object name, which is how a test sees which description
        // the page picked.
        made->setObjectName(camera.name);
        made->hold = holdStarts;
        created << made;
        return made;
    }
};

// A live platform whose audio bridge fails to load.
class BridgeMissingPlatform final : public SpeakingSivraLivePlatform {
public:
    QCoro::Task<void> ensureMic() override
    {
        // Thrown inside a coroutine, so the exception is kept in the returned Task and comes out
        // where the caller awaits it, not at the call itself.
        throw SpeakingSivraLiveStateError(QStringLiteral("speakingSivraLiveBridgeMissing"));
        // Never reached, but its presence is what makes the function a coroutine; without it the
        // throw above would leave the function directly instead of through the Task.
        co_return;
    }
    QCoro::Task<void> prepareAudioOutput() override { co_return; }
    QCoro::Task<void> connect(SpeakingLiveSession, TurnHandler) override { co_return; }
    QCoro::Task<void> disconnect() override { co_return; }
    QCoro::Task<void> setMicMuted(bool) override { co_return; }
};

// An item anywhere in the window, the overlay of dialogs included.
QQuickItem *findInWindow(QQuickItem *item, const QString &objectName)
{
    // Accepting null lets callers pass a window's content item without a check of their own.
    if (!item)
        return nullptr;
    if (item->objectName() == objectName)
        return item;
    // Depth first in child order, and the first match wins. Hidden items are found as well, so a
    // hit says nothing about being shown; dialogShown() and clickDialog() test visibility
    // themselves.
    for (QQuickItem *child : item->childItems()) {
        if (QQuickItem *found = findInWindow(child, objectName))
            return found;
    }
    return nullptr;
}

QJsonObject parse(const QByteArray &json)
{
    // Text that is not a JSON object, an empty one included, yields an empty object and no error.
    return QJsonDocument::fromJson(json).object();
}

class TestSpeakingExercisePage : public QObject {
    Q_OBJECT
private:
    // Lives for the whole run, unlike the members below, which init() makes anew. A test that
    // changes the language has to set German again.
    LanguageTranslators m_translators;
    std::unique_ptr<test::StandinScope> m_standin;
    std::unique_ptr<HttpClient> m_client;
    std::unique_ptr<ManualClock> m_clock;
    // Also checked for being disconnected in tests where another platform, or none, was handed to
    // the app; there it was simply never used.
    std::shared_ptr<test::FakeSivraLivePlatform> m_platform;
    std::shared_ptr<FakeCameraSource> m_cameras;
    // What the page's camera source is: the fake, or the system's.
    std::shared_ptr<SpeakingCameraSource> m_cameraSource;

    // Granting replaces the live platform and the list of Teile. Desktop leaves both to the app,
    // so the Teile differ from sampleTeile(): Teil 2 then reads for 300 seconds, not for its 120
    // here.
    enum class Platform { Granting, Desktop };

    // Builds the app but does not load it. The doubles are captured at this point, so
    // m_cameraSource has to be exchanged before the call, and own counts only together with
    // Platform::Granting.
    [[nodiscard]] std::unique_ptr<RouteTablePages> pages(const QString &location, QSize window = {1280, 800},
        Platform platform = Platform::Granting, std::shared_ptr<SpeakingSivraLivePlatform> own = {})
    {
        // The overrides hold the client and the clock as plain pointers, so the fixture keeps
        // ownership and both must outlive the returned pages. They do, because the pages are local
        // to a test and init() replaces the members only before the next one.
        HttpClient *client = m_client.get();
        TimerSource *timers = m_clock.get();
        std::vector<Override> overrides{override(httpClientProvider, [client](Ref &) { return client; }),
            override(speakingExerciseTimerSourceProvider, [timers](Ref &) { return timers; }),
            override(speakingCameraSourceProvider,
                [cameras = m_cameraSource](Ref &) -> std::shared_ptr<SpeakingCameraSource> { return cameras; })};
        if (platform == Platform::Granting) {
            // An empty own means the recording platform of the fixture.
            std::shared_ptr<SpeakingSivraLivePlatform> live = own ? own : m_platform;
            overrides.push_back(override(speakingSivraLivePlatformProvider, [live](Ref &) { return live; }));
            overrides.push_back(override(speakingExerciseTypesProvider,
                [](Ref &) -> QCoro::Task<QList<SpeakingExerciseType>> { co_return sampleTeile(); }));
        }
        return std::make_unique<RouteTablePages>(window, location, std::move(overrides));
    }

    // Opens the exercise from the Teil's configuration page, as the learner does, with the mode
    // chosen there; answers the page's controller once the task is shown.
    // The route table with the app's snack bar over it, as the root page shows both.
    [[nodiscard]] static bool loadWithSnackBar(RouteTablePages &app)
    {
        // The snack bar view is declared after the router view and therefore painted above it.
        // Both fill the root, as siblings, so the bar does not depend on which page or branch is
        // shown.
        return app.page().loadInline("import QtQuick\nimport Vesk\nItem {\n"
                                     "    id: root\n"
                                     "    property var router\n"
                                     "    RouterView { anchors.fill: parent; router: root.router }\n"
                                     "    VkSnackBarView { anchors.fill: parent }\n}",
            {{"router", QVariant::fromValue(&app.router())}});
    }

    // Each step waits for the one before it: page loaded, configuration settled, start clicked,
    // location changed, page item present, Teile loaded. On a failed step it logs that step's name
    // and answers null, so callers must check the pointer before use.
    [[nodiscard]] static SpeakingExerciseController *openExercise(
        RouteTablePages &app, const QString &teilId, bool timed, bool snackBarShown = false)
    {
        // The exercise location awaited below names only the Teil, so whether the run is timed has
        // to be in this shared state before the start button is clicked.
        app.container().notifier(speakingSessionConfigProvider).setState(SpeakingSessionConfig{teilId, timed});
        // The warning only tells which step failed. It does not match the pattern init() turns
        // into failures, so it is the caller's check of the null pointer that fails the test.
        const auto failed = [](const char *step) -> SpeakingExerciseController * {
            qWarning("openExercise: %s", step);
            return nullptr;
        };
        if (!(snackBarShown ? loadWithSnackBar(app) : app.load()))
            return failed("load");
        if (!configSettled(app))
            return failed("configuration page");
        if (!app.page().click(QStringLiteral("vkModuleConfigStart")))
            return failed("start");
        if (!test::waitFor([&] { return app.router().currentLocation() == "/speaking/exercise?type=" + teilId; }))
            return failed("location");
        if (!app.page().waitForItem(QStringLiteral("speakingExercisePage")))
            return failed("page");
        auto *exercise = controllerOf(app);
        // Until loading ends the task is not known, and moving the clock earlier would test a page
        // without a Teil.
        if (!exercise || !test::waitFor([exercise] { return !exercise->loading(); }))
            return failed("Teile");
        // A plain pointer taken from the page's property. After the page was closed and opened
        // again it has to be fetched anew, as the layout test does.
        return exercise;
    }

    [[nodiscard]] static SpeakingExerciseController *controllerOf(RouteTablePages &app)
    {
        QQuickItem *page = app.page().findItem(QStringLiteral("speakingExercisePage"));
        // A missing page, and a page whose property holds no such controller, both give null.
        return page ? qobject_cast<SpeakingExerciseController *>(page->property("controller").value<QObject *>())
                    : nullptr;
    }

    // The configuration page shows its Teil's history, with nothing left in flight.
    [[nodiscard]] static bool configSettled(RouteTablePages &app)
    {
        // Used before a click on the start button, and after an exercise has closed to make sure
        // the page it returned to has finished its own requests.
        if (!app.page().waitForItem(QStringLiteral("vkModuleConfigStart")))
            return false;
        QQuickItem *config = app.page().findItem(QStringLiteral("speakingConfigPage"));
        // Both flags are polled together, so one list that finishes while the other starts loading
        // does not count as settled.
        if (!config || !test::waitFor([config] {
                return !config->property("typesLoading").toBool() && !config->property("attemptsLoading").toBool();
            }))
            return false;
        // The start button has its place once the Teil's header is laid out.
        QTest::qWait(50);
        return true;
    }

    // Dialog parts live in the window's overlay, outside the page.
    [[nodiscard]] static QQuickItem *dialogItem(RouteTablePages &app, const QString &objectName)
    {
        // Starts at the window's content item, since a search below the page would not reach the
        // overlay. Answers null while the dialog does not exist.
        return findInWindow(app.page().window().contentItem(), objectName);
    }
    [[nodiscard]] static bool dialogShown(RouteTablePages &app, const QString &objectName)
    {
        QQuickItem *item = dialogItem(app, objectName);
        // A dialog that was never created and one that is hidden both answer false, so the negated
        // form works for closing as well.
        return item && item->isVisible();
    }
    [[nodiscard]] static bool clickDialog(RouteTablePages &app, const QString &objectName)
    {
        QQuickItem *item = nullptr;
        // Waits for a visible item with a width above 0, because a dialog item can exist before it
        // is laid out and a click needs its place. The click runs only if the wait succeeded, so
        // item is never null there.
        return test::waitFor([&] {
            item = dialogItem(app, objectName);
            return item && item->isVisible() && item->width() > 0;
        }) && app.page().click(item);
    }

    // Moves the page's clock on by whole seconds.
    void seconds(int count) { m_clock->advance(std::chrono::seconds(count)); }

    // Untimed: "I'm ready", the 3-2-1, and a live session the stand-in granted.
    [[nodiscard]] bool speakUntimed(RouteTablePages &app, SpeakingExerciseController *exercise)
    {
        // Moves no time. Tests call it before their first look at a stage, so that what is due at
        // the current moment has run.
        m_clock->advance(0);
        if (!app.page().click(QStringLiteral("speakingExerciseReady")))
            return false;
        // Three seconds use up the 3-2-1 exactly: one for each number.
        seconds(3);
        // The speaking phase follows from the clock alone and is checked at once; the session
        // needs a real request for the grant and is awaited. Callers can rely on 0 elapsed seconds
        // afterwards, as no time is added here.
        return exercise->speaking() && test::waitFor([exercise] { return exercise->liveStarted(); });
    }

    [[nodiscard]] SnackBarState snackBar(RouteTablePages &app)
    {
        return app.container().notifier(snackBarProvider).state();
    }

    [[nodiscard]] int requestCount(const QString &path)
    {
        return int(m_standin->requests(QStringLiteral("POST"), path).size());
    }

    // Nothing of the page keeps working after it: its tasks and the histories it asked for.
    [[nodiscard]] static bool settled(RouteTablePages &app)
    {
        // The names have to equal those the page gives its detached tasks. All five counts must be
        // zero in the same pass, since one task ending may start another.
        const bool tasks = test::waitFor([] {
            for (const char *name : {"speaking exercise live start", "speaking exercise finish", "speaking exercise",
                     "speaking exercise live stop", "speaking exercise camera"}) {
                if (runningDetachedTasks(QString::fromLatin1(name)) > 0)
                    return false;
            }
            return true;
        });
        QQuickItem *config = app.page().findItem(QStringLiteral("speakingConfigPage"));
        // Without a configuration page in the tree, the tasks alone decide.
        return tasks && (!config || test::waitFor([config] { return !config->property("attemptsLoading").toBool(); }));
    }

private Q_SLOTS:
    // German for the whole run, as several tests compare the shown text word for word.
    void initTestCase() { m_translators.apply(QStringLiteral("de")); }
    // Qt Test runs this before each test and again for each data row, so recorded requests, the
    // clock and the platform's calls never carry over. If a check in here fails, Qt Test does not
    // run the test itself.
    void init()
    {
        // Errors in QML scripts appear only as logged warnings; this turns them into failures. Qt
        // Test drops the setting after each test function, which is why it stands here and not in
        // initTestCase().
        QTest::failOnWarning(QRegularExpression(QStringLiteral("TypeError|ReferenceError")));
        m_standin = std::make_unique<test::StandinScope>(QStringLiteral("tst_speaking_exercise_page"));
        const QString token
            = m_standin->accessToken(QStringLiteral("mira.hoffmann@example.com"), QStringLiteral("Lernen-B1-2024"));
        // Stops before the client is built with a bearer header that has no token in it.
        QVERIFY(!token.isEmpty());
        HttpClientOptions options;
        options.baseUrl = m_standin->baseUrl();
        options.connectTimeout = std::chrono::seconds(5);
        options.headers = {{"Authorization", "Bearer " + token.toUtf8()}, {"Content-Type", "application/json"},
            {"Accept", "application/json"}};
        m_client = std::make_unique<HttpClient>(options);
        // Failures carry the app's typed network exceptions, as the repositories see them.
        m_client->addInterceptor(std::make_shared<NetworkErrorInterceptor>());
        m_clock = std::make_unique<ManualClock>();
        m_platform = std::make_shared<test::FakeSivraLivePlatform>();
        m_cameras = std::make_shared<FakeCameraSource>();
        // Resets the choice for each test, so the source without cameras that one test installs
        // does not reach the next.
        m_cameraSource = m_cameras;
    }

    // Timed: the reading time (the preparation seconds, at least 60, else 300), the 3-2-1 with
    // each number for one second, the camera request, and a speaking phase that ends by itself
    // after the preparation seconds and is evaluated.
    void timedReadingCountdownAndAutomaticEnd_data()
    {
        QTest::addColumn<QString>("teilId");
        QTest::addColumn<int>("reading");
        QTest::addColumn<int>("speaking");
        // Preparation of 45 is under 60, so the reading time is 300 and the title starts at 05:00,
        // while the speaking phase still lasts 45. In the next row 120 serves for both.
        QTest::newRow("preparation 45") << "1" << 300 << 45;
        QTest::newRow("preparation 120") << "2" << 120 << 120;
    }
    void timedReadingCountdownAndAutomaticEnd()
    {
        QFETCH(QString, teilId);
        QFETCH(int, reading);
        QFETCH(int, speaking);
        auto app = pages(QStringLiteral("/speaking/config?type=") + teilId);
        SpeakingExerciseController *exercise = openExercise(*app, teilId, true);
        QVERIFY2(exercise, qPrintable(app->page().errors()));

        m_clock->advance(0);
        QCOMPARE(exercise->prepStage(), QStringLiteral("reading"));
        QCOMPARE(
            app->text(QStringLiteral("speakingExerciseTitle")), SpeakingExerciseController::minutesAndSeconds(reading));
        QVERIFY(app->shown(QStringLiteral("speakingExerciseTopicDisappears")));
        QCOMPARE(app->text(QStringLiteral("speakingExercisePoint1")), QStringLiteral("2. Eigene Erfahrungen"));
        // One second short of the end: after 299 of 300 seconds the stage must still be reading,
        // with 00:01 in the title.
        seconds(reading - 1);
        QCOMPARE(exercise->prepStage(), QStringLiteral("reading"));
        QCOMPARE(app->text(QStringLiteral("speakingExerciseTitle")), QStringLiteral("00:01"));
        // With a reading time of 300, the first pass reaches second 300 and shows 3, second 301
        // shows 2 and second 302 shows 1. Second 303, after the loop, begins the speaking phase.
        for (const int shown : {3, 2, 1}) {
            seconds(1);
            QCOMPARE(exercise->prepStage(), QStringLiteral("countdown"));
            QCOMPARE(exercise->countdown(), shown);
            QVERIFY(app->shown(QStringLiteral("speakingExerciseCountdown")));
            QVERIFY(!app->shown(QStringLiteral("speakingExerciseReady")));
        }
        seconds(1);
        QVERIFY(exercise->speaking());
        QVERIFY(!app->shown(QStringLiteral("speakingExerciseTitle")));
        QTRY_VERIFY(exercise->liveStarted());
        const QList<QJsonObject> grants = m_standin->requests(QStringLiteral("POST"), liveToken);
        // One grant for the whole phase; a second one would mean the start ran twice.
        QCOMPARE(grants.size(), 1);
        QCOMPARE(grants.first().value("body").toObject(), (QJsonObject{{"teilNumber", teilId.toInt()}}));

        // The camera request and the phase's limit come with the first view of the phase.
        m_clock->advance(0);
        QCOMPARE(exercise->speakingLimitSeconds(), speaking);
        QVERIFY(exercise->autoFinish());
        QTRY_VERIFY(dialogShown(*app, QStringLiteral("speakingExerciseCameraTitle")));
        QVERIFY(clickDialog(*app, QStringLiteral("speakingExerciseCameraCancel")));
        QTRY_VERIFY(!dialogShown(*app, QStringLiteral("speakingExerciseCameraTitle")));

        // True marks a turn of the partner, false one of the learner. The partner speaks first, so
        // the learner's turn is bubble 1, counted from 0.
        m_platform->say(true, QStringLiteral("Guten Tag! Erzählen Sie mir vom Homeoffice."));
        m_platform->say(false, QStringLiteral(" Ich arbeite gern zu Hause. "));
        QTRY_VERIFY(app->page().findItem(QStringLiteral("speakingThreadBubble1")));
        // The bubble keeps the spaces around the text as they came. The evaluated transcript
        // further down is trimmed and holds only the learner's words.
        QCOMPARE(app->page().findItem(QStringLiteral("speakingThreadBubble1"))->property("text").toString(),
            QStringLiteral(" Ich arbeite gern zu Hause. "));
        // The call time counts up: with a limit of 45 it shows 00:44 here. Nothing may have been
        // posted yet, so the evaluation found after the next second stems from the limit and not
        // from an earlier end.
        seconds(speaking - 1);
        QCOMPARE(
            app->text(QStringLiteral("speakingCallTime")), SpeakingExerciseController::minutesAndSeconds(speaking - 1));
        QVERIFY(!exercise->finishing());
        QVERIFY(!exercise->cameraDialogOpen()); // cancelled: it does not come back
        QCOMPARE(requestCount(evaluate), 0);
        seconds(1);

        // Leaving for the configuration page comes after the evaluation's answer, so the requests
        // can be read without further waiting once the location has changed.
        QTRY_COMPARE(app->router().currentLocation(), QStringLiteral("/speaking/config?type=") + teilId);
        const QList<QJsonObject> evaluations = m_standin->requests(QStringLiteral("POST"), evaluate);
        QCOMPARE(evaluations.size(), 1);
        const QJsonObject body = evaluations.first().value("body").toObject();
        QCOMPARE(body.value("durationSeconds").toInt(), speaking);
        QCOMPARE(body.value("teilNumber").toInt(), teilId.toInt());
        QCOMPARE(body.value("transcript").toString(), QStringLiteral("Ich arbeite gern zu Hause."));
        // The result is handed to the configuration page through this provider, so it has to be
        // filled by the time the exercise has gone.
        const auto pending = app->container().read(speakingPendingEvaluationProvider);
        QVERIFY(pending);
        QCOMPARE(pending->teilId, teilId);
        QCOMPARE(pending->durationSeconds, speaking);
        QCOMPARE(snackBar(*app).message.id, QStringLiteral("speakingEvaluationReadyMessage"));
        QCOMPARE(requestCount(liveEnd), 1);
        QVERIFY(!m_platform->connected());
        // A timer still pending here would fire for a page that no longer exists.
        QCOMPARE(m_clock->pendingTimerCount(), 0);
        QVERIFY(settled(*app));
    }

    // Training: no reading countdown, no camera request, no automatic end; the time label says
    // "Training". Finish pressed twice sends one evaluation. A Teil id that is no number speaks
    // and is evaluated as Teil 1.
    void trainingHasNoTimersAndFinishesOnce()
    {
        auto app = pages(QStringLiteral("/speaking/config?type=x"));
        SpeakingExerciseController *exercise = openExercise(*app, QStringLiteral("x"), false);
        QVERIFY2(exercise, qPrintable(app->page().errors()));
        m_clock->advance(0);
        // Twice the longest reading time in these tests. Neither a stage nor a timer may have come
        // of it; untimed, only the ready button leads on.
        seconds(600);
        QCOMPARE(exercise->prepStage(), QString());
        QVERIFY(!exercise->speaking());
        QCOMPARE(m_clock->pendingTimerCount(), 0);
        QCOMPARE(app->text(QStringLiteral("speakingExerciseTitle")), QStringLiteral("Training"));
        QVERIFY(!app->shown(QStringLiteral("speakingExerciseTopicDisappears")));

        QVERIFY(speakUntimed(*app, exercise));
        // The id "x" cannot be sent as a number; part 1, the fallback from teil(), matches what is
        // expected here and in the evaluation.
        QCOMPARE(m_standin->requests(QStringLiteral("POST"), liveToken).first().value("body").toObject(),
            (QJsonObject{{"teilNumber", 1}}));
        m_clock->advance(0);
        QVERIFY(!exercise->cameraDialogOpen());
        QVERIFY(!exercise->autoFinish());
        QCOMPARE(app->text(QStringLiteral("speakingCallTime")), QStringLiteral("Training"));
        // The microphone: off and on again; a switch the platform refuses leaves it as it was.
        QVERIFY(exercise->micShownOn());
        exercise->toggleMic();
        QTRY_VERIFY(!exercise->micShownOn());
        QCOMPARE(app->text(QStringLiteral("speakingStatusText")), QStringLiteral("Mikrofon aktivieren"));
        exercise->toggleMic();
        QTRY_VERIFY(exercise->micShownOn());
        // Makes the next mute call fail, which must leave the microphone shown as on.
        m_platform->failNext(QStringLiteral("setMicMuted"));
        exercise->toggleMic();
        // The first mute came from switching off above, the second is the refused one. Waiting for
        // the count proves the refused call was made; the check after it alone could pass before
        // the switch was even tried.
        QTRY_COMPARE(m_platform->calls().count(QStringLiteral("mute")), 2);
        QTRY_VERIFY(exercise->micShownOn());
        m_platform->say(false, QStringLiteral("Ich möchte über meine Arbeit sprechen."));
        seconds(1000);
        QVERIFY(exercise->speaking());
        QVERIFY(!exercise->finishing());
        // Only advances of zero came between the start of the speaking phase and this one, so the
        // elapsed time is exactly 1000 seconds.
        QCOMPARE(exercise->elapsedSeconds(), 1000);

        QVERIFY(app->page().click(QStringLiteral("speakingExerciseFinish")));
        // Finishing must be set within the click itself. That is what makes the second click fall
        // into a running finish, and the single evaluation counted below shows that it had no
        // effect.
        QVERIFY(exercise->finishing());
        QVERIFY(app->page().click(QStringLiteral("speakingExerciseFinish")));
        QTRY_COMPARE(app->router().currentLocation(), QStringLiteral("/speaking/config?type=x"));
        QCOMPARE(requestCount(evaluate), 1);
        const QJsonObject body = m_standin->requests(QStringLiteral("POST"), evaluate).first().value("body").toObject();
        QCOMPARE(body.value("teilNumber").toInt(), 1);
        QCOMPARE(body.value("durationSeconds").toInt(), 1000);
        QVERIFY(settled(*app));
    }

    // View-only (the exam catalogue): the task without ready button or title; nothing starts.
    void viewOnlyStartsNothing()
    {
        auto app = pages(QStringLiteral("/exams/sprechen_teile/2/exercise?timed=false"));
        // The session state asks for a timed run of the same Teil, so the test also shows that the
        // location's timed=false wins over a choice left behind.
        app->container()
            .notifier(speakingSessionConfigProvider)
            .setState(SpeakingSessionConfig{QStringLiteral("2"), true});
        // Loaded directly, without openExercise(), because this location is entered without the
        // configuration page and its start button.
        QVERIFY2(app->load(), qPrintable(app->page().errors()));
        QVERIFY(app->page().waitForItem(QStringLiteral("speakingExerciseTopicTitle")));
        m_clock->advance(0);
        seconds(900);
        QCOMPARE(m_clock->pendingTimerCount(), 0);
        auto *exercise = controllerOf(*app);
        QVERIFY(exercise->viewOnly());
        QVERIFY(!exercise->speaking());
        QCOMPARE(exercise->prepStage(), QString());
        QVERIFY(!app->shown(QStringLiteral("speakingExerciseReady")));
        QVERIFY(!app->shown(QStringLiteral("speakingExerciseTitle")));
        QVERIFY(!app->shown(QStringLiteral("speakingExerciseFinish")));
        QVERIFY(!app->shown(QStringLiteral("speakingExerciseTopicDisappears")));
        QVERIFY(app->shown(QStringLiteral("speakingExerciseBack")));
        QVERIFY(app->shown(QStringLiteral("speakingExercisePoint2")));
        // No button leads to these calls here, so they are made on the controller. Both must do
        // nothing, and the five seconds that follow are longer than a 3-2-1 would need.
        exercise->markReady();
        exercise->finish();
        seconds(5);
        QVERIFY(!exercise->speaking());
        QCOMPARE(requestCount(liveToken), 0);
        QVERIFY(m_platform->calls().isEmpty());
    }

    // A Teil the list does not have, and a list that does not load: the text in the middle and
    // the way back; nothing starts.
    void missingTeil_data()
    {
        QTest::addColumn<QString>("location");
        QTest::addColumn<bool>("listFails");
        QTest::addColumn<QString>("text");
        QTest::newRow("unknown Teil") << "/speaking/exercise?type=9" << false << "In Entwicklung";
        // Without a type in the location the session's Teil 2 is not used instead; the page treats
        // it like an unknown Teil.
        QTest::newRow("no Teil") << "/speaking/exercise" << false << "In Entwicklung";
        QTest::newRow("list fails") << "/speaking/exercise?type=2" << true << "Netzwerkfehler";
    }
    void missingTeil()
    {
        QFETCH(QString, location);
        QFETCH(bool, listFails);
        QFETCH(QString, text);
        // The app is built by hand because pages() always supplies a list that loads, or leaves
        // the list to the app, and one row needs it to fail.
        TimerSource *timers = m_clock.get();
        RouteTablePages app({360, 640}, location,
            {override(speakingExerciseTimerSourceProvider, [timers](Ref &) { return timers; }),
                override(speakingExerciseTypesProvider, [listFails](Ref &) -> QCoro::Task<QList<SpeakingExerciseType>> {
                    // The co_return further down makes the whole lambda a coroutine, so this
                    // exception too arrives through the Task, as a failed load would.
                    if (listFails)
                        throw std::runtime_error("no Teile");
                    co_return sampleTeile();
                })});
        // A timed choice of Teil 2 is in place, so a page that fell back on it would begin a
        // reading time and break the checks below.
        app.container()
            .notifier(speakingSessionConfigProvider)
            .setState(SpeakingSessionConfig{QStringLiteral("2"), true});
        QVERIFY2(app.load(), qPrintable(app.page().errors()));
        QVERIFY(app.page().waitForItem(QStringLiteral("speakingExerciseMessage")));
        QCOMPARE(app.text(QStringLiteral("speakingExerciseMessage")), text);
        QVERIFY(app.shown(QStringLiteral("speakingExerciseBack")));
        QVERIFY(!app.shown(QStringLiteral("speakingExerciseTitle")));
        QVERIFY(!app.shown(QStringLiteral("speakingExerciseReady")));
        m_clock->advance(0);
        // Longer than the 300 seconds of the longest reading time, so a timer started by mistake
        // would show in the stage or in the pending count.
        seconds(400);
        QCOMPARE(m_clock->pendingTimerCount(), 0);
        QCOMPARE(controllerOf(app)->prepStage(), QString());
        QVERIFY(!controllerOf(app)->speaking());
        QVERIFY(app.page().click(QStringLiteral("speakingExerciseBack")));
        QTRY_COMPARE(app.router().currentLocation(), QStringLiteral("/speaking"));
    }

    // An empty transcript: its notice, no request, the page stays with the session stopped and
    // offers to speak again, which starts a new session; what is said then is evaluated.
    void emptyTranscriptOffersToSpeakAgain()
    {
        auto app = pages(QStringLiteral("/speaking/config?type=2"));
        SpeakingExerciseController *exercise = openExercise(*app, QStringLiteral("2"), false);
        QVERIFY(exercise);
        QVERIFY(speakUntimed(*app, exercise));
        // The partner's words must not count as something to evaluate, and the learner's turn is
        // nothing but spaces, which trimming leaves empty.
        m_platform->say(true, QStringLiteral("Bitte stellen Sie Ihr Thema vor."));
        m_platform->say(false, QStringLiteral("   "));
        seconds(12);
        QVERIFY(app->page().click(QStringLiteral("speakingExerciseFinish")));
        // Finishing ends without leaving the page, so the flag is awaited here and not a new
        // location.
        QTRY_VERIFY(!exercise->finishing());
        QCOMPARE(snackBar(*app).message.id, QStringLiteral("speakingExerciseNothingToEvaluate"));
        // Having said nothing is reported as information, while a failed request in the next test
        // is an error.
        QCOMPARE(snackBar(*app).type, static_cast<int>(VkSnackBar::Type::Info));
        QCOMPARE(requestCount(evaluate), 0);
        QCOMPARE(app->router().currentLocation(), QStringLiteral("/speaking/exercise?type=2"));
        QVERIFY(!exercise->liveStarted());
        QVERIFY(!m_platform->connected());
        QVERIFY(app->shown(QStringLiteral("speakingExerciseSpeakAgain")));
        QVERIFY(!app->shown(QStringLiteral("speakingExerciseFinish")));
        QCOMPARE(m_clock->pendingTimerCount(), 0);
        QTest::qWait(200);
        app->page().screenshot(QStringLiteral("speaking_exercise_speak_again"));

        QVERIFY(app->page().click(QStringLiteral("speakingExerciseSpeakAgain")));
        QTRY_VERIFY(exercise->liveStarted());
        // The stopped session cannot be used again: the second attempt asks for a grant of its
        // own, with the time back at 0 and the conversation emptied.
        QCOMPARE(requestCount(liveToken), 2);
        QCOMPARE(exercise->elapsedSeconds(), 0);
        QVERIFY(exercise->thread().isEmpty());
        QVERIFY(app->shown(QStringLiteral("speakingExerciseFinish")));
        m_platform->say(false, QStringLiteral("Im Homeoffice spare ich Zeit."));
        seconds(20);
        QVERIFY(app->page().click(QStringLiteral("speakingExerciseFinish")));
        QTRY_COMPARE(app->router().currentLocation(), QStringLiteral("/speaking/config?type=2"));
        const QJsonObject body = m_standin->requests(QStringLiteral("POST"), evaluate).first().value("body").toObject();
        QCOMPARE(body.value("transcript").toString(), QStringLiteral("Im Homeoffice spare ich Zeit."));
        // The 12 seconds of the first attempt are not added; a duration of 32 would mean the
        // counter had not been reset.
        QCOMPARE(body.value("durationSeconds").toInt(), 20);
        QVERIFY(settled(*app));
    }

    // Finishing again after a network failure posts the attempt that waits in the offline
    // queue, so the server evaluates the transcript once.
    void finishAfterNetworkFailureKeepsTheAttempt()
    {
        auto app = pages(QStringLiteral("/speaking/config?type=2"));
        SpeakingExerciseController *exercise = openExercise(*app, QStringLiteral("2"), false);
        QVERIFY(exercise);
        QVERIFY(speakUntimed(*app, exercise));
        m_platform->say(false, QStringLiteral("Ich arbeite zweimal pro Woche zu Hause."));
        seconds(30);
        // The post and the one resend Qt makes on a fresh connection.
        m_standin->drop(QStringLiteral("POST"), evaluate, 2);
        QVERIFY(app->page().click(QStringLiteral("speakingExerciseFinish")));
        QTRY_VERIFY(!exercise->finishing());
        QCOMPARE(snackBar(*app).type, static_cast<int>(VkSnackBar::Type::Error));
        QCOMPARE(app->router().currentLocation(), QStringLiteral("/speaking/exercise?type=2"));
        // The failed finish must have left exactly one item in the queue. Its attempt id is kept
        // here, since the item may be gone after the second finish.
        const QList<OfflineSubmitQueueItem> queued = app->container().read(offlineSubmitQueueProvider)->loadAll();
        QCOMPARE(queued.size(), 1);
        const QString attemptId = queued.first().attemptId;
        QVERIFY(!attemptId.isEmpty());

        QVERIFY(app->page().click(QStringLiteral("speakingExerciseFinish")));
        QTRY_COMPARE(app->router().currentLocation(), QStringLiteral("/speaking/config?type=2"));
        const QList<QJsonObject> posts = m_standin->requests(QStringLiteral("POST"), evaluate);
        QVERIFY(!posts.isEmpty());
        // Checks each recorded post and not only the last, so neither the first try nor a repeat
        // may have used another id. The number of posts is left open.
        for (const QJsonObject &post : posts)
            QCOMPARE(post.value("body").toObject().value("attemptId").toString(), attemptId);
        // The server holds one evaluation of it.
        const QJsonArray sessions = test::awaitTask(m_client->get(QStringLiteral("/api/speaking/sessions"),
                                                        QUrlQuery{{QStringLiteral("teilNumber"), QStringLiteral("2")}}))
                                        .data.toArray();
        // The count comes from the server itself: two entries would mean that the repeat was
        // evaluated as a new attempt.
        QCOMPARE(sessions.size(), 1);
        QVERIFY(settled(*app));
    }

    // Finished or left while the session is still being granted: once it runs, it is stopped and
    // ended again, so no microphone stays open for a page that is done with it.
    void stoppedWhileTheSessionStarts_data()
    {
        QTest::addColumn<bool>("quit");
        QTest::newRow("finish") << false;
        QTest::newRow("quit") << true;
    }
    void stoppedWhileTheSessionStarts()
    {
        QFETCH(bool, quit);
        // Delays the next grant by 300 ms of real time without refusing it. The manual clock has
        // no influence on that delay, so the test can act while the start is still under way.
        m_standin->control(QStringLiteral("/__control/fail"),
            QJsonObject{{"method", "POST"}, {"path", liveToken}, {"delayMs", 300}, {"times", 1}});
        auto app = pages(QStringLiteral("/speaking/config?type=2"));
        SpeakingExerciseController *exercise = openExercise(*app, QStringLiteral("2"), false);
        QVERIFY(exercise);
        // The steps of speakUntimed() are written out because that helper waits until the session
        // has started, and the point here is to stop before.
        m_clock->advance(0);
        QVERIFY(app->page().click(QStringLiteral("speakingExerciseReady")));
        seconds(3);
        QVERIFY(exercise->liveStarting());
        // Quitting leaves the page at once. Finishing stays on it, because nothing was said yet,
        // and offers to speak again.
        if (quit) {
            exercise->quit();
            QTRY_COMPARE(app->router().currentLocation(), QStringLiteral("/speaking/config?type=2"));
        } else {
            exercise->finish();
            QTRY_VERIFY(exercise->canSpeakAgain());
        }
        // The end request can only follow a grant, so waiting for it also waits for the delayed
        // answer. One request shows that the session was ended, and ended once.
        QTRY_COMPARE(requestCount(liveEnd), 1);
        QTRY_VERIFY(m_platform->calls().contains(QStringLiteral("disconnect")));
        QVERIFY(!m_platform->connected());
        QVERIFY(!app->container().read(speakingSivraLiveControllerProvider)->isLive());
        if (!quit) {
            // The page is still open in this case, so its own state is checked as well: the start
            // is over, yet it does not count as a running session.
            QTRY_VERIFY(!exercise->liveStarting());
            QVERIFY(!exercise->liveStarted());
            exercise->quit();
            QTRY_COMPARE(app->router().currentLocation(), QStringLiteral("/speaking/config?type=2"));
        }
        QVERIFY(settled(*app));
    }

    // A live start that fails closes the page with the text its key has here, and leaves
    // nothing running.
    void liveStartFailureTexts_data()
    {
        // Either a number, taken as the HTTP status the grant request is answered with, or one of
        // the words drop, bridge and platform, which select another way to fail. Only the numbers
        // use the body column.
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("text");
        QTest::newRow("daily limit") << "429" << QByteArray(R"({"messageKey":"sivraDailyLimit"})") << "sivraDailyLimit";
        QTest::newRow("busy today") << "429" << QByteArray(R"({"messageKey":"sivraBusyToday"})") << "sivraBusyToday";
        QTest::newRow("busy now") << "429" << QByteArray(R"({"messageKey":"sivraBusyNow"})") << "sivraBusyNow";
        // A 429 with a key the app does not know falls back to the busy text, while the known key
        // in the next row, which has no text here, becomes the network error.
        QTest::newRow("unknown refusal") << "429" << QByteArray(R"({"messageKey":"other"})") << "sivraBusyNow";
        QTest::newRow("key without a text here")
            << "429" << QByteArray(R"({"messageKey":"sivraRequiresAccount"})") << "speakingExerciseNetworkError";
        QTest::newRow("server error") << "500" << QByteArray(R"({"message":"boom"})")
                                      << "speakingExerciseSivraStartFailed";
        // A status of 200 is not enough: an answer with nothing but a session id cannot be used as
        // a grant and is treated as a failed start.
        QTest::newRow("unreadable grant")
            << "200" << QByteArray(R"({"sessionId":"s"})") << "speakingExerciseSivraStartFailed";
        QTest::newRow("lost connection") << "drop" << QByteArray() << "speakingExerciseNetworkError";
        QTest::newRow("bridge missing") << "bridge" << QByteArray() << "speakingSivraLiveBridgeMissing";
        QTest::newRow("platform failure") << "platform" << QByteArray() << "speakingExerciseSivraStartFailed";
    }
    void liveStartFailureTexts()
    {
        QFETCH(QString, kind);
        QFETCH(QByteArray, body);
        QFETCH(QString, text);
        std::shared_ptr<SpeakingSivraLivePlatform> own;
        // The failure has to be in place before the app is built, since pages() captures the
        // platform it is given.
        if (kind == QLatin1String("drop"))
            m_standin->drop(QStringLiteral("POST"), liveToken);
        else if (kind == QLatin1String("bridge"))
            own = std::make_shared<BridgeMissingPlatform>();
        else if (kind == QLatin1String("platform"))
            m_platform->failNext(QStringLiteral("ensureMic"));
        else
            m_standin->fail(QStringLiteral("POST"), liveToken, kind.toInt(), parse(body));
        auto app = pages(QStringLiteral("/speaking/config?type=2"), {1280, 800}, Platform::Granting, own);
        SpeakingExerciseController *exercise = openExercise(*app, QStringLiteral("2"), false);
        QVERIFY(exercise);
        m_clock->advance(0);
        QVERIFY(app->page().click(QStringLiteral("speakingExerciseReady")));
        // The start is not awaited with liveStarted(), which never becomes true here; the return
        // to the configuration page is the sign that the failure was handled.
        seconds(3);
        QTRY_COMPARE(app->router().currentLocation(), QStringLiteral("/speaking/config?type=2"));
        QCOMPARE(snackBar(*app).type, static_cast<int>(VkSnackBar::Type::Error));
        QCOMPARE(snackBar(*app).message.id, text);
        QVERIFY(!app->container().read(speakingSivraLiveControllerProvider)->isLive());
        QVERIFY(!m_platform->connected());
        QCOMPARE(m_clock->pendingTimerCount(), 0);
        QVERIFY(settled(*app));
    }

    // A live start that fails while the camera request is open closes the page, not only the
    // request; a camera that was starting is let go once it has started.
    void liveFailureWithTheCameraRequestOpenClosesThePage()
    {
        // Set before the page creates its camera, which copies the value, so the camera's start
        // stays open until the test releases it.
        m_cameras->holdStarts = true;
        // The refusal arrives 400 ms of real time after the request, which leaves room to open the
        // camera request and press its button first.
        m_standin->control(QStringLiteral("/__control/fail"),
            QJsonObject{{"method", "POST"}, {"path", liveToken}, {"status", 429},
                {"body", QJsonObject{{"messageKey", "sivraBusyNow"}}}, {"delayMs", 400}, {"times", 1}});
        auto app = pages(QStringLiteral("/speaking/config?type=2"), {360, 640});
        SpeakingExerciseController *exercise = openExercise(*app, QStringLiteral("2"), true);
        QVERIFY(exercise);
        m_clock->advance(0);
        // Teil 2 reads for its 120 seconds, and 3 more for the countdown bring the speaking phase,
        // all in one jump.
        seconds(120 + 3);
        QVERIFY(exercise->speaking());
        m_clock->advance(0);
        QVERIFY(exercise->cameraDialogOpen());
        QTRY_VERIFY(dialogShown(*app, QStringLiteral("speakingExerciseActivateCamera")));
        QTest::qWait(200);
        app->page().screenshot(QStringLiteral("speaking_exercise_camera_request_360"));
        QVERIFY(clickDialog(*app, QStringLiteral("speakingExerciseActivateCamera")));
        // Busy because the camera is held in its start; the refusal of the live session then meets
        // an open request with work under way.
        QTRY_VERIFY(exercise->cameraDialogBusy());
        QCOMPARE(m_cameras->created.size(), 1);
        QCOMPARE(m_cameras->created.first()->objectName(), QStringLiteral("front"));

        QTRY_COMPARE(app->router().currentLocation(), QStringLiteral("/speaking/config?type=2"));
        QCOMPARE(snackBar(*app).message.id, QStringLiteral("sivraBusyNow"));
        QTRY_VERIFY(!dialogShown(*app, QStringLiteral("speakingExerciseCameraTitle")));
        QVERIFY(configSettled(*app));
        // The page is long closed when the camera's start completes. The late result must not be
        // kept but disposed of; the reference in created keeps the camera alive until then.
        Q_EMIT m_cameras->created.first()->released();
        QTRY_VERIFY(m_cameras->created.first()->disposed);
        QCOMPARE(m_clock->pendingTimerCount(), 0);
        QVERIFY(!app->container().read(speakingSivraLiveControllerProvider)->isLive());
        QVERIFY(settled(*app));
    }

    // The camera request: a camera that starts closes it and shows on the learner's tile;
    // without a camera it stays with the failure text. The tile's control switches it off.
    void cameraRequest()
    {
        auto app = pages(QStringLiteral("/speaking/config?type=1"));
        SpeakingExerciseController *exercise = openExercise(*app, QStringLiteral("1"), true);
        QVERIFY(exercise);
        m_clock->advance(0);
        // Teil 1 has 45 seconds of preparation, under the 60 needed, so its reading time is 300
        // and not 45.
        seconds(300 + 3);
        QTRY_VERIFY(exercise->liveStarted());
        m_clock->advance(0);
        QVERIFY(clickDialog(*app, QStringLiteral("speakingExerciseActivateCamera")));
        QTRY_VERIFY(!exercise->cameraDialogOpen());
        QVERIFY(exercise->cameraOn());
        QVERIFY(app->page().findItem(QStringLiteral("speakingCallSelfTile"))->property("showPreview").toBool());
        exercise->toggleCamera();
        QTRY_VERIFY(!exercise->cameraOn());
        // Switching off has to dispose of the camera, not just hide the preview, or the device
        // would stay in use.
        QVERIFY(m_cameras->created.first()->disposed);
        exercise->quit();
        QTRY_COMPARE(app->router().currentLocation(), QStringLiteral("/speaking/config?type=1"));
        // Quitting discards the exercise: unlike finish(), it posts nothing.
        QCOMPARE(requestCount(evaluate), 0);
        QVERIFY(settled(*app));
    }

    // The desktop's camera source lists no camera: the request stays with its failure text, and
    // the tile's camera control says the same.
    void cameraRequestWithoutACamera()
    {
        // Has to come before pages(), which copies the pointer into its override; exchanged later,
        // the app would still get the fake camera.
        m_cameraSource = std::make_shared<SpeakingNoCameraSource>();
        auto app = pages(QStringLiteral("/speaking/config?type=1"));
        SpeakingExerciseController *exercise = openExercise(*app, QStringLiteral("1"), true);
        QVERIFY(exercise);
        m_clock->advance(0);
        seconds(300 + 3);
        QTRY_VERIFY(exercise->liveStarted());
        m_clock->advance(0);
        QVERIFY(clickDialog(*app, QStringLiteral("speakingExerciseActivateCamera")));
        QTRY_VERIFY(dialogShown(*app, QStringLiteral("speakingExerciseCameraError")));
        QCOMPARE(dialogItem(*app, QStringLiteral("speakingExerciseCameraError"))->property("text").toString(),
            QStringLiteral("Die Berechtigung wurde verweigert oder die Kamera ist nicht verfügbar."));
        // The failure keeps the request open and no longer busy, so the learner can try again or
        // cancel.
        QVERIFY(exercise->cameraDialogOpen());
        QVERIFY(!exercise->cameraDialogBusy());
        QVERIFY(dialogShown(*app, QStringLiteral("speakingExerciseActivateCamera")));
        QTest::qWait(200);
        app->page().screenshot(QStringLiteral("speaking_exercise_camera_unavailable_1280"));
        QVERIFY(clickDialog(*app, QStringLiteral("speakingExerciseCameraCancel")));
        QTRY_VERIFY(!exercise->cameraDialogOpen());
        // With the request closed, the same failure is reported through the snack bar instead of
        // the dialog's text.
        exercise->toggleCamera();
        QTRY_COMPARE(snackBar(*app).message.id, QStringLiteral("speakingExerciseCameraUnavailable"));
        QVERIFY(!exercise->cameraOn());
        // The speaking phase went on meanwhile.
        QVERIFY(exercise->liveStarted());
        exercise->quit();
        QTRY_COMPARE(app->router().currentLocation(), QStringLiteral("/speaking/config?type=1"));
        QVERIFY(settled(*app));
    }

    // Every stage of the page passes the layout audit at the four widths, in each language: the
    // reading time, the 3-2-1, the camera request, the call with a conversation, and the call
    // after an empty transcript.
    void layoutOfEveryStage_data()
    {
        QTest::addColumn<QSize>("window");
        QTest::addColumn<QString>("language");
        // Four windows times three languages give twelve rows, each with a fresh app.
        for (const QSize &window : {QSize(360, 560), QSize(500, 800), QSize(800, 700), QSize(1280, 800)}) {
            for (const char *language : {"de", "en", "fr"})
                QTest::addRow("%d %s", window.width(), language) << window << QString::fromLatin1(language);
        }
    }
    void layoutOfEveryStage()
    {
        QFETCH(QSize, window);
        QFETCH(QString, language);
        auto app = pages(QStringLiteral("/speaking/config?type=2"), window);
        // Needs the engine of the app just built, so it comes after pages(), and it comes before
        // openExercise() so that the pages load in the row's language.
        m_translators.apply(language, &app->page().engine());
        SpeakingExerciseController *exercise = openExercise(*app, QStringLiteral("2"), true);
        QVERIFY(exercise);
        QStringList report;
        // Collects findings instead of failing on the first, so one run reports every stage of the
        // row. The short wait lets the layout settle before the picture and the measurement.
        const auto audit = [&](const QString &stage, QQuickItem *root) {
            QTest::qWait(50);
            const QString name
                = QStringLiteral("speaking_exercise_%1_%2_%3").arg(stage).arg(window.width()).arg(language);
            app->page().screenshot(name);
            // The learner's tile lies over the conversation's lower right corner, as a picture in
            // a picture; the conversation keeps room below its last turn to scroll it clear.
            const auto findings = test::auditLayout(root, {{QStringLiteral("speakingCallSelfTile")}});
            if (!findings.isEmpty())
                report << stage + QLatin1Char('\n') + test::describeFindings(findings);
        };
        m_clock->advance(0);
        audit(QStringLiteral("reading"), app->page().rootItem());
        seconds(120);
        audit(QStringLiteral("countdown"), app->page().rootItem());
        seconds(3);
        QTRY_VERIFY(exercise->liveStarted());
        m_clock->advance(0);
        QTRY_VERIFY(dialogShown(*app, QStringLiteral("speakingExerciseCameraContent")));
        // The dialog lies in the window's overlay, outside the page's root item, so it is passed
        // as a root of its own.
        audit(QStringLiteral("camera"), dialogItem(*app, QStringLiteral("speakingExerciseCameraContent")));
        QVERIFY(clickDialog(*app, QStringLiteral("speakingExerciseCameraCancel")));
        QTRY_VERIFY(!dialogShown(*app, QStringLiteral("speakingExerciseCameraContent")));
        m_platform->say(true, QStringLiteral("Guten Tag! Stellen Sie bitte Ihr Thema vor."));
        m_platform->say(false, QStringLiteral("Ich spreche heute über das Arbeiten im Homeoffice."));
        m_platform->say(true, QStringLiteral("Welche Erfahrungen haben Sie damit gemacht?"));
        // Long enough for a call time above one minute, yet below the 120 seconds at which the
        // phase would end by itself.
        seconds(65);
        audit(QStringLiteral("call"), app->page().rootItem());
        m_clock->advance(0);
        exercise->quit();
        QTRY_COMPARE(app->router().currentLocation(), QStringLiteral("/speaking/config?type=2"));
        QVERIFY(settled(*app));

        // After an empty transcript.
        QVERIFY(configSettled(*app));
        QVERIFY(app->page().click(QStringLiteral("vkModuleConfigStart")));
        QTRY_VERIFY(controllerOf(*app));
        // The page was closed and opened again, so the pointer from the first round must not be
        // used any more.
        exercise = controllerOf(*app);
        QTRY_VERIFY(!exercise->loading());
        m_clock->advance(0);
        seconds(123);
        QTRY_VERIFY(exercise->liveStarted());
        exercise->cancelCameraDialog();
        // Nothing was said in this second round, so finishing leads to the offer to speak again,
        // the last stage to audit.
        exercise->finish();
        QTRY_VERIFY(exercise->canSpeakAgain());
        audit(QStringLiteral("again"), app->page().rootItem());
        exercise->quit();
        QTRY_COMPARE(app->router().currentLocation(), QStringLiteral("/speaking/config?type=2"));
        QVERIFY(settled(*app));
        // Restores the language the other tests expect. It stands before the final check, because
        // a failing QVERIFY2 returns from the function at once.
        m_translators.apply(QStringLiteral("de"));
        QVERIFY2(report.isEmpty(), qPrintable(report.join(QLatin1Char('\n'))));
    }

    // Left during its reading time for Lesen: when the reading time ends in the hidden branch and
    // the live start fails there, the exercise closes in its own branch and the learner's page
    // stays shown.
    void readingTimeEndingInAHiddenBranchLeavesTheLearnersPage()
    {
        auto app = pages(QStringLiteral("/speaking/config?type=2"), {1280, 800}, Platform::Desktop);
        SpeakingExerciseController *exercise = openExercise(*app, QStringLiteral("2"), true, true);
        QVERIFY2(exercise, qPrintable(app->page().errors()));
        m_clock->advance(0);
        QCOMPARE(exercise->prepStage(), QStringLiteral("reading"));
        Router &router = app->router();
        // Remembered now, because the current index changes as soon as another branch is shown.
        const int speakingBranch = router.shell()->currentIndex();

        // Going to Lesen switches the branch and leaves the exercise alive in its hidden one; the
        // push then puts a page on top that the learner must not lose.
        router.go(QStringLiteral("/reading"));
        router.push(QStringLiteral("/reading/config?type=1"));
        QTRY_VERIFY(!router.isNavigating());
        QCOMPARE(router.currentLocation(), QStringLiteral("/reading/config?type=1"));
        // The app's own list gives Teil 2 a reading time of 300 seconds here; the three that
        // follow are the countdown.
        seconds(300);
        seconds(3);
        const RouterBranch *speaking = router.shell()->branch(speakingBranch);
        // The current location belongs to the visible branch, so the hidden one is judged by the
        // top of its own page stack.
        QTRY_COMPARE(speaking->pages().constLast()->state().location, QStringLiteral("/speaking/config?type=2"));
        QCOMPARE(snackBar(*app).message.id, QStringLiteral("speakingSivraLiveWebOnly"));
        QCOMPARE(router.currentLocation(), QStringLiteral("/reading/config?type=1"));
        // Closing the exercise must not bring its branch to the front.
        QCOMPARE(router.shell()->currentIndex(), int(shell_branch::reading));
        // Coming back shows the configuration page, so the exercise was really removed from the
        // stack and not merely covered.
        router.goBranch(speakingBranch);
        QTRY_COMPARE(router.currentLocation(), QStringLiteral("/speaking/config?type=2"));
        QVERIFY(configSettled(*app));
        QVERIFY(settled(*app));
    }

    // The desktop's own live platform against the stand-in: reading, 3-2-1, then the web-only
    // text and the configuration page again; no live session was asked for.
    void desktopEndsWithTheWebOnlyText()
    {
        auto app = pages(QStringLiteral("/speaking/config?type=2"), {1280, 800}, Platform::Desktop);
        SpeakingExerciseController *exercise = openExercise(*app, QStringLiteral("2"), true, true);
        QVERIFY2(exercise, qPrintable(app->page().errors()));
        m_clock->advance(0);
        QCOMPARE(exercise->prepStage(), QStringLiteral("reading"));
        QCOMPARE(app->text(QStringLiteral("speakingExerciseTitle")), QStringLiteral("05:00"));
        QTest::qWait(200);
        app->page().screenshot(QStringLiteral("speaking_exercise_reading_1280"));
        seconds(300);
        // The first number appears in the same second in which the reading time runs out, so the
        // three seconds below are a full 3-2-1.
        QCOMPARE(exercise->prepStage(), QStringLiteral("countdown"));
        QTest::qWait(100);
        app->page().screenshot(QStringLiteral("speaking_exercise_countdown_1280"));
        seconds(3);
        QTRY_COMPARE(app->router().currentLocation(), QStringLiteral("/speaking/config?type=2"));
        QCOMPARE(snackBar(*app).type, static_cast<int>(VkSnackBar::Type::Error));
        QCOMPARE(snackBar(*app).message.id, QStringLiteral("speakingSivraLiveWebOnly"));
        // Compares the text itself and not only its id, which would also pass if the translation
        // were missing.
        QCOMPARE(qtTrId("speakingSivraLiveWebOnly"),
            QStringLiteral("Sivra-Live-Audio ist vorerst in der Web-App verfügbar. Nutzen Sie den Browser oder "
                           "Teile / einen Partner."));
        QVERIFY(configSettled(*app));
        QTest::qWait(300);
        app->page().screenshot(QStringLiteral("speaking_exercise_web_only_1280"));
        // The platform refuses before a grant is asked for. Therefore there is no session to end
        // either, and neither request may appear.
        QCOMPARE(requestCount(liveToken), 0);
        QCOMPARE(requestCount(liveEnd), 0);
        QCOMPARE(m_clock->pendingTimerCount(), 0);
        QVERIFY(settled(*app));
    }
};

} // namespace speaking_exercise_page

// The moc file included below holds the meta-object code of the two Q_OBJECT classes defined in
// this source file, and must follow their definitions.
QTEST_MAIN(speaking_exercise_page::TestSpeakingExercisePage)
#include "tst_speaking_exercise_page.moc"
