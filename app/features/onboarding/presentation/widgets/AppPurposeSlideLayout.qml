import QtQuick
import QtQuick.Controls.Basic
import Vesk.Core
import Vesk.Ui
import Vesk.Onboarding

// One slide of the first-run intro: its picture, eyebrow, title and body in a centred column
// that scrolls when the window is short. Only a slide that is active when it is built plays its
// entrance (640 ms, each part fading and sliding in over its share); under reduced motion it
// stands in place at once. The picture moves only while the window is active.
Item {
    id: root

    property string eyebrow
    property string title
    property string body
    // The picture's file, made with the slide; it is told whether the slide is active.
    property url visual
    property bool active: false
    property bool reduceMotion: AuthMotion.reduced
    // The entrance's run, 0 to 1; a slide built inactive starts at its end.
    property real progress: 1
    readonly property alias visualItem: visualLoader.item
    readonly property real sideMargin: VkLayout.isMobile(width) ? 16 : 24

    readonly property real visualFade: AppPurposeVisuals.easedShare(progress, 0, 0.40)
    readonly property real visualSlide: AppPurposeVisuals.easedShare(progress, 0, 0.45)
    readonly property real visualScale: AppPurposeVisuals.easedShare(progress, 0, 0.5)
    readonly property real eyebrowShown: AppPurposeVisuals.easedShare(progress, 0.28, 0.58)
    readonly property real titleShown: AppPurposeVisuals.easedShare(progress, 0.36, 0.72)
    readonly property real bodyShown: AppPurposeVisuals.easedShare(progress, 0.48, 1.0)

    function playEntrance() {
        run.stop();
        if (reduceMotion) {
            progress = 1;
            return;
        }
        progress = 0;
        run.start();
    }

    Component.onCompleted: {
        if (active) {
            progress = 0;
            firstFrame.start();
        }
    }
    onActiveChanged: {
        if (active && progress < 1)
            playEntrance();
    }

    NumberAnimation {
        id: run
        target: root
        property: "progress"
        from: 0
        to: 1
        duration: 640
    }
    Timer {
        id: firstFrame
        interval: 0
        onTriggered: root.playEntrance()
    }

    Flickable {
        id: scroller
        objectName: "app_purpose_vertical_column"
        anchors.fill: parent
        contentWidth: width
        contentHeight: Math.max(height, column.height + 32)
        boundsBehavior: Flickable.StopAtBounds
        clip: true
        ScrollBar.vertical: ScrollBar {}

        Column {
            id: column
            x: root.sideMargin
            y: Math.max(16, (scroller.height - height) / 2)
            width: scroller.width - 2 * root.sideMargin
            spacing: 12

            Item {
                width: parent.width
                height: visualLoader.item ? visualLoader.implicitHeight + 12 : 0

                Loader {
                    id: visualLoader
                    objectName: "appPurposeSlideVisual"
                    width: parent.width
                    source: root.visual
                    opacity: root.visualFade
                    scale: 0.96 + 0.04 * root.visualScale
                    transform: Translate { y: -(1 - root.visualSlide) * 0.08 * visualLoader.height }
                }
                Binding {
                    target: visualLoader.item
                    property: "active"
                    // An inactive window draws nothing new: its picture stands still.
                    value: root.active && root.Window.active
                    when: visualLoader.item !== null
                    restoreMode: Binding.RestoreNone
                }
                Binding {
                    target: visualLoader.item
                    property: "reduceMotion"
                    value: root.reduceMotion
                    when: visualLoader.item !== null
                    restoreMode: Binding.RestoreNone
                }
            }

            Text {
                id: eyebrowText
                objectName: "appPurposeSlideEyebrow"
                width: parent.width
                text: root.eyebrow
                textFormat: Text.PlainText
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
                font.pixelSize: 13
                font.weight: Font.Bold
                font.letterSpacing: 1.1
                color: VkTheme.demarrage.secondary
                opacity: root.eyebrowShown
                transform: Translate { y: (1 - root.eyebrowShown) * 0.10 * eyebrowText.height }
            }
            Text {
                id: titleText
                objectName: "appPurposeSlideTitle"
                width: Math.min(parent.width, 368 / 0.8)
                anchors.horizontalCenter: parent.horizontalCenter
                text: root.title
                textFormat: Text.PlainText
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
                font.pixelSize: Window.width >= 900 ? 32 : 28
                font.weight: Font.Bold
                font.letterSpacing: -0.6
                lineHeight: 1.12
                color: VkTheme.demarrage.onSurface
                opacity: root.titleShown
                transform: Translate { y: (1 - root.titleShown) * 0.12 * titleText.height }
            }
            Text {
                id: bodyText
                objectName: "appPurposeSlideBody"
                width: Math.min(parent.width, 368)
                anchors.horizontalCenter: parent.horizontalCenter
                text: root.body
                textFormat: Text.PlainText
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
                font.pixelSize: 16
                lineHeight: 1.5
                color: VkTheme.demarrage.onSurfaceVariant
                opacity: root.bodyShown
                transform: Translate { y: (1 - root.bodyShown) * 0.10 * bodyText.height }
            }
        }
    }
}
