#pragma once

#include <chrono>
#include <memory>

// A watch on the thread that runs the test (the main thread, with its event loop): while a
// ThreadWatchdog lives, a helper thread checks that the main thread keeps coming back to its event
// loop. When it has not for `limit`, the helper prints why and the stacks of all threads of the
// process to stderr (through gdb, when it is installed) and aborts the process. A deadlock between
// the main thread and another one then fails its test within seconds, with the stacks that show
// it, not at CTest's time-out without a word. Arm it around stretches of work that wait in the
// event loop (awaitTask, QTRY_*, test::waitFor): a stretch that computes on the main thread for
// longer than `limit` without turning the loop would be taken for a hang.
namespace vesk::test {

class ThreadWatchdog {
public:
    // Arms the watch on the calling thread. `limit` as on two free cores: it grows with the
    // machine's time scale (machine_time.h).
    explicit ThreadWatchdog(std::chrono::milliseconds limit = std::chrono::seconds(5));
    ~ThreadWatchdog();
    ThreadWatchdog(const ThreadWatchdog &) = delete;
    ThreadWatchdog &operator=(const ThreadWatchdog &) = delete;

private:
    struct Watch;
    std::unique_ptr<Watch> m_watch;
};

} // namespace vesk::test
