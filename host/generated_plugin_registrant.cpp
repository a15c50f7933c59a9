#include "generated_plugin_registrant.h"

#include "plugins/plugin_registrations.h"

#include <array>

namespace vesk::host {

namespace {
struct Registration {
    const char *name;
    void (*registerWith)(platform::PluginRegistrar &);
};

// The order matters: analytics registers before its core client, and App may rely on the
// channels being present in this order.
constexpr std::array<Registration, 14> registrations{{
    {"AppLinksPlugin", registerAppLinksPlugin},
    {"AudioPlaybackPlugin", registerAudioPlaybackPlugin},
    {"ConnectivityPlugin", registerConnectivityPlugin},
    {"AnalyticsPlugin", registerAnalyticsPlugin},
    {"AnalyticsCorePlugin", registerAnalyticsCorePlugin},
    {"RawSoundOutputPlugin", registerRawSoundOutputPlugin},
    {"SecureStorePlugin", registerSecureStorePlugin},
    {"TextToSpeechPlugin", registerTextToSpeechPlugin},
    {"WebRtcPlugin", registerWebRtcPlugin},
    {"AppDirectoriesPlugin", registerAppDirectoriesPlugin},
    {"AudioRecordingPlugin", registerAudioRecordingPlugin},
    {"PreferencesPlugin", registerPreferencesPlugin},
    {"SpeechToTextPlugin", registerSpeechToTextPlugin},
    {"UrlOpeningPlugin", registerUrlOpeningPlugin},
}};
} // namespace

const QStringList &generatedPluginNames()
{
    static const QStringList names = [] {
        QStringList list;
        for (const auto &registration : registrations)
            list.append(QString::fromLatin1(registration.name));
        return list;
    }();
    return names;
}

void RegisterGeneratedPlugins(platform::PluginRegistry &registry)
{
    for (const auto &registration : registrations) {
        auto registrar = registry.registrarForPlugin(QString::fromLatin1(registration.name));
        registration.registerWith(*registrar);
        // The registrar is released here; the registry keeps the published plugin.
    }
}

} // namespace vesk::host
