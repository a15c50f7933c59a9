import QtQuick
import Vesk.Core
import Vesk.Ui
import Vesk.Home

// The recommended session of the day on the primary colour: its title, on desktop its details
// (the Hören weak spot, duration, mode, listens) and the way to something else, and the start.
Rectangle {
    id: root
    objectName: "home_dashboard_session_card"

    property var session
    property bool showDetails: false
    property bool showChooseOther: false

    signal startSession()
    signal chooseOther()

    // A label in capitals over a value.
    component SessionStat: Column {
        property string label
        property string value
        spacing: 2

        Text {
            text: parent.label
            textFormat: Text.PlainText
            font.pixelSize: 11
            font.weight: Font.DemiBold
            font.letterSpacing: 0.8
            font.capitalization: Font.AllUppercase
            color: VkTheme.withAlpha(VkTheme.palette.onPrimary, 0.75)
        }
        Text {
            text: parent.value
            textFormat: Text.PlainText
            font.pixelSize: 16
            font.weight: Font.DemiBold
            color: VkTheme.palette.onPrimary
        }
    }

    radius: 16
    color: VkTheme.palette.primary
    implicitHeight: column.height + 48

    Column {
        id: column
        x: 24
        y: 24
        width: root.width - 48
        spacing: 14

        Row {
            spacing: 8

            Rectangle {
                width: 8
                height: 8
                radius: 4
                anchors.verticalCenter: parent.verticalCenter
                color: VkTheme.palette.secondary
            }
            Text {
                objectName: "homeSessionTodayLabel"
                width: column.width - 16
                text: qsTrId("homeSessionTodayLabel")
                textFormat: Text.PlainText
                font.pixelSize: 12
                font.weight: Font.DemiBold
                font.letterSpacing: 1
                font.capitalization: Font.AllUppercase
                color: VkTheme.palette.onPrimary
                wrapMode: Text.WordWrap
            }
        }

        Text {
            objectName: "homeSessionTitle"
            width: parent.width
            text: !root.session ? ""
                : HomeDashboardLabels.hasHorenTeil2Title(root.session) ? qsTrId("homeSessionHorenTeil2Title")
                : qsTrId("homeAttemptTitle").arg(VkTexts.of(HomeDashboardLabels.moduleLabel(root.session.moduleId)))
                                            .arg(root.session.teilNumber)
            textFormat: Text.PlainText
            font.pixelSize: root.showDetails ? 26 : 22
            font.weight: Font.Bold
            color: VkTheme.palette.onPrimary
            wrapMode: Text.Wrap
        }

        Text {
            objectName: "homeSessionWeakness"
            visible: root.showDetails && !!root.session && HomeDashboardLabels.showsHorenWeakness(root.session)
            width: parent.width
            text: root.session ? qsTrId("homeSessionWeaknessHoren").arg(root.session.weaknessPercent) : ""
            textFormat: Text.PlainText
            font.pixelSize: 14
            color: VkTheme.withAlpha(VkTheme.palette.onPrimary, 0.9)
            wrapMode: Text.Wrap
        }

        Rectangle {
            visible: root.showDetails
            width: parent.width
            height: 1
            color: VkTheme.withAlpha(VkTheme.palette.onPrimary, 0.25)
        }

        Flow {
            objectName: "homeSessionStats"
            visible: root.showDetails
            width: parent.width
            spacing: 28

            SessionStat {
                objectName: "homeSessionDuration"
                label: qsTrId("homeSessionDurationLabel")
                value: root.session ? qsTrId("homeSessionDurationValue").arg(root.session.durationMinutes) : ""
            }
            SessionStat {
                objectName: "homeSessionMode"
                label: qsTrId("homeSessionModeLabel")
                value: root.session ? VkTexts.of(HomeDashboardLabels.modeLabel(root.session.mode)) : ""
            }
            SessionStat {
                objectName: "homeSessionListens"
                visible: !!root.session && HomeDashboardLabels.showsListenStat(root.session)
                label: qsTrId("homeSessionListensLabel")
                value: root.session ? qsTrId("homeSessionListensValue").arg(root.session.maxListens) : ""
            }
        }

        Flow {
            width: parent.width
            spacing: 12

            VkPrimaryButton {
                objectName: "homeStartSession"
                compact: true
                label: qsTrId("homeStartSession")
                backgroundColor: VkTheme.palette.secondary
                foregroundColor: VkTheme.palette.onSecondary
                onClicked: root.startSession()
            }
            VkSecondaryButton {
                objectName: "homeChooseOther"
                visible: root.showChooseOther
                compact: true
                label: qsTrId("homeChooseOther")
                foregroundColor: VkTheme.palette.onPrimary
                borderColor: VkTheme.palette.onPrimary
                onClicked: root.chooseOther()
            }
        }
    }
}
