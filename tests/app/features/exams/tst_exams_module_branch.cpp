// The listening and gap-text pages inside the exam catalogue's branch, shown by the app's route
// table over the stand-in backend: the configuration's start opens the exercise under "/exams",
// the exercise's check and save open the result there, rebuilt from the stored attempt by the
// loader; the history then opens the same stored result again.

#include "core/localization/l10n/app_localizations.h"
#include "core/providers/http_client_provider.h"
#include "core/router/app_router.h"
#include "core/router/root_navigator.h"
#include "core/router/router.h"
#include "core/utils/run_detached.h"
#include "features/modelltests/domain/providers/modelltests_providers.h"
#include "main/app_features.h"
#include "main/app_main.h"
#include "shared/providers/connectivity_provider.h"
#include "vesk/platform/channels.h"

#include "../standin_api.h"
#include "support/fake_audio_playback.h"
#include "support/page_harness.h"

#include <QRegularExpression>
#include <QtTest>

using namespace vesk;
using vesk::test::PageHarness;

namespace {

// The route table without its sign-in guard.
std::unique_ptr<Router> makeRouter()
{
    auto config = appRouterConfig(
        *appFeatures(), [](const RouterState &) -> QCoro::Task<std::optional<QString>> { co_return std::nullopt; });
    config.initialLocation = QStringLiteral("/home");
    return std::make_unique<Router>(std::move(config));
}

bool settle(Router &router)
{
    return test::waitFor([&] { return !router.isNavigating(); }, 2000);
}

// The app's container over the stand-in, signed in, on model test 1; the router shown in a
// window of the given width.
struct Branch {
    explicit Branch(int width)
        : page({QSize(width, 800), {}})
    {
        api.signIn();
        container = createAppContainer({override(httpClientProvider, &api.client()),
            override(isOnlineProvider, [](Ref &, StreamSink<bool> sink) { sink.add(true); }),
            override(modelltestOfTheWeekProvider, ModelltestOfTheWeek{1})});
        setAppContainer(container.get());
        page.plugins().publish(platform::channels::audioPlayback, player);
    }
    ~Branch()
    {
        for (const char *task : {"listening check", "listening submission", "exercise_completed", "exams result loader",
                 "listening attempts sync", "gap-text attempts sync"})
            QTRY_COMPARE(runningDetachedTasks(QString::fromLatin1(task)), 0);
    }

    [[nodiscard]] bool show()
    {
        return page.loadInline("import QtQuick\nimport Vesk\nRouterView { anchors.fill: parent }",
            {{"router", QVariant::fromValue(router.get())}});
    }
    // The history's first row of the configuration page, once it lists the attempt.
    [[nodiscard]] bool openFirstHistoryRow()
    {
        QQuickItem *tile = page.waitForItem(QStringLiteral("vkAttemptTile_0"), 8000);
        return tile && page.click(tile);
    }

    test::StandinApi api{QStringLiteral("tst_exams_module_branch")};
    // The pages hold the player until they go, later than the test function ends.
    std::shared_ptr<test::FakeAudioPlayback> player = std::make_shared<test::FakeAudioPlayback>();
    PageHarness page;
    std::unique_ptr<ProviderContainer> container;
    std::unique_ptr<Router> router = makeRouter();
};

} // namespace

