#include "audio_test_support.h"
#include "plugin_test_support.h"
#include "plugins/lazy_audio_playback_plugin.h"
#include "plugins/lazy_webrtc_plugin.h"
#include "plugins/plugin_registrations.h"
#include "vesk/platform/channels.h"

#include <QFile>
#include <QGuiApplication>

using namespace vesk;
using namespace vesk::host;
using vesk::platform::AudioPlaybackError;
using vesk::platform::AudioPlaybackStatus;
using vesk::platform::PluginUnavailableError;
using vesk::test::awaitTask;
using vesk::test::toneWav;

namespace {

// Whether a library is mapped into this process. The test runs in an executable of its own that
// links the host alone, as the app does.
bool mapped(const QByteArray &library)
{
    QFile maps(QStringLiteral("/proc/self/maps"));
    return maps.open(QIODevice::ReadOnly) && maps.readAll().contains(library);
}

bool playerLibraryLoaded()
{
    return mapped("libVeskMedia");
}

} // namespace

class TestLazyAudioPlayback : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The host alone (its channels registered as at start) maps neither the media library nor
    // Qt Multimedia, PulseAudio or GStreamer.
    void nothingOfTheMediaLibrariesAtStart()
    {
        platform::PluginRegistry registry;
        registerAudioPlaybackPlugin(*registry.registrarForPlugin(QStringLiteral("audio")));
        registerWebRtcPlugin(*registry.registrarForPlugin(QStringLiteral("webrtc")));
        QVERIFY(registry.find<platform::WebRtcPlugin>(platform::channels::webRtc));
        for (const QByteArray library : {"libVeskMedia", "libQt6Multimedia", "libpulse", "libgstreamer"})
            QVERIFY2(!mapped(library), library.constData());
    }

    // The player's library is not loaded until a sound is played; a listener subscribed before
    // then hears the play.
    void loadsThePlayerWithTheFirstSound()
    {
        QVERIFY2(qEnvironmentVariableIsSet("PULSE_SERVER"), "needs the PulseAudio null sink that scripts/test starts");
        QVERIFY(!playerLibraryLoaded());
        LazyAudioPlaybackPlugin plugin(mediaLibraryLoader());
        bool completed = false;
        plugin.subscribe([&](const AudioPlaybackStatus &status) {
            completed = completed || status.state == AudioPlaybackStatus::State::Completed;
        });
        plugin.pause();
        plugin.stop();
        QVERIFY(!plugin.isLoaded());
        QVERIFY(!playerLibraryLoaded());

        awaitTask(plugin.playBytes(toneWav(300), QStringLiteral("audio/x-wav")));
        QVERIFY(plugin.isLoaded());
        QVERIFY(playerLibraryLoaded());
        QVERIFY(completed);
        QVERIFY(plugin.createSoundEffect());
    }

    // Without the player every play fails as unplayable and no sound effect is made; the
    // loader is asked once.
    void aMissingPlayerFailsEachPlay()
    {
        int asked = 0;
        LazyAudioPlaybackPlugin plugin([&asked](QString *error) -> std::unique_ptr<platform::AudioPlaybackPlugin> {
            ++asked;
            *error = QStringLiteral("no such library");
            return nullptr;
        });
        QVERIFY_THROWS_EXCEPTION(AudioPlaybackError, awaitTask(plugin.play(QUrl(QStringLiteral("qrc:/x.wav")))));
        QVERIFY_THROWS_EXCEPTION(
            AudioPlaybackError, awaitTask(plugin.playBytes(toneWav(100), QStringLiteral("audio/x-wav"))));
        QVERIFY_THROWS_EXCEPTION(PluginUnavailableError, (void)plugin.createSoundEffect());
        plugin.stop();
        QCOMPARE(asked, 1);
    }

    // The WebRTC channel opens the media library at its first use and hands the calls on.
    void webRtcOpensTheMediaLibraryWhenFirstUsed()
    {
        LazyWebRtcPlugin plugin(webRtcLibraryLoader());
        QVERIFY(!plugin.isLoaded());
        platform::WebRtcMediaConstraints nothing; // no microphone or camera needed
        nothing.audio = false;
        nothing.video = false;
        const auto stream = awaitTask(plugin.getUserMedia(nothing));
        QVERIFY(plugin.isLoaded());
        QVERIFY(mapped("libVeskMedia"));
        QVERIFY(stream);
        QVERIFY(!plugin.setSpeakerphoneEnabled(true)); // no earpiece on a desktop
    }

    // Without the plugin every call fails as unavailable; the loader is asked once.
    void aMissingWebRtcPluginFailsEachCall()
    {
        int asked = 0;
        LazyWebRtcPlugin plugin([&asked](QString *error) -> std::unique_ptr<platform::WebRtcPlugin> {
            ++asked;
            *error = QStringLiteral("no such library");
            return nullptr;
        });
        QVERIFY_THROWS_EXCEPTION(PluginUnavailableError, awaitTask(plugin.createPeerConnection({})));
        QVERIFY_THROWS_EXCEPTION(
            PluginUnavailableError, awaitTask(plugin.getUserMedia(platform::WebRtcMediaConstraints{})));
        QVERIFY(!plugin.setSpeakerphoneEnabled(true));
        QCOMPARE(asked, 1);
    }
};

// A main of its own keeps this test out of its folder's shared executable, which links the player
// library for the other plugin tests.
int main(int argc, char **argv)
{
    QGuiApplication application(argc, argv);
    TestLazyAudioPlayback test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_lazy_audio_playback.moc"
