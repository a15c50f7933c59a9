// The speaking repository against the stand-in backend (a scope of its own per test): the Teil
// catalogue and its cache, local progress, card titles and the picture fallback of the provider,
// the evaluation's request, stored attempt and queueing, and the attempt history.

#include "core/network/transport/http_client.h"
#include "core/plugins/plugin_access.h"
#include "core/providers/http_client_provider.h"
#include "core/storage/speaking_attempts_local_storage.h"
#include "core/sync/offline_submit_queue.h"
#include "core/sync/offline_sync_providers.h"
#include "features/speaking/data/local/speaking_teils_local_storage.h"
#include "features/speaking/data/speaking_repository_impl.h"
#include "features/speaking/domain/speaking_providers.h"
#include "features/speaking/utils/speaking_exercise_types_mapper.h"
#include "main/app_main.h"
#include "shared/providers/connectivity_provider.h"
#include "shared/utils/json_errors.h"
#include "support/await_task.h"
#include "support/fake_connectivity.h"
#include "support/fake_plugin_registry.h"
#include "support/fake_preferences.h"
#include "support/manual_clock.h"

#include "../auth/standin_scope.h"

#include <QJsonArray>
#include <QRegularExpression>
#include <QTest>
#include <QUuid>

using namespace vesk;

namespace {

// A fresh id per call keeps the attempts of one run apart on the server, which refuses an id it
// already holds; takenIdIsReplaced sends one twice on purpose to meet that refusal.
QString newId()
{
    return QUuid::createUuid().toString(QUuid::WithoutBraces);
}

// Builds a complete request in which only the id, the Teil and the seconds vary. The transcript is
// repeated word for word in the expected bodies of evaluationIsSentAndStored and
// offlineEvaluationIsQueuedWithItsTeil, so changing it here means changing it there too.
SpeakingEvaluationRequest request(const QString &attemptId, int teil, int seconds)
{
    SpeakingEvaluationRequest request;
    request.attemptId = attemptId;
    request.durationSeconds = seconds;
    request.modelltestNumber = 1;
    request.teilNumber = teil;
    request.transcript = QStringLiteral("Wir treffen uns am Samstag um neun Uhr am Bahnhof.");
    return request;
}

} // namespace

class TestSpeakingRepository : public QObject {
    Q_OBJECT

private:
    // Lives as long as the test object, because initTestCase() registers its address once.
    // Whatever a test changes in it is still there for the next one unless init() or the test
    // itself puts it back.
    test::FakePluginRegistry m_plugins;
    std::unique_ptr<test::StandinScope> m_standin;
    std::unique_ptr<HttpClient> m_client;
    std::shared_ptr<OfflineSubmitQueue> m_queue;
    // The sync switch the repository asks through a callback. A test may flip it after building a
    // repository, as storedHistoryIsShownAtOnceAndRefreshedBehind does between evaluating and
    // reading.
    bool m_sync = true;

    // The next answer of `path`, as the server would send it.
    void script(const QString &path, const QJsonValue &body, const QString &method = QStringLiteral("GET"))
    {
        m_standin->fail(method, path, 200, body);
    }

    void chooseEvaluation(const QJsonObject &form)
    {
        m_standin->control(QStringLiteral("/__control/speaking/evaluation"), form);
    }

    QList<QJsonObject> requests(const QString &path)
    {
        // The method follows from the path: the evaluation is posted, while the catalogue and the
        // sessions are read. Another POST path has to be added here, or its requests would be
        // looked up as GET and the list would come back without them.
        const QString method = path == u"/api/speaking/evaluate" ? QStringLiteral("POST") : QStringLiteral("GET");
        return m_standin->requests(method, path);
    }

    std::shared_ptr<SpeakingRepositoryImpl> repository(HttpClient &client)
    {
        // A new object per call, so anything a later call still knows must come from storage, the
        // shared queue or the server. The two callbacks postpone the choice of storage and sync
        // state until the repository asks; the second captures this and must not be called after
        // the test object is gone.
        return std::make_shared<SpeakingRepositoryImpl>(
            client, m_queue, [] { return SpeakingAttemptsLocalStorage(); }, [this] { return m_sync; });
    }
    std::shared_ptr<SpeakingRepositoryImpl> repository() { return repository(*m_client); }

