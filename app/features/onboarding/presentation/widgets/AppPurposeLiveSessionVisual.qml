import QtQuick
import Vesk.Core
import Vesk.Ui
import Vesk.Onboarding

// Slide 4's picture: two video tiles of a live speaking session, the learner's with a live
// badge whose dot pulses four times each time the slide is reached (paused while it is left or
// the window is inactive; not under reduced motion), then rests.
Item {
    id: root

    property bool active: false
    property bool reduceMotion: AuthMotion.reduced
    property real pulse: 0
    property bool started: false
    readonly property real pulseLevel: AppPurposeVisuals.easeInOut(pulse)
    // 144 wide where there is room, narrower on the smallest windows.
    readonly property real tileWidth: Math.max(96, Math.min(144, (width - 20 - 24) / 2))

    implicitHeight: tileWidth / 0.8

    function sync() {
        if (active && !reduceMotion) {
            if (pulseRun.paused)
                pulseRun.resume();
            else if (!pulseRun.running)
                pulseRun.start();
        } else if (pulseRun.running && !pulseRun.paused) {
            pulseRun.pause();
        }
    }

    onActiveChanged: if (started) sync()

    SequentialAnimation {
        id: pulseRun
        loops: 4
        NumberAnimation { target: root; property: "pulse"; from: 0; to: 1; duration: 1400 }
        NumberAnimation { target: root; property: "pulse"; from: 1; to: 0; duration: 1400 }
    }
    Timer {
        interval: 0
        running: true
        onTriggered: {
            root.started = true;
            root.sync();
        }
    }

    component PeerTile: Rectangle {
        id: tile

        property string monogram
        property string label
        property bool isSelf: false
        property string badgeText
        property real tileWidth
        property real pulseLevel

        width: tileWidth
        height: tileWidth / 0.8
        radius: 16
        color: VkTheme.withAlpha(VkTheme.demarrage.onSurface, 0.07)
        border.width: 1
        border.color: VkTheme.demarrage.outline

        Column {
            anchors.centerIn: parent
            width: parent.width - 16
            spacing: 8

            Rectangle {
                anchors.horizontalCenter: parent.horizontalCenter
                width: 48
                height: 48
                radius: 24
                color: tile.isSelf ? "transparent" : VkTheme.withAlpha(VkTheme.demarrage.onSurface, 0.14)

                // The learner's avatar: a diagonal gradient from the secondary container colour.
                Canvas {
                    anchors.fill: parent
                    visible: tile.isSelf
                    property color from: VkTheme.demarrage.secondaryContainer
                    property color to: VkTheme.demarrage.secondary
                    onFromChanged: requestPaint()
                    onToChanged: requestPaint()
                    onPaint: {
                        const context = getContext("2d");
                        context.reset();
                        const gradient = context.createLinearGradient(0, 0, width, height);
                        gradient.addColorStop(0, from);
                        gradient.addColorStop(1, to);
                        context.fillStyle = gradient;
                        context.beginPath();
                        context.arc(width / 2, height / 2, width / 2, 0, 2 * Math.PI);
                        context.fill();
                    }
                }
                Text {
                    anchors.centerIn: parent
                    text: tile.monogram
                    textFormat: Text.PlainText
                    font.pixelSize: 14
                    font.weight: Font.DemiBold
                    color: tile.isSelf ? VkTheme.demarrage.onSecondary : VkTheme.demarrage.onSurface
                }
            }
            Text {
                width: parent.width
                text: tile.label
                textFormat: Text.PlainText
                horizontalAlignment: Text.AlignHCenter
                elide: Text.ElideRight
                font.pixelSize: 13
                color: VkTheme.demarrage.onSurfaceVariant
            }
        }

        Rectangle {
            objectName: "appPurposeLiveBadge"
            visible: tile.isSelf
            x: 8
            y: 8
            width: Math.min(badgeRow.implicitWidth + 14, tile.width - 16)
            height: badgeRow.implicitHeight + 6
            radius: height / 2
            color: VkTheme.withAlpha(VkTheme.demarrage.surface, 0.72)
            clip: true

            Row {
                id: badgeRow
                anchors.centerIn: parent
                spacing: 5
                Rectangle {
                    objectName: "appPurposeLiveDot"
                    anchors.verticalCenter: parent.verticalCenter
                    width: 5
                    height: 5
                    radius: 2.5
                    color: VkTheme.demarrage.secondary
                    opacity: 0.35 + 0.65 * tile.pulseLevel
                    scale: 0.85 + 0.3 * tile.pulseLevel
                }
                Text {
                    text: tile.badgeText
                    textFormat: Text.PlainText
                    font.pixelSize: 10
                    font.weight: Font.DemiBold
                    font.letterSpacing: 0.6
                    color: VkTheme.demarrage.onSurface
                }
            }
        }
    }

    Row {
        anchors.horizontalCenter: parent.horizontalCenter
        spacing: 12

        PeerTile {
            objectName: "appPurposeLiveSelf"
            monogram: "MK"
            label: qsTrId("appPurposeLiveYou")
            isSelf: true
            badgeText: qsTrId("appPurposeLiveBadge")
            tileWidth: root.tileWidth
            pulseLevel: root.pulseLevel
        }
        VkIcon {
            anchors.verticalCenter: parent.verticalCenter
            icon: "swap_horiz"
            size: 20
            color: VkTheme.demarrage.secondary
        }
        PeerTile {
            objectName: "appPurposeLivePartner"
            monogram: "JL"
            label: qsTrId("appPurposeLivePartner")
            tileWidth: root.tileWidth
        }
    }
}
