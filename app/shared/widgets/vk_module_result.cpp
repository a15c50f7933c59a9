#include "shared/widgets/vk_module_result.h"

#include <QQmlEngine>

#include <algorithm>
#include <cmath>

namespace vesk {

int moduleResultScore(int scorePercent)
{
    return std::clamp(scorePercent, 0, 100);
}

TextKey moduleResultThresholdPill(int scorePercent, int threshold)
{
    const int score = moduleResultScore(scorePercent);
    if (score == threshold)
        return TextKey(QT_TRID_NOOP("moduleResultAtThreshold"));
    if (score < threshold)
        return TextKey(QT_TRID_NOOP("moduleResultBelowThreshold"), {QString::number(threshold - score)});
    return TextKey(QT_TRID_NOOP("moduleResultAboveThreshold"), {QString::number(score - threshold)});
}

bool moduleResultAcquired(int scorePercent, int threshold)
{
    return moduleResultScore(scorePercent) >= threshold;
}

TextKey moduleResultTitle(int scorePercent, int threshold)
{
    return moduleResultAcquired(scorePercent, threshold) ? TextKey(QT_TRID_NOOP("moduleResultAcquired"))
                                                         : TextKey(QT_TRID_NOOP("moduleResultNotAcquired"));
}

QString moduleResultDuration(int seconds)
{
    const int minutes = seconds / 60;
    const int rest = seconds % 60;
    if (minutes < 1)
        return QStringLiteral("%1s").arg(rest);
    if (rest == 0)
        return QStringLiteral("%1 min").arg(minutes);
    return QStringLiteral("%1 min %2 s").arg(minutes).arg(rest, 2, 10, QLatin1Char('0'));
}

TextKey moduleResultAttemptMeta(int count, int seconds)
{
    return TextKey(QT_TRID_NOOP("moduleResultAttemptMeta"), {QString::number(count), moduleResultDuration(seconds)});
}

int moduleResultFactColumns(double width)
{
    // A width that is not a number (a view not laid out yet) gets one column.
    if (!(width > 0))
        return 1;
    const double columns = std::floor(width / VkModuleResult::factCellWidth);
    return static_cast<int>(std::clamp(columns, 1.0, double(VkModuleResult::maxFactColumns)));
}

VkModuleResult *VkModuleResult::create(QQmlEngine *, QJSEngine *engine)
{
    auto *result = new VkModuleResult(engine);
    QJSEngine::setObjectOwnership(result, QJSEngine::JavaScriptOwnership);
    return result;
}

} // namespace vesk
