pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls.Basic
import Vesk.Core
import Vesk.Ui
import Vesk.Writing
import Vesk.ExamDay

// The Schreiben block: the task beside the learner's text from 1024 px, else one of the two with
// a segmented switch (both stay built, so the text keeps its cursor). Every change of the text
// goes whole into the block session; once it takes no more writes the editor is read-only.
Item {
    id: root

    property var blockPage: null

    readonly property real layoutWidth: Window.width > 0 ? Window.width : width
    readonly property bool desktop: VkLayout.isDesktop(layoutWidth)
    readonly property real side: VkLayout.isMobile(layoutWidth) ? 16 : 24
    property int selectedPanel: 0

    ExamSchreibenBodyState {
        id: schreiben
        objectName: "examSchreibenBodyState"
        page: root.blockPage
    }

    Text {
        objectName: "examSchreibenFailed"
        anchors.centerIn: parent
        width: Math.min(parent.width - 48, 420)
        visible: schreiben.failed
        text: qsTrId("examDayPaperMissing")
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        horizontalAlignment: Text.AlignHCenter
        font.pixelSize: 16
        color: VkTheme.palette.onSurface
    }

    Row {
        id: segments
        objectName: "examSchreibenSegments"
        visible: !schreiben.failed && !root.desktop
        anchors.horizontalCenter: parent.horizontalCenter
        y: 8
        height: visible ? 40 : 0

        Repeater {
            model: [qsTrId("examDaySchreibenTask"), qsTrId("examDaySchreibenText")]
            delegate: Rectangle {
                id: segment
                required property string modelData
                required property int index
                objectName: "examSchreibenSegment_" + index
                width: Math.min((root.width - 32) / 2, Math.max(140, segmentLabel.implicitWidth + 32))
                height: 40
                color: root.selectedPanel === index ? VkTheme.palette.secondaryContainer : "transparent"
                border.width: 1
                border.color: VkTheme.palette.outline
                radius: 20

                Text {
                    id: segmentLabel
                    anchors.centerIn: parent
                    width: parent.width - 16
                    horizontalAlignment: Text.AlignHCenter
                    text: segment.modelData
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    font.pixelSize: 14
                    font.weight: Font.DemiBold
                    // The chosen segment's fill keeps its light tint in the dark theme too.
                    color: root.selectedPanel === segment.index ? VkTheme.palette.onSecondaryContainer
                                                                : VkTheme.palette.onSurface
                }
                MouseArea {
                    anchors.fill: parent
                    cursorShape: Qt.PointingHandCursor
                    onClicked: root.selectedPanel = segment.index
                }
            }
        }
    }

    Item {
        id: panels
        visible: !schreiben.failed
        anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
        anchors.top: root.desktop ? parent.top : segments.bottom
        anchors.topMargin: root.desktop ? 0 : 8

        WritingExamBriefPanel {
            objectName: "examSchreibenBrief"
            visible: root.desktop || root.selectedPanel === 0
            x: 0
            width: root.desktop ? parent.width / 2 : parent.width
            height: parent.height
            brief: schreiben.brief
            horizontalPadding: root.side
            bottomSpace: 88
        }
        Rectangle {
            visible: root.desktop
            x: parent.width / 2
            width: 1
            height: parent.height
            color: VkTheme.palette.outlineVariant
        }
        WritingTextPanel {
            id: editorPanel
            objectName: "examSchreibenEditor"
            visible: root.desktop || root.selectedPanel === 1
            x: root.desktop ? parent.width / 2 + 1 + root.side : root.side
            y: 8
            width: (root.desktop ? parent.width / 2 - 1 : parent.width) - 2 * root.side
            height: parent.height - 88
            text: schreiben.initialText
            hintText: qsTrId("examDaySchreibenHint")
            enabled: schreiben.writable
        }
        // Every change of the editor's own text, also one that brings back the panel's text (the
        // panel reports only those that differ from it); the session ignores what changes nothing.
        // Cursor and selection moves write nothing.
        Connections {
            target: editorPanel.editor
            function onTextChanged() { schreiben.setText(editorPanel.editor.text); }
        }
    }
}
