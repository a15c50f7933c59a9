import QtQuick
import Vesk.Core
import Vesk.Ui
import Vesk.Onboarding

// The sign-in landing page ("/"): a short greeting and the way to the sign-in page. Wide
// (landscape, from 1024): the brand panel beside the words; narrow: the sign-in frame with the
// hero above them.
Item {
    id: page
    objectName: "onboardingPage"

    readonly property bool wide: AuthOrbitalMotion.useWideSplit(width, height)

    Component {
        id: wideBody

        Item {
            Row {
                anchors.fill: parent

                VkWideBrandLeftPanel {
                    objectName: "onboarding_wide_split_left"
                    width: parent.width * 5 / 11
                    height: parent.height
                }
                VkAuthSplitRightPane {
                    objectName: "onboarding_wide_split_right"
                    width: parent.width - x
                    height: parent.height

                    OnboardingCopySection {
                        width: parent.width
                        wide: true
                    }
                }
            }
            VkAuthViewportSpotlight {
                anchors.fill: parent
                formRect: AuthOrbitalMotion.wideFormRect(width, height)
            }
        }
    }

    Component {
        id: phoneBody

        VkAuthLayout {
            OnboardingCopySection {
                width: parent.width
                wide: false
            }
        }
    }

    Loader {
        objectName: page.wide ? "onboardingWideBody" : "onboardingPhoneBody"
        anchors.fill: parent
        sourceComponent: page.wide ? wideBody : phoneBody
    }
}
