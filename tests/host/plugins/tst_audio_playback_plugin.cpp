#include "audio_test_support.h"
#include "media/audio_playback_plugin.h"
#include "plugin_test_support.h"
#include "support/scripted_http_server.h"
#include "support/thread_watchdog.h"

#include <QElapsedTimer>
#include <QMap>
#include <QTcpServer>
#include <QTemporaryDir>

#include <algorithm>
#include <iterator>
#include <memory>
#include <optional>

using namespace vesk;
using namespace vesk::host;
using vesk::platform::AudioPlaybackError;
using vesk::platform::AudioPlaybackStatus;
using vesk::test::awaitTask;
using vesk::test::HttpAnswer;
using vesk::test::ScriptedHttpServer;
using vesk::test::toneWav;

namespace {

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

    // A play that holds the test's thread (a deadlock with the player's threads) fails the test
    // within seconds, with the stacks of all threads.
    void init() { m_watchdog.emplace(); }
    void cleanup() { m_watchdog.reset(); }

    void playsToTheEnd_data()
    {
        QTest::addColumn<QString>("source"); // "file", "bytes", "network"
        QTest::newRow("file") << QStringLiteral("file");
        QTest::newRow("bytes") << QStringLiteral("bytes");
        QTest::newRow("network") << QStringLiteral("network");
    }
    void playsToTheEnd()
    {
        QFETCH(QString, source);
        const QByteArray wav = toneWav(700);
        GstAudioPlaybackPlugin plugin;
        Seen seen;
        plugin.subscribe([&](const AudioPlaybackStatus &status) {
            seen.maxPosition = qMax(seen.maxPosition, status.positionMs);
            seen.playing = seen.playing || status.state == AudioPlaybackStatus::State::Playing;
            seen.completed = seen.completed || status.state == AudioPlaybackStatus::State::Completed;
        });
        ScriptedHttpServer server;
        if (source == QLatin1String("bytes")) {
            awaitTask(plugin.playBytes(wav, QStringLiteral("audio/x-wav")));
        } else if (source == QLatin1String("network")) {
            awaitTask(plugin.play(serve(server, wav)));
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

    // A source played after another one ended (the next Teil, a later Hören block of the same
    // process) reports its own course from its start: nothing heard before it plays says it has
    // ended, and it ends once, at its own end. Whether the player was stopped in between (a
    // block's page closed) makes no difference. Every report names its source: the new one's
    // number from the call on, the old one's on what the player says while it lets go of it.
    void laterSourceStartsAfresh_data()
    {
        QTest::addColumn<bool>("stopBetween");
        QTest::newRow("right after the end") << false;
        QTest::newRow("stopped after the end") << true;
    }
    void laterSourceStartsAfresh()
    {
        QFETCH(bool, stopBetween);
        const QUrl first = writeTone(QStringLiteral("first.wav"), 400);
        const QUrl second = writeTone(QStringLiteral("second.wav"), 700);
        GstAudioPlaybackPlugin plugin;
        QCOMPARE(plugin.currentSource(), quint64(0));
        awaitTask(plugin.play(first));
        const quint64 firstSource = plugin.currentSource();
        QVERIFY(firstSource != 0);
        if (stopBetween)
            plugin.stop();
        QList<AudioPlaybackStatus> seen;
        plugin.subscribe([&](const AudioPlaybackStatus &status) { seen.append(status); });
        QCoro::Task<void> playing = plugin.play(second);
        const quint64 secondSource = plugin.currentSource();
        QVERIFY(secondSource != firstSource);
        awaitTask(std::move(playing));
        QStringList trace;
        for (const AudioPlaybackStatus &status : std::as_const(seen))
            trace.append(QStringLiteral("%1@%2#%3").arg(int(status.state)).arg(status.positionMs).arg(status.source));
        const auto isCompleted
            = [](const AudioPlaybackStatus &status) { return status.state == AudioPlaybackStatus::State::Completed; };
        const auto ofFirst = [&](const AudioPlaybackStatus &status) { return status.source == firstSource; };
        QList<AudioPlaybackStatus> own;
        std::copy_if(seen.cbegin(), seen.cend(), std::back_inserter(own),
            [&](const AudioPlaybackStatus &status) { return status.source == secondSource; });
        // The first source's reports come first (the player letting go of it) and say no end.
        const auto firstOwn = std::find_if_not(seen.cbegin(), seen.cend(), ofFirst);
        QVERIFY2(std::none_of(seen.cbegin(), firstOwn, isCompleted), qPrintable(trace.join(u' ')));
        QVERIFY2(std::all_of(firstOwn, seen.cend(),
                     [&](const AudioPlaybackStatus &status) { return status.source == secondSource; }),
            qPrintable(trace.join(u' ')));
        QVERIFY2(std::count_if(own.cbegin(), own.cend(), isCompleted) == 1, qPrintable(trace.join(u' ')));
        QVERIFY2(!own.isEmpty() && isCompleted(own.last()), qPrintable(trace.join(u' ')));
        QVERIFY2(std::any_of(own.cbegin(), own.cend(),
                     [](const AudioPlaybackStatus &status) { return status.positionMs >= 300; }),
            qPrintable(trace.join(u' ')));
    }

    // Sources played one after another, each as soon as the one before ended, as the Teile of a
    // Hören block are: each plays from its start, and ends (its play completes, its Completed is
    // reported) only once its position has come near its length, not the moment it starts to play
    // (a player that seeks a new source at its start while its stream is under way can end it
    // there, before a sample was heard: a race lost more often on a busy machine).
    void sourcesInARowEachPlayThrough_data()
    {
        QTest::addColumn<bool>("fromBytes");
        QTest::newRow("files") << false;
        QTest::newRow("bytes") << true;
    }
    void sourcesInARowEachPlayThrough()
    {
        QFETCH(bool, fromBytes);
        constexpr int lengthMs = 400;
        const QByteArray wav = toneWav(lengthMs);
        const QUrl file = writeTone(QStringLiteral("row.wav"), lengthMs);
        GstAudioPlaybackPlugin plugin;
        // Per source: the furthest position reported before its end, and its ends.
        struct Course {
            qint64 furthest = 0;
            qint64 furthestAtEnd = -1;
            int ends = 0;
        };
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
        for (int play = 1; play <= 8; ++play) {
            awaitTask(fromBytes ? plugin.playBytes(wav, QStringLiteral("audio/x-wav")) : plugin.play(file));
            const Course course = courses.value(plugin.currentSource());
            QVERIFY2(course.ends == 1 && course.furthestAtEnd >= lengthMs * 6 / 10,
                qPrintable(
                    QStringLiteral("play %1: %2 ends, at %3 ms").arg(play).arg(course.ends).arg(course.furthestAtEnd)));
        }
    }

    // A stop or pause ends the pending play as stopped, and the player says nothing more of it. A
    // network source is asked for nothing more either: neither the recording again (to stand
    // ready for a play that never comes) nor its rest.
    void stopEndsThePendingPlay_data()
    {
        QTest::addColumn<bool>("pause");
        QTest::addColumn<bool>("network");
        QTest::newRow("stop") << false << false;
        QTest::newRow("pause") << true << false;
        QTest::newRow("stop, network source") << false << true;
        QTest::newRow("pause, network source") << true << true;
    }
    void stopEndsThePendingPlay()
    {
        QFETCH(bool, pause);
        QFETCH(bool, network);
        const QByteArray wav = toneWav(5000);
        ScriptedHttpServer server;
        GstAudioPlaybackPlugin plugin;
        AudioPlaybackStatus last;
        int reports = 0;
        plugin.subscribe([&](const AudioPlaybackStatus &status) {
            last = status;
            ++reports;
        });
        bool ended = false;
        // The lambda outlives its coroutine: the coroutine reaches `plugin` and `ended` through it.
        const auto play = [&]() -> QCoro::Task<> {
            if (network)
                co_await plugin.play(serve(server, wav));
            else
                co_await plugin.playBytes(wav, QStringLiteral("audio/x-wav"));
            ended = true;
        };
        auto task = play();
        QVERIFY(vesk::test::waitFor([&] { return last.positionMs > 0; }, 10000));
        QVERIFY(!ended);
        const qsizetype asked = server.requests().size();
        if (pause)
            plugin.pause();
        else
            plugin.stop();
        QTRY_VERIFY_WITH_TIMEOUT(ended, 2000);
        const int reportsAtTheStop = reports;
        QTest::qWait(500);
        // Stopped by the learner, not played to its end.
        QCOMPARE(int(last.state), int(AudioPlaybackStatus::State::Stopped));
        QCOMPARE(reports, reportsAtTheStop);
        QCOMPARE(server.requests().size(), asked);
    }

    // A player that goes while a play waits (the window closed during a recording) ends that
    // play: it completes as on a stop.
    void destructionEndsThePendingPlay()
    {
        auto plugin = std::make_unique<GstAudioPlaybackPlugin>();
        qint64 position = 0;
        plugin->subscribe([&](const AudioPlaybackStatus &status) { position = status.positionMs; });
        bool ended = false;
        const auto play = [&]() -> QCoro::Task<> {
            co_await plugin->playBytes(toneWav(5000), QStringLiteral("audio/x-wav"));
            ended = true;
        };
        auto task = play();
        QVERIFY(vesk::test::waitFor([&] { return position > 0; }, 10000));
        plugin.reset();
        QTRY_VERIFY_WITH_TIMEOUT(ended, 2000);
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
        GstAudioPlaybackPlugin plugin;
        if (fromBytes)
            QVERIFY_THROWS_EXCEPTION(
                AudioPlaybackError, awaitTask(plugin.playBytes(QByteArray(4000, 'x'), QStringLiteral("audio/x-wav"))));
        else
            QVERIFY_THROWS_EXCEPTION(AudioPlaybackError,
                awaitTask(plugin.play(QUrl::fromLocalFile(m_dir.filePath(QStringLiteral("absent.wav"))))));
    }

    // A sound effect plays a WAV to its end, and again from the start: it stays loaded.
    void soundEffectPlaysAndReplays()
    {
        const QUrl tone = writeTone(QStringLiteral("effect.wav"), 400);
        GstAudioPlaybackPlugin plugin;
        const auto effect = plugin.createSoundEffect();
        for (int round = 0; round < 2; ++round) {
            QElapsedTimer timer;
            timer.start();
            awaitTask(effect->play(tone, 0.7));
            // Played, not dropped: a 400 ms sound takes most of that time.
            QVERIFY2(timer.elapsed() >= 250, qPrintable(QString::number(timer.elapsed())));
        }
    }

    // A second play cuts the first off (it completes early) and plays whole; stop and release end
    // a pending play, and after a release nothing plays.
    void soundEffectIsCutOff_data()
    {
        QTest::addColumn<QString>("interruption"); // "replay", "stop", "release"
        QTest::newRow("played again") << "replay";
        QTest::newRow("stopped") << "stop";
        QTest::newRow("released") << "release";
    }
    void soundEffectIsCutOff()
    {
        QFETCH(QString, interruption);
        const QUrl tone = writeTone(QStringLiteral("long.wav"), 3000);
        GstAudioPlaybackPlugin plugin;
        const auto effect = plugin.createSoundEffect();
        bool firstEnded = false;
        // Named: a coroutine lambda's captures live in the lambda object, which must outlive it.
        const auto playFirst = [&]() -> QCoro::Task<> {
            co_await effect->play(tone, 0.7);
            firstEnded = true;
        };
        auto first = playFirst();
        QTest::qWait(300);
        QVERIFY(!firstEnded);
        bool secondEnded = false;
        QElapsedTimer timer;
        timer.start();
        const auto playSecond = [&]() -> QCoro::Task<> {
            if (interruption == QLatin1String("replay"))
                co_await effect->play(tone, 0.7);
            secondEnded = true;
        };
        auto second = playSecond();
        if (interruption == QLatin1String("stop"))
            effect->stop();
        else if (interruption == QLatin1String("release"))
            awaitTask(effect->release());
        QTRY_VERIFY_WITH_TIMEOUT(firstEnded, 1000);
        if (interruption == QLatin1String("replay")) {
            QVERIFY(!secondEnded);
            QTRY_VERIFY_WITH_TIMEOUT(secondEnded, 6000);
            QVERIFY2(timer.elapsed() >= 2500, qPrintable(QString::number(timer.elapsed())));
        }
        if (interruption == QLatin1String("release"))
            QVERIFY_THROWS_EXCEPTION(AudioPlaybackError, awaitTask(effect->play(tone, 0.7)));
    }

    void soundEffectOfAnUnplayableSourceFails_data()
    {
        QTest::addColumn<bool>("exists");
        QTest::newRow("missing file") << false;
        QTest::newRow("not a sound") << true;
    }
    void soundEffectOfAnUnplayableSourceFails()
    {
        QFETCH(bool, exists);
        const QString path = m_dir.filePath(exists ? QStringLiteral("garbage.wav") : QStringLiteral("none.wav"));
        if (exists) {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(QByteArray(4000, 'x'));
        }
        GstAudioPlaybackPlugin plugin;
        const auto effect = plugin.createSoundEffect();
        QVERIFY_THROWS_EXCEPTION(AudioPlaybackError, awaitTask(effect->play(QUrl::fromLocalFile(path), 0.7)));
    }

    // A source that neither loads nor fails (a server that takes the connection and never answers)
    // fails once the load limit has passed.
    void sourceThatNeverLoadsFails_data()
    {
        QTest::addColumn<bool>("effect");
        QTest::newRow("sound effect") << true;
        QTest::newRow("player") << false;
    }
    void sourceThatNeverLoadsFails()
    {
        QFETCH(bool, effect);
        QTcpServer silent;
        QVERIFY(silent.listen(QHostAddress::LocalHost));
        const QUrl source(QStringLiteral("http://127.0.0.1:%1/tone.wav").arg(silent.serverPort()));
        GstAudioPlaybackPlugin plugin(std::chrono::milliseconds(500));
        if (effect) {
            const auto sound = plugin.createSoundEffect();
            QVERIFY_THROWS_EXCEPTION(AudioPlaybackError, awaitTask(sound->play(source, 0.7)));
        } else {
            QVERIFY_THROWS_EXCEPTION(AudioPlaybackError, awaitTask(plugin.play(source)));
        }
    }

private:
    // `wav` at a URL of `server`, over loopback.
    static QUrl serve(ScriptedHttpServer &server, const QByteArray &wav)
    {
        server.on("GET", QStringLiteral("/tone.wav"), HttpAnswer::raw(wav, "audio/wav"));
        return server.url(QStringLiteral("/tone.wav"));
    }

    QUrl writeTone(const QString &name, int milliseconds)
    {
        const QString path = m_dir.filePath(name);
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(toneWav(milliseconds)) < 0)
            qFatal("cannot write %s", qPrintable(path));
        return QUrl::fromLocalFile(path);
    }

    QTemporaryDir m_dir;
    std::optional<vesk::test::ThreadWatchdog> m_watchdog;
};

QTEST_MAIN(TestAudioPlaybackPlugin)
#include "tst_audio_playback_plugin.moc"