    // Leaves feedback and duration at their defaults. Passing {} as the date gives an empty text,
    // not an absent date, since the string is assigned to an optional.
    static ExerciseAttempt attempt(const QString &id, int score, const QString &date)
    {
        ExerciseAttempt attempt;
        attempt.id = id;
        attempt.score = score;
        attempt.date = date;
        return attempt;
    }

private Q_SLOTS:
    // Runs once, before the first init(), so the registry is in place before a storage is opened.
    void initTestCase() { setPluginRegistry(&m_plugins); }

    void init()
    {
        // The registry outlives the tests, so its preferences are emptied key by key. A catalogue
        // or history left by one test would otherwise answer the next, and the request counts
        // would no longer add up.
        for (const QString &key : m_plugins.fakePreferences().keys())
            m_plugins.fakePreferences().remove(key);
        m_sync = true;
        m_queue = std::make_shared<OfflineSubmitQueue>();
        m_standin = std::make_unique<test::StandinScope>(QStringLiteral("tst_speaking_repository"));
        const QString token
            = m_standin->accessToken(QStringLiteral("mira.hoffmann@example.com"), QStringLiteral("Lernen-B1-2024"));
        // A failed check inside init() makes Qt Test skip the test function, so a broken sign-in
        // is reported here and not as a row of puzzling request failures.
        QVERIFY(!token.isEmpty());
        HttpClientOptions options;
        options.baseUrl = m_standin->baseUrl();
        options.headers = {{"Authorization", "Bearer " + token.toUtf8()}, {"Content-Type", "application/json"},
            {"Accept", "application/json"}};
        m_client = std::make_unique<HttpClient>(options);
    }

    void catalogueIsFetchedOnceAndCached()
    {
        const QList<SpeakingExerciseType> types = test::awaitTask(repository()->getExerciseTypes());
        QCOMPARE(types.size(), 3);
        QCOMPARE(types.at(0).id, QStringLiteral("1"));
        QCOMPARE(types.at(1).id, QStringLiteral("2")); // a text id and part "2"
        QCOMPARE(types.at(1).part, 2);
        QCOMPARE(types.at(1).imagePath, QString()); // null from the server
        QCOMPARE(types.at(1).examImagePath, std::optional(QStringLiteral("/media/speaking/homeoffice.jpg")));
        QCOMPARE(types.at(2).part, 3); // no part: the id
        QCOMPARE(types.at(2).prepDurationSeconds, 0);
        QCOMPARE(types.at(0).topicPoints->size(), 4);
        QCOMPARE(SpeakingTeilsLocalStorage().readTypes(), std::optional(types));

        // This call goes through a second repository object, so the equal result cannot come from
        // a member of the first one. The request count below shows that the server was not asked
        // again.
        QCOMPARE(test::awaitTask(repository()->getExerciseTypes()), types);
        QCOMPARE(requests(QStringLiteral("/api/speaking/teils")).size(), 1);
    }

    // How the part is found: a readable part wins, then a numeric id, then 1. So {"id": 2} gives
    // 2, the id "7" gives 7, and "x" with the part "abc" gives 1. Topic points lose their empty
    // and null entries; if none remain, or the value is not a list, the field is absent and not an
    // empty list.
    void serverFormsOfATeil()
    {
        script(QStringLiteral("/api/speaking/teils"),
            QJsonArray{QJsonObject{{"id", 2}}, QJsonObject{{"id", "x"}, {"part", "abc"}}, QJsonObject{{"id", "7"}},
                QJsonObject{{"id", "p1"}, {"topicPoints", QJsonArray{"Ort", "", QJsonValue::Null}}},
                QJsonObject{{"id", "p2"}, {"topicPoints", QJsonArray{"", QJsonValue::Null}}},
                QJsonObject{{"id", "p3"}, {"topicPoints", "Ort"}}});
        const QList<SpeakingExerciseType> types = test::awaitTask(repository()->getExerciseTypes());
        QCOMPARE(types.size(), 6);
        // Compared as a whole object, so this also pins the defaults of the fields the server left
        // out. A changed default in SpeakingExerciseType shows up only if reading the JSON does
        // not follow it.
        SpeakingExerciseType two;
        two.id = QStringLiteral("2");
        two.part = 2;
        QCOMPARE(types.at(0), two); // title "", progress 0, durations 0 and 300, nothing optional
        QCOMPARE(types.at(1).part, 1);
        QCOMPARE(types.at(2).part, 7);
        QCOMPARE(types.at(3).topicPoints, std::optional(QStringList{QStringLiteral("Ort")}));
        QVERIFY(!types.at(4).topicPoints);
        QVERIFY(!types.at(5).topicPoints);
    }

