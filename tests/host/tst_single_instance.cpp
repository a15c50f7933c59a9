// One Kolvani per user: launches at once, a crashed instance's leftovers, and an instance that
// does not answer. The process cases launch the host for real (kolvani_instance_probe: the host
// around a stand-in App that records its starts and links in the real preferences store).

#include "plugins/app_links_plugin.h"
#include "plugins/preferences_plugin.h"
#include "single_instance.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QLockFile>
#include <QProcess>
#include <QSet>
#include <QStandardPaths>
#include <QTest>

#include <algorithm>
#include <future>
#include <memory>
#include <vector>

using namespace std::chrono_literals;
using vesk::host::LocalAppLinksPlugin;
using vesk::host::SingleInstance;

namespace {

const QString program = QStringLiteral("/usr/bin/Kolvani");
const QString quitLink = QStringLiteral("vesk://probe/quit");

QString preferencesFile()
{
    return QDir(qEnvironmentVariable("XDG_DATA_HOME")).filePath(QStringLiteral("Kolvani/Kolvani/preferences.sqlite"));
}

// A list the probe stored through the preferences plugin.
QStringList storedList(const QString &key)
{
    return vesk::host::SqlitePreferencesPlugin(preferencesFile()).getStringList(key).value_or(QStringList());
}

std::unique_ptr<QProcess> launch(const QStringList &arguments)
{
    auto process = std::make_unique<QProcess>();
    process->setProgram(QCoreApplication::applicationDirPath() + QStringLiteral("/kolvani_instance_probe"));
    process->setArguments(arguments);
    process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process->start();
    return process;
}

// Waits until the probe has said "ready" (it then runs as the instance).
bool waitUntilReady(QProcess &process)
{
    QDeadlineTimer deadline(20s);
    QByteArray output;
    while (!deadline.hasExpired() && process.state() != QProcess::NotRunning) {
        process.waitForReadyRead(100);
        output += process.readAllStandardOutput();
        if (output.contains("ready"))
            return true;
    }
    return false;
}

bool endedNormally(QProcess &process)
{
    if (process.state() != QProcess::NotRunning && !process.waitForFinished(20000))
        return false;
    return process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}

bool isReady(const std::future<SingleInstance::Role> &future)
{
    return future.wait_for(0ms) == std::future_status::ready;
}

} // namespace

class TestSingleInstance : public QObject {
    Q_OBJECT

private:
    // Blocks like a new process before its event loop, so it runs on its own thread while
    // this one serves the running instance.
    std::future<SingleInstance::Role> claimInBackground(
        SingleInstance &instance, const QStringList &arguments, std::chrono::milliseconds patience)
    {
        return std::async(
            std::launch::async, [&instance, arguments, patience] { return instance.claim(arguments, patience); });
    }

    SingleInstance::Address address(const QString &name)
    {
        const QDir runtime(QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation));
        return {.lockFile = runtime.filePath(name + QStringLiteral(".lock")),
            .serverName = runtime.filePath(name + QStringLiteral("-links"))};
    }

