// The desktop's speech plugins: the recogniser that answers "not available" (no German recogniser
// is packaged here) and the synthesiser over Qt TextToSpeech, with the real speech-dispatcher
// engine when the machine has it (skipped with the reason otherwise).

#include "core/plugins/plugin_access.h"
#include "features/speaking/domain/speaking_exception.h"
#include "features/speaking/services/speaking_stt_service.h"
#include "features/speaking/services/speaking_tts_service.h"
#include "plugins/speech_to_text_plugin.h"
#include "speech/text_to_speech_plugin.h"
#include "support/await_task.h"
#include "support/sanitizer_build.h"

#include "vesk/platform/channels.h"

#include <QTest>
#include <QTextToSpeech>

using namespace vesk;

class TestSpeechPlugins : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void recogniserIsNotAvailable()
    {
        platform::PluginRegistry registry;
        auto plugin = std::make_shared<host::SystemSpeechToTextPlugin>();
        registry.publish(platform::channels::speechToText, plugin);
        setPluginRegistry(&registry);

        SpeakingSttService service;
        QVERIFY(!test::awaitTask(service.initialize()));
        QVERIFY(!service.isAvailable());
        QVERIFY(!service.localeDiagnostics());
        QVERIFY(test::awaitTask(plugin->localeIds()).isEmpty());
        QVERIFY_THROWS_EXCEPTION(platform::PluginUnavailableError, (void)test::awaitTask(service.startListening()));
        // A caller that switches the microphone on anyway is told, and the microphone stays off.
        QVERIFY_THROWS_EXCEPTION(SpeakingException, (void)test::awaitTask(service.setMicEnabled(true), 20000));
        QVERIFY(!service.micEnabled() && !service.listening());
        setPluginRegistry(nullptr);
    }

    void germanVoiceWithTheRealEngine()
    {
        if (vesk::test::underAddressSanitizer())
            QSKIP("the real speech engine does not finish speaking in the sanitizer build; the normal build runs it");
        if (!QTextToSpeech::availableEngines().contains(QStringLiteral("speechd")))
            QSKIP("Qt TextToSpeech has no speech-dispatcher engine here (Debian package qt6-speech-speechd-plugin)");
        if (!qEnvironmentVariableIsSet("PULSE_SERVER"))
            QSKIP("no sound server: speech-dispatcher would never finish speaking (scripts/test starts a null sink)");

        platform::PluginRegistry registry;
        auto plugin = std::make_shared<host::QtTextToSpeechPlugin>();
        registry.publish(platform::channels::textToSpeech, plugin);
        setPluginRegistry(&registry);

        SpeakingTtsService service;
        test::awaitTask(service.initialize(), 30000);
        QVERIFY(service.voiceDiagnostics());
        const SpeakingTtsVoiceDiagnostics voice = *service.voiceDiagnostics();
        QVERIFY2(
            voice.voiceOk, "speech-dispatcher offers no German voice (Debian package speech-dispatcher-espeak-ng)");
        QVERIFY(voice.name && !voice.name->isEmpty());
        QVERIFY(voice.locale && voice.locale->startsWith(QLatin1String("de")));

        bool started = false;
        bool completed = false;
        plugin->setStartHandler([&started] { started = true; });
        plugin->setCompletionHandler([&completed] { completed = true; });
        test::awaitTask(service.speak(QStringLiteral("Guten Tag. Wie geht es Ihnen?")));
        QTRY_VERIFY_WITH_TIMEOUT(started, 20000);
        QTRY_VERIFY_WITH_TIMEOUT(completed, 30000);
        test::awaitTask(service.stop());
        setPluginRegistry(nullptr);
    }
};

QTEST_MAIN(TestSpeechPlugins)
#include "tst_speech_plugins.moc"
