#include "core/utils/with_timeout.h"

#include <QString>

namespace vesk {

TimeoutError::TimeoutError(std::chrono::milliseconds timeout)
    : std::runtime_error(QStringLiteral("timed out after %1 ms").arg(timeout.count()).toStdString())
    , m_timeout(timeout)
{
}

} // namespace vesk
