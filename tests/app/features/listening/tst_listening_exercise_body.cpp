// The listening exercise body's playback against the stand-in's play grants, with a fake player:
// the first press asks for a grant and shows the plays left, a replay within the grant's expiry
// asks nothing and one after it asks again; the plays left are capped at 99; exam mode plays
// audio cached earlier today, or the page's prefetch, without a grant; "NO_PLAYS_LEFT" shows
// its message and "Abgespielt"; "AUDIO_TOKEN_EXPIRED" is asked once more and, refused twice,
// shows the expired text; a play that fails says so and keeps its grant; pause and replay; the review stops the player;
// only web addresses and cached files reach the player.

#include "core/plugins/plugin_access.h"
#include "core/providers/provider_container.h"
#include "core/sync/offline_submit_queue.h"
#include "core/utils/run_detached.h"
#include "features/listening/data/listening_repository_impl.h"
#include "features/listening/domain/listening_providers.h"
#include "features/listening/presentation/listening_exercise_loaded_body_state.h"
#include "features/listening/presentation/listening_play_grants.h"
#include "features/listening/services/listening_audio_cache.h"
#include "shared/widgets/vk_snack_bar.h"
#include "vesk/platform/channels.h"

#include "../standin_api.h"
#include "support/await_task.h"
#include "support/fake_audio_playback.h"
#include "support/fake_plugin_registry.h"
#include "support/fake_preferences.h"
#include "support/manual_clock.h"

#include <QCoro/QCoroTimer>
#include <QCoroSignal>
#include <QTimer>
#include <QtTest>
#include <utility>

using namespace vesk;
using namespace std::chrono_literals;
using test::awaitTask;
using Body = ListeningExerciseLoadedBodyState;

namespace {

const QString playExerciseBodyPath = QStringLiteral("/api/listening/audio/aud-mt1-t1/play");

// Answers every request with the grant it holds, counting them.
class FixedRequester final : public ListeningPlayRequester {
public:
    explicit FixedRequester(ListeningAudioPlay grant)
        : m_grant(std::move(grant))
    {
    }
    QCoro::Task<ListeningAudioPlay> requestPlay(QString, bool) override
    {
        ++requests;
        co_return std::as_const(m_grant);
    }
    int requests = 0;

private:
    ListeningAudioPlay m_grant;
};

// A body over the stand-in's Teil 1 (two plays allowed), its grants asked through the page's
// requester over the real repository, the fake player, and a clock that starts now.
struct ExerciseBodyFixture {
    ExerciseBodyFixture()
    {
        setPluginRegistry(&plugins);
        plugins.publish(platform::channels::audioPlayback, player);
        api.signIn();
        repository = std::make_shared<ListeningRepositoryImpl>(
            api.client(), queue, [] { return ListeningAttemptsLocalStorage(); }, [] { return true; });
        grants.setService(std::make_shared<ListeningService>(repository));
        grants.setClock(clock);
        // The page passes its refusal on to the body.
        QObject::connect(&grants, &ListeningPlayGrants::changed, &grants, [this] {
            if (body)
                body->setNoPlaysLeft(grants.noPlaysLeft());
        });
        setAppContainer(&container);
        payload = awaitTask(repository->getExercise(QStringLiteral("1"), 1));
    }
    ~ExerciseBodyFixture()
    {
        body.reset();
        (void)test::waitFor([] {
            return runningDetachedTasks(QStringLiteral("listening play request")) == 0
                && runningDetachedTasks(QStringLiteral("listening playback")) == 0;
        });
        setAppContainer(nullptr);
        setPluginRegistry(nullptr);
    }

    Body &make(bool examMode = false, int playsAllowed = 2)
    {
        body = std::make_unique<Body>();
        body->setClock(clock);
        body->setPayload(payload);
        body->setExamMode(examMode);
        body->setAutoplay(examMode);
        body->setPlaysAllowed(playsAllowed);
        body->setRequestPlay(&grants);
        return *body;
    }