private Q_SLOTS:
    // The probe runs as Kolvani does: its data folder, and so its lock, is Kolvani's.
    void initTestCase()
    {
        QCoreApplication::setOrganizationName(QStringLiteral("Kolvani"));
        QCoreApplication::setApplicationName(QStringLiteral("Kolvani"));
    }

    void init()
    {
        for (const QString &suffix : {QString(), QStringLiteral("-wal"), QStringLiteral("-shm")})
            QFile::remove(preferencesFile() + suffix);
    }

    void firstClaimHoldsTheLockUntilItEnds()
    {
        const auto where = address(QStringLiteral("first"));
        {
            SingleInstance instance(where);
            QCOMPARE(instance.claim({program}, 1s), SingleInstance::Role::primary);
            QVERIFY(QFileInfo::exists(where.lockFile));
            QLockFile other(where.lockFile);
            QVERIFY(!other.tryLock(0));
        }
        QLockFile other(where.lockFile);
        QVERIFY(other.tryLock(0));
    }

    // Two launches at once: the second finds the lock taken before the first listens, and
    // keeps trying until it does.
    void laterLaunchWaitsForTheInstanceToListen()
    {
        const auto where = address(QStringLiteral("starting"));
        SingleInstance first(where);
        QCOMPARE(first.claim({program}, 1s), SingleInstance::Role::primary);

        SingleInstance second(where);
        const QString link = QStringLiteral("vesk://speaking-peer/join?code=12");
        auto role = claimInBackground(second, {program, link}, 10s);
        QTest::qWait(300);
        QVERIFY(!isReady(role));

        LocalAppLinksPlugin links({program}, where.serverName);
        QList<QUrl> received;
        auto subscription = links.onLink([&](const QUrl &url) { received.append(url); });
        QTRY_VERIFY_WITH_TIMEOUT(isReady(role), 10000);
        QCOMPARE(role.get(), SingleInstance::Role::handedOver);
        QCOMPARE(received, QList{QUrl(link)});
    }

    void silentInstanceIsNotJoined()
    {
        const auto where = address(QStringLiteral("silent"));
        SingleInstance first(where);
        QCOMPARE(first.claim({program}, 1s), SingleInstance::Role::primary);

        SingleInstance second(where);
        auto role = claimInBackground(second, {program}, 500ms);
        QTRY_VERIFY_WITH_TIMEOUT(isReady(role), 10000);
        QCOMPARE(role.get(), SingleInstance::Role::unanswered);
    }

    // The measured fault: two processes each writing whole values from their own copy of the
    // preferences erase each other's records. Launched at once, one process runs App and gets
    // every other launch's link; none of them is lost.
    void launchesAtOnceLeaveOneInstance()
    {
        const QStringList links{QStringLiteral("vesk://probe/1"), QStringLiteral("vesk://probe/2"),
            QStringLiteral("vesk://probe/3"), QStringLiteral("https://kolvani.app/probe/4")};
        std::vector<std::unique_ptr<QProcess>> launches;
        for (const auto &link : links)
            launches.push_back(launch({link}));
        launches.push_back(launch({}));
        launches.push_back(launch({QStringLiteral("--verbose")}));

        // All but one hand over and end; that one keeps running.
        QTRY_COMPARE_WITH_TIMEOUT(std::count_if(launches.cbegin(), launches.cend(),
                                      [](const auto &p) { return p->state() == QProcess::NotRunning; }),
            std::ptrdiff_t(launches.size() - 1), 30000);
        QProcess *running = nullptr;
        for (const auto &process : launches) {
            if (process->state() != QProcess::NotRunning)
                running = process.get();
            else
                QVERIFY2(endedNormally(*process), qPrintable(process->arguments().join(u' ')));
        }
        QVERIFY(running);

        auto quit = launch({quitLink});
        QVERIFY(endedNormally(*quit));
        QVERIFY(endedNormally(*running));

        QCOMPARE(storedList(QStringLiteral("probe_starts")).size(), 1);
        const QStringList received = storedList(QStringLiteral("probe_links"));
        QCOMPARE(received.size(), links.size());
        QCOMPARE(QSet<QString>(received.cbegin(), received.cend()), QSet<QString>(links.cbegin(), links.cend()));
    }

    // A killed instance leaves its lock file and socket behind; the next launch takes over.
    void crashedInstanceLeavesNothingInTheWay()
    {
        auto crashed = launch({});
        QVERIFY(waitUntilReady(*crashed));
        crashed->kill();
        QVERIFY(crashed->waitForFinished(10000));
        const auto where = SingleInstance::defaultAddress();
        QVERIFY(QFileInfo::exists(where.lockFile));
        QVERIFY(QFileInfo::exists(where.serverName));

        const QString link = QStringLiteral("vesk://probe/after-crash");
        auto next = launch({link});
        QVERIFY(waitUntilReady(*next));
        auto quit = launch({quitLink});
        QVERIFY(endedNormally(*quit));
        QVERIFY(endedNormally(*next));

        QCOMPARE(storedList(QStringLiteral("probe_starts")).size(), 2);
        QCOMPARE(storedList(QStringLiteral("probe_links")), QStringList{link});
    }
};

QTEST_MAIN(TestSingleInstance)
#include "tst_single_instance.moc"
