// The floor under the app's start: the bare window (as kolvani_bench_bare shows it) plus what the
// app's first page needs around its first frame, through the host's own channels: the preferences
// database opened as the host opens it, the stored session read from the keyring, and, after the
// first frame, the connectivity probe's HTTPS request. What the app costs beyond this is its own.
//   kolvani_bench_floor [--size WxH] [--rest-ms N] [--idle-ms N]

#include "startup_probe.h"

#include "host_application.h"
#include "plugins/plugin_registrations.h"
#include "vesk/platform/channels.h"
#include "vesk/platform/connectivity.h"
#include "vesk/platform/preferences.h"
#include "vesk/platform/secure_store.h"

#include <QCoroTask>
#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QUrl>

#include <memory>
#include <optional>

using namespace vesk;

int main(int argc, char **argv)
{
    QGuiApplication application(argc, argv);
    host::configureHostApplication(application);
    const auto options = bench::probeOptionsFrom(QCoreApplication::arguments());

    platform::PluginRegistry registry;
    host::registerPreferencesPlugin(*registry.registrarForPlugin(QStringLiteral("PreferencesPlugin")));
    host::registerSecureStorePlugin(*registry.registrarForPlugin(QStringLiteral("SecureStorePlugin")));
    host::registerConnectivityPlugin(*registry.registrarForPlugin(QStringLiteral("ConnectivityPlugin")));
    // The first page depends on the device's state and on the stored session.
    (void)registry.find<platform::PreferencesPlugin>(platform::channels::preferences)
        ->getBool(QStringLiteral("start_seen"));
    auto *secure = registry.find<platform::SecureStorePlugin>(platform::channels::secureStore);
    std::optional<QCoro::Task<std::optional<QString>>> session;
    if (secure)
        session.emplace(secure->read(QStringLiteral("user_token")));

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

    // The connectivity probe's request, once the first frame is shown.
    std::optional<QCoro::Task<bool>> probe;
    auto *connectivity = registry.find<platform::ConnectivityPlugin>(platform::channels::connectivity);
    QObject::connect(&window, &QQuickWindow::frameSwapped, &window, [&] {
        if (probe || !connectivity)
            return;
        platform::ConnectivityProbe request;
        request.url = QUrl(QStringLiteral(KOLVANI_CONNECTIVITY_PROBE_URL));
        probe.emplace(connectivity->probe(request));
    });
    const int status = bench::runStartupProbe(application, window, options);
    root.reset(); // before the engine
    return status;
}
