#pragma once

#include "vesk/platform/app_entry.h"
#include "vesk/platform/plugin_registry.h"

#include <QObject>
#include <QQmlEngine>
#include <QString>

#include <functional>
#include <memory>

class QQuickWindow;

namespace vesk::host {

// Finds App's entry; the default loads libApp beside the executable with QLibrary.
// Answers nullptr (and a reason) when the library or its entry is missing.
using AppLoader = std::function<platform::AppEntryFunction(QString *error)>;
[[nodiscard]] AppLoader libraryAppLoader(const QString &directory);

// Deletes what was let go for later deletion (deleteLater), unless an event loop runs to do it.
// A view whose items are deleted hands its delegates to the application object and deletes them
// later; at the program's end no loop runs that deletion, and they would die with the application
// object, after the plugins their pages hold and the font database their texts ask.
void deleteReleasedObjects();

// The UI engine's controller: owns the QML engine and the registry that keeps the plugin
// registrations, and starts App in a window. It tears them down in that order: the engine with
// App's objects, then whatever they let go for later, and the plugins last, so that nothing that
// holds a plugin outlives it.
class EngineViewController : public QObject {
    Q_OBJECT
public:
    explicit EngineViewController(AppLoader loader, QObject *parent = nullptr);
    ~EngineViewController() override;

    [[nodiscard]] QQmlEngine &engine() { return *m_engine; }
    [[nodiscard]] platform::PluginRegistry &registry() { return m_registry; }

    // Loads App and runs its entry with this controller's engine and registry.
    // Answers false (and a reason) when App cannot be loaded or its root page fails.
    bool runApp(QQuickWindow *window, QString *error = nullptr);

private:
    AppLoader m_loader;
    platform::PluginRegistry m_registry;
    std::unique_ptr<QQmlEngine> m_engine;
};

} // namespace vesk::host