class TestExamsModuleBranch : public QObject {
    Q_OBJECT
private:
    LanguageTranslators m_translators;

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(!qEnvironmentVariable("VESK_STANDIN_INFO").isEmpty());
        m_translators.apply(QStringLiteral("de"));
    }
    // A binding that reads a missing item prints a TypeError and leaves its property stale.
    void init() { QTest::failOnWarning(QRegularExpression(QStringLiteral("TypeError"))); }

    void widths_data()
    {
        QTest::addColumn<int>("width");
        QTest::newRow("1024") << 1024;
        QTest::newRow("700") << 700;
    }

    void listening_data() { widths_data(); }
    void listening()
    {
        QFETCH(int, width);
        Branch branch(width);
        QVERIFY2(branch.show(), qPrintable(branch.page.errors()));
        Router &router = *branch.router;
        router.go(QStringLiteral("/exams/horen/2/config"));
        QVERIFY(branch.page.waitForItem(QStringLiteral("listeningConfigPage")));
        QVERIFY(branch.page.waitForItem(QStringLiteral("vkModuleConfigStart"), 8000));
        QVERIFY(branch.page.click(QStringLiteral("vkModuleConfigPracticeChip")));
        QVERIFY(branch.page.click(QStringLiteral("vkModuleConfigStart")));
        QTRY_COMPARE(router.currentLocation(), QStringLiteral("/exams/horen/2/exercise?timed=false"));

        // After the 3-2-1 countdown: answer, check (the stand-in's key), save.
        QVERIFY(branch.page.waitForItem(QStringLiteral("listeningExerciseBody"), 8000));
        QQuickItem *fab = branch.page.waitForItem(QStringLiteral("listeningExerciseFab"));
        QVERIFY(fab);
        QVERIFY(branch.page.click(QStringLiteral("listeningOption_b")));
        QVERIFY(branch.page.click(fab));
        QVERIFY(branch.page.waitForItem(QStringLiteral("listeningReviewChip"), 8000));
        // The check's work ends before the save is pressed.
        QTRY_COMPARE(runningDetachedTasks(QStringLiteral("listening check")), 0);
        QTest::qWait(300);
        QVERIFY(branch.page.click(fab));
        QTRY_VERIFY_WITH_TIMEOUT(
            router.currentLocation().startsWith(QLatin1String("/exams/horen/2/result?attemptId=")), 8000);
        QVERIFY(branch.page.waitForItem(QStringLiteral("listeningResultPage"), 8000));
        QCOMPARE(router.currentState().name, QStringLiteral("examsModuleResult"));

        // Back on the configuration page, the history opens the stored result again.
        router.pop();
        QVERIFY(settle(router));
        QCOMPARE(router.currentLocation(), QStringLiteral("/exams/horen/2/config"));
        QVERIFY(branch.openFirstHistoryRow());
        QTRY_VERIFY(router.currentLocation().startsWith(QLatin1String("/exams/horen/2/result?attemptId=")));
        QVERIFY(branch.page.waitForItem(QStringLiteral("listeningResultPage"), 8000));
        QTest::qWait(300);
        branch.page.screenshot(QStringLiteral("exams_listening_result_from_history_%1").arg(width));
    }

    void gapText_data() { widths_data(); }
    void gapText()
    {
        QFETCH(int, width);
        Branch branch(width);
        QVERIFY2(branch.show(), qPrintable(branch.page.errors()));
        Router &router = *branch.router;
        router.go(QStringLiteral("/exams/sprachbausteine/2/config"));
        QVERIFY(branch.page.waitForItem(QStringLiteral("sprachbausteineConfigPage")));
        QVERIFY(branch.page.waitForItem(QStringLiteral("vkModuleConfigStart"), 8000));
        QVERIFY(branch.page.click(QStringLiteral("vkModuleConfigStart")));
        QTRY_COMPARE(router.currentLocation(), QStringLiteral("/exams/sprachbausteine/2/exercise?timed=true"));

        QQuickItem *fab = branch.page.waitForItem(QStringLiteral("sprachbausteineExerciseFab"), 8000);
        QVERIFY(fab);
        QVERIFY(branch.page.click(fab)); // check
        QTRY_VERIFY(fab->isEnabled());
        QVERIFY(branch.page.click(fab)); // save
        QTRY_VERIFY(router.currentLocation().startsWith(QLatin1String("/exams/sprachbausteine/2/result?attemptId=")));
        QVERIFY(branch.page.waitForItem(QStringLiteral("sprachbausteineResultPage"), 8000));

        router.pop();
        QVERIFY(settle(router));
        QCOMPARE(router.currentLocation(), QStringLiteral("/exams/sprachbausteine/2/config"));
        QVERIFY(branch.openFirstHistoryRow());
        QTRY_VERIFY(router.currentLocation().startsWith(QLatin1String("/exams/sprachbausteine/2/result?attemptId=")));
        QVERIFY(branch.page.waitForItem(QStringLiteral("sprachbausteineResultPage"), 8000));
        QTest::qWait(300);
        branch.page.screenshot(QStringLiteral("exams_gap_text_result_from_history_%1").arg(width));
    }
};

QTEST_MAIN(TestExamsModuleBranch)
#include "tst_exams_module_branch.moc"
