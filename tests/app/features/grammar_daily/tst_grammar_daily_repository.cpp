// The grammar repository against the stand-in backend: concurrent reads share one request,
// copies of another day or language are fetched again online and served when the connection is
// refused, the lesson completed offline waits in the submit queue (replayed with the body {}),
// a refusal changes nothing, the levels' defaults, and the practice submission's body.

#include "core/network/transport/http_client.h"
#include "core/plugins/plugin_access.h"
#include "core/sync/offline_submit_queue.h"
#include "core/sync/remote_submit.h"
#include "features/grammar_daily/data/local/grammar_daily_local_stores.h"
#include "features/grammar_daily/data/repositories/grammar_daily_repository_impl.h"
#include "features/grammar_daily/data/repositories/grammar_daily_wire.h"
#include "shared/utils/state_error.h"

#include "../standin_api.h"
#include "support/await_task.h"
#include "support/fake_plugin_registry.h"

#include <QtTest>

using namespace vesk;
using test::awaitTask;

namespace {

// requestsTo compares these whole strings with the recorded path of a request, so the easy and the
// medium practice fetches are both found under practicePath.
const QString repositoryOfTheDayPath = QStringLiteral("/api/grammar/of-the-day");
const QString exercisesPath = QStringLiteral("/api/grammar/exercises/of-the-day");
const QString practicePath = QStringLiteral("/api/grammar/exercises/practice");
const QString lessonRepositoryPath = QStringLiteral("/api/grammar/of-the-day/lesson/complete");
const QString submitPath = QStringLiteral("/api/grammar/practice/submit");

// A client whose server is gone: every request finds the port closed.
std::unique_ptr<HttpClient> stoppedServer()
{
    // The tests rest on nothing listening at this loopback port. A refused connection gives no
    // HTTP status, which the repository treats differently from an answer such as 503; the two
    // seconds bound the wait for a connection.
    HttpClientOptions options;
    options.baseUrl = QStringLiteral("http://127.0.0.1:9");
    options.connectTimeout = std::chrono::seconds(2);
    return std::make_unique<HttpClient>(options);
}

// The index 16 and the title passed in tell this copy from the server's topic of the day, which
// has index 17 and another title. lessonCompleted is left at its default, so a test that finds it
// true knows the repository set it.
GrammarDailyTopic storedTopic(const QString &title)
{
    GrammarDailyTopic topic;
    topic.id = QStringLiteral("t-old");
    topic.indexInEpoch = 16;
    topic.title = title;
    topic.ruleFr = QStringLiteral("Regel");
    return topic;
}

// Exercises made here differ in id and status alone, as the lesson tests look at nothing but which
// exercise is opened.
GrammarDailyExercise exercise(const QString &id, GrammarExerciseStatus status)
{
    GrammarDailyExercise e;
    e.id = id;
    e.prompt = QStringLiteral("Ich ___ krank.");
    e.answer = QStringLiteral("bin");
    e.status = status;
    return e;
}

// Keeps the order of the list, so a comparison shows which position was opened and not just how
// many were.
QList<GrammarExerciseStatus> statuses(const QList<GrammarDailyExercise> &exercises)
{
    QList<GrammarExerciseStatus> list;
    for (const auto &e : exercises)
        list << e.status;
    return list;
}

struct Fixture {
    Fixture()
    {
        setPluginRegistry(&plugins);
        api.signIn();
    }
    // The registry set above is the address of a member, so it is taken back here, before the
    // members themselves are destroyed.
    ~Fixture() { setPluginRegistry(nullptr); }

    [[nodiscard]] std::shared_ptr<GrammarDailyRepositoryImpl> repository(
        HttpClient *client = nullptr, const QString &lang = QStringLiteral("fr"))
    {
        return std::make_shared<GrammarDailyRepositoryImpl>(
            client ? *client : api.client(), [lang] { return lang; }, queue);
    }

    // Returns the matching requests in the order they were recorded, for tests that need a
    // request's body and not just its count. Both method and path have to match exactly, so the
    // method is given in capitals.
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
    test::StandinApi api{QStringLiteral("tst_grammar_repository")};
    // Shared with the repositories, so a test can look at what they queued and then send it
    // through another client.
    std::shared_ptr<OfflineSubmitQueue> queue = std::make_shared<OfflineSubmitQueue>();
    // These are separate objects from the ones a repository uses. The tests rely on both reaching
    // the same stored data: what is saved here is what getOfTheDay finds, and the other way round.
    GrammarDailyOfTheDayLocalStorage ofTheDay;
    GrammarDailyPracticeLocalStorage practice;
};

} // namespace

