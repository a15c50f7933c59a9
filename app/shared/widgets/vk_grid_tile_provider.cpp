/*
 * Turns an identifier such as "32/ff0000" into the one cell that an Image repeats as a grid.
 * requestImage is what the QML engine calls; it leaves the work to tile, which checks both halves
 * before it draws and gives a null image when either is bad.
 */
#include "shared/widgets/vk_grid_tile_provider.h"

#include <QColor>
#include <QPainter>

namespace vesk {

namespace {
constexpr int largestSpacing = 512;
}

VkGridTileProvider::VkGridTileProvider()
    : QQuickImageProvider(QQuickImageProvider::Image)
{
}

QImage VkGridTileProvider::tile(const QString &identifier)
{
    const QStringList parts = identifier.split(QLatin1Char('/'));
    if (parts.size() != 2)
        return {};
    bool whole = false;
    const int spacing = parts.at(0).toInt(&whole);
    const QString &digits = parts.at(1);
    if (!whole || spacing < 1 || spacing > largestSpacing || (digits.size() != 6 && digits.size() != 8))
        return {};
    const QColor colour = QColor::fromString(QLatin1Char('#') + digits);
    if (!colour.isValid())
        return {};

    QImage cell(spacing, spacing, QImage::Format_ARGB32_Premultiplied);
    cell.fill(Qt::transparent);
    const QRgb line = colour.rgba64().premultiplied().toArgb32();
    // The corner belongs to both lines and is set on its own below. With a spacing of 1 the loop
    // does not run and the corner is the whole cell.
    for (int i = 1; i < spacing; ++i) {
        cell.setPixel(i, 0, line);
        cell.setPixel(0, i, line);
    }
    // Where the lines cross, one over the other, as two strokes would lay them.
    QColor crossing = colour;
    // Two layers of opacity 0.5 let 0.5 * 0.5 through, so the crossing gets 0.75.
    crossing.setAlphaF(1 - (1 - colour.alphaF()) * (1 - colour.alphaF()));
    cell.setPixel(0, 0, crossing.rgba64().premultiplied().toArgb32());
    return cell;
}

QImage VkGridTileProvider::requestImage(const QString &identifier, QSize *size, const QSize &)
{
    QImage cell = tile(identifier);
    if (size)
        *size = cell.size();
    return cell;
}

} // namespace vesk
