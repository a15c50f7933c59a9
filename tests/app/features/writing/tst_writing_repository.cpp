// The writing repository against the stand-in backend (a scope of its own per test): the Teil
// cards and their stored list, the task and its empty-body failure, submissions and the id used
// after "ATTEMPT_ID_TAKEN", the history and its synchronisation, and the scan for finished
// corrections.

#include "core/errors/app_error.h"
#include "core/network/transport/http_client.h"
#include "core/plugins/plugin_access.h"
#include "core/storage/writing_attempts_local_storage.h"
#include "core/sync/offline_submit_queue.h"
#include "features/writing/data/local/writing_correction_local_storage.h"
#include "features/writing/data/local/writing_exercise_local_storage.h"
#include "features/writing/data/local/writing_teils_local_storage.h"
#include "features/writing/data/writing_repository_impl.h"
#include "features/writing/domain/mappers/writing_exercise_types_mapper.h"
#include "support/await_task.h"
#include "support/fake_plugin_registry.h"
#include "support/fake_preferences.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>
#include <QUuid>

using namespace vesk;

namespace {

// Drives the writing repository over real HTTP against a local server, whose port is read from the
// JSON file that an environment variable points to. Before a test runs, init empties the
// preferences behind the local storages, resets the server and signs in, so the client carries a
// new token. A test then prepares the server through control or fills a storage directly, calls
// the repository through awaitTask, and checks the result together with what was stored and how
// many requests were sent. The request counts matter as much as the values, since they tell an
// answer from storage from one fetched again.
QString standinBase()
{
    // An unset variable gives an empty file name, which cannot be opened, so it ends in the same
    // empty base as an unreadable file.
    QFile info(qEnvironmentVariable("VESK_STANDIN_INFO"));
    if (!info.open(QIODevice::ReadOnly)) {
        return {};
    }
    return QStringLiteral("http://127.0.0.1:%1")
        .arg(QJsonDocument::fromJson(info.readAll()).object().value(QStringLiteral("port")).toInt());
}

} // namespace

class TestWritingRepository : public QObject {
    Q_OBJECT

private:
    // Registered by address in initTestCase, so it must live as long as the tests run. Its
    // preferences carry over from test to test until init removes the keys.
    test::FakePluginRegistry m_plugins;
    QNetworkAccessManager m_network;
    // Serves both control and the client's base URL, so the request log read back belongs to the
    // same scope the repository talks to.
    QString m_scope;
    QString m_token;
    // Rebuilt in init, because the base URL and the token both change from test to test.
    std::unique_ptr<HttpClient> m_client;
    // The repository gets a function that reads this member, not its value, so a test can switch
    // it off before or after a repository is made. init sets it back to true.
    bool m_sync = true;
    // Not reset by init: it grows over the whole run, so the rows of a data-driven test get
    // different scopes too. The first scope ends in _1, as the count is raised before it is used.
    int m_scopeCount = 0;

    // Sends one request into the current scope and blocks until it is answered. A body that is not
    // JSON comes back as an empty object, so callers can read fields from the result without
    // checking it first.
    QJsonValue control(const QByteArray &method, const QString &path, const QJsonObject &body = {})
    {
        QNetworkRequest request(QUrl(m_scope + path));
        request.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/json"));
        // GET goes out with an empty body. Other methods send at least "{}", as the default body
        // is an empty object.
        QNetworkReply *reply = m_network.sendCustomRequest(
            request, method, method == "GET" ? QByteArray() : QJsonDocument(body).toJson(QJsonDocument::Compact));
        // The reply finishes through the event loop, which wait() runs. Asking isFinished() first
        // avoids waiting ten seconds for a signal that was emitted already.
        QSignalSpy finished(reply, &QNetworkReply::finished);
        if (!reply->isFinished()) {
            finished.wait(10000);
        }
        // Deletion is only queued here and happens in a later turn of the event loop, so the reply
        // can still be read on the next line.
        reply->deleteLater();
        const QJsonDocument document = QJsonDocument::fromJson(reply->readAll());
        return document.isArray() ? QJsonValue(document.array()) : QJsonValue(document.object());
    }

    // How often the server was asked for `path`.
    int requestCount(const QString &path)
    {
        int count = 0;
        // The log is fetched anew and covers the test so far, so counts add up: finding 1 again
        // after a second call means that call sent nothing. Paths are compared whole, without the
        // query, which the log keeps in a field of its own.
        for (const QJsonValue &entry : control("GET", QStringLiteral("/__control/requests")).toArray()) {
            count += entry.toObject().value(QStringLiteral("path")).toString() == path ? 1 : 0;
        }
        return count;
    }