    [[nodiscard]] int grantRequests() { return api.requestCount(QStringLiteral("POST"), playExerciseBodyPath); }
    [[nodiscard]] SnackBarState snackBar() { return container.read(snackBarProvider); }
    void refuseGrants(const QString &code, int times)
    {
        api.script(QJsonObject{{"method", "POST"}, {"path", "/api/listening/audio/:audioId/play"}, {"status", 400},
            {"body", QJsonObject{{"statusCode", 400}, {"message", code}}}, {"times", times}});
    }

    test::FakePluginRegistry plugins;
    std::shared_ptr<test::FakeAudioPlayback> player = std::make_shared<test::FakeAudioPlayback>();
    test::StandinApi api{QStringLiteral("tst_listening_exercise_body")};
    ManualClock clock{QDateTime::currentDateTimeUtc()};
    test::FakePreferences cachePreferences;
    std::shared_ptr<ListeningAudioCache> cache
        = std::make_shared<ListeningAudioCache>(api.client(), &cachePreferences, clock);
    ProviderContainer container{{override(listeningAudioCacheProvider, [this](Ref &) { return cache; })}};
    std::shared_ptr<OfflineSubmitQueue> queue = std::make_shared<OfflineSubmitQueue>();
    std::shared_ptr<ListeningRepositoryImpl> repository;
    ListeningPlayGrants grants;
    ListeningExercisePayload payload;
    std::unique_ptr<Body> body;
};

TextKey playsLeft(int count)
{
    return TextKey(QStringLiteral("listeningPlaysLeft"), {QString::number(count)});
}
const TextKey played(QStringLiteral("listeningPlayed"));
const TextKey playOnceHint(QStringLiteral("listeningPlayOnceHint"));

} // namespace

