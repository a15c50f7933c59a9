import QtQuick
import Vesk.Core
import Vesk.Ui

// One lettered option of a quiz question. idle: outlined in the accent and tappable; correct:
// green, a check popping in, grown a little; wrong: red, a close mark and a short shake;
// dimmed: faded. Only an idle option takes taps.
Rectangle {
    id: option

    property string letter
    property string label
    property color accent: VkTheme.palette.primary

    readonly property color green: "#1FB814"
    readonly property color red: "#E5484D"
    readonly property color tone: state === "correct" ? green : state === "wrong" ? red : accent

    // The shake's time, 0 to 1.
    property real shake: 1

    signal picked()

    state: "idle"
    implicitHeight: Math.max(56, row.implicitHeight + 24)
    radius: 14
    color: state === "correct" ? VkTheme.withAlpha(green, 0.12)
         : state === "wrong" ? VkTheme.withAlpha(red, 0.12)
         : tapArea.containsMouse && state === "idle" ? VkTheme.withAlpha(accent, 0.06) : VkTheme.palette.surface
    border.width: state === "idle" || state === "dimmed" ? 1.5 : 2
    border.color: tone
    opacity: state === "dimmed" ? 0.45 : 1
    scale: state === "correct" ? 1.03 : 1
    transform: Translate { x: Math.sin(6 * Math.PI * option.shake) * (1 - option.shake) * 10 }

    Behavior on scale {
        NumberAnimation { duration: 220; easing.type: Easing.OutBack }
    }

    onStateChanged: {
        if (state === "wrong")
            shaking.restart();
        else if (state === "correct")
            popIn.restart();
    }

    NumberAnimation {
        id: shaking
        target: option
        property: "shake"
        from: 0
        to: 1
        duration: 520
    }

    Row {
        id: row
        x: 12
        anchors.verticalCenter: parent.verticalCenter
        width: parent.width - 24
        spacing: 12

        Rectangle {
            width: 32
            height: 32
            radius: 16
            anchors.verticalCenter: parent.verticalCenter
            color: option.state === "correct" || option.state === "wrong" ? option.tone : "transparent"
            border.width: 1.5
            border.color: option.tone

            Text {
                anchors.centerIn: parent
                text: option.letter
                textFormat: Text.PlainText
                font.pixelSize: 14
                font.weight: Font.Bold
                color: option.state === "correct" || option.state === "wrong" ? "white" : option.tone
            }
        }
        Text {
            objectName: "vocabQuizOptionText"
            anchors.verticalCenter: parent.verticalCenter
            width: parent.width - 32 - 12 - (mark.visible ? mark.width + 12 : 0)
            text: option.label
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font.pixelSize: 16
            font.weight: Font.Medium
            color: VkTheme.palette.onSurface
        }
        VkIcon {
            id: mark
            anchors.verticalCenter: parent.verticalCenter
            visible: option.state === "correct" || option.state === "wrong"
            icon: option.state === "correct" ? "check" : "close"
            size: 22
            color: option.tone

            NumberAnimation on scale {
                id: popIn
                running: false
                from: 0
                to: 1
                duration: 300
                easing.type: Easing.OutBack
            }
        }
    }

    MouseArea {
        id: tapArea
        anchors.fill: parent
        enabled: option.state === "idle"
        hoverEnabled: true
        cursorShape: enabled ? Qt.PointingHandCursor : Qt.ArrowCursor
        onClicked: option.picked()
    }
    Accessible.role: Accessible.Button
    Accessible.name: option.letter + " " + option.label
}
