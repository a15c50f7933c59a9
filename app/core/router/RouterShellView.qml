import QtQuick
import QtQuick.Layouts
import Vesk.Core

// The shell: one stack per branch in an indexed stack. A branch's stack is created on its first
// visit and stays alive while hidden; pages inside the shell change without a transition.
Item {
    id: shellView

    property RouterShell shell
    property RouterViewModel viewModel
    property Component frame
    readonly property Item currentPageItem: {
        const loader = branchRepeater.count > 0 && shell ? branchRepeater.itemAt(shell.currentIndex) : null
        return loader && loader.item ? loader.item.currentPageItem : null
    }

    StackLayout {
        id: content
        objectName: "routerShellContent"
        anchors.fill: parent
        currentIndex: shellView.shell ? shellView.shell.currentIndex : 0

        Repeater {
            id: branchRepeater
            model: shellView.shell ? shellView.shell.branches : []

            delegate: Loader {
                id: branchLoader
                required property RouterBranch modelData
                active: modelData.built
                sourceComponent: RouterStackView {
                    animated: false
                }
                onLoaded: {
                    item.objectName = "routerBranchStack" + modelData.index
                    item.viewModel = Qt.binding(() => shellView.viewModel)
                    item.pages = Qt.binding(() => branchLoader.modelData.pages)
                }
            }
        }
    }

    Component.onCompleted: {
        if (frame) {
            const framed = frame.createObject(shellView, { shell: shellView.shell, content: content })
            if (framed)
                framed.anchors.fill = shellView
            else
                console.warn("Router: the shell frame could not be created")
        }
    }
}