    // Builds a new repository with its own queue on each call. What a second call still knows must
    // therefore come from the local storages or the server, not from an object's memory.
    std::shared_ptr<WritingRepositoryImpl> repository()
    {
        return std::make_shared<WritingRepositoryImpl>(
            *m_client, std::make_shared<OfflineSubmitQueue>(), [] { return WritingAttemptsLocalStorage(); },
            [this] { return m_sync; });
    }

    // Puts a text for Teil 1 of model test 1 on the server under a newly drawn id, and returns the
    // id the repository reports. The history tests use it to get a session that is waiting for its
    // correction.
    QString submit(const QString &content)
    {
        const QString id = QUuid::createUuid().toString(QUuid::WithoutBraces);
        return test::awaitTask(repository()->submitExercise(QStringLiteral("schreiben-mt1-teil1"), content, id));
    }

private Q_SLOTS:
    // Runs once before the tests. A failed check here makes Qt Test skip the test functions, so a
    // missing server shows as one clear message.
    void initTestCase()
    {
        setPluginRegistry(&m_plugins);
        QVERIFY2(!standinBase().isEmpty(), "the stand-in fixture is not running");
    }

    // Runs before each test function and each data row. The order counts: control builds its URLs
    // from m_scope, so the scope comes first, and the client comes last because its headers need
    // the token.
    void init()
    {
        // The tests create storage objects on the spot, and these see each other's data through
        // the preferences. Cards or attempts left over from one test would answer the next without
        // a request.
        for (const QString &key : m_plugins.fakePreferences().keys()) {
            m_plugins.fakePreferences().remove(key);
        }
        m_sync = true;
        m_scope = standinBase() + QStringLiteral("/__scope/tst_writing_repository_%1").arg(++m_scopeCount);
        control("POST", QStringLiteral("/__control/reset"));
        m_token = control("POST", QStringLiteral("/api/auth/login"),
            QJsonObject{{"email", "mira.hoffmann@example.com"}, {"password", "Lernen-B1-2024"}})
                      .toObject()
                      .value(QStringLiteral("accessToken"))
                      .toString();
        // A refused sign-in leaves the token empty. Stopping here keeps that from showing up later
        // as a repository failure.
        QVERIFY(!m_token.isEmpty());
        HttpClientOptions options;
        options.baseUrl = m_scope;
        options.headers = {{"Authorization", "Bearer " + m_token.toUtf8()}, {"Content-Type", "application/json"},
            {"Accept", "application/json"}};
        m_client = std::make_unique<HttpClient>(options);
    }

    // The card the repository makes of a task.
    void cardRules_data()
    {
        // The first three columns go into the payload; prompt and cardPart are what the card must
        // show for them.
        QTest::addColumn<QString>("instructions");
        QTest::addColumn<int>("part");
        QTest::addColumn<int>("writingMinutes");
        QTest::addColumn<QString>("prompt");
        QTest::addColumn<int>("cardPart");
        QTest::newRow("instructions") << QStringLiteral("Schreiben Sie.") << 2 << 45 << QStringLiteral("Schreiben Sie.")
                                      << 2;
        // Spaces and a line break alone count as no instructions, so the prompt falls back to the
        // intro set in cardRules.
        QTest::newRow("blank instructions give the intro")
            << QStringLiteral("  \n ") << 1 << 30 << QStringLiteral("Ihre Freundin zieht um.") << 1;
        // A part below 1 is raised to 1: 0 and -3 both give 1, while the 2 of the first row passes
        // unchanged. The minutes run through 45, 30, 0 and 10 to show that the card's duration
        // does not follow them.
        QTest::newRow("part 0 gives 1") << QStringLiteral("x") << 0 << 0 << QStringLiteral("x") << 1;
        QTest::newRow("negative part gives 1") << QStringLiteral("x") << -3 << 10 << QStringLiteral("x") << 1;
    }
    // Calls the mapper directly, so the rules are checked without a request and apart from the
    // image and progress steps.
    void cardRules()
    {
        QFETCH(QString, instructions);
        QFETCH(int, part);
        QFETCH(int, writingMinutes);
        QFETCH(QString, prompt);
        QFETCH(int, cardPart);
        WritingExercisePayload payload;
        payload.title = QStringLiteral("E-Mail");
        payload.subtitle = QStringLiteral("Eine E-Mail");
        payload.intro = QStringLiteral("Ihre Freundin zieht um.");
        payload.taskInstructions = instructions;
        payload.part = part;
        payload.writingDurationMinutes = writingMinutes;
        const ExerciseType card = exerciseTypeFromWritingPayload(payload);
        // The id does not follow the part: the first row has part 2 and its card is still "1".
        QCOMPARE(card.id, QStringLiteral("1"));
        QCOMPARE(card.title, QStringLiteral("E-Mail"));
        QCOMPARE(card.subtitle, QStringLiteral("Eine E-Mail"));
        QCOMPARE(card.prompt, prompt);
        QCOMPARE(card.part, cardPart);
        QCOMPARE(card.durationMinutes, 30); // whatever the task's own countdown says
        // The mapper leaves image and progress unset. They are filled in by the two functions that
        // imageFallbackAndProgress checks.
        QCOMPARE(card.imagePath, QString());
        QCOMPARE(card.progress, 0);
    }

