// The speech synthesiser as registered at start: its library (and Qt TextToSpeech) opens at the
// first request, not before.

#include "plugin_test_support.h"
#include "plugins/lazy_text_to_speech_plugin.h"
#include "plugins/plugin_registrations.h"
#include "support/fake_text_to_speech.h"
#include "vesk/platform/channels.h"

#include <QCoreApplication>
#include <QFile>

using namespace vesk;
using namespace vesk::host;
using vesk::platform::PluginUnavailableError;
using vesk::test::awaitTask;

namespace {

// Whether a library is mapped into this process. The test runs in an executable of its own that
// links the host alone, as the app does.
bool speechLibraryMapped(const QByteArray &library)
{
    QFile maps(QStringLiteral("/proc/self/maps"));
    return maps.open(QIODevice::ReadOnly) && maps.readAll().contains(library);
}

} // namespace

class TestLazyTextToSpeech : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The channel registered as at start maps neither the library nor Qt TextToSpeech.
    void nothingOfItsLibrariesAtStart()
    {
        platform::PluginRegistry registry;
        registerTextToSpeechPlugin(*registry.registrarForPlugin(QStringLiteral("tts")));
        QVERIFY(registry.find<platform::TextToSpeechPlugin>(platform::channels::textToSpeech));
        for (const QByteArray library : {"libVeskSpeech", "libQt6TextToSpeech"})
            QVERIFY2(!speechLibraryMapped(library), library.constData());
    }

    // The synthesiser is made at the first request, not by a stop or by setting the handlers,
    // and is given the handlers set before it existed.
    void theSynthesiserOpensAtTheFirstRequest()
    {
        test::FakeTextToSpeech *made = nullptr;
        int asked = 0;
        LazyTextToSpeechPlugin speech([&](QString *) -> std::unique_ptr<platform::TextToSpeechPlugin> {
            ++asked;
            auto fake = std::make_unique<test::FakeTextToSpeech>();
            made = fake.get();
            return fake;
        });
        int started = 0;
        int completed = 0;
        speech.setStartHandler([&started] { ++started; });
        speech.setCompletionHandler([&completed] { ++completed; });
        awaitTask(speech.stop());
        QCOMPARE(asked, 0);

        QCOMPARE(awaitTask(speech.setLanguage(QStringLiteral("de-DE"))), QVariant(1));
        QVERIFY(speech.isLoaded() && made);
        QVERIFY(made->hasHandlers());
        awaitTask(speech.speak(QStringLiteral("Guten Tag")));
        made->finishSpeaking();
        QCOMPARE(started, 1);
        QCOMPARE(completed, 1);
        (void)awaitTask(speech.voices());
        awaitTask(speech.stop());
        QCOMPARE(made->calls(),
            (QStringList{QStringLiteral("setLanguage de-DE"), QStringLiteral("speak Guten Tag"),
                QStringLiteral("voices"), QStringLiteral("stop")}));
        QCOMPARE(asked, 1);
    }

    // The real library opens with the first request (whether or not the machine has an engine).
    void theSynthesiserLibraryOpensWhenAsked()
    {
        LazyTextToSpeechPlugin speech(speechLibraryLoader());
        awaitTask(speech.stop());
        QVERIFY(!speech.isLoaded());
        try {
            (void)awaitTask(speech.languages(), 30000);
        } catch (const PluginUnavailableError &) {
            // no engine here: the library answered so
        }
        QVERIFY(speech.isLoaded());
        QVERIFY(speechLibraryMapped("libVeskSpeech"));
    }

    // Without the library every request fails as unavailable; the loader is asked once.
    void aMissingSynthesiserFailsEachRequest()
    {
        int asked = 0;
        LazyTextToSpeechPlugin speech([&asked](QString *error) -> std::unique_ptr<platform::TextToSpeechPlugin> {
            ++asked;
            *error = QStringLiteral("no such library");
            return nullptr;
        });
        QVERIFY_THROWS_EXCEPTION(PluginUnavailableError, (void)awaitTask(speech.languages()));
        QVERIFY_THROWS_EXCEPTION(PluginUnavailableError, awaitTask(speech.speak(QStringLiteral("Hallo"))));
        awaitTask(speech.stop());
        QCOMPARE(asked, 1);
    }
};

// A main of its own keeps this test out of its folder's shared executable, which links the
// synthesiser's library for the plugin's own test.
int main(int argc, char **argv)
{
    QCoreApplication application(argc, argv);
    TestLazyTextToSpeech test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_lazy_text_to_speech.moc"
