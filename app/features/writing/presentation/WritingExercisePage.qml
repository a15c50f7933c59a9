pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import Vesk.Core
import Vesk.Ui
import Vesk.Writing
import Vesk.ProductTour

// The writing page of one Teil: the brief beside the text from 1024 px, or the two as pages to
// swipe (and tabs) below; timed, the minutes count down in the bar and the text is sent when they
// end. The floating button sends it; the page closes once the server accepted it. View-only
// shows the brief alone.
Rectangle {
    id: page
    objectName: "writingExercisePage"

    // The tour's stop on this page: the floating check button.
    ProductTourShowcaseStarter {
        id: tour
        routeName: "writingExercise"
        showcaseKeys: tour.active ? ["schreibenExercise"] : []
    }
    ProductTourFabShowcaseTarget {
        active: tour.active
        key: "schreibenExercise"
        item: fab
        title: qsTrId("productTourSchreibenExerciseTitle")
        description: qsTrId("productTourSchreibenExerciseDescription")
    }

    property string teilId
    property bool timed: false
    property bool viewOnly: false

    readonly property real layoutWidth: Window.width > 0 ? Window.width : width
    readonly property bool desktop: VkLayout.isDesktop(layoutWidth)
    readonly property real sidePadding: VkLayout.isMobile(layoutWidth) ? 16 : 24

    color: VkTheme.palette.scaffoldBackground

    WritingExerciseController {
        id: exercise
        teilId: page.teilId
        timed: page.timed
        viewOnly: page.viewOnly
    }

    Item {
        id: bar
        anchors { left: parent.left; right: parent.right; top: parent.top }
        height: 56

        VkTertiaryButton {
            id: leave
            objectName: "writingExerciseLeave"
            anchors.left: parent.left
            anchors.leftMargin: 4
            anchors.verticalCenter: parent.verticalCenter
            label: qsTrId("writingLeave")
            onClicked: {
                if (RootNavigator.router)
                    RootNavigator.router.pop();
            }
        }

        Text {
            id: title
            objectName: "writingExerciseTitle"
            anchors.verticalCenter: parent.verticalCenter
            x: exercise.countdownMode ? leave.x + leave.width + 8
                                      : Math.max(leave.x + leave.width + 8, (parent.width - width) / 2)
            width: Math.min(implicitWidth, parent.width - leave.width - 24
                                           - (exercise.countdownMode ? time.width + 16 : leave.width + 12))
            text: exercise.fixedTitle !== "" ? exercise.fixedTitle
                                             : VkTexts.text("writingTeilTitle", [exercise.teilNumber])
            textFormat: Text.PlainText
            elide: Text.ElideRight
            font.pixelSize: 18
            font.weight: Font.DemiBold
            color: VkTheme.palette.onSurface
        }

        Text {
            id: time
            objectName: "writingExerciseTime"
            visible: exercise.countdownMode
            anchors.right: parent.right
            anchors.rightMargin: 16
            anchors.verticalCenter: parent.verticalCenter
            text: exercise.timeText
            textFormat: Text.PlainText
            font.pixelSize: 18
            font.weight: Font.Bold
            color: VkTheme.palette.primary
        }

        Rectangle {
            anchors.bottom: parent.bottom
            width: parent.width
            height: 1
            color: VkTheme.palette.outlineVariant
        }
    }

    Item {
        id: body
        anchors { left: parent.left; right: parent.right; top: bar.bottom; bottom: parent.bottom }
        clip: true

        // Below 1024 px the brief and the editor are two pages, side by side off screen.
        readonly property bool paged: !page.viewOnly && !page.desktop
        readonly property real half: (width - 1) / 2
        readonly property real pagesTop: paged ? tabs.height : 0
        property int pageIndex: 0

        TabBar {
            id: tabs
            objectName: "writingExerciseTabs"
            visible: body.paged
            width: parent.width
            height: visible ? implicitHeight : 0
            z: 1
            currentIndex: body.pageIndex
            background: Rectangle {
                color: VkTheme.palette.scaffoldBackground
                Rectangle {
                    anchors.bottom: parent.bottom
                    width: parent.width
                    height: 1
                    color: VkTheme.palette.outlineVariant
                }
            }

            Repeater {
                model: [qsTrId("writingBriefTab"), qsTrId("writingTextTab")]

                TabButton {
                    id: tab
                    required property string modelData
                    required property int index
                    objectName: index === 0 ? "writingBriefTab" : "writingTextTab"
                    text: modelData
                    onClicked: body.pageIndex = index
                    contentItem: Text {
                        text: tab.text
                        textFormat: Text.PlainText
                        horizontalAlignment: Text.AlignHCenter
                        verticalAlignment: Text.AlignVCenter
                        elide: Text.ElideRight
                        font.pixelSize: 15
                        font.weight: tab.checked ? Font.DemiBold : Font.Normal
                        color: tab.checked ? VkTheme.palette.primary : VkTheme.palette.onSurfaceVariant
                    }
                    background: Rectangle {
                        color: "transparent"
                        Rectangle {
                            anchors.bottom: parent.bottom
                            width: parent.width
                            height: 3
                            visible: tab.checked
                            color: VkTheme.palette.primary
                        }
                    }
                }
            }
        }

        // A swipe turns the page.
        DragHandler {
            enabled: body.paged
            target: null
            xAxis.enabled: true
            yAxis.enabled: false
            onActiveChanged: {
                if (active)
                    return;
                if (translation.x < -48)
                    body.pageIndex = 1;
                else if (translation.x > 48)
                    body.pageIndex = 0;
            }
        }

        Item {
            id: briefArea
            objectName: "writingExerciseBriefArea"
            x: body.paged ? -body.pageIndex * body.width : 0
            y: body.pagesTop
            width: body.paged || page.viewOnly ? body.width : body.half
            height: body.height - body.pagesTop

            VkSpinner {
                objectName: "writingExerciseLoading"
                anchors.centerIn: parent
                width: 36
                height: 36
                visible: exercise.loading
                color: VkTheme.palette.primary
            }

            // The card's prompt, when the task cannot load.
            Flickable {
                objectName: "writingExercisePromptPanel"
                anchors.fill: parent
                anchors.margins: page.sidePadding
                visible: exercise.failed
                clip: true
                contentHeight: promptBox.height

                Rectangle {
                    id: promptBox
                    width: parent.width
                    height: promptText.implicitHeight + 32
                    radius: 12
                    color: "transparent"
                    border.width: 1
                    border.color: VkTheme.palette.outlineVariant

                    Text {
                        id: promptText
                        objectName: "writingExercisePrompt"
                        x: 16
                        y: 16
                        width: parent.width - 32
                        text: exercise.cardPrompt
                        textFormat: Text.PlainText
                        wrapMode: Text.Wrap
                        font.pixelSize: 15
                        color: VkTheme.palette.onSurfaceVariant
                    }
                }
            }

            WritingExamBriefPanel {
                objectName: "writingExerciseBrief"
                anchors.fill: parent
                visible: exercise.loaded
                brief: exercise.brief
                horizontalPadding: page.sidePadding
                // The last lines scroll clear of the floating button.
                bottomSpace: page.viewOnly ? 16 : 88
            }
        }

        Rectangle {
            objectName: "writingExerciseDivider"
            visible: !page.viewOnly && !body.paged
            x: body.half
            width: 1
            height: body.height
            color: VkTheme.palette.outlineVariant
        }

        Item {
            id: editorArea
            objectName: "writingExerciseEditorArea"
            visible: !page.viewOnly
            x: body.paged ? (1 - body.pageIndex) * body.width : body.half + 1
            y: body.pagesTop
            width: body.paged ? body.width : body.half
            height: body.height - body.pagesTop

            WritingTextPanel {
                objectName: "writingExerciseEditor"
                anchors.fill: parent
                anchors.margins: page.sidePadding
                // Room for the floating button below the text.
                anchors.bottomMargin: page.sidePadding + 72
                text: exercise.draft
                hintText: qsTrId("writingTextHint")
                onEdited: function(text) { exercise.draft = text; }
            }
        }
    }

    // The submit button.
    Rectangle {
        id: fab
        objectName: "writingExerciseSubmit"
        visible: !page.viewOnly
        enabled: !exercise.submitting && !exercise.gateRunning
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.margins: 16
        width: 56
        height: 56
        radius: 16
        color: enabled ? VkTheme.palette.primary : VkTheme.withAlpha(VkTheme.palette.onSurface, 0.12)
        Accessible.role: Accessible.Button
        Accessible.name: qsTrId("writingSubmit")

        VkIcon {
            anchors.centerIn: parent
            visible: !exercise.submitting
            icon: "check"
            size: 26
            color: VkTheme.palette.onPrimary
        }
        VkSpinner {
            anchors.centerIn: parent
            visible: exercise.submitting
            width: 22
            height: 22
            color: VkTheme.palette.onPrimary
        }

        HoverHandler {
            id: fabHover
        }
        TapHandler {
            onTapped: exercise.press()
        }
        ToolTip {
            visible: fabHover.hovered
            text: qsTrId("writingSubmit")
        }
    }
}
