#include "plugins/plugin_registrations.h"
#include "plugins/unavailable_plugins.h"

#include "vesk/platform/channels.h"

namespace vesk::host {

void registerRawSoundOutputPlugin(platform::PluginRegistrar &registrar)
{
    registrar.publish(platform::channels::rawSoundOutput, std::make_shared<UnavailableRawSoundOutputPlugin>());
}

void registerTextToSpeechPlugin(platform::PluginRegistrar &registrar)
{
    registrar.publish(platform::channels::textToSpeech, std::make_shared<UnavailableTextToSpeechPlugin>());
}

void registerWebRtcPlugin(platform::PluginRegistrar &registrar)
{
    registrar.publish(platform::channels::webRtc, std::make_shared<UnavailableWebRtcPlugin>());
}

void registerAudioRecordingPlugin(platform::PluginRegistrar &registrar)
{
    registrar.publish(platform::channels::audioRecording, std::make_shared<UnavailableAudioRecordingPlugin>());
}

void registerSpeechToTextPlugin(platform::PluginRegistrar &registrar)
{
    registrar.publish(platform::channels::speechToText, std::make_shared<UnavailableSpeechToTextPlugin>());
}

} // namespace vesk::host
