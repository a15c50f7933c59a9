#pragma once

#include "vesk/platform/analytics.h"
#include "vesk/platform/app_directories.h"
#include "vesk/platform/app_links.h"
#include "vesk/platform/audio_playback.h"
#include "vesk/platform/audio_recording.h"
#include "vesk/platform/connectivity.h"
#include "vesk/platform/listeners.h"
#include "vesk/platform/plugin_registry.h"
#include "vesk/platform/preferences.h"
#include "vesk/platform/raw_sound_output.h"
#include "vesk/platform/secure_store.h"
#include "vesk/platform/speech_to_text.h"
#include "vesk/platform/text_to_speech.h"
#include "vesk/platform/url_opening.h"
#include "vesk/platform/webrtc.h"

#include <QHash>
#include <QList>
#include <QMap>
#include <QTemporaryDir>
#include <QVariant>

#include <memory>
#include <optional>

// In-memory stand-ins for the native plugins, for tests of App code.
namespace vesk::test {

// Typed preferences in memory. A getter answers nullopt for a value of another type, as the
// interface asks. failNextWrite() makes the next setter or remove() throw PreferencesError.
class FakePreferences final : public platform::PreferencesPlugin {
public:
    [[nodiscard]] std::optional<QString> getString(const QString &key) const override;
    [[nodiscard]] std::optional<bool> getBool(const QString &key) const override;
    [[nodiscard]] std::optional<qint64> getInt(const QString &key) const override;
    [[nodiscard]] std::optional<double> getDouble(const QString &key) const override;
    [[nodiscard]] std::optional<QStringList> getStringList(const QString &key) const override;

    void setString(const QString &key, const QString &value) override;
    void setBool(const QString &key, bool value) override;
    void setInt(const QString &key, qint64 value) override;
    void setDouble(const QString &key, double value) override;
    void setStringList(const QString &key, const QStringList &value) override;

    [[nodiscard]] bool contains(const QString &key) const override;
    void remove(const QString &key) override;
    [[nodiscard]] QStringList keys() const override;

    void failNextWrite(QString message = QStringLiteral("scripted preferences write failure"));
    // The stored value as it is, for assertions on its type.
    [[nodiscard]] QVariant rawValue(const QString &key) const { return m_values.value(key); }
    [[nodiscard]] int writeCount() const { return m_writes; }

private:
    template <typename T> [[nodiscard]] std::optional<T> get(const QString &key) const;
    void write(const QString &key, QVariant value);

    QMap<QString, QVariant> m_values;
    std::optional<QString> m_nextWriteFailure;
    int m_writes = 0;
};

// The credential store in memory. Failures are scripted until clearFailures(): writes (and
// removals) refused with a code and message, reads failing.
class FakeSecureStore final : public platform::SecureStorePlugin {
public:
    [[nodiscard]] QCoro::Task<std::optional<QString>> read(QString key) override;
    [[nodiscard]] QCoro::Task<void> write(QString key, QString value) override;
    [[nodiscard]] QCoro::Task<void> remove(QString key) override;

    void refuseWrites(QString code, QString message);
    void failReads(QString code, QString message);
    void clearFailures();

    // Direct access that bypasses the scripted failures.
    void setValue(const QString &key, const QString &value) { m_values.insert(key, value); }
    [[nodiscard]] std::optional<QString> value(const QString &key) const;
    [[nodiscard]] bool contains(const QString &key) const { return m_values.contains(key); }
    [[nodiscard]] QStringList keys() const { return m_values.keys(); }

private:
    struct Failure {
        QString code;
        QString message;
    };
    QMap<QString, QString> m_values;
    std::optional<Failure> m_writeFailure;
    std::optional<Failure> m_readFailure;
};

// Reachability as the test says. Probes answer from the queue first, then the default.
class FakeConnectivity final : public platform::ConnectivityPlugin {
public:
    [[nodiscard]] QCoro::Task<bool> probe(platform::ConnectivityProbe probe) override;
    [[nodiscard]] platform::Subscription onNetworkChanged(std::function<void()> callback) override;

    void setReachable(bool reachable) { m_reachable = reachable; }
    void queueProbeResults(const QList<bool> &results) { m_queued.append(results); }
    // As if the machine's network had changed.
    void emitNetworkChanged() { m_listeners.notify(); }

    [[nodiscard]] const QList<platform::ConnectivityProbe> &probes() const { return m_probes; }
    [[nodiscard]] int listenerCount() const { return static_cast<int>(m_listeners.size()); }

private:
    bool m_reachable = true;
    QList<bool> m_queued;
    QList<platform::ConnectivityProbe> m_probes;
    platform::Listeners<> m_listeners;
};

class FakeAppLinks final : public platform::AppLinksPlugin {
public:
    [[nodiscard]] std::optional<QUrl> initialLink() const override { return m_initialLink; }
    [[nodiscard]] platform::Subscription onLink(std::function<void(const QUrl &)> callback) override;

