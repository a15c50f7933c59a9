import QtQuick
import Vesk.Core
import Vesk.Ui
import Vesk.Onboarding

// The landing page's words and its one button to the sign-in page. The texts fade in and rise
// during the first 45 % of a 560 ms run, the button during the second half; under reduced
// motion everything stands at once. Start-aligned in the wide layout, centred otherwise.
Item {
    id: root

    property bool wide: false
    property bool reduceMotion: AuthMotion.reduced
    property real progress: 0
    // From 520 wide the button fills the width; narrower it is as wide as its label.
    readonly property bool ctaRowLayout: width >= 520
    readonly property real textsShown: AppPurposeVisuals.easedShare(progress, 0, 0.45)
    readonly property real buttonShown: AppPurposeVisuals.easedShare(progress, 0.5, 1)
    readonly property int textAlignment: wide ? Text.AlignLeft : Text.AlignHCenter

    implicitHeight: column.implicitHeight
    height: implicitHeight

    NumberAnimation {
        id: run
        target: root
        property: "progress"
        from: 0
        to: 1
        duration: 560
    }
    // Starts after the first frame.
    Timer {
        interval: 0
        running: true
        onTriggered: {
            if (root.reduceMotion)
                root.progress = 1;
            else
                run.start();
        }
    }

    Column {
        id: column
        width: root.width
        spacing: 24

        Column {
            id: texts
            objectName: "onboardingCopyTexts"
            width: parent.width
            spacing: 12
            opacity: root.textsShown
            transform: Translate { y: (1 - root.textsShown) * 0.06 * texts.height }

            Text {
                objectName: "onboardingHeadline"
                width: parent.width
                text: qsTrId("onboardingHeadline")
                textFormat: Text.PlainText
                horizontalAlignment: root.textAlignment
                wrapMode: Text.Wrap
                font.pixelSize: root.wide ? 40 : 32
                font.weight: Font.Bold
                color: VkTheme.palette.primary
            }
            Text {
                objectName: "onboardingSubtitle"
                width: parent.width
                text: qsTrId("onboardingSubtitle")
                textFormat: Text.PlainText
                horizontalAlignment: root.textAlignment
                wrapMode: Text.Wrap
                font.pixelSize: 22
                font.weight: Font.DemiBold
                color: VkTheme.palette.onSurface
            }
            Text {
                objectName: "onboardingBody"
                width: parent.width
                text: qsTrId("onboardingBody")
                textFormat: Text.PlainText
                horizontalAlignment: root.textAlignment
                wrapMode: Text.Wrap
                font.pixelSize: root.wide ? 18 : 16
                lineHeight: 1.3
                color: VkTheme.palette.onSurfaceVariant
            }
        }

        Item {
            id: actions
            objectName: "onboardingCopyActions"
            width: parent.width
            height: signIn.height
            opacity: root.buttonShown
            transform: Translate { y: (1 - root.buttonShown) * 0.05 * actions.height }

            VkPrimaryButton {
                id: signIn
                objectName: "onboardingSignIn"
                label: qsTrId("onboardingSignIn")
                compact: !root.ctaRowLayout
                width: root.ctaRowLayout ? parent.width : Math.min(implicitWidth, parent.width)
                x: root.ctaRowLayout || root.wide ? 0 : (parent.width - width) / 2
                onClicked: RootNavigator.router.goNamed("login")
            }
        }
    }
}
