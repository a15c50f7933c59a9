// The gap-text repository against the stand-in backend: the payload stored per model test, the
// preconditions that refuse before anything is sent, the submission body, the attempt stored
// under the id the server accepted, the server's score read without failing, a failure that
// stores nothing, and a history refresh that keeps a submission made while it ran.

#include "core/network/api_endpoints.h"
#include "core/network/transport/http_client.h"
#include "core/plugins/plugin_access.h"
#include "core/sync/offline_submit_queue.h"
#include "core/utils/run_detached.h"
#include "features/sprachbausteine/data/local/sprachbausteine_exercise_local_storage.h"
#include "features/sprachbausteine/data/sprachbausteine_repository_impl.h"
#include "features/sprachbausteine/domain/sprachbausteine_argument_error.h"

#include "../standin_api.h"
#include "support/await_task.h"
#include "support/fake_plugin_registry.h"
#include "support/fake_preferences.h"

#include <QJsonArray>
#include <QtTest>

using namespace vesk;
using test::awaitTask;

namespace {

struct Fixture {
    explicit Fixture(HttpClient *client = nullptr)
    {
        setPluginRegistry(&plugins);
        api.signIn();
        repository = std::make_unique<SprachbausteineRepositoryImpl>(
            client ? *client : api.client(), queue, [] { return SprachbausteineAttemptsLocalStorage(); },
            [] { return true; });
    }
    ~Fixture() { setPluginRegistry(nullptr); }

    [[nodiscard]] QList<QJsonObject> posts()
    {
        QList<QJsonObject> found;
        for (const auto &request : api.requests()) {
            const QJsonObject object = request.toObject();
            if (object.value(QStringLiteral("method")).toString() == QLatin1String("POST")
                && object.value(QStringLiteral("path")).toString() == ApiEndpoints::sprachbausteineSubmit)
                found.append(object.value(QStringLiteral("body")).toObject());
        }
        return found;
    }

    test::FakePluginRegistry plugins;
    test::StandinApi api{QStringLiteral("tst_sprachbausteine_repository")};
    std::shared_ptr<OfflineSubmitQueue> queue = std::make_shared<OfflineSubmitQueue>();
    std::unique_ptr<SprachbausteineRepositoryImpl> repository;
};

SprachbausteineSubmitPayload finished(const QString &id)
{
    SprachbausteineSubmitPayload payload;
    payload.id = id;
    payload.exerciseTypeId = QStringLiteral("2");
    payload.teilId = QStringLiteral("2");
    payload.scorePercent = 75;
    payload.remark = QStringLiteral("Gut gemacht");
    payload.testedAt = QStringLiteral("2026-12-14T09:30:00Z");
    payload.durationSeconds = 540;
    payload.contentRevision = QStringLiteral("mt1-sb-t2-r1");
    payload.modelltestNumber = 1;
    payload.answers = {{QStringLiteral("4"), QStringLiteral("w1")}, {QStringLiteral("5"), QStringLiteral("w3")}};
    payload.corrections = {{QStringLiteral("Lücke 1"), QStringLiteral("auf"), QStringLiteral("auf"), true}};
    payload.correctCount = 3;
    payload.totalGaps = 4;
    payload.timed = true;
    return payload;
}

} // namespace

