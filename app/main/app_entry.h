#pragma once

#include "core/plugins/plugin_access.h"
#include "vesk/platform/app_entry.h"
#include "vesk/platform/plugin_registry.h"

#define VESK_APP_EXPORT __attribute__((visibility("default")))

class QQmlEngine;
class QQuickWindow;

namespace vesk {

// Makes App's QML module importable in `engine`. The entry calls it; tests and the page
// harness call it for their own engines (which also keeps libApp linked under --as-needed).
VESK_APP_EXPORT void setupQmlEngine(QQmlEngine *engine);

} // namespace vesk

extern "C" VESK_APP_EXPORT int vesk_app_main(
    QQmlEngine *engine, QQuickWindow *window, vesk::platform::PluginRegistry *registry);
