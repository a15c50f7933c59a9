pragma ComponentBehavior: Bound
import QtQuick
import Vesk.Core
import Vesk.Ui
import Vesk.ProductTour
import Vesk.Writing

// The tour's last page: sample scores of three modules and a sample writing correction, all fixed
// data. During the tour the writing correction is its stop; opened otherwise it shows the same.
Rectangle {
    id: page
    objectName: "productTourScorePreviewPage"

    readonly property real sideInset: VkLayout.isMobile(Window.width) ? 16 : 24

    color: VkTheme.palette.scaffoldBackground

    ProductTourShowcaseStarter {
        id: tour
        routeName: "productTourScore"
        showcaseKeys: tour.active ? ["score"] : []
    }
    ProductTourShowcaseTarget {
        active: tour.active
        key: "score"
        item: writingResult
        title: qsTrId("productTourScoreTitle")
        description: qsTrId("productTourScoreDescription")
    }
    VkModuleAppBar {
        id: bar
        objectName: "productTourScoreBar"
        anchors { left: parent.left; right: parent.right; top: parent.top }
        title: qsTrId("productTourScoreTitle")
        onBack: {
            if (!RootNavigator.router)
                return;
            if (RootNavigator.router.canPop())
                RootNavigator.router.pop();
            else
                RootNavigator.router.goNamed("reading");
        }
    }

    VkScrollableContent {
        id: scroll
        objectName: "productTourScoreScroll"
        anchors { left: parent.left; right: parent.right; top: bar.bottom; bottom: parent.bottom }
        padding: page.sideInset

        Column {
            id: body
            width: Math.min(parent.width, 840)
            spacing: 12

            Text {
                objectName: "productTourResultPreview"
                width: parent.width
                text: qsTrId("productTourResultPreview")
                textFormat: Text.PlainText
                font.pixelSize: 20
                font.weight: Font.Bold
                color: VkTheme.palette.onSurface
                wrapMode: Text.WordWrap
            }

            Repeater {
                model: [
                    { key: "horen", label: "Hören", score: "15 / 25" },
                    { key: "lesen", label: "Lesen", score: "18 / 25" },
                    { key: "sprachbausteine", label: qsTrId("productTourScoreSprachbausteineLabel"), score: "7 / 10" }
                ]
                delegate: Rectangle {
                    id: scoreCard
                    required property var modelData
                    objectName: "productTourScoreCard_" + modelData.key
                    // Not the parent: a card being torn down has none.
                    width: body.width
                    height: 56
                    radius: 12
                    color: VkTheme.palette.surface
                    border.color: VkTheme.palette.outlineVariant

                    Text {
                        anchors { left: parent.left; leftMargin: 16; right: score.left; rightMargin: 12; verticalCenter: parent.verticalCenter }
                        text: scoreCard.modelData.label
                        textFormat: Text.PlainText
                        font.pixelSize: 16
                        color: VkTheme.palette.onSurface
                        elide: Text.ElideRight
                    }
                    Text {
                        id: score
                        objectName: "productTourScoreValue_" + scoreCard.modelData.key
                        anchors { right: parent.right; rightMargin: 16; verticalCenter: parent.verticalCenter }
                        text: scoreCard.modelData.score
                        textFormat: Text.PlainText
                        font.pixelSize: 16
                        font.weight: Font.Bold
                        color: VkTheme.palette.onSurface
                    }
                }
            }

            // The same word in every language: the module's German name.
            Text {
                objectName: "productTourScoreWritingHeading"
                topPadding: 12
                width: parent.width
                text: "Schreiben"
                textFormat: Text.PlainText
                font.pixelSize: 20
                font.weight: Font.Bold
                color: VkTheme.palette.onSurface
            }

            // The writing module's own correction page, compact; its correction is the fixed
            // sample, served without a request (the writing providers know this attempt).
            WritingCorrectionResultPage {
                id: writingResult
                objectName: "productTourScoreWritingResult"
                width: parent.width
                embedded: true
                teilId: "1"
                attemptId: "product-tour-writing"
            }
        }
    }
}
