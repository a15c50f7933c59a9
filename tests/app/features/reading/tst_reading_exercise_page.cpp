// The reading exercise page as the app shows it, over the stand-in backend (model test 3): a
// Teil 1 answered by taps on both panes (side by side, or behind tabs below 1,024 px), checked,
// saved, the result opened in the page's place, and the result page counting the attempt; a save
// during a dropped connection whose result shows as pending; a save refused for now while online
// that the queue's retry sends again; the title
// and countdown in two languages; a Teil id without a slot; a failed load and its retry.
// Screenshots of the hub, the configuration and the exercise (answering and review) at 1200,
// 800 and 360 px.

#include "core/localization/l10n/app_localizations.h"
#include "core/network/api_endpoints.h"
#include "core/providers/http_client_provider.h"
#include "core/router/app_router.h"
#include "core/router/root_navigator.h"
#include "core/router/router.h"
#include "core/sync/offline_submit_queue.h"
#include "core/sync/offline_sync_providers.h"
#include "core/utils/run_detached.h"
#include "features/modelltests/domain/providers/modelltests_providers.h"
#include "features/reading/data/local/reading_attempts_local_storage.h"
#include "features/reading/data/reading_repository_impl.h"
#include "features/reading/domain/entities/reading_result_args.h"
#include "features/reading/domain/reading_providers.h"
#include "main/app_features.h"
#include "main/app_main.h"
#include "shared/providers/connectivity_provider.h"
#include "shared/widgets/vk_snack_bar.h"

#include "../page_stage.h"
#include "../standin_api.h"
#include "support/page_harness.h"

#include <QQuickItem>
#include <QTest>

using namespace vesk;
using vesk::test::PageHarness;

namespace {

// The app's container with the reading repository over the stand-in, model test 3 active, and the
// router and the page harness the test shows its pages in. The stores the pages write are the
// harness's, and a page's save or a history refresh may still be under way when the test ends: so
// the background work and the client's calls end (bounded) while the harness is still there, and
// only then the harness, the router and the container go.
struct Fixture {
    // `flushing`: the offline queue is flushed over the stand-in too, as the running app flushes it
    // over its one client, and its retries while online come soon.
    explicit Fixture(bool flushing = false)
        : container(createAppContainer(overrides(flushing)))
    {
        setAppContainer(container.get());
        api.signIn();
    }
    ~Fixture()
    {
        (void)test::waitFor(
            [] {
                return runningDetachedTasks(QStringLiteral("reading submission")) == 0
                    && runningDetachedTasks(QStringLiteral("exercise_completed")) == 0
                    && runningDetachedTasks(QStringLiteral("reading attempts sync")) == 0;
            },
            10000);
        (void)api.waitForCalls();
        m_stage.leave();
        setAppContainer(nullptr);
    }
    Fixture(const Fixture &) = delete;
    Fixture &operator=(const Fixture &) = delete;

    // The app's routes, starting at `start`, with no sign-in check; one per test.
    Router &router(const QString &start) { return m_stage.router(start); }
    // The window the test's pages show in; one per test.
    PageHarness &page(PageHarness::Options options) { return m_stage.page(std::move(options)); }

    test::StandinApi api{QStringLiteral("tst_reading_exercise_page")};
    std::shared_ptr<OfflineSubmitQueue> queue = std::make_shared<OfflineSubmitQueue>();
    std::unique_ptr<ProviderContainer> container;

private:
    std::vector<Override> overrides(bool flushing)
    {
        std::vector<Override> list{
            override(readingRepositoryProvider,
                [this](Ref &) -> std::shared_ptr<ReadingRepository> {
                    return std::make_shared<ReadingRepositoryImpl>(
                        api.client(), queue, [] { return ReadingAttemptsLocalStorage(); }, [] { return true; });
                }),
            override(offlineSubmitQueueProvider, [this](Ref &) { return queue; }),
            override(modelltestOfTheWeekProvider, ModelltestOfTheWeek{3})};
        if (flushing) {
            list.push_back(override(httpClientProvider, [this](Ref &) { return &api.client(); }));
            list.push_back(override(offlineSubmitQueueRetryPolicyProvider, [](Ref &) {
                realtime::ReconnectionPolicy quick;
                quick.minimum = std::chrono::milliseconds(20);
                quick.maximum = std::chrono::milliseconds(40);
                return quick;
            }));
        }
        return list;
    }