// Qt Test runs the private slots one after the other, and a slot whose name ends in _data fills
// the table for the slot of the same name without it. Each test builds its own Fixture, so queue
// and server are not handed from one test to the next.
class TestGrammarDailyRepository : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Reads asked for before the first answer arrives share its request; once stored, the copy
    // of today is served without one. Each difficulty has its own fetch.
    void concurrentReadsShareOneRequest()
    {
        Fixture f;
        const auto repository = f.repository();
        // Both reads are asked for before either is awaited. Awaiting the first one in between
        // would store the topic, and the second would then test the stored copy and not the shared
        // request.
        auto first = repository->getOfTheDay();
        auto second = repository->getOfTheDay();
        const GrammarDailyTopic a = awaitTask(std::move(first));
        const GrammarDailyTopic b = awaitTask(std::move(second));
        QCOMPARE(a.toCacheJson(), b.toCacheJson());
        QCOMPARE(a, b);
        QCOMPARE(a.indexInEpoch, 17);
        QCOMPARE(f.api.requestCount(QStringLiteral("GET"), repositoryOfTheDayPath), 1);
        (void)awaitTask(repository->getOfTheDay());
        QCOMPARE(f.api.requestCount(QStringLiteral("GET"), repositoryOfTheDayPath), 1);

        auto easy1 = repository->getPracticeExercises(QStringLiteral("easy"));
        auto easy2 = repository->getPracticeExercises(QString()); // counts as easy
        auto medium = repository->getPracticeExercises(QStringLiteral("medium"));
        QCOMPARE(awaitTask(std::move(easy1)).size(), 6);
        QCOMPARE(awaitTask(std::move(easy2)).size(), 6);
        QCOMPARE(awaitTask(std::move(medium)).first().id, QStringLiteral("m1"));
        const auto practiceGets = f.requestsTo(QStringLiteral("GET"), practicePath);
        // Three reads make two requests: easy and the empty name share one, and medium has its
        // own. Sharing therefore goes by the resolved difficulty and not by the string passed in.
        QCOMPARE(practiceGets.size(), 2);
        QVERIFY(f.practice.read(QStringLiteral("easy")));
        // The copy is filed under the resolved name, so the empty name finds nothing in the store
        // even though it was asked for above.
        QVERIFY(!f.practice.read(QString()));

        // The exercises of the day are stored with today's topic, which was already fresh.
        auto ex1 = repository->getExercisesOfTheDay();
        auto ex2 = repository->getExercisesOfTheDay();
        QCOMPARE(awaitTask(std::move(ex1)).size(), 3);
        QCOMPARE(awaitTask(std::move(ex2)).size(), 3);
        (void)awaitTask(repository->getExercisesOfTheDay());
        // Of the three reads, the first two share a request and the third is served from the
        // store.
        QCOMPARE(f.api.requestCount(QStringLiteral("GET"), exercisesPath), 1);
        QCOMPARE(f.api.requestCount(QStringLiteral("GET"), repositoryOfTheDayPath), 1);
        // exercisesLoaded tells a copy whose exercises were fetched from one that holds the topic
        // alone, as saved by saveTopic.
        QVERIFY(f.ofTheDay.read()->exercisesLoaded);
    }

    // A copy of another day or language: fetched again online, served as it is when the
    // connection is refused.
    void staleCopies_data()
    {
        QTest::addColumn<QString>("storedDate"); // "today" for today's
        QTest::addColumn<QString>("storedLang");
        QTest::addColumn<bool>("online");
        QTest::addColumn<QString>("title");
        QTest::addColumn<int>("requests");
        const QString fresh = QStringLiteral("Nebensätze mit weil");
        QTest::newRow("yesterday online") << "2000-01-01"
                                          << "fr" << true << fresh << 1;
        QTest::newRow("yesterday offline") << "2000-01-01"
                                           << "fr" << false << "Gestern" << 0;
        // The date matches here, but the repository asks for fr, so a copy in de is not fresh.
        // Date and language both have to fit.
        QTest::newRow("other language online") << "today"
                                               << "de" << true << fresh << 1;
        QTest::newRow("other language offline") << "today"
                                                << "de" << false << "Gestern" << 0;
        // This row has a working server, so a count of 0 shows that the copy was used by choice
        // and not for lack of a connection.
        QTest::newRow("today's copy") << "today"
                                      << "fr" << true << "Gestern" << 0;
    }
    void staleCopies()
    {
        QFETCH(QString, storedDate);
        QFETCH(QString, storedLang);
        QFETCH(bool, online);
        QFETCH(QString, title);
        QFETCH(int, requests);
        Fixture f;
        // "today" is resolved with the repository's own date function when the test runs, so the
        // stored date has exactly the form the repository compares with.
        const QString date
            = storedDate == QLatin1String("today") ? GrammarDailyRepositoryImpl::defaultCalendarDate() : storedDate;
        f.ofTheDay.save(date, storedLang, storedTopic(QStringLiteral("Gestern")), {});
        auto offline = stoppedServer();
        const auto repository = f.repository(online ? nullptr : offline.get());
        QCOMPARE(awaitTask(repository->getOfTheDay()).title, title);
        QCOMPARE(f.api.requestCount(QStringLiteral("GET"), repositoryOfTheDayPath), requests);
    }

    // Offline without any copy the failure reaches the caller; a server's refusal is never
    // covered by a copy.
    void failuresWithoutFallback()
    {
        Fixture f;
        auto offline = stoppedServer();
        // Nothing has been saved at this point, so there is no copy to serve and the connection
        // error itself comes through.
        QVERIFY_THROWS_EXCEPTION(HttpClientError, (void)awaitTask(f.repository(offline.get())->getOfTheDay()));
        QVERIFY_THROWS_EXCEPTION(HttpClientError,
            (void)awaitTask(f.repository(offline.get())->getPracticeExercises(QStringLiteral("hard"))));

        f.ofTheDay.save(QStringLiteral("2000-01-01"), QStringLiteral("fr"), storedTopic(QStringLiteral("Gestern")), {});
        // The copy stored above is the one that staleCopies serves when the connection is refused.
        // With a 503 the server did answer, so the read throws instead; "times" 1 limits the
        // scripted answer to one request.
        f.api.script({{"method", "GET"}, {"path", repositoryOfTheDayPath}, {"status", 503}, {"times", 1}});
        QVERIFY_THROWS_EXCEPTION(HttpClientError, (void)awaitTask(f.repository()->getOfTheDay()));
        // An empty text under status 200 is not a failed request, so the error is a StateError and
        // not an HttpClientError. The old copy is still not used in its place.
        f.api.script({{"method", "GET"}, {"path", repositoryOfTheDayPath}, {"status", 200}, {"text", ""},
            {"contentType", "application/json"}, {"times", 1}});
        QVERIFY_THROWS_EXCEPTION(StateError, (void)awaitTask(f.repository()->getOfTheDay()));
    }

    // Offline with a stored topic whose exercises are loaded: one queued item, the lesson
    // completed, only the first locked exercise opened. Once the server is back the queue sends
    // the completion with the body {}.
    void lessonCompletedOffline()
    {
        Fixture f;
        // The copy is old and in another language than the repository's fr, so it would not count
        // as fresh. Offline, the completion has to be marked on it all the same.
        f.ofTheDay.save(QStringLiteral("2000-01-01"), QStringLiteral("de"), storedTopic(QStringLiteral("Gestern")),
            {exercise("a", GrammarExerciseStatus::Completed), exercise("b", GrammarExerciseStatus::Locked),
                exercise("c", GrammarExerciseStatus::Locked)});
        auto offline = stoppedServer();
        const GrammarDailyTopic topic = awaitTask(f.repository(offline.get())->completeLesson());
        QVERIFY(topic.lessonCompleted);
        QCOMPARE(topic.title, QStringLiteral("Gestern"));

        const auto cache = f.ofTheDay.read();
        QVERIFY(cache);
        QVERIFY(cache->topic.lessonCompleted);
        QCOMPARE(cache->calendarDate, QStringLiteral("2000-01-01")); // the copy's own date and language
        QCOMPARE(cache->lang, QStringLiteral("de"));
        // Exercise a stays Completed, b goes from Locked to Unlocked, and c stays Locked although
        // it was locked too.
        QCOMPARE(statuses(cache->exercises),
            (QList<GrammarExerciseStatus>{
                GrammarExerciseStatus::Completed, GrammarExerciseStatus::Unlocked, GrammarExerciseStatus::Locked}));

        const auto items = f.queue->loadAll();
        QCOMPARE(items.size(), 1);
        // Only the prefix is compared, as the rest of the id is made by the repository and not
        // known to the test.
        QVERIFY(items.at(0).attemptId.startsWith(QStringLiteral("grammar:lesson:")));
        QCOMPARE(items.at(0).module, QStringLiteral("grammar"));
        QCOMPARE(items.at(0).endpoint, lessonRepositoryPath);
        // An empty object and not a missing body: the queue later sends it as it is.
        QCOMPARE(items.at(0).body, QJsonObject());
        QVERIFY(!items.at(0).teilId && !items.at(0).localScore);

        awaitTask(flushOfflineSubmitQueue(f.api.client(), f.queue));
        QVERIFY(f.queue->loadAll().isEmpty());
        const auto posts = f.requestsTo(QStringLiteral("POST"), lessonRepositoryPath);
        QCOMPARE(posts.size(), 1);
        // value() gives an undefined value for a missing member, which is not equal to an empty
        // object, so a post recorded without a body would fail here.
        QCOMPARE(posts.at(0).value(QStringLiteral("body")), QJsonValue(QJsonObject()));
        // The server now knows: the topic read afresh says so.
        f.ofTheDay.clearAll();
        // With the store emptied, the flag can come from the server alone and not from the copy
        // marked earlier.
        QVERIFY(awaitTask(f.repository()->getOfTheDay()).lessonCompleted);
    }

    // Without exercises loaded only the topic changes; without any copy nothing is queued.
    void lessonCompletedOfflineEdges()
    {
        Fixture f;
        auto offline = stoppedServer();
        // Without a copy there is no topic to mark and return, so the error reaches the caller and
        // the completion is not kept for later.
        QVERIFY_THROWS_EXCEPTION(HttpClientError, (void)awaitTask(f.repository(offline.get())->completeLesson()));
        QVERIFY(f.queue->loadAll().isEmpty());

        // saveTopic stores the topic without exercises, so exercisesLoaded stays false; save, used
        // in the other tests, stores both.
        f.ofTheDay.saveTopic(
            QStringLiteral("2000-01-01"), QStringLiteral("fr"), storedTopic(QStringLiteral("Gestern")));
        QVERIFY(awaitTask(f.repository(offline.get())->completeLesson()).lessonCompleted);
        QVERIFY(f.ofTheDay.read()->topic.lessonCompleted);
        QVERIFY(!f.ofTheDay.read()->exercisesLoaded);
        // One item, from the second completion; the first one failed without queuing anything.
        QCOMPARE(f.queue->loadAll().size(), 1);
    }

    // A refusal: the error reaches the caller, the copy and the queue stay as they were.
    void lessonRefusedChangesNothing()
    {
        Fixture f;
        // The exercise is Locked on purpose: if the refusal wrongly opened it, the comparison with
        // the earlier copy would show it.
        f.ofTheDay.save(QStringLiteral("2000-01-01"), QStringLiteral("fr"), storedTopic(QStringLiteral("Gestern")),
            {exercise("a", GrammarExerciseStatus::Locked)});
        const auto before = f.ofTheDay.read();
        f.api.script({{"method", "POST"}, {"path", lessonRepositoryPath}, {"status", 403},
            {"body", QJsonObject{{"statusCode", 403}, {"message", "FORBIDDEN"}}}, {"times", 1}});
        // A 403 is a final answer, so unlike a refused connection it neither marks the copy nor
        // leaves anything to send later.
        QVERIFY_THROWS_EXCEPTION(HttpClientError, (void)awaitTask(f.repository()->completeLesson()));
        QCOMPARE(f.ofTheDay.read(), before);
        QVERIFY(f.queue->loadAll().isEmpty());
    }

    // Online: the server takes the completion and the topic is read again with it.
    void lessonCompletedOnline()
    {
        Fixture f;
        const auto repository = f.repository();
        QVERIFY(!awaitTask(repository->getOfTheDay()).lessonCompleted);
        QVERIFY(awaitTask(repository->completeLesson()).lessonCompleted);
        QVERIFY(f.ofTheDay.read()->topic.lessonCompleted);
        // One request for the first read and one after the completion. Today's copy was already
        // stored, so the second shows that completeLesson fetches the topic again and does not
        // just set the flag.
        QCOMPARE(f.api.requestCount(QStringLiteral("GET"), repositoryOfTheDayPath), 2);
        QVERIFY(f.queue->loadAll().isEmpty());
    }

    // A failed read of the levels does not throw, unlike one of the topic: after a 500 the caller
    // gets the built-in list. Each read goes through a new repository, so the second cannot lean
    // on what the first object remembers.
    void levelsFallBackToDefaults()
    {
        Fixture f;
        QCOMPARE(awaitTask(f.repository()->getPracticeLevels()).size(), 3);
        f.api.script(
            {{"method", "GET"}, {"path", QStringLiteral("/api/grammar/levels")}, {"status", 500}, {"times", 1}});
        const auto levels = awaitTask(f.repository()->getPracticeLevels());
        QCOMPARE(levels, grammar_wire::defaultPracticeLevels());
    }

    // The body's members in their order; an empty attempt id is left out; the answer is read.
    void practiceSubmission()
    {
        Fixture f;
        const QMap<QString, QString> answers{
            {QStringLiteral("e1"), QStringLiteral("weil")}, {QStringLiteral("e3"), QStringLiteral("obwohl")}};
        const auto result = awaitTask(
            f.repository()->submitPracticeSession(answers, QStringLiteral("a-1f3c"), QStringLiteral("easy"), 74));
        // e1 is right and e3 is wrong, as the answer key has weil for it: 1 of 2 gives a score of
        // 50.
        QCOMPARE(result.score, std::optional<int>(50));
        QCOMPARE(result.total, std::optional<int>(2));
        QCOMPARE(result.answerKey.value(QStringLiteral("e3")), QStringLiteral("weil"));
        (void)awaitTask(f.repository()->submitPracticeSession(answers, QString(), QStringLiteral("easy"), 10));
        const auto posts = f.requestsTo(QStringLiteral("POST"), submitPath);
        QCOMPARE(posts.size(), 2);
        // QJsonObject returns its keys sorted, so the expected list is alphabetical and the
        // comparison shows exactly which members were sent.
        QCOMPARE(posts.at(0).value(QStringLiteral("body")).toObject().keys(),
            (QStringList{"answers", "attemptId", "difficulty", "durationSeconds"}));
        QVERIFY(!posts.at(1).value(QStringLiteral("body")).toObject().contains(QStringLiteral("attemptId")));
        QVERIFY(f.queue->loadAll().isEmpty());

        const auto sessions = awaitTask(f.repository()->getPracticeSessions());
        // The submission without an attempt id became a session too, so leaving the member out
        // does not make the server drop it.
        QCOMPARE(sessions.size(), 2);
        QVERIFY(awaitTask(f.repository()->getPracticeSessionResult(QStringLiteral("a-1f3c"))));
    }

    // The daily attempts are saved and read without a task to await. The wait between the two
    // saves keeps their ids apart: two saves within one millisecond could otherwise get the same
    // id.
    void dailyAttemptsNewestFirst()
    {
        Fixture f;
        const auto repository = f.repository();
        const ExerciseAttempt first = repository->saveSessionAttempt(60, QStringLiteral("gut"), 80);
        QTest::qWait(2); // ids are made of milliseconds
        const ExerciseAttempt second = repository->saveSessionAttempt(30, QStringLiteral("weiter"), 40);
        QVERIFY(first.id.startsWith(QStringLiteral("grammar_daily_")));
        const auto attempts = repository->getAttempts();
        QCOMPARE(attempts.size(), 2);
        QCOMPARE(attempts.at(0), second);
        QCOMPARE(attempts.at(1), first);
        // Index 1 is the second track. Its prompt is English although the repository was made with
        // fr, so these texts do not follow the lang callback.
        QCOMPARE(repository->getChoiceTypes().at(1).prompt, QStringLiteral("Free practice"));
    }
};

// The class is declared in a .cpp file, so moc's code for it has to be included below; without it
// the Q_OBJECT members would be undefined when linking.
QTEST_MAIN(TestGrammarDailyRepository)
#include "tst_grammar_daily_repository.moc"
