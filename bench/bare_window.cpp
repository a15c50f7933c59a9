// The start-up baseline: a bare Qt Quick window in the app's style (a plain QQuickWindow with a
// QML engine and one Basic-style button), measured by the same probe. It links Qt Quick and
// nothing of the app, so what it maps and costs is Qt's alone.

#include "startup_probe.h"

#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>

#include <memory>

int main(int argc, char **argv)
{
    QGuiApplication application(argc, argv);
    const auto options = vesk::bench::probeOptionsFrom(QCoreApplication::arguments());
    QQuickWindow window;
    QQmlEngine engine;
    QQmlComponent component(&engine);
    component.setData("import QtQuick\nimport QtQuick.Controls.Basic\n"
                      "Item { anchors.fill: parent\n"
                      "  Button { anchors.centerIn: parent; text: \"Kolvani\" } }",
        QUrl());
    std::unique_ptr<QQuickItem> root(qobject_cast<QQuickItem *>(component.beginCreate(engine.rootContext())));
    if (!root)
        return 1;
    root->setParentItem(window.contentItem());
    component.completeCreate();
    const int status = vesk::bench::runStartupProbe(application, window, options);
    root.reset(); // before the engine
    return status;
}
