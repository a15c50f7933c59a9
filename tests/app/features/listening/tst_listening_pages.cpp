// The listening sample data, and the hub and configuration pages shown by the app's route table
// over the listening providers (serving the product tour's sample data here): hub →
// configuration → start with the chosen mode; the exercise page's countdown, answering and
// review.

#include "core/localization/l10n/app_localizations.h"
#include "core/router/app_router.h"
#include "core/router/root_navigator.h"
#include "core/router/router.h"
#include "features/listening/domain/listening_mock_data.h"
#include "features/product_tour/domain/providers/product_tour_provider.h"
#include "main/app_features.h"
#include "main/app_main.h"

#include "vesk/platform/channels.h"

#include "support/fake_audio_playback.h"
#include "support/page_harness.h"

#include <QRegularExpression>
#include <QTest>

using namespace vesk;
using vesk::test::PageHarness;

namespace {

// The route table without its sign-in guard.
std::unique_ptr<Router> makePagesRouter()
{
    auto config = appRouterConfig(
        *appFeatures(), [](const RouterState &) -> QCoro::Task<std::optional<QString>> { co_return std::nullopt; });
    config.initialLocation = QStringLiteral("/listening");
    return std::make_unique<Router>(std::move(config));
}

// The app's container with the product tour running, so that the providers serve the sample data
// without a backend.
struct TourContainer {
    TourContainer() { setAppContainer(container.get()); }
    ~TourContainer() { setAppContainer(nullptr); }
    std::unique_ptr<ProviderContainer> container = createAppContainer({override(isProductTourActiveProvider, true)});
};

} // namespace

class TestListeningPages : public QObject {
    Q_OBJECT
private:
    LanguageTranslators m_translators;
    // Pages are deleted later than the test function ends; their bodies unsubscribe from it then.
    std::shared_ptr<test::FakeAudioPlayback> m_player = std::make_shared<test::FakeAudioPlayback>();

private Q_SLOTS:
    void initTestCase() { m_translators.apply(QStringLiteral("de")); }
    // A binding that reads a missing item prints a TypeError and leaves its property stale.
    void init() { QTest::failOnWarning(QRegularExpression(QStringLiteral("TypeError"))); }

    void sampleData()
    {
        const auto types = ListeningMockData::exerciseTypes();
        QCOMPARE(types.size(), 3);
        QCOMPARE(types.at(1).id, QStringLiteral("2"));
        QCOMPARE(types.at(1).subtitle, QStringLiteral("Öffentliche Durchsagen"));
        QCOMPARE(types.at(1).imagePath, QStringLiteral("assets/images/modules/horen_mt1_teil2.jpg"));
        QCOMPARE(
            (QList<int>{types.at(0).progress, types.at(1).progress, types.at(2).progress}), (QList<int>{0, 40, 100}));
        QCOMPARE((QList<int>{types.at(0).durationMinutes, types.at(1).durationMinutes, types.at(2).durationMinutes}),
            (QList<int>{12, 15, 20}));

        const auto payload = ListeningMockData::exercisePayloadFor(QStringLiteral("2"));
        QCOMPARE(payload.contentRevision, QStringLiteral("mock-horen-teil-2-v1"));
        QCOMPARE(payload.audioId, QStringLiteral("mock-audio-2"));
        QCOMPARE(payload.playsAllowed, 1);
        QCOMPARE(payload.questions.size(), 2);
        QCOMPARE(payload.questions.at(1).id, QStringLiteral("q22"));
        QCOMPARE(ListeningMockData::exercisePayloadFor(QStringLiteral("7")).questions.at(0).id, QStringLiteral("q11"));

        QCOMPARE(ListeningMockData::attemptsFor(QStringLiteral("3")).size(), 2);
        QCOMPARE(ListeningMockData::attemptsFor(QStringLiteral("1")).at(0).score, 82);
        QVERIFY(ListeningMockData::attemptsFor(QStringLiteral("4")).isEmpty());
    }

    void startGoesToTheExerciseWithTheChosenMode_data()
    {
        QTest::addColumn<bool>("practice");
        QTest::addColumn<QString>("location");
        QTest::newRow("timed by default") << false << "/listening/exercise?timed=true&type=1";
        QTest::newRow("training") << true << "/listening/exercise?timed=false&type=1";
    }

