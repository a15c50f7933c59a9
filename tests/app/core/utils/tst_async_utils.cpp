#include "core/utils/clock.h"
#include "core/utils/run_detached.h"
#include "core/utils/shared_task.h"
#include "core/utils/with_timeout.h"
#include "support/await_task.h"
#include "support/manual_clock.h"

#include <QElapsedTimer>
#include <QRegularExpression>
#include <QTest>

#include <stdexcept>

using namespace std::chrono_literals;

namespace vesk {
namespace {

// What a coroutine under test ended with, filled in by capture().
template <typename T> struct Outcome {
    bool done = false;
    std::optional<T> value;
    QString error;
};

template <typename T> QCoro::Task<> capture(QCoro::Task<T> task, Outcome<T> &outcome)
{
    try {
        outcome.value.emplace(co_await std::move(task));
    } catch (const std::exception &error) {
        outcome.error = QString::fromUtf8(error.what());
    }
    outcome.done = true;
}

QCoro::Task<> captureVoid(QCoro::Task<> task, Outcome<bool> &outcome)
{
    try {
        co_await std::move(task);
        outcome.value = true;
    } catch (const std::exception &error) {
        outcome.error = QString::fromUtf8(error.what());
    }
    outcome.done = true;
}

QCoro::Task<int> valueAfter(TimerSource &timers, std::chrono::milliseconds delay, int value)
{
    co_await timers.sleep(delay);
    co_return value;
}

QCoro::Task<int> failAfter(TimerSource &timers, std::chrono::milliseconds delay, QString message)
{
    co_await timers.sleep(delay);
    throw std::runtime_error(message.toStdString());
}

} // namespace

class TestAsyncUtils : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // ---- ManualClock -------------------------------------------------------------------
    void manualClockFiresDueTimersInOrder()
    {
        ManualClock clock;
        QStringList log;
        auto note = [&](const QString &name) {
            return [&, name] { log.append(QStringLiteral("%1@%2").arg(name).arg(clock.monotonicMs())); };
        };
        auto c = clock.singleShot(300ms, note(QStringLiteral("c")));
        auto a = clock.singleShot(100ms, note(QStringLiteral("a")));
        auto b = clock.singleShot(200ms, note(QStringLiteral("b")));
        auto a2 = clock.singleShot(100ms, note(QStringLiteral("a2")));
        auto p = clock.periodic(150ms, note(QStringLiteral("p")));
        auto late = clock.singleShot(400ms, note(QStringLiteral("late")));

        clock.advance(99);
        QVERIFY(log.isEmpty());
        clock.advance(211);
        QCOMPARE(log, QStringList({"a@100", "a2@100", "p@150", "b@200", "c@300", "p@300"}));
        QCOMPARE(clock.monotonicMs(), 310);
        QCOMPARE(clock.pendingTimerCount(), 2); // the periodic one and "late"

        log.clear();
        clock.advance(150);
        QCOMPARE(log, QStringList({"late@400", "p@450"}));
    }

    void manualClockTimersStartedAndCancelledByCallbacks()
    {
        ManualClock clock;
        QStringList log;
        TimerHandle victim;
        TimerHandle chained;
        auto first = clock.singleShot(100ms, [&] {
            log.append(QStringLiteral("first"));
            victim.cancel();
            // Due inside the span being advanced: it fires in the same advance().
            chained
                = clock.singleShot(50ms, [&] { log.append(QStringLiteral("chained@%1").arg(clock.monotonicMs())); });
        });
        victim = clock.singleShot(100ms, [&] { log.append(QStringLiteral("victim")); });
        TimerHandle periodic;
        int ticks = 0;
        periodic = clock.periodic(10ms, [&] {
            if (++ticks == 3)
                periodic.cancel(); // cancelling itself from its own callback
        });
        {
            auto dropped = clock.singleShot(10ms, [&] { log.append(QStringLiteral("dropped")); });
        }

        clock.advance(1000);
        QCOMPARE(log, QStringList({"first", "chained@150"}));
        QCOMPARE(ticks, 3);
        QCOMPARE(clock.pendingTimerCount(), 0);
    }

