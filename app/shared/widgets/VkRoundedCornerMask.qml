import QtQuick
import QtQuick.Shapes

// Paints the corners outside a rounded rectangle in `color` (the colour behind the item), so
// that a picture under it looks clipped to `radius` without a shader effect, which the
// software renderer lacks.
Shape {
    id: mask

    property real radius: 8
    property color color: "white"

    ShapePath {
        fillColor: mask.color
        strokeWidth: -1
        fillRule: ShapePath.OddEvenFill
        startX: 0
        startY: 0

        PathLine { x: mask.width; y: 0 }
        PathLine { x: mask.width; y: mask.height }
        PathLine { x: 0; y: mask.height }
        PathLine { x: 0; y: 0 }
        PathMove { x: mask.radius; y: 0 }
        PathLine { x: mask.width - mask.radius; y: 0 }
        PathArc { x: mask.width; y: mask.radius; radiusX: mask.radius; radiusY: mask.radius }
        PathLine { x: mask.width; y: mask.height - mask.radius }
        PathArc { x: mask.width - mask.radius; y: mask.height; radiusX: mask.radius; radiusY: mask.radius }
        PathLine { x: mask.radius; y: mask.height }
        PathArc { x: 0; y: mask.height - mask.radius; radiusX: mask.radius; radiusY: mask.radius }
        PathLine { x: 0; y: mask.radius }
        PathArc { x: mask.radius; y: 0; radiusX: mask.radius; radiusY: mask.radius }
    }
}
