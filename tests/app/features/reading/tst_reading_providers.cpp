// The reading providers: the model test of the week's payload and its cards, the product tour's
// fixtures while the tour runs (and no history), cards that carry a failure instead of failing,
// and one reload of payload and cards when the connection returns.

#include "core/providers/provider_container.h"
#include "features/modelltests/domain/providers/modelltests_providers.h"
#include "features/product_tour/domain/providers/product_tour_provider.h"
#include "features/reading/domain/reading_providers.h"
#include "shared/providers/connectivity_provider.h"
#include "shared/utils/state_error.h"

#include <QtTest>

using namespace vesk;

namespace {

// Live data that says which model test it came from, and counts the calls; `failing` makes the
// payload fail.
class ProvidersFakeReading final : public ReadingRepository {
public:
    // Counts each call, a failing one too, because getExercise raises it before it throws. The
    // tests use it to tell a reload from a cached value.
    int exerciseCalls = 0;
    int attemptsCalls = 0;
    int lastModelltest = 0;
    bool failing = false;

    QCoro::Task<ReadingExercisePayload> getExercise(int modelltestNumber) override
    {
        ++exerciseCalls;
        lastModelltest = modelltestNumber;
        if (failing)
            throw StateError(QStringLiteral("Reading exercise: empty response body"));
        // This part stands first in the payload although it is a Teil 3, so the card test can tell
        // position from kind: the position gives the title's number, the kind gives the minutes.
        ReadingTeil3 teil3;
        teil3.label = QStringLiteral("  ");
        ReadingExercisePayload payload;
        // The revision carries the number that was asked for, so "live-2" in a test proves both
        // the source and the model test.
        payload.contentRevision = QStringLiteral("live-%1").arg(modelltestNumber);
        payload.teile = {ReadingTeilSlot::situationAnnouncement(QStringLiteral("s"), teil3),
            ReadingTeilSlot::textTitle(QStringLiteral("t"), ReadingTeil1{})};
        co_return payload;
    }
    QCoro::Task<ReadingExerciseTypesResult> getExerciseTypes() override { co_return ReadingExerciseTypesResult(); }
    // Only "t" has progress, so the 40 on its card and the 0 on the card of "s" show that the
    // score is looked up by the Teil's own id.
    int getLatestProgressPercent(const QString &teilId) override { return teilId == QLatin1String("t") ? 40 : 0; }
    QCoro::Task<QList<ExerciseAttempt>> getAttempts(QString teilId) override
    {
        ++attemptsCalls;
        ExerciseAttempt attempt;
        attempt.id = QStringLiteral("live-") + teilId;
        co_return QList<ExerciseAttempt>{attempt};
    }
    QCoro::Task<void> syncAttemptsFromRemote(QString) override { co_return; }
    std::optional<ReadingAttemptDetail> getAttemptDetail(const QString &, const QString &) override
    {
        return std::nullopt;
    }
    QCoro::Task<ReadingSubmitResult> submitLesenAttempt(ReadingLesenSubmitPayload) override
    {
        co_return ReadingSubmitResult();
    }
};

// A container with four overrides that read this fixture's fields when they run, not when they are
// built. A test can therefore change `reading` or `tour` after construction, provided the provider
// runs again afterwards.
struct ProvidersFixture {
    ProvidersFixture()
        : container({override(readingRepositoryProvider, [this](Ref &) { return reading; }),
            override(modelltestOfTheWeekProvider, ModelltestOfTheWeek{2}),
            override(isProductTourActiveProvider, [this](Ref &) { return tour; }),
            override(isOnlineProvider, [this](Ref &, StreamSink<bool> sink) { online = sink; })})
    {
    }

    // The flag is set before the invalidation. The override reads `tour` when it runs again, so
    // the other order could let it pick up the old value.
    void setTour(bool on)
    {
        tour = on;
        container.invalidate(isProductTourActiveProvider);
    }

    // Waits up to 5 seconds for the provider to leave its loading state, then reads it once more.
    // The wait's own result is dropped, so after a timeout the caller gets the loading state.
    template <typename P> typename P::Value settled(const P &provider)
    {
        (void)test::waitFor([&] { return !container.read(provider).isLoading(); }, 5000);
        return container.read(provider);
    }

