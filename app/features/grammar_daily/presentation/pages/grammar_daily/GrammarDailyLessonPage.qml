pragma ComponentBehavior: Bound

import QtQuick
import Vesk.Core
import Vesk.Ui
import Vesk.GrammarDaily

// The topic of the day as a lesson: day, title, the rule in the learner's language and in
// German, notes and examples under a header that collapses as the lesson scrolls, and one button
// that completes the lesson and leads on to the QCM levels.
Rectangle {
    id: page
    objectName: "grammarDailyLessonPage"

    readonly property real layoutWidth: Window.width > 0 ? Window.width : width
    readonly property real sideMargin: VkLayout.isMobile(layoutWidth) ? 16 : 24
    readonly property var topic: watch.value
    readonly property bool hasTopic: !watch.hasError && topic !== undefined && topic !== null
    readonly property real expandedHeaderHeight: 200
    readonly property real pinnedHeaderHeight: 56

    color: VkTheme.palette.scaffoldBackground

    ProviderWatch {
        id: watch
        provider: "grammarDailyTopic"
    }

    GrammarDailyLessonController {
        id: controller
    }

    VkSpinner {
        objectName: "grammarLessonLoading"
        visible: watch.loading && !page.hasTopic && !watch.hasError
        anchors.centerIn: parent
        width: 36
        height: 36
        strokeWidth: 3
        color: VkTheme.palette.primary
    }

    Item {
        anchors.fill: parent
        visible: watch.hasError && !watch.loading

        VkModuleAppBar {
            id: errorBar
            objectName: "grammarLessonErrorBar"
            width: parent.width
            onBack: GrammarDailyPages.go("grammarDaily")
        }
        VkEmptyStateBody {
            objectName: "grammarLessonError"
            anchors.top: errorBar.bottom
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            reason: EmptyStateReason.LoadFailed
            retryable: true
            onRetry: watch.refresh()
        }
    }

    VkScrollableContent {
        id: scroll
        objectName: "grammarLessonScroll"
        anchors.top: parent.top
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: bottomBar.top
        visible: page.hasTopic

        Column {
            width: scroll.width

            // Room for the header while it is expanded.
            Item {
                width: parent.width
                height: page.expandedHeaderHeight
            }

            Column {
                x: page.sideMargin
                width: parent.width - 2 * page.sideMargin
                topPadding: 20
                bottomPadding: 24
                spacing: 12

                Text {
                    objectName: "grammarLessonDay"
                    width: parent.width
                    text: qsTrId("grammarLessonDay").arg(page.topic ? page.topic.indexInEpoch : 0)
                    textFormat: Text.PlainText
                    font.pixelSize: 13
                    font.weight: Font.DemiBold
                    font.letterSpacing: 1.5
                    font.capitalization: Font.AllUppercase
                    color: VkTheme.palette.onSurfaceVariant
                    wrapMode: Text.Wrap
                }

                Text {
                    objectName: "grammarLessonTitle"
                    width: parent.width
                    text: page.topic ? page.topic.title : ""
                    textFormat: Text.PlainText
                    font.pixelSize: 26
                    font.weight: Font.Bold
                    color: VkTheme.palette.primary
                    wrapMode: Text.Wrap
                }

                GrammarLessonHeading {
                    objectName: "grammarLessonRuleHeading"
                    width: parent.width
                    visible: page.topic ? (page.topic.ruleFr !== "" || page.topic.ruleDe !== "") : false
                    text: qsTrId("grammarLessonRule")
                }

                GrammarMarkdownText {
                    objectName: "grammarLessonRule"
                    width: parent.width
                    visible: markdown !== ""
                    markdown: page.topic ? page.topic.ruleFr : ""
                }

                Item {
                    objectName: "grammarLessonRuleDe"
                    width: parent.width
                    visible: ruleDe.markdown !== ""
                    height: ruleDe.implicitHeight + 16

                    Rectangle {
                        width: 3
                        height: parent.height
                        radius: 1.5
                        color: VkTheme.palette.secondary
                    }
                    GrammarMarkdownText {
                        id: ruleDe
                        objectName: "grammarLessonRuleDeText"
                        x: 15
                        y: 8
                        width: parent.width - 15
                        markdown: page.topic ? page.topic.ruleDe : ""
                        font.pixelSize: 14
                        color: VkTheme.palette.onSurfaceVariant
                    }
                }

                GrammarLessonHeading {
                    objectName: "grammarLessonNotesHeading"
                    width: parent.width
                    visible: notes.visible
                    text: qsTrId("grammarLessonNotes")
                }

                GrammarMarkdownText {
                    id: notes
                    objectName: "grammarLessonNotes"
                    width: parent.width
                    visible: markdown.trim() !== ""
                    markdown: page.topic && page.topic.notes ? page.topic.notes : ""
                }

                GrammarLessonHeading {
                    objectName: "grammarLessonExamplesHeading"
                    width: parent.width
                    text: qsTrId("grammarLessonExamples")
                }

                Column {
                    id: examples
                    objectName: "grammarLessonExamples"
                    width: parent.width
                    spacing: 10

                    Repeater {
                        model: page.topic ? page.topic.examples : []

                        Column {
                            id: example
                            required property var modelData
                            required property int index
                            objectName: "grammarLessonExample_" + index
                            // Not the parent's: a delegate leaving the list has none.
                            width: examples.width
                            spacing: 4

                            Rectangle {
                                visible: example.index > 0
                                width: parent.width
                                height: 1
                                color: VkTheme.palette.outlineVariant
                            }
                            Text {
                                objectName: "grammarLessonExampleDe"
                                width: parent.width
                                topPadding: example.index > 0 ? 6 : 0
                                text: example.modelData.de
                                textFormat: Text.PlainText
                                font.pixelSize: 16
                                font.weight: Font.Medium
                                color: VkTheme.palette.onSurface
                                wrapMode: Text.Wrap
                            }
                            Text {
                                objectName: "grammarLessonExampleGloss"
                                width: parent.width
                                visible: text !== ""
                                text: example.modelData.gloss
                                textFormat: Text.PlainText
                                font.pixelSize: 14
                                color: VkTheme.palette.onSurfaceVariant
                                wrapMode: Text.Wrap
                            }
                        }
                    }
                }
            }
        }
    }

    // The header: the lesson's picture, 200 high at the top of the lesson, shrinking as it
    // scrolls until it stays pinned at the toolbar's height.
    Item {
        id: header
        objectName: "grammarLessonHeader"
        visible: page.hasTopic
        width: parent.width
        height: Math.max(page.pinnedHeaderHeight, page.expandedHeaderHeight - scroll.contentY)
        clip: true

        VkAppImage {
            anchors.fill: parent
            path: "assets/images/enrich/grammar_daily_heute.jpg"
            fallbackIcon: "spellcheck"
        }
        Rectangle {
            anchors.fill: parent
            gradient: Gradient {
                GradientStop {
                    position: 0
                    color: VkTheme.withAlpha(VkTheme.palette.primary, 0.12)
                }
                GradientStop {
                    position: 1
                    color: VkTheme.withAlpha(VkTheme.palette.surface, 0.95)
                }
            }
        }
        // The picture's light and dark parts both lie under the arrow: a disc of the surface
        // colour keeps it readable in either theme.
        Rectangle {
            objectName: "grammarLessonBackDisc"
            anchors.centerIn: back
            width: back.width + 4
            height: width
            radius: width / 2
            color: VkTheme.withAlpha(VkTheme.palette.surface, 0.85)
        }
        VkIcon {
            id: back
            objectName: "grammarLessonBack"
            anchors.left: parent.left
            anchors.leftMargin: 8
            y: (page.pinnedHeaderHeight - height) / 2
            icon: "arrow_back"
            size: 24
            color: VkTheme.palette.onSurface
            interactive: true
            tapAction: function() { GrammarDailyPages.go("grammarDaily"); }
            Accessible.name: "back"
        }
    }

    Rectangle {
        id: bottomBar
        objectName: "grammarLessonBottomBar"
        visible: page.hasTopic
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        height: visible ? continueButton.height + 24 : 0
        color: VkTheme.palette.surface

        Rectangle {
            width: parent.width
            height: 1
            color: VkTheme.palette.outlineVariant
        }

        VkPrimaryButton {
            id: continueButton
            objectName: "grammarLessonContinue"
            anchors.centerIn: parent
            readonly property bool completed: page.topic ? page.topic.lessonCompleted : false
            label: completed ? qsTrId("grammarLessonContinueExercises") : qsTrId("grammarLessonFinish")
            isLoading: controller.busy
            onClicked: controller.continueLesson(completed)
        }
    }
}
