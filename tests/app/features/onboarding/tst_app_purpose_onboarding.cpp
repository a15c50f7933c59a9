// The first-run intro's device flag, its notifier, and where the app starts from them: a fresh
// device on the intro, one that saw it (or whose earlier release did) on the landing page, a
// signed-in learner at home.

#include "core/plugins/plugin_access.h"
#include "core/router/app_router.h"
#include "features/onboarding/data/app_purpose_onboarding_local_storage.h"
#include "features/onboarding/domain/providers/app_purpose_onboarding_provider.h"
#include "main/app_main.h"

#include "support/fake_plugin_registry.h"
#include "support/fake_preferences.h"
#include "support/fake_secure_store.h"

#include <QTest>

using namespace vesk;

namespace {

const QString seenKey = QStringLiteral("start_seen");
const QString legacyKey = QStringLiteral("vesk_app_purpose_onboarding_seen");

// The app's container over fake plugins.
struct App {
    test::FakePluginRegistry plugins;
    std::unique_ptr<ProviderContainer> container;

    App() { setPluginRegistry(&plugins); }
    ~App()
    {
        container.reset();
        setPluginRegistry(nullptr);
    }

    ProviderContainer &start()
    {
        container = createAppContainer();
        return *container;
    }

    // Where the router settles after `location` (the start at "/" when empty).
    QString settleAt(const QString &location = {})
    {
        const auto router = start().read(appRouterProvider);
        if (!location.isEmpty()) {
            (void)test::waitFor([&] { return !router->isNavigating(); }, 5000);
            router->go(location);
        }
        if (!test::waitFor([&] { return !router->isNavigating(); }, 5000))
            return QStringLiteral("<still navigating>");
        return router->currentLocation();
    }
};

} // namespace

