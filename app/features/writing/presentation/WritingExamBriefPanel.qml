pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import Vesk.Core
import Vesk.Ui

// The task of a writing Teil, scrolling: intro, the stimulus as a letter, instructions, the
// numbered Leitpunkte, the closing reminder and, after a preparation, its checklist. `brief` is
// what writingBriefContent gives (the page's controller, or the exam day's); every text comes
// from the backend and shows as plain text.
Flickable {
    id: root

    property var brief: ({})
    property real horizontalPadding: 16
    // Room below the last line.
    property real bottomSpace: 16

    readonly property color textColor: VkTheme.palette.onSurfaceVariant
    readonly property bool hasBrief: root.brief !== undefined && root.brief !== null

    function part(name) {
        return root.hasBrief && root.brief[name] !== undefined ? root.brief[name] : "";
    }
    function list(name) {
        return root.hasBrief && root.brief[name] ? root.brief[name] : [];
    }

    clip: true
    contentWidth: width
    contentHeight: column.height + 16 + root.bottomSpace
    boundsBehavior: Flickable.StopAtBounds
    ScrollBar.vertical: ScrollBar { }

    component BriefText: Text {
        width: parent ? parent.width : 0
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        lineHeight: 1.4
        font.pixelSize: 15
        color: VkTheme.palette.onSurfaceVariant
    }

    Column {
        id: column
        x: root.horizontalPadding
        y: 16
        width: root.width - 2 * root.horizontalPadding

        BriefText {
            objectName: "writingBriefIntro"
            visible: text !== ""
            text: root.part("intro")
            bottomPadding: 8
        }

        Item {
            objectName: "writingBriefStimulus"
            visible: root.part("hasStimulus") === true
            width: parent.width
            height: visible ? letter.implicitHeight + 16 : 0

            VkExamLetterDocument {
                id: letter
                width: parent.width

                Column {
                    width: parent ? parent.width : 0
                    spacing: 0

                    BriefText {
                        objectName: "writingStimulusHeading"
                        visible: text !== ""
                        text: root.part("stimulusHeading")
                        font.weight: Font.DemiBold
                        color: VkTheme.palette.onSurface
                    }
                    BriefText {
                        objectName: "writingStimulusBody"
                        visible: text !== ""
                        text: root.part("stimulusBody")
                        topPadding: 4
                    }
                    Column {
                        visible: root.list("stimulusFeatures").length > 0
                        width: parent.width
                        topPadding: 8
                        Repeater {
                            model: root.list("stimulusFeatures")
                            BriefText {
                                required property string modelData
                                text: modelData
                            }
                        }
                    }
                    BriefText {
                        objectName: "writingStimulusCallToAction"
                        visible: text !== ""
                        text: root.part("stimulusCallToAction")
                        topPadding: 8
                    }
                    Column {
                        objectName: "writingStimulusContact"
                        visible: root.part("hasContact") === true
                        width: parent.width
                        topPadding: 8
                        BriefText {
                            visible: text !== ""
                            text: root.part("contactName")
                        }
                        Repeater {
                            model: root.list("contactLines")
                            BriefText {
                                required property string modelData
                                text: modelData
                            }
                        }
                    }
                }
            }
        }

        BriefText {
            objectName: "writingBriefInstructions"
            visible: text !== ""
            text: root.part("instructions")
            bottomPadding: 8
        }

        Column {
            objectName: "writingBriefPoints"
            visible: root.list("numberedPoints").length > 0
            width: parent.width
            bottomPadding: 8
            Repeater {
                model: root.list("numberedPoints")
                BriefText {
                    required property string modelData
                    objectName: "writingBriefPoint"
                    text: modelData
                    bottomPadding: 8
                }
            }
        }

        BriefText {
            objectName: "writingBriefClosingReminder"
            visible: text !== ""
            text: root.part("closingReminder")
            font.italic: true
            color: VkTheme.withAlpha(root.textColor, 0.75)
            bottomPadding: 8
        }

        Column {
            objectName: "writingBriefChecklist"
            visible: root.list("checklist").length > 0
            width: parent.width
            topPadding: 16
            Repeater {
                model: root.list("checklist")
                BriefText {
                    required property string modelData
                    text: modelData
                    bottomPadding: 4
                }
            }
        }

        BriefText {
            objectName: "writingBriefFallback"
            visible: text !== ""
            text: root.part("fallback")
        }
    }
}
