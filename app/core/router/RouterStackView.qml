import QtQuick
import QtQuick.Controls.Basic
import Vesk.Core

// One stack of RouterPages. Each change of `pages` is mirrored with the fewest StackView operations:
// pages kept at the bottom stay as they are, the rest is pushed, popped or replaced.
StackView {
    id: stack

    property var pages: []
    property bool animated: true
    property RouterViewModel viewModel
    property Component shellFrame
    // The top RouterPageHost, untyped: StackView knows its items only as Item.
    readonly property var currentHost: currentItem
    readonly property Item currentPageItem: currentHost ? currentHost.currentPageItem : null

    property var shownPages: []

    onPagesChanged: sync()
    Component.onCompleted: sync()

    Component {
        id: hostComponent
        RouterPageHost {}
    }

    function sync() {
        const next = []
        for (let i = 0; i < pages.length; ++i)
            next.push(pages[i])
        const old = shownPages
        let kept = 0
        while (kept < old.length && kept < next.length && old[kept] === next[kept])
            ++kept
        if (kept === old.length && kept === next.length)
            return
        shownPages = next

        const immediate = !animated || old.length === 0
        if (next.length === 0) {
            clear(StackView.Immediate)
            return
        }
        if (kept === next.length) {
            pop(get(kept - 1, StackView.ForceLoad), immediate ? StackView.Immediate : StackView.PopTransition)
            return
        }
        const args = []
        for (let i = kept; i < next.length; ++i)
            args.push(hostComponent, { page: next[i], viewModel: stack.viewModel, shellFrame: stack.shellFrame })
        if (kept === old.length) {
            args.push(immediate ? StackView.Immediate : StackView.PushTransition)
            push.apply(stack, args)
        } else {
            args.push(immediate ? StackView.Immediate : StackView.ReplaceTransition)
            // replace(target) replaces the target and everything above it.
            replace.apply(stack, [kept === 0 ? null : get(kept, StackView.ForceLoad)].concat(args))
        }
    }
}
