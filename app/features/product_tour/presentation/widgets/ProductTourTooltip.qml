import QtQuick
import QtQuick.Controls.Basic
import Vesk.Core
import Vesk.Ui

// The tour's tooltip card: the progress, the stop's title and description, Skip and Next (or
// "Got it" on the last step). At most 320 wide and half the window high; its text scrolls inside.
Rectangle {
    id: card
    objectName: "productTourTooltip"

    property string title
    property string description
    property int stepNumber: 1
    property int totalSteps: 1
    property bool isLastStep: false
    // The room the window leaves it.
    property real maximumHeight: 400

    signal next()
    signal skip()

    readonly property real padding: 16

    implicitWidth: 320
    implicitHeight: Math.min(maximumHeight, body.implicitHeight + 2 * padding)
    radius: 12
    color: VkTheme.palette.surface
    border.color: VkTheme.palette.outlineVariant
    border.width: 1

    // Raised over the dimmed page.
    Rectangle {
        z: -1
        x: 0
        y: 4
        width: card.width
        height: card.height
        radius: card.radius
        color: VkTheme.withAlpha(VkTheme.palette.shadow, 0.25)
    }

    Flickable {
        id: scroll
        objectName: "productTourTooltipScroll"
        anchors.fill: parent
        anchors.margins: card.padding
        contentWidth: width
        contentHeight: body.implicitHeight
        boundsBehavior: Flickable.StopAtBounds
        clip: true
        ScrollBar.vertical: ScrollBar {
            policy: scroll.contentHeight > scroll.height ? ScrollBar.AsNeeded : ScrollBar.AlwaysOff
        }

        Column {
            id: body
            width: scroll.width
            spacing: 8

            Text {
                objectName: "productTourStepProgress"
                width: parent.width
                text: qsTrId("productTourStepProgress").arg(card.stepNumber).arg(card.totalSteps)
                textFormat: Text.PlainText
                font.pixelSize: 12
                font.weight: Font.DemiBold
                color: VkTheme.palette.primary
                wrapMode: Text.WordWrap
            }
            Text {
                objectName: "productTourTooltipTitle"
                width: parent.width
                visible: text !== ""
                text: card.title
                textFormat: Text.PlainText
                font.pixelSize: 18
                font.weight: Font.Bold
                color: VkTheme.palette.onSurface
                wrapMode: Text.WordWrap
            }
            Text {
                objectName: "productTourTooltipDescription"
                width: parent.width
                visible: text !== ""
                text: card.description
                textFormat: Text.PlainText
                font.pixelSize: 14
                lineHeight: 1.2
                color: VkTheme.palette.onSurfaceVariant
                wrapMode: Text.WordWrap
            }

            // The two buttons at either end; too narrow a row puts them under each other, at the end.
            Item {
                readonly property bool wrapped: skipButton.width + nextButton.width + 8 > width
                width: parent.width
                height: wrapped ? skipButton.height + 8 + nextButton.height : Math.max(skipButton.height, nextButton.height)

                VkTertiaryButton {
                    id: skipButton
                    objectName: "productTourSkip"
                    x: parent.wrapped ? parent.width - width : 0
                    anchors.verticalCenter: parent.wrapped ? undefined : parent.verticalCenter
                    label: qsTrId("productTourSkip")
                    onClicked: card.skip()
                }
                VkPrimaryButton {
                    id: nextButton
                    objectName: "productTourNext"
                    x: parent.width - width
                    y: parent.wrapped ? skipButton.height + 8 : (parent.height - height) / 2
                    compact: true
                    label: card.isLastStep ? qsTrId("productTourGotIt") : qsTrId("productTourNext")
                    onClicked: card.next()
                }
            }
        }
    }
}