    // An empty catalogue does not count as cached. If it did, one empty answer would hide the
    // Teile from the learner even after the server has them again.
    void emptyServerListIsAskedEveryTime()
    {
        script(QStringLiteral("/api/speaking/teils"), QJsonArray());
        QVERIFY(test::awaitTask(repository()->getExerciseTypes()).isEmpty());
        script(QStringLiteral("/api/speaking/teils"), QJsonArray());
        QVERIFY(test::awaitTask(repository()->getExerciseTypes()).isEmpty());
        QCOMPARE(requests(QStringLiteral("/api/speaking/teils")).size(), 2);
    }

    void unreadableCatalogueReachesTheCaller_data()
    {
        QTest::addColumn<QJsonValue>("body");
        QTest::newRow("an object") << QJsonValue(QJsonObject{{"teils", QJsonArray()}});
        // One bad element rejects the whole list, although the first element could be read: a
        // partial catalogue is not returned.
        QTest::newRow("an element that is no object") << QJsonValue(QJsonArray{QJsonObject{{"id", 1}}, 2});
        // A title of the wrong type is an error, whereas serverFormsOfATeil shows an unreadable
        // part being replaced by a fallback. The tolerance is a matter of the single field.
        QTest::newRow("a number title") << QJsonValue(QJsonArray{QJsonObject{{"id", 1}, {"title", 5}}});
    }
    void unreadableCatalogueReachesTheCaller()
    {
        QFETCH(QJsonValue, body);
        script(QStringLiteral("/api/speaking/teils"), body);
        QVERIFY_THROWS_EXCEPTION(json::JsonError, (void)test::awaitTask(repository()->getExerciseTypes()));
        // Nothing may be stored after a failed read, since the next call would take it from the
        // cache and not ask the server again.
        QVERIFY(!SpeakingTeilsLocalStorage().readTypes());
    }

    // The stored attempt's score wins even when it is lower than the server's value: 40 replaces
    // 90 for Teil 1. A score of 0 counts as no local progress, so Teil 2 keeps 90. The attempts
    // are filed under the Teil's id as text, which is why "1" meets the numeric id 1.
    void localProgressReplacesOnlyAboveZero()
    {
        script(QStringLiteral("/api/speaking/teils"),
            QJsonArray{QJsonObject{{"id", 1}, {"progress", 90}}, QJsonObject{{"id", 2}, {"progress", 90}}});
        SpeakingAttemptsLocalStorage().appendAttempt(QStringLiteral("1"), attempt(QStringLiteral("a"), 40, {}));
        SpeakingAttemptsLocalStorage().appendAttempt(QStringLiteral("2"), attempt(QStringLiteral("b"), 0, {}));
        const auto types = test::awaitTask(repository()->getExerciseTypes());
        QCOMPARE(types.at(0).progress, 40);
        QCOMPARE(types.at(1).progress, 90);
    }

    void cardTitles_data()
    {
        QTest::addColumn<std::optional<QString>>("topicTitle");
        QTest::addColumn<QString>("cardTitle");
        QTest::newRow("prefix and topic") << std::optional(QStringLiteral("Aufgabe: Homeoffice")) << "Homeoffice";
        QTest::newRow("any case, blanks") << std::optional(QStringLiteral("  aufgabe  :  Reisen ")) << "Reisen";
        // With nothing behind the prefix there is no topic to show, so the trimmed text is kept as
        // it is and the card does not end up with an empty title.
        QTest::newRow("prefix alone") << std::optional(QStringLiteral(" Aufgabe: ")) << "Aufgabe:";
        QTest::newRow("no prefix") << std::optional(QStringLiteral("Sport im Alltag")) << "Sport im Alltag";
        // A blank topic counts as absent, and both fall back to the Teil's own title.
        QTest::newRow("blank") << std::optional(QStringLiteral("  ")) << "Teil 3";
        QTest::newRow("absent") << std::optional<QString>() << "Teil 3";
    }
    // The other fields are set to telling values: the subtitle must not reach the card, and a
    // progress of 130 is cut to 100.
    void cardTitles()
    {
        QFETCH(std::optional<QString>, topicTitle);
        QFETCH(QString, cardTitle);
        SpeakingExerciseType type;
        type.id = QStringLiteral("3");
        type.title = QStringLiteral("Teil 3");
        type.subtitle = QStringLiteral("Über ein Thema sprechen");
        type.imagePath = QStringLiteral("/media/x.jpg");
        type.progress = 130;
        type.part = 3;
        type.durationMinutes = 2;
        type.topicTitle = topicTitle;
        const ExerciseType card = exerciseTypesFromSpeaking({type}).first();
        QCOMPARE(card.title, cardTitle);
        QCOMPARE(card.id, QStringLiteral("3"));
        QCOMPARE(card.subtitle, QString());
        QCOMPARE(card.prompt, QString());
        QCOMPARE(card.imagePath, QStringLiteral("/media/x.jpg"));
        QCOMPARE(card.progress, 100);
        QCOMPARE(card.part, 3);
        QCOMPARE(card.durationMinutes, 2);
        QCOMPARE(card.playsAllowed, 0);
    }

