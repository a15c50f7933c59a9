// The catalogue's result loaders: the arguments rebuilt from a stored attempt (counts from the
// stored values or the rows, a total of 0 replaced by the correct count, gap-text Teil "2" the
// payload's second Teil), and the loader pages over the stand-in backend: a progress indicator
// while they load; a stored attempt shows its module's result page, rebuilt against the model
// test the attempt was made on; a missing detail, an attempt without its correction and a failing
// payload read show the unavailable text, whose back button pops the page or goes to the loader's
// back route.

#include "core/localization/l10n/app_localizations.h"
#include "core/plugins/plugin_access.h"
#include "core/providers/http_client_provider.h"
#include "core/router/app_router.h"
#include "core/router/root_navigator.h"
#include "core/router/router.h"
#include "core/utils/run_detached.h"
#include "features/exams/presentation/module_pages/exams_result_loader.h"
#include "features/exams/services/exams_result_loaders.h"
#include "features/listening/data/listening_repository_impl.h"
#include "features/listening/data/local/listening_attempts_local_storage.h"
#include "features/listening/domain/listening_providers.h"
#include "features/modelltests/domain/providers/modelltests_providers.h"
#include "features/reading/data/local/reading_attempts_local_storage.h"
#include "features/reading/data/reading_repository_impl.h"
#include "features/reading/domain/reading_providers.h"
#include "features/sprachbausteine/data/local/sprachbausteine_attempts_local_storage.h"
#include "features/sprachbausteine/data/sprachbausteine_repository_impl.h"
#include "features/sprachbausteine/domain/sprachbausteine_providers.h"
#include "main/app_features.h"
#include "main/app_main.h"
#include "shared/providers/connectivity_provider.h"
#include "shared/providers/module_repository_override.h"
#include "shared/providers/practice_context_providers.h"

#include "../page_stage.h"
#include "../standin_api.h"
#include "support/page_harness.h"

#include <QtTest>

#include <optional>

using namespace vesk;
using vesk::test::PageHarness;

namespace {

const QString loaderTask = QStringLiteral("exams result loader");

// The three texts stay the same whatever the flag says, so a test that counts right rows depends
// on `correct` and not on comparing the texts.
CorrectionRow row(bool correct)
{
    return {QStringLiteral("Lücke"), QStringLiteral("a"), QStringLiteral("b"), correct};
}

// Builds a Teil whose gaps have the ids "1" to `count` and "x" as the correct option. An answer is
// therefore right exactly when it is "x" for one of those ids; a count of 0 gives a Teil without
// gaps.
LuckentextTeil teilWithGaps(int count)
{
    LuckentextTeil teil;
    for (int i = 1; i <= count; ++i) {
        LuckentextGap gap;
        gap.id = QString::number(i);
        gap.correctOptionId = QStringLiteral("x");
        teil.gaps.append(gap);
    }
    return teil;
}

// A stored attempt in which only the id and the score vary. The score is taken as given and not
// derived from answers or rows, so a caller that wants a consistent attempt must pass the matching
// percentage. The duration of 300 is what correctedCounts expects back in the arguments.
ExerciseAttempt attemptResultLoaders(const QString &id, int score)
{
    ExerciseAttempt stored;
    stored.id = id;
    stored.date = QStringLiteral("2026-12-01T10:00:00.000Z");
    stored.score = score;
    stored.feedback = QStringLiteral("Gut");
    stored.durationSeconds = 300;
    return stored;
}

// The app's wiring of the three modules over the stand-in, signed in, the week's model test
// `week`; the container is the app's for the pages, with the router and the page harness the test
// shows them in. The harness's plugins are the app's from its start, so the stores the loaders and
// the history refreshes write are the harness's: at the end that work and the client's calls end
// (bounded) while the harness is still there, and only then the harness, the router and the
// container go.
struct ResultLoadersFixture {
    // The fixture's own plugins serve the app until page() starts the harness, whose plugins then
    // take their place. A test that stores attempts for a page must therefore call page() first,
    // or the page would look for them in a different store.
    explicit ResultLoadersFixture(int week = 1)
    {
        setPluginRegistry(&plugins);
        api.signIn();
        container = std::make_unique<ProviderContainer>(std::vector<Override>{
            override(httpClientProvider, &api.client()),
            override(isOnlineProvider, [](Ref &, StreamSink<bool> sink) { sink.add(true); }),
            override(modelltestOfTheWeekProvider, ModelltestOfTheWeek{week}),
            moduleRepositoryOverride<ListeningRepositoryImpl, ListeningAttemptsLocalStorage>(
                listeningRepositoryProvider),
            moduleRepositoryOverride<ReadingRepositoryImpl, ReadingAttemptsLocalStorage>(readingRepositoryProvider),
            moduleRepositoryOverride<SprachbausteineRepositoryImpl, SprachbausteineAttemptsLocalStorage>(
                sprachbausteineRepositoryProvider),
        });
        setAppContainer(container.get());
    }
    // The order matters. Background work ends first, because it still uses the container and the
    // plugins; then the stage gives up the pages and the router. The app's pointer to the
    // container is cleared before the container is destroyed, and the registry pointer last, while
    // `plugins` still exists, so neither global is left dangling.
    ~ResultLoadersFixture()
    {
        settle();
        m_stage.leave();
        setAppContainer(nullptr);
        container.reset();
        setPluginRegistry(nullptr);
    }
    // The loaders' and the history refreshes' work and the calls still under way end.
    void settle()
    {
        // QTRY_COMPARE polls with the event loop running, which lets the detached work finish. If
        // a count does not reach 0 in time, the macro records a failure and returns from settle(),
        // and the destructor carries on with its remaining steps.
        for (const char *task :
            {"exams result loader", "listening attempts sync", "reading attempts sync", "gap-text attempts sync"})
            QTRY_COMPARE(runningDetachedTasks(QString::fromLatin1(task)), 0);
        (void)api.waitForCalls();
    }
    // The app's globals point at this object's registry and container, and the container holds the
    // address of its client. A copy would share those globals and clear them while the first
    // fixture still needed them.
    ResultLoadersFixture(const ResultLoadersFixture &) = delete;
    ResultLoadersFixture &operator=(const ResultLoadersFixture &) = delete;