    // Checks two steps that complete a card: one gives a card without an image the module's
    // picture, the other puts the locally known progress over the card's own.
    void imageFallbackAndProgress()
    {
        ExerciseType own;
        own.id = QStringLiteral("1");
        own.imagePath = QStringLiteral("assets/own.jpg");
        own.progress = 40;
        ExerciseType blank;
        blank.id = QStringLiteral("2");
        // A path of spaces counts as missing, just as blank instructions do in the mapper.
        blank.imagePath = QStringLiteral("  ");
        blank.progress = 10;
        const auto withImages = exerciseTypesWithModuleImageFallback({own, blank});
        QCOMPARE(withImages.at(0).imagePath, QStringLiteral("assets/own.jpg"));
        QCOMPARE(withImages.at(1).imagePath, QStringLiteral("assets/images/modules/schreiben_mt1_teil1.jpg"));
        // The 140 given for card "1" replaces its own 40 and is cut to 100, the top of the
        // percentage range.
        const auto withProgress = exerciseTypesWithLocalProgress({own, blank}, {{QStringLiteral("1"), 140}});
        QCOMPARE(withProgress.at(0).progress, 100);
        QCOMPARE(withProgress.at(1).progress, 10); // none in the map: its own
    }

    // The first call finds no stored list, fetches the task, makes the card from it and stores the
    // list. The second call must be answered from that list.
    void exerciseTypesAreStoredOnceForEveryModelTest()
    {
        const auto first = test::awaitTask(repository()->getExerciseTypes(3));
        QCOMPARE(first.types.size(), 1);
        const ExerciseType card = first.types.first();
        QCOMPARE(card.id, QStringLiteral("1"));
        QCOMPARE(card.title, QStringLiteral("E-Mail"));
        QVERIFY(card.prompt.startsWith(QStringLiteral("Schreiben Sie Lena eine E-Mail")));
        QCOMPARE(card.imagePath, QStringLiteral("assets/images/modules/schreiben_mt1_teil1.jpg"));
        QCOMPARE(card.durationMinutes, 30);
        QCOMPARE(requestCount(QStringLiteral("/api/writing/exercise")), 1);
        // The loop keeps the last matching entry, which is the only one, as the count of 1 was
        // checked just before.
        QJsonObject asked;
        for (const QJsonValue &entry : control("GET", QStringLiteral("/__control/requests")).toArray()) {
            if (entry.toObject().value(QStringLiteral("path")).toString() == u"/api/writing/exercise") {
                asked = entry.toObject().value(QStringLiteral("query")).toObject();
            }
        }
        QCOMPARE(asked, (QJsonObject{{"modelltest", "3"}})); // the Teil id is not sent

        // The stored list answers every model test; progress comes from the attempts store.
        ExerciseAttempt attempt;
        attempt.id = QStringLiteral("a1");
        attempt.date = QStringLiteral("2025-03-01T10:00:00Z");
        attempt.score = 77;
        // Filed under "1", the card's id, which is the key its progress is looked up by. The list
        // was stored before this attempt existed, so a progress of 77 can only be worked out while
        // reading.
        WritingAttemptsLocalStorage().appendAttempt(QStringLiteral("1"), attempt);
        // Asks for model test 5 after 3 on purpose: a list kept per model test would need a second
        // request and raise the count to 2.
        const auto again = test::awaitTask(repository()->getExerciseTypes(5));
        QCOMPARE(again.types.size(), 1);
        QCOMPARE(again.types.first().progress, 77);
        QCOMPARE(requestCount(QStringLiteral("/api/writing/exercise")), 1);
    }

