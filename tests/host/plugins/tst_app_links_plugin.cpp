#include "plugin_test_support.h"
#include "plugins/app_links_plugin.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocalSocket>
#include <QStandardPaths>
#include <QTest>

#include <future>

using namespace std::chrono_literals;
using vesk::host::handOverLaunch;
using vesk::host::launchLinkFromArguments;
using vesk::host::LocalAppLinksPlugin;

namespace {

const QString program = QStringLiteral("/usr/bin/Kolvani");
const QUrl joinLink(QStringLiteral("vesk://speaking-peer/join?roomId=0f8fad5b-d9cb-469f-a165-70867728950e"));

// The handing-over client blocks, as it does before the event loop of a new process runs, so
// it runs on its own thread while this one serves the "running instance".
std::future<bool> forwardInBackground(const QStringList &arguments, const QString &serverName)
{
    return std::async(
        std::launch::async, [arguments, serverName] { return handOverLaunch(arguments, serverName, 2s); });
}

bool isReady(const std::future<bool> &future)
{
    return future.wait_for(0ms) == std::future_status::ready;
}

} // namespace

class TestAppLinksPlugin : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init()
    {
        static int counter = 0;
        // The test wrapper's runtime folder is private to this run.
        m_serverName = QDir(QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation))
                           .filePath(QStringLiteral("links-%1").arg(++counter));
    }

    void launchLink_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QUrl>("expected"); // empty: no launch link

        QTest::newRow("no arguments") << QStringList{program} << QUrl();
        QTest::newRow("app scheme") << QStringList{program, joinLink.toString()} << joinLink;
        QTest::newRow("https after an option")
            << QStringList{program, QStringLiteral("--verbose"),
                   QStringLiteral("https://kolvani.app/speaking-peer/join?code=42")}
            << QUrl(QStringLiteral("https://kolvani.app/speaking-peer/join?code=42"));
        QTest::newRow("first accepted one wins") << QStringList{program, QStringLiteral("ftp://example.com/x"),
            QStringLiteral("vesk://a"), QStringLiteral("https://b.example/")}
                                                 << QUrl(QStringLiteral("vesk://a"));
        QTest::newRow("upper-case scheme") << QStringList{program, QStringLiteral("HTTPS://Example.COM/x")}
                                           << QUrl(QStringLiteral("https://example.com/x"));
        QTest::newRow("program itself is skipped") << QStringList{QStringLiteral("vesk://program")} << QUrl();
        QTest::newRow("http without host") << QStringList{program, QStringLiteral("http:///path")} << QUrl();
        QTest::newRow("file path") << QStringList{program, QStringLiteral("/home/user/notes.txt")} << QUrl();
        QTest::newRow("other schemes") << QStringList{program, QStringLiteral("mailto:a@example.com"),
            QStringLiteral("javascript:alert(1)"), QStringLiteral("file:///etc/passwd")}
                                       << QUrl();
        QTest::newRow("plain word") << QStringList{program, QStringLiteral("vesk")} << QUrl();
    }

    void launchLink()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QUrl, expected);
        const auto wanted = expected.isEmpty() ? std::nullopt : std::optional(expected);
        QCOMPARE(launchLinkFromArguments(arguments), wanted);
        LocalAppLinksPlugin plugin(arguments, m_serverName);
        QCOMPARE(plugin.initialLink(), wanted);
    }

    void secondLaunchForwardsItsLink()
    {
        LocalAppLinksPlugin running({program}, m_serverName);
        QVERIFY(running.isListening());
        // Only this user may connect.
        const auto others = QFile::ReadGroup | QFile::WriteGroup | QFile::ReadOther | QFile::WriteOther;
        QCOMPARE(QFileInfo(m_serverName).permissions() & others, QFile::Permissions());
        QList<QUrl> received;
        auto subscription = running.onLink([&](const QUrl &url) { received.append(url); });

        // A second instance finds the first one and leaves its server alone.
        LocalAppLinksPlugin second({program}, m_serverName);
        QVERIFY(!second.isListening());

        auto forwarded = forwardInBackground({program, joinLink.toString()}, m_serverName);
        QTRY_VERIFY(isReady(forwarded));
        QVERIFY(forwarded.get());
        QCOMPARE(received, QList{joinLink});

        // Another one, still to the first instance.
        const QUrl web(QStringLiteral("https://kolvani.app/speaking-peer/join?code=7"));
        forwarded = forwardInBackground({program, web.toString()}, m_serverName);
        QTRY_VERIFY(isReady(forwarded));
        QVERIFY(forwarded.get());
        QCOMPARE(received, (QList{joinLink, web}));
    }

    void launchWithoutLinkIsHandedOverToo()
    {
        LocalAppLinksPlugin running({program}, m_serverName);
        QList<QUrl> received;
        int handOvers = 0;
        auto linkSubscription = running.onLink([&](const QUrl &url) { received.append(url); });
        auto handOverSubscription = running.onHandOver([&] { ++handOvers; });

        // No link: the running instance only comes to the front.
        auto forwarded = forwardInBackground({program, QStringLiteral("--verbose")}, m_serverName);
        QTRY_VERIFY(isReady(forwarded));
        QVERIFY(forwarded.get());
        QCOMPARE(handOvers, 1);
        QVERIFY(received.isEmpty());

        forwarded = forwardInBackground({program, joinLink.toString()}, m_serverName);
        QTRY_VERIFY(isReady(forwarded));
        QVERIFY(forwarded.get());
        QCOMPARE(handOvers, 2);
        QCOMPARE(received, QList{joinLink});

        // A link too long for the socket still brings the running instance forward, without it.
        const QString tooLong = QStringLiteral("vesk://speaking-peer/join?roomId=") + QString(5000, u'a');
        forwarded = forwardInBackground({program, tooLong}, m_serverName);
        QTRY_VERIFY(isReady(forwarded));
        QVERIFY(forwarded.get());
        QCOMPARE(handOvers, 3);
        QCOMPARE(received, QList{joinLink});

        // Nobody listening: nothing to hand over to.
        forwarded = forwardInBackground({program, joinLink.toString()}, m_serverName + QStringLiteral("-nobody"));
        QTRY_VERIFY(isReady(forwarded));
        QVERIFY(!forwarded.get());
        QCOMPARE(handOvers, 3);
    }

    void staleSocketFileIsReplaced()
    {
        // What a crashed instance leaves behind: a name nobody answers on.
        {
            QFile stale(m_serverName);
            QVERIFY(stale.open(QIODevice::WriteOnly));
        }
        LocalAppLinksPlugin running({program}, m_serverName);
        QVERIFY(running.isListening());
        QList<QUrl> received;
        auto subscription = running.onLink([&](const QUrl &url) { received.append(url); });

        auto forwarded = forwardInBackground({program, joinLink.toString()}, m_serverName);
        QTRY_VERIFY(isReady(forwarded));
        QVERIFY(forwarded.get());
        QCOMPARE(received, QList{joinLink});
    }

    void invalidMessagesAreDropped_data()
    {
        QTest::addColumn<QByteArray>("message");
        QTest::addColumn<bool>("clientCloses"); // else the server must close the connection

        QTest::newRow("not a link") << QByteArrayLiteral("hello there\n") << false;
        QTest::newRow("other scheme") << QByteArrayLiteral("ftp://example.com/x\n") << false;
        QTest::newRow("http without host") << QByteArrayLiteral("http:///x\n") << false;
        QTest::newRow("two links") << QByteArrayLiteral("vesk://a\nvesk://b\n") << false;
        QTest::newRow("empty line, then more") << QByteArrayLiteral("\nvesk://a\n") << false;
        QTest::newRow("space inside") << QByteArrayLiteral("vesk://a b\n") << false;
        QTest::newRow("not ASCII") << QByteArray("vesk://speaking-peer/join?code=\xc3\xa4\n") << false;
        QTest::newRow("oversized") << QByteArray("vesk://speaking-peer/join?roomId=" + QByteArray(5000, 'a') + "\n")
                                   << false;
        QTest::newRow("oversized without end") << QByteArray(20000, 'v') << false;
        QTest::newRow("no newline before closing") << QByteArrayLiteral("vesk://a") << true;
    }

    void invalidMessagesAreDropped()
    {
        QFETCH(QByteArray, message);
        QFETCH(bool, clientCloses);

        LocalAppLinksPlugin running({program}, m_serverName);
        QList<QUrl> received;
        int handOvers = 0;
        auto subscription = running.onLink([&](const QUrl &url) { received.append(url); });
        auto handOverSubscription = running.onHandOver([&] { ++handOvers; });

        QLocalSocket client;
        client.connectToServer(m_serverName);
        QVERIFY(client.waitForConnected(1000));
        client.write(message);
        QVERIFY(client.waitForBytesWritten(1000));
        if (clientCloses)
            client.disconnectFromServer();
        QTRY_COMPARE_WITH_TIMEOUT(client.state(), QLocalSocket::UnconnectedState, 3000);
        QCOMPARE(client.readAll(), QByteArray()); // no "ok"
        QVERIFY(received.isEmpty());
        QCOMPARE(handOvers, 0);

        // The server still takes a good link afterwards.
        auto forwarded = forwardInBackground({program, joinLink.toString()}, m_serverName);
        QTRY_VERIFY(isReady(forwarded));
        QVERIFY(forwarded.get());
        QCOMPARE(received, QList{joinLink});
    }

private:
    QString m_serverName;
};

QTEST_GUILESS_MAIN(TestAppLinksPlugin)
#include "tst_app_links_plugin.moc"
