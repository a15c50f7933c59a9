#include "plugins/plugin_registrations.h"
#include "plugins/webrtc_plugin.h"

#include "vesk/platform/channels.h"

namespace vesk::host {

void registerWebRtcPlugin(platform::PluginRegistrar &registrar)
{
    registrar.publish(
        platform::channels::webRtc, std::make_shared<GstWebRtcPlugin>(GstWebRtcSettings::fromEnvironment()));
}

} // namespace vesk::host
