// The reading exercise: its scoring, remark and timing rules, and the page's state against the
// stand-in backend (model test 3, five items in every Teil) on a manual clock — the countdown
// from the Teil's card, a check that freezes it, pairs picked on both panes, a save that posts
// the local score, opens the result in place of the page and lists the attempt in the history,
// the end of the time that checks without saving, offline presses that keep one pending
// attempt and show its result as pending, the tour that saves nothing, and a failed first load that a retry or the
// returning connection loads again.

#include "core/analytics/analytics_adapter.h"
#include "core/analytics/analytics_providers.h"
#include "core/analytics/analytics_storage.h"
#include "core/network/api_endpoints.h"
#include "core/network/transport/http_client.h"
#include "core/plugins/plugin_access.h"
#include "core/router/app_router.h"
#include "core/router/root_navigator.h"
#include "core/router/router.h"
#include "core/router/router_page.h"
#include "core/sync/offline_submit_queue.h"
#include "core/sync/offline_sync_providers.h"
#include "core/utils/duration_format.h"
#include "core/utils/run_detached.h"
#include "features/modelltests/domain/providers/modelltests_providers.h"
#include "features/product_tour/domain/providers/product_tour_provider.h"
#include "features/reading/data/local/reading_attempts_local_storage.h"
#include "features/reading/data/reading_repository_impl.h"
#include "features/reading/domain/entities/reading_result_args.h"
#include "features/reading/domain/reading_providers.h"
#include "features/reading/presentation/reading_exercise_controller.h"
#include "features/reading/utils/reading_exercise_rules.h"
#include "main/app_features.h"
#include "shared/providers/connectivity_provider.h"
#include "shared/widgets/vk_snack_bar.h"

#include "../standin_api.h"
#include "support/await_task.h"
#include "support/fake_plugin_registry.h"
#include "support/fake_preferences.h"
#include "support/manual_clock.h"

#include <QtTest>

using namespace vesk;
using namespace std::chrono_literals;
namespace Rules = ReadingExerciseRules;

namespace {

class EventLog final : public AnalyticsAdapter {
public:
    QStringList names;
    QCoro::Task<void> logEvent(QString name, AnalyticsParameters) override
    {
        names << name;
        co_return;
    }
    QCoro::Task<void> logScreenView(QString, QString) override { co_return; }
};

std::unique_ptr<HttpClient> stoppedServer()
{
    HttpClientOptions options;
    options.baseUrl = QStringLiteral("http://127.0.0.1:9");
    options.connectTimeout = std::chrono::seconds(2);
    return std::make_unique<HttpClient>(options);
}

std::unique_ptr<Router> makeRouter(const QString &start)
{
    auto config = appRouterConfig(
        *appFeatures(), [](const RouterState &) -> QCoro::Task<std::optional<QString>> { co_return std::nullopt; });
    config.initialLocation = start;
    return std::make_unique<Router>(std::move(config));
}

// The exercise page's state over a container whose reading repository talks to the stand-in (or
// to `client`), on a manual clock, with the page's route shown by a router.
struct Page {
    explicit Page(const QString &type, bool timed, QString startLocation = {})
        : start(startLocation.isEmpty()
                ? QStringLiteral("/reading/exercise?type=%1&timed=%2").arg(type, timed ? "true" : "false")
                : std::move(startLocation))
        , container({override(readingRepositoryProvider,
                         [this](Ref &) -> std::shared_ptr<ReadingRepository> {
                             return std::make_shared<ReadingRepositoryImpl>(
                                 client ? *client : api.client(), queue, [] { return ReadingAttemptsLocalStorage(); },
                                 [] { return true; });
                         }),
              override(offlineSubmitQueueProvider, [this](Ref &) { return queue; }),
              override(modelltestOfTheWeekProvider, ModelltestOfTheWeek{3}),
              override(isProductTourActiveProvider, [this](Ref &) { return tour; }),
              override(isProductTourForAnalyticsProvider, [this](Ref &) { return tour; }),
              override(isOnlineProvider, [this](Ref &, StreamSink<bool> sink) { online = sink; }),
              override(
                  analyticsAdapterProvider, [this](Ref &) -> std::shared_ptr<AnalyticsAdapter> { return events; })})
    {
        setPluginRegistry(&plugins);
        setAppContainer(&container);
        api.signIn();
        AnalyticsConsentStorage(&plugins.fakePreferences()).setConsent(true);
        controller.setContainer(&container);
        controller.setClock(&clock);
        controller.setTimerSource(&clock);
        controller.setType(type);
        controller.setTimed(timed);
        router = makeRouter(start);
    }
    ~Page()
    {
        // Background work uses the client and the container: it ends before they go.
        (void)test::waitFor(
            [] {
                return runningDetachedTasks(QStringLiteral("reading submission")) == 0
                    && runningDetachedTasks(QStringLiteral("exercise_completed")) == 0
                    && runningDetachedTasks(QStringLiteral("reading attempts sync")) == 0;
            },
            10000);
        setAppContainer(nullptr);
        setPluginRegistry(nullptr);
    }

