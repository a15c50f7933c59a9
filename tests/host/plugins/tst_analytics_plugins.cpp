#include "plugin_test_support.h"
#include "plugins/analytics_core_plugin.h"
#include "plugins/analytics_plugin.h"
#include "plugins/plugin_registrations.h"

#include "vesk/platform/channels.h"

#include <QTest>

using vesk::platform::AnalyticsCorePlugin;
using vesk::platform::AnalyticsError;
using vesk::platform::AnalyticsOptions;
using vesk::platform::AnalyticsPlugin;
using vesk::platform::PluginRegistry;
using vesk::test::awaitTask;
namespace channels = vesk::platform::channels;

namespace {

// Both plugins as the host registers them: analytics first, then its core client.
void registerAnalytics(PluginRegistry &registry)
{
    vesk::host::registerAnalyticsPlugin(*registry.registrarForPlugin(QStringLiteral("AnalyticsPlugin")));
    vesk::host::registerAnalyticsCorePlugin(*registry.registrarForPlugin(QStringLiteral("AnalyticsCorePlugin")));
}

AnalyticsOptions realOptions()
{
    return {.apiKey = QStringLiteral("AIzaExampleKey"),
        .appId = QStringLiteral("1:123:macos:abc"),
        .messagingSenderId = QStringLiteral("123"),
        .projectId = QStringLiteral("kolvani"),
        .storageBucket = QStringLiteral("kolvani.appspot.com"),
        .bundleId = QStringLiteral("app.kolvani")};
}

void logBoth(AnalyticsPlugin &analytics)
{
    awaitTask(
        analytics.logEvent(QStringLiteral("module_opened"), {{QStringLiteral("module"), QStringLiteral("reading")}}));
    awaitTask(analytics.logScreenView(QStringLiteral("home"), QStringLiteral("home")));
}

} // namespace

class TestAnalyticsPlugins : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void dropsEventsBeforeInitialisation()
    {
        PluginRegistry registry;
        registerAnalytics(registry);
        QVERIFY(!registry.require<AnalyticsCorePlugin>(channels::analyticsCore).isAppInitialized());
        logBoth(registry.require<AnalyticsPlugin>(channels::analytics)); // completes, sends nothing
    }

    void refusesPlaceholderOptions_data()
    {
        QTest::addColumn<QString>("apiKey");
        QTest::addColumn<QString>("appId");
        QTest::newRow("shipped placeholders") << QStringLiteral("REPLACE_ME") << QStringLiteral("REPLACE_ME");
        QTest::newRow("placeholder key") << QStringLiteral("REPLACE_ME") << realOptions().appId;
        QTest::newRow("placeholder app id") << realOptions().apiKey << QStringLiteral("REPLACE_WITH_APP_ID");
    }

    void refusesPlaceholderOptions()
    {
        QFETCH(QString, apiKey);
        QFETCH(QString, appId);
        PluginRegistry registry;
        registerAnalytics(registry);
        auto &core = registry.require<AnalyticsCorePlugin>(channels::analyticsCore);

        auto options = realOptions();
        options.apiKey = apiKey;
        options.appId = appId;
        QVERIFY_THROWS_EXCEPTION(AnalyticsError, awaitTask(core.initializeApp(options)));
        QVERIFY(!core.isAppInitialized());
        logBoth(registry.require<AnalyticsPlugin>(channels::analytics)); // still dropped
    }

    void reportsMissingDeliveryOnceInitialised()
    {
        PluginRegistry registry;
        registerAnalytics(registry);
        auto &core = registry.require<AnalyticsCorePlugin>(channels::analyticsCore);
        auto &analytics = registry.require<AnalyticsPlugin>(channels::analytics);

        awaitTask(core.initializeApp(realOptions()));
        QVERIFY(core.isAppInitialized());

        const QString expected = QStringLiteral("analytics delivery is not available on this platform");
        try {
            awaitTask(analytics.logEvent(QStringLiteral("session_start"), {}));
            QFAIL("logEvent reported success");
        } catch (const AnalyticsError &error) {
            QCOMPARE(QString::fromUtf8(error.what()), expected);
        }
        try {
            awaitTask(analytics.logScreenView(QStringLiteral("home"), QStringLiteral("home")));
            QFAIL("logScreenView reported success");
        } catch (const AnalyticsError &error) {
            QCOMPARE(QString::fromUtf8(error.what()), expected);
        }
    }

    void eachRegistrationPairSharesItsOwnState()
    {
        PluginRegistry first;
        registerAnalytics(first);
        PluginRegistry second;
        registerAnalytics(second);

        awaitTask(first.require<AnalyticsCorePlugin>(channels::analyticsCore).initializeApp(realOptions()));
        QVERIFY(!second.require<AnalyticsCorePlugin>(channels::analyticsCore).isAppInitialized());
        logBoth(second.require<AnalyticsPlugin>(channels::analytics));
        QVERIFY_THROWS_EXCEPTION(AnalyticsError,
            awaitTask(first.require<AnalyticsPlugin>(channels::analytics).logEvent(QStringLiteral("x"), {})));
    }
};

QTEST_GUILESS_MAIN(TestAnalyticsPlugins)
#include "tst_analytics_plugins.moc"