    void storedTeilListMakesNoRequest()
    {
        ExerciseType one;
        one.id = QStringLiteral("1");
        one.title = QStringLiteral("E-Mail");
        ExerciseType two;
        two.id = QStringLiteral("2");
        two.title = QStringLiteral("Beitrag");
        two.imagePath = QStringLiteral("assets/beitrag.jpg");
        // Two cards are saved while the server's task yields one, so a result of two shows where
        // the list came from.
        WritingTeilsLocalStorage().saveTypes({one, two});
        const auto result = test::awaitTask(repository()->getExerciseTypes(1));
        QCOMPARE(result.types.size(), 2);
        // The first card was saved without an image. The fallback is applied while reading, not
        // only when a card is made from a task.
        QCOMPARE(result.types.at(0).imagePath, QStringLiteral("assets/images/modules/schreiben_mt1_teil1.jpg"));
        QCOMPARE(result.types.at(1).imagePath, QStringLiteral("assets/beitrag.jpg"));
        QCOMPARE(requestCount(QStringLiteral("/api/writing/exercise")), 0);
    }

    // Making the cards needs the task, so a failed request must surface as the client's own error,
    // with its kind and path intact, and not as an empty list.
    void withoutConnectionTheTaskRequestsFailureReachesTheCaller()
    {
        HttpClientOptions options;
        options.baseUrl = QStringLiteral("http://127.0.0.1:1"); // refuses
        // Declared before the repository that is given it, so it is destroyed after it.
        HttpClient offline(options);
        const auto repo = std::make_shared<WritingRepositoryImpl>(
            offline, std::make_shared<OfflineSubmitQueue>(), [] { return WritingAttemptsLocalStorage(); },
            [] { return true; });
        try {
            (void)test::awaitTask(repo->getExerciseTypes(1));
            QFAIL("the Teil cards were made without a task");
        } catch (const HttpClientError &error) {
            QCOMPARE(error.kind(), HttpErrorKind::connectionError);
            QCOMPARE(error.request().path, QStringLiteral("/api/writing/exercise"));
        }
        // A list stored here would answer later calls, and the task would not be asked for even
        // once the connection is back.
        QVERIFY(!WritingTeilsLocalStorage().readTypes());
    }

    // Covers an answer that succeeds but carries nothing. It must become an error with its own
    // text, distinct from that of a body which is no object.
    void emptyTaskBodyFails()
    {
        control("POST", QStringLiteral("/__control/writing/exercise"), QJsonObject{{"empty", true}});
        try {
            (void)test::awaitTask(repository()->getExercise(QStringLiteral("1"), 1));
            QFAIL("an empty body was accepted");
        } catch (const AppError &error) {
            QCOMPARE(error.detail(), QStringLiteral("Writing exercise: empty response body"));
        }
        // Nothing was stored: the next try asks again.
        QVERIFY(!WritingExerciseLocalStorage().readPayload(QStringLiteral("1"), 1));
    }

    // A 2xx answer that holds no task (a proxy's page, a list, a bare value) fails and is not
    // kept: the next try asks again and gets the task.
    void taskAnswerThatIsNoObjectFails_data()
    {
        // A row holds only the answer itself. The method, path, status and number of uses are the
        // same for the rows and are added in the test.
        QTest::addColumn<QJsonObject>("rule");
        // The rows differ in kind: a JSON array, a bare JSON string, and a page that is not JSON
        // at all. The three must end in the same error.
        QTest::newRow("list") << QJsonObject{{"body", QJsonArray{1, 2}}};
        QTest::newRow("text") << QJsonObject{{"body", "Wartung"}};
        QTest::newRow("html page") << QJsonObject{
            {"text", "<html><body>Anmeldung erforderlich</body></html>"}, {"contentType", "text/html"}};
    }
    void taskAnswerThatIsNoObjectFails()
    {
        // QFETCH makes a local copy, so the inserts below leave the row's data as it was.
        QFETCH(QJsonObject, rule);
        rule.insert("method", "GET");
        rule.insert("path", "/api/writing/exercise");
        rule.insert("status", 200);
        // The rule is used up by the first request, so the second getExercise below reaches the
        // real task.
        rule.insert("times", 1);
        control("POST", QStringLiteral("/__control/fail"), rule);
        try {
            (void)test::awaitTask(repository()->getExercise(QStringLiteral("1"), 1));
            QFAIL("an answer without a task was taken as the task");
        } catch (const AppError &error) {
            QCOMPARE(error.detail(), QStringLiteral("Writing exercise: response body is not an object"));
        }
        QVERIFY(!WritingExerciseLocalStorage().readPayload(QStringLiteral("1"), 1));
        // Succeeds only if the bad answer was neither stored nor remembered; model test 1 and Teil
        // 1 give the id "schreiben-mt1-teil1".
        const WritingExercisePayload task = test::awaitTask(repository()->getExercise(QStringLiteral("1"), 1));
        QCOMPARE(task.id, QStringLiteral("schreiben-mt1-teil1"));
    }