class TestListeningExerciseBody : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { QVERIFY(!qEnvironmentVariable("VESK_STANDIN_INFO").isEmpty()); }

    // Two plays allowed, training mode: nothing starts by itself; the press asks for a grant,
    // the same URL plays again while the grant holds, and a press after its expiry asks again.
    void grantIsAskedOnceAndReplayedUntilItExpires()
    {
        ExerciseBodyFixture f;
        Body &body = f.make();
        body.begin();
        QTest::qWait(50);
        QCOMPARE(f.grantRequests(), 0);
        QCOMPARE(body.detail(), playsLeft(2));
        QCOMPARE(body.playAction(), Body::Play);

        body.pressPlay();
        QTRY_VERIFY(body.playing());
        QCOMPARE(f.grantRequests(), 1);
        QCOMPARE(body.detail(), playsLeft(1)); // the grant says one play remains
        QCOMPARE(f.player->plays().size(), 1);
        const QUrl granted = f.player->plays().at(0).url;
        QVERIFY2(
            granted.path().endsWith(QLatin1String("/media/listening/aud-mt1-t1.wav")), qPrintable(granted.toString()));
        QCOMPARE(granted.scheme(), QStringLiteral("http"));

        f.player->report(1500, 62000);
        QCOMPARE(body.positionText(), QStringLiteral("00:01"));
        QCOMPARE(body.durationText(), QStringLiteral("01:02"));
        QVERIFY(qAbs(body.progress() - 1500.0 / 62000.0) < 1e-9);

        f.player->finish();
        QVERIFY(!body.playing());
        QCOMPARE(body.detail(), playOnceHint);
        QCOMPARE(body.positionText(), QStringLiteral("00:00"));
        QCOMPARE(body.progress(), 0.0);

        f.clock.advance(9min);
        body.pressPlay();
        QTRY_VERIFY(body.playing());
        QCOMPARE(f.player->plays().size(), 2);
        QCOMPARE(f.player->plays().at(1).url, granted);
        QCOMPARE(f.grantRequests(), 1);
        f.player->finish();

        f.clock.advance(2min); // the grant lasts ten minutes
        body.pressPlay();
        QTRY_VERIFY(body.playing());
        QCOMPARE(f.grantRequests(), 2);
        QCOMPARE(f.player->plays().size(), 3);
        QVERIFY(f.player->plays().at(2).url != granted); // a new signature
        QCOMPARE(body.detail(), played); // no play remains on the server
        f.player->finish();
    }

    // A held grant answers every later request whole: handing it out must not empty it.
    void heldGrantAnswersAgainWithItsUrl()
    {
        ExerciseBodyFixture f;
        const ListeningAudioPlay first = awaitTask(f.grants.requestPlay(f.payload.audioId, false));
        QVERIFY(!first.url.isEmpty());
        for (int again = 0; again < 2; ++again)
            QCOMPARE(awaitTask(f.grants.requestPlay(f.payload.audioId, false)).url, first.url);
        QCOMPARE(f.grantRequests(), 1);
    }

    void playsLeftAreCapped_data()
    {
        QTest::addColumn<int>("allowed");
        QTest::addColumn<TextKey>("detail");
        QTest::newRow("150 allowed show 99") << 150 << playsLeft(99);
        QTest::newRow("two allowed") << 2 << playsLeft(2);
        QTest::newRow("none allowed") << 0 << played;
    }
    void playsLeftAreCapped()
    {
        QFETCH(int, allowed);
        QFETCH(TextKey, detail);
        ExerciseBodyFixture f;
        Body &body = f.make(false, allowed);
        body.begin();
        QCOMPARE(body.detail(), detail);
    }

    // Granted and cached earlier today: exam mode plays the bytes at once and asks for nothing.
    void examModePlaysCachedAudioWithoutAGrant()
    {
        ExerciseBodyFixture f;
        const QString url = f.api.baseUrl() + QStringLiteral("/media/listening/aud-mt1-t1.wav?sig=earlier");
        (void)awaitTask(f.cache->storeGrantedPlay(f.payload.audioId, f.payload.contentRevision, url));

        Body &body = f.make(true);
        body.begin();
        QTRY_VERIFY(body.playing());
        QCOMPARE(f.grantRequests(), 0);
        QCOMPARE(f.player->plays().size(), 1);
        QVERIFY(f.player->plays().at(0).url.isEmpty());
        QVERIFY(f.player->plays().at(0).bytes.startsWith("RIFF"));
        QCOMPARE(f.player->plays().at(0).mimeType, QStringLiteral("audio/wav"));
        QCOMPARE(body.detail(), playsLeft(2));
        QCOMPARE(body.playAction(), Body::NoAction); // no pause in exam mode
        f.player->finish();
    }

    // The page's prefetch is still downloading when the countdown ends: the body waits for it.
    void examModeWaitsForThePagesPrefetch()
    {
        ExerciseBodyFixture f;
        ListeningSourcePrefetch prefetch;
        prefetch.start([]() -> QCoro::Task<std::optional<ListeningPlayableSource>> {
            co_await QCoro::sleepFor(std::chrono::milliseconds(100));
            co_return ListeningPlayableSource::fromBytes("RIFF-prefetched", QStringLiteral("audio/wav"));
        }());
        Body &body = f.make(true);
        body.setPrefetch(&prefetch);
        body.begin();
        QTRY_VERIFY(body.busy());
        QCOMPARE(body.playAction(), Body::NoAction);
        QTRY_VERIFY(body.playing());
        QVERIFY(!body.busy());
        QCOMPARE(f.player->plays().size(), 1);
        QCOMPARE(f.player->plays().at(0).bytes, QByteArray("RIFF-prefetched"));
        QCOMPARE(f.grantRequests(), 0);
        f.player->finish();
    }

    // Refused for want of plays: the message, "Abgespielt", and a button without an action.
    void noPlaysLeft_data()
    {
        QTest::addColumn<bool>("examMode");
        QTest::newRow("press in training") << false;
        QTest::newRow("start in exam mode") << true;
    }
    void noPlaysLeft()
    {
        QFETCH(bool, examMode);
        ExerciseBodyFixture f;
        f.refuseGrants(QStringLiteral("NO_PLAYS_LEFT"), 1);
        Body &body = f.make(examMode);
        body.begin();
        if (!examMode)
            body.pressPlay();
        QTRY_COMPARE(f.snackBar().message, TextKey(QStringLiteral("examDayNoPlaysLeft")));
        QTRY_VERIFY(!body.busy());
        QCOMPARE(f.snackBar().type, static_cast<int>(VkSnackBar::Type::Info));
        QCOMPARE(body.detail(), played);
        QVERIFY(!body.playing());
        QVERIFY(f.player->plays().isEmpty());
        QVERIFY(f.grants.noPlaysLeft());
        QCOMPARE(body.playAction(), Body::NoAction);

        // The page knows: a later body asks the backend no more.
        body.pressPlay();
        Body &next = f.make(examMode);
        next.setNoPlaysLeft(true);
        next.begin();
        if (!examMode)
            next.pressPlay();
        QTest::qWait(100);
        QCOMPARE(f.grantRequests(), 1);
        QCOMPARE(next.detail(), played);
        QCOMPARE(next.playAction(), Body::NoAction);
    }

    // A token that expired is asked for once more; refused twice, the learner reads why.
    void tokenExpired_data()
    {
        QTest::addColumn<int>("refusals");
        QTest::addColumn<bool>("plays");
        QTest::newRow("refused once, then granted") << 1 << true;
        QTest::newRow("refused twice") << 2 << false;
    }
    void tokenExpired()
    {
        QFETCH(int, refusals);
        QFETCH(bool, plays);
        ExerciseBodyFixture f;
        f.refuseGrants(QStringLiteral("AUDIO_TOKEN_EXPIRED"), refusals);
        Body &body = f.make();
        body.begin();
        body.pressPlay();
        QTRY_COMPARE(f.grantRequests(), 2);
        QTRY_VERIFY(!body.busy());
        QCOMPARE(body.playing(), plays);
        QCOMPARE(f.player->plays().size(), plays ? 1 : 0);
        if (plays) {
            QVERIFY(!f.snackBar().shown());
            f.player->finish();
        } else {
            QCOMPARE(f.snackBar().message, TextKey(QStringLiteral("listeningAudioTokenExpired")));
            QCOMPARE(f.snackBar().type, static_cast<int>(VkSnackBar::Type::Error));
            QCOMPARE(body.playAction(), Body::Play); // a new press asks again
        }
    }

    // A play the player cannot make heard (no sound output) says so, and keeps the grant: the next
    // press plays the same URL again without asking for another, and the plays left stay.
    void failedPlayKeepsTheGrant_data()
    {
        QTest::addColumn<bool>("examMode");
        QTest::addColumn<bool>("atOnce"); // fails as it starts, or while it plays
        QTest::newRow("training, at once") << false << true;
        QTest::newRow("training, while playing") << false << false;
        QTest::newRow("exam, at once") << true << true;
    }
    void failedPlayKeepsTheGrant()
    {
        QFETCH(bool, examMode);
        QFETCH(bool, atOnce);
        ExerciseBodyFixture f;
        Body &body = f.make(examMode);
        if (atOnce)
            f.player->failNextPlay();
        body.begin();
        if (!examMode)
            body.pressPlay();
        QTRY_COMPARE(f.player->plays().size(), 1);
        if (!atOnce) {
            QTRY_VERIFY(body.playing());
            f.player->fail();
        }
        QTRY_VERIFY(body.playFailed());
        QVERIFY(!body.playing());
        QCOMPARE(body.detail(), TextKey(QStringLiteral("listeningPlaybackFailed")));
        QCOMPARE(body.playAction(), Body::Play);
        QCOMPARE(body.playsLeft(), 1);

        body.pressPlay();
        QTRY_VERIFY(body.playing());
        QVERIFY(!body.playFailed());
        QCOMPARE(f.player->plays().size(), 2);
        QCOMPARE(f.player->plays().at(1), f.player->plays().at(0));
        QCOMPARE(f.grantRequests(), 1);
        QCOMPARE(body.detail(), playsLeft(1));
        f.player->finish();
        QCOMPARE(body.detail(), playOnceHint);
    }

    // Outside exam mode the button pauses, and the next press plays the stored source again;
    // in exam mode it has no action while the audio plays.
    void pauseAndReplay()
    {
        ExerciseBodyFixture f;
        Body &body = f.make();
        body.begin();
        body.pressPlay();
        QTRY_VERIFY(body.playing());
        QCOMPARE(body.playAction(), Body::Pause);
        body.pressPlay();
        QCOMPARE(f.player->pauseCount(), 1);
        QVERIFY(!body.playing());
        QCOMPARE(body.playAction(), Body::Play);
        body.pressPlay();
        QTRY_VERIFY(body.playing());
        QCOMPARE(f.player->plays().size(), 2);
        QCOMPARE(f.player->plays().at(1), f.player->plays().at(0));
        QCOMPARE(f.grantRequests(), 1);
        f.player->finish();
    }

    void reviewStopsThePlayer()
    {
        ExerciseBodyFixture f;
        Body &body = f.make();
        body.begin();
        body.pressPlay();
        QTRY_VERIFY(body.playing());
        body.setReviewed(true);
        QCOMPARE(f.player->stopCount(), 1);
        QVERIFY(!f.player->isPlaying());
        QVERIFY(!body.playing());
        QCOMPARE(body.playAction(), Body::NoAction);
    }

    // The tour's stop: the card shows the plays left, no button, and nothing is asked.
    void bodyThatIsNotLiveAsksNothing()
    {
        ExerciseBodyFixture f;
        Body &body = f.make(true, 1);
        body.setLive(false);
        body.begin();
        body.pressPlay();
        QTest::qWait(100);
        QCOMPARE(body.detail(), playsLeft(1));
        QCOMPARE(body.playAction(), Body::NoAction);
        QCOMPARE(f.grantRequests(), 0);
        QVERIFY(f.player->plays().isEmpty());
    }

    // Whatever a grant's URL says, the player gets only web addresses.
    void grantUrlThatIsNoWebAddressIsNotPlayed_data()
    {
        QTest::addColumn<QString>("url");
        QTest::addColumn<bool>("plays");
        QTest::newRow("https") << QStringLiteral("https://cdn.example.com/a.mp3?sig=1") << true;
        QTest::newRow("local file") << QStringLiteral("file:///etc/passwd") << false;
        QTest::newRow("other scheme") << QStringLiteral("ftp://example.com/a.mp3") << false;
    }
    void grantUrlThatIsNoWebAddressIsNotPlayed()
    {
        QFETCH(QString, url);
        QFETCH(bool, plays);
        ExerciseBodyFixture f;
        FixedRequester requester({f.payload.audioId, url, 1, f.clock.nowUtc().addSecs(600)});
        Body &body = f.make();
        body.setRequestPlay(&requester);
        body.begin();
        body.pressPlay();
        QTRY_COMPARE(requester.requests, 1);
        QTRY_VERIFY(!body.busy());
        QCOMPARE(f.player->plays().size(), plays ? 1 : 0);
        QCOMPARE(body.playing(), plays);
        if (plays)
            f.player->finish();
        else
            QCOMPARE(body.playAction(), Body::Play); // the button is available again
    }
};

QTEST_MAIN(TestListeningExerciseBody)
#include "tst_listening_exercise_body.moc"
