// Analytics: the consent gate, what each event carries, how values are cut and converted, the
// first start reported once, the route observer, and that nothing leaves with the shipped
// placeholder options.

#include "config/platform/app_platform.h"
#include "core/analytics/analytics_adapter.h"
#include "core/analytics/analytics_providers.h"
#include "core/analytics/analytics_route_observer.h"
#include "core/analytics/analytics_service.h"
#include "core/analytics/analytics_storage.h"
#include "core/plugins/plugin_access.h"
#include "main/app_main.h"
#include "vesk/platform/analytics.h"

#include "support/await_task.h"
#include "support/fake_plugin_registry.h"
#include "support/fake_preferences.h"

#include <QTest>

using namespace vesk;
using vesk::test::awaitTask;

namespace {

// Every call as one line: "event name k=v k=v" (values with their type) or "screen name class".
class RecordingAdapter final : public AnalyticsAdapter {
public:
    QStringList calls;

    QCoro::Task<void> logEvent(QString name, AnalyticsParameters parameters) override
    {
        QString line = name;
        for (const auto &[key, value] : parameters)
            line += QStringLiteral(" %1=%2:%3").arg(key, value.toString(), QString::fromLatin1(value.typeName()));
        calls << line;
        co_return;
    }
    QCoro::Task<void> logScreenView(QString screenName, QString screenClass) override
    {
        calls << QStringLiteral("screen %1 %2").arg(screenName, screenClass);
        co_return;
    }
};

// The analytics client's plugin, recording what reaches it.
class RecordingAnalyticsPlugin final : public platform::AnalyticsPlugin {
public:
    QList<QPair<QString, QVariantMap>> events;
    QCoro::Task<void> logEvent(QString name, QVariantMap parameters) override
    {
        events.append({name, parameters});
        co_return;
    }
    QCoro::Task<void> logScreenView(QString, QString) override { co_return; }
};

struct Analytics {
    test::FakePreferences preferences;
    std::shared_ptr<RecordingAdapter> adapter = std::make_shared<RecordingAdapter>();
    std::shared_ptr<AnalyticsConsentStorage> consent = std::make_shared<AnalyticsConsentStorage>(&preferences);
    std::shared_ptr<AttributionStorage> attribution = std::make_shared<AttributionStorage>(&preferences);
    AnalyticsService service{adapter, consent, attribution, AppPlatform::macos};

    explicit Analytics(std::optional<bool> consented = true)
    {
        if (consented)
            consent->setConsent(*consented);
    }
};

} // namespace

