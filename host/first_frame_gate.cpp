#include "first_frame_gate.h"

#include <QQuickWindow>
#include <QTimer>

namespace vesk::host {

FirstFrameGate &FirstFrameGate::instance()
{
    static FirstFrameGate gate;
    return gate;
}

std::function<void()> FirstFrameGate::beginHold(std::chrono::milliseconds fallback)
{
    m_open = false;
    const quint64 hold = ++m_hold;
    auto release = [this, hold] {
        if (m_hold == hold)
            open();
    };
    QTimer::singleShot(fallback, this, release);
    return release;
}

void FirstFrameGate::hold(std::chrono::milliseconds fallback)
{
    beginHold(fallback);
}

void FirstFrameGate::holdUntilFirstFrame(QQuickWindow *window, std::chrono::milliseconds fallback)
{
    const auto release = beginHold(fallback);
    const auto once = Qt::ConnectionType(Qt::QueuedConnection | Qt::SingleShotConnection);
    // frameSwapped comes from the render thread with a threaded render loop: the work runs here.
    connect(window, &QQuickWindow::frameSwapped, this, release, once);
    connect(window, &QObject::destroyed, this, release, once);
}

void FirstFrameGate::whenOpen(std::function<void()> work)
{
    if (m_open)
        work();
    else
        m_waiting.push_back(std::move(work));
}

void FirstFrameGate::open()
{
    if (m_open)
        return;
    m_open = true;
    // Work may hold the gate again (a new window): what waits now runs, the rest waits anew.
    auto waiting = std::exchange(m_waiting, {});
    for (auto &work : waiting)
        work();
    Q_EMIT opened();
}

} // namespace vesk::host
