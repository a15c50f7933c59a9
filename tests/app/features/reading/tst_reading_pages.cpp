// The reading hub and configuration pages shown by the app's route table over the real reading
// providers and a repository of our own: a failed first load with its snack bar and the retry
// and reconnect that reload it, the cards in payload order, the mode the start button opens,
// stored attempts with and without their correction, and the same actions under "/exams".

#include "core/localization/l10n/app_localizations.h"
#include "core/network/network_exceptions.h"
#include "core/router/app_router.h"
#include "core/router/root_navigator.h"
#include "core/router/router.h"
#include "features/modelltests/domain/providers/modelltests_providers.h"
#include "features/reading/domain/reading_providers.h"
#include "main/app_features.h"
#include "main/app_main.h"
#include "shared/providers/connectivity_provider.h"
#include "shared/widgets/vk_snack_bar.h"

#include "support/page_harness.h"

#include <QCoro/QCoroTimer>
#include <QTest>

using namespace vesk;
using vesk::test::PageHarness;

namespace {

std::unique_ptr<Router> makePagesRouter(const QString &start)
{
    auto config = appRouterConfig(
        *appFeatures(), [](const RouterState &) -> QCoro::Task<std::optional<QString>> { co_return std::nullopt; });
    config.initialLocation = start;
    return std::make_unique<Router>(std::move(config));
}

// Two Teile, the Teil 3 kind first ("s"), then the Teil 1 kind ("t"); Teil "t" has a stored
// attempt with its correction ("full") and an older one without ("old"). `offline` fails the
// payload as a lost connection does.
class FakeReading final : public ReadingRepository {
public:
    int exerciseCalls = 0;
    bool offline = false;

    QCoro::Task<ReadingExercisePayload> getExercise(int) override
    {
        ++exerciseCalls;
        // An answer arrives later, as from a server.
        co_await QCoro::sleepFor(std::chrono::milliseconds(20));
        if (offline)
            throw NoInternetException();
        ReadingExercisePayload payload;
        payload.contentRevision = QStringLiteral("test");
        payload.teile = {ReadingTeilSlot::situationAnnouncement(QStringLiteral("s"), ReadingTeil3{}),
            ReadingTeilSlot::textTitle(QStringLiteral("t"), ReadingTeil1{})};
        co_return payload;
    }
    QCoro::Task<ReadingExerciseTypesResult> getExerciseTypes() override { co_return ReadingExerciseTypesResult(); }
    int getLatestProgressPercent(const QString &) override { return 0; }
    QCoro::Task<QList<ExerciseAttempt>> getAttempts(QString teilId) override
    {
        if (teilId != QLatin1String("t"))
            co_return QList<ExerciseAttempt>();
        ExerciseAttempt full;
        full.id = QStringLiteral("full");
        full.score = 70;
        full.date = QStringLiteral("2026-12-10T18:00:00Z");
        ExerciseAttempt old;
        old.id = QStringLiteral("old");
        old.score = 40;
        old.date = QStringLiteral("2026-11-10T18:00:00Z");
        co_return QList<ExerciseAttempt>{full, old};
    }
    QCoro::Task<void> syncAttemptsFromRemote(QString) override { co_return; }
    std::optional<ReadingAttemptDetail> getAttemptDetail(const QString &teilId, const QString &attemptId) override
    {
        if (teilId != QLatin1String("t"))
            return std::nullopt;
        ReadingAttemptDetail detail;
        detail.attempt.id = attemptId;
        if (attemptId == QLatin1String("full"))
            detail.corrections = {{QStringLiteral("Frage 1"), QStringLiteral("a"), QStringLiteral("b"), false}};
        return detail;
    }
    QCoro::Task<ReadingSubmitResult> submitLesenAttempt(ReadingLesenSubmitPayload) override
    {
        co_return ReadingSubmitResult();
    }
};

struct PagesFixture {
    PagesFixture() { setAppContainer(container.get()); }
    ~PagesFixture() { setAppContainer(nullptr); }

