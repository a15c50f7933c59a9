#include "host_application.h"

#include <QGuiApplication>

int main(int argc, char **argv)
{
    QGuiApplication application(argc, argv);
    return vesk::host::runKolvani(application);
}
