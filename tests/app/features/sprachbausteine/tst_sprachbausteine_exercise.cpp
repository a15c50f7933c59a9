// The gap-text exercise: its scoring and timing rules, and the page's state against the stand-in
// backend — the countdown that checks but never saves, a save that posts the learner's own score,
// the tour that saves nothing, and presses while offline that keep one pending attempt.

#include "core/analytics/analytics_adapter.h"
#include "core/analytics/analytics_providers.h"
#include "core/analytics/analytics_storage.h"
#include "core/network/api_endpoints.h"
#include "core/network/transport/http_client.h"
#include "core/plugins/plugin_access.h"
#include "core/sync/offline_submit_queue.h"
#include "core/sync/offline_sync_providers.h"
#include "core/utils/run_detached.h"
#include "features/modelltests/domain/providers/modelltests_providers.h"
#include "features/product_tour/domain/providers/product_tour_provider.h"
#include "features/sprachbausteine/data/local/sprachbausteine_exercise_local_storage.h"
#include "features/sprachbausteine/data/sprachbausteine_repository_impl.h"
#include "features/sprachbausteine/domain/product_tour_sprachbausteine_fixtures.h"
#include "features/sprachbausteine/domain/sprachbausteine_providers.h"
#include "features/sprachbausteine/presentation/sprachbausteine_exercise_controller.h"
#include "features/sprachbausteine/utils/sprachbausteine_exercise_rules.h"
#include "shared/widgets/vk_snack_bar.h"

#include "../standin_api.h"
#include "support/fake_plugin_registry.h"
#include "support/fake_preferences.h"
#include "support/manual_clock.h"

#include <QtTest>

using namespace vesk;
namespace Rules = SprachbausteineExerciseRules;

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

LuckentextTeil teilOf(const QList<QPair<QString, QString>> &gaps)
{
    LuckentextTeil teil;
    for (const auto &[id, correct] : gaps) {
        LuckentextGap gap;
        gap.id = id;
        gap.correctOptionId = correct;
        teil.gaps.append(gap);
    }
    return teil;
}

// The exercise page's state over a container whose gap-text repository talks to the stand-in
// (or to `client`), on a manual clock.
struct Page {
    explicit Page(const QString &type, bool timed)
        : container({override(sprachbausteineRepositoryProvider,
                         [this](Ref &) -> std::shared_ptr<SprachbausteineRepository> {
                             return std::make_shared<SprachbausteineRepositoryImpl>(
                                 client ? *client : api.client(), queue,
                                 [] { return SprachbausteineAttemptsLocalStorage(); }, [] { return true; });
                         }),
            override(offlineSubmitQueueProvider, [this](Ref &) { return queue; }),
            override(modelltestOfTheWeekProvider, ModelltestOfTheWeek{1}),
            override(isProductTourActiveProvider, [this](Ref &) { return tour; }),
            override(isProductTourForAnalyticsProvider, [this](Ref &) { return tour; }),
            override(analyticsAdapterProvider, [this](Ref &) -> std::shared_ptr<AnalyticsAdapter> { return events; })})
    {
        setPluginRegistry(&plugins);
        api.signIn();
        AnalyticsConsentStorage(&plugins.fakePreferences()).setConsent(true);
        controller.setContainer(&container);
        controller.setClock(&clock);
        controller.setTimerSource(&clock);
        controller.setType(type);
        controller.setTimed(timed);
    }
    ~Page() { setPluginRegistry(nullptr); }

