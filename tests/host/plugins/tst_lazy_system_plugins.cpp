// The speech synthesiser and the credential store as registered at start: their libraries (and
// Qt TextToSpeech, the keychain library) open at the first request, not before.

#include "plugin_test_support.h"
#include "plugins/lazy_secure_store_plugin.h"
#include "plugins/lazy_text_to_speech_plugin.h"
#include "plugins/plugin_registrations.h"
#include "support/fake_secure_store.h"
#include "support/fake_text_to_speech.h"
#include "vesk/platform/channels.h"

#include <QCoreApplication>
#include <QFile>

using namespace vesk;
using namespace vesk::host;
using vesk::platform::PluginUnavailableError;
using vesk::platform::SecureStoreError;
using vesk::test::awaitTask;

namespace {

// Whether a library is mapped into this process. The test runs in an executable of its own that
// links the host alone, as the app does.
bool systemLibraryMapped(const QByteArray &library)
{
    QFile maps(QStringLiteral("/proc/self/maps"));
    return maps.open(QIODevice::ReadOnly) && maps.readAll().contains(library);
}

} // namespace

class TestLazySystemPlugins : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The channels registered as at start map neither library nor what they link.
    void nothingOfTheirLibrariesAtStart()
    {
        platform::PluginRegistry registry;
        registerSecureStorePlugin(*registry.registrarForPlugin(QStringLiteral("secure")));
        registerTextToSpeechPlugin(*registry.registrarForPlugin(QStringLiteral("tts")));
        QVERIFY(registry.find<platform::SecureStorePlugin>(platform::channels::secureStore));
        QVERIFY(registry.find<platform::TextToSpeechPlugin>(platform::channels::textToSpeech));
        for (const QByteArray library : {"libVeskKeychain", "libqt6keychain", "libVeskSpeech", "libQt6TextToSpeech"})
            QVERIFY2(!systemLibraryMapped(library), library.constData());
    }

    // The first read opens the keychain library; its answer (here: no session bus, so no
    // credential store) is the store's own.
    void theCredentialStoreOpensAtTheFirstRead()
    {
        const QByteArray bus = qgetenv("DBUS_SESSION_BUS_ADDRESS");
        qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/kolvani-test-bus");
        LazySecureStorePlugin store(keychainLibraryLoader());
        QVERIFY(!store.isLoaded());
        QString code;
        try {
            (void)awaitTask(store.read(QStringLiteral("refresh_token")), 20000);
        } catch (const SecureStoreError &error) {
            code = error.code();
        }
        if (bus.isNull())
            qunsetenv("DBUS_SESSION_BUS_ADDRESS");
        else
            qputenv("DBUS_SESSION_BUS_ADDRESS", bus);
        QVERIFY(store.isLoaded());
        QVERIFY(systemLibraryMapped("libVeskKeychain"));
        QVERIFY(!code.isEmpty() && code != QStringLiteral("EntryNotFound"));
    }

    // Calls go to the store once made; without it every call fails as "no backend" and the
    // loader is asked once.
    void theCredentialStoreHandsCallsOnOrFails()
    {
        test::FakeSecureStore *made = nullptr;
        LazySecureStorePlugin store([&made](QString *) -> std::unique_ptr<platform::SecureStorePlugin> {
            auto fake = std::make_unique<test::FakeSecureStore>();
            made = fake.get();
            return fake;
        });
        awaitTask(store.write(QStringLiteral("auth_token"), QStringLiteral("t-1")));
        QVERIFY(made);
        QCOMPARE(made->value(QStringLiteral("auth_token")), std::optional<QString>(QStringLiteral("t-1")));
        QCOMPARE(awaitTask(store.read(QStringLiteral("auth_token"))), std::optional<QString>(QStringLiteral("t-1")));
        awaitTask(store.remove(QStringLiteral("auth_token")));
        QVERIFY(!made->contains(QStringLiteral("auth_token")));

        int asked = 0;
        LazySecureStorePlugin missing([&asked](QString *error) -> std::unique_ptr<platform::SecureStorePlugin> {
            ++asked;
            *error = QStringLiteral("no such library");
            return nullptr;
        });
        const auto noBackend = [](const SecureStoreError &error) {
            return error.code() == QStringLiteral("NoBackendAvailable")
                && error.message().contains(QStringLiteral("no such library"));
        };
        for (int call = 0; call < 3; ++call) {
            try {
                if (call == 0)
                    (void)awaitTask(missing.read(QStringLiteral("auth_token")));
                else if (call == 1)
                    awaitTask(missing.write(QStringLiteral("auth_token"), QStringLiteral("secret-value")));
                else
                    awaitTask(missing.remove(QStringLiteral("auth_token")));
                QFAIL("a call succeeded without a credential store");
            } catch (const SecureStoreError &error) {
                QVERIFY2(noBackend(error), qPrintable(error.message()));
                QVERIFY(!error.message().contains(QStringLiteral("secret-value")));
            }
        }
        QCOMPARE(asked, 1);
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
        QVERIFY(systemLibraryMapped("libVeskSpeech"));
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

// A main of its own keeps this test out of its folder's shared executable, which links both
// libraries for the plugins' own tests.
int main(int argc, char **argv)
{
    QCoreApplication application(argc, argv);
    TestLazySystemPlugins test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_lazy_system_plugins.moc"