    std::shared_ptr<ProvidersFakeReading> reading = std::make_shared<ProvidersFakeReading>();
    bool tour = false;
    // Empty until something reads isOnlineProvider, because only then does its override run and
    // hand over the sink.
    std::optional<StreamSink<bool>> online;
    // Declared last, so it is built after the fields its overrides use and destroyed before them.
    ProviderContainer container;
};

// One line per card as id, title, minutes and progress; "t Teil 2 15 40" is card "t" with 15
// minutes and 40 percent. A value without a result gives an empty list.
QStringList cardTitles(const AsyncValue<ReadingExerciseTypesResult> &value)
{
    QStringList titles;
    if (value.value()) {
        for (const auto &type : value.value()->exerciseTypes)
            titles
                << QStringLiteral("%1 %2 %3 %4").arg(type.id, type.title).arg(type.durationMinutes).arg(type.progress);
    }
    return titles;
}

} // namespace

class TestReadingProviders : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void liveThenTourThenLive()
    {
        ProvidersFixture f;
        QCOMPARE(f.settled(readingExercisePayloadProvider).value()->contentRevision, QStringLiteral("live-2"));
        QCOMPARE(f.reading->lastModelltest, 2);
        QCOMPARE(f.settled(readingExerciseProvider).value()->contentRevision, QStringLiteral("live-2"));
        // A blank label gives "Teil <position>"; Teil 3's kind gives 20 minutes wherever it stands.
        QCOMPARE(cardTitles(f.settled(readingExerciseTypesProvider)), (QStringList{"s Teil 1 20 0", "t Teil 2 15 40"}));
        QCOMPARE(f.settled(readingAttemptsProvider(QStringLiteral("t"))).value()->at(0).id, QStringLiteral("live-t"));

        f.setTour(true);
        QCOMPARE(
            f.settled(readingExercisePayloadProvider).value()->contentRevision, QStringLiteral("product-tour-lesen"));
        QCOMPARE(f.settled(readingExerciseProvider).value()->contentRevision, QStringLiteral("product-tour-lesen"));
        // The tour's three parts replace the live two, and their progress is 0 throughout.
        QCOMPARE(cardTitles(f.settled(readingExerciseTypesProvider)),
            (QStringList{"1 Teil 1 15 0", "2 Teil 2 15 0", "3 Teil 3 20 0"}));
        QVERIFY(f.settled(readingAttemptsProvider(QStringLiteral("t"))).value()->isEmpty());
        const int calls = f.reading->exerciseCalls;
        // The single call dates from the live read above; the tour's empty history did not come
        // from the repository.
        QCOMPARE(f.reading->attemptsCalls, 1);

        f.setTour(false);
        QCOMPARE(f.settled(readingExercisePayloadProvider).value()->contentRevision, QStringLiteral("live-2"));
        // Leaving the tour costs exactly one new fetch, counted from the value taken while the
        // tour ran.
        QCOMPARE(f.reading->exerciseCalls, calls + 1);
    }

    void cardsCarryTheFailure()
    {
        ProvidersFixture f;
        f.reading->failing = true;
        // The same failure arrives in two ways: the cards provider succeeds with a result that
        // holds the error, while the payload provider itself ends in an error.
        const auto cards = f.settled(readingExerciseTypesProvider);
        QVERIFY(!cards.hasError());
        QVERIFY(cards.value()->hasError());
        QVERIFY(cards.value()->exerciseTypes.isEmpty());
        QVERIFY(f.settled(readingExercisePayloadProvider).hasError());
    }

    void reconnectReloadsPayloadAndCards()
    {
        ProvidersFixture f;
        (void)f.container.read(readingRefreshOnReconnectProvider);
        (void)f.settled(readingExerciseTypesProvider);
        // The sink exists only if reading the reconnect provider or the cards has subscribed to
        // the online state. Without it the reports below would have nowhere to go.
        QVERIFY(f.online);
        // Settles the cards before it reads the counter, so a reload that is due has finished and
        // is counted.
        const auto calls = [&f] {
            (void)f.settled(readingExerciseTypesProvider);
            return f.reading->exerciseCalls;
        };
        QCOMPARE(calls(), 1);

        f.online->add(true); // the first report: no return from offline
        QTest::qWait(20);
        QCOMPARE(calls(), 1);
        // Losing the connection reloads nothing; it only makes the next `true` count as a return.
        f.online->add(false);
        QTest::qWait(20);
        QCOMPARE(calls(), 1);
        f.online->add(true);
        QTRY_COMPARE(calls(), 2);
        // The extra wait gives a second fetch the time to show. Payload and cards share one call,
        // so the counter must stay at 2 and not reach 3.
        QTest::qWait(20);
        QCOMPARE(calls(), 2);
    }
};

QTEST_GUILESS_MAIN(TestReadingProviders)
#include "tst_reading_providers.moc"
