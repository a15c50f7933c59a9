#include "host_application.h"
#include "main_engine_window.h"
#include "plugins/app_links_plugin.h"

#include <QGuiApplication>

int main(int argc, char **argv)
{
    QGuiApplication application(argc, argv);
    vesk::host::configureHostApplication(application);

    // A link opened while Kolvani runs goes to the running window instead of a second one.
    if (vesk::host::forwardLinkToRunningInstance(QCoreApplication::arguments()))
        return 0;

    vesk::host::MainEngineWindow window(vesk::host::mainWindowDescriptionFor(QGuiApplication::primaryScreen()));
    if (!window.awake()) {
        qCritical().noquote() << "Kolvani could not start:" << window.lastError();
        return 1;
    }
    window.show();
    return application.exec();
}
