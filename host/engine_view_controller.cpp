#include "engine_view_controller.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibrary>
#include <QQuickWindow>
#include <QThread>

namespace vesk::host {

AppLoader libraryAppLoader(const QString &directory)
{
    return [directory](QString *error) -> platform::AppEntryFunction {
        // Kept loaded for the life of the process: App's code runs until the program ends.
        auto *library = new QLibrary(QDir(directory).filePath(QString::fromLatin1(platform::appLibraryName)));
        if (!library->load()) {
            if (error)
                *error = library->errorString();
            delete library;
            return nullptr;
        }
        auto entry = reinterpret_cast<platform::AppEntryFunction>(library->resolve(platform::appEntrySymbol));
        if (!entry && error)
            *error = library->errorString();
        return entry;
    };
}

void deleteReleasedObjects()
{
    // Inside a running loop the loop deletes them itself, at the level they were let go at.
    if (QThread::currentThread()->loopLevel() == 0)
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

EngineViewController::EngineViewController(AppLoader loader, QObject *parent)
    : QObject(parent)
    , m_loader(std::move(loader))
    , m_engine(std::make_unique<QQmlEngine>())
{
}

// The engine goes first: QML objects and App's providers may still hold plugins. Items its
// teardown let go for later (a page's state with its player, say) go before the registry too.
EngineViewController::~EngineViewController()
{
    m_engine.reset();
    deleteReleasedObjects();
}

bool EngineViewController::runApp(QQuickWindow *window, QString *error)
{
    QString reason;
    auto entry = m_loader ? m_loader(&reason) : nullptr;
    if (!entry) {
        if (error)
            *error = QStringLiteral("App could not be loaded: %1").arg(reason);
        return false;
    }
    const int status = entry(m_engine.get(), window, &m_registry);
    if (status != 0 && error)
        *error = QStringLiteral("App's entry failed with status %1").arg(status);
    return status == 0;
}

} // namespace vesk::host