    test::PageStage m_stage;
};

QString textOf(PageHarness &page, const char *name)
{
    QObject *found = page.findObject(QString::fromLatin1(name));
    return found ? found->property("text").toString() : QString();
}

} // namespace

class TestReadingExercisePage : public QObject {
    Q_OBJECT
private:
    LanguageTranslators m_translators;

    void show(PageHarness &page, Router &router, const QString &location)
    {
        QVERIFY2(page.loadInline("import QtQuick\nimport Vesk\nRouterView { anchors.fill: parent }",
                     {{"router", QVariant::fromValue(&router)}}),
            qPrintable(page.errors()));
        QTRY_COMPARE(router.currentLocation(), location);
        QTRY_VERIFY(!router.isNavigating());
    }

    // Goes to `location` and waits for the item that shows it is drawn.
    static void visit(
        Router &router, PageHarness &page, const QString &location, const QString &drawn, const QVariant &extra = {})
    {
        router.go(location, extra);
        QTRY_COMPARE(router.currentLocation(), location);
        QTRY_VERIFY(!router.isNavigating());
        QVERIFY(page.waitForItem(drawn, 8000));
        // Let the layout place what arrived before a tap or a picture.
        QTest::qWait(150);
    }

    // A tap on a card of one pane; behind tabs, that pane's tab first.
    static void tapOn(PageHarness &page, bool compact, bool sourcePane, const QString &name)
    {
        if (compact) {
            QVERIFY(page.click(sourcePane ? QStringLiteral("readingSourceTab") : QStringLiteral("readingAnswersTab")));
            QTest::qWait(50);
        }
        QQuickItem *item = page.waitForItem(name);
        QVERIFY2(item, qPrintable(name));
        QTRY_VERIFY(item->isVisible());
        QVERIFY2(page.click(item), qPrintable(name));
    }

private Q_SLOTS:
    void initTestCase() { QVERIFY(!qEnvironmentVariable("VESK_STANDIN_INFO").isEmpty()); }
    void init() { m_translators.apply(QStringLiteral("de")); }

