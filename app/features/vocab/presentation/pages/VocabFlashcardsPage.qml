import QtQuick
import Vesk.Core
import Vesk.Ui
import Vesk.Vocab

// The week's words as a deck of cards: drag (or press) right for a word known, left for one to
// practise again; a tap turns the card over. After the last card a summary offers another run.
Rectangle {
    id: page
    objectName: "vocabFlashcardsPage"

    property var pos: null

    readonly property real sideMargin: VkLayout.isMobile(Window.width > 0 ? Window.width : width) ? 16 : 24
    readonly property string lang: VocabStyle.glossLanguage(localeWatch.value ? localeWatch.value : "de")
    // A reload keeps what was shown until its answer: each mark reloads the pack.
    property bool failed: false
    readonly property var week: weekWatch.value
    readonly property bool hasWeek: !failed && week !== undefined && week !== null

    // The top card's drag and fly-out.
    property real offsetX: 0
    property bool committing: false
    property int pendingDirection: 0
    property bool flipped: false
    // The deck view's width, W.
    readonly property real deckWidth: Math.min(640, width)
    readonly property real swipe: Math.max(-1, Math.min(1, offsetX / (0.28 * deckWidth)))
    readonly property string currentId: deck.current ? deck.current.id : ""
    // A new top card is a new card.
    onCurrentIdChanged: {
        topLoader.active = false;
        topLoader.active = Qt.binding(function() { return page.currentId !== ""; });
    }

    color: VkTheme.palette.scaffoldBackground

    VocabFlashcardsDeck {
        id: deck
        pos: page.pos ? page.pos : ""
    }
    ProviderWatch {
        id: weekWatch
        provider: "vocabOfTheWeek"
        onLoadingChanged: page.settle()
        onErrorChanged: page.settle()
    }
    ProviderWatch {
        id: localeWatch
        provider: "locale"
    }

    function settle() {
        if (!weekWatch.loading)
            page.failed = weekWatch.hasError;
        page.offer();
    }
    function offer() {
        if (page.hasWeek && !deck.built)
            deck.offerPack(page.week);
    }
    onHasWeekChanged: offer()
    Component.onCompleted: offer()

    function commit(direction) {
        if (page.committing || !deck.built || deck.index >= deck.count)
            return;
        page.committing = true;
        page.pendingDirection = direction;
        settleAnimation.to = direction * page.deckWidth * 1.4;
        settleAnimation.restart();
    }
    function cancel() {
        page.pendingDirection = 0;
        settleAnimation.to = 0;
        settleAnimation.restart();
    }
    function release(velocity) {
        if (page.committing)
            return;
        const direction = deck.commitDirection(page.offsetX, velocity, page.deckWidth);
        if (direction !== 0)
            page.commit(direction);
        else
            page.cancel();
    }
    function restart() {
        deck.restart();
        page.offsetX = 0;
        page.flipped = false;
        page.offer();
    }

    NumberAnimation {
        id: settleAnimation
        target: page
        property: "offsetX"
        duration: 260
        easing.type: Easing.OutCubic
        onFinished: {
            if (page.pendingDirection === 0)
                return;
            const direction = page.pendingDirection;
            page.offsetX = 0;
            page.flipped = false;
            page.pendingDirection = 0;
            page.committing = false;
            deck.advance(direction);
        }
    }

    Item {
        id: bar
        width: parent.width
        height: 56

        VkIcon {
            id: back
            objectName: "vocabFlashcardsBack"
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
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            text: qsTrId("vocabDeckTitle")
            textFormat: Text.PlainText
            elide: Text.ElideRight
            font.pixelSize: 20
            font.weight: Font.DemiBold
            color: VkTheme.palette.onSurface
        }
    }

    Item {
        id: body
        anchors.top: bar.bottom
        anchors.bottom: parent.bottom
        anchors.horizontalCenter: parent.horizontalCenter
        width: page.deckWidth

        VkSpinner {
            objectName: "vocabFlashcardsLoading"
            visible: !page.hasWeek && !page.failed
            anchors.centerIn: parent
            width: 36
            height: 36
            strokeWidth: 3
            color: VkTheme.palette.primary
        }
        VkEmptyStateBody {
            objectName: "vocabFlashcardsError"
            visible: page.failed
            anchors.fill: parent
            reason: EmptyStateReason.LoadFailed
            retryable: true
            onRetry: weekWatch.refresh()
        }
        Text {
            objectName: "vocabFlashcardsEmpty"
            visible: page.hasWeek && deck.built && deck.count === 0
            anchors.centerIn: parent
            width: parent.width - 2 * page.sideMargin
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            text: qsTrId("vocabDeckEmpty")
            textFormat: Text.PlainText
            font.pixelSize: 16
            color: VkTheme.palette.onSurfaceVariant
        }

        // The deck: header, progress, the cards and the two buttons.
        Item {
            id: deckView
            objectName: "vocabDeckView"
            visible: page.hasWeek && deck.built && deck.count > 0 && !deck.done
            anchors.fill: parent

            Item {
                id: header
                x: page.sideMargin
                y: 8
                width: parent.width - 2 * page.sideMargin
                height: Math.max(position.implicitHeight, counts.implicitHeight)

                Text {
                    id: position
                    objectName: "vocabDeckPosition"
                    text: (deck.index + 1) + " / " + deck.count
                    textFormat: Text.PlainText
                    font.pixelSize: 14
                    font.weight: Font.Medium
                    color: VkTheme.palette.onSurfaceVariant
                }
                Text {
                    id: counts
                    objectName: "vocabDeckCounts"
                    anchors.right: parent.right
                    width: Math.min(implicitWidth, parent.width - position.implicitWidth - 12)
                    horizontalAlignment: Text.AlignRight
                    elide: Text.ElideRight
                    text: qsTrId("vocabDeckCounts").arg(deck.knownCount).arg(deck.learningCount)
                    textFormat: Text.PlainText
                    font.pixelSize: 14
                    font.weight: Font.Bold
                    color: VkTheme.palette.primary
                }
            }
            Rectangle {
                id: progressBar
                x: page.sideMargin
                anchors.top: header.bottom
                anchors.topMargin: 8
                width: parent.width - 2 * page.sideMargin
                height: 6
                radius: 3
                color: VkTheme.palette.surfaceContainerHighest

                Rectangle {
                    width: deck.count > 0 ? parent.width * deck.index / deck.count : 0
                    height: parent.height
                    radius: 3
                    color: VkTheme.palette.primary
                }
            }

            Item {
                id: cardArea
                anchors.top: progressBar.bottom
                anchors.bottom: buttons.top
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.margins: page.sideMargin

                VocabSwipeCard {
                    objectName: "vocabNextCard"
                    visible: deck.next !== undefined && deck.next !== null
                    anchors.fill: parent
                    entry: deck.next
                    lang: page.lang
                    opacity: 0.6 + 0.4 * Math.abs(page.swipe)
                    scale: 0.93 + 0.07 * Math.abs(page.swipe)
                }

                // One card per entry: each new top card starts on its front.
                Loader {
                    id: topLoader
                    anchors.fill: parent
                    active: page.currentId !== ""
                    sourceComponent: topCardComponent
                    onLoaded: {
                        item.entry = Qt.binding(function() { return deck.current; });
                        item.lang = Qt.binding(function() { return page.lang; });
                        item.flipped = Qt.binding(function() { return page.flipped; });
                        item.progress = Qt.binding(function() { return page.swipe; });
                        item.x = Qt.binding(function() { return page.offsetX; });
                        item.rotation = Qt.binding(function() { return page.offsetX / page.deckWidth * 0.35 * 180 / Math.PI; });
                        item.tapped.connect(function() { page.flipped = !page.flipped; });
                        item.openEntry.connect(function() {
                            if (RootNavigator.router)
                                RootNavigator.router.pushNamed("vocabEntry", {"entryId": page.currentId}, {});
                        });
                    }
                }
                Component {
                    id: topCardComponent
                    VocabSwipeCard {
                        objectName: "vocabTopCard"
                        openable: true
                    }
                }

                // Horizontal drags move the top card; a mouse works as a finger does.
                DragHandler {
                    id: drag
                    objectName: "vocabTopCardDrag"
                    target: null
                    xAxis.enabled: true
                    yAxis.enabled: false
                    enabled: !page.committing && topLoader.item !== null
                    property real startOffset: 0
                    onActiveChanged: {
                        if (active)
                            startOffset = page.offsetX;
                        else
                            page.release(centroid.velocity.x);
                    }
                    onTranslationChanged: {
                        if (active && !page.committing)
                            page.offsetX = startOffset + translation.x;
                    }
                }
            }

            Row {
                id: buttons
                x: page.sideMargin
                anchors.bottom: parent.bottom
                anchors.bottomMargin: 16
                width: parent.width - 2 * page.sideMargin
                spacing: 16

                VkSecondaryButton {
                    objectName: "vocabDeckAgain"
                    width: (parent.width - parent.spacing) / 2
                    label: qsTrId("vocabMarkLearning")
                    leadingIcon: "arrow_back"
                    onClicked: page.commit(-1)
                }
                VkPrimaryButton {
                    objectName: "vocabDeckKnown"
                    width: (parent.width - parent.spacing) / 2
                    label: qsTrId("vocabMarkKnown")
                    trailingIcon: "arrow_forward"
                    onClicked: page.commit(1)
                }
            }
        }

        // After the last card.
        VkScrollableContent {
            id: doneScroll
            objectName: "vocabDeckDone"
            visible: page.hasWeek && deck.done
            anchors.fill: parent

            Column {
                x: page.sideMargin
                width: doneScroll.width - 2 * page.sideMargin
                y: Math.max(0, (doneScroll.height - height) / 2)
                topPadding: 24
                bottomPadding: 24
                spacing: 0

                Rectangle {
                    id: trophy
                    anchors.horizontalCenter: parent.horizontalCenter
                    width: 120
                    height: 120
                    radius: 60
                    gradient: Gradient {
                        orientation: Gradient.Horizontal
                        GradientStop { position: 0; color: VkTheme.palette.primary }
                        GradientStop { position: 1; color: VkTheme.palette.tertiary }
                    }
                    property real grow: 0
                    scale: grow
                    rotation: (1 - grow) * 180

                    // Runs once each time the summary appears.
                    NumberAnimation {
                        id: trophyIn
                        target: trophy
                        property: "grow"
                        from: 0
                        to: 1
                        duration: 900
                        easing.type: Easing.OutElastic
                        easing.period: 0.4
                    }
                    Connections {
                        target: doneScroll
                        function onVisibleChanged() {
                            if (doneScroll.visible)
                                trophyIn.restart();
                        }
                    }

                    VkIcon {
                        anchors.centerIn: parent
                        icon: "star"
                        size: 60
                        color: VkTheme.palette.onPrimary
                    }
                }
                Item { width: 1; height: 24 }
                Text {
                    objectName: "vocabDeckDoneTitle"
                    width: parent.width
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.Wrap
                    text: qsTrId("vocabDeckDoneTitle")
                    textFormat: Text.PlainText
                    font.pixelSize: 28
                    font.weight: Font.Black
                    color: VkTheme.palette.onSurface
                }
                Item { width: 1; height: 8 }
                Text {
                    objectName: "vocabDeckDoneSummary"
                    width: parent.width
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.Wrap
                    text: qsTrId("vocabDeckDoneSummary").arg(deck.knownCount).arg(deck.learningCount)
                    textFormat: Text.PlainText
                    font.pixelSize: 16
                    color: VkTheme.palette.onSurfaceVariant
                }
                Item { width: 1; height: 24 }
                VkPrimaryButton {
                    objectName: "vocabDeckRestart"
                    width: parent.width
                    label: qsTrId("vocabDeckRestart")
                    onClicked: page.restart()
                }
                Item { width: 1; height: 16 }
                VkSecondaryButton {
                    objectName: "vocabDeckLeave"
                    width: parent.width
                    label: qsTrId("vocabDeckLeave")
                    onClicked: {
                        if (RootNavigator.router)
                            RootNavigator.router.goNamed("vocabHome");
                    }
                }
            }
        }
    }
}