class TestSprachbausteineRepository : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void payloadIsStoredPerModelTest()
    {
        Fixture f;
        const auto payload = awaitTask(f.repository->getExercise(2));
        QCOMPARE(payload.contentRevision, QStringLiteral("mt2-sb-r1"));
        QCOMPARE(payload.teil1.gaps.at(0).id, QStringLiteral("1")); // sent as the integer 1
        QCOMPARE(payload.teil1.gaps.at(1).correctOptionId, QStringLiteral("b")); // from "correct_option_id"
        QCOMPARE(payload.teil2.gaps.at(0).options.size(), 0);
        QCOMPARE(payload.teil2.wordBank.size(), 6);
        QCOMPARE(awaitTask(f.repository->getExercise(2)), payload);
        QCOMPARE(f.api.requestCount(QStringLiteral("GET"), ApiEndpoints::sprachbausteineExercise), 1);
        QCOMPARE(SprachbausteineExerciseLocalStorage().readPayload(2), std::optional(payload));
    }

    void preconditionsRefuseBeforeSending_data()
    {
        QTest::addColumn<int>("modelltest");
        QTest::addColumn<QString>("revision");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("message");
        QTest::newRow("model test 0") << 0 << "r1"
                                      << "modelltestNumber"
                                      << "Remote Sprachbausteine submit requires modelltestNumber >= 1";
        QTest::newRow("both wrong: the model test first")
            << -1 << ""
            << "modelltestNumber"
            << "Remote Sprachbausteine submit requires modelltestNumber >= 1";
        QTest::newRow("empty revision") << 1 << ""
                                        << "contentRevision"
                                        << "Remote Sprachbausteine submit requires contentRevision";
    }
    void preconditionsRefuseBeforeSending()
    {
        QFETCH(int, modelltest);
        QFETCH(QString, revision);
        QFETCH(QString, name);
        QFETCH(QString, message);
        Fixture f;
        SprachbausteineSubmitPayload payload = finished(QStringLiteral("a-1"));
        payload.modelltestNumber = modelltest;
        payload.contentRevision = revision;
        try {
            (void)awaitTask(f.repository->submitAttempt(payload));
            QFAIL("the submission was not refused");
        } catch (const SprachbausteineArgumentError &error) {
            QCOMPARE(error.name(), name);
            QCOMPARE(error.detail(), message);
        }
        QVERIFY(f.posts().isEmpty());
        QVERIFY(f.queue->loadAll().isEmpty());
        QVERIFY(awaitTask(f.repository->getAttempts(QStringLiteral("2"))).isEmpty());
    }

    void submissionBodyAndStoredAttempt()
    {
        Fixture f;
        const QString id = QStringLiteral("2b7c0d3e-8f41-4a6b-9c2d-1e5f7a8b9c0d");
        // An answer without "score" (the stand-in scores its own gap texts).
        f.api.script(QJsonObject{{"method", "POST"}, {"path", ApiEndpoints::sprachbausteineSubmit}, {"status", 201},
            {"body", QJsonObject{{"attemptId", id}}}, {"times", 1}});
        const auto result = awaitTask(f.repository->submitAttempt(finished(id)));
        QCOMPARE(result.score, 75); // no "score" in the answer: the local one

        const auto posts = f.posts();
        QCOMPARE(posts.size(), 1);
        QStringList keys = posts.at(0).keys();
        keys.sort();
        QCOMPARE(keys,
            (QStringList{QStringLiteral("answers"), QStringLiteral("attemptId"), QStringLiteral("contentRevision"),
                QStringLiteral("durationSeconds"), QStringLiteral("modelltestNumber"), QStringLiteral("teil_id")}));
        QCOMPARE(posts.at(0).value(QStringLiteral("teil_id")).toString(), QStringLiteral("2"));
        QCOMPARE(posts.at(0).value(QStringLiteral("answers")).toObject().size(), 2);

        const auto detail = f.repository->getAttemptDetail(QStringLiteral("2"), id);
        QVERIFY(detail);
        QCOMPARE(detail->attempt.score, 75);
        QCOMPARE(detail->corrections.size(), 1);
        QCOMPARE(detail->totalGaps, std::optional<int>(4));
        QVERIFY(detail->timed);

        // The server lists it again: its details stay.
        f.api.script(QJsonObject{{"method", "GET"}, {"path", ApiEndpoints::sprachbausteineSessions}, {"status", 200},
            {"body",
                QJsonArray{QJsonObject{{"attemptId", id}, {"score", 75}, {"completedAt", "2026-12-14T09:00:00Z"}}}},
            {"times", 1}});
        awaitTask(f.repository->syncAttemptsFromRemote(QStringLiteral("2")));
        QVERIFY(f.repository->getAttemptDetail(QStringLiteral("2"), id)->hasCorrige());
    }

    // The server's "score" is the result when it sends one. The attempt is accepted and stored
    // in every row: a score the app cannot read is no score, never a failure.
    void serverScore_data()
    {
        QTest::addColumn<QJsonValue>("score");
        QTest::addColumn<int>("expected");
        QTest::newRow("72.9 truncated") << QJsonValue(72.9) << 72;
        QTest::newRow("null") << QJsonValue(QJsonValue::Null) << 0;
        QTest::newRow("text") << QJsonValue(QStringLiteral("72")) << 0;
        QTest::newRow("object") << QJsonValue(QJsonObject{{"value", 72}}) << 0;
        QTest::newRow("beyond int") << QJsonValue(1e300) << 0;
    }
    void serverScore()
    {
        QFETCH(QJsonValue, score);
        QFETCH(int, expected);
        Fixture f;
        f.api.script(QJsonObject{{"method", "POST"}, {"path", ApiEndpoints::sprachbausteineSubmit}, {"status", 201},
            {"body", QJsonObject{{"score", score}}}, {"times", 1}});
        const QString id = QStringLiteral("score-1");
        QCOMPARE(awaitTask(f.repository->submitAttempt(finished(id))).score, expected);
        QVERIFY(f.repository->getAttemptDetail(QStringLiteral("2"), id));
        QVERIFY(f.queue->loadAll().isEmpty());
    }

    void takenIdStoresUnderTheNewOne()
    {
        Fixture f;
        const QString id = QStringLiteral("2b7c0d3e-8f41-4a6b-9c2d-1e5f7a8b9c0d");
        (void)awaitTask(f.repository->submitAttempt(finished(id)));
        (void)awaitTask(f.repository->submitAttempt(finished(id)));
        const auto posts = f.posts();
        QCOMPARE(posts.size(), 3);
        const QString newId = posts.at(2).value(QStringLiteral("attemptId")).toString();
        QVERIFY(newId != id);
        QVERIFY(f.repository->getAttemptDetail(QStringLiteral("2"), newId));
    }

    // Offline the submission waits in the queue and nothing is stored; the repository still gives
    // the attempt from its queued item, marked pending, as the submission would have stored it.
    void offlineQueuesAndStoresNothing()
    {
        HttpClientOptions options;
        options.baseUrl = QStringLiteral("http://127.0.0.1:9");
        HttpClient offline(options);
        Fixture f(&offline);
        QVERIFY_THROWS_EXCEPTION(
            HttpClientError, (void)awaitTask(f.repository->submitAttempt(finished(QStringLiteral("q-1")))));
        QCOMPARE(f.queue->loadAll().size(), 1);
        QCOMPARE(f.queue->loadAll().at(0).localScore, std::optional<int>(75));
        QVERIFY(!SprachbausteineAttemptsLocalStorage().getAttemptDetail(QStringLiteral("2"), QStringLiteral("q-1")));
        const auto waiting = f.repository->getAttemptDetail(QStringLiteral("2"), QStringLiteral("q-1"));
        QVERIFY(waiting);
        QVERIFY(waiting->pending);
        const SprachbausteineSubmitPayload made = finished(QStringLiteral("q-1"));
        QCOMPARE(waiting->attempt.score, made.scorePercent);
        QCOMPARE(waiting->attempt.feedback, made.remark);
        QCOMPARE(waiting->attempt.durationSeconds, std::optional<int>(made.durationSeconds));
        QCOMPARE(waiting->answers, made.answers);
        QCOMPARE(waiting->corrections, made.corrections);
        QCOMPARE(waiting->correctCount, std::optional<int>(made.correctCount));
        QCOMPARE(waiting->totalGaps, std::optional<int>(made.totalGaps));
        QVERIFY(waiting->timed);
        QVERIFY(!f.repository->getAttemptDetail(QStringLiteral("1"), QStringLiteral("q-1")));
        // The history shows it as pending (the sync fails silently).
        const auto attempts = awaitTask(f.repository->getAttempts(QStringLiteral("2")));
        QCOMPARE(attempts.size(), 1);
        QCOMPARE(attempts.at(0).feedback, QStringLiteral("pending"));
        // The history is refreshed in the background: it ends before the client it uses goes.
        QTRY_COMPARE_WITH_TIMEOUT(runningDetachedTasks(QStringLiteral("gap-text attempts sync")), 0, 10000);
    }

    // The history query names the Teil by number when its id reads as one, else by its text.
    void historyQueryNamesTheTeilByNumber_data()
    {
        QTest::addColumn<QString>("teilId");
        QTest::addColumn<QString>("sent");
        QTest::newRow("a number") << "2"
                                  << "2";
        QTest::newRow("a number with a leading zero") << "02"
                                                      << "2";
        QTest::newRow("text") << "t2"
                              << "t2";
    }
    void historyQueryNamesTheTeilByNumber()
    {
        QFETCH(QString, teilId);
        QFETCH(QString, sent);
        Fixture f;
        awaitTask(f.repository->syncAttemptsFromRemote(teilId));
        QStringList queried;
        for (const auto &request : f.api.requests()) {
            const QJsonObject object = request.toObject();
            if (object.value(QStringLiteral("path")).toString() == ApiEndpoints::sprachbausteineSessions)
                queried
                    << object.value(QStringLiteral("query")).toObject().value(QStringLiteral("teilNumber")).toString();
        }
        QCOMPARE(queried, QStringList{sent});
    }

    // A submission stored while a refresh waits for its list, which the server made before the
    // submission arrived: the refresh keeps it beside the listed attempt, with its corrections.
    void refreshOverlappingASubmissionKeepsIt()
    {
        Fixture f;
        const QJsonObject older{{"attemptId", "listed-1"}, {"score", 40}, {"completedAt", "2026-12-01T08:00:00Z"}};
        f.api.script(QJsonObject{{"method", "GET"}, {"path", ApiEndpoints::sprachbausteineSessions}, {"status", 200},
            {"body", QJsonArray{older}}, {"delayMs", 600}, {"times", 1}});
        auto refresh = f.repository->syncAttemptsFromRemote(QStringLiteral("2"));
        QTest::qWait(100);
        const QString id = QStringLiteral("during-refresh");
        (void)awaitTask(f.repository->submitAttempt(finished(id)));
        awaitTask(std::move(refresh));

        QStringList ids;
        for (const auto &attempt : SprachbausteineAttemptsLocalStorage().getAttempts(QStringLiteral("2")))
            ids.append(attempt.id);
        QCOMPARE(ids, (QStringList{id, QStringLiteral("listed-1")})); // newest first
        const auto detail = f.repository->getAttemptDetail(QStringLiteral("2"), id);
        QVERIFY(detail);
        QVERIFY(detail->hasCorrige());
        QCOMPARE(detail->corrections, finished(id).corrections);
    }
};

QTEST_GUILESS_MAIN(TestSprachbausteineRepository)
#include "tst_sprachbausteine_repository.moc"
