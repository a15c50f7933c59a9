#include "main_engine_window.h"

#include "first_frame_gate.h"
#include "generated_plugin_registrant.h"
#include "plugins/app_links_plugin.h"

#include "vesk/platform/channels.h"

#include <QCoreApplication>
#include <QQuickItem>
#include <QScreen>

namespace vesk::host {

MainWindowDescription mainWindowDescriptionFor(const QScreen *screen)
{
    MainWindowDescription description;
    if (!screen)
        return description;
    const QRect available = screen->availableGeometry();
    const QSize size = description.frame.size().boundedTo(available.size()).expandedTo(description.minimumSize);
    description.frame = QRect(QPoint(0, 0), size);
    description.frame.moveCenter(available.center());
    return description;
}

MainEngineWindow::MainEngineWindow(const MainWindowDescription &description, AppLoader loader)
    : m_loader(loader ? std::move(loader) : libraryAppLoader(QCoreApplication::applicationDirPath()))
{
    setTitle(description.title);
    setGeometry(description.frame);
    setMinimumSize(description.minimumSize);
    FirstFrameGate::instance().holdUntilFirstFrame(this);
}

MainEngineWindow::~MainEngineWindow()
{
    // App's items live in this window's scene: remove them before the engine goes away.
    const auto children = contentItem()->childItems();
    for (auto *child : children)
        delete child;
    // What those items let go goes while the engine and the plugins still exist; the controller
    // then takes down the engine, what that let go, and the plugins, in that order.
    deleteReleasedObjects();
    delete m_controller;
    // And what the plugins let go as they went.
    deleteReleasedObjects();
}

bool MainEngineWindow::awake()
{
    if (m_awake)
        return m_lastError.isEmpty();
    m_awake = true;

    auto *controller = new EngineViewController(m_loader);
    setContentViewController(controller);
    RegisterGeneratedPlugins(controller->registry());
    if (auto *links = controller->registry().find<LocalAppLinksPlugin>(platform::channels::appLinks))
        m_handOvers = links->onHandOver([this] { bringToFront(); });

    const QRect frame = geometry();
    const bool started = controller->runApp(this, &m_lastError);
    // App's content may size the window to its liking; the frame stays the host's.
    setGeometry(frame);
    if (!started)
        return false;
    m_lastError.clear();
    return true;
}

void MainEngineWindow::bringToFront()
{
    setWindowStates(windowStates() & ~Qt::WindowMinimized);
    show();
    raise();
    requestActivate();
}

void MainEngineWindow::setContentViewController(EngineViewController *controller)
{
    m_controller = controller;
}

} // namespace vesk::host