    // Completes the page and waits for its payload.
    [[nodiscard]] bool open()
    {
        controller.componentComplete();
        return test::waitFor([&] { return controller.loaded(); }, 5000);
    }
    // Answers every gap of the shown Teil: its expected choice for the first `right` gaps, a
    // wrong one after.
    void answer(int right)
    {
        const auto teil = controller.teil().value<LuckentextTeil>();
        for (int i = 0; i < teil.gaps.size(); ++i) {
            const LuckentextGap &gap = teil.gaps.at(i);
            controller.select(gap.id, i < right ? gap.correctAnswerId() : QStringLiteral("nope"));
        }
    }
    [[nodiscard]] bool save()
    {
        controller.press();
        return test::waitFor(
            [&] {
                return !controller.submitting() && runningDetachedTasks(QStringLiteral("gap-text submission")) == 0
                    && runningDetachedTasks(QStringLiteral("exercise_completed")) == 0;
            },
            8000);
    }
    [[nodiscard]] QList<QJsonObject> posts()
    {
        QList<QJsonObject> found;
        for (const auto &request : api.requests()) {
            const QJsonObject object = request.toObject();
            if (object.value(QStringLiteral("method")).toString() == QLatin1String("POST")
                && object.value(QStringLiteral("path")).toString() == ApiEndpoints::sprachbausteineSubmit)
                found.append(object.value(QStringLiteral("body")).toObject());
        }
        return found;
    }

    test::FakePluginRegistry plugins;
    test::StandinApi api{QStringLiteral("tst_sprachbausteine_exercise")};
    std::shared_ptr<OfflineSubmitQueue> queue = std::make_shared<OfflineSubmitQueue>();
    std::shared_ptr<EventLog> events = std::make_shared<EventLog>();
    bool tour = false;
    // Another client for the repository built next (a stopped server).
    HttpClient *client = nullptr;
    ManualClock clock{QDateTime(QDate(2026, 12, 14), QTime(9, 0), Qt::UTC)};
    ProviderContainer container;
    SprachbausteineExerciseController controller;
};

} // namespace

