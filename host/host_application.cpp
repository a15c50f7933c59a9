#include "host_application.h"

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

} // namespace vesk::host
