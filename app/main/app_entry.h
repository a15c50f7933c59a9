#pragma once

#include "vesk/platform/app_entry.h"
#include "vesk/platform/plugin_registry.h"

#define VESK_APP_EXPORT __attribute__((visibility("default")))

class QQmlEngine;
class QQuickWindow;

namespace vesk {

// Makes App's QML module importable in `engine`. The entry calls it; tests and the page
// harness call it for their own engines (which also keeps libApp linked under --as-needed).
VESK_APP_EXPORT void setupQmlEngine(QQmlEngine *engine);

// The registry the host handed to the entry; tests install their own. Never null after the
// entry ran; App code reaches plugins only through it.
VESK_APP_EXPORT platform::PluginRegistry &pluginRegistry();
VESK_APP_EXPORT void setPluginRegistry(platform::PluginRegistry *registry);

} // namespace vesk

extern "C" VESK_APP_EXPORT int vesk_app_main(
    QQmlEngine *engine, QQuickWindow *window, vesk::platform::PluginRegistry *registry);
