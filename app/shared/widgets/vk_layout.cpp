/*
 * Sorts window widths into classes and derives the default button widths from them. The two button
 * methods differ in the share they pass to buttonWidth, which applies it below the desktop class
 * and caps the result.
 */
#include "shared/widgets/vk_layout.h"

#include <QJSEngine>

#include <algorithm>
#include <cmath>

namespace vesk {

namespace {

double buttonWidth(double windowWidth, double smallScreenShare)
{
    // NaN, infinity, zero and negative widths get the cap itself.
    if (!std::isfinite(windowWidth) || windowWidth <= 0)
        return VkLayout::maxControlWidth;
    const double base = VkLayout::isDesktop(windowWidth)
        ? std::clamp(windowWidth * 0.20, windowWidth * 0.15, windowWidth * 0.30)
        : windowWidth * smallScreenShare;
    // A 1024 window comes here with 204.8 and keeps it; a 600 one with a share of 0.90 comes with
    // 540 and is cut to 400.
    return std::min(base, VkLayout::maxControlWidth);
}

} // namespace

VkLayout *VkLayout::create(QQmlEngine *, QJSEngine *engine)
{
    auto *layout = new VkLayout(engine);
    QJSEngine::setObjectOwnership(layout, QJSEngine::JavaScriptOwnership);
    return layout;
}

bool VkLayout::isMobile(double windowWidth)
{
    return windowWidth < tabletMinWidth;
}

bool VkLayout::isTablet(double windowWidth)
{
    return windowWidth >= tabletMinWidth && windowWidth < desktopMinWidth;
}

bool VkLayout::isDesktop(double windowWidth)
{
    return windowWidth >= desktopMinWidth;
}

double VkLayout::primaryButtonWidth(double windowWidth)
{
    return buttonWidth(windowWidth, 0.90);
}

double VkLayout::secondaryButtonWidth(double windowWidth)
{
    return buttonWidth(windowWidth, 0.70);
}

} // namespace vesk
