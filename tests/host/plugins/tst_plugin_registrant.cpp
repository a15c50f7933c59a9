/*
 * Runs the generated registrant once on a shared registry and checks what it put there. Lookups by
 * channel and plugin type show that each listed channel answers with its kind, and two further
 * tests call through the registry to see which errors come back. The registry lives as long as the
 * test object, so what one test does to a plugin is still in place for the next.
 */
#include "plugin_test_support.h"

#include "generated_plugin_registrant.h"
#include "vesk/platform/analytics.h"
#include "vesk/platform/app_directories.h"
#include "vesk/platform/app_links.h"
#include "vesk/platform/audio_playback.h"
#include "vesk/platform/audio_recording.h"
#include "vesk/platform/channels.h"
#include "vesk/platform/connectivity.h"
#include "vesk/platform/preferences.h"
#include "vesk/platform/raw_sound_output.h"
#include "vesk/platform/secure_store.h"
#include "vesk/platform/speech_to_text.h"
#include "vesk/platform/text_to_speech.h"
#include "vesk/platform/url_opening.h"
#include "vesk/platform/webrtc.h"

#include <QTest>

using namespace vesk::platform;
using vesk::test::awaitTask;

class TestPluginRegistrant : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        // The names are set before registration, so that plugins made by the registrant already
        // find them.
        QCoreApplication::setOrganizationName(QStringLiteral("KolvaniTests"));
        QCoreApplication::setApplicationName(QStringLiteral("tst_plugin_registrant"));
        vesk::host::RegisterGeneratedPlugins(m_registry);
    }

    void everyChannelHasItsKind()
    {
        // This compares content and order, so a channel added, dropped or registered in another
        // place fails here before the lookups by type run.
        QCOMPARE(m_registry.channels(), channels::registrationOrder());
        QVERIFY(m_registry.find<AppLinksPlugin>(channels::appLinks));
        QVERIFY(m_registry.find<AudioPlaybackPlugin>(channels::audioPlayback));
        QVERIFY(m_registry.find<ConnectivityPlugin>(channels::connectivity));
        QVERIFY(m_registry.find<AnalyticsPlugin>(channels::analytics));
        QVERIFY(m_registry.find<AnalyticsCorePlugin>(channels::analyticsCore));
        QVERIFY(m_registry.find<RawSoundOutputPlugin>(channels::rawSoundOutput));
        QVERIFY(m_registry.find<SecureStorePlugin>(channels::secureStore));
        QVERIFY(m_registry.find<TextToSpeechPlugin>(channels::textToSpeech));
        QVERIFY(m_registry.find<WebRtcPlugin>(channels::webRtc));
        QVERIFY(m_registry.find<AppDirectoriesPlugin>(channels::appDirectories));
        QVERIFY(m_registry.find<AudioRecordingPlugin>(channels::audioRecording));
        QVERIFY(m_registry.find<PreferencesPlugin>(channels::preferences));
        QVERIFY(m_registry.find<SpeechToTextPlugin>(channels::speechToText));
        QVERIFY(m_registry.find<UrlOpeningPlugin>(channels::urlOpening));
    }

    void analyticsAndItsCoreShareTheApplication()
    {
        // require gives a reference to the registered plugin, so the core initialised here is the
        // registry's own. Initialising with a key and an app id must succeed; logging through the
        // other channel must then fail with AnalyticsError, and an exception of an unrelated type
        // would fail the test.
        auto &core = m_registry.require<AnalyticsCorePlugin>(channels::analyticsCore);
        AnalyticsOptions options;
        options.apiKey = QStringLiteral("key");
        options.appId = QStringLiteral("app");
        awaitTask(core.initializeApp(options));
        QVERIFY_THROWS_EXCEPTION(AnalyticsError,
            awaitTask(
                m_registry.require<AnalyticsPlugin>(channels::analytics).logScreenView(QStringLiteral("home"), {})));
    }

    void unimplementedKindsFailAsUnavailable()
    {
        try {
            // The call has to throw: if start returns, QFAIL records the failure. The channel
            // carried by the error is compared too, since it tells the caller which plugin is
            // unavailable.
            m_registry.require<RawSoundOutputPlugin>(channels::rawSoundOutput).start(16000, 1);
            QFAIL("start reported success");
        } catch (const PluginUnavailableError &error) {
            QCOMPARE(error.channel(), channels::rawSoundOutput);
        }
    }

private:
    PluginRegistry m_registry;
};

QTEST_GUILESS_MAIN(TestPluginRegistrant)
#include "tst_plugin_registrant.moc"
