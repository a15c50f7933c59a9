/*
 * Declares one free function per plugin, all with the same signature, so that code registering
 * them needs no plugin's class header. Each function must have exactly one definition among the
 * sources linked together.
 */
#pragma once

#include "vesk/platform/plugin_registry.h"

// The registration entry of every native plugin. Each publishes its channel through the
// registrar it is given.
namespace vesk::host {

void registerAppLinksPlugin(platform::PluginRegistrar &registrar);
// Publishing creates just the lazy wrapper, so a library that cannot be opened shows up at the
// first sound, not here.
void registerAudioPlaybackPlugin(platform::PluginRegistrar &registrar);
void registerConnectivityPlugin(platform::PluginRegistrar &registrar);
void registerAnalyticsPlugin(platform::PluginRegistrar &registrar);
void registerAnalyticsCorePlugin(platform::PluginRegistrar &registrar);
void registerRawSoundOutputPlugin(platform::PluginRegistrar &registrar);
// Likewise returns without opening the store; a load failure surfaces at the first key access.
void registerSecureStorePlugin(platform::PluginRegistrar &registrar);
void registerTextToSpeechPlugin(platform::PluginRegistrar &registrar);
void registerWebRtcPlugin(platform::PluginRegistrar &registrar);
void registerAppDirectoriesPlugin(platform::PluginRegistrar &registrar);
void registerAudioRecordingPlugin(platform::PluginRegistrar &registrar);
void registerPreferencesPlugin(platform::PluginRegistrar &registrar);
void registerSpeechToTextPlugin(platform::PluginRegistrar &registrar);
void registerUrlOpeningPlugin(platform::PluginRegistrar &registrar);

} // namespace vesk::host