class TestAnalytics : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void consentGatesEverything_data()
    {
        QTest::addColumn<QString>("consent"); // "absent", "false", "true"
        QTest::addColumn<int>("calls");
        QTest::newRow("never asked") << "absent" << 0;
        QTest::newRow("declined") << "false" << 0;
        QTest::newRow("accepted") << "true" << 4;
    }
    void consentGatesEverything()
    {
        QFETCH(QString, consent);
        QFETCH(int, calls);
        Analytics analytics(
            consent == QLatin1String("absent") ? std::nullopt : std::optional<bool>(consent == QLatin1String("true")));
        awaitTask(analytics.service.logScreenView(QStringLiteral("home"), QStringLiteral("home")));
        awaitTask(analytics.service.logSessionStart());
        awaitTask(analytics.service.logTabSelected(QStringLiteral("listening")));
        QCOMPARE(analytics.adapter->calls.size(), calls);
    }

    void events_data()
    {
        QTest::addColumn<QString>("event");
        QTest::addColumn<QStringList>("calls");
        QTest::newRow("screen view") << "screen"
                                     << QStringList{"screen home home",
                                            "screen_view screen_name=home:QString route_name=home:QString"};
        QTest::newRow("session start") << "session"
                                       << QStringList{
                                              "session_start platform=macOS:QString session_type=registered:QString"};
        QTest::newRow("exercise completed")
            << "exercise"
            << QStringList{"exercise_completed platform=macOS:QString module=reading:QString "
                           "session_type=registered:QString is_product_tour=false:bool timed=true:bool score=80:int"};
        QTest::newRow("exercise completed without a score")
            << "exercise no score"
            << QStringList{"exercise_completed platform=macOS:QString module=writing:QString "
                           "session_type=registered:QString is_product_tour=false:bool timed=false:bool"};
        QTest::newRow("exercise completed in the tour") << "exercise in tour" << QStringList();
        QTest::newRow("module opened in the tour")
            << "module"
            << QStringList{"module_opened platform=macOS:QString module=sprachbausteine:QString "
                           "session_type=guest:QString is_product_tour=true:bool"};
        QTest::newRow("skill card") << "skill"
                                    << QStringList{
                                           "ueben_skill_card_selected platform=macOS:QString skill=lesen:QString"};
        QTest::newRow("tab cut to 100") << "long tab"
                                        << QStringList{"tab_selected platform=macOS:QString tab="
                                               + QString(100, QLatin1Char('t')) + ":QString"};
    }
    void events()
    {
        QFETCH(QString, event);
        QFETCH(QStringList, calls);
        Analytics analytics;
        auto &service = analytics.service;
        if (event == QLatin1String("screen"))
            awaitTask(service.logScreenView(QStringLiteral("home"), QStringLiteral("home")));
        else if (event == QLatin1String("session"))
            awaitTask(service.logSessionStart());
        else if (event == QLatin1String("exercise"))
            awaitTask(service.logExerciseCompleted(
                false, AnalyticsModule::reading, AnalyticsSessionType::registered, true, 80));
        else if (event == QLatin1String("exercise no score"))
            awaitTask(service.logExerciseCompleted(
                false, AnalyticsModule::writing, AnalyticsSessionType::registered, false, std::nullopt));
        else if (event == QLatin1String("exercise in tour"))
            awaitTask(service.logExerciseCompleted(
                true, AnalyticsModule::listening, AnalyticsSessionType::registered, true, 100));
        else if (event == QLatin1String("module"))
            awaitTask(service.logModuleOpened(true, AnalyticsModule::sprachbausteine, AnalyticsSessionType::guest));
        else if (event == QLatin1String("skill"))
            awaitTask(service.logUebenSkillCardSelected(QStringLiteral("lesen")));
        else
            awaitTask(service.logTabSelected(QString(150, QLatin1Char('t'))));
        QCOMPARE(analytics.adapter->calls, calls);
    }

    void sanitizing_data()
    {
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<QString>("kept"); // "-": dropped
        QTest::newRow("absent") << QVariant() << "-";
        QTest::newRow("null") << QVariant::fromValue(nullptr) << "-";
        QTest::newRow("short text") << QVariant(QStringLiteral("abc")) << "abc:QString";
        QTest::newRow("150 characters") << QVariant(QString(150, QLatin1Char('x')))
                                        << QString(100, QLatin1Char('x')) + ":QString";
        QTest::newRow("100 characters") << QVariant(QString(100, QLatin1Char('y')))
                                        << QString(100, QLatin1Char('y')) + ":QString";
        QTest::newRow("number") << QVariant(12.5) << "12.5:double";
        QTest::newRow("boolean") << QVariant(true) << "true:bool";
        QTest::newRow("other values become text") << QVariant(QStringList{"a", "b"}) << ":QString";
    }
    void sanitizing()
    {
        QFETCH(QVariant, value);
        QFETCH(QString, kept);
        const auto clean = AnalyticsService::sanitize({{QStringLiteral("p"), value}});
        if (kept == QLatin1String("-")) {
            QVERIFY(clean.isEmpty());
            return;
        }
        QCOMPARE(clean.size(), 1);
        QCOMPARE(clean.first().second.toString() + ":" + QString::fromLatin1(clean.first().second.typeName()), kept);
    }

    // The client gets texts and numbers as they are, every other value (booleans too) as text.
    void theClientsAdapterConvertsValues()
    {
        RecordingAnalyticsPlugin plugin;
        FirebaseAnalyticsAdapter adapter(plugin);
        awaitTask(adapter.logEvent(QStringLiteral("module_opened"),
            {{"module", QStringLiteral("reading")}, {"is_product_tour", false}, {"timed", true}, {"score", 75},
                {"missing", QVariant()}}));
        QCOMPARE(plugin.events.size(), 1);
        const QVariantMap sent = plugin.events.first().second;
        QCOMPARE(sent.keys(), (QStringList{"is_product_tour", "module", "score", "timed"}));
        QCOMPARE(sent.value("is_product_tour"), QVariant(QStringLiteral("false")));
        QCOMPARE(sent.value("timed"), QVariant(QStringLiteral("true")));
        QCOMPARE(sent.value("score"), QVariant(75));
        QCOMPARE(sent.value("module"), QVariant(QStringLiteral("reading")));
    }

    void firstOpenOnce_data()
    {
        QTest::addColumn<bool>("consentAtFirstStart");
        QTest::addColumn<bool>("attribution");
        QTest::addColumn<QStringList>("calls");
        QTest::newRow("with consent") << true << false << QStringList{"app_first_open platform=macOS:QString"};
        QTest::newRow("with attribution")
            << true << true
            << QStringList{"app_first_open platform=macOS:QString utm_source=newsletter:QString referrer=blog:QString"};
        // The flag is stored anyway: a first start without consent is never reported later.
        QTest::newRow("without consent") << false << false << QStringList();
    }
    void firstOpenOnce()
    {
        QFETCH(bool, consentAtFirstStart);
        QFETCH(bool, attribution);
        QFETCH(QStringList, calls);
        Analytics analytics(consentAtFirstStart);
        if (attribution) {
            analytics.preferences.setString(AttributionStorage::firstSeenAtKey, QStringLiteral("2026-01-01T10:00:00Z"));
            analytics.preferences.setString(AttributionStorage::utmSourceKey, QStringLiteral("newsletter"));
            analytics.preferences.setString(AttributionStorage::referrerKey, QStringLiteral("blog"));
        }
        awaitTask(analytics.service.logFirstOpenIfNeeded());
        QCOMPARE(analytics.adapter->calls, calls);
        QCOMPARE(analytics.preferences.getBool(AttributionStorage::firstOpenLoggedKey), std::optional<bool>(true));

        // The next start, now with consent.
        analytics.consent->setConsent(true);
        analytics.adapter->calls.clear();
        awaitTask(analytics.service.logFirstOpenIfNeeded());
        QVERIFY(analytics.adapter->calls.isEmpty());
    }

    void theRouteObserverReportsNamedRoutes()
    {
        Analytics analytics;
        auto service = std::shared_ptr<AnalyticsService>(&analytics.service, [](AnalyticsService *) {});
        AnalyticsRouteObserver observer([service] { return service; });
        RouterState named;
        named.name = QStringLiteral("listeningConfig");
        RouterState unnamed;
        observer.didPush(named, std::nullopt);
        observer.didPush(unnamed, named);
        observer.didReplace(named, unnamed);
        observer.didPop(named, unnamed);
        QTRY_COMPARE(analytics.adapter->calls.size(), 4);
        QCOMPARE(analytics.adapter->calls.at(0), QStringLiteral("screen listeningConfig listeningConfig"));
        QCOMPARE(analytics.adapter->calls.at(2), QStringLiteral("screen listeningConfig listeningConfig"));
    }

    // The shipped build's options are placeholders: the client is never initialised and every
    // event is dropped before it, even with consent (the test registry's analytics plugins throw
    // on any call, so one reaching them fails this test).
    void nothingLeavesWithPlaceholderOptions()
    {
        test::FakePluginRegistry plugins;
        setPluginRegistry(&plugins);
        plugins.fakePreferences().setBool(AnalyticsConsentStorage::consentKey, true);
        auto container = createAppContainer();
        setAppContainer(container.get());

        QVERIFY(!awaitTask(container->future(firebaseInitializedProvider)));
        QTRY_VERIFY(std::dynamic_pointer_cast<NoopAnalyticsAdapter>(container->read(analyticsAdapterProvider)));
        const auto service = container->read(analyticsServiceProvider);
        QVERIFY(std::dynamic_pointer_cast<NoopAnalyticsAdapter>(service->adapter()));
        awaitTask(service->logSessionStart());
        awaitTask(service->logScreenView(QStringLiteral("home"), QStringLiteral("home")));
        setAppContainer(nullptr);
        setPluginRegistry(nullptr);
    }

    void theConsentNotifierReadsAndStoresTheChoice()
    {
        test::FakePluginRegistry plugins;
        setPluginRegistry(&plugins);
        {
            auto container = createAppContainer();
            QVERIFY(container->read(analyticsConsentProvider).undecided());
            container->notifier(analyticsConsentProvider).decline();
            QCOMPARE(container->read(analyticsConsentProvider).consent, std::optional<bool>(false));
            QCOMPARE(
                plugins.fakePreferences().getBool(AnalyticsConsentStorage::consentKey), std::optional<bool>(false));
        }
        // The next start reads the choice at once: the banner never flashes.
        auto container = createAppContainer();
        const AnalyticsConsentState state = container->read(analyticsConsentProvider);
        QVERIFY(state.loaded);
        QVERIFY(!state.undecided());
        setPluginRegistry(nullptr);
    }
};

QTEST_GUILESS_MAIN(TestAnalytics)
#include "tst_analytics.moc"
