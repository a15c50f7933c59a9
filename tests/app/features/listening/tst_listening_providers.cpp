// The listening and gap-text providers: the product tour's fixtures in place of live data (and
// back) after a switch of the tour flag, one reload of the Teile when the connection returns, and
// the gap-text cards that carry a failure instead of failing.

#include "core/providers/provider_container.h"
#include "features/listening/domain/listening_providers.h"
#include "features/modelltests/domain/providers/modelltests_providers.h"
#include "features/product_tour/domain/providers/product_tour_provider.h"
#include "features/sprachbausteine/domain/sprachbausteine_providers.h"
#include "shared/providers/connectivity_provider.h"
#include "shared/utils/state_error.h"

#include <QtTest>

using namespace vesk;

namespace {

// Live data that says where it came from, and counts the calls.
class FakeListening final : public ListeningRepository {
public:
    // Grows by one for each getExerciseTypes call, so a test can tell a reload through the
    // repository from a cached value or the tour's fixtures, which leave it unchanged.
    int typesCalls = 0;
    int attemptsCalls = 0;
    // Stays 0 until the Teile are asked for; the fixture puts model test 2 in the week's place, so
    // a 2 here shows that the number was passed through.
    int lastModelltest = 0;

    // Answers with a single Teil whose id is "live". The tour's first Teil has the id "1", so the
    // first id alone tells the two sources apart.
    QCoro::Task<ListeningExerciseTypesResult> getExerciseTypes(int modelltestNumber) override
    {
        ++typesCalls;
        lastModelltest = modelltestNumber;
        ExerciseType live;
        live.id = QStringLiteral("live");
        co_return ListeningExerciseTypesResult{{live}};
    }
    // Spells both arguments into the revision: model test 2 with Teil "2" gives "live-2-2".
    QCoro::Task<ListeningExercisePayload> getExercise(QString teilId, int modelltestNumber) override
    {
        ListeningExercisePayload payload;
        payload.contentRevision = QStringLiteral("live-%1-%2").arg(modelltestNumber).arg(teilId);
        co_return payload;
    }
    QCoro::Task<ListeningAudioPlay> playAudio(QString) override { co_return ListeningAudioPlay(); }
    QCoro::Task<ListeningSubmitResult> fetchAnswerKey(ListeningAnswerKeyRequest) override
    {
        co_return ListeningSubmitResult();
    }
    void saveAttempt(const ListeningSubmitPayload &) override { }
    QCoro::Task<QList<ExerciseAttempt>> getAttempts(QString) override
    {
        ++attemptsCalls;
        co_return QList<ExerciseAttempt>();
    }
    std::optional<ListeningAttemptDetail> getAttemptDetail(const QString &, const QString &) override
    {
        return std::nullopt;
    }
};

// Its getExercise fails for every model test, while its attempts load as an empty list.
class FailingGapTexts final : public SprachbausteineRepository {
public:
    int attemptsCalls = 0;

    QCoro::Task<SprachbausteineExercisePayload> getExercise(int) override
    {
        throw StateError(QStringLiteral("Sprachbausteine exercise: empty response body"));
        // Never reached, but its co_return makes the function a coroutine: the throw above is kept
        // in the task and rethrown to whoever awaits it, instead of leaving the call itself.
        co_return SprachbausteineExercisePayload();
    }
    QCoro::Task<SprachbausteineSubmitResult> submitAttempt(SprachbausteineSubmitPayload) override
    {
        co_return SprachbausteineSubmitResult();
    }
    QCoro::Task<QList<ExerciseAttempt>> getAttempts(QString) override
    {
        ++attemptsCalls;
        co_return QList<ExerciseAttempt>();
    }
    int getLatestProgressPercent(const QString &) override { return 0; }
    std::optional<SprachbausteineAttemptDetail> getAttemptDetail(const QString &, const QString &) override
    {
        return std::nullopt;
    }
};

// A container whose overrides read this object's members through "this", so a test steers the
// providers by changing members. The fixture has to stay where it was built.
struct ProvidersFixture {
    ProvidersFixture()
        : container({override(listeningRepositoryProvider, [this](Ref &) { return listening; }),
            override(sprachbausteineRepositoryProvider, [this](Ref &) { return gapTexts; }),
            override(modelltestOfTheWeekProvider, ModelltestOfTheWeek{2}),
            override(isProductTourActiveProvider, [this](Ref &) { return tour; }),
            override(isOnlineProvider, [this](Ref &, StreamSink<bool> sink) { online = sink; })})
    {
    }

    // Changing the member alone reaches nobody: the flag's provider keeps its built value until it
    // is invalidated, and the read then builds it anew.
    void setTour(bool on)
    {
        // Set before the invalidation, because the override reads this member when the provider is
        // built again.
        tour = on;
        container.invalidate(isProductTourActiveProvider);
        (void)container.read(isProductTourActiveProvider);
    }

    // The value once loaded; still loading after 5 s fails at the caller's next check.
    template <typename P> typename P::Value settled(const P &provider)
    {
        (void)test::waitFor([&] { return !container.read(provider).isLoading(); }, 5000);
        return container.read(provider);
    }

