#pragma once

#include "vesk/platform/webrtc.h"

#include <functional>
#include <memory>

namespace vesk::host {

// The WebRTC channel as registered at start: it opens the plugin (in VeskMedia, with Qt
// Multimedia and GStreamer) at its first use, so a start without a call loads none of it.
class LazyWebRtcPlugin final : public platform::WebRtcPlugin {
public:
    // Makes the plugin, or answers null and why.
    using Loader = std::function<std::unique_ptr<platform::WebRtcPlugin>(QString *error)>;

    explicit LazyWebRtcPlugin(Loader loader);

    QCoro::Task<std::shared_ptr<platform::WebRtcPeerConnection>> createPeerConnection(
        QVariantMap configuration) override;
    QCoro::Task<std::shared_ptr<platform::WebRtcMediaStream>> getUserMedia(
        platform::WebRtcMediaConstraints constraints) override;
    QCoro::Task<void> switchCamera(std::shared_ptr<platform::WebRtcTrack> videoTrack) override;
    // False without the plugin: nothing is routed then.
    bool setSpeakerphoneEnabled(bool enabled) override;

    [[nodiscard]] bool isLoaded() const { return m_plugin != nullptr; }

private:
    // The plugin, made at the first call (asked for once); throws PluginUnavailableError when it
    // cannot be.
    platform::WebRtcPlugin &plugin();

    Loader m_loader;
    std::unique_ptr<platform::WebRtcPlugin> m_plugin;
    QString m_loadError;
    bool m_tried = false;
};

// Opens VeskMedia and makes its WebRTC plugin with the settings of the environment.
[[nodiscard]] LazyWebRtcPlugin::Loader webRtcLibraryLoader();

} // namespace vesk::host