    // The route table without its sign-in guard, starting at `start`; one per test.
    Router &router(const QString &start) { return m_stage.router(start); }
    // The window the test's pages show in; one per test.
    PageHarness &page(PageHarness::Options options) { return m_stage.page(std::move(options)); }

    // Tests write through the bucket the container names as active, not one they build themselves,
    // so that attempts land where the repositories of the same container look for them.
    [[nodiscard]] PracticeStorageBucket bucket() { return container->read(activePracticeStorageBucketProvider); }

    // Listening Teil 1 with three answers and the key; no model test before it was recorded.
    void storeListening(const QString &id, std::optional<int> modelltest, bool withKey = true)
    {
        // Compared with the key, q1 and q3 are right and q2 is wrong: 2 of 3, or 67 percent
        // rounded. The counts and the score passed below are these same numbers. Without the key
        // the counts are still stored, so such an attempt lacks nothing but the key.
        const QMap<QString, QString> answers{{"q1", "+"}, {"q2", "-"}, {"q3", "+"}};
        const QMap<QString, QString> key
            = withKey ? QMap<QString, QString>{{"q1", "+"}, {"q2", "+"}, {"q3", "+"}} : QMap<QString, QString>{};
        // The attempt is kept under Teil "1", so a page has to be loaded with that `teilId` to
        // find it. An empty `modelltest` is passed on as it is and stands for an attempt that
        // recorded none.
        ListeningAttemptsLocalStorage(bucket()).upsertAttempt(
            QStringLiteral("1"), attemptResultLoaders(id, 67), answers, key, 2, 3, true, modelltest);
    }

    [[nodiscard]] int exerciseRequests(const QString &path, const QString &modelltest)
    {
        int count = 0;
        for (const auto &request : api.requests()) {
            const QJsonObject object = request.toObject();
            if (object.value(QStringLiteral("path")).toString() != path)
                continue;
            const QJsonValue query = object.value(QStringLiteral("query"));
            // The log may hold the query as an object or as plain text. From an object the
            // `modelltest` value is taken, otherwise the whole query text is used; the test with
            // contains() below works for both forms.
            const QString value
                = query.isObject() ? query.toObject().value(QStringLiteral("modelltest")).toString() : query.toString();
            if (value.contains(modelltest))
                ++count;
        }
        return count;
    }