    // The provider gives Teile 1 to 3 the application's pictures; the service, which the exam
    // catalogue reads, keeps the server's paths.
    void pictureFallbackOnlyInTheProvider()
    {
        // Three cases. The first has id 1 but part 2 and gets the picture of Teil 2, so the part
        // decides before the id. The second has no part, takes 4 from its id and keeps the
        // server's path, as 4 is outside 1 to 3. The third has part 0, so the id 3 chooses the
        // picture, while the part itself stays 0.
        script(QStringLiteral("/api/speaking/teils"),
            QJsonArray{QJsonObject{{"id", 1}, {"part", 2}, {"imagePath", "/media/a.jpg"}},
                QJsonObject{{"id", "4"}, {"imagePath", "/media/d.jpg"}},
                QJsonObject{{"id", "3"}, {"part", 0}, {"imagePath", "/media/c.jpg"}}});
        const auto repo = repository();
        ProviderContainer container({override(
            speakingRepositoryProvider, [repo](Ref &) -> std::shared_ptr<SpeakingRepository> { return repo; })});
        const auto shown = test::awaitTask(container.future(speakingExerciseTypesProvider));
        QCOMPARE(shown.at(0).imagePath, QStringLiteral("assets/images/modules/sprechen_mt1_teil2.jpg"));
        QCOMPARE(shown.at(0).part, 2);
        QCOMPARE(shown.at(1).imagePath, QStringLiteral("/media/d.jpg"));
        QCOMPARE(shown.at(2).imagePath, QStringLiteral("assets/images/modules/sprechen_mt1_teil3.jpg"));
        QCOMPARE(shown.at(2).part, 0);

        // Read after the provider has replaced the pictures. The server's path must still be
        // there, so the replacement may not find its way into the catalogue the repository stores.
        const auto served = test::awaitTask(container.read(speakingServiceProvider)->getExerciseTypes());
        QCOMPARE(served.at(0).imagePath, QStringLiteral("/media/a.jpg"));
    }

    // Without an override the provider throws when it is read. The two fragments checked are what
    // tells a developer which provider is missing and where the override belongs.
    void repositoryMustBeOverridden()
    {
        ProviderContainer container;
        try {
            (void)container.read(speakingRepositoryProvider);
            QFAIL("a speaking repository without the override");
        } catch (const std::exception &error) {
            QVERIFY(QString::fromUtf8(error.what()).contains(QStringLiteral("speaking repository")));
            QVERIFY(QString::fromUtf8(error.what()).contains(QStringLiteral("root scope")));
        }
    }

