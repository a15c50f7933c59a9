// The product tour's coordinator: its transitions with the device flag, the states its listeners
// see, the steps table and the branches reset at its end.

#include "core/analytics/analytics_providers.h"
#include "core/plugins/plugin_access.h"
#include "features/product_tour/data/product_tour_local_storage.h"
#include "features/product_tour/domain/providers/product_tour_provider.h"
#include "features/product_tour/utils/product_tour_shell_reset.h"
#include "main/app_main.h"

#include "support/fake_plugin_registry.h"
#include "support/fake_preferences.h"

#include <QTest>

using namespace vesk;

namespace {

// The key is spelled out here and not taken from the storage class, so renaming it there, which
// would make devices forget that the tour was seen, fails these tests.
const QString flagKey = QStringLiteral("vesk_product_tour_auto_seen");

// The app's container over fake preferences, with every state the coordinator takes logged.
struct Tour {
    // Declared before the container so that it is destroyed after it.
    test::FakePluginRegistry plugins;
    std::unique_ptr<ProviderContainer> container;
    ProviderSubscription subscription;
    QStringList seen;

    Tour()
    {
        // The registry is set before the container is created, so the preferences the coordinator
        // reads and writes are the fake ones that the tests inspect.
        setPluginRegistry(&plugins);
        container = createAppContainer();
        // Only changes are logged. The initial inactive state does not appear, which is why a
        // first start is expected as just "active 0".
        subscription = container->listen(productTourCoordinatorProvider,
            [this](const ProductTourState &, const ProductTourState &next) { seen << text(next); });
    }
    // The registry is reached through a global pointer to a member of this object. It is cleared
    // before the members are destroyed, so it does not dangle into the next test.
    ~Tour() { setPluginRegistry(nullptr); }

    // The step index is left out for an inactive state, so the tests do not depend on which index
    // an ended tour keeps.
    static QString text(const ProductTourState &state)
    {
        return state.isActive ? QStringLiteral("active %1").arg(state.stepIndex) : QStringLiteral("inactive");
    }
    ProductTourCoordinator &coordinator() { return container->notifier(productTourCoordinatorProvider); }
    [[nodiscard]] QString state() { return text(container->read(productTourCoordinatorProvider)); }
    [[nodiscard]] std::optional<bool> flag() { return plugins.fakePreferences().getBool(flagKey); }

    // Brings the tour to an active step through the public calls: goTo(7) is a replay, which
    // starts whatever the flag says, and seven times next. The log is cleared at the end so that
    // it holds only what the tested event causes.
    void goTo(int step)
    {
        coordinator().startReplay();
        for (int i = 0; i < step; ++i)
            coordinator().next();
        seen.clear();
    }
};

} // namespace

