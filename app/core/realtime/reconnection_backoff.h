#pragma once

#include <chrono>
#include <functional>

namespace vesk::realtime {

// The wait before each reconnection attempt: doubles from `minimum` up to `maximum`, each value
// moved at random by up to `randomization` of itself, so that many clients that lost the same
// server do not all come back at once. The defaults are socket.io's.
struct ReconnectionPolicy {
    bool enabled = true;
    std::chrono::milliseconds minimum{1000};
    std::chrono::milliseconds maximum{5000};
    double randomization = 0.5;
};

class ReconnectionBackoff {
public:
    // `random` gives numbers in [0, 1); the process-wide generator when empty.
    explicit ReconnectionBackoff(ReconnectionPolicy policy = {}, std::function<double()> random = {});

    // The wait before the next attempt; counts the attempt.
    [[nodiscard]] std::chrono::milliseconds next();
    void reset() { m_attempts = 0; }
    [[nodiscard]] int attempts() const { return m_attempts; }

private:
    ReconnectionPolicy m_policy;
    std::function<double()> m_random;
    int m_attempts = 0;
};

} // namespace vesk::realtime
