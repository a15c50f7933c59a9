#pragma once

class QGuiApplication;

namespace vesk::host {

// Names the application (which places its preferences and data folders) and ends the
// program when its last window closes.
void configureHostApplication(QGuiApplication &application);

} // namespace vesk::host