    // Members are destroyed in reverse order, so the container goes before the client it refers
    // to, and the client before the plugins. Keep this declaration order when adding members.
    test::FakePluginRegistry plugins;
    test::StandinApi api{QStringLiteral("tst_exams_result_loaders")};
    std::unique_ptr<ProviderContainer> container;

private:
    // Holds the router and the harness that router() and page() hand out as references. Those
    // references are valid until the destructor calls leave().
    test::PageStage m_stage;
};

// The module name is part of the file name: "Reading" gives ExamsReadingResultLoader.qml. It must
// be spelled as in the QML file, since resource paths are case sensitive.
QUrl loaderPage(const QString &module)
{
    return QUrl(QStringLiteral("qrc:/qt/qml/Vesk/Exams/presentation/module_pages/Exams%1ResultLoader.qml").arg(module));
}

// Finds the loader by its object name inside the loaded page. The tests read its status and
// arguments directly, so they check what was loaded as well as what the page shows.
ExamsResultLoader *loaderOf(const PageHarness &page)
{
    return page.find<ExamsResultLoader>(QStringLiteral("examsResultLoader"));
}

} // namespace

// The first group of tests calls the argument builders on details made in memory and needs no
// backend. The second group loads the pages, with a new fixture for each data row, so stored
// attempts and scripted answers are set up afresh every time.
class TestExamsResultLoaders : public QObject {
    Q_OBJECT
private:
    LanguageTranslators m_translators;

private Q_SLOTS:
    void initTestCase()
    {
        // Without this variable the run stops here: Qt Test runs no test function after
        // initTestCase fails. The German translation is applied once for the whole run, because
        // unavailable() compares the shown text word for word.
        QVERIFY(!qEnvironmentVariable("VESK_STANDIN_INFO").isEmpty());
        m_translators.apply(QStringLiteral("de"));
    }

    // ---- Arguments from a stored detail

    void correctedCounts_data()
    {
        // The optional columns keep "nothing stored" apart from a stored 0, and the two lead to
        // different totals: a missing total becomes the number of rows, while a total of 0 or less
        // becomes the correct count.
        QTest::addColumn<QList<bool>>("rows");
        QTest::addColumn<std::optional<int>>("storedCorrect");
        QTest::addColumn<std::optional<int>>("storedTotal");
        QTest::addColumn<int>("correct");
        QTest::addColumn<int>("total");
        const QList<bool> threeRight{true, true, true};
        QTest::newRow("stored total 0, 3 right rows")
            << threeRight << std::optional<int>() << std::optional<int>(0) << 3 << 3;
        // One row is right but 3 was stored as the correct count. The stored 3 wins over the rows
        // and then also replaces the total of 0.
        QTest::newRow("stored total 0, stored 3 correct")
            << QList<bool>{true, false, false} << std::optional<int>(3) << std::optional<int>(0) << 3 << 3;
        // With no counts stored, the two right rows out of four give 2 of 4. This is the case
        // where the total comes from the rows.
        QTest::newRow("nothing stored: counted over the rows")
            << QList<bool>{true, false, true, false} << std::optional<int>() << std::optional<int>() << 2 << 4;
        QTest::newRow("the stored counts win")
            << threeRight << std::optional<int>(1) << std::optional<int>(5) << 1 << 5;
        // The case that tells the two fallbacks apart: there are three rows but 2 stored as
        // correct, and the total becomes 2. A fallback to the number of rows would give 3.
        QTest::newRow("negative total") << threeRight << std::optional<int>(2) << std::optional<int>(-1) << 2 << 2;
    }
    void correctedCounts()
    {
        QFETCH(QList<bool>, rows);
        QFETCH(std::optional<int>, storedCorrect);
        QFETCH(std::optional<int>, storedTotal);
        QFETCH(int, correct);
        QFETCH(int, total);

        ReadingAttemptDetail reading;
        reading.attempt = attemptResultLoaders(QStringLiteral("r1"), 80);
        for (bool right : rows)
            reading.corrections.append(row(right));
        reading.correctCount = storedCorrect;
        reading.totalQuestions = storedTotal;
        // No payload is passed, because stored rows are enough to build the arguments. The rows
        // must come through unchanged, even where the counts disagree with them.
        const ReadingResultArgs readingArgs
            = readingResultArgsFrom(QStringLiteral("2"), reading, nullptr, ReadingCorrectionTexts::current());
        QCOMPARE(readingArgs.correctCount, correct);
        QCOMPARE(readingArgs.totalQuestions, total);
        QCOMPARE(readingArgs.corrections, reading.corrections);
        QCOMPARE(readingArgs.type, QStringLiteral("2"));
        QCOMPARE(readingArgs.scorePercent, 80);
        QCOMPARE(readingArgs.durationSeconds, 300);

        // The same rows and counts go through the gap-text builder, which must follow the same
        // rules. Its stored total is named `totalGaps` but arrives as `totalQuestions` in the
        // arguments.
        SprachbausteineAttemptDetail gaps;
        gaps.attempt = reading.attempt;
        gaps.corrections = reading.corrections;
        gaps.correctCount = storedCorrect;
        gaps.totalGaps = storedTotal;
        const SprachbausteineResultArgs gapArgs = sprachbausteineResultArgsFrom(
            QStringLiteral("1"), gaps, nullptr, SprachbausteineCorrectionTexts::current());
        QCOMPARE(gapArgs.correctCount, correct);
        QCOMPARE(gapArgs.totalQuestions, total);
    }