    void setInitialLink(std::optional<QUrl> link) { m_initialLink = std::move(link); }
    // As if the desktop handed the running app a link.
    void emitLink(const QUrl &link) { m_listeners.notify(link); }
    [[nodiscard]] int listenerCount() const { return static_cast<int>(m_listeners.size()); }

private:
    std::optional<QUrl> m_initialLink;
    platform::Listeners<QUrl> m_listeners;
};

// Records every URL handed to open() instead of starting a browser.
class FakeUrlOpening final : public platform::UrlOpeningPlugin {
public:
    [[nodiscard]] bool canOpen(const QUrl &url) const override;
    [[nodiscard]] bool open(const QUrl &url) override;

    void setCanOpen(bool canOpen) { m_canOpen = canOpen; }
    void setOpenSucceeds(bool succeeds) { m_openSucceeds = succeeds; }
    [[nodiscard]] const QList<QUrl> &openedUrls() const { return m_opened; }

private:
    bool m_canOpen = true;
    bool m_openSucceeds = true;
    QList<QUrl> m_opened;
};

// Folders under one temporary folder, removed with the fake.
class FakeAppDirectories final : public platform::AppDirectoriesPlugin {
public:
    FakeAppDirectories();
    [[nodiscard]] QString applicationSupportDirectory() const override;
    [[nodiscard]] QString cacheDirectory() const override;
    [[nodiscard]] QString temporaryDirectory() const override;
    [[nodiscard]] QString documentsDirectory() const override;

    [[nodiscard]] QString rootPath() const { return m_root.path(); }

private:
    [[nodiscard]] QString folder(const QString &name) const;
    QTemporaryDir m_root;
};

// The kinds tests have no fake for: every call throws PluginUnavailableError, so a test that
// reaches one by mistake fails loudly instead of passing on a pretended success.
class UnavailableAudioPlayback final : public platform::AudioPlaybackPlugin {
public:
    QCoro::Task<void> play(QUrl source) override;
    void stop() override;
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
    QCoro::Task<void> speak(QString text, QString localeName) override;
    void stop() override;
};

class UnavailableWebRtc final : public platform::WebRtcPlugin {
public:
    QCoro::Task<QString> createPeerConnection(QVariantMap configuration) override;
    void closePeerConnection(const QString &connectionId) override;
};

class UnavailableAudioRecording final : public platform::AudioRecordingPlugin {
public:
    QCoro::Task<void> start(QString filePath) override;
    QCoro::Task<QString> stop() override;
};

class UnavailableSpeechToText final : public platform::SpeechToTextPlugin {
public:
    QCoro::Task<bool> initialize() override;
    QCoro::Task<QStringList> locales() override;
    QCoro::Task<void> listen(QString localeName) override;
    void stop() override;
};

// A PluginRegistry with all fourteen channels, in the host's order: the fakes above for
// preferences, secure store, connectivity, app links, URL opening and app directories, and
// unavailable plugins for the rest. A test replaces any channel with publish().
//   FakePluginRegistry plugins;
//   vesk::setPluginRegistry(&plugins);
//   plugins.fakeSecureStore().refuseWrites("-25308", "interaction not allowed");
class FakePluginRegistry : public platform::PluginRegistry {
public:
    FakePluginRegistry();
    FakePluginRegistry(const FakePluginRegistry &) = delete;
    FakePluginRegistry &operator=(const FakePluginRegistry &) = delete;

    [[nodiscard]] FakePreferences &fakePreferences() { return *m_preferences; }
    [[nodiscard]] FakeSecureStore &fakeSecureStore() { return *m_secureStore; }
    [[nodiscard]] FakeConnectivity &fakeConnectivity() { return *m_connectivity; }
    [[nodiscard]] FakeAppLinks &fakeAppLinks() { return *m_appLinks; }
    [[nodiscard]] FakeUrlOpening &fakeUrlOpening() { return *m_urlOpening; }
    [[nodiscard]] FakeAppDirectories &fakeAppDirectories() { return *m_appDirectories; }

private:
    std::shared_ptr<FakePreferences> m_preferences = std::make_shared<FakePreferences>();
    std::shared_ptr<FakeSecureStore> m_secureStore = std::make_shared<FakeSecureStore>();
    std::shared_ptr<FakeConnectivity> m_connectivity = std::make_shared<FakeConnectivity>();
    std::shared_ptr<FakeAppLinks> m_appLinks = std::make_shared<FakeAppLinks>();
    std::shared_ptr<FakeUrlOpening> m_urlOpening = std::make_shared<FakeUrlOpening>();
    std::shared_ptr<FakeAppDirectories> m_appDirectories = std::make_shared<FakeAppDirectories>();
};

} // namespace vesk::test
