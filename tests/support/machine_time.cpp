#include "support/machine_time.h"

#include <QtGlobal>

#include <cmath>
#include <limits>

namespace vesk::test {

double timeScaleFrom(const QByteArray &setting)
{
    bool ok = false;
    const double factor = setting.trimmed().toDouble(&ok);
    return ok && std::isfinite(factor) && factor >= 1 ? factor : 1;
}

double timeScale()
{
    return timeScaleFrom(qgetenv("VESK_TEST_TIME_SCALE"));
}

namespace {
// Rounded up, but not for the last bits of a product like 1.1 * 10000 = 11000.000000000002.
double scaledUp(double ms)
{
    return std::ceil(ms * timeScale() - 1e-6);
}
} // namespace

int scaledMs(int ms)
{
    const double wait = scaledUp(ms);
    return wait >= std::numeric_limits<int>::max() ? std::numeric_limits<int>::max() : int(wait);
}

std::chrono::milliseconds scaled(std::chrono::milliseconds wait)
{
    return std::chrono::milliseconds(static_cast<std::chrono::milliseconds::rep>(scaledUp(double(wait.count()))));
}

} // namespace vesk::test
