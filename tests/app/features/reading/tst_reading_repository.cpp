// The reading repository against the stand-in backend: the payload stored per model test (the
// legacy form of model test 2 stored in the "teile" form), the hub cards, the submission body,
// the server's score as the result, an offline press that leaves one pending attempt and posts
// it once, and history refreshes that keep what only the device knows.

#include "core/network/api_endpoints.h"
#include "core/network/transport/http_client.h"
#include "core/plugins/plugin_access.h"
#include "core/sync/offline_submit_queue.h"
#include "core/sync/submission_attempt_id.h"
#include "core/utils/run_detached.h"
#include "features/reading/data/local/reading_exercise_local_storage.h"
#include "features/reading/data/reading_repository_impl.h"
#include "features/reading/domain/reading_service.h"
#include "shared/utils/state_error.h"

#include "../standin_api.h"
#include "support/await_task.h"
#include "support/fake_plugin_registry.h"
#include "support/fake_preferences.h"

#include <QtTest>

using namespace vesk;
using test::awaitTask;

namespace {

// The name under which the fixture's destructor counts running refreshes. If no task runs under
// exactly this name the count is 0 and the destructor does not wait at all.
const QString syncTask = QStringLiteral("reading attempts sync");

struct RepositoryFixture {
    explicit RepositoryFixture(HttpClient *client = nullptr)
    {
        // The registry is installed before anything else in the fixture is set up, and it points
        // at a member, which is why the destructor has to take it out again.
        setPluginRegistry(&plugins);
        api.signIn();
        repository = std::make_shared<ReadingRepositoryImpl>(
            client ? *client : api.client(), queue, [] { return ReadingAttemptsLocalStorage(); }, [] { return true; });
    }
    ~RepositoryFixture()
    {
        // A background refresh uses the client: it ends before the client goes.
        (void)test::waitFor([] { return runningDetachedTasks(syncTask) == 0; }, 10000);
        // Comes after the wait, so that no running refresh loses the registry, and before
        // `plugins` itself is destroyed, so that no pointer to it stays behind.
        setPluginRegistry(nullptr);
    }

    [[nodiscard]] QList<QJsonObject> requestsTo(const QString &method, const QString &path)
    {
        QList<QJsonObject> found;
        for (const auto &request : api.requests()) {
            const QJsonObject object = request.toObject();
            if (object.value(QStringLiteral("method")).toString() == method
                && object.value(QStringLiteral("path")).toString() == path)
                found.append(object);
        }
        return found;
    }
    [[nodiscard]] QList<QJsonObject> posts()
    {
        QList<QJsonObject> bodies;
        for (const auto &request : requestsTo(QStringLiteral("POST"), ApiEndpoints::readingSubmit))
            bodies.append(request.value(QStringLiteral("body")).toObject());
        return bodies;
    }

