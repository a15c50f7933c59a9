#pragma once

#include <QQuickItem>

namespace vesk::test {

// True once no page transition runs below `root`: a click during one lands where the page is not
// yet.
[[nodiscard]] inline bool pageSettled(QQuickItem *root)
{
    if (!root)
        return true;
    if (root->inherits("QQuickStackView") && root->property("busy").toBool())
        return false;
    const auto children = root->childItems();
    for (QQuickItem *child : children) {
        if (!pageSettled(child))
            return false;
    }
    return true;
}

} // namespace vesk::test
