// The test support's watchdog (support/thread_watchdog.h) against a real deadlock: this executable,
// started again as a child, arms it and then makes its main thread and a helper thread wait for
// each other for good.
#include "support/machine_time.h"
#include "support/thread_watchdog.h"

#include <QCoreApplication>
#include <QProcess>
#include <QStandardPaths>
#include <QTest>

#include <future>
#include <mutex>
#include <thread>

namespace {

// Set in the child's environment: the process hangs instead of running the test.
constexpr char hangingChild[] = "VESK_THREAD_WATCHDOG_HANGING_CHILD";

// The two waits, named so that the stacks show them.
__attribute__((noinline)) void mainThreadWaitsForTheHelper(std::mutex &held)
{
    held.lock();
}

__attribute__((noinline)) void helperWaitsForTheMainThread(std::mutex &held)
{
    held.lock();
}

// The main thread holds the first lock and waits for the second; the helper holds the second and
// waits for the first. Never returns: the watchdog ends the process.
int hangUnderTheWatchdog()
{
    const vesk::test::ThreadWatchdog watchdog(std::chrono::milliseconds(300));
    std::mutex first;
    std::mutex second;
    std::promise<void> helperHoldsTheSecond;
    const std::lock_guard mainHoldsTheFirst(first);
    std::thread helper([&] {
        const std::lock_guard helperHolds(second);
        helperHoldsTheSecond.set_value();
        helperWaitsForTheMainThread(first);
    });
    helperHoldsTheSecond.get_future().wait();
    mainThreadWaitsForTheHelper(second);
    helper.join();
    return 0;
}

} // namespace

class TestThreadWatchdog : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // A main thread caught in a deadlock ends its process within moments, with the reason and the
    // stacks of both threads of the deadlock on stderr.
    void aDeadlockedMainThreadAbortsWithTheStacks()
    {
        QProcess child;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QString::fromLatin1(hangingChild), QStringLiteral("1"));
        child.setProcessEnvironment(environment);
        child.start(QCoreApplication::applicationFilePath(), {});
        QVERIFY(child.waitForStarted());
        // The watchdog gives gdb a minute (scaled) to print the stacks.
        QVERIFY2(child.waitForFinished(vesk::test::scaledMs(90000)), "the watchdog did not end the hung child");
        const QString errors = QString::fromLocal8Bit(child.readAllStandardError());
        QCOMPARE(child.exitStatus(), QProcess::CrashExit);
        QVERIFY2(
            errors.contains(QStringLiteral("the main thread has not come back to its event loop")), qPrintable(errors));
        if (QStandardPaths::findExecutable(QStringLiteral("gdb")).isEmpty())
            QSKIP("gdb is not installed: the watchdog aborts without printing the stacks");
        QVERIFY2(errors.contains(QStringLiteral("mainThreadWaitsForTheHelper")), qPrintable(errors));
        QVERIFY2(errors.contains(QStringLiteral("helperWaitsForTheMainThread")), qPrintable(errors));
    }
};

int main(int argc, char **argv)
{
    QCoreApplication application(argc, argv);
    if (qEnvironmentVariableIsSet(hangingChild))
        return hangUnderTheWatchdog();
    TestThreadWatchdog test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_thread_watchdog.moc"
