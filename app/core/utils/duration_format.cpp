#include "core/utils/duration_format.h"

#include <QJSEngine>

#include <algorithm>

namespace vesk {

QString formatTimerDisplay(int seconds)
{
    const int clamped = std::clamp(seconds, 0, 59999);
    if (clamped < 60)
        return QStringLiteral("%1 s").arg(clamped, 2, 10, QLatin1Char('0'));
    return QStringLiteral("%1:%2")
        .arg(clamped / 60, 2, 10, QLatin1Char('0'))
        .arg(clamped % 60, 2, 10, QLatin1Char('0'));
}

QString formatDuration(int seconds)
{
    if (seconds < 60)
        return QStringLiteral("%1 s").arg(seconds);
    const int minutes = seconds / 60;
    const int rest = seconds % 60;
    if (rest == 0)
        return QStringLiteral("%1 min").arg(minutes);
    return QStringLiteral("%1 min %2 s").arg(minutes).arg(rest);
}

DurationFormat *DurationFormat::create(QQmlEngine *, QJSEngine *engine)
{
    auto *format = new DurationFormat(engine);
    QJSEngine::setObjectOwnership(format, QJSEngine::JavaScriptOwnership);
    return format;
}

} // namespace vesk