    // Teil 1 through the page: texts 1–3 paired with their titles, 4 and 5 with wrong ones
    // (3 of 5), check, save: the result opens with the page's arguments and counts the attempt.
    void answerCheckAndSave_data()
    {
        QTest::addColumn<int>("width");
        QTest::newRow("1200: side by side") << 1200;
        QTest::newRow("800: tabs") << 800;
        QTest::newRow("360: tabs") << 360;
    }
    void answerCheckAndSave()
    {
        QFETCH(int, width);
        Fixture f;
        const bool compact = width < 1024;
        Router &router = f.router(QStringLiteral("/reading"));
        PageHarness &page = f.page({QSize(width, 800), {}});
        show(page, router, QStringLiteral("/reading"));
        // Phones list the Teile as tiles.
        QVERIFY(
            page.waitForItem(width < 600 ? QStringLiteral("vkModuleTile_1") : QStringLiteral("vkModuleCard_1"), 8000));
        QTest::qWait(150);
        page.screenshot(QStringLiteral("reading_exercise_flow_hub_%1").arg(width));
        visit(router, page, QStringLiteral("/reading/config?type=1"), QStringLiteral("vkModuleConfigStart"));
        page.screenshot(QStringLiteral("reading_exercise_flow_config_%1").arg(width));

        visit(router, page, QStringLiteral("/reading/exercise?type=1&timed=false"), QStringLiteral("readingText_1"));
        QCOMPARE(textOf(page, "readingExerciseTitle"), QStringLiteral("Lesen · Teil 1 · Training"));
        QVERIFY(!page.findItem(QStringLiteral("readingExerciseCountdown"))->isVisible());
        QCOMPARE(page.findItem(QStringLiteral("readingTabs"))->isVisible(), compact);

        const QList<std::pair<QString, QString>> pairs{
            {"1", "b"}, {"2", "d"}, {"3", "c"}, {"4", "a"}, {"5", "e"}}; // 4 and 5 wrong
        for (const auto &[text, title] : pairs) {
            tapOn(page, compact, true, QStringLiteral("readingText_") + text);
            tapOn(page, compact, false, QStringLiteral("readingTitle_") + title);
        }
        // The titles show which texts they were linked to.
        QTRY_COMPARE(textOf(page, "readingTitleLinked_b"), QStringLiteral("Zugeordnet zu: 1"));
        if (compact)
            QVERIFY(page.click(QStringLiteral("readingSourceTab")));
        QTest::qWait(150);
        page.screenshot(QStringLiteral("reading_exercise_answering_%1").arg(width));

        QVERIFY(page.click(QStringLiteral("readingExerciseFab")));
        QTRY_VERIFY(page.findObject(QStringLiteral("readingTextReview")));
        QTest::qWait(150);
        page.screenshot(QStringLiteral("reading_exercise_review_%1").arg(width));
        QCOMPARE(f.api.requestCount(QStringLiteral("POST"), ApiEndpoints::readingSubmit), 0);

        QVERIFY(page.click(QStringLiteral("readingExerciseFab")));
        QTRY_VERIFY(router.currentLocation().startsWith(QLatin1String("/reading/result?attemptId=")));
        QTRY_VERIFY(!router.isNavigating());
        QCOMPARE(f.api.requestCount(QStringLiteral("POST"), ApiEndpoints::readingSubmit), 1);
        const QVariant extra = router.currentState().extra;
        const auto args = extra.value<ReadingResultArgs>();
        QCOMPARE(args.scorePercent, 60);
        QCOMPARE(args.correctCount, 3);
        QCOMPARE(args.totalQuestions, 5);
        QCOMPARE(args.remark, QStringLiteral("Solide Leistung: bleiben Sie dran und variieren Sie die Texte."));

        // The result page with those arguments counts the new attempt in the Teil's history.
        visit(router, page, QStringLiteral("/reading/result?type=1"), QStringLiteral("readingResultPage"), extra);
        QTRY_COMPARE(textOf(page, "moduleResultScore"), QStringLiteral("60"));
        QTRY_VERIFY(textOf(page, "moduleResultAttemptMeta").startsWith(QLatin1String("Versuche 1 ")));
        QTest::qWait(150);
        page.screenshot(QStringLiteral("reading_exercise_result_%1").arg(width));
    }

    // The connection drops at the save: the answer waits in the offline queue, no failure shows,
    // and the result the router opens in the page's place is that save's, saying it is saved on
    // this device, with the queued attempt in the Teil's history as waiting to be sent.
    void aSaveDuringADropShowsTheResultAsPending()
    {
        Fixture f;
        Router &router = f.router(QStringLiteral("/reading/exercise?type=1&timed=false"));
        PageHarness &page = f.page({QSize(1200, 800), {}});
        show(page, router, QStringLiteral("/reading/exercise?type=1&timed=false"));
        QVERIFY(page.waitForItem(QStringLiteral("readingText_1"), 8000));
        QTest::qWait(150);
        for (const auto &[text, title] : QList<std::pair<QString, QString>>{{"1", "b"}, {"2", "d"}}) {
            tapOn(page, false, true, QStringLiteral("readingText_") + text);
            tapOn(page, false, false, QStringLiteral("readingTitle_") + title);
        }
        QVERIFY(page.click(QStringLiteral("readingExerciseFab")));
        QTRY_VERIFY(page.findObject(QStringLiteral("readingTextReview")));
        f.api.script({{"method", "POST"}, {"path", ApiEndpoints::readingSubmit}, {"drop", true}});

        QVERIFY(page.click(QStringLiteral("readingExerciseFab")));
        QTRY_VERIFY_WITH_TIMEOUT(
            router.currentLocation().startsWith(QLatin1String("/reading/result?attemptId=")), 15000);
        QTRY_VERIFY(!router.isNavigating());
        QCOMPARE(f.queue->loadAll().size(), 1);
        QVERIFY(!f.container->read(snackBarProvider).shown());
        const QVariant extra = router.currentState().extra;
        QVERIFY(extra.value<ReadingResultArgs>().pending);

        // The page the router shows there: the save's own result, read from its queued item.
        QQuickItem *result = page.waitForItem(QStringLiteral("readingResultPage"), 8000);
        QVERIFY(result);
        QCOMPARE(result->property("args").value<ReadingResultArgs>().corrections,
            extra.value<ReadingResultArgs>().corrections);
        QTRY_COMPARE(textOf(page, "moduleResultScore"), QString::number(extra.value<ReadingResultArgs>().scorePercent));
        QQuickItem *notice = page.findItem(QStringLiteral("moduleResultPending"));
        QVERIFY(notice && notice->isVisible());
        QTRY_VERIFY2(textOf(page, "moduleResultPendingText").startsWith(QStringLiteral("Auf diesem Gerät gespeichert")),
            qPrintable(textOf(page, "moduleResultPendingText")));
        QTRY_VERIFY(textOf(page, "moduleResultAttemptMeta").startsWith(QLatin1String("Versuche 1 ")));
        QTest::qWait(150);
        page.screenshot(QStringLiteral("reading_exercise_result_pending"));
    }

