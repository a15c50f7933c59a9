// The connectivity checker through the host's real plugin (HEAD requests to a scripted server
// on loopback) with timers that move only when the test says, and the providers over it.

#include "main/app_entry.h"
#include "shared/providers/connectivity_provider.h"
#include "support/manual_clock.h"

#include "plugins/connectivity_plugin.h"
#include "support/fake_connectivity.h"
#include "support/fake_plugin_registry.h"
#include "support/scripted_http_server.h"

#include <QTest>

using namespace vesk;
using namespace std::chrono_literals;
using test::HttpAnswer;

namespace {

const QString probePath = QStringLiteral("/probe");

platform::ConnectivityProbe probeOf(
    const test::ScriptedHttpServer &server, std::chrono::milliseconds timeout = std::chrono::seconds(3))
{
    platform::ConnectivityProbe probe;
    probe.url = server.url(probePath);
    probe.timeout = timeout;
    return probe;
}

QString name(ConnectivityStatus status)
{
    return status == ConnectivityStatus::connected ? QStringLiteral("connected") : QStringLiteral("disconnected");
}

} // namespace

class TestConnectivity : public QObject {
    Q_OBJECT

private:
    test::FakePluginRegistry m_plugins;

private Q_SLOTS:
    void initTestCase() { setPluginRegistry(&m_plugins); }
    void cleanupTestCase() { setPluginRegistry(nullptr); }

    void statusesFollowTheProbeAndOnlyChangesAreTold()
    {
        test::ScriptedHttpServer server;
        server.on("HEAD", probePath, HttpAnswer::empty(200));
        host::HttpConnectivityPlugin plugin;
        ManualClock clock;
        ConnectivityChecker checker(plugin, probeOf(server), clock);
        QStringList log;

        auto subscription = checker.listen([&log](ConnectivityStatus status) { log << name(status); });
        QTRY_COMPARE(log, QStringList{"connected"});
        QCOMPARE(server.requestCount("HEAD", probePath), 1);

        clock.advance(10s); // same answer: nothing new is told
        QTRY_COMPARE(server.requestCount("HEAD", probePath), 2);
        QTest::qWait(20);
        QCOMPARE(log, QStringList{"connected"});

        server.on("HEAD", probePath, HttpAnswer::empty(503));
        clock.advance(9s);
        QTest::qWait(20);
        QCOMPARE(server.requestCount("HEAD", probePath), 2);
        clock.advance(1s);
        QTRY_COMPARE(log, (QStringList{"connected", "disconnected"}));
        QCOMPARE(checker.lastStatus(), std::optional(ConnectivityStatus::disconnected));

        server.on("HEAD", probePath, HttpAnswer::empty(200));
        clock.advance(10s);
        QTRY_COMPARE(log, (QStringList{"connected", "disconnected", "connected"}));

        // Nobody listens: no more probes.
        subscription.cancel();
        QCOMPARE(clock.pendingTimerCount(), 0);
        clock.advance(60s);
        QTest::qWait(20);
        QCOMPARE(server.requestCount("HEAD", probePath), 4);
    }

    void aSlowProbeCountsAsDisconnected()
    {
        test::ScriptedHttpServer server;
        server.on("HEAD", probePath, HttpAnswer::empty(200).after(3s));
        host::HttpConnectivityPlugin plugin;
        ManualClock clock;
        ConnectivityChecker checker(plugin, probeOf(server, 200ms), clock);
        QStringList log;
        auto subscription = checker.listen([&log](ConnectivityStatus status) { log << name(status); });
        QTRY_COMPARE(log, QStringList{"disconnected"});
    }

    void networkChangesProbeAgain()
    {
        auto &fake = m_plugins.fakeConnectivity();
        fake.setReachable(true);
        const int before = fake.probes().size();
        ManualClock clock;
        ConnectivityChecker checker(fake, {}, clock);
        QStringList log;
        auto subscription = checker.listen([&log](ConnectivityStatus status) { log << name(status); });
        QCOMPARE(fake.listenerCount(), 1);
        QTRY_COMPARE(log, QStringList{"connected"});

        fake.setReachable(false);
        fake.emitNetworkChanged();
        QTRY_COMPARE(log, (QStringList{"connected", "disconnected"}));
        QCOMPARE(fake.probes().size(), before + 2);

        subscription.cancel();
        QCOMPARE(fake.listenerCount(), 0);
        fake.setReachable(true);
    }

    void theApplicationsProbe()
    {
        const auto checker = createConnectivityChecker();
        const auto &probe = checker->probe();
        QCOMPARE(probe.url.scheme(), QStringLiteral("https"));
        QVERIFY(!probe.url.host().isEmpty());
        QCOMPARE(probe.timeout, std::chrono::milliseconds(3000));
        QVERIFY(probe.headers.isEmpty());
        QCOMPARE(probe.successStatus, 200);
    }

    void onlineAndOfflineProviders()
    {
        test::ScriptedHttpServer server;
        server.on("HEAD", probePath, HttpAnswer::empty(200).after(300ms));
        host::HttpConnectivityPlugin plugin;
        ManualClock clock;
        ProviderContainer container({override(connectivityCheckerProvider,
            [&](Ref &) { return std::make_shared<ConnectivityChecker>(plugin, probeOf(server), clock); })});

        // The first probe has not answered yet.
        QVERIFY(container.read(isOnlineProvider).isLoading());
        QCOMPARE(container.read(isOfflineProvider), false);
        QTRY_COMPARE(container.read(isOnlineProvider).value(), std::optional(true));
        QCOMPARE(container.read(isOfflineProvider), false);

        server.on("HEAD", probePath, HttpAnswer::empty(500));
        clock.advance(10s);
        QTRY_COMPARE(container.read(isOfflineProvider), true);
        QCOMPARE(
            container.read(connectivityStatusStreamProvider).value(), std::optional(ConnectivityStatus::disconnected));
    }
};

QTEST_GUILESS_MAIN(TestConnectivity)
#include "tst_connectivity.moc"
