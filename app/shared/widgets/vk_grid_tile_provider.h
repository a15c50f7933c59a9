#pragma once

#include <QImage>
#include <QQuickImageProvider>
#include <QString>

namespace vesk {

// One cell of a grid background, for an Image that tiles it: "image://vkgrid/<spacing>/<colour>"
// is a square of `spacing` pixels (a whole number, 1 to 512) with its top row and left column in
// the colour (hex digits "rrggbb" or "aarrggbb", no '#', which a URL would take for a fragment),
// their shared corner as the colour laid over itself, and the rest transparent. Tiled from the top-left corner it draws
// a line through every `spacing`-th pixel column and row from 0, each a pixel wide, at the size of one cell in memory.
// An identifier it cannot read gives a null image.
class VkGridTileProvider : public QQuickImageProvider {
public:
    static constexpr auto id = "vkgrid";

    VkGridTileProvider();

    [[nodiscard]] static QImage tile(const QString &identifier);

    QImage requestImage(const QString &identifier, QSize *size, const QSize &requestedSize) override;
};

} // namespace vesk
