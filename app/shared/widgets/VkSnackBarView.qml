import QtQuick
import QtQuick.Controls.Basic
import Vesk.Core
import Vesk.Ui

// The app's snack bar as its state in the container has it (SnackBarNotifier, through
// VkSnackBarController): the root page holds one over all its pages. Phone-sized windows get
// a full-width card near the bottom without the type icon; wider ones a card at the top right.
// Theme and layout are taken once, when a card comes; its texts follow the language.
Item {
    id: root

    readonly property VkSnackBarController controller: VkSnackBarController {}
    readonly property var snack: controller.state
    // Only a new card (or none) changes it.
    readonly property int serial: snack.serial

    onSerialChanged: present()
    Component.onCompleted: present()

    // A new card replaces the shown one at once, with the layout and theme of this moment; none
    // closes it at once.
    function present() {
        fadeOut.stop();
        if (serial === 0) {
            popup.close();
            return;
        }
        popup.cardSerial = serial;
        popup.theme = VkTheme.palette;
        popup.compact = VkLayout.isMobile(width);
        cardItem.slide = 1;
        cardItem.opacity = 0;
        entrance.restart();
        popup.open();
    }

    Popup {
        id: popup

        // The card shown; the reports to the controller name it.
        property int cardSerial: 0
        readonly property int type: root.snack.type
        property bool compact: false
        property VkPalette theme: null
        readonly property bool leaving: root.snack.leaving

        onLeavingChanged: {
            if (leaving)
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
        // The card, and its texts in the type colour shaded as far as they need to read on it.
        readonly property color cardColor: theme ? VkTheme.blend(typeColor, theme.isDark ? 0.20 : 0.12, theme.surface) : "white"
        readonly property color textColor: VkTheme.readableOn(typeColor, cardColor)
        readonly property string typeIcon: type === VkSnackBar.Success ? "check_circle_outline"
                                         : type === VkSnackBar.Error ? "error_outline"
                                         : type === VkSnackBar.Warning ? "warning_amber"
                                         : "info_outline"

        modal: false
        dim: false
        focus: false
        closePolicy: Popup.NoAutoClose
        padding: 0
        z: 1000
        enter: null
        exit: null
        background: null

        x: compact ? 16 : root.width - 24 - width
        y: compact ? root.height * 0.9 - height : 80
        width: compact ? root.width - 32 : Math.max(320, Math.min(400, cardItem.implicitWidth))

        // The card is the popup's content (not its contentItem), so that its ids bind at once.
        Item {
            id: cardItem
            objectName: "vkSnackBarCard"
            anchors.fill: parent
            // From the texts' natural widths; the laid-out texts wrap to the width this gives.
            implicitWidth: 32 + (popup.compact ? 0 : 40 + 12) + Math.max(titleText.implicitWidth, messageText.implicitWidth)
                           + 12 + 24
            implicitHeight: content.implicitHeight + 28
            opacity: 0

            property real slide: 1
            transform: Translate {
                x: popup.compact ? 0 : cardItem.slide * cardItem.width
                y: popup.compact ? cardItem.slide * cardItem.height : 0
            }

            // A soft shadow in the type colour: widening, fading outlines below the card.
            Rectangle {
                x: 0; y: 10; width: cardItem.width; height: cardItem.height; radius: 12
                color: "transparent"; border.width: 3; border.color: VkTheme.withAlpha(popup.typeColor, 0.075)
            }
            Rectangle {
                x: -2; y: 8; width: cardItem.width + 4; height: cardItem.height + 4; radius: 14
                color: "transparent"; border.width: 3; border.color: VkTheme.withAlpha(popup.typeColor, 0.05)
            }
            Rectangle {
                x: -4; y: 6; width: cardItem.width + 8; height: cardItem.height + 8; radius: 16
                color: "transparent"; border.width: 3; border.color: VkTheme.withAlpha(popup.typeColor, 0.0375)
            }

            Rectangle {
                objectName: "vkSnackBarBackground"
                anchors.fill: parent
                radius: 12
                color: popup.cardColor
                border.width: 1
                border.color: popup.theme ? VkTheme.blend(popup.typeColor, 0.40, popup.theme.surface) : "black"
            }

            MouseArea {
                objectName: "vkSnackBarTapArea"
                anchors.fill: parent
                cursorShape: Qt.PointingHandCursor
                onClicked: root.controller.tap(popup.cardSerial)
            }

            Row {
                id: content
                x: 16
                y: 14
                width: cardItem.width - 32
                spacing: 12

                Rectangle {
                    objectName: "vkSnackBarTypeIcon"
                    visible: !popup.compact
                    width: 40
                    height: 40
                    radius: 12
                    color: popup.typeColor

                    VkIcon {
                        anchors.centerIn: parent
                        icon: popup.typeIcon
                        size: 20
                        color: popup.onTypeColor
                    }
                }

                Column {
                    id: texts
                    // A binding, not an anchor: an anchor left behind by an earlier wide card would stay.
                    y: popup.compact ? 0 : (content.height - height) / 2
                    width: content.width - closeBox.width - content.spacing - (popup.compact ? 0 : 40 + content.spacing)
                    spacing: 2

                    Text {
                        id: titleText
                        objectName: "vkSnackBarTitle"
                        width: parent.width
                        visible: text !== ""
                        text: VkTexts.of(root.snack.title)
                        textFormat: Text.PlainText
                        font.pixelSize: 16
                        font.weight: Font.DemiBold
                        color: popup.textColor
                        wrapMode: Text.Wrap
                    }
                    Text {
                        id: messageText
                        objectName: "vkSnackBarMessage"
                        width: parent.width
                        text: VkTexts.of(root.snack.message)
                        textFormat: Text.PlainText
                        font.pixelSize: 14
                        color: popup.textColor
                        wrapMode: Text.Wrap
                    }
                }

                Rectangle {
                    id: closeBox
                    objectName: "vkSnackBarClose"
                    width: 24
                    height: 24
                    radius: 8
                    color: VkTheme.withAlpha(popup.typeColor, 0.15)

                    VkIcon {
                        anchors.centerIn: parent
                        icon: "close"
                        size: 10
                        color: popup.textColor
                    }

                    MouseArea {
                        anchors.fill: parent
                        cursorShape: Qt.PointingHandCursor
                        onClicked: root.controller.close(popup.cardSerial)
                    }
                }
            }

            ParallelAnimation {
                id: entrance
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
                onFinished: root.controller.left(popup.cardSerial)
            }
        }
    }
}