    void evaluationIsSentAndStored_data()
    {
        QTest::addColumn<int>("overall");
        QTest::addColumn<int>("seconds");
        QTest::addColumn<int>("score");
        QTest::addColumn<std::optional<int>>("duration");
        // The caller sees the server's 130 unchanged; only the score written to the history is
        // limited to 100.
        QTest::newRow("130 stored as 100") << 130 << 95 << 100 << std::optional(95);
        // A duration of 0 is still sent to the server as 0, but is stored as no duration.
        QTest::newRow("duration 0: none") << 71 << 0 << 71 << std::optional<int>();
    }
    void evaluationIsSentAndStored()
    {
        QFETCH(int, overall);
        QFETCH(int, seconds);
        QFETCH(int, score);
        QFETCH(std::optional<int>, duration);
        chooseEvaluation(QJsonObject{{"overall", overall}});
        const QString id = newId();
        const auto result = test::awaitTask(repository()->evaluate(request(id, 2, seconds)));
        QVERIFY(result);
        QCOMPARE(result->scores.overall, overall);
        QVERIFY(!result->corrections.isEmpty());

        const QList<QJsonObject> sent = requests(QStringLiteral("/api/speaking/evaluate"));
        // Exactly one POST, and its whole body is compared: an extra, missing or renamed field
        // fails. The Teil and the seconds travel as numbers, not as text.
        QCOMPARE(sent.size(), 1);
        QCOMPARE(sent.first().value(QStringLiteral("body")).toObject(),
            (QJsonObject{{"teilNumber", 2}, {"transcript", "Wir treffen uns am Samstag um neun Uhr am Bahnhof."},
                {"attemptId", id}, {"modelltestNumber", 1}, {"durationSeconds", seconds}}));

        // The history is filed under the Teil's number as text, the same key that getAttempts()
        // and the queue's teilId use.
        const QList<ExerciseAttempt> stored = SpeakingAttemptsLocalStorage().getAttempts(QStringLiteral("2"));
        QCOMPARE(stored.size(), 1);
        QCOMPARE(stored.first().id, id);
        QCOMPARE(stored.first().score, score);
        QCOMPARE(stored.first().feedback, result->evaluationText);
        QCOMPARE(stored.first().durationSeconds, duration);
        QVERIFY(!stored.first().dateLabel);
        QVERIFY(QDateTime::fromString(*stored.first().date, Qt::ISODateWithMs).isValid());
        // A delivered evaluation must leave nothing in the queue, or it would be sent a second
        // time later.
        QVERIFY(m_queue->loadAll().isEmpty());
    }

    // The caller passes no model test number to the service, yet the request has to carry 1.
    void serviceSendsTheFirstModelTest()
    {
        const QString id = newId();
        SpeakingService service(repository());
        QVERIFY(test::awaitTask(service.evaluate(id, 30, 1, QStringLiteral("Hallo"))));
        QCOMPARE(requests(QStringLiteral("/api/speaking/evaluate"))
                     .first()
                     .value(QStringLiteral("body"))
                     .toObject()
                     .value(QStringLiteral("modelltestNumber")),
            QJsonValue(1));
    }

    // The second evaluation loses nothing: it is stored under the id the server finally accepted,
    // next to the first one. Storing it under the refused id would give two local attempts one id
    // and match nothing on the server.
    void takenIdIsReplaced()
    {
        const QString id = newId();
        (void)test::awaitTask(repository()->evaluate(request(id, 1, 20)));
        (void)test::awaitTask(repository()->evaluate(request(id, 1, 20)));
        const QList<QJsonObject> sent = requests(QStringLiteral("/api/speaking/evaluate"));
        QCOMPARE(sent.size(), 3); // the second one refused, then sent with a new id
        const QString replaced = sent.last().value(QStringLiteral("body")).toObject().value("attemptId").toString();
        QVERIFY(replaced != id);
        const QList<ExerciseAttempt> stored = SpeakingAttemptsLocalStorage().getAttempts(QStringLiteral("1"));
        QCOMPARE(stored.size(), 2);
        // Both lists are sorted before comparing, so the test does not depend on the order in
        // which the attempts are stored.
        QStringList ids{stored.at(0).id, stored.at(1).id};
        ids.sort();
        QStringList expected{id, replaced};
        expected.sort();
        QCOMPARE(ids, expected);
    }

    // With sync off the answer is read from a direct POST. It names its fields in snake case and
    // carries no attempt id, so the history must fall back to the id of the request.
    void directPostWithoutAnIdInTheAnswerKeepsTheSentId()
    {
        m_sync = false;
        chooseEvaluation(QJsonObject{{"style", "snake"}, {"omitAttemptId", true}});
        const QString id = newId();
        const auto result = test::awaitTask(repository()->evaluate(request(id, 3, 40)));
        QVERIFY(result);
        QCOMPARE(result->corrections.first().errorType, std::optional(QStringLiteral("grammar")));
        QVERIFY(!result->areasForImprovement.isEmpty());
        QCOMPARE(SpeakingAttemptsLocalStorage().getAttempts(QStringLiteral("3")).first().id, id);
    }

    // Missing scores are not an error: the caller gets default scores, and the attempt is still
    // stored, with 0.
    void answerWithoutScoresStoresZero()
    {
        chooseEvaluation(QJsonObject{{"style", "no-scores"}});
        const auto result = test::awaitTask(repository()->evaluate(request(newId(), 1, 10)));
        QVERIFY(result);
        QCOMPARE(result->scores, SpeakingEvaluationScores());
        QCOMPARE(SpeakingAttemptsLocalStorage().getAttempts(QStringLiteral("1")).first().score, 0);
    }