    // The server takes the save not now (503) while the device stays online: the answer goes out
    // again on the queue's retry, without any reconnection, once more under the same attempt id.
    void aSaveRefusedForNowWhileOnlineGoesOutAgain()
    {
        Fixture f(true);
        Router &router = f.router(QStringLiteral("/reading/exercise?type=1&timed=false"));
        PageHarness &page = f.page({QSize(1200, 800), {}});
        show(page, router, QStringLiteral("/reading/exercise?type=1&timed=false"));
        // Started as the app starts it, over the harness's connectivity.
        QVERIFY(f.container->read(offlineSubmitQueueReconnectBinderProvider));
        QTRY_COMPARE(f.container->read(isOnlineProvider).value(), std::optional<bool>(true));
        int connectivityChanges = 0;
        const auto watching = f.container->listen(
            isOnlineProvider, [&connectivityChanges](const AsyncValue<bool> &previous, const AsyncValue<bool> &next) {
                if (previous.value() != next.value())
                    ++connectivityChanges;
            });
        QVERIFY(page.waitForItem(QStringLiteral("readingText_1"), 8000));
        QTest::qWait(150);
        for (const auto &[text, title] : QList<std::pair<QString, QString>>{{"1", "b"}, {"2", "d"}}) {
            tapOn(page, false, true, QStringLiteral("readingText_") + text);
            tapOn(page, false, false, QStringLiteral("readingTitle_") + title);
        }
        QVERIFY(page.click(QStringLiteral("readingExerciseFab")));
        QTRY_VERIFY(page.findObject(QStringLiteral("readingTextReview")));
        f.api.script({{"method", "POST"}, {"path", ApiEndpoints::readingSubmit}, {"status", 503}, {"times", 1}});

        QVERIFY(page.click(QStringLiteral("readingExerciseFab")));
        QTRY_VERIFY_WITH_TIMEOUT(
            router.currentLocation().startsWith(QLatin1String("/reading/result?attemptId=")), 15000);

        const auto sentIds = [&f] {
            QStringList ids;
            for (const auto &request : f.api.requests()) {
                const QJsonObject object = request.toObject();
                if (object.value(QStringLiteral("method")).toString() == QLatin1String("POST")
                    && object.value(QStringLiteral("path")).toString() == ApiEndpoints::readingSubmit)
                    ids << object.value(QStringLiteral("body"))
                               .toObject()
                               .value(QStringLiteral("attemptId"))
                               .toString();
            }
            return ids;
        };
        QTRY_COMPARE_WITH_TIMEOUT(sentIds().size(), 2, 15000);
        QTRY_VERIFY_WITH_TIMEOUT(f.queue->loadAll().isEmpty(), 10000);
        QTest::qWait(300);
        const QStringList ids = sentIds();
        QCOMPARE(ids.size(), 2);
        QVERIFY(!ids.first().isEmpty());
        QCOMPARE(ids.last(), ids.first());
        QCOMPARE(connectivityChanges, 0);
    }