    std::shared_ptr<FakeReading> reading = std::make_shared<FakeReading>();
    std::optional<StreamSink<bool>> online;
    std::unique_ptr<ProviderContainer> container
        = createAppContainer({override(readingRepositoryProvider, [this](Ref &) { return reading; }),
            override(modelltestOfTheWeekProvider, ModelltestOfTheWeek{1}),
            override(isOnlineProvider, [this](Ref &, StreamSink<bool> sink) { online = sink; })});

    [[nodiscard]] QString snackText() const { return container->read(snackBarProvider).message.id; }
};

} // namespace

class TestReadingPages : public QObject {
    Q_OBJECT
private:
    LanguageTranslators m_translators;

    void show(PageHarness &page, Router &router, const QString &location)
    {
        QVERIFY2(page.loadInline("import QtQuick\nimport Vesk\nRouterView { anchors.fill: parent }",
                     {{"router", QVariant::fromValue(&router)}}),
            qPrintable(page.errors()));
        QTRY_COMPARE(router.currentLocation(), location);
        // A navigation asked for while the first one still runs would be dropped.
        QTRY_VERIFY(!router.isNavigating());
        QCOMPARE(rootNavigator().router(), &router);
    }

private Q_SLOTS:
    void initTestCase() { m_translators.apply(QStringLiteral("de")); }

    // Cards in the payload's order: the first is part 1 with part 1's picture, whatever its kind.
    void hubListsTheTeileInPayloadOrder()
    {
        PagesFixture f;
        auto router = makePagesRouter(QStringLiteral("/reading"));
        PageHarness page({QSize(1200, 800), {}});
        show(page, *router, QStringLiteral("/reading"));
        auto *first = page.waitForItem(QStringLiteral("vkModuleCard_s"));
        QVERIFY(first);
        QVERIFY(page.waitForItem(QStringLiteral("vkModuleCard_t")));
        QCOMPARE(
            first->property("shownImagePath").toString(), QStringLiteral("assets/images/modules/lesen_mt1_teil1.jpg"));
        QCOMPARE(page.findObject("vkModuleHubTitle")->property("text").toString(), QStringLiteral("Lesen"));
        // The grid places its cards once it has its width.
        QTRY_VERIFY(page.findItem("vkModuleCard_s")->x() < page.findItem("vkModuleCard_t")->x());
        QTest::qWait(200);
        page.screenshot(QStringLiteral("reading_hub_1200"));

        QVERIFY(page.click(QStringLiteral("vkModuleCard_t")));
        QTRY_COMPARE(router->currentLocation(), QStringLiteral("/reading/config?type=t"));
        QVERIFY(page.waitForItem(QStringLiteral("vkAttemptTile_1")));
        QTest::qWait(200);
        page.screenshot(QStringLiteral("reading_config_1200"));
    }

    // Offline at the first visit: the error snack bar over the empty hub. Retry, or the return of
    // the connection, loads the payload again (not only the cards built from its failure).
    void aFailedLoadReloads_data()
    {
        QTest::addColumn<bool>("byReconnect");
        QTest::newRow("retry") << false;
        QTest::newRow("connection returns") << true;
    }
    void aFailedLoadReloads()
    {
        QFETCH(bool, byReconnect);
        PagesFixture f;
        f.reading->offline = true;
        auto router = makePagesRouter(QStringLiteral("/reading"));
        PageHarness page({QSize(800, 800), {}});
        show(page, *router, QStringLiteral("/reading"));
        QVERIFY(page.waitForItem(QStringLiteral("readingExerciseTypePage")));
        QTRY_COMPARE(f.snackText(), QStringLiteral("networkErrorNoInternet"));
        auto *empty = page.waitForItem(QStringLiteral("vkModuleHubEmpty"));
        QVERIFY(empty);
        QVERIFY(!page.findItem("vkModuleCard_s"));
        QTest::qWait(200);
        page.screenshot(QStringLiteral("reading_hub_offline_800"));
        QCOMPARE(f.reading->exerciseCalls, 1);

        f.reading->offline = false;
        if (byReconnect) {
            QTRY_VERIFY(f.online.has_value());
            f.online->add(false);
            QTest::qWait(50);
            f.online->add(true);
        } else {
            QVERIFY(QMetaObject::invokeMethod(empty, "retry"));
        }
        QVERIFY(page.waitForItem(QStringLiteral("vkModuleCard_s")));
        QCOMPARE(f.reading->exerciseCalls, 2);
    }