    // The server has the attempt: an answer that cannot be read keeps it as sent and fails nothing,
    // so that it is never sent again.
    void acceptedButUnreadableAnswerKeepsTheAttempt_data()
    {
        QTest::addColumn<bool>("sync");
        QTest::addColumn<QJsonObject>("answer");
        QTest::newRow("text score") << true << QJsonObject{{"scores", QJsonObject{{"overall", "80"}}}};
        QTest::newRow("number text, direct") << false << QJsonObject{{"evaluationText", 3}};
        QTest::newRow("number attempt id, direct") << false << QJsonObject{{"attemptId", 5}, {"evaluationText", "x"}};
    }
    // In each row the id and the duration can be taken from the request alone, whatever the answer
    // looks like. Only the last row returns an evaluation; the first two give none, and still do
    // not throw.
    void acceptedButUnreadableAnswerKeepsTheAttempt()
    {
        QFETCH(bool, sync);
        QFETCH(QJsonObject, answer);
        m_sync = sync;
        script(QStringLiteral("/api/speaking/evaluate"), answer, QStringLiteral("POST"));
        const QString id = newId();
        const auto result = test::awaitTask(repository()->evaluate(request(id, 2, 50)));
        const QList<ExerciseAttempt> stored = SpeakingAttemptsLocalStorage().getAttempts(QStringLiteral("2"));
        QCOMPARE(stored.size(), 1);
        QCOMPARE(stored.first().id, id);
        QCOMPARE(stored.first().durationSeconds, std::optional(50));
        QVERIFY(m_queue->loadAll().isEmpty());
        QCOMPARE(requests(QStringLiteral("/api/speaking/evaluate")).size(), 1);
        // "attemptId" is the repository's to read: a number there, with sync off, leaves the
        // evaluation itself readable.
        QCOMPARE(result.has_value(), answer.contains(QStringLiteral("attemptId")));
    }

    void offlineEvaluationIsQueuedWithItsTeil_data()
    {
        QTest::addColumn<bool>("sync");
        QTest::addColumn<int>("queued");
        QTest::newRow("sync on: queued") << true << 1;
        QTest::newRow("sync off: nothing queued") << false << 0;
    }
    // The connection error reaches the caller in both rows, so queueing does not pass for success.
    // The failed evaluation is not written to the local history either; with sync on, its only
    // trace is the queue item.
    void offlineEvaluationIsQueuedWithItsTeil()
    {
        QFETCH(bool, sync);
        QFETCH(int, queued);
        m_sync = sync;
        HttpClientOptions options;
        options.baseUrl = QStringLiteral("http://127.0.0.1:1"); // refuses
        // Only the client is different here. The repository built on it shares m_queue with the
        // ones on the working client, which is how the history check further down finds the item.
        HttpClient offline(options);
        const QString id = newId();
        try {
            (void)test::awaitTask(repository(offline)->evaluate(request(id, 2, 60)));
            QFAIL("an evaluation without a connection succeeded");
        } catch (const HttpClientError &error) {
            QCOMPARE(error.kind(), HttpErrorKind::connectionError);
        }
        const QList<OfflineSubmitQueueItem> items = m_queue->loadAll();
        QCOMPARE(items.size(), queued);
        QVERIFY(SpeakingAttemptsLocalStorage().getAttempts(QStringLiteral("2")).isEmpty());
        // With sync off there is no item, and first() on an empty list is not allowed.
        if (queued == 0)
            return;
        QCOMPARE(items.first().attemptId, id);
        QCOMPARE(items.first().module, QStringLiteral("speaking"));
        QCOMPARE(items.first().endpoint, QStringLiteral("/api/speaking/evaluate"));
        // The Teil is kept beside the body so that the history can find the queued attempt;
        // without it the entry could not be limited to its own Teil.
        QCOMPARE(items.first().teilId, std::optional(QStringLiteral("2")));
        QCOMPARE(items.first().body.value(QStringLiteral("transcript")).toString(),
            QStringLiteral("Wir treffen uns am Samstag um neun Uhr am Bahnhof."));

        // The history shows it as pending, for its Teil only.
        m_sync = false;
        // The attempts storage was seen to be empty above, so this entry is made from the queue
        // item, with the feedback text "pending" marking it as not yet evaluated.
        const QList<ExerciseAttempt> history = test::awaitTask(repository()->getAttempts(QStringLiteral("2")));
        QCOMPARE(history.size(), 1);
        QCOMPARE(history.first().id, id);
        QCOMPARE(history.first().feedback, QStringLiteral("pending"));
        QVERIFY(test::awaitTask(repository()->getAttempts(QStringLiteral("1"))).isEmpty());
    }