    // Completes the page and waits for its payload (and its card, for the countdown).
    [[nodiscard]] bool open()
    {
        controller.componentComplete();
        return test::waitFor(
            [&] {
                return controller.loaded() && !container.read(readingExerciseTypesProvider).isLoading()
                    && router->currentLocation() == start && !router->isNavigating();
            },
            5000);
    }
    // Answers every item of the Teil: the expected answer for the first `right` items, a wrong one
    // after (another title, announcement or option of the Teil).
    void answer(int right)
    {
        const QVariant shown = controller.teil();
        if (shown.canConvert<ReadingTeil1>()) {
            const auto teil = shown.value<ReadingTeil1>();
            for (int i = 0; i < teil.texts.size(); ++i) {
                const QString text = teil.texts.at(i).id;
                const QString expected = teil.correctMatches.value(text);
                controller.pickSource(text);
                controller.pickAnswer(i < right ? expected : wrongTitle(teil.titles, expected));
            }
        } else if (shown.canConvert<ReadingTeil2>()) {
            const auto teil = shown.value<ReadingTeil2>();
            for (int i = 0; i < teil.questions.size(); ++i) {
                const ReadingMcqQuestion &question = teil.questions.at(i);
                controller.selectOption(question.id,
                    i < right ? question.correctOptionId : wrongTitle(question.options, question.correctOptionId));
            }
        } else {
            const auto teil = shown.value<ReadingTeil3>();
            for (int i = 0; i < teil.situations.size(); ++i) {
                const QString situation = teil.situations.at(i).id;
                const QString expected = teil.correctMatches.value(situation);
                // Teil 3 is answered the other way round: the announcement first.
                QString wrong;
                for (const auto &announcement : teil.announcements) {
                    if (announcement.id != expected) {
                        wrong = announcement.id;
                        break;
                    }
                }
                controller.pickAnswer(i < right ? expected : wrong);
                controller.pickSource(situation);
            }
        }
    }
    static QString wrongTitle(const QList<ReadingItem> &items, const QString &expected)
    {
        for (const auto &item : items) {
            if (item.id != expected)
                return item.id;
        }
        return {};
    }
    // One press, and the wait for its work.
    [[nodiscard]] bool press()
    {
        controller.press();
        return test::waitFor(
            [&] {
                return !controller.submitting() && runningDetachedTasks(QStringLiteral("reading submission")) == 0
                    && runningDetachedTasks(QStringLiteral("exercise_completed")) == 0 && !router->isNavigating();
            },
            8000);
    }
    [[nodiscard]] QList<QJsonObject> posts()
    {
        QList<QJsonObject> found;
        for (const auto &request : api.requests()) {
            const QJsonObject object = request.toObject();
            if (object.value(QStringLiteral("method")).toString() == QLatin1String("POST")
                && object.value(QStringLiteral("path")).toString() == ApiEndpoints::readingSubmit)
                found.append(object.value(QStringLiteral("body")).toObject());
        }
        return found;
    }
    [[nodiscard]] QList<ExerciseAttempt> history()
    {
        const QString teil = controller.type();
        if (!test::waitFor([&] { return !container.read(readingAttemptsProvider(teil)).isLoading(); }, 5000))
            return {};
        return container.read(readingAttemptsProvider(teil)).value().value_or(QList<ExerciseAttempt>());
    }
    // The exercise's location, where the router starts.
    QString start;
    test::FakePluginRegistry plugins;
    test::StandinApi api{QStringLiteral("tst_reading_exercise")};
    std::shared_ptr<OfflineSubmitQueue> queue = std::make_shared<OfflineSubmitQueue>();
    std::shared_ptr<EventLog> events = std::make_shared<EventLog>();
    std::optional<StreamSink<bool>> online;
    bool tour = false;
    // Another client for the repository built next (a stopped server).
    HttpClient *client = nullptr;
    ManualClock clock{QDateTime(QDate(2026, 12, 14), QTime(9, 0), Qt::UTC)};
    ProviderContainer container;
    std::unique_ptr<Router> router;
    ReadingExerciseController controller;
};

} // namespace

