#include "plugin_test_support.h"
#include "plugins/audio_playback_plugin.h"

#include <QDataStream>
#include <QTemporaryDir>
#include <QtEndian>
#include <QtMath>

using namespace vesk;
using namespace vesk::host;
using vesk::platform::AudioPlaybackError;
using vesk::platform::AudioPlaybackStatus;
using vesk::test::awaitTask;

namespace {

// A mono 16-bit WAV of a 440 Hz tone, long enough for the position to move a few times.
QByteArray toneWav(int milliseconds)
{
    constexpr int rate = 22050;
    const int samples = rate * milliseconds / 1000;
    QByteArray pcm;
    pcm.resize(samples * 2);
    for (int i = 0; i < samples; ++i)
        qToLittleEndian<qint16>(qint16(8000 * qSin(2 * M_PI * 440 * i / rate)), pcm.data() + 2 * i);
    QByteArray wav;
    QDataStream out(&wav, QIODevice::WriteOnly);
    out.setByteOrder(QDataStream::LittleEndian);
    out.writeRawData("RIFF", 4);
    out << quint32(36 + pcm.size());
    out.writeRawData("WAVEfmt ", 8);
    out << quint32(16) << quint16(1) << quint16(1) << quint32(rate) << quint32(rate * 2) << quint16(2) << quint16(16);
    out.writeRawData("data", 4);
    out << quint32(pcm.size());
    out.writeRawData(pcm.constData(), int(pcm.size()));
    return wav;
}

// What a listener saw during one play.
struct Seen {
    qint64 maxPosition = 0;
    bool playing = false;
    bool completed = false;
};

} // namespace

class TestAudioPlaybackPlugin : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY2(qEnvironmentVariableIsSet("PULSE_SERVER"), "needs the PulseAudio null sink that scripts/test starts");
        QVERIFY(m_dir.isValid());
    }

    void playsToTheEnd_data()
    {
        QTest::addColumn<bool>("fromBytes");
        QTest::newRow("file") << false;
        QTest::newRow("bytes") << true;
    }
    void playsToTheEnd()
    {
        QFETCH(bool, fromBytes);
        const QByteArray wav = toneWav(700);
        QtAudioPlaybackPlugin plugin;
        Seen seen;
        plugin.subscribe([&](const AudioPlaybackStatus &status) {
            seen.maxPosition = qMax(seen.maxPosition, status.positionMs);
            seen.playing = seen.playing || status.state == AudioPlaybackStatus::State::Playing;
            seen.completed = seen.completed || status.state == AudioPlaybackStatus::State::Completed;
        });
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
        QVERIFY(seen.playing);
        QVERIFY2(seen.maxPosition >= 300, qPrintable(QString::number(seen.maxPosition)));
        QVERIFY(seen.completed);
    }

    void stopEndsThePendingPlay_data()
    {
        QTest::addColumn<bool>("pause");
        QTest::newRow("stop") << false;
        QTest::newRow("pause") << true;
    }
    void stopEndsThePendingPlay()
    {
        QFETCH(bool, pause);
        QtAudioPlaybackPlugin plugin;
        AudioPlaybackStatus last;
        plugin.subscribe([&](const AudioPlaybackStatus &status) { last = status; });
        bool ended = false;
        auto task = [&]() -> QCoro::Task<> {
            co_await plugin.playBytes(toneWav(5000), QStringLiteral("audio/x-wav"));
            ended = true;
        }();
        QTest::qWait(300);
        QVERIFY(!ended);
        if (pause)
            plugin.pause();
        else
            plugin.stop();
        QTRY_VERIFY_WITH_TIMEOUT(ended, 2000);
        // Stopped by the learner, not played to its end.
        QCOMPARE(int(last.state), int(AudioPlaybackStatus::State::Stopped));
    }

    void unplayableSourceFails_data()
    {
        QTest::addColumn<bool>("fromBytes");
        QTest::newRow("missing file") << false;
        QTest::newRow("garbage bytes") << true;
    }
    void unplayableSourceFails()
    {
        QFETCH(bool, fromBytes);
        QtAudioPlaybackPlugin plugin;
        if (fromBytes)
            QVERIFY_THROWS_EXCEPTION(
                AudioPlaybackError, awaitTask(plugin.playBytes(QByteArray(4000, 'x'), QStringLiteral("audio/x-wav"))));
        else
            QVERIFY_THROWS_EXCEPTION(AudioPlaybackError,
                awaitTask(plugin.play(QUrl::fromLocalFile(m_dir.filePath(QStringLiteral("absent.wav"))))));
    }

private:
    QTemporaryDir m_dir;
};

QTEST_MAIN(TestAudioPlaybackPlugin)
#include "tst_audio_playback_plugin.moc"
