// The Hören recordings under exam rules, with a fake player and a manual clock: the lead-in and
// the pauses, a Teil without plays left, a refused grant and its retry, a player that cannot
// start and its resume, the URLs that may be played, a playback disposed while it waits, a late
// report of the Teil before; and, against the stand-in backend, a page opened again after some
// plays.
#include "core/network/network_exceptions.h"
#include "features/exam_day/data/repositories/exam_day_repository.h"
#include "features/exam_day/domain/exam_hoeren_playback.h"
#include "features/exam_day/utils/exam_api_exception.h"

#include "../standin_api.h"
#include "support/fake_audio_playback.h"
#include "support/fake_preferences.h"
#include "support/manual_clock.h"

#include <QSignalSpy>
#include <QtTest>

using namespace vesk;
using namespace std::chrono_literals;
using Stage = ExamHoerenStage;

Q_DECLARE_METATYPE(vesk::ExamHoerenStage)

namespace {

QList<ExamListeningTeil> threeTeile()
{
    QList<ExamListeningTeil> teile;
    for (const char *id : {"h1", "h2", "h3"})
        teile.append(ExamListeningTeil{QString::fromLatin1(id), {}, 1, {}});
    return teile;
}

QString urlOf(const QString &audioId)
{
    return QStringLiteral("http://127.0.0.1:9/media/exam/%1.wav").arg(audioId);
}

// The server's side of the plays: a grant by default; per audio id a refusal or a failure; while
// `held`, an answer waits one second of the manual clock.
struct Grants {
    explicit Grants(ManualClock &manualClock)
        : clock(manualClock)
    {
    }

    ManualClock &clock;
    QStringList requests;
    QMap<QString, QString> refusals; // audio id to "NO_PLAYS_LEFT", "timeout" or a URL to grant
    bool held = false;

    ExamHoerenPlayback::RequestPlay function()
    {
        return [this](QString audioId) -> QCoro::Task<ExamAudioPlay> {
            requests.append(audioId);
            const QString outcome = refusals.value(audioId);
            if (held)
                co_await clock.sleep(1s);
            if (outcome == QLatin1String("NO_PLAYS_LEFT"))
                throw ExamApiException(outcome, 409);
            if (outcome == QLatin1String("timeout"))
                throw TimeoutException();
            co_return ExamAudioPlay{audioId, outcome.isEmpty() ? urlOf(audioId) : outcome, 0, std::nullopt};
        };
    }
};

struct HoerenPlaybackFixture {
    explicit HoerenPlaybackFixture(QList<ExamListeningTeil> teile = threeTeile())
        : playback(std::make_shared<AudioExamOutput>(player, QString()), grants.function(), std::move(teile), clock)
    {
    }

    QList<QUrl> played() const
    {
        QList<QUrl> urls;
        for (const auto &play : player.plays())
            urls.append(play.url);
        return urls;
    }

    ManualClock clock;
    test::FakeAudioPlayback player;
    Grants grants{clock};
    ExamHoerenPlayback playback;
};

} // namespace

