/*
 * Holds the place of the WebRTC plugin and loads it when a connection, media capture, camera
 * switch or speakerphone change is first requested. Each call goes through plugin(), which tries
 * the loader once and throws with the saved reason if there is no plugin. The three coroutines let
 * that exception through to the awaiting caller, while the speakerphone call turns it into false.
 */
#include "plugins/lazy_webrtc_plugin.h"

#include "plugins/host_library.h"

#include "vesk/platform/channels.h"

namespace vesk::host {

LazyWebRtcPlugin::LazyWebRtcPlugin(Loader loader)
    : m_loader(std::move(loader))
{
}

platform::WebRtcPlugin &LazyWebRtcPlugin::plugin()
{
    if (!m_tried) {
        m_tried = true;
        // A null loader is treated as a failed load, because calling an empty std::function would
        // throw std::bad_function_call instead.
        m_plugin = m_loader ? m_loader(&m_loadError) : nullptr;
        if (!m_plugin && m_loadError.isEmpty())
            m_loadError = QStringLiteral("no WebRTC plugin");
    }
    if (!m_plugin)
        throw platform::PluginUnavailableError(platform::channels::webRtc, m_loadError);
    return *m_plugin;
}

QCoro::Task<std::shared_ptr<platform::WebRtcPeerConnection>> LazyWebRtcPlugin::createPeerConnection(
    QVariantMap configuration)
{
    co_return co_await plugin().createPeerConnection(std::move(configuration));
}

QCoro::Task<std::shared_ptr<platform::WebRtcMediaStream>> LazyWebRtcPlugin::getUserMedia(
    platform::WebRtcMediaConstraints constraints)
{
    co_return co_await plugin().getUserMedia(std::move(constraints));
}

QCoro::Task<void> LazyWebRtcPlugin::switchCamera(std::shared_ptr<platform::WebRtcTrack> videoTrack)
{
    co_await plugin().switchCamera(std::move(videoTrack));
}

bool LazyWebRtcPlugin::setSpeakerphoneEnabled(bool enabled)
{
    // This call may be the one that loads the library. Exceptions of other types still pass to the
    // caller.
    try {
        return plugin().setSpeakerphoneEnabled(enabled);
    } catch (const platform::PluginUnavailableError &) {
        return false;
    }
}

LazyWebRtcPlugin::Loader webRtcLibraryLoader()
{
    return [](QString *error) -> std::unique_ptr<platform::WebRtcPlugin> {
        using Entry = platform::WebRtcPlugin *(*)();
        QString failure;
        if (auto entry = reinterpret_cast<Entry>(mediaLibraryEntry("vesk_media_webrtc", &failure)))
            return std::unique_ptr<platform::WebRtcPlugin>(entry());
        if (error)
            *error = QStringLiteral("the WebRTC plugin could not be loaded: %1").arg(failure);
        return nullptr;
    };
}

} // namespace vesk::host
