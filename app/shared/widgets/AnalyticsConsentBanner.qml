import QtQuick
import Vesk.Core
import Vesk.Ui

// Asks once per device whether anonymous usage statistics may be sent. Shown only while no
// choice is stored: it takes no space while the stored choice is read, nor once it is made (the
// choice survives restarts and sign-outs). A raised strip at the bottom of the page.
Item {
    id: root
    objectName: "analyticsConsentBanner"

    readonly property bool shown: consent.undecided

    implicitHeight: shown ? strip.implicitHeight : 0
    visible: shown

    AnalyticsConsentController {
        id: consent
    }

    // The raise: a shadow fading upwards from the strip's top edge.
    Rectangle {
        anchors.bottom: strip.top
        width: root.width
        height: 8
        gradient: Gradient {
            GradientStop {
                position: 0
                color: "transparent"
            }
            GradientStop {
                position: 1
                color: VkTheme.withAlpha(VkTheme.palette.shadow, 0.14)
            }
        }
    }

    Rectangle {
        id: strip
        anchors.bottom: root.bottom
        width: root.width
        implicitHeight: column.implicitHeight + 32
        color: VkTheme.palette.surfaceContainerHighest.a > 0 ? VkTheme.palette.surfaceContainerHighest
                                                              : VkTheme.palette.surface

        Column {
            id: column
            x: 16
            y: 16
            width: strip.width - 32
            spacing: 8

            Text {
                objectName: "analyticsConsentTitle"
                width: column.width
                text: qsTrId("analyticsConsentTitle")
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font.pixelSize: 16
                font.weight: Font.Medium
                color: VkTheme.palette.onSurface
            }
            Text {
                objectName: "analyticsConsentBody"
                width: column.width
                text: qsTrId("analyticsConsentBody")
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font.pixelSize: 14
                lineHeight: 1.2
                color: VkTheme.palette.onSurfaceVariant
            }
            Item {
                width: 1
                height: 4
            }
            VkPrimaryButton {
                objectName: "analyticsConsentAccept"
                width: column.width
                label: qsTrId("analyticsConsentAccept")
                onClicked: consent.accept()
            }
            VkTertiaryButton {
                objectName: "analyticsConsentDecline"
                width: column.width
                label: qsTrId("analyticsConsentDecline")
                onClicked: consent.decline()
            }
        }
    }
}