class TestExamHoerenPlayback : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void everyTeilOnceWithLeadInAndPauses()
    {
        HoerenPlaybackFixture f;
        QList<int> countdowns;
        connect(&f.playback, &ExamHoerenPlayback::changed, this, [&f, &countdowns] {
            if (f.playback.stage() == Stage::Waiting && f.playback.index() == 0)
                countdowns.append(f.playback.countdown());
        });
        f.playback.start();
        f.clock.advance(9s);
        QVERIFY(f.grants.requests.isEmpty());
        f.clock.advance(1s);
        QCOMPARE(countdowns, (QList<int>{10, 9, 8, 7, 6, 5, 4, 3, 2, 1}));
        QCOMPARE(f.grants.requests, QStringList{"h1"});
        QCOMPARE(f.playback.stage(), Stage::Playing);
        QCOMPARE(f.played(), QList<QUrl>{QUrl(urlOf("h1"))});
        f.player.report(1500, 60000);
        QCOMPARE(f.playback.positionMs(), 1500);
        QCOMPARE(f.playback.durationMs(), 60000);

        for (const char *next : {"h2", "h3"}) {
            f.player.finish();
            QCOMPARE(f.playback.stage(), Stage::Waiting);
            QCOMPARE(f.playback.countdown(), 20);
            QCOMPARE(f.playback.positionMs(), 0);
            // A completion while waiting changes nothing.
            f.player.report(0, 0);
            QCOMPARE(f.playback.stage(), Stage::Waiting);
            f.clock.advance(19s);
            QCOMPARE(f.grants.requests.last(), f.grants.requests.size() == 1 ? "h1" : "h2");
            f.clock.advance(1s);
            QCOMPARE(f.grants.requests.last(), QString::fromLatin1(next));
            QCOMPARE(f.playback.stage(), Stage::Playing);
        }
        f.player.finish();
        QCOMPARE(f.playback.stage(), Stage::Finished);
        QVERIFY(f.playback.hasHeard(0) && f.playback.hasHeard(1) && f.playback.hasHeard(2));
        QCOMPARE(f.clock.pendingTimerCount(), 0);
        QCOMPARE(f.grants.requests, (QStringList{"h1", "h2", "h3"}));
    }

    // The block ends (end()) in each stage of the sequence: the sound stops, the sequence
    // stands in Finished, the countdown is gone, and however long the clock runs on nothing more
    // is asked or played: a grant that was on its way is not played.
    void endingStopsTheSequenceWhereItStands_data()
    {
        QTest::addColumn<QString>("when");
        QTest::newRow("in the lead-in") << "lead-in";
        QTest::newRow("while a grant is on its way") << "requesting";
        QTest::newRow("while Teil 1 plays") << "playing";
        QTest::newRow("in the pause after Teil 1") << "pause";
    }
    void endingStopsTheSequenceWhereItStands()
    {
        QFETCH(QString, when);
        HoerenPlaybackFixture f;
        f.grants.held = when == QLatin1String("requesting");
        f.playback.start();
        f.clock.advance(when == QLatin1String("lead-in") ? 4s : 10s);
        if (when == QLatin1String("pause")) {
            f.player.finish();
            f.clock.advance(5s);
            QCOMPARE(f.playback.countdown(), 15);
        }
        QCOMPARE(f.playback.stage(),
            when == QLatin1String("requesting")    ? Stage::Requesting
                : when == QLatin1String("playing") ? Stage::Playing
                                                   : Stage::Waiting);
        const int stopsBefore = f.player.stopCount();
        const QStringList asked = f.grants.requests;

        f.playback.end();
        QCOMPARE(f.playback.stage(), Stage::Finished);
        QCOMPARE(f.playback.countdown(), 0);
        QVERIFY(!f.player.isPlaying());
        QVERIFY(f.player.stopCount() > stopsBefore);
        QCOMPARE(f.playback.hasHeard(0), when == QLatin1String("playing") || when == QLatin1String("pause"));
        QSignalSpy changes(&f.playback, &ExamHoerenPlayback::changed);
        f.clock.advance(120s);
        QCoreApplication::processEvents();
        QCOMPARE(f.grants.requests, asked);
        QCOMPARE(f.played().size(), when == QLatin1String("playing") || when == QLatin1String("pause") ? 1 : 0);
        QCOMPARE(f.playback.stage(), Stage::Finished);
        QCOMPARE(changes.size(), 0);
        // Nothing starts it again.
        f.playback.start();
        f.playback.retry();
        f.playback.resume();
        QCOMPARE(f.grants.requests, asked);
    }

    // Heard before (the page opened again): marked heard, the next Teil at once.
    void noPlaysLeftSkipsWithoutPause()
    {
        HoerenPlaybackFixture f;
        f.grants.refusals.insert(QStringLiteral("h2"), QStringLiteral("NO_PLAYS_LEFT"));
        f.playback.start();
        f.clock.advance(10s);
        f.player.finish();
        f.clock.advance(20s);
        QCOMPARE(f.grants.requests, (QStringList{"h1", "h2", "h3"}));
        QVERIFY(f.playback.hasHeard(1));
        QCOMPARE(f.playback.index(), 2);
        QCOMPARE(f.playback.stage(), Stage::Playing);

        // The last Teil without plays: finished.
        HoerenPlaybackFixture last;
        last.grants.refusals.insert(QStringLiteral("h1"), QStringLiteral("NO_PLAYS_LEFT"));
        last.grants.refusals.insert(QStringLiteral("h2"), QStringLiteral("NO_PLAYS_LEFT"));
        last.grants.refusals.insert(QStringLiteral("h3"), QStringLiteral("NO_PLAYS_LEFT"));
        last.playback.start();
        last.clock.advance(10s);
        QCOMPARE(last.playback.stage(), Stage::Finished);
        QVERIFY(last.played().isEmpty());
    }

    void failedRequestWaitsForRetry()
    {
        HoerenPlaybackFixture f;
        f.grants.refusals.insert(QStringLiteral("h1"), QStringLiteral("timeout"));
        f.playback.start();
        f.clock.advance(10s);
        QCOMPARE(f.playback.stage(), Stage::Failed);
        f.clock.advance(60s);
        QCOMPARE(f.grants.requests, QStringList{"h1"});
        f.playback.resume(); // only for a blocked recording
        QCOMPARE(f.grants.requests, QStringList{"h1"});
        f.grants.refusals.clear();
        f.playback.retry();
        QCOMPARE(f.grants.requests, (QStringList{"h1", "h1"}));
        QCOMPARE(f.playback.stage(), Stage::Playing);
    }

    void blockedPlayerResumesWithoutNewRequest()
    {
        HoerenPlaybackFixture f;
        f.player.failNextPlay();
        f.playback.start();
        f.clock.advance(10s);
        QTRY_COMPARE(f.playback.stage(), Stage::Blocked);
        QCOMPARE(f.playback.currentUrl(), std::optional<QString>(urlOf("h1")));
        f.playback.retry(); // only for a refused grant
        QCOMPARE(f.grants.requests, QStringList{"h1"});
        f.playback.resume();
        QCOMPARE(f.playback.stage(), Stage::Playing);
        QCOMPARE(f.grants.requests, QStringList{"h1"});
        QCOMPARE(f.played(), (QList<QUrl>{QUrl(urlOf("h1")), QUrl(urlOf("h1"))}));
        f.player.finish();
        QVERIFY(f.playback.hasHeard(0));
    }

    // A report of Teil 1's recording that arrives once Teil 2 plays (its end or one of its
    // positions, delivered late) is not about Teil 2: it neither ends nor moves it. Teil 2 ends at
    // the end of its own recording.
    void lateReportOfTheTeilBeforeChangesNothing_data()
    {
        QTest::addColumn<bool>("end");
        QTest::newRow("its end") << true;
        QTest::newRow("a position") << false;
    }
    void lateReportOfTheTeilBeforeChangesNothing()
    {
        QFETCH(bool, end);
        QList<platform::AudioPlaybackStatus> reports;
        HoerenPlaybackFixture f;
        f.player.subscribe([&reports](const platform::AudioPlaybackStatus &status) { reports.append(status); });
        f.playback.start();
        f.clock.advance(10s);
        f.player.report(59000, 60000);
        f.player.finish();
        const platform::AudioPlaybackStatus late = end ? reports.constLast() : reports.at(reports.size() - 2);
        QCOMPARE(int(late.state),
            int(end ? platform::AudioPlaybackStatus::State::Completed : platform::AudioPlaybackStatus::State::Playing));
        f.clock.advance(20s);
        QCOMPARE(f.playback.stage(), Stage::Playing);
        QCOMPARE(f.playback.index(), 1);

        f.player.deliver(late);
        QCOMPARE(f.playback.stage(), Stage::Playing);
        QCOMPARE(f.playback.index(), 1);
        QVERIFY(!f.playback.hasHeard(1));
        QCOMPARE(f.playback.positionMs(), 0);
        QCOMPARE(f.playback.durationMs(), 0);
        f.player.report(1500, 45000);
        QCOMPARE(f.playback.positionMs(), 1500);
        QCOMPARE(f.playback.durationMs(), 45000);
        f.player.finish();
        QVERIFY(f.playback.hasHeard(1));
        QCOMPARE(f.playback.index(), 2);
        QCOMPARE(f.grants.requests, (QStringList{"h1", "h2"}));
    }

    // Only http(s) and the audio cache's files are played, whatever a grant says.
    void grantsThePlayerMustNotOpen_data()
    {
        QTest::addColumn<QString>("url");
        QTest::newRow("a local file") << "file:///etc/passwd";
        QTest::newRow("another scheme") << "ftp://example.org/h1.mp3";
        QTest::newRow("http without host") << "http:/h1.mp3";
    }
    void grantsThePlayerMustNotOpen()
    {
        QFETCH(QString, url);
        HoerenPlaybackFixture f;
        f.grants.refusals.insert(QStringLiteral("h1"), url);
        f.playback.start();
        f.clock.advance(10s);
        QTRY_COMPARE(f.playback.stage(), Stage::Blocked);
        QVERIFY(f.played().isEmpty());
    }

    void emptyListAndSecondStart()
    {
        HoerenPlaybackFixture empty(QList<ExamListeningTeil>{});
        empty.playback.start();
        QVERIFY(!empty.playback.isStarted());
        QCOMPARE(empty.playback.stage(), Stage::Waiting);
        QCOMPARE(empty.clock.pendingTimerCount(), 0);

        HoerenPlaybackFixture f;
        f.playback.start();
        f.clock.advance(5s);
        f.playback.start();
        QCOMPARE(f.playback.countdown(), 5);
        f.clock.advance(5s);
        QCOMPARE(f.grants.requests, QStringList{"h1"});
    }

    // Whatever the answer, nothing changes and nothing is announced after dispose.
    void disposedWhileTheRequestWaits_data()
    {
        QTest::addColumn<QString>("outcome");
        QTest::newRow("granted") << "";
        QTest::newRow("no plays left") << "NO_PLAYS_LEFT";
        QTest::newRow("failed") << "timeout";
    }
    void disposedWhileTheRequestWaits()
    {
        QFETCH(QString, outcome);
        HoerenPlaybackFixture f;
        f.grants.held = true;
        f.grants.refusals.insert(QStringLiteral("h1"), outcome);
        f.playback.start();
        f.clock.advance(10s);
        QCOMPARE(f.playback.stage(), Stage::Requesting);
        QSignalSpy changed(&f.playback, &ExamHoerenPlayback::changed);
        f.playback.dispose();
        QCOMPARE(f.player.listenerCount(), 0);
        f.clock.advance(1s);
        QCOMPARE(f.playback.stage(), Stage::Requesting);
        QCOMPARE(changed.count(), 0);
        QVERIFY(f.played().isEmpty());
        QCOMPARE(f.clock.pendingTimerCount(), 0);
    }

    // Against the stand-in, which counts the plays: a page opened again starts over at Teil 1 with
    // the lead-in, and the Teile played before are skipped without the pause.
    void reopenedPageSkipsTheTeilePlayedBefore()
    {
        test::StandinApi api(QStringLiteral("tst_exam_hoeren_playback"));
        api.signIn();
        test::FakePreferences preferences;
        const auto repository = std::make_shared<ExamDayRepository>(api.client(), ExamDayLocalStorage(&preferences));
        const QString attemptId = test::awaitTask(repository->startSession(QStringLiteral("s-open"))).attemptId;
        const auto requestPlay
            = [repository, attemptId](QString audioId) { return repository->playAudio(attemptId, std::move(audioId)); };
        ManualClock clock;
        test::FakeAudioPlayback player;
        {
            ExamHoerenPlayback first(
                std::make_shared<AudioExamOutput>(player, QString()), requestPlay, threeTeile(), clock);
            first.start();
            clock.advance(10s);
            QTRY_COMPARE(first.stage(), Stage::Playing);
            QVERIFY(first.currentUrl()->startsWith(api.rootUrl() + QStringLiteral("/media/exam/h1.wav?sig=")));
            player.finish();
            clock.advance(20s);
            QTRY_COMPARE(first.stage(), Stage::Playing);
            QCOMPARE(first.index(), 1);
        }
        ExamHoerenPlayback again(
            std::make_shared<AudioExamOutput>(player, QString()), requestPlay, threeTeile(), clock);
        again.start();
        QCOMPARE(again.countdown(), 10);
        clock.advance(10s);
        // "h1" was played once and may be played once; "h2" twice: the second play is granted.
        QTRY_COMPARE(again.stage(), Stage::Playing);
        QCOMPARE(again.index(), 1);
        QVERIFY(again.hasHeard(0));
        QCOMPARE(api.requestCount(
                     QStringLiteral("POST"), QStringLiteral("/api/exams/attempts/%1/audio/h1/play").arg(attemptId)),
            2);
    }

    void disposeStopsThePlayer()
    {
        HoerenPlaybackFixture f;
        f.playback.start();
        f.clock.advance(10s);
        QVERIFY(f.player.isPlaying());
        f.playback.dispose();
        QVERIFY(!f.player.isPlaying());
        QCOMPARE(f.playback.stage(), Stage::Playing);
    }
};

QTEST_GUILESS_MAIN(TestExamHoerenPlayback)
#include "tst_exam_hoeren_playback.moc"
