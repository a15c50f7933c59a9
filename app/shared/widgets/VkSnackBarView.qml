import QtQuick
import QtQuick.Controls.Basic
import Vesk.Core
import Vesk.Ui

// One snack bar, made and removed by VkSnackBar (C++). Phone-sized windows get a full-width
// card near the bottom without the type icon; wider ones a card at the top right. Theme and
// layout are taken once, when it is shown.
Popup {
    id: root

    property string message
    property string title
    property int type: VkSnackBar.Info
    property bool compact: false
    property VkPalette theme: null
    readonly property Item card: cardItem
    property bool leaving: false

    signal tapped()
    signal closeRequested()
    signal left()

    // Fades out, then tells VkSnackBar to remove it.
    function leave() {
        if (leaving)
            return;
        leaving = true;
        fadeOut.start();
    }

    readonly property color typeColor: !theme ? "black"
                                      : type === VkSnackBar.Success ? theme.primary
                                      : type === VkSnackBar.Error ? theme.error
                                      : type === VkSnackBar.Warning ? theme.tertiary
                                      : theme.secondary
    readonly property color onTypeColor: !theme ? "white"
                                        : type === VkSnackBar.Success ? theme.onPrimary
                                        : type === VkSnackBar.Error ? theme.onError
                                        : type === VkSnackBar.Warning ? theme.onTertiary
                                        : theme.onSecondary
    readonly property string typeIcon: type === VkSnackBar.Success ? "check_circle_outline"
                                     : type === VkSnackBar.Error ? "error_outline"
                                     : type === VkSnackBar.Warning ? "warning_amber"
                                     : "info_outline"

    Component.onCompleted: theme = VkTheme.palette

    modal: false
    dim: false
    focus: false
    closePolicy: Popup.NoAutoClose
    padding: 0
    z: 1000
    enter: null
    exit: null
    background: null

    x: compact ? 16 : (parent ? parent.width : 0) - 24 - width
    y: compact ? (parent ? parent.height * 0.9 : 0) - height : 80
    width: compact ? (parent ? parent.width - 32 : 0) : Math.max(320, Math.min(400, cardItem.implicitWidth))

    // The card is the popup's content (not its contentItem), so that its ids bind at once.
    Item {
        id: cardItem
        objectName: "vkSnackBarCard"
        anchors.fill: parent
        // From the texts' natural widths; the laid-out texts wrap to the width this gives.
        implicitWidth: 32 + (root.compact ? 0 : 40 + 12) + Math.max(titleText.implicitWidth, messageText.implicitWidth)
                       + 12 + 24
        implicitHeight: content.implicitHeight + 28
        opacity: 0

        property real slide: 1
        transform: Translate {
            x: root.compact ? 0 : cardItem.slide * cardItem.width
            y: root.compact ? cardItem.slide * cardItem.height : 0
        }

        // A soft shadow in the type colour: widening, fading outlines below the card.
        Rectangle {
            x: 0; y: 10; width: cardItem.width; height: cardItem.height; radius: 12
            color: "transparent"; border.width: 3; border.color: VkTheme.withAlpha(root.typeColor, 0.075)
        }
        Rectangle {
            x: -2; y: 8; width: cardItem.width + 4; height: cardItem.height + 4; radius: 14
            color: "transparent"; border.width: 3; border.color: VkTheme.withAlpha(root.typeColor, 0.05)
        }
        Rectangle {
            x: -4; y: 6; width: cardItem.width + 8; height: cardItem.height + 8; radius: 16
            color: "transparent"; border.width: 3; border.color: VkTheme.withAlpha(root.typeColor, 0.0375)
        }

        Rectangle {
            anchors.fill: parent
            radius: 12
            color: root.theme ? VkTheme.blend(root.typeColor, root.theme.isDark ? 0.20 : 0.12, root.theme.surface) : "white"
            border.width: 1
            border.color: root.theme ? VkTheme.blend(root.typeColor, 0.40, root.theme.surface) : "black"
        }

        MouseArea {
            objectName: "vkSnackBarTapArea"
            anchors.fill: parent
            cursorShape: Qt.PointingHandCursor
            onClicked: root.tapped()
        }

        Row {
            id: content
            x: 16
            y: 14
            width: cardItem.width - 32
            spacing: 12

            Rectangle {
                objectName: "vkSnackBarTypeIcon"
                visible: !root.compact
                width: 40
                height: 40
                radius: 12
                color: root.typeColor

                VkIcon {
                    anchors.centerIn: parent
                    icon: root.typeIcon
                    size: 20
                    color: root.onTypeColor
                }
            }

            Column {
                id: texts
                anchors.verticalCenter: root.compact ? undefined : parent.verticalCenter
                width: content.width - closeBox.width - content.spacing - (root.compact ? 0 : 40 + content.spacing)
                spacing: 2

                Text {
                    id: titleText
                    objectName: "vkSnackBarTitle"
                    width: parent.width
                    visible: root.title !== ""
                    text: root.title
                    textFormat: Text.PlainText
                    font.pixelSize: 16
                    font.weight: Font.DemiBold
                    color: root.typeColor
                    wrapMode: Text.Wrap
                }
                Text {
                    id: messageText
                    objectName: "vkSnackBarMessage"
                    width: parent.width
                    text: root.message
                    textFormat: Text.PlainText
                    font.pixelSize: 14
                    color: root.typeColor
                    wrapMode: Text.Wrap
                }
            }

            Rectangle {
                id: closeBox
                objectName: "vkSnackBarClose"
                width: 24
                height: 24
                radius: 8
                color: VkTheme.withAlpha(root.typeColor, 0.15)

                VkIcon {
                    anchors.centerIn: parent
                    icon: "close"
                    size: 10
                    color: root.typeColor
                }

                MouseArea {
                    anchors.fill: parent
                    cursorShape: Qt.PointingHandCursor
                    onClicked: root.closeRequested()
                }
            }
        }

        ParallelAnimation {
            running: true
            NumberAnimation {
                target: cardItem
                property: "slide"
                from: 1
                to: 0
                duration: 300
                easing.type: Easing.OutCubic
            }
            NumberAnimation {
                target: cardItem
                property: "opacity"
                from: 0
                to: 1
                duration: 200
                easing.type: Easing.OutQuad
            }
        }

        NumberAnimation {
            id: fadeOut
            target: cardItem
            property: "opacity"
            to: 0
            duration: 200
            easing.type: Easing.OutQuad
            onFinished: root.left()
        }
    }
}
