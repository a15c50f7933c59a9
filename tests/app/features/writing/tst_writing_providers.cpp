// The writing providers: the tour's fixtures while the tour runs (and no call to the repository
// then), the model test in training otherwise, the device-only correction lookup, and the reload
// of cards and tasks when the connection comes back after a known loss.

#include "features/modelltests/domain/providers/modelltests_providers.h"
#include "features/product_tour/domain/providers/product_tour_provider.h"
#include "features/writing/domain/product_tour_writing_fixtures.h"
#include "features/writing/domain/writing_providers.h"
#include "shared/providers/connectivity_provider.h"
#include "support/await_task.h"
#include "support/fake_plugin_registry.h"

#include "core/plugins/plugin_access.h"

#include <QCoreApplication>
#include <QTest>

#include <stdexcept>

using namespace vesk;

namespace {

// Records what it is asked; answers with a card of the model test and a task of the Teil.
class RecordingRepository final : public WritingRepository {
public:
    // One line per recorded call, the method name followed by its arguments, as in "getExercise 2
    // 4". Comparing the whole list checks the arguments, the order and the number of those calls
    // at once.
    QStringList calls;

    // The card's id is the model test number it was asked for, so a test can tell from the result
    // alone which number reached the repository.
    QCoro::Task<WritingExerciseTypesResult> getExerciseTypes(int modelltest) override
    {
        calls << QStringLiteral("getExerciseTypes %1").arg(modelltest);
        ExerciseType card;
        card.id = QString::number(modelltest);
        co_return WritingExerciseTypesResult{{card}};
    }
    // The model test number has no place in the payload, so it shows only in the recorded line;
    // the returned id carries the Teil.
    QCoro::Task<WritingExercisePayload> getExercise(QString teilId, int modelltest) override
    {
        calls << QStringLiteral("getExercise %1 %2").arg(teilId).arg(modelltest);
        WritingExercisePayload payload;
        payload.id = teilId;
        co_return payload;
    }
    QCoro::Task<QList<ExerciseAttempt>> getAttempts(QString teilId) override
    {
        calls << QStringLiteral("getAttempts %1").arg(teilId);
        co_return QList<ExerciseAttempt>{};
    }
    QCoro::Task<> syncAttemptsFromRemote(QString) override { co_return; }
    QCoro::Task<int> getLatestProgressPercent(QString) override { co_return 0; }
    QCoro::Task<QString> submitExercise(QString, QString, QString attemptId) override { co_return attemptId; }
    QCoro::Task<> registerSubmittedAttempt(QString, QString) override { co_return; }
    QCoro::Task<> saveCompletedAttempt(ExerciseAttempt, QString) override { co_return; }
    QCoro::Task<std::optional<ExerciseAttempt>> fetchCompletedAttempt(QString) override { co_return std::nullopt; }
    QCoro::Task<std::optional<WritingCorrectionResult>> fetchCorrectionResult(QString, QString) override
    {
        co_return std::nullopt;
    }
};

} // namespace

// Each test builds its own container, awaits the futures of the providers under test and then
// compares what the recording repository was asked.
class TestWritingProviders : public QObject {
    Q_OBJECT

private:
    // Held by the test object because initTestCase passes on its address; it has to outlive the
    // containers the tests build.
    test::FakePluginRegistry m_plugins;
    // Points to the repository of the container built last. A new one per container() call means
    // that the recorded calls start empty for every data row.
    std::shared_ptr<RecordingRepository> m_repository;

    // Takes the extra overrides by value so that they can be moved into the list behind the three
    // common ones.
    std::unique_ptr<ProviderContainer> container(bool tour, std::vector<Override> more = {})
    {
        m_repository = std::make_shared<RecordingRepository>();
        // The lambda captures a copy of the shared pointer, so the container and the test look at
        // the same object and calls made through providers appear in m_repository->calls. The
        // model test of the week is 4, the number the expectations outside the tour rely on.
        std::vector<Override> overrides{
            override(writingRepositoryProvider,
                [repository = m_repository](Ref &) -> std::shared_ptr<WritingRepository> { return repository; }),
            override(isProductTourActiveProvider, [tour](Ref &) { return tour; }),
            // The week the modules read their model test from (they ask for it again after a failure).
            override(modelltestOfTheWeekProvider,
                [](Ref &) -> QCoro::Task<ModelltestOfTheWeek> { co_return ModelltestOfTheWeek{4}; })};
        for (auto &extra : more) {
            overrides.push_back(std::move(extra));
        }
        return std::make_unique<ProviderContainer>(std::move(overrides));
    }

private Q_SLOTS:
    // Runs once before the first test function, so the registry is set before any container
    // exists.
    void initTestCase() { setPluginRegistry(&m_plugins); }

