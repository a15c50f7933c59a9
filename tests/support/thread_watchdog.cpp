#include "support/thread_watchdog.h"

#include "support/machine_time.h"

#include <QTest>
#include <QTimer>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <condition_variable>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <spawn.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

extern char **environ;

namespace vesk::test {

namespace {

using namespace std::chrono_literals;

qint64 watchdogClockMs()
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// Straight to stderr with write(2): the stuck thread may hold the lock of stdio's stderr.
void writeToStderr(const std::string &text)
{
    const char *data = text.data();
    size_t left = text.size();
    while (left > 0) {
        const ssize_t written = ::write(STDERR_FILENO, data, left);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return;
        data += written;
        left -= size_t(written);
    }
}

// Prints the stacks of every thread of this process to stderr: gdb attaches to it, prints them and
// lets go. gdb that has not finished after `limit` is killed.
void printAllStacks(std::chrono::milliseconds limit)
{
    // Where the kernel lets a process be traced by its ancestors only (Yama's ptrace_scope 1), gdb,
    // our child, may attach only with leave.
    ::prctl(PR_SET_PTRACER, PR_SET_PTRACER_ANY, 0, 0, 0);
    const std::string pid = std::to_string(::getpid());
    std::vector<std::string> arguments = {"gdb", "-nx", "-q", "-batch", "-p", pid, "-iex", "set debuginfod enabled off",
        "-ex", "info threads", "-ex", "thread apply all bt"};
    std::vector<char *> argv;
    for (std::string &argument : arguments)
        argv.push_back(argument.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    ::posix_spawn_file_actions_init(&actions);
    ::posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    ::posix_spawn_file_actions_adddup2(&actions, STDERR_FILENO, STDOUT_FILENO);
    pid_t gdb = 0;
    const int error = ::posix_spawnp(&gdb, "gdb", &actions, nullptr, argv.data(), environ);
    ::posix_spawn_file_actions_destroy(&actions);
    if (error != 0) {
        writeToStderr(std::string("ThreadWatchdog: gdb could not be started (") + std::strerror(error)
            + "): no stacks. Install gdb to see them.\n");
        return;
    }
    const qint64 deadline = watchdogClockMs() + limit.count();
    while (true) {
        const pid_t ended = ::waitpid(gdb, nullptr, WNOHANG);
        if (ended == gdb || (ended < 0 && errno != EINTR))
            return;
        if (watchdogClockMs() >= deadline)
            break;
        std::this_thread::sleep_for(50ms);
    }
    ::kill(gdb, SIGKILL);
    ::waitpid(gdb, nullptr, 0);
    writeToStderr("ThreadWatchdog: gdb did not finish in time and was killed.\n");
}

} // namespace

struct ThreadWatchdog::Watch {
    std::chrono::milliseconds limit;
    std::chrono::milliseconds period;
    // The test function (and data row) that armed the watch, for the message.
    std::string where;
    // When the watched thread's event loop last turned (watchdogClockMs).
    std::atomic<qint64> lastTurn{watchdogClockMs()};
    QTimer beat;
    std::mutex mutex;
    std::condition_variable wake;
    bool disarmed = false;
    std::thread helper;

    void watch()
    {
        std::unique_lock lock(mutex);
        while (!wake.wait_for(lock, period, [this] { return disarmed; })) {
            const qint64 silent = watchdogClockMs() - lastTurn.load();
            if (silent > limit.count()) {
                lock.unlock();
                fire(silent);
            }
        }
    }

    [[noreturn]] void fire(qint64 silentMs) const
    {
        writeToStderr("ThreadWatchdog: the main thread has not come back to its event loop for "
            + std::to_string(silentMs) + " ms (limit " + std::to_string(limit.count()) + " ms) in " + where
            + "; the stacks of all threads follow.\n");
        printAllStacks(scaled(60s));
        writeToStderr("ThreadWatchdog: aborting.\n");
        // Qt Test's own handler of the abort would start gdb a second time.
        std::signal(SIGABRT, SIG_DFL);
        std::abort();
    }
};

ThreadWatchdog::ThreadWatchdog(std::chrono::milliseconds limit)
    : m_watch(std::make_unique<Watch>())
{
    m_watch->limit = scaled(limit);
    m_watch->period = std::clamp(m_watch->limit / 10, std::chrono::milliseconds(10), std::chrono::milliseconds(100));
    m_watch->where = QTest::currentTestFunction() ? QTest::currentTestFunction() : "this process";
    if (QTest::currentDataTag() && *QTest::currentDataTag())
        m_watch->where += std::string("(") + QTest::currentDataTag() + ")";
    Watch *watch = m_watch.get();
    QObject::connect(
        &watch->beat, &QTimer::timeout, &watch->beat, [watch] { watch->lastTurn.store(watchdogClockMs()); });
    watch->beat.start(watch->period);
    watch->helper = std::thread([watch] { watch->watch(); });
}

ThreadWatchdog::~ThreadWatchdog()
{
    {
        const std::lock_guard lock(m_watch->mutex);
        m_watch->disarmed = true;
    }
    m_watch->wake.notify_all();
    m_watch->helper.join();
}

} // namespace vesk::test