class TestReadingExercise : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { QVERIFY(!qEnvironmentVariable("VESK_STANDIN_INFO").isEmpty()); }

    void score_data()
    {
        QTest::addColumn<int>("correct");
        QTest::addColumn<int>("total");
        QTest::addColumn<int>("score");
        QTest::addColumn<QString>("remark");
        QTest::newRow("3 of 5") << 3 << 5 << 60 << "readingRemarkSolid";
        QTest::newRow("2 of 5: 0.4 is progress") << 2 << 5 << 40 << "readingRemarkProgress";
        QTest::newRow("4 of 5") << 4 << 5 << 80 << "readingRemarkStrong";
        QTest::newRow("5 of 5") << 5 << 5 << 100 << "readingRemarkFull";
        QTest::newRow("1 of 5") << 1 << 5 << 20 << "readingRemarkWeak";
        QTest::newRow("none right") << 0 << 5 << 0 << "readingRemarkNoCorrect";
        QTest::newRow("2 of 3") << 2 << 3 << 67 << "readingRemarkSolid";
        QTest::newRow("1 of 8, a half rounds up") << 1 << 8 << 13 << "readingRemarkWeak";
        QTest::newRow("nothing to score") << 0 << 0 << 0 << "readingRemarkNothingToScore";
    }
    void score()
    {
        QFETCH(int, correct);
        QFETCH(int, total);
        QFETCH(int, score);
        QFETCH(QString, remark);
        QCOMPARE(Rules::scorePercent(correct, total), score);
        QCOMPARE(Rules::remarkKey(correct, total), remark);
    }

    void duration_data()
    {
        QTest::addColumn<bool>("timed");
        QTest::addColumn<bool>("started");
        QTest::addColumn<int>("remaining");
        QTest::addColumn<int>("period");
        QTest::addColumn<qint64>("elapsed");
        QTest::addColumn<int>("seconds");
        QTest::newRow("timed, 12:34 of 15:00 left") << true << true << 754 << 900 << qint64(9999) << 146;
        QTest::newRow("timed Teil 3, stopped at 0") << true << true << 0 << 1200 << qint64(9999) << 1200;
        QTest::newRow("timed without a card: the wall clock") << true << false << -1 << 0 << qint64(42) << 42;
        QTest::newRow("untimed") << false << false << -1 << 900 << qint64(125) << 125;
        QTest::newRow("untimed, capped at a day") << false << false << -1 << 0 << qint64(100000) << 86400;
        QTest::newRow("clock went back") << false << false << -1 << 0 << qint64(-30) << 0;
    }
    void duration()
    {
        QFETCH(bool, timed);
        QFETCH(bool, started);
        QFETCH(int, remaining);
        QFETCH(int, period);
        QFETCH(qint64, elapsed);
        QFETCH(int, seconds);
        const QDateTime start(QDate(2026, 12, 14), QTime(9, 0), Qt::UTC);
        QCOMPARE(
            Rules::sessionDurationSeconds(timed, started, remaining, period, start, start.addSecs(elapsed)), seconds);
    }

    void headerNumber_data()
    {
        QTest::addColumn<QString>("teilId");
        QTest::addColumn<int>("number");
        QTest::newRow("3") << "3" << 3;
        QTest::newRow("not a number") << "lesen-a" << 1;
        QTest::newRow("empty") << "" << 1;
    }
    void headerNumber()
    {
        QFETCH(QString, teilId);
        QFETCH(int, number);
        QCOMPARE(Rules::headerTeilNumber(teilId), number);
    }

    // One run per Teil, timed and untimed: the countdown from the Teil's card, a check at 12:34
    // left that freezes it, 3 of 5 right, then the save: the post, the stored attempt, the
    // result in place of the page with its arguments, the history that lists the attempt.
    void checkThenSave_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<bool>("timed");
        QTest::addColumn<int>("period");
        QTest::addColumn<int>("seconds");
        QTest::newRow("Teil 1, timed") << "1" << true << 900 << 146;
        QTest::newRow("Teil 1, training") << "1" << false << 900 << 146;
        QTest::newRow("Teil 2, timed") << "2" << true << 900 << 146;
        QTest::newRow("Teil 2, training") << "2" << false << 900 << 146;
        QTest::newRow("Teil 3, timed") << "3" << true << 1200 << 446;
        QTest::newRow("Teil 3, training") << "3" << false << 1200 << 146;
    }
    void checkThenSave()
    {
        QFETCH(QString, type);
        QFETCH(bool, timed);
        QFETCH(int, period);
        QFETCH(int, seconds);
        Page page(type, timed);
        QVERIFY(page.open());
        QCOMPARE(page.controller.kind(), type.toInt());
        QCOMPARE(page.controller.countdownPeriod(), period);
        QCOMPARE(page.controller.remainingSeconds(), -1);
        QCOMPARE(page.controller.countdownText(), period == 900 ? QStringLiteral("15:00") : QStringLiteral("20:00"));

        // The countdown starts after the first frame, timed only.
        page.clock.advance(0ms);
        QCOMPARE(page.controller.remainingSeconds(), timed ? period : -1);
        page.answer(3);
        // Timed: 12:34 left of 15:00 (of 20:00 for Teil 3); training: as long on the wall clock.
        page.clock.advance(std::chrono::seconds(timed ? period - 754 : 146));
        if (timed)
            QCOMPARE(page.controller.countdownText(), QStringLiteral("12:34"));
        QVERIFY(page.press()); // check
        QVERIFY(page.controller.reviewing());
        QVERIFY(page.posts().isEmpty());
        // Timed, the shown time stays where the check stopped it while the learner reviews.
        if (timed) {
            page.clock.advance(30s);
            QCOMPARE(page.controller.countdownText(), QStringLiteral("12:34"));
        }
        // Answers are frozen too.
        const ReadingAnswerMap checked = page.controller.answers();
        page.answer(5);
        QCOMPARE(page.controller.answers(), checked);

        QVERIFY(page.press()); // save
        const auto posts = page.posts();
        QCOMPARE(posts.size(), 1);
        const QJsonObject body = posts.first();
        QCOMPARE(body.value(QStringLiteral("teil_id")).toString(), type);
        QCOMPARE(body.value(QStringLiteral("exercise_type_id")).toString(), type);
        QCOMPARE(body.value(QStringLiteral("score_percent")).toInt(), 60);
        QCOMPARE(body.value(QStringLiteral("durationSeconds")).toInt(), seconds);
        QCOMPARE(body.value(QStringLiteral("modelltestNumber")).toInt(), 3);
        QCOMPARE(body.value(QStringLiteral("answers")).toObject().size(), 5);
        QCOMPARE(body.value(QStringLiteral("remark")).toString(), qtTrId("readingRemarkSolid"));
        const QString attemptId = body.value(QStringLiteral("attemptId")).toString();
        QVERIFY(!attemptId.isEmpty());
        QCOMPARE(page.events->names, QStringList{QStringLiteral("exercise_completed")});

        // The result replaced the exercise.
        QCOMPARE(page.router->currentLocation(),
            QStringLiteral("/reading/result?attemptId=%1&type=%2").arg(attemptId, type));
        const auto args = page.router->currentState().extra.value<ReadingResultArgs>();
        QCOMPARE(args.type, type);
        QCOMPARE(args.timed, timed);
        QCOMPARE(args.scorePercent, 60);
        QCOMPARE(args.correctCount, 3);
        QCOMPARE(args.totalQuestions, 5);
        QCOMPARE(args.durationSeconds, seconds);
        QCOMPARE(args.remark, qtTrId("readingRemarkSolid"));
        QCOMPARE(args.corrections.size(), 5);
        int right = 0;
        for (const auto &row : args.corrections)
            right += row.isCorrect ? 1 : 0;
        QCOMPARE(right, 3);

        const auto history = page.history();
        QCOMPARE(history.size(), 1);
        QCOMPARE(history.first().id, attemptId);
        QCOMPARE(history.first().score, 60);
        QCOMPARE(history.first().durationSeconds, seconds);
        const auto detail = ReadingAttemptsLocalStorage().getAttemptDetail(type, attemptId);
        QVERIFY(detail);
        QCOMPARE(detail->corrections, args.corrections);

        // The result took the exercise's place, above the hub.
        QStringList stack;
        for (const RouterPage *shown : page.router->shell()->currentBranch()->pages())
            stack << shown->name();
        QCOMPARE(stack, (QStringList{"reading", "readingResult"}));
    }

    // Inside the exam catalogue the result opens in the catalogue's branch, in the exercise's place.
    void underExamsTheResultStaysInTheCatalogue()
    {
        Page page(QStringLiteral("2"), false, QStringLiteral("/exams/lesen/2/exercise?timed=false"));
        QVERIFY(page.open());
        page.answer(5);
        QVERIFY(page.press());
        QVERIFY(page.press());
        const auto posts = page.posts();
        QCOMPARE(posts.size(), 1);
        const QString attemptId = posts.first().value(QStringLiteral("attemptId")).toString();
        QCOMPARE(page.router->currentLocation(), QStringLiteral("/exams/lesen/2/result?attemptId=") + attemptId);
        QStringList stack;
        for (const RouterPage *shown : page.router->shell()->currentBranch()->pages())
            stack << shown->name();
        QCOMPARE(stack, (QStringList{"exams", "examsModuleResult"}));
        const auto args = page.router->currentState().extra.value<ReadingResultArgs>();
        QCOMPARE(args.type, QStringLiteral("2"));
        QCOMPARE(args.scorePercent, 100);
        QCOMPARE(args.remark, qtTrId("readingRemarkFull"));
    }

    // 2 of 5 is the lower remark.
    void twoOfFiveIsProgress()
    {
        Page page(QStringLiteral("2"), false);
        QVERIFY(page.open());
        page.answer(2);
        QVERIFY(page.press());
        QVERIFY(page.press());
        const auto posts = page.posts();
        QCOMPARE(posts.size(), 1);
        QCOMPARE(posts.first().value(QStringLiteral("score_percent")).toInt(), 40);
        QCOMPARE(posts.first().value(QStringLiteral("remark")).toString(), qtTrId("readingRemarkProgress"));
    }

    // Pairs are made on both panes in either order; a second pick on the same side replaces the
    // waiting one, a new pair replaces the item's earlier one, and two items may share a title.
    void pairingPicks_data()
    {
        QTest::addColumn<QString>("type");
        QTest::newRow("Teil 1: texts and titles") << "1";
        QTest::newRow("Teil 3: situations and announcements") << "3";
    }
    void pairingPicks()
    {
        QFETCH(QString, type);
        Page page(type, false);
        QVERIFY(page.open());
        const QString first = type == QLatin1String("1") ? QStringLiteral("1") : QStringLiteral("11");
        const QString second = type == QLatin1String("1") ? QStringLiteral("2") : QStringLiteral("12");
        auto &exercise = page.controller;

        exercise.pickSource(first);
        exercise.pickSource(second); // replaces the waiting one
        QCOMPARE(exercise.pendingSourceId(), second);
        QVERIFY(exercise.answers().isEmpty());
        exercise.pickAnswer(QStringLiteral("a"));
        QCOMPARE(exercise.answers(), (ReadingAnswerMap{{second, QStringLiteral("a")}}));
        QVERIFY(exercise.pendingSourceId().isEmpty());
        QVERIFY(exercise.pendingAnswerId().isEmpty());

        // The other way round, onto the same title.
        exercise.pickAnswer(QStringLiteral("b"));
        exercise.pickAnswer(QStringLiteral("a"));
        QCOMPARE(exercise.pendingAnswerId(), QStringLiteral("a"));
        exercise.pickSource(first);
        QCOMPARE(exercise.answers(), (ReadingAnswerMap{{second, QStringLiteral("a")}, {first, QStringLiteral("a")}}));

        // A new pair for an item replaces its answer in its place.
        exercise.pickSource(second);
        exercise.pickAnswer(QStringLiteral("c"));
        QCOMPARE(exercise.answers(), (ReadingAnswerMap{{second, QStringLiteral("c")}, {first, QStringLiteral("a")}}));

        // A half-made pair is dropped at the check, and no pick is taken in review.
        exercise.pickSource(first);
        QVERIFY(page.press());
        exercise.pickAnswer(QStringLiteral("d"));
        QCOMPARE(exercise.answers(), (ReadingAnswerMap{{second, QStringLiteral("c")}, {first, QStringLiteral("a")}}));
        QVERIFY(exercise.pendingAnswerId().isEmpty());
    }

    // The end of the time checks the answers and waits; nothing is sent. The save after it
    // counts the whole time.
    void countdownEndChecksWithoutSaving()
    {
        Page page(QStringLiteral("3"), true);
        QVERIFY(page.open());
        page.clock.advance(0ms);
        QCOMPARE(page.controller.remainingSeconds(), 1200);
        page.clock.advance(1199s);
        QCOMPARE(page.controller.countdownText(), formatTimerDisplay(1));
        QVERIFY(!page.controller.reviewing());
        page.clock.advance(1s);
        QVERIFY(page.controller.reviewing());
        QCOMPARE(page.controller.remainingSeconds(), 0);
        QCOMPARE(page.clock.pendingTimerCount(), 0);
        QTest::qWait(100);
        QVERIFY(page.posts().isEmpty());
        QVERIFY(page.press());
        QCOMPARE(page.posts().size(), 1);
        QCOMPARE(page.posts().first().value(QStringLiteral("durationSeconds")).toInt(), 1200);
    }

    // Without a card for the Teil a timed page has no countdown: it shows no time and measures the
    // wall clock.
    void timedWithoutCard()
    {
        Page page(QStringLiteral("9"), true);
        QVERIFY(page.open());
        QCOMPARE(page.controller.kind(), 0);
        QCOMPARE(page.controller.countdownPeriod(), 0);
        QCOMPARE(page.controller.countdownText(), formatTimerDisplay(0));
        page.clock.advance(5s);
        QCOMPARE(page.clock.pendingTimerCount(), 0);
        QCOMPARE(page.controller.sessionDurationSeconds(), 5);
        // Check still reviews; save has no Teil to score and sends nothing.
        QVERIFY(page.press());
        QVERIFY(page.controller.reviewing());
        QVERIFY(page.press());
        QVERIFY(page.posts().isEmpty());
    }

    // Offline, a save waits in the queue: no failure shows, and the result opens in the page's
    // place marked as pending; a second press sends the same pending attempt, so the queue holds
    // one item. Nothing is stored as sent.
    void offlinePressesKeepOnePendingAttempt()
    {
        Page page(QStringLiteral("1"), false);
        QVERIFY(page.open());
        // The connection goes: the repository is built again over a stopped server and serves
        // the stored payload.
        auto offline = stoppedServer();
        page.client = offline.get();
        page.container.invalidate(readingRepositoryProvider);
        page.container.invalidate(readingServiceProvider);
        QVERIFY(test::waitFor([&] { return !page.container.read(readingExerciseProvider).isLoading(); }));
        QVERIFY(page.controller.loaded());
        page.answer(3);
        QVERIFY(page.press());
        QVERIFY(page.press());
        QCOMPARE(page.queue->loadAll().size(), 1);
        const QString first = page.queue->loadAll().at(0).attemptId;
        QVERIFY(!page.container.read(snackBarProvider).shown());
        QTRY_COMPARE(page.router->currentLocation(), QStringLiteral("/reading/result?attemptId=%1&type=1").arg(first));
        QTRY_VERIFY(!page.router->isNavigating());
        const auto args = page.router->currentState().extra.value<ReadingResultArgs>();
        QVERIFY(args.pending);
        QCOMPARE(args.correctCount, 3);
        QCOMPARE(args.totalQuestions, 5);

        QVERIFY(page.press());
        QCOMPARE(page.queue->loadAll().size(), 1);
        QCOMPARE(page.queue->loadAll().at(0).attemptId, first);
        QVERIFY(page.controller.reviewing());
        QCOMPARE(page.controller.answers().size(), 5);
        QVERIFY(page.events->names.isEmpty());
        QVERIFY(ReadingAttemptsLocalStorage().getAttempts(QStringLiteral("1")).isEmpty());
    }

    // During the tour (Teil 2, untimed) the page shows the tour's Teil; check reviews, save does
    // nothing: no post, no attempt, no event, no result.
    void tourSavesNothing()
    {
        Page page(QStringLiteral("2"), false);
        page.tour = true;
        QVERIFY(page.open());
        QCOMPARE(page.controller.kind(), 2);
        page.answer(1);
        QVERIFY(page.press());
        QVERIFY(page.controller.reviewing());
        QVERIFY(page.press());
        QVERIFY(page.press());
        QTest::qWait(100);
        QVERIFY(page.posts().isEmpty());
        QVERIFY(page.events->names.isEmpty());
        QVERIFY(ReadingAttemptsLocalStorage().getAttempts(QStringLiteral("2")).isEmpty());
        QVERIFY(page.queue->loadAll().isEmpty());
        QCOMPARE(page.router->currentLocation(), QStringLiteral("/reading/exercise?type=2&timed=false"));
    }

    // Offline at the first visit, nothing stored: the load fails. Retry, or the return of the
    // connection, loads the payload itself again (not only the page's copy of its failure).
    void aFailedFirstLoadReloads_data()
    {
        QTest::addColumn<bool>("byReconnect");
        QTest::newRow("retry") << false;
        QTest::newRow("connection returns") << true;
    }
    void aFailedFirstLoadReloads()
    {
        QFETCH(bool, byReconnect);
        Page page(QStringLiteral("1"), true);
        // No answer within the client's time: the load fails as it does without a connection.
        page.api.script(
            QJsonObject{{"method", "GET"}, {"path", ApiEndpoints::readingExercise}, {"delayMs", 7000}, {"times", 1}});
        page.controller.componentComplete();
        QVERIFY(test::waitFor([&] { return page.container.read(readingExerciseProvider).hasError(); }, 10000));
        QVERIFY(!page.controller.loaded());
        QCOMPARE(page.api.requestCount(QStringLiteral("GET"), ApiEndpoints::readingExercise), 1);

        if (byReconnect) {
            QVERIFY(page.online.has_value());
            page.online->add(false);
            QTest::qWait(20);
            page.online->add(true);
        } else {
            page.controller.retry();
        }
        QVERIFY(test::waitFor([&] { return page.controller.loaded(); }, 5000));
        QCOMPARE(page.api.requestCount(QStringLiteral("GET"), ApiEndpoints::readingExercise), 2);
        QCOMPARE(page.controller.kind(), 1);
        // The cards came back with it: the countdown has its period.
        QVERIFY(test::waitFor([&] { return page.controller.countdownPeriod() == 900; }, 5000));
    }
};

QTEST_MAIN(TestReadingExercise)
#include "tst_reading_exercise.moc"
