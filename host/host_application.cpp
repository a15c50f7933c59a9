#include "host_application.h"

#include "main_engine_window.h"
#include "single_instance.h"
#ifdef VESK_TEST_DRIVE
#include "testing/test_drive.h"
#endif

#include <QDebug>
#include <QGuiApplication>

namespace vesk::host {

void configureHostApplication(QGuiApplication &application)
{
    QCoreApplication::setOrganizationName(QStringLiteral("Kolvani"));
    QCoreApplication::setOrganizationDomain(QStringLiteral("kolvani.app"));
    QCoreApplication::setApplicationName(QStringLiteral("Kolvani"));
    QGuiApplication::setApplicationDisplayName(QStringLiteral("Kolvani"));
    QGuiApplication::setDesktopFileName(QStringLiteral("kolvani"));
    application.setQuitOnLastWindowClosed(true);
}

int runKolvani(QGuiApplication &application, AppLoader loader)
{
    configureHostApplication(application);

    SingleInstance instance;
    switch (instance.claim(QCoreApplication::arguments())) {
    case SingleInstance::Role::primary:
        break;
    case SingleInstance::Role::handedOver:
        return 0;
    case SingleInstance::Role::unanswered:
        qCritical().noquote() << "Kolvani is already running but does not answer; close it and try again.";
        return 1;
    }

    MainEngineWindow window(mainWindowDescriptionFor(QGuiApplication::primaryScreen()), std::move(loader));
    if (!window.awake()) {
        qCritical().noquote() << "Kolvani could not start:" << window.lastError();
        return 1;
    }
    window.show();
#ifdef VESK_TEST_DRIVE
    const auto drive = TestDrive::fromEnvironment(window, window.contentViewController()->engine());
#endif
    return QGuiApplication::exec();
}

} // namespace vesk::host
