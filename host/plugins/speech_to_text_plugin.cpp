#include "plugins/speech_to_text_plugin.h"

#include "plugins/plugin_registrations.h"

#include "vesk/platform/channels.h"

namespace vesk::host {

QCoro::Task<bool> SystemSpeechToTextPlugin::initialize(StatusHandler, ErrorHandler)
{
    co_return false;
}

bool SystemSpeechToTextPlugin::isAvailable() const
{
    return false;
}

QCoro::Task<QStringList> SystemSpeechToTextPlugin::localeIds()
{
    co_return QStringList();
}

QCoro::Task<void> SystemSpeechToTextPlugin::listen(platform::SpeechListenOptions, ResultHandler)
{
    throw platform::PluginUnavailableError(
        platform::channels::speechToText, QStringLiteral("no speech recogniser on this system"));
    co_return;
}

QCoro::Task<void> SystemSpeechToTextPlugin::stop()
{
    co_return; // nothing listens
}

void registerSpeechToTextPlugin(platform::PluginRegistrar &registrar)
{
    registrar.publish(platform::channels::speechToText, std::make_shared<SystemSpeechToTextPlugin>());
}

} // namespace vesk::host
