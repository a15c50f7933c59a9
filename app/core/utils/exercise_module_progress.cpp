#include "core/utils/exercise_module_progress.h"

#include <algorithm>
#include <cmath>

namespace vesk {

int averageLatestTeilProgress(const QStringList &teilIds, const std::function<int(const QString &)> &latestFor)
{
    const QStringList ids = teilIds;
    if (ids.isEmpty())
        return 0;
    double sum = 0;
    for (const auto &id : ids)
        sum += latestFor(id);
    return static_cast<int>(std::clamp(std::round(sum / ids.size()), 0.0, 100.0));
}

} // namespace vesk
