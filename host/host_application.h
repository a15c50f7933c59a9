#pragma once

#include "engine_view_controller.h"

class QGuiApplication;

namespace vesk::host {

// Names the application (which places its preferences and data folders) and ends the
// program when its last window closes.
void configureHostApplication(QGuiApplication &application);

// The whole program after the application object exists: the one instance of this user takes
// the main window and runs App in it (`loader` finds App; the default loads libApp beside the
// executable); a later launch hands itself over to that instance and ends. Answers the exit
// status.
[[nodiscard]] int runKolvani(QGuiApplication &application, AppLoader loader = {});

} // namespace vesk::host
