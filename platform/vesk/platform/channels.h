#pragma once

#include <QString>
#include <QStringList>

// Channel names of the native plugins. App finds each plugin in the PluginRegistry under
// one of these names; the host registers them in `registrationOrder()`'s order.
namespace vesk::platform::channels {

inline const QString appLinks = QStringLiteral("vesk.app_links");
inline const QString audioPlayback = QStringLiteral("vesk.audio_playback");
inline const QString connectivity = QStringLiteral("vesk.connectivity");
inline const QString analytics = QStringLiteral("vesk.analytics");
inline const QString analyticsCore = QStringLiteral("vesk.analytics_core");
inline const QString rawSoundOutput = QStringLiteral("vesk.raw_sound_output");
inline const QString secureStore = QStringLiteral("vesk.secure_store");
inline const QString textToSpeech = QStringLiteral("vesk.text_to_speech");
inline const QString webRtc = QStringLiteral("vesk.webrtc");
inline const QString appDirectories = QStringLiteral("vesk.app_directories");
inline const QString audioRecording = QStringLiteral("vesk.audio_recording");
inline const QString preferences = QStringLiteral("vesk.preferences");
inline const QString speechToText = QStringLiteral("vesk.speech_to_text");
inline const QString urlOpening = QStringLiteral("vesk.url_opening");

// The host's registration order.
inline QStringList registrationOrder()
{
    return {appLinks, audioPlayback, connectivity, analytics, analyticsCore, rawSoundOutput, secureStore, textToSpeech,
        webRtc, appDirectories, audioRecording, preferences, speechToText, urlOpening};
}

} // namespace vesk::platform::channels
