#include "plugins/lazy_webrtc_plugin.h"
#include "plugins/plugin_registrations.h"

#include "vesk/platform/channels.h"

namespace vesk::host {

void registerWebRtcPlugin(platform::PluginRegistrar &registrar)
{
    registrar.publish(platform::channels::webRtc, std::make_shared<LazyWebRtcPlugin>(webRtcLibraryLoader()));
}

} // namespace vesk::host
