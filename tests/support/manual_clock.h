#pragma once

#include "core/utils/clock.h"

#include <QDateTime>

#include <map>
#include <memory>

namespace vesk {

// A clock and timer source that moves only when told to. `advance(ms)` fires every timer
// that falls due in that span, in the order of their due times (ties in the order they
// were started), with the clock set to each timer's due time while it runs.
class ManualClock final : public Clock, public TimerSource {
public:
    explicit ManualClock(QDateTime startUtc = QDateTime(QDate(2024, 1, 1), QTime(8, 0), Qt::UTC));

    [[nodiscard]] QDateTime nowUtc() const override;
    [[nodiscard]] qint64 monotonicMs() const override;

    [[nodiscard]] TimerHandle singleShot(std::chrono::milliseconds delay, std::function<void()> callback) override;
    [[nodiscard]] TimerHandle periodic(std::chrono::milliseconds interval, std::function<void()> callback) override;

    void advance(std::chrono::milliseconds span);
    void advance(qint64 ms) { advance(std::chrono::milliseconds(ms)); }
    // Moves the wall clock alone (a changed system time); timers and the monotonic count stay.
    void setNowUtc(const QDateTime &nowUtc);

    [[nodiscard]] int pendingTimerCount() const { return static_cast<int>(m_state->timers.size()); }

private:
    struct Timer {
        qint64 due = 0;
        qint64 interval = 0; // 0: single-shot
        std::function<void()> callback;
    };
    struct State {
        qint64 monotonic = 0;
        quint64 nextId = 1;
        std::map<quint64, Timer> timers; // ids grow, so equal due times fire in start order
    };

    TimerHandle add(qint64 delay, qint64 interval, std::function<void()> callback);

    QDateTime m_wallOrigin; // wall time at monotonic 0
    std::shared_ptr<State> m_state = std::make_shared<State>();
};

} // namespace vesk
