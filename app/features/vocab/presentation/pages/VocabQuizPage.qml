import QtQuick
import Vesk.Core
import Vesk.Ui
import Vesk.Vocab

// Rounds of up to ten multiple-choice questions on the week's words, of the part of speech
// `pos` first. Each question is answered once and shows at once whether it was right; after the
// last one the round is saved and its result shown, from which a new round starts here.
Rectangle {
    id: page
    objectName: "vocabQuizPage"

    property var pos: null

    readonly property real sideMargin: VkLayout.isMobile(Window.width > 0 ? Window.width : width) ? 16 : 24
    // A reload keeps what was shown until its answer, so a mark's reload does not interrupt.
    property bool failed: false
    readonly property var week: weekWatch.value
    readonly property bool hasWeek: !failed && week !== undefined && week !== null

    color: VkTheme.palette.scaffoldBackground

    VocabQuizController {
        id: quiz
        pos: page.pos ? page.pos : ""
    }

    ProviderWatch {
        id: weekWatch
        provider: "vocabOfTheWeek"
        onLoadingChanged: page.settle()
        onErrorChanged: page.settle()
    }

    function settle() {
        if (!weekWatch.loading)
            page.failed = weekWatch.hasError;
        page.offer();
    }
    // Builds a round from the pack as it stands when none is built (at the first pack and after
    // "10 new questions").
    function offer() {
        if (page.hasWeek && !quiz.built)
            quiz.offerPack(page.week);
    }
    Connections {
        target: quiz
        function onChanged() { page.offer(); }
    }
    onHasWeekChanged: offer()
    Component.onCompleted: offer()

    Item {
        id: bar
        width: parent.width
        height: 56

        VkIcon {
            id: back
            objectName: "vocabQuizBack"
            anchors.left: parent.left
            anchors.leftMargin: 8
            anchors.verticalCenter: parent.verticalCenter
            icon: "arrow_back"
            size: 24
            interactive: true
            tapAction: function() {
                const router = RootNavigator.router;
                if (!router)
                    return;
                if (router.canPop())
                    router.pop();
                else
                    router.goNamed("vocabHome");
            }
            Accessible.name: "back"
        }
        Text {
            anchors.left: back.right
            anchors.leftMargin: 16
            anchors.verticalCenter: parent.verticalCenter
            text: "Quiz"
            textFormat: Text.PlainText
            font.pixelSize: 20
            font.weight: Font.DemiBold
            color: VkTheme.palette.onSurface
        }
    }

    Item {
        anchors.top: bar.bottom
        anchors.bottom: parent.bottom
        width: parent.width

        VkSpinner {
            objectName: "vocabQuizLoading"
            visible: !page.hasWeek && !page.failed
            anchors.centerIn: parent
            width: 36
            height: 36
            strokeWidth: 3
            color: VkTheme.palette.primary
        }

        VkScrollableContent {
            id: errorScroll
            visible: page.failed
            anchors.fill: parent

            Item {
                width: errorScroll.width
                height: Math.max(errorScroll.height, errorBody.implicitHeight + 32)

                VkEmptyStateBody {
                    id: errorBody
                    objectName: "vocabQuizError"
                    anchors.fill: parent
                    reason: EmptyStateReason.LoadFailed
                    retryable: true
                    onRetry: weekWatch.refresh()
                }
            }
        }

        Text {
            objectName: "vocabQuizNotEnough"
            visible: page.hasWeek && quiz.built && quiz.questionCount === 0
            anchors.centerIn: parent
            width: parent.width - 2 * page.sideMargin
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            text: qsTrId("vocabQuizNotEnoughWords")
            textFormat: Text.PlainText
            font.pixelSize: 16
            color: VkTheme.palette.onSurfaceVariant
        }

        VkScrollableContent {
            id: scroll
            objectName: "vocabQuizScroll"
            visible: page.hasWeek && quiz.questionCount > 0
            anchors.fill: parent

            VocabQuizQuestion {
                x: (scroll.width - width) / 2
                width: Math.min(800, scroll.width - 2 * page.sideMargin)
                controller: quiz
            }
        }
    }
}