    void startGoesToTheExerciseWithTheChosenMode()
    {
        QFETCH(bool, practice);
        QFETCH(QString, location);
        TourContainer tour;
        auto router = makePagesRouter();
        PageHarness page({QSize(1280, 800), {}});
        QVERIFY2(page.loadInline("import QtQuick\nimport Vesk\nRouterView { anchors.fill: parent }",
                     {{"router", QVariant::fromValue(router.get())}}),
            qPrintable(page.errors()));
        QTRY_COMPARE(router->currentLocation(), QStringLiteral("/listening"));
        // The pages navigate through the process-wide navigator the route table attaches to.
        QCOMPARE(rootNavigator().router(), router.get());
        QVERIFY(page.waitForItem(QStringLiteral("listeningExerciseTypePage")));
        QVERIFY(page.waitForItem(QStringLiteral("vkModuleCard_1")));
        QTest::qWait(200);
        page.screenshot(QStringLiteral("listening_hub"));

        QVERIFY(page.click(QStringLiteral("vkModuleCard_1")));
        QTRY_COMPARE(router->currentLocation(), QStringLiteral("/listening/config?type=1"));
        QVERIFY(page.waitForItem(QStringLiteral("listeningConfigPage")));
        auto *start = page.waitForItem(QStringLiteral("vkModuleConfigStart"));
        QVERIFY(start);
        // Teil 1's sample history.
        QVERIFY(page.waitForItem(QStringLiteral("vkAttemptTile_1")));
        QTest::qWait(200);
        if (!practice)
            page.screenshot(QStringLiteral("listening_config"));

        if (practice)
            QVERIFY(page.click(QStringLiteral("vkModuleConfigPracticeChip")));
        QVERIFY(page.click(start));
        QTRY_COMPARE(router->currentLocation(), location);
    }

    void exercisePageCountdownAnswerReview_data()
    {
        QTest::addColumn<int>("width");
        QTest::newRow("1024") << 1024;
        QTest::newRow("700") << 700;
    }
    // The tour's fixture in training mode (the tour runs, but this page is not its stop): the
    // countdown, then the body; a choice shows as chosen, and the check reveals the review chips.
    void exercisePageCountdownAnswerReview()
    {
        QFETCH(int, width);
        TourContainer tour;
        auto router = makePagesRouter();
        PageHarness page({QSize(width, 800), {}});
        page.plugins().publish(platform::channels::audioPlayback, m_player);
        QVERIFY2(page.loadInline("import QtQuick\nimport Vesk\nRouterView { anchors.fill: parent }",
                     {{"router", QVariant::fromValue(router.get())}}),
            qPrintable(page.errors()));
        router->go(QStringLiteral("/listening/exercise?type=1&timed=false"));
        QVERIFY(page.waitForItem(QStringLiteral("listeningExercisePage")));
        auto *countdown = page.waitForItem(QStringLiteral("listeningPrepCountdown"));
        QVERIFY(countdown);
        QTRY_VERIFY(countdown->isVisible());
        auto *title = page.waitForItem(QStringLiteral("listeningExerciseTitle"));
        QCOMPARE(title->property("text").toString(), QStringLiteral("Hören · Teil 1 · Training"));
        page.screenshot(QStringLiteral("listening_exercise_countdown_%1").arg(width));

        QVERIFY(page.waitForItem(QStringLiteral("listeningExerciseBody"), 6000));
        QTRY_VERIFY(!countdown->isVisible());
        auto *fab = page.waitForItem(QStringLiteral("listeningExerciseFab"));
        QVERIFY(fab && fab->isVisible());
        QVERIFY(page.click(QStringLiteral("listeningOption_b")));
        QTest::qWait(200);
        page.screenshot(QStringLiteral("listening_exercise_answering_%1").arg(width));

        QVERIFY(page.click(fab));
        QVERIFY(page.waitForItem(QStringLiteral("listeningReviewChip")));
        QTest::qWait(200);
        page.screenshot(QStringLiteral("listening_exercise_review_%1").arg(width));
        QCOMPARE(router->currentLocation(), QStringLiteral("/listening/exercise?type=1&timed=false"));
    }

    void configWithoutTypeShowsNotFound()
    {
        TourContainer tour;
        auto router = makePagesRouter();
        PageHarness page({QSize(800, 600), {}});
        QVERIFY2(page.loadInline("import QtQuick\nimport Vesk\nRouterView { anchors.fill: parent }",
                     {{"router", QVariant::fromValue(router.get())}}),
            qPrintable(page.errors()));
        router->go(QStringLiteral("/listening/config"));
        auto *notFound = page.waitForItem(QStringLiteral("vkModuleConfigNotFound"));
        QVERIFY(notFound);
        QCOMPARE(notFound->property("text").toString(), QStringLiteral("In Entwicklung"));
    }
};

QTEST_MAIN(TestListeningPages)
#include "tst_listening_pages.moc"