class TestSprachbausteineExercise : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void score_data()
    {
        QTest::addColumn<int>("correct");
        QTest::addColumn<int>("total");
        QTest::addColumn<int>("score");
        QTest::addColumn<QString>("remark");
        QTest::newRow("7 of 9") << 7 << 9 << 78 << "sprachbausteineRemarkStrong";
        QTest::newRow("1 of 8, a half rounds up") << 1 << 8 << 13 << "sprachbausteineRemarkWeak";
        QTest::newRow("nothing to score") << 0 << 0 << 0 << "sprachbausteineRemarkNothingToScore";
        QTest::newRow("none right") << 0 << 5 << 0 << "sprachbausteineRemarkNoCorrect";
        QTest::newRow("just under 0.55") << 5 << 10 << 50 << "sprachbausteineRemarkProgress";
        QTest::newRow("0.55 is solid") << 11 << 20 << 55 << "sprachbausteineRemarkSolid";
        QTest::newRow("0.75 is strong") << 3 << 4 << 75 << "sprachbausteineRemarkStrong";
        QTest::newRow("all") << 9 << 9 << 100 << "sprachbausteineRemarkFull";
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

    void rules()
    {
        // "type": "2" alone is Teil 2.
        QCOMPARE(Rules::teilIdFor(QStringLiteral("2")), QStringLiteral("2"));
        QCOMPARE(Rules::teilIdFor(QStringLiteral("3")), QStringLiteral("1"));
        QCOMPARE(Rules::teilIdFor(QString()), QStringLiteral("1"));

        // Only a set answer equal to the expected id counts.
        const LuckentextTeil teil = teilOf({{"1", "a"}, {"2", "b"}, {"3", ""}});
        QCOMPARE(Rules::correctCount(teil, {{"1", "a"}, {"2", "c"}, {"3", ""}}), 1);

        // The revision: the Teil's, else the payload's.
        SprachbausteineExercisePayload payload;
        payload.contentRevision = QStringLiteral("p1");
        payload.teil2.contentRevision = QStringLiteral("t2");
        QCOMPARE(Rules::contentRevisionFor(payload, QStringLiteral("2")), QStringLiteral("t2"));
        QCOMPARE(Rules::contentRevisionFor(payload, QStringLiteral("1")), QStringLiteral("p1"));

        // The tour's answers: the first option, else the expected word; nothing without an id.
        LuckentextTeil tour = teilOf({{"1", "x"}, {"", "y"}});
        tour.gaps[0].options
            = {{QStringLiteral("war"), QStringLiteral("war")}, {QStringLiteral("ist"), QStringLiteral("ist")}};
        LuckentextGap word;
        word.id = QStringLiteral("7");
        word.correctWordId = QStringLiteral("w3");
        tour.gaps.append(word);
        LuckentextGap empty;
        empty.id = QStringLiteral("8");
        tour.gaps.append(empty);
        const QMap<QString, QString> expected{
            {QStringLiteral("1"), QStringLiteral("war")}, {QStringLiteral("7"), QStringLiteral("w3")}};
        QCOMPARE(Rules::tourAnswers(tour), expected);
    }

    void duration_data()
    {
        QTest::addColumn<bool>("timed");
        QTest::addColumn<bool>("started");
        QTest::addColumn<int>("remaining");
        QTest::addColumn<qint64>("elapsed");
        QTest::addColumn<int>("seconds");
        QTest::newRow("timed, 5:30 used") << true << true << 750 << qint64(9999) << 330;
        QTest::newRow("timed, not started: the wall clock") << true << false << -1 << qint64(42) << 42;
        QTest::newRow("untimed") << false << false << -1 << qint64(125) << 125;
        QTest::newRow("untimed, capped at a day") << false << false << -1 << qint64(100000) << 86400;
        QTest::newRow("clock went back") << false << false << -1 << qint64(-30) << 0;
    }
    void duration()
    {
        QFETCH(bool, timed);
        QFETCH(bool, started);
        QFETCH(int, remaining);
        QFETCH(qint64, elapsed);
        QFETCH(int, seconds);
        const QDateTime start(QDate(2026, 12, 14), QTime(9, 0), Qt::UTC);
        QCOMPARE(Rules::sessionDurationSeconds(timed, started, remaining, start, start.addSecs(elapsed)), seconds);
    }

    // The end of the 18 minutes checks the answers and waits; nothing is sent.
    void countdownEndChecksWithoutSaving()
    {
        Page page(QStringLiteral("1"), true);
        QVERIFY(page.open());
        QCOMPARE(page.controller.countdownText(), QStringLiteral("18:00"));
        page.controller.startCountdown(1080);
        page.controller.startCountdown(60); // once only
        page.clock.advance(std::chrono::seconds(1079));
        QCOMPARE(page.controller.remainingSeconds(), 1);
        QVERIFY(!page.controller.review());
        page.clock.advance(std::chrono::seconds(1));
        QVERIFY(page.controller.review());
        QCOMPARE(page.controller.remainingSeconds(), 0);
        QCOMPARE(page.clock.pendingTimerCount(), 0);
        QTest::qWait(200);
        QVERIFY(page.posts().isEmpty());
    }

    // Check, then save: the answers go out with the Teil ("type" 3 is Teil 1), the time the
    // countdown consumed and the model test; the attempt is stored with the page's own score and
    // "exercise_completed" logged. Choices are frozen once checked.
    void saveSendsTheLearnersScore()
    {
        Page page(QStringLiteral("3"), true);
        QVERIFY(page.open());
        page.controller.startCountdown(1080);
        const auto teil = page.controller.teil().value<LuckentextTeil>();
        QVERIFY(teil.gaps.size() >= 2);
        page.answer(1);
        page.clock.advance(std::chrono::seconds(330));
        page.controller.press(); // check
        QVERIFY(page.controller.review());
        page.controller.select(teil.gaps.at(1).id, teil.gaps.at(1).correctAnswerId());
        page.clock.advance(std::chrono::seconds(30)); // the countdown stopped at the check
        // Another Teil's history, loaded: the save reloads its own Teil's alone.
        const auto otherTeil = sprachbausteineAttemptsProvider(QStringLiteral("4"));
        QTRY_VERIFY(page.container.read(otherTeil).hasValue() && !page.container.read(otherTeil).isLoading());
        QVERIFY(page.save());
        QVERIFY(!page.container.read(otherTeil).isLoading());

        const auto posts = page.posts();
        QCOMPARE(posts.size(), 1);
        const QJsonObject body = posts.first();
        const int total = static_cast<int>(teil.gaps.size());
        QCOMPARE(body.value(QStringLiteral("teil_id")).toVariant().toString(), QStringLiteral("1"));
        QCOMPARE(body.value(QStringLiteral("durationSeconds")).toInt(), 330);
        QCOMPARE(body.value(QStringLiteral("modelltestNumber")).toInt(), 1);
        QCOMPARE(body.value(QStringLiteral("answers")).toObject().size(), total);
        QCOMPARE(page.events->names, QStringList{QStringLiteral("exercise_completed")});
        const auto stored = SprachbausteineAttemptsLocalStorage().getAttempts(QStringLiteral("1"));
        QCOMPARE(stored.size(), 1);
        QCOMPARE(stored.first().score, Rules::scorePercent(1, total));
        QVERIFY(!page.controller.submitting());
        QVERIFY(page.controller.review());
    }

    // During the tour a check with no answers fills in the first choices, and saving sends nothing.
    void tourSavesNothing()
    {
        Page page(QStringLiteral("1"), false);
        page.tour = true;
        QVERIFY(page.open());
        page.controller.press();
        QVERIFY(page.controller.review());
        QVERIFY(!page.controller.answers().isEmpty());
        QVERIFY(page.save());
        QVERIFY(page.posts().isEmpty());
        QVERIFY(page.events->names.isEmpty());
    }

    // A Teil without a revision of its own takes the payload's; with neither, the repository
    // refuses before sending, the error shows and the page stays in review for another press.
    void missingRevisionShowsTheError()
    {
        Page page(QStringLiteral("1"), false);
        SprachbausteineExercisePayload stored = ProductTourModuleFixtures::sprachbausteineExercise();
        stored.contentRevision.clear();
        stored.teil1.contentRevision.clear();
        stored.teil2.contentRevision.clear();
        SprachbausteineExerciseLocalStorage().savePayload(stored, 1);
        setAppContainer(&page.container);
        QVERIFY(page.open());
        page.answer(1);
        page.controller.press();
        QVERIFY(page.save());
        setAppContainer(nullptr);
        QVERIFY(!page.container.read(snackBarProvider).message.id.isEmpty());
        QVERIFY(page.posts().isEmpty());
        QVERIFY(page.controller.review());
        QVERIFY(!page.controller.submitting());
        QVERIFY(page.events->names.isEmpty());
    }

    // Offline, a save waits in the queue with no failure shown (the result opens as pending);
    // the second press sends the same pending attempt, so the queue holds one item.
    void offlinePressesKeepOnePendingAttempt()
    {
        Page page(QStringLiteral("2"), false);
        QVERIFY(page.open());
        // The connection goes: the repository is built again over a stopped server and serves
        // the stored payload.
        auto offline = stoppedServer();
        page.client = offline.get();
        page.container.invalidate(sprachbausteineRepositoryProvider);
        page.container.invalidate(sprachbausteineServiceProvider);
        QVERIFY(test::waitFor([&] { return !page.container.read(sprachbausteineExerciseProvider).isLoading(); }));
        QVERIFY(page.controller.loaded());
        page.answer(2);
        page.controller.press();
        setAppContainer(&page.container);
        QVERIFY(page.save());
        setAppContainer(nullptr);
        QVERIFY(!page.container.read(snackBarProvider).shown());
        QCOMPARE(page.queue->loadAll().size(), 1);
        const QString first = page.queue->loadAll().at(0).attemptId;
        QVERIFY(page.save());
        QCOMPARE(page.queue->loadAll().size(), 1);
        QCOMPARE(page.queue->loadAll().at(0).attemptId, first);
        QVERIFY(page.controller.review());
        QVERIFY(page.events->names.isEmpty());
    }
};

QTEST_MAIN(TestSprachbausteineExercise)
#include "tst_sprachbausteine_exercise.moc"