    // With nothing stored there is nothing to show in the meantime, so the call waits for the
    // server and returns its list directly.
    void emptyHistoryWaitsForTheServer()
    {
        const QString id = newId();
        chooseEvaluation(QJsonObject{{"overall", 64}});
        (void)test::awaitTask(repository()->evaluate(request(id, 1, 30)));
        // evaluate() also stored the attempt locally. Emptying that list leaves the server's copy
        // as the only source of what comes back.
        SpeakingAttemptsLocalStorage().replaceAttempts(QStringLiteral("1"), {});
        const QList<ExerciseAttempt> history = test::awaitTask(repository()->getAttempts(QStringLiteral("1")));
        QCOMPARE(history.size(), 1);
        QCOMPARE(history.first().id, id);
        QCOMPARE(history.first().score, 64);
        QCOMPARE(history.first().durationSeconds, std::optional(30));
        // In the query the Teil is text, while the evaluation's body sends it as a number.
        QCOMPARE(requests(QStringLiteral("/api/speaking/sessions")).first().value("query").toObject(),
            (QJsonObject{{"teilNumber", "1"}}));
    }

    void storedHistoryIsShownAtOnceAndRefreshedBehind()
    {
        const ExerciseAttempt old = attempt(QStringLiteral("old"), 50, QStringLiteral("2025-01-01T10:00:00Z"));
        SpeakingAttemptsLocalStorage().replaceAttempts(QStringLiteral("2"), {old});
        const QString id = newId();
        // One repository is kept for the whole test, so it is still there while the refresh runs
        // after getAttempts() has returned.
        auto repo = repository();
        m_sync = false;
        (void)test::awaitTask(repo->evaluate(request(id, 2, 30)));
        // The evaluation was only needed to give the server an attempt. It also changed the local
        // list, which is set back so that the old entry alone is there to be shown first.
        SpeakingAttemptsLocalStorage().replaceAttempts(QStringLiteral("2"), {old});
        m_sync = true;
        QCOMPARE(test::awaitTask(repo->getAttempts(QStringLiteral("2"))), QList<ExerciseAttempt>{old});
        // The refresh behind it replaces the stored list with the server's.
        QTRY_COMPARE(SpeakingAttemptsLocalStorage().getAttempts(QStringLiteral("2")).size(), 1);
        // The count of 1 above already holds before the refresh, as the old entry is one too. The
        // id is what proves that the list was replaced.
        QTRY_COMPARE(SpeakingAttemptsLocalStorage().getAttempts(QStringLiteral("2")).first().id, id);
    }

    // The failure stays inside the sync: awaitTask() passes a task's exception on, so an error
    // thrown for the 503 would end this test. The Teil id "x" also shows that the id goes into the
    // query as it is, without being read as a number.
    void failedRefreshKeepsTheHistory()
    {
        const ExerciseAttempt old = attempt(QStringLiteral("old"), 50, {});
        SpeakingAttemptsLocalStorage().replaceAttempts(QStringLiteral("x"), {old});
        m_standin->fail(QStringLiteral("GET"), QStringLiteral("/api/speaking/sessions"), 503, QJsonValue());
        test::awaitTask(repository()->syncAttemptsFromRemote(QStringLiteral("x")));
        QCOMPARE(SpeakingAttemptsLocalStorage().getAttempts(QStringLiteral("x")), QList<ExerciseAttempt>{old});
        QCOMPARE(requests(QStringLiteral("/api/speaking/sessions")).first().value("query").toObject(),
            (QJsonObject{{"teilNumber", "x"}}));
    }