    // The task is stored under Teil and model test together, unlike the list of cards, which is
    // shared by the model tests.
    void taskIsStoredPerTeilAndModelTest()
    {
        const WritingExercisePayload task = test::awaitTask(repository()->getExercise(QStringLiteral("1"), 2));
        QCOMPARE(task.id, QStringLiteral("schreiben-mt2-teil1"));
        QCOMPARE(task.bulletPoints.size(), 3);
        // Compared as an optional, so a payload that was not stored fails the check instead of
        // being dereferenced.
        QCOMPARE(WritingExerciseLocalStorage().readPayload(QStringLiteral("1"), 2), std::optional(task));
        QCOMPARE(test::awaitTask(repository()->getExercise(QStringLiteral("1"), 2)), task);
        QCOMPARE(requestCount(QStringLiteral("/api/writing/exercise")), 1);
    }

    // The caller must go on with the id the method returns, not the one it passed in, because a
    // correction is later looked up by the accepted id.
    void submissionUsesTheIdTheServerAccepted()
    {
        const QString id = QUuid::createUuid().toString(QUuid::WithoutBraces);
        auto repo = repository();
        QCOMPARE(test::awaitTask(
                     repo->submitExercise(QStringLiteral("schreiben-mt1-teil1"), QStringLiteral("Hallo Lena"), id)),
            id);
        // The same id again: the server has it ("ATTEMPT_ID_TAKEN"), so a new one is drawn.
        const QString replaced = test::awaitTask(
            repo->submitExercise(QStringLiteral("schreiben-mt1-teil1"), QStringLiteral("Hallo Lena"), id));
        QVERIFY(replaced != id);
        // Describes a version 4 UUID in lower case without braces: the third group starts with 4
        // and the fourth with 8, 9, a or b.
        QVERIFY(
            QRegularExpression(QStringLiteral("^[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}$"))
                .match(replaced)
                .hasMatch());
        const QJsonArray sessions = control("GET", QStringLiteral("/__control/requests")).toArray();
        QJsonObject lastBody;
        // Keeps the body of the last submission in the log, which is the one sent with the
        // replacement id.
        for (const QJsonValue &entry : sessions) {
            if (entry.toObject().value(QStringLiteral("path")).toString() == u"/api/writing/submit") {
                lastBody = entry.toObject().value(QStringLiteral("body")).toObject();
            }
        }
        // The whole body is compared: exercise and text go out unchanged, and only the id is new.
        QCOMPARE(lastBody,
            (QJsonObject{{"exerciseId", "schreiben-mt1-teil1"}, {"content", "Hallo Lena"}, {"attemptId", replaced}}));
    }

    void submissionWithoutSyncKeepsThePagesIdWhenTheAnswerHasNone()
    {
        m_sync = false;
        // Answers the submission once with 200 and an empty object, so there is no attempt id to
        // take over and the one passed in has to be returned.
        control("POST", QStringLiteral("/__control/fail"),
            QJsonObject{{"method", "POST"}, {"path", "/api/writing/submit"}, {"status", 200}, {"body", QJsonObject{}},
                {"times", 1}});
        const QString id = QUuid::createUuid().toString(QUuid::WithoutBraces);
        QCOMPARE(test::awaitTask(repository()->submitExercise(QStringLiteral("e"), QStringLiteral("Text"), id)), id);
    }

