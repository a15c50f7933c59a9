#pragma once

class QQmlEngine;
class QQuickWindow;

namespace vesk::platform {

class PluginRegistry;

// The one C entry that libApp exports. The host calls it once its window, engine and
// plugin registry exist; it answers 0 when the application's root page is on screen.
using AppEntryFunction = int (*)(QQmlEngine *engine, QQuickWindow *window, PluginRegistry *registry);
inline constexpr const char *appEntrySymbol = "vesk_app_main";
inline constexpr const char *appLibraryName = "App";

} // namespace vesk::platform