    // The attempts differ per Teil, and Teil 3 covers the empty list.
    void tourShowsFixturesWithoutAsking_data()
    {
        QTest::addColumn<QString>("teil");
        QTest::addColumn<QStringList>("attemptIds");
        QTest::newRow("Teil 1") << QStringLiteral("1") << QStringList{"s1", "s2", "s3", "s4", "s5"};
        QTest::newRow("Teil 2") << QStringLiteral("2") << QStringList{"s6", "s7", "s8", "s9"};
        QTest::newRow("Teil 3") << QStringLiteral("3") << QStringList{};
    }
    // The card and the payload are expected to be the same in all three rows; only the attempts
    // follow the Teil.
    void tourShowsFixturesWithoutAsking()
    {
        QFETCH(QString, teil);
        QFETCH(QStringList, attemptIds);
        auto c = container(true);
        const auto types = test::awaitTask(c->future(writingExerciseTypesProvider));
        QCOMPARE(types.types.size(), 1);
        QCOMPARE(types.types.first().title, QStringLiteral("E-Mail"));
        QCOMPARE(types.types.first().durationMinutes, 15);
        QCOMPARE(types.types.first().imagePath, QStringLiteral("assets/images/modules/schreiben_mt1_teil1.jpg"));
        QStringList ids;
        for (const ExerciseAttempt &attempt : test::awaitTask(c->future(writingAttemptsProvider(teil)))) {
            ids << attempt.id;
        }
        QCOMPARE(ids, attemptIds);
        // The id is the tour's own and not the Teil. The recording repository would have answered
        // "1", "2" or "3" here, so the value also tells the two sources apart.
        QCOMPARE(test::awaitTask(c->future(writingExercisePayloadProvider(teil))).id,
            QStringLiteral("product-tour-schreiben"));
        // Compared last, after all three providers have delivered, so a repository call made by
        // any of them would already be in the list.
        QCOMPARE(m_repository->calls, QStringList());
    }

    // The 4 comes from the overridden week: it turns into the card's id "4" and into the last
    // argument of "getExercise 2 4". Attempts are asked for by Teil alone. The order in the list
    // is the order of the awaits.
    void outsideTheTourTheModelTestInTrainingIsLoaded()
    {
        auto c = container(false);
        QCOMPARE(test::awaitTask(c->future(writingExerciseTypesProvider)).types.first().id, QStringLiteral("4"));
        QCOMPARE(
            test::awaitTask(c->future(writingExercisePayloadProvider(QStringLiteral("2")))).id, QStringLiteral("2"));
        (void)test::awaitTask(c->future(writingAttemptsProvider(QStringLiteral("1"))));
        QCOMPARE(m_repository->calls, (QStringList{"getExerciseTypes 4", "getExercise 2 4", "getAttempts 1"}));
    }

    // A stored correction is found by attempt and Teil together: saved under "a1" and "1", it
    // comes back equal for that pair, while "a1" with "2" gives nothing.
    void correctionResultReadsTheDeviceOnly()
    {
        auto c = container(false);
        WritingCorrectionResult stored;
        stored.attemptId = QStringLiteral("a1");
        stored.status = QStringLiteral("completed");
        // Saved through the same container that is read below, and before the result provider is
        // first asked for.
        c->read(writingCorrectionLocalStorageProvider)
            ->saveCorrection(QStringLiteral("a1"), stored, QStringLiteral("1"));
        QCOMPARE(
            test::awaitTask(c->future(writingCorrectionResultProvider({QStringLiteral("a1"), QStringLiteral("1")}))),
            std::optional(stored));
        QCOMPARE(
            test::awaitTask(c->future(writingCorrectionResultProvider({QStringLiteral("a1"), QStringLiteral("2")}))),
            std::nullopt);
        QCOMPARE(m_repository->calls, QStringList());
    }

