#include "plugins/unavailable_plugins.h"

#include "vesk/platform/channels.h"

namespace vesk::host {

namespace {
[[noreturn]] void unavailable(const QString &channel)
{
    throw platform::PluginUnavailableError(channel, QStringLiteral("not available on this platform yet"));
}
} // namespace

void UnavailableRawSoundOutputPlugin::start(int, int)
{
    unavailable(platform::channels::rawSoundOutput);
}
void UnavailableRawSoundOutputPlugin::feed(const QByteArray &)
{
    unavailable(platform::channels::rawSoundOutput);
}
void UnavailableRawSoundOutputPlugin::stop()
{
    unavailable(platform::channels::rawSoundOutput);
}

QCoro::Task<void> UnavailableAudioRecordingPlugin::start(QString)
{
    unavailable(platform::channels::audioRecording);
    co_return;
}
QCoro::Task<QString> UnavailableAudioRecordingPlugin::stop()
{
    unavailable(platform::channels::audioRecording);
    co_return QString();
}

} // namespace vesk::host
