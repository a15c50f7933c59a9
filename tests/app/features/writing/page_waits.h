#pragma once

#include <QObject>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

namespace vesk::test {

// A pushed page slides in, and a stack view takes no taps while it moves a page; positioners lay
// out their items only when a frame is drawn. True once no stack view of the window is busy, the
// item stands at the window's left edge and a frame was drawn since.
inline bool standsStill(QQuickItem *item)
{
    if (!item || !item->window())
        return false;
    QQuickWindow *window = item->window();
    const bool still = QTest::qWaitFor(
        [item, window] {
            const auto items = window->contentItem()->findChildren<QQuickItem *>();
            for (const QQuickItem *candidate : items) {
                if (candidate->inherits("QQuickStackView") && candidate->property("busy").toBool())
                    return false;
            }
            return qFuzzyIsNull(item->mapToScene(QPointF()).x());
        },
        8000);
    int frames = 0;
    const auto counting = QObject::connect(window, &QQuickWindow::frameSwapped, [&frames] { ++frames; });
    window->update();
    const bool drawn = QTest::qWaitFor([&frames] { return frames > 0; }, 5000);
    QObject::disconnect(counting);
    return still && drawn;
}

} // namespace vesk::test