    void manualClockTime()
    {
        const QDateTime start(QDate(2024, 3, 30), QTime(23, 59, 59), Qt::UTC);
        ManualClock clock(start);
        QCOMPARE(clock.nowUtc(), start);
        clock.advance(1500);
        QCOMPARE(clock.nowUtc(), start.addMSecs(1500));
        QCOMPARE(clock.nowUtc().date(), QDate(2024, 3, 31));
        QCOMPARE(clock.monotonicMs(), 1500);

        // A changed system time moves the wall clock only.
        bool fired = false;
        auto timer = clock.singleShot(100ms, [&] { fired = true; });
        clock.setNowUtc(start.addDays(-1));
        QCOMPARE(clock.nowUtc(), start.addDays(-1));
        QCOMPARE(clock.monotonicMs(), 1500);
        QVERIFY(!fired);
        clock.advance(100);
        QVERIFY(fired);
        QCOMPARE(clock.nowUtc(), start.addDays(-1).addMSecs(100));
    }

    void sleepOnManualClock()
    {
        ManualClock clock;
        Outcome<int> outcome;
        capture(valueAfter(clock, 500ms, 7), outcome);
        clock.advance(499);
        QVERIFY(!outcome.done);
        clock.advance(1);
        QVERIFY(outcome.done);
        QCOMPARE(outcome.value, 7);
    }

    // ---- real timers -------------------------------------------------------------------
    void systemTimers()
    {
        QElapsedTimer elapsed;
        elapsed.start();
        Outcome<int> outcome;
        capture(valueAfter(vesk::systemTimers(), 60ms, 1), outcome);
        QVERIFY(!outcome.done); // never completes inside the call that scheduled it
        QTRY_VERIFY_WITH_TIMEOUT(outcome.done, 5000);
        QVERIFY2(elapsed.elapsed() >= 60, qPrintable(QString::number(elapsed.elapsed())));

        int periodicTicks = 0;
        bool cancelledFired = false;
        auto periodic = vesk::systemTimers().periodic(10ms, [&] { ++periodicTicks; });
        auto cancelled = vesk::systemTimers().singleShot(20ms, [&] { cancelledFired = true; });
        cancelled.cancel();
        QTRY_VERIFY_WITH_TIMEOUT(periodicTicks >= 3, 5000);
        periodic.cancel();
        const int ticksAtCancel = periodicTicks;
        QTest::qWait(60);
        QCOMPARE(periodicTicks, ticksAtCancel);
        QVERIFY(!cancelledFired);

        const auto before = vesk::systemClock().monotonicMs();
        QTest::qWait(20);
        QVERIFY(vesk::systemClock().monotonicMs() - before >= 20);
        QVERIFY(qAbs(vesk::systemClock().nowUtc().msecsTo(QDateTime::currentDateTimeUtc())) < 1000);
        QCOMPARE(vesk::systemClock().nowUtc().timeSpec(), Qt::UTC);
    }

    // ---- SharedTask --------------------------------------------------------------------
    void sharedTaskSharesOneRun()
    {
        ManualClock clock;
        int starts = 0;
        SharedTask<int> refresh([&]() -> QCoro::Task<int> {
            const int run = ++starts;
            co_await clock.sleep(100ms);
            co_return run * 10;
        });

        Outcome<int> first, second, third;
        capture(refresh.run(), first);
        QVERIFY(refresh.isRunning());
        capture(refresh.run(), second);
        clock.advance(50);
        capture(refresh.run(), third);
        QCOMPARE(starts, 1);
        QVERIFY(!first.done && !second.done && !third.done);

        clock.advance(50);
        QVERIFY(first.done && second.done && third.done);
        QCOMPARE(first.value, 10);
        QCOMPARE(second.value, 10);
        QCOMPARE(third.value, 10);
        QVERIFY(!refresh.isRunning());

        // Finished: the next call starts a new run.
        Outcome<int> fourth;
        capture(refresh.run(), fourth);
        QCOMPARE(starts, 2);
        clock.advance(100);
        QCOMPARE(fourth.value, 20);
    }

    // Every waiter gets the whole value, not what an earlier waiter left of it.
    void sharedTaskGivesEveryWaiterTheValue()
    {
        ManualClock clock;
        SharedTask<QString> refresh([&]() -> QCoro::Task<QString> {
            co_await clock.sleep(100ms);
            co_return QStringLiteral("token-1");
        });
        Outcome<QString> first, second, third;
        capture(refresh.run(), first);
        capture(refresh.run(), second);
        capture(refresh.run(), third);
        clock.advance(100);
        QCOMPARE(first.value, QStringLiteral("token-1"));
        QCOMPARE(second.value, QStringLiteral("token-1"));
        QCOMPARE(third.value, QStringLiteral("token-1"));
    }

