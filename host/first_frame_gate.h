#pragma once

#include <QObject>

#include <chrono>
#include <functional>
#include <vector>

class QQuickWindow;

namespace vesk::host {

// Holds back start-up work that the first frame does not need (network probes, platform
// backends) until the main window has drawn its first frame. Open unless a window holds it, so
// code without a window (tests, tools) runs such work at once. A held gate opens by itself after
// `fallback`, so a window that never draws (hidden, failing) does not hold the work back for good.
class FirstFrameGate final : public QObject {
    Q_OBJECT
public:
    static FirstFrameGate &instance();

    [[nodiscard]] bool isOpen() const { return m_open; }
    // Closes the gate until `window` has swapped its next frame, is destroyed, or `fallback` passed.
    void holdUntilFirstFrame(QQuickWindow *window, std::chrono::milliseconds fallback = std::chrono::seconds(3));
    // Closes the gate until open() or `fallback` passed.
    void hold(std::chrono::milliseconds fallback);
    // Runs `work` now when open, otherwise on the GUI thread once the gate opens, in the order given.
    void whenOpen(std::function<void()> work);
    void open();

Q_SIGNALS:
    void opened();

private:
    FirstFrameGate() = default;
    // Closes the gate; the function answered opens it unless a later hold began meanwhile.
    std::function<void()> beginHold(std::chrono::milliseconds fallback);

    bool m_open = true;
    quint64 m_hold = 0; // a fallback of an earlier hold does not open a later one
    std::vector<std::function<void()>> m_waiting;
};

} // namespace vesk::host