    // The title names the Teil (1 when its id is no number) and the mode, in the active language;
    // timed, the Teil's minutes count down beside it.
    void titleAndCountdown_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("location");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("countdown");
        QTest::newRow("de, Teil 3 timed") << "de"
                                          << "/reading/exercise?type=3&timed=true"
                                          << "Lesen · Teil 3 · Zeitgesteuert"
                                          << "20:00";
        QTest::newRow("en, Teil 3 training") << "en"
                                             << "/reading/exercise?type=3"
                                             << "Reading · Part 3 · Training"
                                             << "";
        QTest::newRow("fr, Teil 2 timed") << "fr"
                                          << "/reading/exercise?type=2&timed=true"
                                          << "Lesen · Teil 2 · Chronométré"
                                          << "15:00";
        QTest::newRow("en, no such Teil") << "en"
                                          << "/reading/exercise?type=x"
                                          << "Reading · Part 1 · Training"
                                          << "";
    }
    void titleAndCountdown()
    {
        QFETCH(QString, language);
        QFETCH(QString, location);
        QFETCH(QString, title);
        QFETCH(QString, countdown);
        Fixture f;
        Router &router = f.router(location);
        PageHarness &page = f.page({QSize(1280, 800), {}});
        m_translators.apply(language, &page.engine());
        show(page, router, location);
        QVERIFY(page.waitForItem(QStringLiteral("readingExerciseFab"), 8000));
        QTRY_VERIFY(page.findItem(QStringLiteral("readingExerciseFab"))->isVisible());
        QTRY_COMPARE(textOf(page, "readingExerciseTitle"), title);
        QQuickItem *timer = page.findItem(QStringLiteral("readingExerciseCountdown"));
        QCOMPARE(timer->isVisible(), !countdown.isEmpty());
        if (!countdown.isEmpty()) {
            // It starts from the card's minutes (a second may have gone by) and runs.
            const auto seconds = [](const QString &shown) {
                return shown.section(QLatin1Char(':'), 0, 0).toInt() * 60 + shown.section(QLatin1Char(':'), 1).toInt();
            };
            const int shown = seconds(timer->property("text").toString());
            QVERIFY2(
                shown <= seconds(countdown) && shown >= seconds(countdown) - 3, qPrintable(QString::number(shown)));
            QTRY_VERIFY_WITH_TIMEOUT(seconds(timer->property("text").toString()) < seconds(countdown), 3000);
        }
        const bool slotless = location.endsWith(QLatin1String("type=x"));
        QCOMPARE(page.findItem(QStringLiteral("readingExerciseLoadFailed"))->isVisible(), slotless);
        QCOMPARE(page.findItem(QStringLiteral("readingExerciseLayout"))->isVisible(), !slotless);
        if (slotless)
            QCOMPARE(
                textOf(page, "readingExerciseLoadFailed"), QStringLiteral("Something went wrong. Please try again."));
    }

    // A load that fails shows the network text in the error colour and Retry; Retry loads the
    // payload again.
    void failedLoadAndRetry()
    {
        Fixture f;
        // No answer within the client's time: the load fails as it does without a connection.
        f.api.script(
            QJsonObject{{"method", "GET"}, {"path", ApiEndpoints::readingExercise}, {"delayMs", 7000}, {"times", 1}});
        const QString location = QStringLiteral("/reading/exercise?type=2");
        Router &router = f.router(location);
        PageHarness &page = f.page({QSize(800, 700), {}});
        show(page, router, location);
        QQuickItem *error = page.waitForItem(QStringLiteral("readingExerciseError"), 8000);
        QVERIFY(error);
        QTRY_VERIFY_WITH_TIMEOUT(error->isVisible(), 10000);
        QVERIFY(!textOf(page, "readingExerciseErrorText").isEmpty());
        QVERIFY(!page.findItem(QStringLiteral("readingExerciseFab"))->isVisible());
        QTest::qWait(150);
        page.screenshot(QStringLiteral("reading_exercise_error_800"));

        QVERIFY(page.click(QStringLiteral("readingExerciseRetry")));
        QTRY_VERIFY(page.findItem(QStringLiteral("readingExerciseLayout"))->isVisible());
        QVERIFY(!error->isVisible());
        QCOMPARE(f.api.requestCount(QStringLiteral("GET"), ApiEndpoints::readingExercise), 2);
    }
};

QTEST_MAIN(TestReadingExercisePage)
#include "tst_reading_exercise_page.moc"
