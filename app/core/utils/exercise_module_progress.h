#pragma once

#include <QString>
#include <QStringList>

#include <functional>

namespace vesk {

// A module's progress: the mean of each Teil's latest score, rounded half away from zero and
// clamped to 0..100. A Teil without attempts counts as 0; no Teile gives 0.
[[nodiscard]] int averageLatestTeilProgress(
    const QStringList &teilIds, const std::function<int(const QString &)> &latestFor);

} // namespace vesk