    void gapTextTeil_data()
    {
        // The two Teile have 3 and 4 gaps, so the gap count alone tells which one was chosen.
        // Exactly "2" picks the second; an unknown id such as "3" and an empty id both fall back
        // to the first.
        QTest::addColumn<QString>("teilId");
        QTest::addColumn<int>("gaps");
        QTest::newRow("2: the second Teil") << "2" << 4;
        QTest::newRow("1") << "1" << 3;
        QTest::newRow("3") << "3" << 3;
        QTest::newRow("empty") << "" << 3;
    }
    // Rows rebuilt from the answers (an attempt stored before rows were kept): from the Teil the
    // id names, its gap count the total when none is stored.
    void gapTextTeil()
    {
        QFETCH(QString, teilId);
        QFETCH(int, gaps);
        SprachbausteineExercisePayload payload;
        payload.teil1 = teilWithGaps(3);
        payload.teil2 = teilWithGaps(4);
        QCOMPARE(sprachbausteineTeilFor(payload, teilId).gaps.size(), gaps);

        SprachbausteineAttemptDetail detail;
        detail.attempt = attemptResultLoaders(QStringLiteral("s1"), 50);
        // Gap "1" is answered "x" and is right, gap "2" is answered "y" and is wrong. The
        // remaining gaps have no answer but still get a row, so the result is 1 correct of 3 or of
        // 4, depending on the Teil.
        detail.answers = {{QStringLiteral("1"), QStringLiteral("x")}, {QStringLiteral("2"), QStringLiteral("y")}};
        const SprachbausteineResultArgs args
            = sprachbausteineResultArgsFrom(teilId, detail, &payload, SprachbausteineCorrectionTexts::current());
        QCOMPARE(args.corrections.size(), gaps);
        QCOMPARE(args.totalQuestions, gaps);
        QCOMPARE(args.correctCount, 1);
    }

    void listeningCounts()
    {
        ListeningExercisePayload payload;
        // Empty questions are enough here, since only their number is used. The total is therefore
        // 4 although just two questions were answered.
        payload.questions = {ListeningQuestion{}, ListeningQuestion{}, ListeningQuestion{}, ListeningQuestion{}};
        ListeningAttemptDetail detail;
        detail.attempt = attemptResultLoaders(QStringLiteral("l1"), 25);
        detail.answers = {{QStringLiteral("q1"), QStringLiteral("+")}, {QStringLiteral("q2"), QStringLiteral("+")}};
        // q1 agrees with the key and q2 does not, which gives the count of 1 while nothing is
        // stored.
        detail.answerKey = {{QStringLiteral("q1"), QStringLiteral("+")}, {QStringLiteral("q2"), QStringLiteral("-")}};
        detail.timed = true;
        ListeningResultArgs args = listeningResultArgsFrom(QStringLiteral("1"), detail, payload);
        QCOMPARE(args.correctCount, 1); // counted over the answers and the key
        QCOMPARE(args.totalQuestions, 4); // the payload's questions
        QVERIFY(args.timed);
        QCOMPARE(args.answerKey, detail.answerKey);

        // Stored counts take precedence over both sources: the answers would still give 1 and the
        // payload 4, but the arguments must say 2 of 2.
        detail.correctCount = 2;
        detail.totalQuestions = 2;
        args = listeningResultArgsFrom(QStringLiteral("1"), detail, payload);
        QCOMPARE(args.correctCount, 2);
        QCOMPARE(args.totalQuestions, 2);
    }