    // A 2xx answer that is no list (a proxy's page, an object, a number) is a failed read, not an
    // empty history: the stored one stays; a list, even an empty one, replaces it.
    void aHistoryAnswerThatIsNoListKeepsTheHistory_data()
    {
        QTest::addColumn<QString>("form");
        QTest::newRow("an object") << "object";
        QTest::newRow("a proxy's page") << "page";
        QTest::newRow("a number") << "number";
    }
    void aHistoryAnswerThatIsNoListKeepsTheHistory()
    {
        QFETCH(QString, form);
        const QString path = QStringLiteral("/api/speaking/sessions");
        const ExerciseAttempt old = attempt(QStringLiteral("old"), 50, QStringLiteral("2025-01-01T10:00:00Z"));
        SpeakingAttemptsLocalStorage().replaceAttempts(QStringLiteral("2"), {old});
        if (form == QLatin1String("page"))
            m_standin->serveHtml(QStringLiteral("GET"), path);
        else if (form == QLatin1String("object"))
            script(path, QJsonObject{{"sessions", QJsonArray{QJsonObject{{"attemptId", "new"}, {"score", 90}}}}});
        else
            script(path, 7);

        test::awaitTask(repository()->syncAttemptsFromRemote(QStringLiteral("2")));
        // Without this check an unchanged history would prove little, since a sync that never
        // asked the server would leave it unchanged as well.
        QCOMPARE(requests(path).size(), 1);
        QCOMPARE(SpeakingAttemptsLocalStorage().getAttempts(QStringLiteral("2")), QList<ExerciseAttempt>{old});

        // The counterpart: a real but empty list is a valid answer and clears the stored attempts.
        script(path, QJsonArray());
        test::awaitTask(repository()->syncAttemptsFromRemote(QStringLiteral("2")));
        QVERIFY(SpeakingAttemptsLocalStorage().getAttempts(QStringLiteral("2")).isEmpty());
    }

    // A queued evaluation shows as pending in its Teil's history; once the queue delivers it, the
    // history is read again and shows the server's attempt instead.
    void aDeliveredEvaluationReloadsTheHistory()
    {
        // This test runs on the application's own container, with only the client and the
        // connectivity checker replaced, because the steps it follows cross several providers. The
        // queue is the container's, not m_queue.
        auto &connectivity = m_plugins.fakeConnectivity();
        connectivity.setReachable(false);
        // Declared before the container and so destroyed after it; the checker made below is given
        // this clock and the fake connectivity by reference.
        ManualClock clock;
        auto container = createAppContainer({
            override(httpClientProvider, m_client.get()),
            override(connectivityCheckerProvider,
                [&](Ref &) {
                    return std::make_shared<ConnectivityChecker>(connectivity, platform::ConnectivityProbe{}, clock);
                }),
        });
        const QString id = newId();
        // Written by hand in the form evaluate() would queue it. The body has to be complete,
        // since it is what the queue sends to the server on delivery.
        OfflineSubmitQueueItem item;
        item.attemptId = id;
        item.module = QStringLiteral("speaking");
        item.endpoint = QStringLiteral("/api/speaking/evaluate");
        item.body = QJsonObject{{"teilNumber", 2}, {"transcript", request(id, 2, 30).transcript}, {"attemptId", id},
            {"modelltestNumber", 1}, {"durationSeconds", 30}};
        item.queuedAtIso = QStringLiteral("2025-03-01T10:00:00.000Z");
        item.teilId = QStringLiteral("2");
        const auto queue = container->read(offlineSubmitQueueProvider);
        // Queued before the history is first read, so that the first value already shows the
        // attempt as pending.
        queue->enqueue(item);

        // Gathers the values the provider publishes, passing over states that carry none, such as
        // loading. The last one tells what a page watching the history would show.
        QList<QList<ExerciseAttempt>> shown;
        const auto history = speakingAttemptsProvider(QStringLiteral("2"));
        auto watching
            = container->listen(history, [&shown](const auto &, const AsyncValue<QList<ExerciseAttempt>> &next) {
                  if (next.hasValue())
                      shown << *next.value();
              });
        const auto first = test::awaitTask(container->future(history));
        QCOMPARE(first.size(), 1);
        QCOMPARE(first.first().feedback, QStringLiteral("pending"));

        // Read while the connection is still down, so the binder exists before the change it has
        // to react to.
        QVERIFY(container->read(offlineSubmitQueueReconnectBinderProvider));
        connectivity.setReachable(true);
        // Time for the checker passes only by this call, so the test need not wait ten real
        // seconds.
        clock.advance(std::chrono::seconds(10));
        // An empty queue shows that the item was delivered; the reload of the history follows and
        // is waited for separately.
        QTRY_VERIFY(queue->loadAll().isEmpty());
        // The pending entry and the server's attempt have the same id, so the feedback is what
        // tells them apart. The list must also hold one entry: pending and delivered side by side
        // would be a duplicate.
        QTRY_VERIFY_WITH_TIMEOUT(!shown.isEmpty() && shown.last().size() == 1 && shown.last().first().id == id
                && shown.last().first().feedback != QLatin1String("pending"),
            10000);
    }
};

QTEST_MAIN(TestSpeakingRepository)
#include "tst_speaking_repository.moc"
