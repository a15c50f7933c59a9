#include "audio_test_support.h"
#include "plugin_test_support.h"
#include "plugins/lazy_audio_playback_plugin.h"

#include <QFile>

using namespace vesk;
using namespace vesk::host;
using vesk::platform::AudioPlaybackError;
using vesk::platform::AudioPlaybackStatus;
using vesk::platform::PluginUnavailableError;
using vesk::test::awaitTask;
using vesk::test::toneWav;

namespace {

// Whether Qt Multimedia is mapped into this process (the test links the host alone).
bool multimediaLoaded()
{
    QFile maps(QStringLiteral("/proc/self/maps"));
    return maps.open(QIODevice::ReadOnly) && maps.readAll().contains("libQt6Multimedia");
}

} // namespace

class TestLazyAudioPlayback : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Nothing of Qt Multimedia is loaded until a sound is played; a listener subscribed before
    // then hears the play.
    void loadsThePlayerWithTheFirstSound()
    {
        QVERIFY2(qEnvironmentVariableIsSet("PULSE_SERVER"), "needs the PulseAudio null sink that scripts/test starts");
        QVERIFY(!multimediaLoaded());
        LazyAudioPlaybackPlugin plugin(mediaLibraryLoader());
        bool completed = false;
        plugin.subscribe([&](const AudioPlaybackStatus &status) {
            completed = completed || status.state == AudioPlaybackStatus::State::Completed;
        });
        plugin.pause();
        plugin.stop();
        QVERIFY(!plugin.isLoaded());
        QVERIFY(!multimediaLoaded());

        awaitTask(plugin.playBytes(toneWav(300), QStringLiteral("audio/x-wav")));
        QVERIFY(plugin.isLoaded());
        QVERIFY(multimediaLoaded());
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
};

QTEST_MAIN(TestLazyAudioPlayback)
#include "tst_lazy_audio_playback.moc"
