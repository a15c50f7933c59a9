#pragma once

#include "engine_view_controller.h"

#include "vesk/platform/listeners.h"

#include <QQuickWindow>
#include <QRect>

class QScreen;

namespace vesk::host {

// What the window starts with: its title, frame and smallest size.
struct MainWindowDescription {
    QString title = QStringLiteral("Kolvani");
    QRect frame{80, 60, 1280, 800};
    QSize minimumSize{360, 560};
};

// The default description with its frame fitted into, and centred on, `screen`'s free area.
[[nodiscard]] MainWindowDescription mainWindowDescriptionFor(const QScreen *screen);

// The main window. awake() builds its content once: the engine's controller, the plugin
// registrations, then App. A later launch handed over to this instance brings it to the front.
class MainEngineWindow : public QQuickWindow {
    Q_OBJECT
public:
    explicit MainEngineWindow(const MainWindowDescription &description = {}, AppLoader loader = {});
    ~MainEngineWindow() override;

    // Answers false when App could not start; lastError() says why.
    bool awake();

    [[nodiscard]] EngineViewController *contentViewController() const { return m_controller; }
    [[nodiscard]] const QString &lastError() const { return m_lastError; }

    // Shown, no longer minimised, raised and asked to take the focus.
    void bringToFront();

private:
    void setContentViewController(EngineViewController *controller);

    AppLoader m_loader;
    EngineViewController *m_controller = nullptr;
    QString m_lastError;
    bool m_awake = false;
    platform::Subscription m_handOvers;
};

} // namespace vesk::host