    void sharedTaskExceptionReachesEveryWaiter()
    {
        ManualClock clock;
        int starts = 0;
        SharedTask<int> refresh([&]() -> QCoro::Task<int> {
            if (++starts == 1)
                co_return co_await failAfter(clock, 100ms, QStringLiteral("refresh failed"));
            co_return co_await valueAfter(clock, 100ms, 5);
        });
        Outcome<int> first, second;
        capture(refresh.run(), first);
        capture(refresh.run(), second);
        clock.advance(100);
        QVERIFY(first.done && second.done);
        QCOMPARE(first.error, QStringLiteral("refresh failed"));
        QCOMPARE(second.error, QStringLiteral("refresh failed"));
        QVERIFY(!first.value && !second.value);

        // A failed run is over too: the next call tries again.
        Outcome<int> retry;
        capture(refresh.run(), retry);
        clock.advance(100);
        QCOMPARE(starts, 2);
        QCOMPARE(retry.value, 5);
        QVERIFY(retry.error.isEmpty());
    }

    void sharedTaskFinishingAtOnce()
    {
        int starts = 0;
        SharedTask<QString> cached([&]() -> QCoro::Task<QString> { co_return QStringLiteral("run %1").arg(++starts); });
        Outcome<QString> first, second;
        capture(cached.run(), first);
        QVERIFY(!cached.isRunning());
        capture(cached.run(), second);
        QCOMPARE(first.value, QStringLiteral("run 1"));
        QCOMPARE(second.value, QStringLiteral("run 2"));

        SharedTask<int> failing([]() -> QCoro::Task<int> {
            throw std::runtime_error("no");
            co_return 0;
        });
        Outcome<int> failed;
        capture(failing.run(), failed);
        QVERIFY(failed.done);
        QCOMPARE(failed.error, QStringLiteral("no"));
        QVERIFY(!failing.isRunning());
    }

    void sharedTaskWaiterStartingTheNextRun()
    {
        // A waiter that runs again as soon as it is resumed must start a fresh run, not
        // receive the finished one.
        ManualClock clock;
        int starts = 0;
        SharedTask<int> refresh([&]() -> QCoro::Task<int> {
            const int run = ++starts;
            co_await clock.sleep(10ms);
            co_return run;
        });
        Outcome<int> again;
        auto chain = [&]() -> QCoro::Task<int> {
            const int firstRun = co_await refresh.run();
            co_return firstRun * 100 + co_await refresh.run();
        };
        capture(chain(), again);
        clock.advance(10);
        QCOMPARE(starts, 2);
        QVERIFY(!again.done);
        clock.advance(10);
        QCOMPARE(again.value, 102);
    }

    void sharedTaskOutlivedByItsRun()
    {
        ManualClock clock;
        Outcome<int> outcome;
        Outcome<bool> voidOutcome;
        {
            int base = 40;
            SharedTask<int> refresh([&clock, base]() -> QCoro::Task<int> {
                co_await clock.sleep(10ms);
                co_return base + 2; // the capture lives in the run, not in the destroyed SharedTask
            });
            capture(refresh.run(), outcome);

            SharedTask<void> save([&clock]() -> QCoro::Task<> { co_await clock.sleep(10ms); });
            captureVoid(save.run(), voidOutcome);
        }
        clock.advance(10);
        QCOMPARE(outcome.value, 42);
        QCOMPARE(voidOutcome.value, true);
    }

    // ---- withTimeout -------------------------------------------------------------------
    void withTimeoutOutcome_data()
    {
        QTest::addColumn<int>("taskMs");
        QTest::addColumn<bool>("taskFails");
        QTest::addColumn<QString>("expectedError");
        QTest::addColumn<int>("expectedValue");

        QTest::newRow("finishes in time") << 200 << false << QString() << 9;
        QTest::newRow("finishes at once") << 0 << false << QString() << 9;
        QTest::newRow("too slow") << 400 << false << QStringLiteral("timed out after 300 ms") << -1;
        QTest::newRow("fails in time") << 100 << true << QStringLiteral("server error") << -1;
        QTest::newRow("fails too late") << 500 << true << QStringLiteral("timed out after 300 ms") << -1;
    }

