#pragma once

#include <QDateTime>

#include <chrono>

namespace vesk {

// The server's time as the device sees it: the offset between the server's "serverNow" and the
// device's clock when it was read. Expiry is decided on the server's time, so a device clock that
// is wrong does not give the learner more or less time.
struct ExamServerClock {
    std::chrono::milliseconds offset{0}; // server minus device

    [[nodiscard]] static ExamServerClock fromServerNow(const QDateTime &serverNow, const QDateTime &deviceNow);
    [[nodiscard]] QDateTime now(const QDateTime &deviceNow) const;
    // The deadline minus the server's now; never negative.
    [[nodiscard]] std::chrono::milliseconds remaining(const QDateTime &deadline, const QDateTime &deviceNow) const;

    bool operator==(const ExamServerClock &) const = default;
};

} // namespace vesk