    // ---- The loader pages over the stand-in

    // The attempt's own model test, else the week's: the payload (and so the questions) of that one.
    void listeningAttemptRebuiltAgainstItsModelltest_data()
    {
        QTest::addColumn<std::optional<int>>("recorded");
        QTest::addColumn<int>("week");
        QTest::addColumn<QString>("modelltest");
        QTest::addColumn<int>("questions");
        QTest::newRow("made on 2, week 1") << std::optional<int>(2) << 1 << "2" << 2;
        QTest::newRow("made on 1, week 2") << std::optional<int>(1) << 2 << "1" << 3;
        QTest::newRow("stored before it was recorded: the week's") << std::optional<int>() << 2 << "2" << 2;
    }
    void listeningAttemptRebuiltAgainstItsModelltest()
    {
        QFETCH(std::optional<int>, recorded);
        QFETCH(int, week);
        QFETCH(QString, modelltest);
        QFETCH(int, questions);
        ResultLoadersFixture f(week);
        // The page's plugins, and so the stored attempts, are the app's from here on.
        PageHarness &page = f.page({QSize(1024, 800), {}});
        f.storeListening(QStringLiteral("a1"), recorded);

        QVERIFY2(page.load(loaderPage(QStringLiteral("Listening")),
                     {{"teilId", "1"}, {"attemptId", "a1"}, {"returnRouteName", "listening"}}),
            qPrintable(page.errors()));
        QVERIFY(page.waitForItem(QStringLiteral("listeningResultPage")));
        auto *loader = loaderOf(page);
        QVERIFY(loader);
        QCOMPARE(loader->status(), ExamsResultLoader::Status::Ready);
        // The loader hands its arguments over as a QVariant. If it held another type, value()
        // would return empty arguments and the question count below would not match.
        const auto args = loader->args().value<ListeningResultArgs>();
        QCOMPARE(args.questions.size(), questions);
        QCOMPARE(args.correctCount, 2);
        // The total stays at the stored 3 even where the payload of model test 2 brings only 2
        // questions: the payload supplies the questions, not the counts.
        QCOMPARE(args.totalQuestions, 3); // stored
        QCOMPARE(args.scorePercent, 67);
        QVERIFY(args.timed);
        // At least one request, not exactly one: the check is about which model test was asked
        // for, not how often.
        QVERIFY(f.exerciseRequests(QStringLiteral("/api/listening/exercise"), modelltest) >= 1);
        QVERIFY(!page.findItem(QStringLiteral("examsResultUnavailable"))->isVisible());
    }

    // While the payload is on its way the page holds only the progress indicator.
    void progressWhileLoading()
    {
        ResultLoadersFixture f;
        PageHarness &page = f.page({QSize(700, 800), {}});
        f.storeListening(QStringLiteral("a1"), 1);
        // The delay has to be in place before the page loads, because loading starts the read. It
        // holds one answer back for 1.5 seconds, which leaves time for the checks on the loading
        // state; the 8 seconds allowed for the result page include it.
        f.api.script(
            QJsonObject{{"method", "GET"}, {"path", "/api/listening/exercise"}, {"delayMs", 1500}, {"times", 1}});
        QVERIFY2(page.load(loaderPage(QStringLiteral("Listening")),
                     {{"teilId", "1"}, {"attemptId", "a1"}, {"returnRouteName", "listening"}}),
            qPrintable(page.errors()));
        QVERIFY(page.waitForItem(QStringLiteral("examsResultLoaderProgress")));
        QCOMPARE(loaderOf(page)->status(), ExamsResultLoader::Status::Loading);
        QVERIFY(!page.findItem(QStringLiteral("examsResultUnavailable"))->isVisible());
        // The result page must not exist at all while loading, so it is looked up as an object.
        // The unavailable text and the indicator do exist from the start and are merely hidden, so
        // those are checked for visibility.
        QVERIFY(!page.findObject(QStringLiteral("listeningResultPage")));
        page.screenshot(QStringLiteral("exams_result_loading"));
        QVERIFY(page.waitForItem(QStringLiteral("listeningResultPage"), 8000));
        QVERIFY(!page.findItem(QStringLiteral("examsResultLoaderProgress"))->isVisible());
    }

