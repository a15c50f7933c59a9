import QtQuick
import QtQuick.Shapes
import Vesk.Core
import Vesk.ProductTour

// The tour's overlay over the whole shell while its controller highlights a target: the screen
// dimmed around a cut-out (corners of radius 8) that fits the target, and the stop's tooltip beside
// it, scaled in. It takes every press, so that the tour moves on only through its tooltip. A key
// whose target is not on screen dims everything and shows the tooltip in the middle.
Item {
    id: overlay
    objectName: "productTourShowcaseOverlay"

    property ProductTourShowcaseView view

    readonly property bool shown: view !== null && view.running
    readonly property Item target: view ? view.activeItem : null
    // The target's rectangle in the overlay, kept up to date while shown.
    property rect cutout: Qt.rect(0, 0, 0, 0)
    readonly property bool hasCutout: target !== null && cutout.width > 0 && cutout.height > 0
    readonly property real margin: 8
    readonly property real gap: 12

    visible: shown
    z: 1000

    function follow() {
        if (!shown || !target || !target.visible) {
            cutout = Qt.rect(0, 0, 0, 0);
            return;
        }
        const p = target.mapToItem(overlay, 0, 0);
        const left = Math.max(0, p.x);
        const top = Math.max(0, p.y);
        const right = Math.min(width, p.x + target.width);
        const bottom = Math.min(height, p.y + target.height);
        const next = Qt.rect(left, top, Math.max(0, right - left), Math.max(0, bottom - top));
        if (next.x !== cutout.x || next.y !== cutout.y || next.width !== cutout.width || next.height !== cutout.height)
            cutout = next;
    }

    // The nearest scrolling view around the target.
    function flickableOf(item) {
        for (let p = item ? item.parent : null; p; p = p.parent) {
            if (p.contentY !== undefined && p.flickableDirection !== undefined && p.contentItem !== undefined)
                return p;
        }
        return null;
    }

    // Scrolls the target into its view when asked, or when part of it is hidden and it would fit.
    function reveal() {
        if (!shown || !target)
            return;
        const flick = flickableOf(target);
        if (!flick)
            return;
        const top = target.mapToItem(flick.contentItem, 0, 0).y;
        const bottom = top + target.height;
        const fits = target.height <= flick.height;
        const hidden = top < flick.contentY || bottom > flick.contentY + flick.height;
        if (!hidden || (!fits && !view.scrollIntoView))
            return;
        const highest = Math.max(0, flick.contentHeight - flick.height);
        const wanted = top < flick.contentY || !fits ? top - 16 : bottom - flick.height + 16;
        flick.contentY = Math.max(0, Math.min(highest, wanted));
    }

    onShownChanged: restart()
    onTargetChanged: restart()
    onWidthChanged: follow()
    onHeightChanged: follow()
    Connections {
        target: overlay.view
        function onActiveChanged() { overlay.restart(); }
    }

    function restart() {
        reveal();
        follow();
        if (shown)
            scaleIn.restart();
    }

    // Layout, scrolling and entrances move the target without telling the overlay.
    Timer {
        interval: 50
        repeat: true
        running: overlay.shown
        onTriggered: overlay.follow()
    }

    Shape {
        id: dim
        objectName: "productTourDim"
        anchors.fill: parent
        opacity: 0.75

        ShapePath {
            fillColor: Qt.rgba(0, 0, 0, 0.45)
            strokeWidth: -1
            fillRule: ShapePath.OddEvenFill

            PathSvg {
                path: {
                    const w = overlay.width, h = overlay.height;
                    let d = "M 0 0 H " + w + " V " + h + " H 0 Z";
                    if (!overlay.hasCutout)
                        return d;
                    const c = overlay.cutout;
                    const r = Math.min(8, c.width / 2, c.height / 2);
                    const x = c.x, y = c.y, x2 = c.x + c.width, y2 = c.y + c.height;
                    d += " M " + (x + r) + " " + y + " H " + (x2 - r)
                        + " A " + r + " " + r + " 0 0 1 " + x2 + " " + (y + r) + " V " + (y2 - r)
                        + " A " + r + " " + r + " 0 0 1 " + (x2 - r) + " " + y2 + " H " + (x + r)
                        + " A " + r + " " + r + " 0 0 1 " + x + " " + (y2 - r) + " V " + (y + r)
                        + " A " + r + " " + r + " 0 0 1 " + (x + r) + " " + y + " Z";
                    return d;
                }
            }
        }
    }

    // The cut-out's outline, so that the highlight reads on a page of the dim's own colour.
    Rectangle {
        objectName: "productTourCutout"
        visible: overlay.hasCutout
        x: overlay.cutout.x
        y: overlay.cutout.y
        width: overlay.cutout.width
        height: overlay.cutout.height
        radius: 8
        color: "transparent"
        border.color: VkTheme.palette.primary
        border.width: 2
    }

    MouseArea {
        anchors.fill: parent
        acceptedButtons: Qt.AllButtons
        preventStealing: true
        hoverEnabled: true
        onWheel: wheel => wheel.accepted = true
    }

    // Each step's title and description, for a step whose page marks no target.
    readonly property var stepTexts: [
        [QT_TRID_NOOP("productTourHomeObjectiveTitle"), QT_TRID_NOOP("productTourHomeObjectiveDescription")],
        [QT_TRID_NOOP("productTourHomeModulesTitle"), QT_TRID_NOOP("productTourHomeModulesDescription")],
        [QT_TRID_NOOP("productTourHorenIntroTitle"), QT_TRID_NOOP("productTourHorenIntroDescription")],
        [QT_TRID_NOOP("productTourHorenTypeTitle"), QT_TRID_NOOP("productTourHorenTypeDescription")],
        [QT_TRID_NOOP("productTourHorenConfigTitle"), QT_TRID_NOOP("productTourHorenConfigDescription")],
        [QT_TRID_NOOP("productTourHorenExerciseTitle"), QT_TRID_NOOP("productTourHorenExerciseDescription")],
        [QT_TRID_NOOP("productTourLesenIntroTitle"), QT_TRID_NOOP("productTourLesenIntroDescription")],
        [QT_TRID_NOOP("productTourLesenTypeTitle"), QT_TRID_NOOP("productTourLesenTypeDescription")],
        [QT_TRID_NOOP("productTourLesenConfigTitle"), QT_TRID_NOOP("productTourLesenConfigDescription")],
        [QT_TRID_NOOP("productTourLesenExerciseTitle"), QT_TRID_NOOP("productTourLesenExerciseDescription")],
        [QT_TRID_NOOP("productTourSchreibenIntroTitle"), QT_TRID_NOOP("productTourSchreibenIntroDescription")],
        [QT_TRID_NOOP("productTourSchreibenTypeTitle"), QT_TRID_NOOP("productTourSchreibenTypeDescription")],
        [QT_TRID_NOOP("productTourSchreibenConfigTitle"), QT_TRID_NOOP("productTourSchreibenConfigDescription")],
        [QT_TRID_NOOP("productTourSchreibenExerciseTitle"), QT_TRID_NOOP("productTourSchreibenExerciseDescription")],
        [QT_TRID_NOOP("productTourSprachbausteineIntroTitle"), QT_TRID_NOOP("productTourSprachbausteineIntroDescription")],
        [QT_TRID_NOOP("productTourSprachbausteineTypeTitle"), QT_TRID_NOOP("productTourSprachbausteineTypeDescription")],
        [QT_TRID_NOOP("productTourSprachbausteineConfigTitle"), QT_TRID_NOOP("productTourSprachbausteineConfigDescription")],
        [QT_TRID_NOOP("productTourSprachbausteineExerciseTitle"), QT_TRID_NOOP("productTourSprachbausteineExerciseDescription")],
        [QT_TRID_NOOP("productTourScoreTitle"), QT_TRID_NOOP("productTourScoreDescription")]
    ]
    ProductTourStateWatch {
        id: tour
    }
    function stepText(part) {
        const texts = stepTexts[tour.stepIndex];
        return tour.active && texts !== undefined ? qsTrId(texts[part]) : "";
    }

    ProductTourShowcaseTooltip {
        id: tooltip
        view: overlay.view
        title: overlay.target ? overlay.view.activeTitle : overlay.stepText(0)
        description: overlay.target ? overlay.view.activeDescription : overlay.stepText(1)
        width: Math.min(implicitWidth, overlay.width - 2 * overlay.margin)
        maximumHeight: Math.max(120, overlay.height / 2)

        readonly property real roomBelow: overlay.height - (overlay.cutout.y + overlay.cutout.height) - overlay.gap - overlay.margin
        readonly property real roomAbove: overlay.cutout.y - overlay.gap - overlay.margin
        readonly property int position: overlay.view ? overlay.view.tooltipPosition : ProductTourShowcaseTooltipPosition.Auto
        // Where it goes: 1 below the target, -1 above it, 0 over it (no room on either side).
        readonly property int side: {
            if (!overlay.hasCutout)
                return 0;
            const below = roomBelow >= height, above = roomAbove >= height;
            if (position === ProductTourShowcaseTooltipPosition.Above && above)
                return -1;
            if (position === ProductTourShowcaseTooltipPosition.Below && below)
                return 1;
            return below ? 1 : above ? -1 : 0;
        }
        readonly property real wantedX: overlay.hasCutout ? overlay.cutout.x + (overlay.cutout.width - width) / 2 : (overlay.width - width) / 2
        readonly property real wantedY: {
            if (!overlay.hasCutout)
                return (overlay.height - height) / 2;
            if (side > 0)
                return overlay.cutout.y + overlay.cutout.height + overlay.gap;
            if (side < 0)
                return overlay.cutout.y - overlay.gap - height;
            // Over the lower part of a target that leaves no room.
            return overlay.cutout.y + overlay.cutout.height - height - 16;
        }
        x: Math.max(overlay.margin, Math.min(overlay.width - width - overlay.margin, wantedX))
        y: Math.max(overlay.margin, Math.min(overlay.height - height - overlay.margin, wantedY))
        transformOrigin: side > 0 ? Item.Top : side < 0 ? Item.Bottom : Item.Center

        NumberAnimation {
            id: scaleIn
            target: tooltip
            property: "scale"
            from: 0
            to: 1
            duration: 300
            easing.type: Easing.OutCubic
        }
    }
}
