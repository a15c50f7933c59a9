import QtQuick
import Vesk.Core
import Vesk.Ui
import Vesk.Vocab

// One word in full: its part of speech, level, article and lemma with its grammatical facts;
// every meaning with a highlighted German example, its translation and a tip; a verb's forms by
// tense. The two buttons at the bottom mark the word as still to practise or as known; the
// reloaded entry then shows the new status.
Rectangle {
    id: page
    objectName: "vocabEntryPage"

    property string entryId

    readonly property real sideMargin: VkLayout.isMobile(Window.width > 0 ? Window.width : width) ? 16 : 24
    readonly property var entry: entryWatch.value
    // A reload keeps what was shown, the entry or the failure, until its answer.
    property bool failed: false
    readonly property bool hasEntry: !failed && entry !== undefined && entry !== null
    readonly property color accent: hasEntry ? VocabStyle.entryAccent(entry) : VkTheme.palette.primary
    readonly property string lang: VocabStyle.glossLanguage(localeWatch.value ? localeWatch.value : "de")

    color: VkTheme.palette.scaffoldBackground

    ProviderWatch {
        id: entryWatch
        provider: "vocabEntry"
        argument: page.entryId
        onLoadingChanged: page.settle()
        onErrorChanged: page.settle()
    }
    ProviderWatch {
        id: localeWatch
        provider: "locale"
    }
    VocabProgressMarker {
        id: marker
    }

    function settle() {
        if (!entryWatch.loading)
            page.failed = entryWatch.hasError;
    }

    Item {
        id: bar
        width: parent.width
        height: 56

        VkIcon {
            objectName: "vocabEntryBack"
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
    }

    Item {
        id: content
        anchors.top: bar.bottom
        anchors.bottom: bottomBar.visible ? bottomBar.top : parent.bottom
        anchors.left: parent.left
        anchors.right: parent.right

        VkSpinner {
            objectName: "vocabEntryLoading"
            visible: !page.hasEntry && !page.failed
            anchors.centerIn: parent
            width: 36
            height: 36
            strokeWidth: 3
            color: VkTheme.palette.primary
        }

        // Scrolls where the window leaves it too little height.
        VkScrollableContent {
            id: errorScroll
            visible: page.failed
            anchors.fill: parent

            Item {
                width: errorScroll.width
                height: Math.max(errorScroll.height, errorBody.implicitHeight + 32)

                VkEmptyStateBody {
                    id: errorBody
                    objectName: "vocabEntryError"
                    anchors.fill: parent
                    reason: EmptyStateReason.LoadFailed
                    retryable: true
                    onRetry: entryWatch.refresh()
                }
            }
        }

        Item {
            id: body
            objectName: "vocabEntryBody"
            visible: page.hasEntry
            anchors.fill: parent

            // The content's width; the scroll views span the page, so their bars stay beside it.
            readonly property real innerWidth: Math.min(1040, width - 2 * page.sideMargin)
            readonly property bool wide: innerWidth >= 720

            Loader {
                anchors.fill: parent
                active: page.hasEntry
                sourceComponent: body.wide ? twoColumns : oneColumn
                onLoaded: {
                    item.entry = Qt.binding(function() { return page.entry; });
                    item.accent = Qt.binding(function() { return page.accent; });
                    item.lang = Qt.binding(function() { return page.lang; });
                    item.innerWidth = Qt.binding(function() { return body.innerWidth; });
                }
            }
        }
    }

    // The two layouts; what they show is bound in when the loader makes one.
    Component {
        id: oneColumn

        VkScrollableContent {
            id: single
            objectName: "vocabEntryScroll"

            property var entry
            property color accent
            property string lang
            property real innerWidth

            Column {
                x: (single.width - single.innerWidth) / 2
                width: single.innerWidth
                topPadding: 8
                bottomPadding: 16
                spacing: 24

                Hero {
                    width: parent.width
                    entry: single.entry
                    accent: single.accent
                }
                Details {
                    width: parent.width
                    entry: single.entry
                    accent: single.accent
                    lang: single.lang
                }
            }
        }
    }

    Component {
        id: twoColumns

        Item {
            id: split

            property var entry
            property color accent
            property string lang
            property real innerWidth

            Row {
                x: (split.width - split.innerWidth) / 2
                width: split.innerWidth
                height: split.height
                spacing: 12

                VkScrollableContent {
                    objectName: "vocabEntryHeroScroll"
                    width: (parent.width - parent.spacing) * 0.4
                    height: parent.height

                    Column {
                        width: parent.width - 16
                        topPadding: 8
                        bottomPadding: 16

                        Hero {
                            width: parent.width
                            entry: split.entry
                            accent: split.accent
                        }
                    }
                }
                VkScrollableContent {
                    objectName: "vocabEntryDetailsScroll"
                    width: (parent.width - parent.spacing) * 0.6
                    height: parent.height

                    Column {
                        width: parent.width - 16
                        topPadding: 8
                        bottomPadding: 16

                        Details {
                            width: parent.width
                            entry: split.entry
                            accent: split.accent
                            lang: split.lang
                        }
                    }
                }
            }
        }
    }

    Rectangle {
        id: bottomBar
        objectName: "vocabEntryBottomBar"
        visible: page.hasEntry
        anchors.bottom: parent.bottom
        width: parent.width
        height: buttons.height + 24
        color: VkTheme.palette.scaffoldBackground

        // Side by side at equal width; one above the other where a label would not fit.
        Grid {
            id: buttons
            anchors.centerIn: parent
            width: Math.min(1040, parent.width - 2 * page.sideMargin)
            columns: side.fits ? 2 : 1
            columnSpacing: 12
            rowSpacing: 8

            readonly property real cellWidth: columns === 2 ? (width - columnSpacing) / 2 : width

            TextMetrics {
                id: side
                // The buttons' label font and side padding.
                font.pixelSize: 16
                font.weight: Font.DemiBold
                text: qsTrId("vocabMarkLearning").length > qsTrId("vocabMarkKnown").length ? qsTrId("vocabMarkLearning")
                                                                                           : qsTrId("vocabMarkKnown")
                readonly property bool fits: advanceWidth + 56 <= (buttons.width - buttons.columnSpacing) / 2
            }

            VkSecondaryButton {
                objectName: "vocabMarkLearning"
                width: buttons.cellWidth
                label: qsTrId("vocabMarkLearning")
                backgroundColor: page.hasEntry && page.entry.progressStatus === "learning"
                                 ? VkTheme.withAlpha(VkTheme.palette.secondary, 0.14) : "transparent"
                onClicked: marker.mark(page.entry.id, "learning")
            }
            VkPrimaryButton {
                objectName: "vocabMarkKnown"
                width: buttons.cellWidth
                label: qsTrId("vocabMarkKnown")
                onClicked: marker.mark(page.entry.id, "known")
            }
        }
    }

    // The word: part of speech and level, article and lemma, and its facts.
    component Hero: Rectangle {
        id: hero
        objectName: "vocabEntryHero"

        property var entry
        property color accent

        readonly property string pos: entry ? entry.pos : ""

        readonly property var facts: VocabStyle.facts(hero.entry)

        implicitHeight: heroColumn.implicitHeight + 40
        radius: 20
        color: VkTheme.withAlpha(hero.accent, 0.08)
        border.color: hero.accent
        border.width: 1

        Column {
            id: heroColumn
            x: 20
            y: 20
            width: parent.width - 40
            spacing: 16

            Item {
                width: parent.width
                height: Math.max(posIcon.height, posLabel.implicitHeight, level.implicitHeight)

                VkIcon {
                    id: posIcon
                    anchors.verticalCenter: parent.verticalCenter
                    icon: VocabStyle.posIcon(hero.pos)
                    size: 20
                    color: hero.accent
                }
                Text {
                    id: posLabel
                    objectName: "vocabEntryPos"
                    anchors.left: posIcon.right
                    anchors.leftMargin: 8
                    anchors.right: level.left
                    anchors.rightMargin: 8
                    anchors.verticalCenter: parent.verticalCenter
                    readonly property string labelId: VocabStyle.posLabelId(hero.pos)
                    text: labelId !== "" ? qsTrId(labelId) : ""
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    font.pixelSize: 14
                    font.weight: Font.DemiBold
                    color: hero.accent
                }
                Text {
                    id: level
                    objectName: "vocabEntryLevel"
                    anchors.right: parent.right
                    anchors.verticalCenter: parent.verticalCenter
                    visible: text !== ""
                    text: hero.entry && hero.entry.cefrLevel ? hero.entry.cefrLevel : ""
                    textFormat: Text.PlainText
                    font.pixelSize: 14
                    font.weight: Font.Bold
                    color: VkTheme.palette.onSurfaceVariant
                }
            }

            Flow {
                width: parent.width
                spacing: 12

                VocabArticleChip {
                    objectName: "vocabEntryArticle"
                    visible: hero.pos === "noun" && article !== ""
                    article: hero.entry && hero.entry.article ? hero.entry.article : ""
                    accent: hero.accent
                    large: true
                }
                Text {
                    id: lemma
                    objectName: "vocabEntryLemma"
                    width: Math.min(implicitWidth, parent.width)
                    text: hero.entry ? hero.entry.lemma : ""
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    font.pixelSize: 36
                    font.weight: Font.Black
                    color: VkTheme.palette.onSurface
                }
            }

            Flow {
                objectName: "vocabEntryFacts"
                visible: hero.facts.length > 0
                width: parent.width
                spacing: 8

                Repeater {
                    model: hero.facts
                    onItemAdded: function(index, item) {
                        item.accent = Qt.binding(function() { return hero.accent; });
                    }

                    VocabFactChip {
                        required property var modelData
                        objectName: "vocabEntryFact"
                        fact: modelData
                    }
                }
            }
        }
    }

    // The meanings, three of five or more until expanded, and a verb's conjugation.
    component Details: Column {
        id: details
        objectName: "vocabEntryDetails"

        property var entry
        property color accent
        property string lang

        property bool expanded: false
        readonly property var senses: VocabStyle.senses(details.entry, details.lang)
        readonly property int count: senses.length
        readonly property bool foldable: count >= 5
        readonly property var shown: foldable && !expanded ? senses.slice(0, 3) : senses

        spacing: 16

        Text {
            objectName: "vocabSensesHeader"
            visible: details.count > 0
            width: parent.width
            text: qsTrId("vocabSensesHeader") + (details.count >= 2 ? " · " + details.count : "")
            textFormat: Text.PlainText
            font.pixelSize: 18
            font.weight: Font.Bold
            color: VkTheme.palette.onSurface
        }

        Repeater {
            model: details.shown
            onItemAdded: function(index, item) {
                item.width = Qt.binding(function() { return details.width; });
                item.lemma = Qt.binding(function() { return details.entry ? details.entry.lemma : ""; });
                item.accent = Qt.binding(function() { return details.accent; });
                item.number = Qt.binding(function() { return details.count >= 2 ? index + 1 : 0; });
            }

            VocabSenseCard {
                required property var modelData
                required property int index
                objectName: "vocabSenseCard" + index
                sense: modelData
            }
        }

        Item {
            objectName: "vocabSensesToggle"
            visible: details.foldable
            anchors.horizontalCenter: parent.horizontalCenter
            width: toggleRow.width + 24
            height: Math.max(40, toggleRow.height + 16)

            Row {
                id: toggleRow
                anchors.centerIn: parent
                spacing: 4

                Text {
                    id: toggleLabel
                    objectName: "vocabSensesToggleLabel"
                    anchors.verticalCenter: parent.verticalCenter
                    // A long label wraps within the details rather than running past them.
                    width: Math.min(implicitWidth, details.width - 24 - 24 - toggleRow.spacing)
                    text: details.expanded ? qsTrId("vocabSensesLess")
                                           : qsTrId("vocabSensesMore").arg(details.count - 3)
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    font.pixelSize: 15
                    font.weight: Font.DemiBold
                    color: VkTheme.palette.primary
                }
                VkIcon {
                    anchors.verticalCenter: parent.verticalCenter
                    icon: details.expanded ? "expand_less" : "expand_more"
                    size: 24
                    color: VkTheme.palette.primary
                }
            }
            MouseArea {
                anchors.fill: parent
                cursorShape: Qt.PointingHandCursor
                onClicked: details.expanded = !details.expanded
            }
            Accessible.role: Accessible.Button
            Accessible.name: toggleLabel.text
        }

        Text {
            objectName: "vocabConjugationHeader"
            visible: VocabStyle.hasConjugation(details.entry)
            width: parent.width
            topPadding: 8
            text: qsTrId("vocabConjugationHeader")
            textFormat: Text.PlainText
            font.pixelSize: 18
            font.weight: Font.Bold
            color: VkTheme.palette.onSurface
        }

        VocabConjugationTable {
            objectName: "vocabConjugationTable"
            visible: VocabStyle.hasConjugation(details.entry)
            width: parent.width
            entry: details.entry
            accent: details.accent
        }
    }
}