    void storedAttemptsShowTheirResultPage_data()
    {
        QTest::addColumn<QString>("module");
        QTest::addColumn<QString>("teilId");
        QTest::addColumn<QString>("resultPage");
        QTest::addColumn<int>("rows");
        QTest::newRow("reading, stored rows") << "Reading"
                                              << "1"
                                              << "readingResultPage" << 2;
        QTest::newRow("gap texts, stored rows") << "Sprachbausteine"
                                                << "1"
                                                << "sprachbausteineResultPage" << 2;
        // Two answers are stored but four rows are expected, because the rows follow the gaps of
        // the payload's second Teil and not the answers.
        QTest::newRow("gap texts, rows rebuilt from Teil 2") << "Sprachbausteine"
                                                             << "2"
                                                             << "sprachbausteineResultPage" << 4;
    }
    void storedAttemptsShowTheirResultPage()
    {
        QFETCH(QString, module);
        QFETCH(QString, teilId);
        QFETCH(QString, resultPage);
        QFETCH(int, rows);
        ResultLoadersFixture f;
        PageHarness &page = f.page({QSize(1024, 800), {}});
        // One right and one wrong row, matching the stored 1 of 2 and the score of 50.
        const QList<CorrectionRow> stored{row(true), row(false)};
        if (module == QLatin1String("Reading")) {
            ReadingAttemptsLocalStorage(f.bucket())
                .appendAttempt(
                    teilId, attemptResultLoaders(QStringLiteral("a1"), 50), {{"t1", "a"}}, stored, 1, 2, false, 1);
        } else if (teilId == QLatin1String("1")) {
            SprachbausteineAttemptsLocalStorage(f.bucket())
                .appendAttempt(
                    teilId, attemptResultLoaders(QStringLiteral("a1"), 50), {{"1", "a"}}, stored, 1, 2, false, 1);
        } else {
            // Kept without rows: rebuilt from the answers and the payload, over its gap count.
            SprachbausteineAttemptsLocalStorage(f.bucket())
                .appendAttempt(teilId, attemptResultLoaders(QStringLiteral("a1"), 50), {{"4", "w1"}, {"5", "w2"}}, {},
                    1, 0, false, 1);
        }

        QVERIFY2(page.load(loaderPage(module), {{"teilId", teilId}, {"attemptId", "a1"}, {"returnRouteName", "exams"}}),
            qPrintable(page.errors()));
        QVERIFY(page.waitForItem(resultPage));
        const QVariant args = loaderOf(page)->args();
        // The two modules deliver different argument types in the same QVariant, so the type it
        // holds decides how to read the rows. Reading it as the wrong type would give empty
        // arguments and a count of 0.
        const qsizetype corrections = args.metaType() == QMetaType::fromType<ReadingResultArgs>()
            ? args.value<ReadingResultArgs>().corrections.size()
            : args.value<SprachbausteineResultArgs>().corrections.size();
        QCOMPARE(corrections, qsizetype(rows));
    }