    // The sample depends on the attempt id and the Teil, not on the tour flag: the second row
    // expects it with the tour off.
    void tourSampleCorrectionIsServedOnTheDevice_data()
    {
        QTest::addColumn<bool>("tour");
        QTest::addColumn<QString>("teil");
        QTest::addColumn<bool>("sample");
        QTest::newRow("tour, Teil 1") << true << QStringLiteral("1") << true;
        QTest::newRow("no tour, Teil 1") << false << QStringLiteral("1") << true;
        QTest::newRow("another Teil reads the device") << true << QStringLiteral("2") << false;
    }
    // The tour's result page shows attempt "product-tour-writing" of Teil 1: the fixed sample,
    // whatever the device holds under that id, and nothing asked of the repository.
    void tourSampleCorrectionIsServedOnTheDevice()
    {
        QFETCH(bool, tour);
        QFETCH(QString, teil);
        QFETCH(bool, sample);
        auto c = container(tour);
        const QString attemptId = QStringLiteral("product-tour-writing");
        WritingCorrectionResult stored;
        stored.attemptId = attemptId;
        stored.status = QStringLiteral("completed");
        stored.score = 10;
        // Stored under Teil 2 with a score of 10, while the sample has 72. The Teil 2 row must
        // therefore show 10, and both Teil 1 rows 72.
        c->read(writingCorrectionLocalStorageProvider)->saveCorrection(attemptId, stored, QStringLiteral("2"));
        const auto shown = test::awaitTask(c->future(writingCorrectionResultProvider({attemptId, teil})));
        QVERIFY(shown.has_value());
        QCOMPARE(shown->score, sample ? 72 : 10);
        // Compares two booleans: the whole record must equal the sample in the rows that expect it
        // and must differ in the other.
        QCOMPARE(*shown == ProductTourModuleFixtures::writingCorrection(), sample);
        QCOMPARE(m_repository->calls, QStringList());
    }

    // What the connection reported before and after, and whether cards and tasks are loaded again.
    void reloadAfterAKnownLoss_data()
    {
        QTest::addColumn<QString>("before"); // "offline", "online", "error" or "none" (still loading)
        QTest::addColumn<bool>("reloads");
        QTest::newRow("offline, then online") << QStringLiteral("offline") << true;
        QTest::newRow("online, then online again") << QStringLiteral("online") << false;
        QTest::newRow("failed, then online") << QStringLiteral("error") << false;
        QTest::newRow("loading, then online") << QStringLiteral("none") << false;
    }
    // Loads card and task once, reports "online" and counts the repository calls. Only a reported
    // "offline" before it counts as a known loss; an error or no report at all does not.
    void reloadAfterAKnownLoss()
    {
        QFETCH(QString, before);
        QFETCH(bool, reloads);
        // Shared and optional because the sink exists only once the overridden provider is built;
        // the lambda fills it then, and the test sends its events through the same object.
        auto sink = std::make_shared<std::optional<StreamSink<bool>>>();
        auto c = container(false,
            {override(isOnlineProvider, [sink](Ref &, StreamSink<bool> events) { sink->emplace(std::move(events)); })});
        (void)c->read(writingRefreshOnReconnectProvider);
        // Reading the reconnect provider must have started the connection stream. Without this
        // check the lines below would dereference an empty optional. The "none" row matches no
        // branch, so nothing is reported and the connection stays in its loading state.
        QVERIFY(sink->has_value());
        if (before == u"offline") {
            (*sink)->add(false);
        } else if (before == u"online") {
            (*sink)->add(true);
        } else if (before == u"error") {
            (*sink)->addError(std::make_exception_ptr(std::runtime_error("probe failed")));
        }
        (void)test::awaitTask(c->future(writingExerciseTypesProvider));
        (void)test::awaitTask(c->future(writingExercisePayloadProvider(QStringLiteral("1"))));
        // The starting count, one call for the cards and one for the task. Both must be loaded
        // before the connection returns, so that a reload shows up as additional calls.
        QCOMPARE(m_repository->calls.size(), 2);
        (*sink)->add(true);
        // The reload runs one event-loop turn after the report.
        QCoreApplication::processEvents();
        (void)test::awaitTask(c->future(writingExerciseTypesProvider));
        (void)test::awaitTask(c->future(writingExercisePayloadProvider(QStringLiteral("1"))));
        // A reload asks for cards and task once more, 2 + 2 = 4. Otherwise awaiting the same
        // futures again adds no call and the count stays at 2.
        QCOMPARE(m_repository->calls.size(), reloads ? 4 : 2);
    }
};

// Creates the application object that processEvents() works on. The moc file is included below
// because the Q_OBJECT class is defined in a source file and not in a header.
QTEST_MAIN(TestWritingProviders)
#include "tst_writing_providers.moc"
