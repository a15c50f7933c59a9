#include "host_application.h"
#include "main_engine_window.h"

#include <QGuiApplication>

int main(int argc, char **argv)
{
    QGuiApplication application(argc, argv);
    vesk::host::configureHostApplication(application);

    vesk::host::MainEngineWindow window;
    if (!window.awake()) {
        qCritical().noquote() << "Kolvani could not start:" << window.lastError();
        return 1;
    }
    window.show();
    return application.exec();
}
