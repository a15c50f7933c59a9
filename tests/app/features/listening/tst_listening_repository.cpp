// The listening repository against the stand-in backend: the Teile fetched once and then served
// from their store, "lastScore" over "progress" and local scores over both, payloads per
// "<mt>:<teilId>" (fetched again while the stored audio id is blank), the submission body, a
// taken attempt id, a stopped server that queues the submission, one queued item for a second
// press while offline, the attempt history merged with the queue and the server, and a history
// refresh that keeps a submission made while it ran.

#include "core/network/api_endpoints.h"
#include "core/network/transport/http_client.h"
#include "core/plugins/plugin_access.h"
#include "core/providers/provider_container.h"
#include "core/sync/offline_submit_queue.h"
#include "core/sync/remote_submit.h"
#include "core/sync/submission_attempt_id.h"
#include "core/utils/run_detached.h"
#include "features/listening/data/listening_repository_impl.h"
#include "features/listening/data/local/listening_exercise_local_storage.h"
#include "features/listening/data/local/listening_teils_local_storage.h"

#include "../standin_api.h"
#include "support/await_task.h"
#include "support/fake_plugin_registry.h"
#include "support/fake_preferences.h"

#include <QJsonArray>
#include <QtTest>

using namespace vesk;
using test::awaitTask;

namespace {

using Answers = QMap<QString, QString>; // question id -> answer

const QString submitPath = QStringLiteral("/api/listening/submit");

// A repository over the stand-in, with the registry's preferences as its stores.
struct RepositoryFixture {
    explicit RepositoryFixture(HttpClient *client = nullptr)
    {
        setPluginRegistry(&plugins);
        api.signIn();
        repository = std::make_unique<ListeningRepositoryImpl>(
            client ? *client : api.client(), queue, [] { return ListeningAttemptsLocalStorage(); },
            [] { return true; });
    }
    ~RepositoryFixture() { setPluginRegistry(nullptr); }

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

    test::FakePluginRegistry plugins;
    test::StandinApi api{QStringLiteral("tst_listening_repository")};
    std::shared_ptr<OfflineSubmitQueue> queue = std::make_shared<OfflineSubmitQueue>();
    std::unique_ptr<ListeningRepositoryImpl> repository;
};

// A client whose server is gone: every request finds the port closed.
std::unique_ptr<HttpClient> stoppedRepositoryServer()
{
    HttpClientOptions options;
    options.baseUrl = QStringLiteral("http://127.0.0.1:9");
    options.connectTimeout = std::chrono::seconds(2);
    return std::make_unique<HttpClient>(options);
}

ListeningAnswerKeyRequest request(const QString &attemptId)
{
    ListeningAnswerKeyRequest r;
    r.teilId = QStringLiteral("2");
    r.answers = {{QStringLiteral("q6"), QStringLiteral(" b ")}, {QStringLiteral("q7"), QStringLiteral("richtig")}};
    r.attemptId = attemptId;
    r.contentRevision = QStringLiteral("mt1-horen-t2-r1");
    r.durationSeconds = 312;
    r.modelltestNumber = 1;
    r.timed = true;
    return r;
}

QStringList ids(const QList<ExerciseAttempt> &attempts)
{
    QStringList result;
    for (const auto &attempt : attempts)
        result.append(attempt.id);
    return result;
}

} // namespace

