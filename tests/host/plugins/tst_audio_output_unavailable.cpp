// Without a sound server to play to, a play must fail within a bounded time: it must neither
// pass for a play that was heard nor wait for ever.
#include "audio_test_support.h"
#include "media/audio_playback_plugin.h"
#include "plugin_test_support.h"

#include <QGuiApplication>
#include <QTemporaryDir>

using vesk::host::GstAudioPlaybackPlugin;
using vesk::platform::AudioPlaybackError;
using vesk::platform::AudioPlaybackStatus;
using vesk::test::awaitTask;
using vesk::test::toneWav;

class TestAudioOutputUnavailable : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(qEnvironmentVariable("PULSE_SERVER").contains(QStringLiteral("nonexistent")));
        QVERIFY(m_dir.isValid());
    }

    void playFails_data()
    {
        QTest::addColumn<bool>("fromBytes");
        QTest::newRow("file") << false;
        QTest::newRow("bytes") << true;
    }
    void playFails()
    {
        QFETCH(bool, fromBytes);
        const QByteArray wav = toneWav(700);
        GstAudioPlaybackPlugin plugin(std::chrono::seconds(3));
        bool completed = false;
        plugin.subscribe([&](const AudioPlaybackStatus &status) {
            completed = completed || status.state == AudioPlaybackStatus::State::Completed;
        });
        try {
            if (fromBytes) {
                awaitTask(plugin.playBytes(wav, QStringLiteral("audio/x-wav")));
            } else {
                const QString path = m_dir.filePath(QStringLiteral("tone.wav"));
                QFile file(path);
                QVERIFY(file.open(QIODevice::WriteOnly));
                file.write(wav);
                file.close();
                awaitTask(plugin.play(QUrl::fromLocalFile(path)));
            }
            QFAIL("a play without a sound output passed for one that was heard");
        } catch (const AudioPlaybackError &error) {
            qInfo().noquote() << "refused:" << error.what();
        }
        QVERIFY(!completed);
    }

private:
    QTemporaryDir m_dir;
};

int main(int argc, char **argv)
{
    // A sound server that cannot be reached, and no way to start one of its own.
    qputenv("PULSE_SERVER", "unix:/nonexistent/kolvani-test-pulse");
    qputenv("PULSE_CLIENTCONFIG", "/nonexistent/kolvani-test-client.conf");
    QGuiApplication application(argc, argv);
    TestAudioOutputUnavailable test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_audio_output_unavailable.moc"
