import QtQuick
import Vesk.Core

// Holds one page of a stack: creates the page's component with its properties, and hands on later
// property changes while the router keeps the page (same key). The shell's page holds the shell view.
Item {
    id: host

    property RouterPage page
    property RouterViewModel viewModel
    property Component shellFrame
    readonly property Item pageItem: d.item
    readonly property Item currentPageItem: d.item && d.isShell ? d.item.currentPageItem : d.item

    QtObject {
        id: d
        property var item: null
        property bool isShell: false
    }

    Component.onCompleted: {
        if (!page)
            return
        let item = null
        if (page.shell) {
            d.isShell = true
            // Loaded at run time: the shell view holds stacks of hosts, a cycle the type loader cannot take.
            const shellView = viewModel ? viewModel.component(Qt.resolvedUrl("RouterShellView.qml")) : null
            item = shellView ? shellView.createObject(host, { shell: page.shell, viewModel: host.viewModel, frame: host.shellFrame }) : null
        } else {
            const component = viewModel ? viewModel.component(page.component) : null
            item = component ? component.createObject(host, page.properties) : null
            if (!item)
                console.warn("Router: page", page.component, "could not be created")
        }
        if (item)
            item.anchors.fill = host
        d.item = item
    }

    Connections {
        target: host.page
        function onPropertiesChanged() {
            if (!d.item || d.isShell)
                return
            const properties = host.page.properties
            for (const name in properties)
                d.item[name] = properties[name]
        }
    }
}