    void unavailable_data()
    {
        // An empty `failingPath` leaves the backend answering normally, so in those rows the text
        // must appear because of the stored data alone.
        QTest::addColumn<QString>("module");
        QTest::addColumn<QString>("teilId");
        QTest::addColumn<QString>("attemptId");
        QTest::addColumn<QString>("failingPath");
        QTest::newRow("listening: no such attempt") << "Listening"
                                                    << "1"
                                                    << "missing"
                                                    << "";
        QTest::newRow("listening: answers without the key") << "Listening"
                                                            << "1"
                                                            << "nokey"
                                                            << "";
        QTest::newRow("listening: the payload read fails") << "Listening"
                                                           << "1"
                                                           << "a1"
                                                           << "/api/listening/exercise";
        QTest::newRow("gap texts: no such attempt") << "Sprachbausteine"
                                                    << "1"
                                                    << "missing"
                                                    << "";
        QTest::newRow("gap texts: rows to rebuild, the payload read fails") << "Sprachbausteine"
                                                                            << "2"
                                                                            << "old"
                                                                            << "/api/sprachbausteine/exercise";
        QTest::newRow("reading: no such attempt") << "Reading"
                                                  << "1"
                                                  << "missing"
                                                  << "";
    }
    void unavailable()
    {
        QFETCH(QString, module);
        QFETCH(QString, teilId);
        QFETCH(QString, attemptId);
        QFETCH(QString, failingPath);
        ResultLoadersFixture f;
        // The page's plugins, and so the stored attempts, are the app's from here on.
        PageHarness &page = f.page({QSize(1024, 800), {}});
        // The same attempts are stored for each data row, and `attemptId` picks one or, with
        // "missing", none. "a1" is complete, so it becomes unavailable only when its payload
        // cannot be read.
        f.storeListening(QStringLiteral("a1"), 1);
        f.storeListening(QStringLiteral("nokey"), 1, false);
        // "old" has neither rows nor a total, so its correction can come only from the payload.
        // That is why a failing read makes it unavailable.
        SprachbausteineAttemptsLocalStorage(f.bucket())
            .appendAttempt(QStringLiteral("2"), attemptResultLoaders(QStringLiteral("old"), 50), {{"4", "w1"}}, {}, 1,
                0, false, 1);
        // Up to five reads answer with status 500, so a repeated request within that number fails
        // as well and cannot rescue the page.
        if (!failingPath.isEmpty())
            f.api.script(QJsonObject{{"method", "GET"}, {"path", failingPath}, {"status", 500}, {"times", 5}});

        QVERIFY2(page.load(loaderPage(module),
                     {{"teilId", teilId}, {"attemptId", attemptId}, {"returnRouteName", "listening"}}),
            qPrintable(page.errors()));
        QVERIFY(page.waitForItem(QStringLiteral("examsResultUnavailable")));
        QCOMPARE(loaderOf(page)->status(), ExamsResultLoader::Status::Unavailable);
        QVERIFY(!page.findItem(QStringLiteral("examsResultLoaderProgress"))->isVisible());
        QCOMPARE(page.findItem(QStringLiteral("examsResultUnavailableText"))->property("text").toString(),
            QStringLiteral("Die detaillierte Korrektur ist für diesen Versuch nicht verfügbar (zu alt). Wiederholen "
                           "Sie die Übung, um sie zu speichern."));
    }

    // Shown by the route on top of the hub, the back button pops; with nothing to pop to, it goes
    // to the back route by name.
    void backButton_data()
    {
        // Both cases end at "/listening" but start differently: the first starts there and returns
        // by popping, the second starts at "/home", so arriving at "/listening" proves that the
        // button went to the named route.
        QTest::addColumn<bool>("onTopOfTheHub");
        QTest::addColumn<QString>("location");
        QTest::newRow("pops") << true << "/listening";
        QTest::newRow("goes to the back route") << false << "/listening";
    }
    void backButton()
    {
        QFETCH(bool, onTopOfTheHub);
        QFETCH(QString, location);
        ResultLoadersFixture f;
        // The route table attaches its router to the navigator the pages use.
        Router &router = f.router(onTopOfTheHub ? QStringLiteral("/listening") : QStringLiteral("/home"));
        PageHarness &page = f.page({QSize(700, 800), {}});
        if (onTopOfTheHub) {
            QVERIFY2(page.loadInline("import QtQuick\nimport Vesk\nRouterView { anchors.fill: parent }",
                         {{"router", QVariant::fromValue(&router)}}),
                qPrintable(page.errors()));
            // The hub must be in place before the push, otherwise there would be no page under the
            // result page for the button to pop to.
            QTRY_COMPARE(router.currentLocation(), QStringLiteral("/listening"));
            // The route is given an attempt that was never stored, so its page ends in the
            // unavailable state, where the back button is shown.
            router.push(QStringLiteral("/listening/result?type=1&attemptId=missing"));
        } else {
            // The page is loaded directly, without a RouterView, so the router has no entry for it
            // to pop. The button then has to use `returnRouteName`, and "listening" leads to
            // "/listening".
            QVERIFY2(page.load(loaderPage(QStringLiteral("Listening")),
                         {{"teilId", "1"}, {"attemptId", "missing"}, {"returnRouteName", "listening"}}),
                qPrintable(page.errors()));
        }
        QVERIFY(page.waitForItem(QStringLiteral("examsResultBack")));
        QTest::qWait(100);
        page.screenshot(QStringLiteral("exams_result_unavailable_") + (onTopOfTheHub ? "routed" : "bare"));
        QVERIFY(page.click(QStringLiteral("examsResultBack")));
        QTRY_COMPARE(router.currentLocation(), location);
    }
};

QTEST_MAIN(TestExamsResultLoaders)
#include "tst_exams_result_loaders.moc"