    // With nothing stored there is nothing to show at once, so getAttempts waits for the request
    // and stores what it returns.
    void emptyHistoryWaitsForTheServer()
    {
        const QString id = submit(QStringLiteral("Hallo Lena"));
        const QList<ExerciseAttempt> attempts = test::awaitTask(repository()->getAttempts(QStringLiteral("1")));
        QCOMPARE(attempts.size(), 1);
        // The session just submitted is listed under Teil "1" with the feedback "pending", as it
        // has no correction yet.
        QCOMPARE(attempts.first().id, id);
        QCOMPARE(attempts.first().feedback, QStringLiteral("pending"));
        QCOMPARE(WritingAttemptsLocalStorage().getAttempts(QStringLiteral("1")), attempts);
        QCOMPARE(requestCount(QStringLiteral("/api/writing/sessions")), 1);
    }

    void storedHistoryIsShownAtOnceAndRefreshedBehind()
    {
        // This attempt exists only in the local storage, which tells the stored list from the
        // server's.
        ExerciseAttempt old;
        old.id = QStringLiteral("old");
        old.date = QStringLiteral("2025-01-01T10:00:00Z");
        old.score = 50;
        WritingAttemptsLocalStorage().replaceAttempts(QStringLiteral("1"), {old});
        const QString id = submit(QStringLiteral("Hallo Lena"));
        const QList<ExerciseAttempt> shown = test::awaitTask(repository()->getAttempts(QStringLiteral("1")));
        QCOMPARE(shown, QList<ExerciseAttempt>{old});
        // The refresh started behind it replaces the stored list with the server's.
        QTRY_COMPARE(WritingAttemptsLocalStorage().getAttempts(QStringLiteral("1")).size(), 1);
        // The list has one entry before and after the refresh, so it is the id that proves the
        // exchange. The shared_ptr made for the call is released by then, and the refresh still
        // has to finish.
        QTRY_COMPARE(WritingAttemptsLocalStorage().getAttempts(QStringLiteral("1")).first().id, id);
    }

    void failedRefreshKeepsTheHistory()
    {
        ExerciseAttempt old;
        old.id = QStringLiteral("old");
        WritingAttemptsLocalStorage().replaceAttempts(QStringLiteral("1"), {old});
        control(
            "POST", QStringLiteral("/__control/fail"), QJsonObject{{"path", "/api/writing/sessions"}, {"status", 503}});
        // The 503 must not come out of this call as an exception, since nothing here catches one.
        // The stored list stays as it was.
        test::awaitTask(repository()->syncAttemptsFromRemote(QStringLiteral("1")));
        QCOMPARE(WritingAttemptsLocalStorage().getAttempts(QStringLiteral("1")), QList<ExerciseAttempt>{old});
    }

    // A session of the attempt that is still being corrected, then a finished one with the same id.
    void completedAttemptScan()
    {
        // Carries a score and feedback although it is pending, so only its status can rule it out.
        // The next one is completed and ruled out by its blank feedback.
        const QJsonObject pending{{"attemptId", "x"}, {"status", "pending"}, {"score", 10}, {"feedback", "Gut"}};
        const QJsonObject blankFeedback{{"attemptId", "x"}, {"status", "completed"}, {"score", 20}, {"feedback", "  "}};
        const QJsonObject done{{"attemptId", "x"}, {"status", "completed"}, {"score", 80},
            {"feedback", "Gute Struktur."}, {"completedAt", "2025-03-01T10:00:00Z"}};
        control("POST", QStringLiteral("/__control/writing/seed"),
            QJsonObject{{"sessions", QJsonArray{pending, blankFeedback, done}}});
        // The scan has to pass over the two earlier sessions of the same id. Their scores are 10,
        // 20 and 80, so 80 shows that the third was taken.
        const auto found = test::awaitTask(repository()->fetchCompletedAttempt(QStringLiteral("x")));
        QVERIFY(found);
        QCOMPARE(found->score, 80);
        QCOMPARE(found->feedback, QStringLiteral("Gute Struktur."));
        QVERIFY(!test::awaitTask(repository()->fetchCompletedAttempt(QStringLiteral("y"))));

        // The correction goes by the first session of the attempt alone: it is not finished.
        QVERIFY(!test::awaitTask(repository()->fetchCorrectionResult(QStringLiteral("x"), QStringLiteral("1"))));
        // An unfinished correction must not be stored, as a stored one is later returned without
        // asking the server again.
        QVERIFY(!WritingCorrectionLocalStorage().getCorrection(QStringLiteral("x"), QStringLiteral("1")));
    }