class TestProductTour : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // flag: "absent", "false", "true"; from: -1 inactive, else the active step.
    void transitions_data()
    {
        QTest::addColumn<QString>("flag");
        QTest::addColumn<int>("from");
        QTest::addColumn<QString>("event");
        QTest::addColumn<QStringList>("seen");
        QTest::addColumn<QString>("flagAfter");

        // Looking for the flag on a fresh device also writes it as false, hence "false" afterwards
        // although nothing was stored before.
        QTest::newRow("first start on a fresh device")
            << "absent" << -1 << "startIfNeeded" << QStringList{"active 0"} << "false";
        QTest::newRow("start, flag false") << "false" << -1 << "startIfNeeded" << QStringList{"active 0"} << "false";
        QTest::newRow("start, tour already seen") << "true" << -1 << "startIfNeeded" << QStringList() << "true";
        QTest::newRow("replay while inactive") << "true" << -1 << "startReplay" << QStringList{"active 0"} << "true";
        // A running tour goes through inactive before it is at step 0 again. Listeners thus see a
        // real end and start, even if the tour was at step 0 already.
        QTest::newRow("replay while active")
            << "false" << 7 << "startReplay" << QStringList{"inactive", "active 0"} << "false";
        QTest::newRow("next") << "false" << 0 << "next" << QStringList{"active 1"} << "false";
        QTest::newRow("next to the score step") << "false" << 17 << "next" << QStringList{"active 18"} << "false";
        // There are 19 steps with indexes 0 to 18, so next at 18 ends the tour, and only then is
        // the flag set to true.
        QTest::newRow("next after the last step") << "false" << 18 << "next" << QStringList{"inactive"} << "true";
        QTest::newRow("next while inactive") << "false" << -1 << "next" << QStringList() << "false";
        QTest::newRow("skip") << "false" << 5 << "skip" << QStringList{"inactive"} << "true";
        QTest::newRow("end of a replay stores the flag again")
            << "true" << 18 << "next" << QStringList{"inactive"} << "true";
    }
    void transitions()
    {
        QFETCH(QString, flag);
        QFETCH(int, from);
        QFETCH(QString, event);
        QFETCH(QStringList, seen);
        QFETCH(QString, flagAfter);
        Tour tour;
        if (flag != QLatin1String("absent"))
            tour.plugins.fakePreferences().setBool(flagKey, flag == QLatin1String("true"));
        if (from >= 0)
            tour.goTo(from);
        // Set again after the walk, so that the event starts from the row's flag whatever the walk
        // to the step may have stored.
        if (flag != QLatin1String("absent"))
            tour.plugins.fakePreferences().setBool(flagKey, flag == QLatin1String("true"));

        // The last branch stands for "skip". A new event name in the table needs a branch of its
        // own, or it would run as a skip.
        if (event == QLatin1String("startIfNeeded"))
            tour.coordinator().startIfNeeded();
        else if (event == QLatin1String("startReplay"))
            tour.coordinator().startReplay();
        else if (event == QLatin1String("next"))
            tour.coordinator().next();
        else
            tour.coordinator().skip();

        QCOMPARE(tour.seen, seen);
        // An unset flag is nullopt and differs from a stored false, so the rows that expect
        // "false" also prove that a value was written.
        QCOMPARE(tour.flag(), std::optional<bool>(flagAfter == QLatin1String("true")));
    }

    // A failed write of the flag keeps the tour running: nobody sees it end unstored.
    void aFailedFlagWriteKeepsTheTourActive()
    {
        Tour tour;
        tour.goTo(18);
        // Armed after the walk to the last step, so the write that fails is the one made by the
        // ending next.
        tour.plugins.fakePreferences().failNextWrite();
        QVERIFY_THROWS_EXCEPTION(platform::PreferencesError, tour.coordinator().next());
        QCOMPARE(tour.state(), QStringLiteral("active 18"));
        // Listeners were told nothing, so the flag has to be written before the state changes. In
        // the other order the tour would look ended here and start again on the next run.
        QVERIFY(tour.seen.isEmpty());
    }

    // Walks the whole tour and flattens each step to a line of text, then compares all 19 at once.
    // There is no current step before the start or after the end.
    void currentStepFollowsTheTable()
    {
        Tour tour;
        QVERIFY(!tour.coordinator().currentStep());
        tour.coordinator().startReplay();
        QStringList routes;
        for (int i = 0; i < productTourStepCount; ++i) {
            const auto step = tour.coordinator().currentStep();
            QVERIFY(step);
            // The enum values must follow the order of the table, because the state holds only an
            // index.
            QCOMPARE(static_cast<int>(step->step), i);
            // Step 5, for example, becomes "listeningExercise timed=false type=1": the route name,
            // then each query parameter as key=value.
            QString route = step->routeName;
            for (auto it = step->queryParameters.cbegin(); it != step->queryParameters.cend(); ++it)
                route += QStringLiteral(" %1=%2").arg(it.key(), it.value());
            routes << route;
            tour.coordinator().next();
        }
        // The loop calls next once per step, so its last call was made at index 18 and ended the
        // tour.
        QVERIFY(!tour.coordinator().currentStep());
        // The list is in parentheses because the macro would otherwise take its commas as
        // separators between arguments.
        QCOMPARE(routes,
            (QStringList{"home", "home", "listening", "listening", "listeningConfig type=1",
                "listeningExercise timed=false type=1", "reading", "reading", "readingConfig type=2",
                "readingExercise timed=false type=2", "writing", "writing", "writingConfig type=1",
                "writingExercise timed=false type=1", "sprachbausteine", "sprachbausteine",
                "sprachbausteineConfig type=1", "sprachbausteineExercise timed=false type=1", "productTourScore"}));
    }

    // Readers of the active flag (the analytics among them) change only when it does.
    void theActiveFlagChangesOnlyWithTheTour()
    {
        Tour tour;
        QStringList flags;
        auto subscription = tour.container->listen(
            isProductTourForAnalyticsProvider, [&flags](bool, bool next) { flags << (next ? "on" : "off"); });
        QCOMPARE(tour.container->read(isProductTourForAnalyticsProvider), false);
        // Dependents are rebuilt from the event loop.
        tour.coordinator().startReplay();
        QTRY_COMPARE(flags, QStringList{"on"});
        tour.coordinator().next();
        // Events are run after each next, so that a needless rebuild would be logged by itself.
        // Two steps and a skip in one go could be merged into a single change and hide it.
        QCoreApplication::processEvents();
        tour.coordinator().next();
        QCoreApplication::processEvents();
        tour.coordinator().skip();
        QTRY_COMPARE(flags, (QStringList{"on", "off"}));
    }

    // Asking whether the tour was seen is not a pure read: when the key is missing, false is
    // stored. The check that the key is absent has to come first.
    void theFirstReadStoresFalse()
    {
        test::FakePreferences preferences;
        ProductTourLocalStorage storage(&preferences);
        QVERIFY(!preferences.contains(flagKey));
        QVERIFY(!storage.isAutoSeen());
        QCOMPARE(preferences.getBool(flagKey), std::optional<bool>(false));
        storage.markAutoSeen();
        QVERIFY(storage.isAutoSeen());
    }

    // The sequence is compared and not only the set of branches, so changing the order of the
    // resets fails here too.
    void shellBranchesToReset()
    {
        QCOMPARE(productTourShellBranchesToReset(), (QList<int>{1, 4, 5, 6, 2, 3, 10, 8, 9, 7}));
    }
};

// Only states, preferences and tables are tested, so no window system is needed.
QTEST_GUILESS_MAIN(TestProductTour)
#include "tst_product_tour.moc"
