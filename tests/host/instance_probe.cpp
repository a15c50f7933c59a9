// Kolvani's host around a stand-in App, launched by tst_single_instance: the real instance
// claim, window and plugins. The stand-in records in the real preferences store each start of
// App and each link it receives, says "ready" on its output once it runs, and quits on
// vesk://probe/quit.

#include "host_application.h"

#include "vesk/platform/app_links.h"
#include "vesk/platform/channels.h"
#include "vesk/platform/preferences.h"

#include <QCoreApplication>
#include <QGuiApplication>

#include <cstdio>

namespace {

using vesk::platform::PreferencesPlugin;

const QUrl quitLink(QStringLiteral("vesk://probe/quit"));

void append(PreferencesPlugin &preferences, const QString &key, const QString &value)
{
    auto list = preferences.getStringList(key).value_or(QStringList());
    list.append(value);
    preferences.setStringList(key, list);
}

int probeEntry(QQmlEngine *, QQuickWindow *, vesk::platform::PluginRegistry *registry)
{
    namespace channels = vesk::platform::channels;
    auto &preferences = registry->require<PreferencesPlugin>(channels::preferences);
    auto &links = registry->require<vesk::platform::AppLinksPlugin>(channels::appLinks);

    append(preferences, QStringLiteral("probe_starts"), QString::number(QCoreApplication::applicationPid()));
    const auto take = [&preferences](const QUrl &url) {
        if (url == quitLink)
            QMetaObject::invokeMethod(QCoreApplication::instance(), &QCoreApplication::quit, Qt::QueuedConnection);
        else
            append(preferences, QStringLiteral("probe_links"), url.toString());
    };
    if (const auto link = links.initialLink())
        take(*link);
    static auto subscription = links.onLink(take);

    std::fputs("ready\n", stdout);
    std::fflush(stdout);
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    QGuiApplication application(argc, argv);
    return vesk::host::runKolvani(application, [](QString *) { return &probeEntry; });
}
