#include "support/fake_plugin_registry.h"

#include "support/fake_app_directories.h"
#include "support/fake_app_links.h"
#include "support/fake_connectivity.h"
#include "support/fake_preferences.h"
#include "support/fake_secure_store.h"
#include "support/fake_url_opening.h"

#include "vesk/platform/analytics.h"
#include "vesk/platform/audio_playback.h"
#include "vesk/platform/audio_recording.h"
#include "vesk/platform/channels.h"
#include "vesk/platform/raw_sound_output.h"
#include "vesk/platform/speech_to_text.h"
#include "vesk/platform/text_to_speech.h"
#include "vesk/platform/webrtc.h"

#include <utility>
#include <vector>

namespace vesk::test {

namespace {

// The kinds tests have no fake for.
class UnavailableAudioPlayback final : public platform::AudioPlaybackPlugin {
public:
    QCoro::Task<void> play(QUrl source) override;
    QCoro::Task<void> playBytes(QByteArray data, QString mimeType) override;
    quint64 currentSource() const override;
    void pause() override;
    void stop() override;
    int subscribe(std::function<void(const platform::AudioPlaybackStatus &)> listener) override;
    void unsubscribe(int id) override;
};

class UnavailableAnalytics final : public platform::AnalyticsPlugin {
public:
    QCoro::Task<void> logEvent(QString name, QVariantMap parameters) override;
    QCoro::Task<void> logScreenView(QString screenName, QString screenClass) override;
};

class UnavailableAnalyticsCore final : public platform::AnalyticsCorePlugin {
public:
    QCoro::Task<void> initializeApp(platform::AnalyticsOptions options) override;
    [[nodiscard]] bool isAppInitialized() const override;
};

class UnavailableRawSoundOutput final : public platform::RawSoundOutputPlugin {
public:
    void start(int sampleRate, int channelCount) override;
    void feed(const QByteArray &pcm) override;
    void stop() override;
};

class UnavailableTextToSpeech final : public platform::TextToSpeechPlugin {
public:
    QCoro::Task<QVariant> languages() override;
    QCoro::Task<QVariant> setLanguage(QString code) override;
    QCoro::Task<QVariant> voices() override;
    QCoro::Task<QVariant> setVoice(QVariantMap voice) override;
    QCoro::Task<void> speak(QString text) override;
    QCoro::Task<void> stop() override;
    void setStartHandler(std::function<void()> handler) override;
    void setCompletionHandler(std::function<void()> handler) override;
};

class UnavailableWebRtc final : public platform::WebRtcPlugin {
public:
    QCoro::Task<std::shared_ptr<platform::WebRtcPeerConnection>> createPeerConnection(
        QVariantMap configuration) override;
    QCoro::Task<std::shared_ptr<platform::WebRtcMediaStream>> getUserMedia(
        platform::WebRtcMediaConstraints constraints) override;
    QCoro::Task<void> switchCamera(std::shared_ptr<platform::WebRtcTrack> videoTrack) override;
    bool setSpeakerphoneEnabled(bool enabled) override;
};

class UnavailableAudioRecording final : public platform::AudioRecordingPlugin {
public:
    QCoro::Task<void> start(QString filePath) override;
    QCoro::Task<QString> stop() override;
};

class UnavailableSpeechToText final : public platform::SpeechToTextPlugin {
public:
    QCoro::Task<bool> initialize(StatusHandler onStatus, ErrorHandler onError) override;
    [[nodiscard]] bool isAvailable() const override;
    QCoro::Task<QStringList> localeIds() override;
    QCoro::Task<void> listen(platform::SpeechListenOptions options, ResultHandler onResult) override;
    QCoro::Task<void> stop() override;
};

[[noreturn]] void unavailable(const QString &channel)
{
    throw platform::PluginUnavailableError(channel, QStringLiteral("no fake for this plugin in tests"));
}

QCoro::Task<void> UnavailableAudioPlayback::play(QUrl)
{
    unavailable(platform::channels::audioPlayback);
    co_return;
}
QCoro::Task<void> UnavailableAudioPlayback::playBytes(QByteArray, QString)
{
    unavailable(platform::channels::audioPlayback);
    co_return;
}
quint64 UnavailableAudioPlayback::currentSource() const
{
    unavailable(platform::channels::audioPlayback);
}
void UnavailableAudioPlayback::pause()
{
    unavailable(platform::channels::audioPlayback);
}
void UnavailableAudioPlayback::stop()
{
    unavailable(platform::channels::audioPlayback);
}
int UnavailableAudioPlayback::subscribe(std::function<void(const platform::AudioPlaybackStatus &)>)
{
    unavailable(platform::channels::audioPlayback);
}
void UnavailableAudioPlayback::unsubscribe(int)
{
    unavailable(platform::channels::audioPlayback);
}

QCoro::Task<void> UnavailableAnalytics::logEvent(QString, QVariantMap)
{
    unavailable(platform::channels::analytics);
    co_return;
}
QCoro::Task<void> UnavailableAnalytics::logScreenView(QString, QString)
{
    unavailable(platform::channels::analytics);
    co_return;
}

QCoro::Task<void> UnavailableAnalyticsCore::initializeApp(platform::AnalyticsOptions)
{
    unavailable(platform::channels::analyticsCore);
    co_return;
}
bool UnavailableAnalyticsCore::isAppInitialized() const
{
    unavailable(platform::channels::analyticsCore);
}

void UnavailableRawSoundOutput::start(int, int)
{
    unavailable(platform::channels::rawSoundOutput);
}
void UnavailableRawSoundOutput::feed(const QByteArray &)
{
    unavailable(platform::channels::rawSoundOutput);
}
void UnavailableRawSoundOutput::stop()
{
    unavailable(platform::channels::rawSoundOutput);
}

QCoro::Task<QVariant> UnavailableTextToSpeech::languages()
{
    unavailable(platform::channels::textToSpeech);
    co_return QVariant();
}
QCoro::Task<QVariant> UnavailableTextToSpeech::setLanguage(QString)
{
    unavailable(platform::channels::textToSpeech);
    co_return QVariant();
}
QCoro::Task<QVariant> UnavailableTextToSpeech::voices()
{
    unavailable(platform::channels::textToSpeech);
    co_return QVariant();
}
QCoro::Task<QVariant> UnavailableTextToSpeech::setVoice(QVariantMap)
{
    unavailable(platform::channels::textToSpeech);
    co_return QVariant();
}
QCoro::Task<void> UnavailableTextToSpeech::speak(QString)
{
    unavailable(platform::channels::textToSpeech);
    co_return;
}
QCoro::Task<void> UnavailableTextToSpeech::stop()
{
    unavailable(platform::channels::textToSpeech);
    co_return;
}
void UnavailableTextToSpeech::setStartHandler(std::function<void()>)
{
    unavailable(platform::channels::textToSpeech);
}
void UnavailableTextToSpeech::setCompletionHandler(std::function<void()>)
{
    unavailable(platform::channels::textToSpeech);
}

QCoro::Task<std::shared_ptr<platform::WebRtcPeerConnection>> UnavailableWebRtc::createPeerConnection(QVariantMap)
{
    unavailable(platform::channels::webRtc);
    co_return std::shared_ptr<platform::WebRtcPeerConnection>();
}
QCoro::Task<std::shared_ptr<platform::WebRtcMediaStream>> UnavailableWebRtc::getUserMedia(
    platform::WebRtcMediaConstraints)
{
    unavailable(platform::channels::webRtc);
    co_return std::shared_ptr<platform::WebRtcMediaStream>();
}
QCoro::Task<void> UnavailableWebRtc::switchCamera(std::shared_ptr<platform::WebRtcTrack>)
{
    unavailable(platform::channels::webRtc);
    co_return;
}
bool UnavailableWebRtc::setSpeakerphoneEnabled(bool)
{
    unavailable(platform::channels::webRtc);
}

QCoro::Task<void> UnavailableAudioRecording::start(QString)
{
    unavailable(platform::channels::audioRecording);
    co_return;
}
QCoro::Task<QString> UnavailableAudioRecording::stop()
{
    unavailable(platform::channels::audioRecording);
    co_return QString();
}

QCoro::Task<bool> UnavailableSpeechToText::initialize(StatusHandler, ErrorHandler)
{
    unavailable(platform::channels::speechToText);
    co_return false;
}
bool UnavailableSpeechToText::isAvailable() const
{
    unavailable(platform::channels::speechToText);
}
QCoro::Task<QStringList> UnavailableSpeechToText::localeIds()
{
    unavailable(platform::channels::speechToText);
    co_return QStringList();
}
QCoro::Task<void> UnavailableSpeechToText::listen(platform::SpeechListenOptions, ResultHandler)
{
    unavailable(platform::channels::speechToText);
    co_return;
}
QCoro::Task<void> UnavailableSpeechToText::stop()
{
    unavailable(platform::channels::speechToText);
    co_return;
}

} // namespace

FakePluginRegistry::FakePluginRegistry()
    : m_preferences(std::make_shared<FakePreferences>())
    , m_secureStore(std::make_shared<FakeSecureStore>())
    , m_connectivity(std::make_shared<FakeConnectivity>())
    , m_appLinks(std::make_shared<FakeAppLinks>())
    , m_urlOpening(std::make_shared<FakeUrlOpening>())
    , m_appDirectories(std::make_shared<FakeAppDirectories>())
{
    namespace ch = platform::channels;
    const std::vector<std::pair<QString, std::shared_ptr<platform::Plugin>>> plugins{
        {ch::appLinks, m_appLinks},
        {ch::audioPlayback, std::make_shared<UnavailableAudioPlayback>()},
        {ch::connectivity, m_connectivity},
        {ch::analytics, std::make_shared<UnavailableAnalytics>()},
        {ch::analyticsCore, std::make_shared<UnavailableAnalyticsCore>()},
        {ch::rawSoundOutput, std::make_shared<UnavailableRawSoundOutput>()},
        {ch::secureStore, m_secureStore},
        {ch::textToSpeech, std::make_shared<UnavailableTextToSpeech>()},
        {ch::webRtc, std::make_shared<UnavailableWebRtc>()},
        {ch::appDirectories, m_appDirectories},
        {ch::audioRecording, std::make_shared<UnavailableAudioRecording>()},
        {ch::preferences, m_preferences},
        {ch::speechToText, std::make_shared<UnavailableSpeechToText>()},
        {ch::urlOpening, m_urlOpening},
    };
    for (const auto &[channel, plugin] : plugins)
        registrarForPlugin(channel)->publish(channel, plugin);
}

} // namespace vesk::test
