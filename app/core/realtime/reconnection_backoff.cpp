#include "core/realtime/reconnection_backoff.h"

#include <QRandomGenerator>

#include <algorithm>
#include <cmath>

namespace vesk::realtime {

ReconnectionBackoff::ReconnectionBackoff(ReconnectionPolicy policy, std::function<double()> random)
    : m_policy(policy)
    , m_random(std::move(random))
{
    if (!m_random) {
        m_random = [] { return QRandomGenerator::global()->generateDouble(); };
    }
}

std::chrono::milliseconds ReconnectionBackoff::next()
{
    const double minimum = static_cast<double>(m_policy.minimum.count());
    const double maximum = static_cast<double>(m_policy.maximum.count());
    // Past about 2^30 the doubling has long passed any sensible maximum.
    double ms = minimum * std::pow(2.0, std::min(m_attempts, 30));
    ++m_attempts;
    if (m_policy.randomization > 0) {
        const double rand = m_random();
        const double deviation = std::floor(rand * m_policy.randomization * ms);
        // The first decimal of the same draw picks the direction.
        ms = (static_cast<int>(std::floor(rand * 10)) & 1) == 0 ? ms - deviation : ms + deviation;
    }
    return std::chrono::milliseconds(static_cast<qint64>(std::max(0.0, std::min(ms, maximum))));
}

} // namespace vesk::realtime
