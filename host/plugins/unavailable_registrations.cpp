#include "plugins/plugin_registrations.h"
#include "plugins/unavailable_plugins.h"

#include "vesk/platform/channels.h"

namespace vesk::host {

void registerRawSoundOutputPlugin(platform::PluginRegistrar &registrar)
{
    registrar.publish(platform::channels::rawSoundOutput, std::make_shared<UnavailableRawSoundOutputPlugin>());
}

void registerAudioRecordingPlugin(platform::PluginRegistrar &registrar)
{
    registrar.publish(platform::channels::audioRecording, std::make_shared<UnavailableAudioRecordingPlugin>());
}

} // namespace vesk::host