    // Shared with the container, so a test can read the counters of the same object the providers
    // call.
    std::shared_ptr<FakeListening> listening = std::make_shared<FakeListening>();
    std::shared_ptr<FailingGapTexts> gapTexts = std::make_shared<FailingGapTexts>();
    bool tour = false;
    // Empty until something builds isOnlineProvider, whose override stores the sink here; adding
    // to it then plays the part of a connectivity report.
    std::optional<StreamSink<bool>> online;
    // Declared last: it is built after the members its overrides read and destroyed before them.
    ProviderContainer container;
};

// Gives an empty string while there is no value or the list is empty, so a comparison fails with a
// readable message instead of reading a missing entry.
QString firstId(const AsyncValue<ListeningExerciseTypesResult> &value)
{
    return value.value() && !value.value()->types.isEmpty() ? value.value()->types.at(0).id : QString();
}

} // namespace

class TestListeningProviders : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void tourSwitchServesFixturesAndBack()
    {
        ProvidersFixture f;
        (void)f.container.read(listeningTourModeSyncProvider);
        // This first load is the one live call that typesCalls still counts after the switch to
        // the tour.
        QCOMPARE(firstId(f.settled(listeningExerciseTypesProvider)), QStringLiteral("live"));
        QCOMPARE(f.listening->lastModelltest, 2);
        QCOMPARE(f.settled(listeningExerciseProvider(QStringLiteral("2"))).value()->contentRevision,
            QStringLiteral("live-2-2"));

        f.setTour(true);
        // Not inside the flag's own change: one event-loop turn later.
        QCOMPARE(firstId(f.container.read(listeningExerciseTypesProvider)), QStringLiteral("live"));
        // Turns the event loop until the delayed reload has put the fixtures in place of the live
        // Teil.
        QTRY_COMPARE(firstId(f.container.read(listeningExerciseTypesProvider)), QStringLiteral("1"));
        QCOMPARE(f.settled(listeningExerciseTypesProvider).value()->types.size(), 3);
        QCOMPARE(f.settled(listeningExerciseSessionProvider(QStringLiteral("2"))).value()->contentRevision,
            QStringLiteral("product-tour-horen-2"));
        const auto attempts = f.settled(listeningAttemptsProvider(QStringLiteral("1")));
        QCOMPARE(attempts.value()->size(), 2);
        QCOMPARE(attempts.value()->at(0).id, QStringLiteral("lh1"));
        // The two attempts above came from the fixtures: the repository was not asked for a
        // history.
        QCOMPARE(f.listening->attemptsCalls, 0);
        // Still the load from before the switch, so building the fixtures made no live call.
        QCOMPARE(f.listening->typesCalls, 1);

        f.setTour(false);
        QTRY_COMPARE(firstId(f.container.read(listeningExerciseTypesProvider)), QStringLiteral("live"));
        // Leaving the tour costs exactly one more live load, from 1 to 2.
        QCOMPARE(f.listening->typesCalls, 2);
    }

    void reconnectReloadsTheTeileOnce()
    {
        ProvidersFixture f;
        (void)f.container.read(listeningRefreshOnReconnectProvider);
        (void)f.settled(listeningExerciseTypesProvider);
        // The reads above must have built isOnlineProvider, or there is no sink for the reports
        // below.
        QVERIFY(f.online);
        // Nothing watches the Teile here: a read builds them again after an invalidation.
        const auto calls = [&f] {
            (void)f.settled(listeningExerciseTypesProvider);
            // Read only after the Teile have settled, so a reload that an invalidation left due is
            // counted too.
            return f.listening->typesCalls;
        };

        f.online->add(true); // the first report after start-up
        // Gives a reload time to be triggered; the count of 1 then shows that a first "online" is
        // no reconnection.
        QTest::qWait(20);
        QCOMPARE(calls(), 1);

        // Losing the connection must not reload either; only the step from false to true does.
        f.online->add(false);
        QTest::qWait(20);
        QCOMPARE(calls(), 1);
        f.online->add(true);
        QTRY_COMPARE(calls(), 2);
        // Waits again after the count reached 2, to catch a second reload from the same
        // reconnection.
        QTest::qWait(20);
        QCOMPARE(calls(), 2);
    }

    void gapTextCardsCarryTheFailure()
    {
        ProvidersFixture f;
        const auto cards = f.settled(sprachbausteineExerciseTypesProvider);
        // The repository threw, yet the provider holds a value: the failure travels inside it,
        // with an empty list of types. The payload provider below turns the same exception into
        // its own error.
        QVERIFY(!cards.hasError());
        QVERIFY(cards.value()->hasLoadError());
        QVERIFY(cards.value()->types.isEmpty());
        QVERIFY(f.settled(sprachbausteineExercisePayloadProvider).hasError());

        f.setTour(true);
        // The value is tested first because it may be absent while the provider loads again.
        QTRY_VERIFY(f.container.read(sprachbausteineExerciseTypesProvider).value()
            && !f.container.read(sprachbausteineExerciseTypesProvider).value()->types.isEmpty());
        QCOMPARE(f.settled(sprachbausteineExerciseTypesProvider).value()->types.size(), 2);
        QVERIFY(f.settled(sprachbausteineAttemptsProvider(QStringLiteral("1"))).value()->isEmpty());
        // The empty history came without the repository, whose own answer would also be an empty
        // list; only the counter tells them apart.
        QCOMPARE(f.gapTexts->attemptsCalls, 0);
    }
};

QTEST_GUILESS_MAIN(TestListeningProviders)
#include "tst_listening_providers.moc"