    test::FakePluginRegistry plugins;
    test::StandinApi api{QStringLiteral("tst_reading_repository")};
    std::shared_ptr<OfflineSubmitQueue> queue = std::make_shared<OfflineSubmitQueue>();
    std::shared_ptr<ReadingRepositoryImpl> repository;
};

// A client aimed at a local port where no server is expected to listen, so its requests end in an
// HttpClientError. The short connect timeout limits the wait where the connection is not refused
// at once.
std::unique_ptr<HttpClient> stoppedRepositoryServer()
{
    HttpClientOptions options;
    options.baseUrl = QStringLiteral("http://127.0.0.1:9");
    options.connectTimeout = std::chrono::seconds(2);
    return std::make_unique<HttpClient>(options);
}

// The same finished attempt each time except for its id and model test, so a test can call it
// again to get the corrections it expects back.
ReadingLesenSubmitPayload finished(const QString &id, int modelltest = 1)
{
    ReadingLesenSubmitPayload payload;
    payload.id = id;
    payload.exerciseTypeId = QStringLiteral("1");
    payload.teilId = QStringLiteral("1");
    // The score fits the counts below: 2 of 3 correct is 66.7 percent, rounded to 67. The tests
    // use this number to recognise the local score.
    payload.scorePercent = 67;
    payload.remark = QStringLiteral("Solide Leistung");
    payload.testedAt = QStringLiteral("2026-12-14T09:30:00Z");
    payload.durationSeconds = 540;
    payload.modelltestNumber = modelltest;
    // In the learner's order: text 3 first.
    payload.answers = {{QStringLiteral("3"), QStringLiteral("b")}, {QStringLiteral("1"), QStringLiteral("c")},
        {QStringLiteral("2"), QStringLiteral("d")}};
    // One row is enough here: the tests compare this list as a whole and do not set it against the
    // three questions counted below.
    payload.corrections = {{QStringLiteral("Der Betriebsausflug"), QStringLiteral("Ausflug verschoben"),
        QStringLiteral("Ausflug verschoben"), true}};
    payload.correctCount = 2;
    payload.totalQuestions = 3;
    payload.timed = true;
    return payload;
}

QStringList ids(const QList<ExerciseAttempt> &attempts)
{
    QStringList result;
    for (const auto &attempt : attempts)
        result.append(attempt.id);
    return result;
}

// One line per card, so a whole result compares in one step: id, title, part, minutes and
// progress, as in "3|Teil 3|3|20min|100%". The last percent sign has no digit after it, so arg()
// leaves it as text.
QStringList cardSummary(const ReadingExerciseTypesResult &result)
{
    QStringList cards;
    for (const auto &type : result.exerciseTypes) {
        cards << QStringLiteral("%1|%2|%3|%4min|%5%")
                     .arg(type.id, type.title)
                     .arg(type.part)
                     .arg(type.durationMinutes)
                     .arg(type.progress);
    }
    return cards;
}

} // namespace

