import QtQuick
import Vesk.Core

// Shows a Router: the root pages in a StackView with the default transition, and the shell as one
// stack per branch, without transitions. The stacks live in C++; this view only follows them.
Item {
    id: view

    property Router router
    // The frame around the shell (sidebar, bars), supplied by the app. It is created with the
    // properties `shell` (RouterShell: currentIndex, location, goBranch) and `content`, the item that
    // holds the branch stacks; the frame puts `content` into its content area (content.parent = area).
    // Without a frame the content fills the shell.
    property Component shellFrame
    // The page on screen: the top page, or the top page of the shell's current branch.
    readonly property Item currentPageItem: rootStack.currentPageItem

    RouterViewModel {
        id: viewModel
        router: view.router
    }

    RouterStackView {
        id: rootStack
        objectName: "routerRootStack"
        anchors.fill: parent
        pages: view.router ? view.router.pages : []
        animated: true
        viewModel: viewModel
        shellFrame: view.shellFrame
    }
}
