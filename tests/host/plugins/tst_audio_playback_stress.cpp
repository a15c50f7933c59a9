// Short sources played one after another, many times in one process, as a learner's listening
// parts are, under the test support's watchdog: should the program's thread and the player's
// threads ever wait for each other, the test fails within seconds with the stacks of all threads,
// instead of holding the window (and the run) for good.
#include "audio_test_support.h"
#include "media/audio_playback_plugin.h"
#include "plugin_test_support.h"
#include "support/thread_watchdog.h"

#include <QFile>
#include <QMap>
#include <QTemporaryDir>

#include <algorithm>
#include <optional>
#include <utility>

using namespace vesk;
using vesk::host::GstAudioPlaybackPlugin;
using vesk::platform::AudioPlaybackStatus;
using vesk::test::awaitTask;
using vesk::test::toneWav;

class TestAudioPlaybackStress : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY2(qEnvironmentVariableIsSet("PULSE_SERVER"), "needs the PulseAudio null sink that scripts/test starts");
        QVERIFY(m_dir.isValid());
        for (const auto &[tone, length] : {std::pair{&m_short, lengthMs}, std::pair{&m_long, cutLengthMs}}) {
            tone->wav = toneWav(length);
            const QString path = m_dir.filePath(QStringLiteral("tone%1.wav").arg(length));
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            QCOMPARE(file.write(tone->wav), tone->wav.size());
            tone->file = QUrl::fromLocalFile(path);
        }
    }

    void init() { m_watchdog.emplace(); }
    void cleanup() { m_watchdog.reset(); }

    // Each source that plays to its end (its play completes) reports that end once, after its
    // position came near its length. Files are played again after their end; "by turns"
    // alternates a file and bytes, so that each pipeline follows one of the other kind. A source
    // cut off while it plays, by the next play or a stop, ends its play without an end of its own
    // (it is long enough never to reach its end first).
    void sourcesInARow_data()
    {
        QTest::addColumn<QString>("sources"); // "files", "bytes", "by turns"
        QTest::addColumn<QString>("between"); // "nothing", "stop", "cut off"
        QTest::newRow("files in a row") << QStringLiteral("files") << QStringLiteral("nothing");
        QTest::newRow("bytes in a row") << QStringLiteral("bytes") << QStringLiteral("nothing");
        QTest::newRow("by turns, stopped after each end") << QStringLiteral("by turns") << QStringLiteral("stop");
        QTest::newRow("by turns, each cut off while it plays")
            << QStringLiteral("by turns") << QStringLiteral("cut off");
    }
    void sourcesInARow()
    {
        QFETCH(QString, sources);
        QFETCH(QString, between);
        const bool cutOff = between == QLatin1String("cut off");
        const Tone &tone = cutOff ? m_long : m_short;
        GstAudioPlaybackPlugin plugin;
        QMap<quint64, Course> courses;
        plugin.subscribe([&](const AudioPlaybackStatus &status) {
            Course &course = courses[status.source];
            if (status.state == AudioPlaybackStatus::State::Completed) {
                ++course.ends;
                course.furthestAtEnd = std::max(course.furthest, status.positionMs);
            } else {
                course.furthest = std::max(course.furthest, status.positionMs);
            }
        });
        // The play cut off by the one after it, and its source.
        std::optional<QCoro::Task<void>> cut;
        quint64 cutSource = 0;
        const auto endedWithoutItsEnd = [&](int play) {
            awaitTask(std::move(*cut));
            cut.reset();
            const Course course = courses.value(cutSource);
            QVERIFY2(course.ends == 0, qPrintable(QStringLiteral("play %1 reported an end").arg(play)));
        };
        for (int play = 1; play <= plays; ++play) {
            const bool fromBytes
                = sources == QLatin1String("bytes") || (sources == QLatin1String("by turns") && play % 2 == 0);
            QCoro::Task<void> playing
                = fromBytes ? plugin.playBytes(tone.wav, QStringLiteral("audio/x-wav")) : plugin.play(tone.file);
            const quint64 source = plugin.currentSource();
            if (cut) {
                endedWithoutItsEnd(play - 1);
                if (QTest::currentTestFailed())
                    return;
            }
            if (cutOff) {
                QVERIFY2(vesk::test::waitFor([&] { return courses.value(source).furthest > 0; }, 10000),
                    qPrintable(QStringLiteral("play %1 did not start").arg(play)));
                cut.emplace(std::move(playing));
                cutSource = source;
                continue;
            }
            awaitTask(std::move(playing));
            const Course course = courses.value(source);
            QVERIFY2(course.ends == 1 && course.furthestAtEnd >= lengthMs * 6 / 10,
                qPrintable(
                    QStringLiteral("play %1: %2 ends, at %3 ms").arg(play).arg(course.ends).arg(course.furthestAtEnd)));
            if (between == QLatin1String("stop"))
                plugin.stop();
        }
        if (cut) { // the last one, cut off by a stop
            plugin.stop();
            endedWithoutItsEnd(plays);
        }
    }

private:
    static constexpr int lengthMs = 100;
    // Long enough that a play is always cut off before its end.
    static constexpr int cutLengthMs = 10000;
    static constexpr int plays = 8;

    struct Tone {
        QByteArray wav;
        QUrl file;
    };

    // What the reports of one source said.
    struct Course {
        qint64 furthest = 0;
        qint64 furthestAtEnd = -1;
        int ends = 0;
    };

    QTemporaryDir m_dir;
    Tone m_short;
    Tone m_long;
    std::optional<vesk::test::ThreadWatchdog> m_watchdog;
};

QTEST_MAIN(TestAudioPlaybackStress)
#include "tst_audio_playback_stress.moc"
