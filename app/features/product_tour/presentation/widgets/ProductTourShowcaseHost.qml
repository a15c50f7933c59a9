import QtQuick
import Vesk.Core
import Vesk.Ui
import Vesk.ProductTour

// The signed-in shell inside the tour's host: the one overlay over it, registered for the tour,
// which opens each step's page and resets the shell when the tour ends. The router creates it as
// the shell's frame, with the shell's navigation handle and its content.
Item {
    id: host
    objectName: "productTourShowcaseHost"

    property RouterShell shell
    property Item content

    VkAppShell {
        anchors.fill: parent
        shell: host.shell
        content: host.content
    }

    ProductTourShowcaseView {
        id: showcase
        objectName: "productTourShowcaseView"
    }

    ProductTourShowcaseHostController {
        id: controller
        objectName: "productTourShowcaseHostController"
        view: showcase
    }

    ProductTourShowcaseOverlay {
        anchors.fill: parent
        view: showcase
    }

    // A running tour must always show where it stands and how to leave: when its step has put
    // nothing on the overlay for a while, the step's tooltip shows on its own.
    Timer {
        objectName: "productTourStepWithoutTarget"
        interval: 1500
        running: controller.active && !showcase.running
        onTriggered: controller.showStepWithoutTarget()
    }
}
