import QtQuick
import QtQuick.Layouts
import Vesk.Core
import Vesk.Ui

// The page between a module hub and an exercise: one exercise type with its picture and
// title, the choice between practice and exam mode, the attempt history of the type, and the
// start button. The chosen mode is the page's only state: it starts from `initialExamMode`
// when the page is created and changes only by the mode chips.
Rectangle {
    id: root

    // The async list of ExerciseType of the module.
    property bool typesLoading: false
    property bool typesHasError: false
    property var types
    property string typeId
    // The async attempt history (ExerciseAttempt) of that type, in the order to show.
    property bool attemptsLoading: false
    property bool attemptsHasError: false
    property var attempts
    property VkModuleConfigPageData pageData: VkModuleConfigPageData {}
    // A function taking the tapped attempt, or null: the history rows are then not tappable.
    property var attemptTapAction: null
    property bool initialExamMode: false

    signal back()
    signal retry()
    signal start(bool examMode)

    property bool examMode: false
    // Set once the first mode is in, so that the page does not open with a chip animation.
    property bool settled: false
    Component.onCompleted: {
        examMode = initialExamMode;
        settled = true;
    }

    readonly property real layoutWidth: Window.width > 0 ? Window.width : width
    readonly property bool isDesktop: VkLayout.isDesktop(layoutWidth)
    readonly property real horizontalPadding: VkLayout.isMobile(layoutWidth) ? 16 : 24

    readonly property bool hasTypes: types !== undefined && types !== null
    readonly property var type: hasTypes ? VkModulePages.findType(types, typeId) : null
    readonly property string phase: typesHasError ? "error"
                                  : typesLoading && !hasTypes ? "loading"
                                  : type !== null && type !== undefined ? "content" : "notFound"
    readonly property int teil: type ? VkModulePages.teilNumber(type.part) : 1
    readonly property bool showsExamHint: pageData.showModeToggle && examMode
    readonly property bool hasAttempts: attempts !== undefined && attempts !== null
    readonly property string historyPhase: attemptsHasError ? "error"
                                         : attemptsLoading && !hasAttempts ? "loading"
                                         : !hasAttempts || attempts.length === 0 ? "empty" : "list"

    color: VkTheme.palette.scaffoldBackground

    // History rows are made in runs as they come near the view (see the history below).
    readonly property int rowsPerRun: 20
    readonly property int historyRunsNeeded: historyPhase === "list" ? Math.ceil(attempts.length / rowsPerRun) : 0
    ListModel {
        id: historyRuns
    }
    // Keeps the runs shown within what the history has, at least the first, and adds one
    // while the end of the rows shown is less than a screen below the view.
    function fitHistoryRuns() {
        while (historyRuns.count > historyRunsNeeded)
            historyRuns.remove(historyRuns.count - 1);
        if (historyRuns.count === 0 && historyRunsNeeded > 0)
            historyRuns.append({});
        if (historyRuns.count >= historyRunsNeeded || !scroll.visible)
            return;
        const end = history.mapToItem(scroll.contentItem, 0, history.height).y;
        if (end - (scroll.contentY + scroll.height) < scroll.height) {
            historyRuns.append({});
            fitLater.restart();
        }
    }
    onHistoryRunsNeededChanged: fitLater.restart()
    // After the rows made last are laid out.
    Timer {
        id: fitLater
        interval: 0
        onTriggered: root.fitHistoryRuns()
    }

    component SegmentChip: Rectangle {
        id: chip
        property string label
        property bool selected: false
        property bool animated: true
        signal tapped()
        implicitHeight: 40
        radius: 10
        color: selected ? VkTheme.palette.surface : "transparent"
        border.width: 1
        border.color: selected ? VkTheme.palette.outlineVariant : "transparent"
        Behavior on color { enabled: chip.animated; ColorAnimation { duration: 200 } }
        Text {
            anchors.centerIn: parent
            width: parent.width - 16
            horizontalAlignment: Text.AlignHCenter
            text: chip.label
            textFormat: Text.PlainText
            font.pixelSize: 14
            font.weight: Font.Bold
            elide: Text.ElideRight
            color: chip.selected ? VkTheme.palette.onSurface : VkTheme.palette.onSurfaceVariant
            Behavior on color { enabled: chip.animated; ColorAnimation { duration: 200 } }
        }
        MouseArea {
            anchors.fill: parent
            cursorShape: Qt.PointingHandCursor
            onClicked: chip.tapped()
        }
    }

    component AttemptTile: Rectangle {
        id: tile
        property var attempt
        property string durationLabel
        property var tapAction: null
        readonly property int tone: VkModulePages.tone(attempt)
        readonly property color toneColor: tone === VkModulePages.Primary ? VkTheme.palette.primary
                                         : tone === VkModulePages.Error ? VkTheme.palette.error
                                         : tone === VkModulePages.Tertiary ? VkTheme.palette.tertiary
                                         : VkTheme.palette.onSurfaceVariant
        readonly property string durationLine: VkModulePages.attemptDurationLine(attempt, durationLabel)
        implicitHeight: Math.max(50.4, texts.implicitHeight) + 24
        radius: 16
        color: VkTheme.palette.surface
        border.width: 1
        border.color: VkTheme.palette.outlineVariant

        Rectangle {
            id: badge
            objectName: "vkAttemptBadge"
            x: 12
            anchors.verticalCenter: parent.verticalCenter
            width: 50.4
            height: 50.4
            radius: 12
            color: VkTheme.blend(tile.toneColor, 0.2, tile.color)
            Text {
                objectName: "vkAttemptBadgeText"
                anchors.centerIn: parent
                text: VkModulePages.attemptBadge(tile.attempt)
                textFormat: Text.PlainText
                font.pixelSize: 15
                font.weight: Font.Bold
                // The tone, shaded as far as it must to read on its own tint (the teal did not).
                color: VkTheme.readableOn(tile.toneColor, badge.color)
            }
        }
        Column {
            id: texts
            anchors.left: badge.right
            anchors.leftMargin: 12
            anchors.right: parent.right
            anchors.rightMargin: 12
            anchors.verticalCenter: parent.verticalCenter
            spacing: 2
            Text {
                objectName: "vkAttemptTitle"
                width: parent.width
                text: VkTexts.of(VkModulePages.attemptTitle(tile.attempt))
                textFormat: Text.PlainText
                font.pixelSize: 14
                font.weight: Font.DemiBold
                color: VkTheme.palette.onSurface
                wrapMode: Text.Wrap
                maximumLineCount: 2
                elide: Text.ElideRight
            }
            Text {
                objectName: "vkAttemptDate"
                width: parent.width
                text: VkTexts.of(VkModulePages.attemptWhen(tile.attempt))
                textFormat: Text.PlainText
                font.pixelSize: 12
                color: VkTheme.palette.onSurfaceVariant
                elide: Text.ElideRight
            }
            Text {
                objectName: "vkAttemptDuration"
                width: parent.width
                visible: tile.durationLine !== ""
                text: tile.durationLine
                textFormat: Text.PlainText
                font.pixelSize: 12
                color: VkTheme.palette.onSurfaceVariant
                elide: Text.ElideRight
            }
        }
        MouseArea {
            anchors.fill: parent
            enabled: typeof tile.tapAction === "function"
            cursorShape: enabled ? Qt.PointingHandCursor : Qt.ArrowCursor
            onClicked: tile.tapAction.call(null, tile.attempt)
        }
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        VkModuleAppBar {
            Layout.fillWidth: true
            onBack: root.back()
        }

        // Loading, error and not found.
        Item {
            Layout.fillWidth: true
            Layout.fillHeight: true
            visible: root.phase !== "content"

            VkSpinner {
                objectName: "vkModuleConfigLoading"
                anchors.centerIn: parent
                width: 40
                height: 40
                strokeWidth: 3
                color: VkTheme.palette.primary
                visible: root.phase === "loading"
            }

            Column {
                objectName: "vkModuleConfigError"
                anchors.centerIn: parent
                width: Math.min(parent.width - 32, 480)
                spacing: 12
                visible: root.phase === "error"

                Text {
                    width: parent.width
                    horizontalAlignment: Text.AlignHCenter
                    text: root.pageData.errorTitle
                    textFormat: Text.PlainText
                    font.pixelSize: 18
                    font.weight: Font.DemiBold
                    color: VkTheme.palette.onSurface
                    wrapMode: Text.Wrap
                }
                Rectangle {
                    objectName: "vkModuleConfigRetry"
                    anchors.horizontalCenter: parent.horizontalCenter
                    width: retryRow.implicitWidth + 24
                    height: 44
                    radius: 12
                    color: VkTheme.withAlpha(VkTheme.palette.primary, retryArea.pressed ? 0.12 : retryArea.containsMouse ? 0.08 : 0)
                    Row {
                        id: retryRow
                        anchors.centerIn: parent
                        spacing: 8
                        VkIcon {
                            anchors.verticalCenter: parent.verticalCenter
                            icon: "refresh"
                            color: VkTheme.palette.primary
                        }
                        Text {
                            anchors.verticalCenter: parent.verticalCenter
                            text: root.pageData.retryLabel
                            textFormat: Text.PlainText
                            font.pixelSize: 15
                            font.weight: Font.DemiBold
                            color: VkTheme.palette.primary
                        }
                    }
                    MouseArea {
                        id: retryArea
                        anchors.fill: parent
                        hoverEnabled: true
                        cursorShape: Qt.PointingHandCursor
                        onClicked: root.retry()
                    }
                }
            }

            Text {
                objectName: "vkModuleConfigNotFound"
                anchors.centerIn: parent
                width: Math.min(parent.width - 32, 480)
                visible: root.phase === "notFound"
                horizontalAlignment: Text.AlignHCenter
                text: root.pageData.notFoundText
                textFormat: Text.PlainText
                font.pixelSize: 16
                color: VkTheme.palette.onSurfaceVariant
                wrapMode: Text.Wrap
            }
        }

        VkScrollableContent {
            id: scroll
            objectName: "vkModuleConfigScroll"
            Layout.fillWidth: true
            Layout.fillHeight: true
            visible: root.phase === "content"
            onContentYChanged: root.fitHistoryRuns()
            onHeightChanged: fitLater.restart()
            onVisibleChanged: fitLater.restart()

            Item {
                x: root.horizontalPadding
                width: scroll.width - 2 * root.horizontalPadding
                height: Math.max(leftColumn.height, rightColumn.visible ? rightColumn.height : 0) + 24

                Column {
                    id: leftColumn
                    width: root.isDesktop ? (parent.width - 24) / 2 : parent.width
                    spacing: 20

                    RowLayout {
                        objectName: "vkModuleConfigHeader"
                        width: parent.width
                        spacing: 16

                        // The Teil pictures are 3:2 with the Teil's number at their left edge: the
                        // whole picture at that shape, not a square cut of it.
                        VkModuleThumbnail {
                            objectName: "vkModuleConfigThumbnail"
                            Layout.preferredWidth: 108
                            Layout.preferredHeight: 72
                            radius: 12
                            backdropColor: VkTheme.palette.scaffoldBackground
                            imagePath: root.type ? VkModulePages.preferredTeilImagePath(root.pageData.moduleId, root.teil, root.type.imagePath) : null
                            moduleId: root.type ? VkModulePages.cardModuleKey(root.pageData.moduleId, root.type.id) : null
                            part: root.teil
                        }
                        ColumnLayout {
                            Layout.fillWidth: true
                            spacing: 4
                            Text {
                                objectName: "vkModuleConfigTitle"
                                Layout.fillWidth: true
                                text: root.type ? VkModulePages.partCardTitle(root.pageData.labelFor(root.teil), root.type.title, " – ") : ""
                                textFormat: Text.PlainText
                                font.pixelSize: 20
                                font.weight: Font.Bold
                                color: VkTheme.palette.onSurface
                                wrapMode: Text.Wrap
                                maximumLineCount: 2
                                elide: Text.ElideRight
                            }
                            Text {
                                objectName: "vkModuleConfigSubtitle"
                                Layout.fillWidth: true
                                text: root.type ? root.type.subtitle : ""
                                textFormat: Text.PlainText
                                font.pixelSize: 14
                                color: VkTheme.palette.onSurfaceVariant
                                wrapMode: Text.Wrap
                                maximumLineCount: 2
                                elide: Text.ElideRight
                            }
                        }
                    }

                    Rectangle {
                        objectName: "vkModuleConfigCard"
                        width: parent.width
                        height: configColumn.implicitHeight + 32
                        radius: 16
                        color: VkTheme.palette.surface
                        border.width: 1
                        border.color: VkTheme.palette.outlineVariant

                        Column {
                            id: configColumn
                            x: 16
                            y: 16
                            width: parent.width - 32
                            spacing: 14

                            Row {
                                spacing: 8
                                VkIcon {
                                    anchors.verticalCenter: parent.verticalCenter
                                    icon: "timer"
                                    size: 22
                                    color: VkTheme.palette.primary
                                }
                                Text {
                                    anchors.verticalCenter: parent.verticalCenter
                                    text: root.pageData.configTitle
                                    textFormat: Text.PlainText
                                    font.pixelSize: 16
                                    font.weight: Font.Bold
                                    color: VkTheme.palette.onSurface
                                }
                            }

                            Rectangle {
                                objectName: "vkModuleConfigModes"
                                width: parent.width
                                height: 48
                                visible: root.pageData.showModeToggle
                                radius: 12
                                color: VkTheme.palette.surfaceContainerHigh

                                RowLayout {
                                    anchors.fill: parent
                                    anchors.margins: 4
                                    spacing: 4
                                    SegmentChip {
                                        objectName: "vkModuleConfigPracticeChip"
                                        Layout.fillWidth: true
                                        Layout.fillHeight: true
                                        Layout.preferredWidth: 1
                                        label: root.pageData.practiceLabel
                                        selected: !root.examMode
                                        animated: root.settled
                                        onTapped: root.examMode = false
                                    }
                                    SegmentChip {
                                        objectName: "vkModuleConfigExamChip"
                                        Layout.fillWidth: true
                                        Layout.fillHeight: true
                                        Layout.preferredWidth: 1
                                        label: root.pageData.examLabel
                                        selected: root.examMode
                                        animated: root.settled
                                        onTapped: root.examMode = true
                                    }
                                }
                            }

                            Rectangle {
                                width: parent.width
                                height: hintText.implicitHeight + 24
                                radius: 12
                                color: VkTheme.withAlpha(VkTheme.palette.primary, 0.08)
                                Text {
                                    id: hintText
                                    objectName: "vkModuleConfigHint"
                                    x: 12
                                    y: 12
                                    width: parent.width - 24
                                    text: root.showsExamHint ? root.pageData.examHint : root.pageData.practiceHint
                                    textFormat: Text.PlainText
                                    font.pixelSize: 14
                                    color: VkTheme.palette.onSurfaceVariant
                                    wrapMode: Text.Wrap
                                }
                            }
                        }
                    }
                }

                Column {
                    id: rightColumn
                    x: leftColumn.width + 24
                    width: leftColumn.width
                    visible: root.isDesktop
                    spacing: 0

                    // So that the history starts level with the configuration card.
                    Item { width: 1; height: 88 }
                }

                Column {
                    id: history
                    objectName: "vkModuleConfigHistory"
                    parent: root.isDesktop ? rightColumn : leftColumn
                    width: parent ? parent.width : 0
                    spacing: 12

                    Row {
                        spacing: 8
                        VkIcon {
                            anchors.verticalCenter: parent.verticalCenter
                            icon: "history"
                            size: 22
                            color: VkTheme.palette.primary
                        }
                        Text {
                            anchors.verticalCenter: parent.verticalCenter
                            text: root.pageData.historyTitle
                            textFormat: Text.PlainText
                            font.pixelSize: 16
                            font.weight: Font.Bold
                            color: VkTheme.palette.onSurface
                        }
                    }

                    Item {
                        width: parent.width
                        height: 56
                        visible: root.historyPhase === "loading"
                        VkSpinner {
                            objectName: "vkModuleConfigHistoryLoading"
                            anchors.centerIn: parent
                            width: 40
                            height: 40
                            strokeWidth: 3
                            color: VkTheme.palette.primary
                        }
                    }

                    Rectangle {
                        objectName: "vkModuleConfigHistoryError"
                        width: parent.width
                        height: 64
                        visible: root.historyPhase === "error"
                        radius: 16
                        color: VkTheme.palette.surfaceContainerLow
                        Text {
                            anchors.centerIn: parent
                            width: parent.width - 32
                            horizontalAlignment: Text.AlignHCenter
                            text: root.pageData.emptyHistoryTitle
                            textFormat: Text.PlainText
                            font.pixelSize: 14
                            color: VkTheme.palette.onSurfaceVariant
                            wrapMode: Text.Wrap
                        }
                    }

                    Rectangle {
                        objectName: "vkModuleConfigHistoryEmpty"
                        width: parent.width
                        height: emptyColumn.implicitHeight + 40
                        visible: root.historyPhase === "empty"
                        radius: 16
                        color: VkTheme.palette.surface
                        border.width: 1
                        border.color: VkTheme.palette.outlineVariant
                        Column {
                            id: emptyColumn
                            anchors.centerIn: parent
                            width: parent.width - 32
                            spacing: 8
                            VkIcon {
                                anchors.horizontalCenter: parent.horizontalCenter
                                icon: "star_border"
                                size: 60
                                color: VkTheme.palette.onSurfaceVariant
                            }
                            Text {
                                width: parent.width
                                horizontalAlignment: Text.AlignHCenter
                                text: root.pageData.emptyHistoryTitle
                                textFormat: Text.PlainText
                                font.pixelSize: 15
                                font.weight: Font.DemiBold
                                color: VkTheme.palette.onSurface
                                wrapMode: Text.Wrap
                            }
                            Text {
                                width: parent.width
                                horizontalAlignment: Text.AlignHCenter
                                text: root.pageData.emptyHistoryHint
                                textFormat: Text.PlainText
                                font.pixelSize: 13
                                color: VkTheme.palette.onSurfaceVariant
                                wrapMode: Text.Wrap
                            }
                        }
                    }

                    // The rows in runs of `rowsPerRun`; a run is made when the end of those
                    // shown comes within a screen of the view, so a long history costs only
                    // what is scrolled to.
                    Repeater {
                        objectName: "vkModuleConfigAttemptRuns"
                        model: historyRuns
                        onItemAdded: function(index, item) {
                            item.width = Qt.binding(function() { return history.width; });
                            item.spacing = history.spacing;
                            item.firstRow = index * root.rowsPerRun;
                            item.rows = Qt.binding(function() {
                                return root.historyPhase === "list"
                                    ? root.attempts.slice(index * root.rowsPerRun, (index + 1) * root.rowsPerRun) : [];
                            });
                            item.durationLabel = Qt.binding(function() { return root.pageData.durationLabel; });
                            item.tapAction = Qt.binding(function() { return root.attemptTapAction; });
                        }
                        Column {
                            id: run
                            property var rows: []
                            property int firstRow: 0
                            property string durationLabel
                            property var tapAction: null

                            Repeater {
                                objectName: "vkModuleConfigAttempts"
                                model: run.rows
                                onItemAdded: function(index, item) {
                                    item.objectName = "vkAttemptTile_" + (run.firstRow + index);
                                    item.width = Qt.binding(function() { return run.width; });
                                    item.durationLabel = Qt.binding(function() { return run.durationLabel; });
                                    item.tapAction = Qt.binding(function() { return run.tapAction; });
                                }
                                AttemptTile {
                                    required property var modelData
                                    attempt: modelData
                                }
                            }
                        }
                    }
                }
            }
        }

        Item {
            objectName: "vkModuleConfigBottomBar"
            Layout.fillWidth: true
            Layout.preferredHeight: 80
            visible: root.phase === "content"

            VkPrimaryButton {
                objectName: "vkModuleConfigStart"
                anchors.centerIn: parent
                label: root.pageData.startLabel
                foregroundColor: VkTheme.palette.onPrimary
                onClicked: root.start(root.examMode)
            }
        }
    }
}