class TestAppPurposeOnboarding : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // "absent", "false" or "true" for each key.
    void isSeen_data()
    {
        QTest::addColumn<QString>("startSeen");
        QTest::addColumn<QString>("legacy");
        QTest::addColumn<bool>("seen");
        QTest::newRow("fresh device") << "absent"
                                      << "absent" << false;
        QTest::newRow("seen") << "true"
                              << "absent" << true;
        QTest::newRow("only the earlier release's flag") << "absent"
                                                         << "true" << true;
        QTest::newRow("false, earlier release true") << "false"
                                                     << "true" << true;
        QTest::newRow("both false") << "false"
                                    << "false" << false;
        QTest::newRow("seen, earlier release false") << "true"
                                                     << "false" << true;
    }
    void isSeen()
    {
        QFETCH(QString, startSeen);
        QFETCH(QString, legacy);
        QFETCH(bool, seen);
        test::FakePreferences preferences;
        if (startSeen != QLatin1String("absent"))
            preferences.setBool(seenKey, startSeen == QLatin1String("true"));
        if (legacy != QLatin1String("absent"))
            preferences.setBool(legacyKey, legacy == QLatin1String("true"));
        QCOMPARE(AppPurposeOnboardingLocalStorage(&preferences).isSeen(), seen);
    }

    void markSeenWritesOnlyTheCurrentKey()
    {
        test::FakePreferences preferences;
        preferences.setBool(legacyKey, false);
        AppPurposeOnboardingLocalStorage storage(&preferences);
        storage.markSeen();
        QCOMPARE(preferences.rawValue(seenKey), QVariant(true));
        QCOMPARE(preferences.rawValue(legacyKey), QVariant(false));
        QVERIFY(storage.isSeen());
    }

    void setPageIndexIsClamped_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("stored");
        QTest::newRow("inside") << 2 << 4 << 2;
        QTest::newRow("last") << 3 << 4 << 3;
        QTest::newRow("beyond the last") << 7 << 4 << 3;
        QTest::newRow("below the first") << -1 << 4 << 0;
        QTest::newRow("no slides") << 2 << 0 << 0;
    }
    void setPageIndexIsClamped()
    {
        QFETCH(int, index);
        QFETCH(int, count);
        QFETCH(int, stored);
        App app;
        ProviderContainer &container = app.start();
        container.notifier(appPurposeOnboardingNotifierProvider).setPageIndex(index, count);
        QCOMPARE(container.read(appPurposeOnboardingNotifierProvider).pageIndex, stored);
    }

    // Marked seen first, then the page is asked to leave; the slide stays where it was.
    void completeMarksSeenThenLeaves()
    {
        App app;
        ProviderContainer &container = app.start();
        auto &notifier = container.notifier(appPurposeOnboardingNotifierProvider);
        notifier.setPageIndex(1, 4);
        bool storedWhenChanged = false;
        auto subscription = container.listen(appPurposeOnboardingNotifierProvider,
            [&](const AppPurposeOnboardingUiState &, const AppPurposeOnboardingUiState &next) {
                if (next.shouldNavigateToAuthOnboarding)
                    storedWhenChanged = app.plugins.fakePreferences().getBool(seenKey).value_or(false);
            });
        notifier.complete();
        const auto state = container.read(appPurposeOnboardingNotifierProvider);
        QVERIFY(state.shouldNavigateToAuthOnboarding);
        QCOMPARE(state.pageIndex, 1);
        QVERIFY(storedWhenChanged);
    }

    // A write that fails keeps the intro on screen.
    void failedWriteKeepsTheIntro()
    {
        App app;
        ProviderContainer &container = app.start();
        app.plugins.fakePreferences().failNextWrite();
        QVERIFY_THROWS_EXCEPTION(
            platform::PreferencesError, container.notifier(appPurposeOnboardingNotifierProvider).complete());
        QVERIFY(!container.read(appPurposeOnboardingNotifierProvider).shouldNavigateToAuthOnboarding);
        QVERIFY(!app.plugins.fakePreferences().contains(seenKey));
    }

    // Where the app settles, from what the device holds.
    void startLocation_data()
    {
        QTest::addColumn<QString>("seen"); // "none", "start_seen", "legacy"
        QTest::addColumn<bool>("signedIn");
        QTest::addColumn<QString>("location");
        QTest::addColumn<QString>("expected");
        QTest::newRow("fresh device") << "none" << false << ""
                                      << "/app-intro";
        QTest::newRow("intro seen") << "start_seen" << false << ""
                                    << "/";
        QTest::newRow("only the legacy flag") << "legacy" << false << ""
                                              << "/";
        QTest::newRow("signed in") << "none" << true << ""
                                   << "/home";
        QTest::newRow("signed in, intro seen") << "start_seen" << true << ""
                                               << "/home";
        QTest::newRow("seen, back to the intro") << "start_seen" << false << "/app-intro"
                                                 << "/";
        QTest::newRow("first run, profile page") << "none" << false << "/reglages/profile"
                                                 << "/app-intro";
        QTest::newRow("first run, home") << "none" << false << "/home"
                                         << "/app-intro";
        QTest::newRow("signed in, intro") << "start_seen" << true << "/app-intro"
                                          << "/home";
        QTest::newRow("signed in, login") << "none" << true << "/login"
                                          << "/home";
        QTest::newRow("first run, login") << "none" << false << "/login"
                                          << "/login";
    }
    void startLocation()
    {
        QFETCH(QString, seen);
        QFETCH(bool, signedIn);
        QFETCH(QString, location);
        QFETCH(QString, expected);
        App app;
        if (seen == QLatin1String("start_seen"))
            app.plugins.fakePreferences().setBool(seenKey, true);
        else if (seen == QLatin1String("legacy"))
            app.plugins.fakePreferences().setBool(legacyKey, true);
        if (signedIn)
            app.plugins.fakeSecureStore().storeSession(QStringLiteral("access-1"));
        QCOMPARE(app.settleAt(location), expected);
    }

    // Completing the intro: the guard lets "/" through from then on.
    void completedIntroIsNotShownAgain()
    {
        App app;
        QCOMPARE(app.settleAt(), QStringLiteral("/app-intro"));
        app.container->notifier(appPurposeOnboardingNotifierProvider).complete();
        const auto router = app.container->read(appRouterProvider);
        router->go(QStringLiteral("/"));
        QVERIFY(test::waitFor([&] { return !router->isNavigating(); }, 5000));
        QCOMPARE(router->currentLocation(), QStringLiteral("/"));
    }
};

QTEST_MAIN(TestAppPurposeOnboarding)
#include "tst_app_purpose_onboarding.moc"