class TestReadingRepository : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Each model test once; model test 2 comes in the legacy form and is stored in the "teile"
    // form with its legacy copies, which reads back as the same payload.
    void payloadIsFetchedOncePerModelTest()
    {
        RepositoryFixture f;
        ReadingService service(f.repository);
        // Called without a number the service means model test 1. The call with 1 below gives an
        // equal payload and leaves the request count at 1.
        const auto first = awaitTask(service.getExercise());
        QCOMPARE(first.contentRevision, QStringLiteral("mt1-lesen-r4"));
        QCOMPARE(first.teile.size(), 3);
        QCOMPARE(awaitTask(service.getExercise(1)), first);
        QCOMPARE(f.api.requestCount(QStringLiteral("GET"), ApiEndpoints::readingExercise), 1);

        const auto legacy = awaitTask(service.getExercise(2));
        QCOMPARE(legacy.contentRevision, QStringLiteral("mt2-lesen-r1"));
        QCOMPARE(legacy.teile.size(), 3);
        QCOMPARE(legacy.teile.at(2).kind(), ReadingTeilKind::SituationAnnouncement);
        QCOMPARE(f.api.requestCount(QStringLiteral("GET"), ApiEndpoints::readingExercise), 2);
        // The second request is the one for model test 2. Its number travels in the query as text,
        // hence the comparison with a string.
        QCOMPARE(f.requestsTo(QStringLiteral("GET"), ApiEndpoints::readingExercise)
                     .at(1)
                     .value(QStringLiteral("query"))
                     .toObject()
                     .value(QStringLiteral("modelltest"))
                     .toString(),
            QStringLiteral("2"));
        // Read from the storage itself, not through the service, so it proves what was written:
        // the converted form reads back equal to the payload that was returned.
        QCOMPARE(ReadingExerciseLocalStorage().readPayload(2), std::optional(legacy));

        // A new repository (a new session's) still finds the stored copies.
        ReadingRepositoryImpl again(
            f.api.client(), f.queue, [] { return ReadingAttemptsLocalStorage(); }, [] { return true; });
        // This repository has fetched nothing itself, so an unchanged count of 2 means that the
        // payload came from storage.
        QCOMPARE(awaitTask(again.getExercise(2)), legacy);
        QCOMPARE(f.api.requestCount(QStringLiteral("GET"), ApiEndpoints::readingExercise), 2);
    }

    void emptyAnswerStoresNothing()
    {
        RepositoryFixture f;
        // A 204 carries no body, so the request succeeds and the failure has to come from the
        // repository's own check.
        f.api.script(QJsonObject{{"method", "GET"}, {"path", ApiEndpoints::readingExercise}, {"status", 204}});
        try {
            (void)awaitTask(f.repository->getExercise(1));
            // Reached only if nothing was thrown. An exception other than StateError passes the
            // handler below and fails the test as well.
            QFAIL("an empty answer was accepted");
        } catch (const StateError &error) {
            QCOMPARE(QString::fromUtf8(error.what()), QStringLiteral("Reading exercise: empty response body"));
        }
        // A stored copy is served without a new request, so an empty one kept here would go on
        // being served in place of the exercise.
        QVERIFY(!ReadingExerciseLocalStorage().readPayload(1));
    }

    // Model test 1's cards: labels, parts, minutes by kind, the newest local score clamped.
    void cardsOfModelTestOne()
    {
        RepositoryFixture f;
        ExerciseAttempt high;
        high.id = QStringLiteral("old");
        high.date = QStringLiteral("2026-12-01T10:00:00Z");
        // Above the range on purpose: the card of Teil 3 must show 100, not 130. The other two
        // Teile have no attempt and show 0.
        high.score = 130;
        // Written straight into the storage, so the score is purely local and no submission takes
        // part.
        ReadingAttemptsLocalStorage().appendAttempt(QStringLiteral("3"), high, {}, {}, 0, 0, false);
        (void)awaitTask(f.repository->getExercise(2));

        // Model test 2 was loaded just before, yet the cards are still those of model test 1, as
        // the picture path below shows.
        const auto cards = awaitTask(f.repository->getExerciseTypes());
        QVERIFY(!cards.hasError());
        QCOMPARE(
            cardSummary(cards), (QStringList{"1|Teil 1|1|15min|0%", "2|Teil 2|2|15min|0%", "3|Teil 3|3|20min|100%"}));
        QCOMPARE(
            cards.exerciseTypes.at(1).prompt, QStringLiteral("Lesen Sie die E-Mail und beantworten Sie die Fragen."));
        QCOMPARE(cards.exerciseTypes.at(0).imagePath, QStringLiteral("assets/images/modules/lesen_mt1_teil1.jpg"));
        // The single lookup gives the same limited value as the card, so 130 does not get through
        // by this way either.
        QCOMPARE(f.repository->getLatestProgressPercent(QStringLiteral("3")), 100);
    }

    void submissionBody_data()
    {
        QTest::addColumn<int>("modelltest");
        QTest::addColumn<bool>("hasModelltest");
        QTest::newRow("model test 1") << 1 << true;
        // With 0 the key is missing from the body altogether; it is not sent as 0 or null.
        QTest::newRow("model test 0 is left out") << 0 << false;
    }
    void submissionBody()
    {
        QFETCH(int, modelltest);
        QFETCH(bool, hasModelltest);
        RepositoryFixture f;
        const QString id = QStringLiteral("4a1d2c3e-1111-4a6b-9c2d-1e5f7a8b9c0d");
        const auto result = awaitTask(f.repository->submitLesenAttempt(finished(id, modelltest)));
        QCOMPARE(result.score, 67); // the stand-in sends no score: the local one

        const auto posts = f.posts();
        QCOMPARE(posts.size(), 1);
        const QJsonObject body = posts.at(0);
        QStringList expected{"answers", "attemptId", "durationSeconds", "exercise_type_id", "id", "remark",
            "score_percent", "teil_id", "tested_at"};
        if (hasModelltest)
            expected << QStringLiteral("modelltestNumber");
        // QJsonObject::keys() returns its keys sorted, while the optional key was added at the
        // end. Without the sort the row for model test 1 would fail on order alone.
        expected.sort();
        QCOMPARE(body.keys(), expected);
        QCOMPARE(body.value(QStringLiteral("id")).toString(), id);
        // The id goes out under two names, and both must hold the same value.
        QCOMPARE(body.value(QStringLiteral("attemptId")).toString(), id);
        QCOMPARE(body.value(QStringLiteral("score_percent")).toInt(), 67);
        QCOMPARE(body.value(QStringLiteral("tested_at")).toString(), QStringLiteral("2026-12-14T09:30:00Z"));
        // The answers are sent as an object keyed by text number, so the learner's order of 3, 1,
        // 2 does not reach the server.
        QCOMPARE(body.value(QStringLiteral("answers")).toObject(), (QJsonObject{{"1", "c"}, {"2", "d"}, {"3", "b"}}));
        if (hasModelltest)
            QCOMPARE(body.value(QStringLiteral("modelltestNumber")).toInt(), modelltest);

        const auto detail = f.repository->getAttemptDetail(QStringLiteral("1"), id);
        QVERIFY(detail);
        QCOMPARE(detail->attempt.score, 67);
        QCOMPARE(detail->attempt.feedback, QStringLiteral("Solide Leistung"));
        QCOMPARE(detail->attempt.durationSeconds, 540);
        QCOMPARE(detail->corrections, finished(id).corrections);
        QCOMPARE(detail->answers.size(), 3);
        QCOMPARE(detail->correctCount, std::optional<int>(2));
        QCOMPARE(detail->totalQuestions, std::optional<int>(3));
        QVERIFY(detail->timed);
        // A queued item shows up as a pending attempt, as the offline test below checks, so an
        // accepted one must leave none behind.
        QVERIFY(f.queue->loadAll().isEmpty());
    }

    // The server's "score" is the result when it sends one. The attempt is accepted and stored
    // in every row: a score the app cannot read is no score, never a failure.
    void serverScore_data()
    {
        QTest::addColumn<QJsonValue>("score");
        QTest::addColumn<int>("expected");
        // The fraction is cut off, not rounded: 72.9 gives 72, where rounding would give 73.
        QTest::newRow("72.9 truncated") << QJsonValue(72.9) << 72;
        // A score that is present but unreadable gives 0. That differs from a missing one, for
        // which submissionBody expects the local 67.
        QTest::newRow("null") << QJsonValue(QJsonValue::Null) << 0;
        QTest::newRow("text") << QJsonValue(QStringLiteral("72")) << 0;
        QTest::newRow("object") << QJsonValue(QJsonObject{{"value", 72}}) << 0;
    }
    void serverScore()
    {
        QFETCH(QJsonValue, score);
        QFETCH(int, expected);
        RepositoryFixture f;
        f.api.script(QJsonObject{{"method", "POST"}, {"path", ApiEndpoints::readingSubmit}, {"status", 201},
            {"body", QJsonObject{{"score", score}}}, {"times", 1}});
        const QString id = QStringLiteral("score-1");
        QCOMPARE(awaitTask(f.repository->submitLesenAttempt(finished(id))).score, expected);
        // An unreadable score must not look like a refusal: the attempt is stored and the queue
        // below is empty, just as with a good score.
        QVERIFY(f.repository->getAttemptDetail(QStringLiteral("1"), id));
        QVERIFY(f.queue->loadAll().isEmpty());
    }

    // Submits the same id twice. The second submission finds the id taken, and the repository
    // sends it again under a new one without the caller's help.
    void takenIdStoresUnderTheNewOne()
    {
        RepositoryFixture f;
        const QString id = QStringLiteral("4a1d2c3e-2222-4a6b-9c2d-1e5f7a8b9c0d");
        (void)awaitTask(f.repository->submitLesenAttempt(finished(id)));
        (void)awaitTask(f.repository->submitLesenAttempt(finished(id)));
        const auto posts = f.posts();
        // Three posts for two submissions: the first, the repeat under the taken id, and the
        // repeat under the new id, which is therefore at(2).
        QCOMPARE(posts.size(), 3);
        const QString newId = posts.at(2).value(QStringLiteral("attemptId")).toString();
        QVERIFY(newId != id);
        // The device has to store the id that went out last, or its history would not match the
        // server's list.
        QVERIFY(f.repository->getAttemptDetail(QStringLiteral("1"), newId));
    }

    // A stopped server: nothing is stored, the history shows one pending attempt with the local
    // score, its detail is read from the queued item (pending), and pressing again posts the same
    // attempt; back online it arrives once and is stored.
    void offlinePressesLeaveOnePendingAttempt()
    {
        // Declared before the fixture and so destroyed after it. The fixture only borrows this
        // client, and its destructor may still wait for a refresh that uses it.
        auto offline = stoppedRepositoryServer();
        RepositoryFixture f(offline.get());
        SubmissionAttemptId attemptId;

        // The id is chosen with the queue in view: as long as the failed attempt waits there, the
        // next press gets the same id again.
        const QString first = attemptId.forPress(*f.queue);
        QVERIFY_THROWS_EXCEPTION(HttpClientError, (void)awaitTask(f.repository->submitLesenAttempt(finished(first))));
        // Asks the storage directly. The repository's own getAttemptDetail would also find the
        // queued item and hide the difference.
        QVERIFY(!ReadingAttemptsLocalStorage().getAttemptDetail(QStringLiteral("1"), first));
        const QString second = attemptId.forPress(*f.queue);
        QCOMPARE(second, first);
        QVERIFY_THROWS_EXCEPTION(HttpClientError, (void)awaitTask(f.repository->submitLesenAttempt(finished(second))));

        // Two failed presses leave one item, not two, since both carried the same id.
        QCOMPARE(f.queue->loadAll().size(), 1);
        QCOMPARE(f.queue->loadAll().at(0).module, QStringLiteral("reading"));
        QCOMPARE(f.queue->loadAll().at(0).localScore, std::optional<int>(67));
        const auto attempts = awaitTask(f.repository->getAttempts(QStringLiteral("1")));
        QCOMPARE(ids(attempts), QStringList{first});
        // A waiting attempt shows "pending" in place of its remark "Solide Leistung"; the score is
        // the local one kept with the queued item.
        QCOMPARE(attempts.at(0).feedback, QStringLiteral("pending"));
        QCOMPARE(attempts.at(0).score, 67);
        const auto waiting = f.repository->getAttemptDetail(QStringLiteral("1"), first);
        QVERIFY(waiting);
        QVERIFY(waiting->pending);
        QCOMPARE(waiting->attempt.score, 67);
        QCOMPARE(waiting->corrections, finished(first).corrections);
        // Checked again after the history and the detail were read: showing a pending attempt must
        // not write it to the storage.
        QVERIFY(!ReadingAttemptsLocalStorage().getAttemptDetail(QStringLiteral("1"), first));

        auto online = std::make_shared<ReadingRepositoryImpl>(
            f.api.client(), f.queue, [] { return ReadingAttemptsLocalStorage(); }, [] { return true; });
        (void)awaitTask(online->submitLesenAttempt(finished(attemptId.forPress(*f.queue))));
        QVERIFY(f.queue->loadAll().isEmpty());
        QCOMPARE(f.posts().size(), 1);
        QCOMPARE(f.posts().at(0).value(QStringLiteral("attemptId")).toString(), first);
        // Asked through the offline repository on purpose: both read the same local storage, so
        // the attempt is no longer pending there either.
        QVERIFY(!f.repository->getAttemptDetail(QStringLiteral("1"), first)->pending);
    }

    // The history query names the Teil by number when its id reads as one, else by its text.
    void historyQueryNamesTheTeilByNumber_data()
    {
        QTest::addColumn<QString>("teilId");
        QTest::addColumn<QString>("sent");
        QTest::newRow("a number") << "2"
                                  << "2";
        // The id is read as a number and written again, so "02" is sent as "2". An id that is no
        // number, such as "t2", goes out unchanged.
        QTest::newRow("a number with a leading zero") << "02"
                                                      << "2";
        QTest::newRow("text") << "t2"
                              << "t2";
    }
    void historyQueryNamesTheTeilByNumber()
    {
        QFETCH(QString, teilId);
        QFETCH(QString, sent);
        RepositoryFixture f;
        // Calls the refresh directly instead of getAttempts, so exactly one request for the
        // history is expected.
        awaitTask(f.repository->syncAttemptsFromRemote(teilId));
        const auto queries = f.requestsTo(QStringLiteral("GET"), ApiEndpoints::readingSessions);
        QCOMPARE(queries.size(), 1);
        QCOMPARE(queries.at(0).value(QStringLiteral("query")).toObject().value(QStringLiteral("teilNumber")).toString(),
            sent);
    }

    // An empty history waits for the server's list; the submitted attempt comes back from it
    // with its stored answers and rows; a stored history answers at once and refreshes behind.
    void refreshKeepsTheCorrections()
    {
        // Follows the history requests through three steps: the first read of an empty history
        // waits for one, the direct refresh makes the second, and the last read starts the third
        // in the background.
        RepositoryFixture f;
        const QString id = QStringLiteral("4a1d2c3e-3333-4a6b-9c2d-1e5f7a8b9c0d");
        QVERIFY(awaitTask(f.repository->getAttempts(QStringLiteral("1"))).isEmpty());
        QCOMPARE(f.api.requestCount(QStringLiteral("GET"), ApiEndpoints::readingSessions), 1);
        QCOMPARE(f.requestsTo(QStringLiteral("GET"), ApiEndpoints::readingSessions)
                     .at(0)
                     .value(QStringLiteral("query"))
                     .toObject()
                     .value(QStringLiteral("teilNumber"))
                     .toString(),
            QStringLiteral("1"));

        (void)awaitTask(f.repository->submitLesenAttempt(finished(id)));
        // The server's list has to be merged into the stored attempt. If it simply replaced it,
        // the corrections checked below would be lost.
        awaitTask(f.repository->syncAttemptsFromRemote(QStringLiteral("1")));
        const auto detail = f.repository->getAttemptDetail(QStringLiteral("1"), id);
        QVERIFY(detail);
        QVERIFY(detail->hasCorrige());
        QCOMPARE(detail->corrections, finished(id).corrections);
        QCOMPARE(detail->attempt.score, 67); // the stand-in lists "score_percent"

        QCOMPARE(ids(awaitTask(f.repository->getAttempts(QStringLiteral("1")))), QStringList{id});
        // The call above has already answered from the storage while its refresh may still be on
        // the way, so this count is polled and not compared once.
        QTRY_COMPARE(f.api.requestCount(QStringLiteral("GET"), ApiEndpoints::readingSessions), 3);
    }

    void refusedRefreshKeepsTheHistory()
    {
        RepositoryFixture f;
        const QString id = QStringLiteral("kept-1");
        (void)awaitTask(f.repository->submitLesenAttempt(finished(id)));
        f.api.script(QJsonObject{{"method", "GET"}, {"path", ApiEndpoints::readingSessions}, {"status", 500}});
        // The refresh must swallow the server's error: nothing here catches an exception, so one
        // that got out would fail the test.
        awaitTask(f.repository->syncAttemptsFromRemote(QStringLiteral("1")));
        // Looks at the storage alone, so no further refresh can put the attempt back and hide a
        // loss.
        QCOMPARE(ids(ReadingAttemptsLocalStorage().getAttempts(QStringLiteral("1"))), QStringList{id});
    }

    // A submission stored while a refresh waits for its list, which the server made before the
    // submission arrived: the refresh keeps it, with its details.
    void refreshOverlappingASubmissionKeepsIt()
    {
        RepositoryFixture f;
        // The empty list is held back for 600 ms and served once. It stands for the state before
        // the submission.
        f.api.script(QJsonObject{{"method", "GET"}, {"path", ApiEndpoints::readingSessions}, {"status", 200},
            {"body", QJsonArray()}, {"delayMs", 600}, {"times", 1}});
        // A QCoro task starts running when it is called, so the refresh is already under way here
        // although it is awaited only further down.
        auto refresh = f.repository->syncAttemptsFromRemote(QStringLiteral("1"));
        // Gives the request time to go out, yet leaves about 500 ms for the submission to be
        // stored before the list arrives.
        QTest::qWait(100);
        const QString id = QStringLiteral("during-refresh");
        (void)awaitTask(f.repository->submitLesenAttempt(finished(id)));
        // The task can only be moved, not copied. The checks come after it ends, when the late
        // empty list has been worked in.
        awaitTask(std::move(refresh));
        const auto detail = f.repository->getAttemptDetail(QStringLiteral("1"), id);
        QVERIFY(detail);
        QVERIFY(detail->hasCorrige());
    }
};

// No window is needed, so the test runs on a plain QCoreApplication.
QTEST_GUILESS_MAIN(TestReadingRepository)
#include "tst_reading_repository.moc"
