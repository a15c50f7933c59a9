import QtQuick
import Vesk.Core
import Vesk.Ui
import Vesk.PrepTips

// One tip sheet: its title, objective, strategy, traps and what to practise next. A sheet the
// backend does not have reads "no tips for this Teil yet".
Rectangle {
    id: page
    objectName: "prepTipDetailPage"

    property string skill
    property int teilNumber: 0

    readonly property real sideMargin: VkLayout.isMobile(Window.width > 0 ? Window.width : width) ? 16 : 24
    readonly property var tip: sheet.value

    color: VkTheme.palette.scaffoldBackground

    ProviderWatch {
        id: sheet
        provider: "prepTip"
        argument: PrepTipsPageRules.key(page.skill, page.teilNumber)
    }

    Item {
        id: bar
        width: parent.width
        // A long title wraps rather than being cut.
        height: Math.max(56, barTitle.implicitHeight + 16)

        VkIcon {
            id: backIcon
            objectName: "prepTipDetailBack"
            anchors.left: parent.left
            anchors.leftMargin: 8
            anchors.verticalCenter: parent.verticalCenter
            icon: "arrow_back"
            size: 24
            interactive: true
            tapAction: function() { PrepTipsPageRules.back(); }
            Accessible.name: "back"
        }
        Text {
            id: barTitle
            objectName: "prepTipDetailTitle"
            anchors.left: backIcon.right
            anchors.leftMargin: 16
            anchors.right: allTips.left
            anchors.rightMargin: 8
            anchors.verticalCenter: parent.verticalCenter
            text: qsTrId("prepTipDetailTitle")
            textFormat: Text.PlainText
            font.pixelSize: 20
            font.weight: Font.DemiBold
            color: VkTheme.palette.onSurface
            wrapMode: Text.Wrap
        }
        VkTertiaryButton {
            id: allTips
            objectName: "prepTipDetailAllTips"
            anchors.right: parent.right
            anchors.rightMargin: 8
            anchors.verticalCenter: parent.verticalCenter
            label: qsTrId("prepTipDetailAllTips")
            onClicked: PrepTipsPageRules.openList()
        }
    }

    Item {
        anchors.top: bar.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom

        VkSpinner {
            objectName: "prepTipDetailLoading"
            visible: sheet.loading && !sheet.hasError
            anchors.centerIn: parent
            width: 36
            height: 36
            strokeWidth: 3
            color: VkTheme.palette.primary
        }

        PrepTipsSoftMessage {
            objectName: "prepTipDetailError"
            visible: sheet.hasError
            width: parent.width
            title: qsTrId(PrepTipsPageRules.detailErrorTitle(sheet.errorKey))
            detail: VkTexts.text(sheet.errorKey, sheet.errorArguments)
        }

        VkScrollableContent {
            id: scroll
            objectName: "prepTipDetailScroll"
            anchors.fill: parent
            visible: !sheet.loading && !sheet.hasError && page.tip !== undefined && page.tip !== null

            Column {
                x: page.sideMargin
                width: scroll.width - 2 * page.sideMargin
                topPadding: 16
                bottomPadding: 16

                Text {
                    objectName: "prepTipSheetTitle"
                    width: parent.width
                    text: page.tip ? page.tip.title : ""
                    textFormat: Text.PlainText
                    font.pixelSize: 24
                    font.weight: Font.Bold
                    color: VkTheme.palette.onSurface
                    wrapMode: Text.Wrap
                }

                Text {
                    objectName: "prepTipObjective"
                    readonly property string shown: page.tip ? page.tip.objective.trim() : ""
                    visible: shown !== ""
                    width: parent.width
                    topPadding: 16
                    text: shown
                    textFormat: Text.PlainText
                    font.pixelSize: 16
                    color: VkTheme.palette.onSurface
                    wrapMode: Text.Wrap
                }

                PrepTipSection {
                    objectName: "prepTipStrategy"
                    visible: items.length > 0
                    width: parent.width
                    topPadding: 24
                    heading: qsTrId("prepTipDetailStrategy")
                    items: page.tip ? page.tip.strategy : []
                }

                PrepTipSection {
                    objectName: "prepTipTraps"
                    visible: items.length > 0
                    width: parent.width
                    topPadding: 24
                    heading: qsTrId("prepTipDetailTraps")
                    items: page.tip ? page.tip.traps : []
                }

                Column {
                    objectName: "prepTipNext"
                    readonly property string shown: page.tip ? page.tip.practiceHint.trim() : ""
                    visible: shown !== ""
                    width: parent.width
                    topPadding: 24
                    spacing: 8
                    Text {
                        width: parent.width
                        text: qsTrId("prepTipDetailNext")
                        textFormat: Text.PlainText
                        font.pixelSize: 17
                        font.weight: Font.Bold
                        color: VkTheme.palette.onSurface
                        wrapMode: Text.Wrap
                    }
                    Text {
                        objectName: "prepTipNextText"
                        width: parent.width
                        text: parent.shown
                        textFormat: Text.PlainText
                        font.pixelSize: 15
                        color: VkTheme.palette.onSurface
                        wrapMode: Text.Wrap
                    }
                }
            }
        }
    }
}
