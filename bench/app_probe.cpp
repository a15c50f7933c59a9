// The app's start-up probe: the host's own start (as the Kolvani executable does it, App loaded
// from beside the executable), measured by the same probe as the bare window.
//   kolvani_bench_app [--intro-seen] [--size WxH] [--routes a,b] [--rest-ms N] [--idle-ms N]
// --intro-seen marks the first-run intro as seen on this device before the app starts.

#include "startup_probe.h"

#include "host_application.h"
#include "main_engine_window.h"
#include "plugins/plugin_registrations.h"
#include "vesk/platform/channels.h"
#include "vesk/platform/preferences.h"

#include <QGuiApplication>

#include <cstdio>

using namespace vesk;

int main(int argc, char **argv)
{
    QGuiApplication application(argc, argv);
    host::configureHostApplication(application);
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.contains(QStringLiteral("--intro-seen"))) {
        // The onboarding feature's device flag, written through the store the app opens too.
        platform::PluginRegistry registry;
        host::registerPreferencesPlugin(*registry.registrarForPlugin(QStringLiteral("preferences")));
        registry.find<platform::PreferencesPlugin>(platform::channels::preferences)
            ->setBool(QStringLiteral("start_seen"), true);
    }
    const auto options = bench::probeOptionsFrom(arguments);
    host::MainEngineWindow window(host::mainWindowDescriptionFor(QGuiApplication::primaryScreen()),
        host::libraryAppLoader(QCoreApplication::applicationDirPath()));
    if (!window.awake()) {
        std::fprintf(stderr, "the app did not start: %s\n", qPrintable(window.lastError()));
        return 1;
    }
    return bench::runStartupProbe(application, window, options);
}
