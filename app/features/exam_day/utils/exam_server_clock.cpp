/*
 * Estimates the server's time from the device clock and one stored offset.
 */
#include "features/exam_day/utils/exam_server_clock.h"

namespace vesk {

ExamServerClock ExamServerClock::fromServerNow(const QDateTime &serverNow, const QDateTime &deviceNow)
{
    return ExamServerClock{std::chrono::milliseconds(deviceNow.msecsTo(serverNow))};
}

QDateTime ExamServerClock::now(const QDateTime &deviceNow) const
{
    return deviceNow.addMSecs(offset.count());
}

std::chrono::milliseconds ExamServerClock::remaining(const QDateTime &deadline, const QDateTime &deviceNow) const
{
    // With an offset of +5 s, a deadline at 10:30:00 and a device clock at 10:10:00, 19 min 55 s
    // are left.
    const qint64 left = now(deviceNow).msecsTo(deadline);
    return std::chrono::milliseconds(left > 0 ? left : 0);
}

} // namespace vesk