class TestListeningRepository : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // One request for every model test; the backend's "lastScore" wins over "progress", a newest
    // local score of at least 1 over both, and a duration below a minute reads as 10.
    void teileAreFetchedOnceThenStored()
    {
        RepositoryFixture f;
        ExerciseAttempt local;
        local.id = QStringLiteral("local-1");
        local.date = QStringLiteral("2026-12-10T10:00:00Z");
        local.score = 70;
        ListeningAttemptsLocalStorage().upsertAttempt(QStringLiteral("1"), local, {}, {}, 0, 0, false);

        const auto first = awaitTask(f.repository->getExerciseTypes(1));
        const auto second = awaitTask(f.repository->getExerciseTypes(2));
        QCOMPARE(f.api.requestCount(QStringLiteral("GET"), ApiEndpoints::listeningTeils), 1);
        QCOMPARE(second, first);
        QCOMPARE(first.types.size(), 3);
        QCOMPARE(first.types.at(0).progress, 70); // the local attempt
        QCOMPARE(first.types.at(1).progress, 0);
        QCOMPARE(first.types.at(2).progress, 55); // "lastScore" over "progress" 20
        QCOMPARE(first.types.at(2).durationMinutes, 10);
        QCOMPARE(first.types.at(0).durationMinutes, 10);

        const auto stored = ListeningTeilsLocalStorage().readTypes();
        QVERIFY(stored);
        QCOMPARE(stored->at(2).progress, 55); // stored as received, local scores laid over at reading
        QCOMPARE(stored->at(2).durationMinutes, 0);
        QCOMPARE(f.requestsTo(QStringLiteral("GET"), ApiEndpoints::listeningTeils)
                     .at(0)
                     .value(QStringLiteral("query"))
                     .toObject()
                     .value(QStringLiteral("modelltest"))
                     .toString(),
            QStringLiteral("1"));
    }

    void payloadIsCachedPerModelTestAndTeil()
    {
        RepositoryFixture f;
        const auto payload = awaitTask(f.repository->getExercise(QStringLiteral("2"), 1));
        QCOMPARE(payload.audioId, QStringLiteral("aud-mt1-t2"));
        QCOMPARE(awaitTask(f.repository->getExercise(QStringLiteral("2"), 1)), payload);
        QCOMPARE(f.api.requestCount(QStringLiteral("GET"), ApiEndpoints::listeningExercise), 1);
        QCOMPARE(ListeningExerciseLocalStorage().readPayload(QStringLiteral("2"), 1), std::optional(payload));

        // Another model test is another entry.
        QCOMPARE(awaitTask(f.repository->getExercise(QStringLiteral("2"), 2)).audioId, QStringLiteral("aud-mt2-t2"));
        QCOMPARE(f.api.requestCount(QStringLiteral("GET"), ApiEndpoints::listeningExercise), 2);
        const QJsonObject query = f.requestsTo(QStringLiteral("GET"), ApiEndpoints::listeningExercise)
                                      .at(1)
                                      .value(QStringLiteral("query"))
                                      .toObject();
        QCOMPARE(query.value(QStringLiteral("teil")).toString(), QStringLiteral("2"));
        QCOMPARE(query.value(QStringLiteral("modelltest")).toString(), QStringLiteral("2"));
    }

    void storedPayloadWithoutAudioIsFetchedAgain()
    {
        RepositoryFixture f;
        ListeningExercisePayload blank;
        blank.contentRevision = QStringLiteral("old");
        blank.audioId = QStringLiteral("  ");
        ListeningExerciseLocalStorage().savePayload(QStringLiteral("1"), blank, 1);
        QCOMPARE(awaitTask(f.repository->getExercise(QStringLiteral("1"), 1)).audioId, QStringLiteral("aud-mt1-t1"));
        QCOMPARE(f.api.requestCount(QStringLiteral("GET"), ApiEndpoints::listeningExercise), 1);
        QCOMPARE(
            ListeningExerciseLocalStorage().readPayload(QStringLiteral("1"), 1)->audioId, QStringLiteral("aud-mt1-t1"));
    }

    void submissionBodyHasExactlyTheDocumentedKeys()
    {
        RepositoryFixture f;
        const QString id = QStringLiteral("0f8fad5b-d9cb-469f-a165-70867728950e");
        const ListeningSubmitResult result = awaitTask(f.repository->fetchAnswerKey(request(id)));
        QCOMPARE(result.attemptId, std::optional<QString>(id));

        const auto posts = f.requestsTo(QStringLiteral("POST"), submitPath);
        QCOMPARE(posts.size(), 1);
        const QJsonObject body = posts.at(0).value(QStringLiteral("body")).toObject();
        QStringList keys = body.keys();
        keys.sort();
        QCOMPARE(keys,
            (QStringList{QStringLiteral("answers"), QStringLiteral("attemptId"), QStringLiteral("content_revision"),
                QStringLiteral("durationSeconds"), QStringLiteral("modelltestNumber"), QStringLiteral("timed"),
                QStringLiteral("type")}));
        QCOMPARE(body.value(QStringLiteral("type")).toString(), QStringLiteral("2"));
        QCOMPARE(body.value(QStringLiteral("modelltestNumber")).toInt(), 1);
        QCOMPARE(body.value(QStringLiteral("timed")), QJsonValue(true));
        QCOMPARE(body.value(QStringLiteral("content_revision")).toString(), QStringLiteral("mt1-horen-t2-r1"));
        QCOMPARE(body.value(QStringLiteral("durationSeconds")).toInt(), 312);
        QCOMPARE(body.value(QStringLiteral("attemptId")).toString(), id);
        // Normalised as the API wants them.
        QCOMPARE(body.value(QStringLiteral("answers")).toObject(),
            (QJsonObject{{QStringLiteral("q6"), QStringLiteral("b")}, {QStringLiteral("q7"), QStringLiteral("+")}}));
        QVERIFY(f.queue->loadAll().isEmpty());
    }

    void takenAttemptIdDrawsANewOne()
    {
        RepositoryFixture f;
        const QString id = QStringLiteral("0f8fad5b-d9cb-469f-a165-70867728950e");
        (void)awaitTask(f.repository->fetchAnswerKey(request(id)));
        const ListeningSubmitResult again = awaitTask(f.repository->fetchAnswerKey(request(id)));
        QVERIFY(again.attemptId);
        QVERIFY(*again.attemptId != id);
        const auto posts = f.requestsTo(QStringLiteral("POST"), submitPath);
        QCOMPARE(posts.size(), 3); // the first, the refused repeat, the one with the new id
        QCOMPARE(posts.at(2).value(QStringLiteral("body")).toObject().value(QStringLiteral("attemptId")).toString(),
            *again.attemptId);
    }

    // A stopped server: the submission waits in the queue and the failure reaches the caller.
    // Pressing again while it waits posts the same attempt: still one queued item, and once the
    // server is back it receives that one attempt.
    void offlinePressesQueueOneAttempt()
    {
        auto offline = stoppedRepositoryServer();
        RepositoryFixture f(offline.get());
        SubmissionAttemptId attemptId;

        const QString first = attemptId.forPress(*f.queue);
        QVERIFY_THROWS_EXCEPTION(HttpClientError, (void)awaitTask(f.repository->fetchAnswerKey(request(first))));
        QCOMPARE(f.queue->loadAll().size(), 1);
        QCOMPARE(f.queue->loadAll().at(0).attemptId, first);
        QCOMPARE(f.queue->loadAll().at(0).module, QStringLiteral("listening"));
        QCOMPARE(f.queue->loadAll().at(0).teilId, std::optional<QString>(QStringLiteral("2")));

        const QString second = attemptId.forPress(*f.queue);
        QCOMPARE(second, first);
        QVERIFY_THROWS_EXCEPTION(HttpClientError, (void)awaitTask(f.repository->fetchAnswerKey(request(second))));
        QCOMPARE(f.queue->loadAll().size(), 1);

        // Back online: the same id reaches the server once and leaves the queue.
        ListeningRepositoryImpl online(
            f.api.client(), f.queue, [] { return ListeningAttemptsLocalStorage(); }, [] { return true; });
        QCOMPARE(awaitTask(online.fetchAnswerKey(request(attemptId.forPress(*f.queue)))).attemptId,
            std::optional<QString>(first));
        QVERIFY(f.queue->loadAll().isEmpty());
        QCOMPARE(f.requestsTo(QStringLiteral("POST"), submitPath).size(), 1);

        // Once it arrived, the next exercise is a new attempt.
        QVERIFY(attemptId.forPress(*f.queue) != first);
    }

    // An empty history waits for the server's sessions; the submitted attempt comes back under
    // its id and keeps the answers and key stored for it; a queued one shows as pending.
    void attemptsMergeStoreQueueAndServer()
    {
        RepositoryFixture f;
        const QString id = QStringLiteral("6c2d1f9e-5b1a-4c1e-9a57-2f0c8a9b3d41");
        (void)awaitTask(f.repository->fetchAnswerKey(request(id)));
        QCOMPARE(ids(awaitTask(f.repository->getAttempts(QStringLiteral("2")))), QStringList{id});
        QCOMPARE(f.api.requestCount(QStringLiteral("GET"), ApiEndpoints::listeningSessions), 1);

        ListeningSubmitPayload saved;
        saved.attemptId = id;
        saved.teilId = QStringLiteral("2");
        saved.score = 50;
        saved.date = QStringLiteral("2026-12-14T09:00:00Z");
        saved.answers = {{QStringLiteral("q6"), QStringLiteral("b")}};
        saved.answerKey = {{QStringLiteral("q6"), QStringLiteral("b")}};
        saved.correctCount = 1;
        saved.totalQuestions = 2;
        f.repository->saveAttempt(saved);
        awaitTask(f.repository->syncAttemptsFromRemote(QStringLiteral("2")));
        const auto detail = f.repository->getAttemptDetail(QStringLiteral("2"), id);
        QVERIFY(detail);
        QVERIFY(detail->hasCorrige());

        OfflineSubmitQueueItem waiting;
        waiting.attemptId = QStringLiteral("queued-1");
        waiting.module = QStringLiteral("listening");
        waiting.endpoint = submitPath;
        waiting.queuedAtIso = QStringLiteral("2030-01-01T00:00:00.000Z");
        waiting.teilId = QStringLiteral("2");
        f.queue->enqueue(waiting);
        const auto merged = awaitTask(f.repository->getAttempts(QStringLiteral("2")));
        QCOMPARE(ids(merged), (QStringList{QStringLiteral("queued-1"), id}));
        QCOMPARE(merged.at(0).feedback, QStringLiteral("pending"));
        // The history is refreshed in the background: it ends before the client it uses goes.
        QTRY_COMPARE_WITH_TIMEOUT(runningDetachedTasks(QStringLiteral("listening attempts sync")), 0, 10000);
    }

    // A hub asks for the histories the device has none of (Teil 1 with the server's attempt,
    // Teil 2 with none; Teil 3 is stored) while the Teil 1 page waits for its own: one request per
    // Teil, the page's shared, and only the history that changed is reported.
    void missingHistoriesAreAskedOncePerTeil()
    {
        RepositoryFixture f;
        const QString id = QStringLiteral("0f5e2a7c-1d3b-4e8f-9a6b-7c2d1e0f3a5b");
        (void)awaitTask(f.api.client().post(
            submitPath, QJsonObject{{"type", "1"}, {"modelltestNumber", 99}, {"score", 100}, {"attemptId", id}}));
        ExerciseAttempt stored;
        stored.id = QStringLiteral("stored-3");
        stored.date = QStringLiteral("2026-12-01T10:00:00Z");
        stored.score = 40;
        ListeningAttemptsLocalStorage().upsertAttempt(QStringLiteral("3"), stored, {}, {}, 0, 0, false);
        QStringList changed;
        f.repository->setHistoryChanged([&changed](const QString &teilId) { changed << teilId; });

        auto missing
            = f.repository->loadMissingHistories({QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")});
        auto page = f.repository->getAttempts(QStringLiteral("1"));
        QVERIFY(awaitTask(std::move(missing)));
        QCOMPARE(ids(awaitTask(std::move(page))), QStringList{id});

        QStringList asked;
        for (const QJsonObject &request : f.requestsTo(QStringLiteral("GET"), ApiEndpoints::listeningSessions))
            asked << request.value(QStringLiteral("query")).toObject().value(QStringLiteral("teilNumber")).toString();
        asked.sort();
        QCOMPARE(asked, (QStringList{QStringLiteral("1"), QStringLiteral("2")}));
        QCOMPARE(changed, QStringList{QStringLiteral("1")});
        QCOMPARE(ListeningAttemptsLocalStorage().getLatestProgressPercent(QStringLiteral("1")), 100);

        // Teile 1 and 3 have their history now: nothing is asked.
        QVERIFY(!awaitTask(f.repository->loadMissingHistories({QStringLiteral("1"), QStringLiteral("3")})));
        QCOMPARE(f.requestsTo(QStringLiteral("GET"), ApiEndpoints::listeningSessions).size(), 2);
        QCOMPARE(changed, QStringList{QStringLiteral("1")});
    }

    // The repository's build goes while the missing histories are asked (a session change, the
    // app's container disposed): the load does not answer "asked", which would have its caller
    // read the Teile again through the repository left behind; it fails as its store calls do.
    void missingHistoriesOfARepositoryLeftBehind()
    {
        RepositoryFixture f;
        auto live = std::make_shared<bool>(true);
        const auto checked = [live] {
            if (!*live)
                throw ProviderDisposedError("the module repository outlived its provider");
        };
        ListeningRepositoryImpl repository(
            f.api.client(), f.queue,
            [checked] {
                checked();
                return ListeningAttemptsLocalStorage();
            },
            [checked] {
                checked();
                return true;
            });
        f.api.script(QJsonObject{{"method", "GET"}, {"path", ApiEndpoints::listeningSessions}, {"status", 200},
            {"body", QJsonArray{}}, {"delayMs", 300}, {"times", 1}});
        auto missing = repository.loadMissingHistories({QStringLiteral("1")});
        QTRY_COMPARE(f.requestsTo(QStringLiteral("GET"), ApiEndpoints::listeningSessions).size(), 1);
        *live = false;
        QVERIFY_THROWS_EXCEPTION(ProviderDisposedError, (void)awaitTask(std::move(missing)));
    }

    // A submission stored while a refresh waits for its list, which the server made before the
    // submission arrived: the refresh keeps it beside the listed attempt, with its answers and
    // key. A learner whose time ran out with nothing answered has an attempt too.
    void refreshOverlappingASubmissionKeepsIt_data()
    {
        QTest::addColumn<Answers>("answers");
        QTest::newRow("answered") << Answers{{QStringLiteral("q6"), QStringLiteral("b")}};
        QTest::newRow("nothing answered") << Answers{};
    }
    void refreshOverlappingASubmissionKeepsIt()
    {
        QFETCH(Answers, answers);
        RepositoryFixture f;
        const QJsonObject older{{"attemptId", "listed-1"}, {"score", 40}, {"completedAt", "2026-12-01T08:00:00Z"}};
        f.api.script(QJsonObject{{"method", "GET"}, {"path", ApiEndpoints::listeningSessions}, {"status", 200},
            {"body", QJsonArray{older}}, {"delayMs", 600}, {"times", 1}});
        auto refresh = f.repository->syncAttemptsFromRemote(QStringLiteral("2"));
        QTest::qWait(100);

        const QString id = QStringLiteral("during-refresh");
        ListeningAnswerKeyRequest sent = request(id);
        sent.answers = answers;
        const ListeningSubmitResult result = awaitTask(f.repository->fetchAnswerKey(sent));
        ListeningSubmitPayload saved;
        saved.attemptId = result.attemptId.value_or(id);
        saved.teilId = QStringLiteral("2");
        saved.date = QStringLiteral("2026-12-14T09:00:00Z");
        saved.answers = answers;
        saved.answerKey = {{QStringLiteral("q6"), QStringLiteral("b")}, {QStringLiteral("q7"), QStringLiteral("+")}};
        saved.totalQuestions = 2;
        saved.timed = true;
        f.repository->saveAttempt(saved);
        awaitTask(std::move(refresh));

        QCOMPARE(ids(ListeningAttemptsLocalStorage().getAttempts(QStringLiteral("2"))),
            (QStringList{saved.attemptId, QStringLiteral("listed-1")})); // newest first
        const auto detail = f.repository->getAttemptDetail(QStringLiteral("2"), saved.attemptId);
        QVERIFY(detail);
        QCOMPARE(detail->answers, answers);
        QCOMPARE(detail->answerKey, saved.answerKey);
        QCOMPARE(detail->totalQuestions, std::optional<int>(2));
        QVERIFY(detail->timed);
    }
};

QTEST_GUILESS_MAIN(TestListeningRepository)
#include "tst_listening_repository.moc"