    void withTimeoutOutcome()
    {
        QFETCH(int, taskMs);
        QFETCH(bool, taskFails);
        QFETCH(QString, expectedError);
        QFETCH(int, expectedValue);

        ManualClock clock;
        auto task = [&]() -> QCoro::Task<int> {
            if (taskMs > 0)
                co_await clock.sleep(std::chrono::milliseconds(taskMs));
            if (taskFails)
                throw std::runtime_error("server error");
            co_return 9;
        };
        Outcome<int> outcome;
        capture(withTimeout(task(), 300ms, clock), outcome);
        clock.advance(299);
        QCOMPARE(outcome.done, taskMs < 300);
        clock.advance(1000); // a late task finishes too; its result is dropped
        QVERIFY(outcome.done);
        QCOMPARE(outcome.error, expectedError);
        QCOMPARE(outcome.value.value_or(-1), expectedValue);
        QCOMPARE(clock.pendingTimerCount(), 0);
    }

    void withTimeoutThrowsTimeoutError()
    {
        ManualClock never; // not advanced while the timeout runs: the task cannot finish in time
        bool caught = false;
        std::chrono::milliseconds reported{0};
        auto guarded = [&]() -> QCoro::Task<> {
            try {
                co_await withTimeout(valueAfter(never, 1h, 1), 50ms); // real timers
            } catch (const TimeoutError &error) {
                caught = true;
                reported = error.timeout();
            }
        };
        QElapsedTimer elapsed;
        elapsed.start();
        vesk::test::awaitTask(guarded());
        QVERIFY(caught);
        QCOMPARE(reported, 50ms);
        QVERIFY(elapsed.elapsed() >= 50);
        // The lost task keeps its frame until it finishes: let it, so that nothing outlives the test.
        never.advance(1h);
    }

    void withTimeoutCancelsItsTimerOnSuccess()
    {
        ManualClock clock;
        Outcome<int> outcome;
        capture(withTimeout(valueAfter(clock, 10ms, 3), 1000ms, clock), outcome);
        QCOMPARE(clock.pendingTimerCount(), 2);
        clock.advance(10);
        QCOMPARE(outcome.value, 3);
        QCOMPARE(clock.pendingTimerCount(), 0);
    }

    // ---- runDetached -------------------------------------------------------------------
    void runDetachedReportsFailures_data()
    {
        QTest::addColumn<int>("delayMs");
        QTest::addColumn<bool>("stdException");
        QTest::addColumn<QString>("expected");

        QTest::newRow("throws at once") << 0 << true << QStringLiteral("\"sync refresh\" failed: token expired");
        QTest::newRow("throws after a wait") << 50 << true << QStringLiteral("\"sync refresh\" failed: token expired");
        QTest::newRow("throws a non-standard exception")
            << 50 << false << QStringLiteral("\"sync refresh\" failed with an unknown exception");
    }

    void runDetachedReportsFailures()
    {
        QFETCH(int, delayMs);
        QFETCH(bool, stdException);
        QFETCH(QString, expected);

        ManualClock clock;
        bool reachedThrow = false;
        auto work = [&]() -> QCoro::Task<> {
            if (delayMs > 0)
                co_await clock.sleep(std::chrono::milliseconds(delayMs));
            reachedThrow = true;
            if (stdException)
                throw std::runtime_error("token expired");
            throw 42;
        };
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QRegularExpression::escape(expected)));
        runDetached(work(), QStringLiteral("sync refresh"));
        clock.advance(delayMs);
        QVERIFY(reachedThrow);
    }

    void runDetachedRunsQuietlyOnSuccess()
    {
        QTest::failOnWarning(QRegularExpression(QStringLiteral(".*")));
        ManualClock clock;
        int steps = 0;
        auto work = [&]() -> QCoro::Task<> {
            ++steps;
            co_await clock.sleep(10ms);
            ++steps;
        };
        runDetached(work(), QStringLiteral("quiet"));
        QCOMPARE(steps, 1);
        clock.advance(10);
        QCOMPARE(steps, 2);
    }
};

} // namespace vesk

QTEST_GUILESS_MAIN(vesk::TestAsyncUtils)
#include "tst_async_utils.moc"