    void configWithoutTypeShowsNotFound()
    {
        PagesFixture f;
        auto router = makePagesRouter(QStringLiteral("/reading/config"));
        PageHarness page({QSize(800, 600), {}});
        show(page, *router, QStringLiteral("/reading/config"));
        auto *notFound = page.waitForItem(QStringLiteral("vkModuleConfigNotFound"));
        QVERIFY(notFound);
        QTRY_COMPARE(notFound->property("text").toString(), QStringLiteral("In Entwicklung"));
    }

    // Start and the history rows, on the reading routes and inside the exam catalogue. A row
    // without a stored correction says so and stays.
    void actions_data()
    {
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("press");
        QTest::addColumn<QString>("location");
        QTest::addColumn<QString>("snack");
        QTest::newRow("start: timed by default") << "/reading/config?type=t"
                                                 << "vkModuleConfigStart"
                                                 << "/reading/exercise?timed=true&type=t"
                                                 << "";
        QTest::newRow("start: training") << "/reading/config?type=t"
                                         << "vkModuleConfigPracticeChip vkModuleConfigStart"
                                         << "/reading/exercise?timed=false&type=t"
                                         << "";
        QTest::newRow("attempt with its correction") << "/reading/config?type=t"
                                                     << "vkAttemptTile_0"
                                                     << "/reading/result?attemptId=full&type=t"
                                                     << "";
        QTest::newRow("attempt without its correction") << "/reading/config?type=t"
                                                        << "vkAttemptTile_1"
                                                        << "/reading/config?type=t"
                                                        << "readingConfigCorrectionUnavailable";
        QTest::newRow("start under /exams") << "/exams/lesen/t/config"
                                            << "vkModuleConfigStart"
                                            << "/exams/lesen/t/exercise?timed=true"
                                            << "";
        QTest::newRow("attempt under /exams") << "/exams/lesen/t/config"
                                              << "vkAttemptTile_0"
                                              << "/exams/lesen/t/result?attemptId=full&type=t"
                                              << "";
    }
    void actions()
    {
        QFETCH(QString, from);
        QFETCH(QString, press);
        QFETCH(QString, location);
        QFETCH(QString, snack);
        PagesFixture f;
        auto router = makePagesRouter(from);
        PageHarness page({QSize(1200, 900), {}});
        if (from.startsWith(QLatin1String("/exams"))) {
            // The configuration page as the catalogue shows it for "lesen".
            QTRY_COMPARE(router->currentLocation(), from);
            QTRY_VERIFY(!router->isNavigating());
            QVERIFY2(
                page.loadInline("import QtQuick\nimport Vesk.Reading\nReadingConfigPage { width: 1200; height: 900; "
                                "teilId: \"t\" }"),
                qPrintable(page.errors()));
        } else {
            show(page, *router, from);
        }
        QVERIFY(page.waitForItem(QStringLiteral("vkAttemptTile_1")));
        const QStringList presses = press.split(QLatin1Char(' '));
        for (const QString &name : presses) {
            auto *item = page.waitForItem(name);
            QVERIFY(item);
            // Tap only once the layout has placed the item: where it stands on two looks in a row.
            QPointF last(-1, -1);
            QTRY_VERIFY(([&] {
                const QPointF now = item->mapToScene(QPointF());
                const bool placed = now == last && item->isVisible() && item->width() > 0;
                last = now;
                return placed;
            })());
            // Let the window render the placed page before the tap reaches it.
            QTest::qWait(200);
            QVERIFY(page.click(item));
        }
        QTRY_COMPARE(router->currentLocation(), location);
        if (!snack.isEmpty()) {
            QTRY_COMPARE(f.snackText(), snack);
            QTest::qWait(100);
            QCOMPARE(router->currentLocation(), location);
        }
        // The result opens over the configuration page, which stays beneath it.
        if (location.contains(QLatin1String("/result")))
            QVERIFY(router->canPop());
    }
};

QTEST_MAIN(TestReadingPages)
#include "tst_reading_pages.moc"