    void finishedCorrectionIsStoredUnderItsTeil()
    {
        // The correction is looked up by request here, first without a Teil, then with one, and
        // then once more from storage.
        const QString id = submit(QStringLiteral("Hallo Lena, danke für die Einladung."));
        control("POST", QStringLiteral("/__control/writing/complete"),
            QJsonObject{{"attemptId", id}, {"score", 84}, {"feedback", "Gute Struktur."}, {"announce", false}});

        // Without a Teil the server is asked every time and nothing is stored.
        const auto unfiled = test::awaitTask(repository()->fetchCorrectionResult(id, QString()));
        QVERIFY(unfiled);
        QCOMPARE(unfiled->score, std::optional(84));
        QCOMPARE(unfiled->correctedText, std::optional(QStringLiteral("Liebe Lena, danke für die Einladung.")));
        QCOMPARE(unfiled->diff.size(), 3);
        QCOMPARE(unfiled->corrections.size(), 1);
        QVERIFY(!WritingCorrectionLocalStorage().getCorrection(id, QString()));
        (void)test::awaitTask(repository()->fetchCorrectionResult(id, QString()));
        // Two lookups without a Teil made two requests, so neither was answered from storage.
        QCOMPARE(requestCount(QStringLiteral("/api/writing/sessions")), 2);

        const auto filed = test::awaitTask(repository()->fetchCorrectionResult(id, QStringLiteral("1")));
        QCOMPARE(filed, unfiled);
        QCOMPARE(WritingCorrectionLocalStorage().getCorrection(id, QStringLiteral("1")), unfiled);
        // Stored: no more requests for it.
        QCOMPARE(test::awaitTask(repository()->fetchCorrectionResult(id, QStringLiteral("1"))), unfiled);
        // Three in all: two without a Teil and the first with Teil "1". The last lookup added
        // none.
        QCOMPARE(requestCount(QStringLiteral("/api/writing/sessions")), 3);
    }

    void completedAttemptIsAppendedAndFiled()
    {
        // The feedback stays empty, so the copy stored first is not a waiting row of the kind that
        // the next test has replaced.
        ExerciseAttempt attempt;
        attempt.id = QStringLiteral("a9");
        attempt.score = 64;
        test::awaitTask(repository()->saveCompletedAttempt(attempt, QStringLiteral("2")));
        test::awaitTask(repository()->saveCompletedAttempt(attempt, QStringLiteral("2")));
        // Appended, without removing an entry of the same id.
        QCOMPARE(WritingAttemptsLocalStorage().getAttempts(QStringLiteral("2")).size(), 2);
        QCOMPARE(test::awaitTask(repository()->getLatestProgressPercent(QStringLiteral("2"))), 64);
    }

    // The server listed the attempt while it was corrected, and a refresh stored it so: the
    // corrected attempt takes that waiting row's place.
    void completedAttemptReplacesItsWaitingRow()
    {
        const QString id = submit(QStringLiteral("Hallo Lena"));
        ExerciseAttempt old;
        old.id = QStringLiteral("old");
        old.date = QStringLiteral("2025-01-01T10:00:00Z");
        old.score = 50;
        // Gives the storage a list that the sync must replace. Afterwards the pending session
        // stands there alone and "old" is gone.
        WritingAttemptsLocalStorage().replaceAttempts(QStringLiteral("1"), {old});
        test::awaitTask(repository()->syncAttemptsFromRemote(QStringLiteral("1")));
        QCOMPARE(
            WritingAttemptsLocalStorage().getAttempts(QStringLiteral("1")).first().feedback, QStringLiteral("pending"));

        ExerciseAttempt corrected;
        corrected.id = id;
        corrected.date = QStringLiteral("2025-02-01T10:00:00Z");
        corrected.score = 77;
        corrected.feedback = QStringLiteral("Gut.");
        test::awaitTask(repository()->saveCompletedAttempt(corrected, QStringLiteral("1")));
        const QList<ExerciseAttempt> stored = WritingAttemptsLocalStorage().getAttempts(QStringLiteral("1"));
        // One row and not two: a waiting row with the same id is replaced, where the test before
        // saw a second row appended.
        QCOMPARE(stored.size(), 1);
        QCOMPARE(stored.first(), corrected);
    }
};

// The class with Q_OBJECT is defined in this .cpp file, so the generated moc file has to be
// included after it.
QTEST_MAIN(TestWritingRepository)
#include "tst_writing_repository.moc"
