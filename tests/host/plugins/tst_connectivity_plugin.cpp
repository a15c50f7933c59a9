/*
 * Runs the connectivity probe against servers on the loopback interface and checks that every
 * outcome comes back as a plain true or false. A single HTTP server, started once before the
 * tests, answers with the status named in the request path and records what it was asked. The
 * tests read those records after a probe to tell whether a request was sent and in what form, so
 * the records are emptied before each test. Two tests also hold a process-wide gate and must open
 * it again, or later probes would wait on it.
 */
#include "first_frame_gate.h"
#include "plugin_test_support.h"
#include "plugins/connectivity_plugin.h"
#include "support/refusing_port.h"

#include <QElapsedTimer>
#include <QHttpServer>
#include <QHttpServerRequest>
#include <QHttpServerResponse>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>

#include <memory>
#include <vector>

using namespace std::chrono_literals;
using vesk::host::HttpConnectivityPlugin;
using vesk::platform::ConnectivityProbe;
using vesk::test::awaitTask;

class TestConnectivityPlugin : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        // The path chooses the answer: a request for /status/503 is recorded and answered with
        // 503. The handler runs in the event loop of the test's own thread, so the lists need no
        // lock.
        m_server.route(QStringLiteral("/status/<arg>"), [this](int status, const QHttpServerRequest &request) {
            m_methods.append(request.method());
            // A missing header is recorded as an empty value, so both lists grow by one for each
            // request.
            m_probeHeaders.append(request.value(QByteArrayLiteral("X-Probe")));
            return QHttpServerResponse(static_cast<QHttpServerResponder::StatusCode>(status));
        });
        // Without a port argument the system picks a free one; 0 means that listening failed.
        m_port = m_server.listen(QHostAddress::LocalHost);
        QVERIFY(m_port != 0);
    }

    // Runs before each data row too, so a row sees only its own requests.
    void init()
    {
        m_methods.clear();
        m_probeHeaders.clear();
    }

    void answersByStatus_data()
    {
        QTest::addColumn<int>("served");
        QTest::addColumn<int>("successStatus");
        QTest::addColumn<bool>("reachable");
        QTest::newRow("200") << 200 << 200 << true;
        QTest::newRow("503") << 503 << 200 << false;
        QTest::newRow("404") << 404 << 200 << false;
        // A 2xx answer is not enough: the status must equal the expected one, so 204 fails here
        // and passes in the next row.
        QTest::newRow("204 when 200 is expected") << 204 << 200 << false;
        QTest::newRow("204 when 204 is expected") << 204 << 204 << true;
    }

    void answersByStatus()
    {
        QFETCH(int, served);
        QFETCH(int, successStatus);
        QFETCH(bool, reachable);

        HttpConnectivityPlugin plugin;
        ConnectivityProbe probe;
        probe.url = QUrl(QStringLiteral("http://127.0.0.1:%1/status/%2").arg(m_port).arg(served));
        probe.successStatus = successStatus;
        probe.headers = {{QByteArrayLiteral("X-Probe"), QByteArrayLiteral("kolvani")}};

        QCOMPARE(awaitTask(plugin.probe(probe)), reachable);
        // Exactly one request, a HEAD, with the probe's headers.
        QCOMPARE(m_methods, QList{QHttpServerRequest::Method::Head});
        QCOMPARE(m_probeHeaders, QList{QByteArrayLiteral("kolvani")});
    }

    // While the main window has not drawn its first frame, the probe (and the TLS set-up of its
    // first request) waits.
    void probeWaitsForTheFirstFrame()
    {
        auto &gate = vesk::host::FirstFrameGate::instance();
        gate.hold(std::chrono::minutes(1));

        HttpConnectivityPlugin plugin;
        ConnectivityProbe probe;
        probe.url = QUrl(QStringLiteral("http://127.0.0.1:%1/status/200").arg(m_port));
        auto pending = plugin.probe(probe);
        // The wait runs the event loop, so a request sent too early would reach the server and be
        // recorded.
        QTest::qWait(100);
        QVERIFY(m_methods.isEmpty());

        gate.open();
        // No expected status is set, so this also relies on 200 being the probe's default.
        QCOMPARE(awaitTask(std::move(pending)), true);
        QCOMPARE(m_methods, QList{QHttpServerRequest::Method::Head});
    }

    // A probe whose plugin goes away while it waits for the first frame answers false.
    void probeOfAPluginGoneWhileWaitingAnswersFalse()
    {
        vesk::host::FirstFrameGate::instance().hold(std::chrono::minutes(1));
        auto plugin = std::make_unique<HttpConnectivityPlugin>();
        ConnectivityProbe probe;
        probe.url = QUrl(QStringLiteral("http://127.0.0.1:%1/status/200").arg(m_port));
        auto pending = plugin->probe(probe);
        // The pending task outlives its plugin here, and resumes only once the gate opens on the
        // next line.
        plugin.reset();
        vesk::host::FirstFrameGate::instance().open();
        QCOMPARE(awaitTask(std::move(pending)), false);
        QVERIFY(m_methods.isEmpty());
    }

    void silentServerTimesOut()
    {
        QTcpServer silent; // accepts and never answers
        // Declared after the server so that it is destroyed first: the sockets are the server's
        // children, and would otherwise be deleted twice.
        std::vector<std::unique_ptr<QTcpSocket>> connections;
        connect(&silent, &QTcpServer::newConnection, this, [&] {
            while (auto *socket = silent.nextPendingConnection())
                connections.emplace_back(socket);
        });
        QVERIFY(silent.listen(QHostAddress::LocalHost));

        HttpConnectivityPlugin plugin;
        ConnectivityProbe probe;
        probe.url = QUrl(QStringLiteral("http://127.0.0.1:%1/").arg(silent.serverPort()));
        probe.timeout = 300ms;

        QElapsedTimer elapsed;
        elapsed.start();
        QCOMPARE(awaitTask(plugin.probe(probe)), false);
        // Qt timers may fire a little early.
        QVERIFY2(elapsed.elapsed() >= 250, qPrintable(QString::number(elapsed.elapsed())));
        QVERIFY2(elapsed.elapsed() < 2500, qPrintable(QString::number(elapsed.elapsed())));
        // One connection shows that the server was reached, so the false came from its silence and
        // not from a refusal.
        QCOMPARE(connections.size(), std::size_t(1));
    }

    void failuresAnswerFalse_data()
    {
        QTest::addColumn<QUrl>("url");
        QTest::newRow("connection refused") << QUrl(vesk::test::refusingLocalBase() + QLatin1Char('/'));
        QTest::newRow("empty url") << QUrl();
        QTest::newRow("unsupported scheme") << QUrl(QStringLiteral("gopher://127.0.0.1/"));
        // The port is already known, as initTestCase runs before the data functions.
        QTest::newRow("TLS to a plain HTTP server")
            << QUrl(QStringLiteral("https://127.0.0.1:%1/status/200").arg(m_port));
    }

    void failuresAnswerFalse()
    {
        QFETCH(QUrl, url);
        HttpConnectivityPlugin plugin;
        ConnectivityProbe probe;
        probe.url = url;
        probe.timeout = 2s;
        // Starts as true so that only the probe's own answer can make the comparison pass.
        bool reachable = true;
        try {
            reachable = awaitTask(plugin.probe(probe));
        } catch (...) {
            QFAIL("probe threw");
        }
        QCOMPARE(reachable, false);
    }

private:
    QHttpServer m_server;
    quint16 m_port = 0;
    QList<QHttpServerRequest::Method> m_methods;
    QList<QByteArray> m_probeHeaders;
};

QTEST_GUILESS_MAIN(TestConnectivityPlugin)
#include "tst_connectivity_plugin.moc"
