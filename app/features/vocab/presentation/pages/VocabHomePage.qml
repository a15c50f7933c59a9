import QtQuick
import Vesk.Core
import Vesk.Ui
import Vesk.Vocab

// The hub of the vocabulary trainer: the week's progress with the ways to train it, a search
// (applied 350 ms after the last edit, from two characters on) and the words of the chosen part
// of speech, each opening its entry.
Rectangle {
    id: page
    objectName: "vocabHomePage"

    property string selectedPos: "noun"
    property string appliedQuery: ""
    readonly property bool searching: appliedQuery.length >= 2

    readonly property real sideMargin: VkLayout.isMobile(Window.width > 0 ? Window.width : width) ? 16 : 24
    readonly property string lang: VocabStyle.glossLanguage(localeWatch.value ? localeWatch.value : "de")

    // A reload keeps what was shown, the week or the failure, until its answer.
    property bool weekFailed: false
    readonly property var week: weekWatch.value
    readonly property bool hasWeek: !weekFailed && week !== undefined && week !== null
    property bool searchFailed: false
    readonly property bool searchSettled: !searchWatch.loading && searchWatch.value !== undefined
                                          && searchWatch.value !== null

    // Entries whose tile has made its entrance: a tile built again for them does not repeat it.
    property var entered: ({})

    color: VkTheme.palette.scaffoldBackground

    ProviderWatch {
        id: weekWatch
        provider: "vocabOfTheWeek"
        onLoadingChanged: page.settleWeek()
        onErrorChanged: page.settleWeek()
    }
    ProviderWatch {
        id: searchWatch
        provider: page.searching ? "vocabSearch" : ""
        argument: page.searching ? page.appliedQuery : undefined
        onLoadingChanged: page.settleSearch()
        onErrorChanged: page.settleSearch()
    }
    ProviderWatch {
        id: localeWatch
        provider: "locale"
    }

    function settleWeek() {
        if (!weekWatch.loading)
            page.weekFailed = weekWatch.hasError;
    }
    function settleSearch() {
        if (!searchWatch.loading)
            page.searchFailed = searchWatch.hasError;
    }
    onAppliedQueryChanged: page.searchFailed = false

    function push(name, parameters, query) {
        const router = RootNavigator.router;
        if (router)
            router.pushNamed(name, parameters, query);
    }

    Timer {
        id: debounce
        interval: 350
        property string pending
        onTriggered: page.appliedQuery = pending.trim()
    }

    Item {
        id: bar
        width: parent.width
        height: 56

        VkIcon {
            id: back
            objectName: "vocabHomeBack"
            anchors.left: parent.left
            anchors.leftMargin: 8
            anchors.verticalCenter: parent.verticalCenter
            icon: "arrow_back"
            size: 24
            interactive: true
            tapAction: function() {
                if (RootNavigator.router)
                    RootNavigator.router.goNamed("enrich");
            }
            Accessible.name: "back"
        }
        Text {
            anchors.left: back.right
            anchors.leftMargin: 16
            anchors.verticalCenter: parent.verticalCenter
            text: "Wortschatz"
            textFormat: Text.PlainText
            font.pixelSize: 20
            font.weight: Font.DemiBold
            color: VkTheme.palette.onSurface
        }
    }

    Item {
        id: content
        anchors.top: bar.bottom
        anchors.bottom: parent.bottom
        anchors.left: parent.left
        anchors.right: parent.right

        VkSpinner {
            objectName: "vocabHomeLoading"
            visible: !page.hasWeek && !page.weekFailed
            anchors.centerIn: parent
            width: 36
            height: 36
            strokeWidth: 3
            color: VkTheme.palette.primary
        }

        VkScrollableContent {
            id: stateScroll
            visible: page.weekFailed || (page.hasWeek && page.week.totalCount === 0)
            anchors.fill: parent

            Item {
                width: stateScroll.width
                height: Math.max(stateScroll.height, weekState.implicitHeight + 32)

                VkEmptyStateBody {
                    id: weekState
                    objectName: page.weekFailed ? "vocabHomeError" : "vocabHomeEmpty"
                    anchors.fill: parent
                    reason: page.weekFailed ? EmptyStateReason.LoadFailed : EmptyStateReason.NoData
                    retryable: page.weekFailed
                    onRetry: weekWatch.refresh()
                }
            }
        }

        Flickable {
            id: scroll
            objectName: "vocabHomeScroll"
            visible: page.hasWeek && page.week.totalCount > 0
            anchors.fill: parent
            contentWidth: width
            contentHeight: column.height
            // Scrolls even when the content is shorter than the window.
            boundsBehavior: Flickable.DragAndOvershootBounds
            clip: true

            Column {
                id: column
                x: (scroll.width - width) / 2
                width: Math.min(1100, scroll.width) - 2 * page.sideMargin
                topPadding: 8
                bottomPadding: 48
                spacing: 16

                // The hero is narrower than the content column by both side insets.
                readonly property real contentWidth: width + 2 * page.sideMargin
                // The search field's look: a filled pill without outline.
                readonly property VkInputDecoration vkInputDecoration: VkInputDecoration {
                    radius: 28
                    fillColor: VkTheme.palette.surfaceContainerHigh
                    enabledBorderWidth: 0
                    focusedBorderWidth: 0
                }

                Loader {
                    id: heroLoader
                    width: parent.width
                    active: page.hasWeek
                    sourceComponent: Hero {}
                    onLoaded: item.week = Qt.binding(function() { return page.week; })
                }
                Connections {
                    target: heroLoader.item
                    function onOpenDeck() { page.push("vocabFlashcards", {}, {"pos": page.selectedPos}); }
                    function onOpenQuiz() { page.push("vocabQuiz", {}, {"pos": page.selectedPos}); }
                }

                VkTextField {
                    id: search
                    objectName: "vocabSearch"
                    width: parent.width
                    maximumWidth: parent.width
                    hint: qsTrId("vocabSearchHint")
                    prefixIcon: "search"
                    onTextEdited: function(text) {
                        debounce.pending = text;
                        debounce.restart();
                    }

                    VkIcon {
                        objectName: "vocabSearchClear"
                        visible: page.appliedQuery !== ""
                        icon: "close"
                        size: 22
                        color: VkTheme.palette.onSurfaceVariant
                        interactive: true
                        tapAction: function() {
                            debounce.stop();
                            search.text = "";
                            page.appliedQuery = "";
                        }
                        Accessible.name: "clear"
                    }
                }

                PosSelector {
                    visible: !page.searching
                    width: parent.width
                    selected: page.selectedPos
                    week: page.hasWeek ? page.week : null
                    onChosen: function(pos) { page.selectedPos = pos; }
                }

                // Browse mode: the chosen group.
                Item {
                    visible: !page.searching
                    width: parent.width
                    height: groupGrid.visible ? groupGrid.height : emptyGroup.implicitHeight + 48

                    WordGrid {
                        id: groupGrid
                        lang: page.lang
                        entered: page.entered
                        onOpen: function(entryId) { page.push("vocabEntry", {"entryId": entryId}, {}); }
                        objectName: "vocabGroupGrid"
                        visible: entries.length > 0
                        width: parent.width
                        contentWidth: column.contentWidth
                        entries: page.hasWeek ? page.week.entries(page.selectedPos) : []
                    }
                    Text {
                        id: emptyGroup
                        objectName: "vocabEmptyGroup"
                        visible: !groupGrid.visible
                        anchors.centerIn: parent
                        width: parent.width
                        horizontalAlignment: Text.AlignHCenter
                        wrapMode: Text.Wrap
                        text: qsTrId("vocabEmptyGroup")
                        textFormat: Text.PlainText
                        font.pixelSize: 15
                        color: VkTheme.palette.onSurfaceVariant
                    }
                }

                // Search mode: the results, or their loading, failure or absence.
                Item {
                    visible: page.searching
                    width: parent.width
                    height: resultGrid.visible ? resultGrid.height
                          : searchError.visible ? searchError.implicitHeight + 32 : 96

                    VkSpinner {
                        objectName: "vocabSearchLoading"
                        visible: !page.searchFailed && !page.searchSettled
                        anchors.centerIn: parent
                        width: 32
                        height: 32
                        strokeWidth: 3
                        color: VkTheme.palette.primary
                    }
                    VkEmptyStateBody {
                        id: searchError
                        objectName: "vocabSearchError"
                        visible: page.searchFailed
                        anchors.fill: parent
                        reason: EmptyStateReason.LoadFailed
                        retryable: true
                        onRetry: searchWatch.refresh()
                    }
                    Text {
                        objectName: "vocabNoSearchResult"
                        visible: !page.searchFailed && page.searchSettled && resultGrid.entries.length === 0
                        anchors.centerIn: parent
                        width: parent.width
                        horizontalAlignment: Text.AlignHCenter
                        wrapMode: Text.Wrap
                        text: qsTrId("vocabNoSearchResult")
                        textFormat: Text.PlainText
                        font.pixelSize: 15
                        color: VkTheme.palette.onSurfaceVariant
                    }
                    WordGrid {
                        id: resultGrid
                        lang: page.lang
                        entered: page.entered
                        onOpen: function(entryId) { page.push("vocabEntry", {"entryId": entryId}, {}); }
                        objectName: "vocabResultGrid"
                        visible: !page.searchFailed && page.searchSettled && entries.length > 0
                        width: parent.width
                        contentWidth: column.contentWidth
                        entries: page.searching && page.searchSettled ? searchWatch.value : []
                    }
                }
            }
        }
    }

    // The week's progress over every group, its title and the two ways to train the chosen group.
    component Hero: Rectangle {
        id: hero
        objectName: "vocabHero"

        property var week
        signal openDeck()
        signal openQuiz()
        readonly property int known: week ? week.knownCount : 0
        readonly property int learning: week ? week.learningCount : 0
        readonly property int total: week ? week.totalCount : 0
        readonly property bool wide: width >= 720
        readonly property color ink: VkTheme.palette.onPrimary

        implicitHeight: (wide ? Math.max(ringBox.height, texts.implicitHeight, buttons.implicitHeight)
                              : Math.max(ringBox.height, texts.implicitHeight) + 16 + buttons.implicitHeight) + 40
        radius: 24
        gradient: Gradient {
            orientation: Gradient.Horizontal
            GradientStop { position: 0; color: VkTheme.palette.primary }
            GradientStop { position: 1; color: VkTheme.palette.tertiary }
        }

        Item {
            id: ringBox
            x: 20
            y: 20
            width: hero.wide ? 140 : 104
            height: width

            VocabProgressRing {
                objectName: "vocabHeroRing"
                anchors.centerIn: parent
                scale: parent.width / 112
                known: hero.known
                learning: hero.learning
                total: hero.total
                knownColor: hero.ink
                learningColor: VkTheme.withAlpha(hero.ink, 0.55)
                trackColor: VkTheme.withAlpha(hero.ink, 0.18)
                labelColor: hero.ink
            }
        }

        Column {
            id: texts
            anchors.left: ringBox.right
            anchors.leftMargin: 20
            anchors.right: hero.wide ? buttons.left : parent.right
            anchors.rightMargin: 20
            y: hero.wide ? (hero.height - implicitHeight) / 2 : 20 + Math.max(0, (ringBox.height - implicitHeight) / 2)
            spacing: 4

            Text {
                width: parent.width
                text: qsTrId("vocabHeroOverline").toUpperCase()
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font.pixelSize: 12
                font.weight: Font.Bold
                font.letterSpacing: 1.2
                color: VkTheme.withAlpha(hero.ink, 0.85)
            }
            Text {
                objectName: "vocabHeroTitle"
                width: parent.width
                text: qsTrId("vocabHeroTitle").arg(hero.week ? hero.week.modelltestNumber : 0)
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font.pixelSize: 24
                font.weight: Font.Black
                color: hero.ink
            }
            Text {
                objectName: "vocabHeroCounts"
                width: parent.width
                text: qsTrId("vocabCountKnown") + " " + hero.known + " · " + qsTrId("vocabCountLearning") + " "
                      + hero.learning + " · " + qsTrId("vocabCountNew") + " " + (hero.total - hero.known - hero.learning)
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font.pixelSize: 14
                font.weight: Font.DemiBold
                color: VkTheme.withAlpha(hero.ink, 0.92)
            }
        }

        Column {
            id: buttons
            x: hero.wide ? hero.width - 20 - width : 20
            y: hero.wide ? (hero.height - implicitHeight) / 2 : 20 + Math.max(ringBox.height, texts.implicitHeight) + 16
            width: hero.wide ? 280 : hero.width - 40
            spacing: 12

            VkPrimaryButton {
                objectName: "vocabOpenDeck"
                width: parent.width
                label: qsTrId("vocabHeroDeck")
                leadingIcon: "swap_horiz"
                backgroundColor: hero.ink
                foregroundColor: VkTheme.palette.primary
                onClicked: hero.openDeck()
            }
            VkSecondaryButton {
                objectName: "vocabOpenQuiz"
                width: parent.width
                label: qsTrId("vocabHeroQuiz")
                leadingIcon: "assignment"
                foregroundColor: hero.ink
                borderColor: hero.ink
                onClicked: hero.openQuiz()
            }
        }
    }

    // The five parts of speech with their counts; the chosen one filled with its accent.
    component PosSelector: Flickable {
        id: selector
        objectName: "vocabPosSelector"

        property string selected
        property var week
        signal chosen(string pos)

        height: chips.height
        contentWidth: chips.width
        contentHeight: chips.height
        flickableDirection: Flickable.HorizontalFlick
        boundsBehavior: Flickable.StopAtBounds
        clip: true

        Row {
            id: chips
            spacing: 8

            Repeater {
                id: chipRepeater
                onItemAdded: function(index, item) {
                    item.selected = Qt.binding(function() { return selector.selected === item.modelData.pos; });
                    item.count = Qt.binding(function() {
                        return selector.week ? selector.week.count(item.modelData.pos) : 0;
                    });
                    item.tapped.connect(function() { selector.chosen(item.modelData.pos); });
                }
                model: [
                    {"pos": "noun", "accent": "#2F6FED"},
                    {"pos": "verb", "accent": "#7A4DE8"},
                    {"pos": "adj", "accent": "#FF8A3D"},
                    {"pos": "adv", "accent": "#17A2B8"},
                    {"pos": "prep", "accent": "#E0A100"}
                ]

                Rectangle {
                    id: chip
                    required property var modelData
                    property bool selected: false
                    property int count: 0
                    signal tapped()
                    readonly property color accent: modelData.accent
                    readonly property color onAccent: VocabStyle.onAccent(accent)

                    objectName: "vocabPosChip_" + modelData.pos
                    width: chipRow.implicitWidth + 28
                    height: 40
                    radius: 20
                    color: selected ? accent : VkTheme.palette.surfaceContainerHigh
                    Behavior on color {
                        ColorAnimation { duration: 220; easing.type: Easing.OutQuad }
                    }

                    Row {
                        id: chipRow
                        anchors.centerIn: parent
                        spacing: 6

                        VkIcon {
                            anchors.verticalCenter: parent.verticalCenter
                            icon: VocabStyle.posIcon(chip.modelData.pos)
                            size: 18
                            color: chip.selected ? chip.onAccent : chip.accent
                        }
                        Text {
                            anchors.verticalCenter: parent.verticalCenter
                            text: qsTrId(VocabStyle.posLabelId(chip.modelData.pos))
                            textFormat: Text.PlainText
                            font.pixelSize: 14
                            font.weight: Font.DemiBold
                            color: chip.selected ? chip.onAccent : VkTheme.palette.onSurface
                        }
                        Text {
                            objectName: "vocabPosChipCount"
                            anchors.verticalCenter: parent.verticalCenter
                            text: chip.count
                            textFormat: Text.PlainText
                            font.pixelSize: 13
                            font.weight: Font.Bold
                            color: chip.selected ? VkTheme.withAlpha(chip.onAccent, 0.85) : VkTheme.palette.onSurfaceVariant
                        }
                    }

                    TapHandler {
                        onTapped: chip.tapped()
                    }
                    Accessible.role: Accessible.Button
                    Accessible.name: VocabStyle.posLabelId(chip.modelData.pos)
                }
            }
        }
    }

    // Tiles in one, two or three columns by the width of the content column.
    component WordGrid: Flow {
        id: grid

        property var entries: []
        property real contentWidth: width
        property string lang
        // Entry ids whose tile has made its entrance.
        property var entered: ({})
        signal open(string entryId)
        readonly property int columns: contentWidth >= 1060 ? 3 : contentWidth >= 720 ? 2 : 1
        readonly property real tileWidth: (width - (columns - 1) * spacing) / columns

        spacing: 16

        Repeater {
            model: grid.entries
            onItemAdded: function(index, item) {
                const id = item.entry.id;
                item.width = Qt.binding(function() { return grid.tileWidth; });
                item.lang = Qt.binding(function() { return grid.lang; });
                if (grid.entered[id])
                    item.skipEntrance();
                else
                    item.entranceFinished.connect(function() { grid.entered[id] = true; });
                item.tapped.connect(function() { grid.open(id); });
            }

            VocabWordTile {
                required property var modelData
                required property int index
                entry: modelData
                tileIndex: index
            }
        }
    }
}
