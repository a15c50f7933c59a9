// The gap-text hub in the running app: a failed load shows its error over the empty list, and the
// retry loads the payload again (the cards come from it), so the Teile appear.

#include "core/analytics/analytics_storage.h"
#include "core/router/root_navigator.h"
#include "core/router/router.h"
#include "features/modelltests/domain/providers/modelltests_providers.h"
#include "features/sprachbausteine/domain/product_tour_sprachbausteine_fixtures.h"
#include "features/sprachbausteine/domain/sprachbausteine_providers.h"
#include "main/app_main.h"
#include "shared/widgets/vk_snack_bar.h"

#include "support/fake_plugin_registry.h"
#include "support/fake_preferences.h"
#include "support/fake_secure_store.h"
#include "support/page_harness.h"

#include <QQuickItem>
#include <QTest>

#include <stdexcept>

using namespace vesk;

namespace {

// Fails its first payload load, then serves the sample payload.
class FlakyGapTexts final : public SprachbausteineRepository {
public:
    int loads = 0;

    QCoro::Task<SprachbausteineExercisePayload> getExercise(int) override
    {
        if (++loads == 1)
            throw std::runtime_error("the first load fails");
        co_return ProductTourModuleFixtures::sprachbausteineExercise();
    }
    QCoro::Task<SprachbausteineSubmitResult> submitAttempt(SprachbausteineSubmitPayload) override
    {
        co_return SprachbausteineSubmitResult();
    }
    QCoro::Task<QList<ExerciseAttempt>> getAttempts(QString) override { co_return QList<ExerciseAttempt>(); }
    int getLatestProgressPercent(const QString &) override { return 0; }
    std::optional<SprachbausteineAttemptDetail> getAttemptDetail(const QString &, const QString &) override
    {
        return std::nullopt;
    }
};

} // namespace

class TestSprachbausteinePages : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void hubRetryReloadsThePayload()
    {
        const auto gapTexts = std::make_shared<FlakyGapTexts>();
        std::unique_ptr<ProviderContainer> container;
        test::PageHarness::Options options;
        options.windowSize = {1280, 800};
        options.engineSetup = [&](QQmlEngine &) {
            container = createAppContainer(
                {override(sprachbausteineRepositoryProvider,
                     [gapTexts](Ref &) -> std::shared_ptr<SprachbausteineRepository> { return gapTexts; }),
                    override(modelltestOfTheWeekProvider, ModelltestOfTheWeek{1})});
            setAppContainer(container.get());
        };
        test::PageHarness page(options);
        // Signed in on a device past the intro, statistics answered.
        page.plugins().fakeSecureStore().storeSession(QStringLiteral("access-1"));
        page.plugins().fakePreferences().setBool(QStringLiteral("start_seen"), true);
        AnalyticsConsentStorage(&page.plugins().fakePreferences()).setConsent(false);
        QVERIFY2(page.load(QUrl(QStringLiteral("qrc:/qt/qml/Vesk/main/VeskAppRoot.qml"))), qPrintable(page.errors()));
        QVERIFY(test::waitFor([] { return rootNavigator().isMounted(); }));

        rootNavigator().router()->go(QStringLiteral("/sprachbausteine"));
        QTRY_COMPARE(rootNavigator().router()->currentLocation(), QStringLiteral("/sprachbausteine"));
        QVERIFY(page.waitForItem(QStringLiteral("vkModuleHubEmpty")));
        QTRY_VERIFY(!container->read(snackBarProvider).message.id.isEmpty());
        QCOMPARE(gapTexts->loads, 1);

        // The empty state's own retry button (other pages may hold one too).
        const auto retry = [&page]() -> QQuickItem * {
            QQuickItem *empty = page.findItem(QStringLiteral("vkModuleHubEmpty"));
            return empty ? empty->findChild<QQuickItem *>(QStringLiteral("vkEmptyStateRetry")) : nullptr;
        };
        QTRY_VERIFY(retry() && retry()->isVisible());
        QVERIFY(page.click(retry()));
        QTRY_COMPARE(gapTexts->loads, 2);
        QTRY_VERIFY(!page.findItem(QStringLiteral("vkModuleHubEmpty"))
            || !page.findItem(QStringLiteral("vkModuleHubEmpty"))->isVisible());
        const QVariant cards = container->read(sprachbausteineExerciseTypesProvider).value()
            ? QVariant::fromValue(container->read(sprachbausteineExerciseTypesProvider).value()->types.size())
            : QVariant();
        QCOMPARE(cards.toInt(), 2);
        page.screenshot(QStringLiteral("sprachbausteine_hub_after_retry"));
        setAppContainer(nullptr);
    }
};

QTEST_MAIN(TestSprachbausteinePages)
#include "tst_sprachbausteine_pages.moc"
