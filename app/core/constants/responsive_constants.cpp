#include "core/constants/responsive_constants.h"

#include <QtNumeric>

namespace vesk {

bool useAuthWideSplitLayout(const QSizeF &size)
{
    const qreal width = size.width();
    const qreal height = size.height();
    if (!qIsFinite(width) || !qIsFinite(height) || width <= 0 || height <= 0)
        return false;
    return width >= 1024 && width > height;
}

bool useOnboardingCtaRowLayout(qreal width)
{
    return qIsFinite(width) && width >= 520;
}

} // namespace vesk
