#include "features/onboarding/presentation/widgets/app_purpose_slide_visual.h"

#include <QJSEngine>
#include <QRandomGenerator>

#include <algorithm>
#include <cmath>

namespace vesk {

int appPurposeGrainDotCount(const QSizeF &size)
{
    if (!(size.width() > 0) || !(size.height() > 0))
        return 0;
    return static_cast<int>(std::clamp(size.width() * size.height() / 2800.0, 80.0, 220.0));
}

QList<QPointF> appPurposeGrainDots(const QSizeF &size)
{
    const int count = appPurposeGrainDotCount(size);
    QRandomGenerator generator(42);
    QList<QPointF> dots;
    dots.reserve(count);
    for (int i = 0; i < count; ++i) {
        const double u = generator.generateDouble();
        const double v = generator.generateDouble();
        dots.append(QPointF(u * size.width(), v * size.height()));
    }
    return dots;
}

int appPurposeCycleIndex(double value, int count)
{
    if (count <= 0 || !std::isfinite(value))
        return 0;
    return std::clamp(static_cast<int>(std::floor(value * count)), 0, count - 1);
}

QString appPurposeClockLabel(double clockValue)
{
    const double ticks = std::isfinite(clockValue) ? std::round(clockValue * 6) : 0;
    const int seconds = 161 - static_cast<int>(std::clamp(ticks, 0.0, 6.0));
    return QStringLiteral("%1:%2")
        .arg(seconds / 60, 2, 10, QLatin1Char('0'))
        .arg(seconds % 60, 2, 10, QLatin1Char('0'));
}

double appPurposeEasedShare(double progress, double start, double end)
{
    if (!(end > start))
        return progress >= end ? 1 : 0;
    const double t = std::clamp((progress - start) / (end - start), 0.0, 1.0);
    return 1 - std::pow(1 - t, 3);
}

double appPurposeEaseInOut(double t)
{
    t = std::clamp(t, 0.0, 1.0);
    return t < 0.5 ? 4 * t * t * t : 1 - std::pow(-2 * t + 2, 3) / 2;
}

double appPurposeTimerRingProgress(bool introCompleted, double introValue, double loopValue)
{
    if (!introCompleted)
        return 0.72 * appPurposeEasedShare(introValue, 0, 1);
    return 0.62 + 0.2 * appPurposeEaseInOut(loopValue);
}

AppPurposeVisuals *AppPurposeVisuals::create(QQmlEngine *, QJSEngine *engine)
{
    auto *visuals = new AppPurposeVisuals(engine);
    QJSEngine::setObjectOwnership(visuals, QJSEngine::JavaScriptOwnership);
    return visuals;
}

QVariantList AppPurposeVisuals::grainDots(double width, double height)
{
    QVariantList flat;
    const auto dots = appPurposeGrainDots(QSizeF(width, height));
    flat.reserve(dots.size() * 2);
    for (const QPointF &dot : dots)
        flat << dot.x() << dot.y();
    return flat;
}

int AppPurposeVisuals::cycleIndex(double value, int count)
{
    return appPurposeCycleIndex(value, count);
}

QString AppPurposeVisuals::clockLabel(double clockValue)
{
    return appPurposeClockLabel(clockValue);
}

double AppPurposeVisuals::timerRingProgress(bool introCompleted, double introValue, double loopValue)
{
    return appPurposeTimerRingProgress(introCompleted, introValue, loopValue);
}

double AppPurposeVisuals::easedShare(double progress, double start, double end)
{
    return appPurposeEasedShare(progress, start, end);
}

double AppPurposeVisuals::easeInOut(double t)
{
    return appPurposeEaseInOut(t);
}

} // namespace vesk
