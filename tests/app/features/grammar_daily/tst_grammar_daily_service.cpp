// The grammar service over the real repository and the stand-in backend: playable exercises
// with cut explanations completed from the topic, grading, a finished QCM session posted, or
// graded on the device when the post fails (queued when no answer came or the server could not
// take it now, sent on reconnect; not again after a refusal), the merged session history and the
// levels' progress.

#include "core/network/transport/http_client.h"
#include "core/plugins/plugin_access.h"
#include "core/providers/http_client_provider.h"
#include "core/providers/secure_storage_provider.h"
#include "core/sync/offline_submit_queue.h"
#include "core/sync/offline_sync_providers.h"
#include "core/sync/remote_submit.h"
#include "features/auth/domain/auth_providers.h"
#include "features/auth/services/auth_service.h"
#include "features/grammar_daily/data/local/grammar_daily_local_stores.h"
#include "features/grammar_daily/data/repositories/grammar_daily_repository_impl.h"
#include "features/grammar_daily/domain/providers/grammar_daily_provider.h"
#include "features/grammar_daily/services/grammar_daily_service.h"
#include "main/app_main.h"

#include "../standin_api.h"
#include "app/features/auth/standin_scope.h"
#include "support/await_task.h"
#include "support/fake_plugin_registry.h"

#include <QScopeGuard>
#include <QUrlQuery>
#include <QtTest>

using namespace vesk;
using test::awaitTask;

using Answers = QMap<QString, QString>;

namespace {

// The two posts that can end up in the queue; the tests compare a queued item's endpoint with
// these same strings.
const QString submitServicePath = QStringLiteral("/api/grammar/practice/submit");
const QString lessonServicePath = QStringLiteral("/api/grammar/of-the-day/lesson/complete");

// Gives the case in which no answer arrives at all, as opposed to the scripted statuses, where the
// server did answer. The caller owns the client and keeps it until the service is done with it.
std::unique_ptr<HttpClient> stoppedServiceServer()
{
    HttpClientOptions options;
    options.baseUrl = QStringLiteral("http://127.0.0.1:9");
    options.connectTimeout = std::chrono::seconds(2);
    return std::make_unique<HttpClient>(options);
}

// Grading depends on the answer and finds the exercise by its id, so the prompt, the status and
// the kind are the same for each one made here.
GrammarDailyExercise exerciseService(const QString &id, const QString &answer)
{
    GrammarDailyExercise e;
    e.id = id;
    e.prompt = QStringLiteral("Wir bleiben drinnen, ___ es regnet.");
    e.answer = answer;
    e.status = GrammarExerciseStatus::Unlocked;
    e.kind = GrammarExerciseKind::Mcq;
    return e;
}

struct ServiceFixture {
    ServiceFixture()
    {
        setPluginRegistry(&plugins);
        api.signIn();
    }
    // The registry points at the member plugins, so it is withdrawn before that member goes away.
    ~ServiceFixture() { setPluginRegistry(nullptr); }

    // Wraps a new service around a new repository each time. Two services from one fixture share
    // the queue, the device's stores and the server, which lets a test finish a session offline
    // with one and read it online with the other.
    [[nodiscard]] std::shared_ptr<GrammarDailyService> service(
        HttpClient *client = nullptr, const QString &lang = QStringLiteral("fr"))
    {
        return std::make_shared<GrammarDailyService>(std::make_shared<GrammarDailyRepositoryImpl>(
            client ? *client : api.client(), [lang] { return lang; }, queue));
    }

    test::FakePluginRegistry plugins;
    test::StandinApi api{QStringLiteral("tst_grammar_service")};
    std::shared_ptr<OfflineSubmitQueue> queue = std::make_shared<OfflineSubmitQueue>();
};

// Fills just the members the merged history needs: the id to match by, the date to sort by and the
// score to recognise the entry.
ExerciseAttempt attempt(const QString &id, const QString &date, int score)
{
    ExerciseAttempt a;
    a.id = id;
    a.date = date;
    a.score = score;
    return a;
}

} // namespace

// Most tests here take the service through ServiceFixture; the one about an ended session builds
// the app's container instead, since the providers' own wiring is what it checks.
class TestGrammarDailyService : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // e2's explanation is the French rule cut after 80 characters: it gets the whole rule back;
    // the others stay as they were.
    void playableExercisesCompleteCutExplanations()
    {
        ServiceFixture f;
        const auto service = f.service();
        const auto exercises = awaitTask(service->getPlayableQcmExercises(QStringLiteral("1")));
        QCOMPARE(exercises.size(), 6);
        QVERIFY(exercises.at(1).explanationFr.startsWith(QStringLiteral("## La subordonnée avec *weil*")));
        // The table is the proof that the rule came from the topic: a cut explanation is flattened
        // text, and flattening drops tables.
        QVERIFY(exercises.at(1).explanationFr.contains(QStringLiteral("| Principale |")));
        QCOMPARE(exercises.at(0).explanationFr, QStringLiteral("weil + verbe à la fin."));
        QCOMPARE(exercises.at(0).answer, QStringLiteral("weil")); // from "correctOptionId"
        QCOMPARE(awaitTask(service->qcmBandTotal(QStringLiteral("7"))), 6); // level 7 plays easy
    }

    // The explanations come in the learner's language, and a cut one whole: as the rule of the
    // topic in that language.
    void explanationsInTheLearnersLanguage_data()
    {
        QTest::addColumn<QString>("lang");
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("ruleStart");
        QTest::addColumn<QString>("table");
        QTest::newRow("German") << "de"
                                << "weil + Verb am Ende."
                                << "## Nebensatz mit *weil*"
                                << "| Hauptsatz |";
        QTest::newRow("English") << "en"
                                 << "weil + verb at the end."
                                 << "## Clauses with *weil*"
                                 << "| Main clause |";
        QTest::newRow("French") << "fr" << QString::fromUtf8("weil + verbe à la fin.")
                                << QString::fromUtf8("## La subordonnée avec *weil*") << "| Principale |";
    }
    void explanationsInTheLearnersLanguage()
    {
        QFETCH(QString, lang);
        QFETCH(QString, first);
        QFETCH(QString, ruleStart);
        QFETCH(QString, table);
        ServiceFixture f;
        // The service is a temporary. It lives until the whole expression ends, and so until
        // awaitTask has returned.
        const auto exercises = awaitTask(f.service(nullptr, lang)->getPlayableQcmExercises(QStringLiteral("1")));
        QCOMPARE(exercises.size(), 6);
        // explanationFr carries the text in whatever language the service was made for; in the
        // German row it holds "weil + Verb am Ende."
        QCOMPARE(exercises.at(0).explanationFr, first);
        const QString whole = exercises.at(1).explanationFr;
        QVERIFY2(whole.startsWith(ruleStart), qPrintable(whole));
        QVERIFY2(whole.contains(table), qPrintable(whole));
        // The cut mark must be gone too, which shows that the text was replaced and not just
        // extended in front of it.
        QVERIFY(!whole.endsWith(QChar(0x2026)));
    }

    // Blanks around the text and the case of letters are ignored on both sides, the learner's and
    // the expected one. An empty answer is wrong and not an error.
    void grading_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<bool>("correct");
        QTest::newRow("blanks and capital") << "  Weil "
                                            << "weil" << true;
        QTest::newRow("expected with blanks") << "bin"
                                              << " Bin " << true;
        QTest::newRow("another word") << "denn"
                                      << "weil" << false;
        QTest::newRow("empty") << ""
                               << "weil" << false;
    }
    void grading()
    {
        QFETCH(QString, answer);
        QFETCH(QString, expected);
        QFETCH(bool, correct);
        auto e = exerciseService(QStringLiteral("e1"), expected);
        // The explanation is compared in each row, so it has to come back for wrong answers as
        // well as right ones.
        e.explanationFr = QStringLiteral("warum");
        const GrammarSubmitResult result = GrammarDailyService::gradeQcmAnswer(answer, e);
        QCOMPARE(result.isCorrect, correct);
        QCOMPARE(result.explanation, QStringLiteral("warum"));
    }

    // Online: the server's answer.
    void finishedSessionIsPosted()
    {
        ServiceFixture f;
        const auto result = awaitTask(f.service()->finishQcmSession(
            {{QStringLiteral("e1"), QStringLiteral("weil")}, {QStringLiteral("e3"), QStringLiteral("obwohl")}},
            QStringLiteral("0f8fad5b-d9cb-469f-a165-70867728950e"), 74, QStringLiteral("1"), 6));
        // The attempt id in the result marks it as the server's; a result graded on the device
        // comes without one.
        QCOMPARE(result.attemptId, std::optional<QString>(QStringLiteral("0f8fad5b-d9cb-469f-a165-70867728950e")));
        // One of the two answers is right, which makes 50. The 6 questions passed in do not lower
        // the score, since it counts what was answered.
        QCOMPARE(result.score, std::optional<int>(50));
        QVERIFY(f.queue->loadAll().isEmpty());
    }

    // No connection: the result graded on the device over the stored exercises, and the session
    // waits in the queue under its attempt id until the server is back.
    void offlineTotals_data()
    {
        // The total is the number of answers given. With none given it is the number of questions,
        // but at least 1.
        QTest::addColumn<Answers>("answers");
        QTest::addColumn<int>("questions");
        QTest::addColumn<int>("correct");
        QTest::addColumn<int>("total");
        QTest::addColumn<int>("score");
        // " Weil" matches after trimming and ignoring case, e3 matches too, and aber does not: 2
        // of 3 is 66.7, rounded to 67.
        QTest::newRow("two of three") << Answers{{"e1", " Weil"}, {"e3", "weil"}, {"e5", "aber"}} << 6 << 2 << 3 << 67;
        // zz is not among the stored exercises, so it cannot be right but still counts: 1 of 2
        // gives 50.
        QTest::newRow("unknown ids count in the total") << Answers{{"e1", "weil"}, {"zz", "x"}} << 6 << 1 << 2 << 50;
        QTest::newRow("nothing answered of 10") << Answers{} << 10 << 0 << 10 << 0;
        // Neither answers nor questions would make the total 0, so it is raised to 1 and the score
        // is 0.
        QTest::newRow("nothing answered of 0") << Answers{} << 0 << 0 << 1 << 0;
    }
    void offlineTotals()
    {
        QFETCH(Answers, answers);
        QFETCH(int, questions);
        QFETCH(int, correct);
        QFETCH(int, total);
        QFETCH(int, score);
        ServiceFixture f;
        // The copy carries an old date, so the grading has to accept exercises that would be
        // fetched again if the server could be reached. Three exercises are stored, while the
        // total comes from the answers.
        GrammarDailyPracticeLocalStorage().save(QStringLiteral("2000-01-01"), QStringLiteral("easy"),
            {exerciseService("e1", "weil"), exerciseService("e3", "weil"), exerciseService("e5", "weil")},
            QStringLiteral("fr"));
        auto offline = stoppedServiceServer();
        const QString id = QStringLiteral("6c2d1f9e-5b1a-4c1e-9a57-2f0c8a9b3d41");
        const auto result = awaitTask(f.service(offline.get())->finishQcmSession(answers, id, 40, "1", questions));
        QCOMPARE(result.correctCount, std::optional<int>(correct));
        QCOMPARE(result.total, std::optional<int>(total));
        QCOMPARE(result.score, std::optional<int>(score));
        // No attempt id: the result was graded on the device.
        QVERIFY(!result.attemptId);

        const auto items = f.queue->loadAll();
        // This holds for the rows without answers as well: an empty session is still kept for the
        // server.
        QCOMPARE(items.size(), 1);
        QCOMPARE(items.at(0).attemptId, id);
        QCOMPARE(items.at(0).module, QStringLiteral("grammar"));
        QCOMPARE(items.at(0).endpoint, submitServicePath);
        // The queue item and the body carry the same id, the one given by the caller, so the
        // session can be found under it after the delivery.
        QCOMPARE(items.at(0).body.value(QStringLiteral("attemptId")).toString(), id);
        // The body names the difficulty, not the level: level "1" has already been turned into
        // easy.
        QCOMPARE(items.at(0).body.value(QStringLiteral("difficulty")).toString(), QStringLiteral("easy"));
    }

    // The queued session reaches the server on reconnect and is then in its sessions once.
    void offlineSessionReachesTheServer()
    {
        // No exercises are stored in this test, so there is nothing on the device to grade
        // against; the session has to be queued regardless.
        ServiceFixture f;
        auto offline = stoppedServiceServer();
        const QString id = QStringLiteral("9b2e4c1a-7d3f-4e8b-a0c5-1f6d2e3b4a59");
        (void)awaitTask(
            f.service(offline.get())
                ->finishQcmSession({{QStringLiteral("e1"), QStringLiteral("weil")}}, id, 30, QStringLiteral("1"), 6));
        QCOMPARE(f.queue->loadAll().size(), 1);
        awaitTask(flushOfflineSubmitQueue(f.api.client(), f.queue));
        QVERIFY(f.queue->loadAll().isEmpty());
        const auto sessions = awaitTask(f.service()->getPracticeSessions());
        QCOMPARE(sessions.size(), 1);
        QCOMPARE(sessions.at(0).id, id);
        // The score is the server's own: the body held one answer, e1 with weil, and it is right,
        // which gives 100.
        QCOMPARE(sessions.at(0).score, 100);
    }

    // An answer that means "not now" (408, 429, 5xx): a QCM session and the lesson completion wait
    // in the queue like every module's submission, and arrive once the server takes them.
    void notNowWaitsInTheQueueAndArrives_data()
    {
        // Two kinds of submission times six statuses make twelve rows, and the status is part of
        // the row's name so that a failing one can be told apart.
        QTest::addColumn<QString>("what");
        QTest::addColumn<int>("status");
        for (const QString &what : {QStringLiteral("QCM session"), QStringLiteral("lesson")}) {
            for (const int status : {408, 429, 500, 502, 503, 504})
                QTest::newRow(qPrintable(QStringLiteral("%1, %2").arg(what).arg(status))) << what << status;
        }
    }
    void notNowWaitsInTheQueueAndArrives()
    {
        QFETCH(QString, what);
        QFETCH(int, status);
        ServiceFixture f;
        const auto service = f.service();
        const bool lesson = what == QLatin1String("lesson");
        const QString path = lesson ? lessonServicePath : submitServicePath;
        const QString id = QStringLiteral("3d5c9a1e-8b2f-4c6d-9e0a-7f1b2c3d4e5f");
        // When the post does not go through, completeLesson needs a stored topic to mark and
        // return. This read puts it there and also shows that the lesson was open before.
        if (lesson)
            QVERIFY(!awaitTask(service->getOfTheDay()).lessonCompleted); // the copy a completion marks
        f.api.script({{"method", "POST"}, {"path", path}, {"status", status}, {"times", 1}});

        if (lesson) {
            // The caller sees a completed lesson although the server has not taken it yet; the
            // flag comes from the marked copy.
            QVERIFY(awaitTask(service->completeLesson()).lessonCompleted);
        } else {
            const auto result = awaitTask(service->finishQcmSession(
                {{QStringLiteral("e1"), QStringLiteral("weil")}}, id, 30, QStringLiteral("1"), 6));
            QVERIFY(!result.attemptId); // graded on the device
        }
        const auto items = f.queue->loadAll();
        QCOMPARE(items.size(), 1);
        QCOMPARE(items.at(0).endpoint, path);

        awaitTask(flushOfflineSubmitQueue(f.api.client(), f.queue));
        QVERIFY(f.queue->loadAll().isEmpty());
        // One post that was turned away and one from the queue. A third would mean that something
        // was sent twice.
        QCOMPARE(f.api.requestCount(QStringLiteral("POST"), path), 2);
        if (lesson) {
            // The copy on the device was already marked, so it is cleared first; the flag read
            // next has to come from the server.
            GrammarDailyOfTheDayLocalStorage().clearAll();
            QVERIFY(awaitTask(service->getOfTheDay()).lessonCompleted);
            return;
        }
        const auto sessions = awaitTask(service->getPracticeSessions());
        // The session turned away at first must not show up beside the delivered one.
        QCOMPARE(sessions.size(), 1);
        QCOMPARE(sessions.at(0).id, id);
    }

    // The lesson completed as the session ends (signed in on another device; the server restarted
    // without its sessions), in the running app: the refusing 401 leaves the completion queued
    // with the learner's kept answers, nothing of her lesson is written back to the device, and
    // her next sign-in delivers it under her account.
    void lessonCompletedAsTheSessionEndsIsDeliveredAfterSignIn_data()
    {
        // Both rows make the old session invalid on the server, in two ways: by a second sign-in
        // to the same account, or by a reset that drops its sessions.
        QTest::addColumn<bool>("revoked");
        QTest::newRow("signed in on another device") << true;
        QTest::newRow("the server forgot its sessions") << false;
    }
    void lessonCompletedAsTheSessionEndsIsDeliveredAfterSignIn()
    {
        QFETCH(bool, revoked);
        const QString email = QStringLiteral("mira.hoffmann@example.com");
        const QString password = QStringLiteral("Lernen-B1-2024");
        test::StandinScope standin(QStringLiteral("grammar-session-end"));
        test::FakePluginRegistry plugins;
        setPluginRegistry(&plugins);
        const QString base = standin.baseUrl();
        auto container = createAppContainer({override(apiHttpClientProvider, [base](Ref &ref) {
            return std::make_shared<ApiHttpClient>(ApiHttpClient::defaultOptions(base),
                ref.read(ovSecureStorageProvider), ref.read(sessionEndHandlerProvider));
        })});
        setAppContainer(container.get());
        // Clears both globals however the test ends, also when a failed QCOMPARE returns early. It
        // is declared after the container and the plugins and therefore runs before they are
        // destroyed.
        const auto cleanUp = qScopeGuard([] {
            setAppContainer(nullptr);
            setPluginRegistry(nullptr);
        });
        const auto auth = container->read(authServiceProvider);
        // Kept to compare with the owner of the queue and with the second sign-in.
        const QString learner = awaitTask(auth->login(email, password)).id;
        const auto service = container->read(grammarDailyServiceProvider);
        // Stores today's topic on the device, so the missing copy checked after the 401 means that
        // it was removed and not that it was never there.
        QVERIFY(!awaitTask(service->getOfTheDay()).lessonCompleted);
        QVERIFY(GrammarDailyOfTheDayLocalStorage().read());

        // The session is ended from outside the app, so the app still believes itself signed in
        // when it sends the completion.
        if (revoked)
            QCOMPARE(standin.statusOf("POST", QStringLiteral("/api/auth/login"),
                         QJsonObject{{"email", email}, {"password", password}}),
                200);
        else
            standin.control(QStringLiteral("/__control/reset"), QJsonObject());
        // Caught by hand and not with the macro used elsewhere, because the status and
        // endedSession() of the error are looked at as well. QFAIL leaves the test if nothing was
        // thrown.
        try {
            (void)awaitTask(service->completeLesson());
            QFAIL("a lesson was completed in an ended session");
        } catch (const HttpClientError &error) {
            // An error without a response counts as 0, so the comparison fails with a readable
            // value and no null pointer is followed.
            QCOMPARE(error.response() ? error.response()->statusCode : 0, 401);
            QVERIFY(error.endedSession());
        }
        const auto queue = container->read(offlineSubmitQueueProvider);
        const auto items = queue->loadAll();
        // A 401 that ends the session keeps the completion, unlike a 400 for a practice session,
        // which queues nothing.
        QCOMPARE(items.size(), 1);
        QCOMPARE(items.at(0).endpoint, lessonServicePath);
        QCOMPARE(items.at(0).module, QStringLiteral("grammar"));
        // The queue remembers whose answers it holds, by the id the first sign-in returned.
        QCOMPARE(queue->keptFor(), std::optional<QString>(learner));
        // The copy stored earlier is gone, and the failed completion has not put a marked one
        // back.
        QVERIFY(!GrammarDailyOfTheDayLocalStorage().read());

        // The same learner has to sign in again, as the kept answers belong to this id.
        QCOMPARE(awaitTask(auth->login(email, password)).id, learner);
        HttpClient &client = *container->read(httpClientProvider);
        awaitTask(flushOfflineSubmitQueue(client, queue));
        QVERIFY(queue->loadAll().isEmpty());
        QUrlQuery query;
        query.addQueryItem(QStringLiteral("lang"), QStringLiteral("fr"));
        // Asked through the client directly, past the repository and its store, so the flag is
        // what the server holds for this account.
        const auto topic = awaitTask(client.get(QStringLiteral("/api/grammar/of-the-day"), query)).data.toObject();
        QVERIFY(topic.value("progress").toObject().value("lessonCompleted").toBool());
    }

    // A refusal: the local result, and nothing to send again.
    void refusedSessionIsNotQueued()
    {
        // Just the post is scripted to fail. No exercises were stored beforehand, but their GET
        // still gets its normal answer, so the session can be graded.
        ServiceFixture f;
        f.api.script({{"method", "POST"}, {"path", submitServicePath}, {"status", 400},
            {"body", QJsonObject{{"statusCode", 400}, {"message", "VALIDATION_ERROR"}}}, {"times", 1}});
        const auto result = awaitTask(f.service()->finishQcmSession(
            {{QStringLiteral("e1"), QStringLiteral("weil")}}, QStringLiteral("a-2"), 30, QStringLiteral("1"), 6));
        // One answer was given and it is right: a total of 1 and a score of 100. The 6 questions
        // do not enter into it.
        QCOMPARE(result.total, std::optional<int>(1));
        QCOMPARE(result.score, std::optional<int>(100));
        // Sending the same body again would meet the same refusal, so unlike the statuses for "not
        // now" a 400 leaves nothing in the queue.
        QVERIFY(f.queue->loadAll().isEmpty());
    }

    // Local sessions over the server's by id, newest date first; the local result first.
    void sessionsMerge()
    {
        ServiceFixture f;
        const auto service = f.service();
        (void)awaitTask(service->submitPracticeSession(
            {{QStringLiteral("e1"), QStringLiteral("weil")}}, QStringLiteral("shared-1"), QStringLiteral("easy"), 20));
        (void)awaitTask(service->submitPracticeSession({{QStringLiteral("e1"), QStringLiteral("denn")}},
            QStringLiteral("server-only"), QStringLiteral("easy"), 20));
        // A local result of 1 right out of 3, so 33 percent. It differs from the server's score
        // for the same session, which lets the test see which of the two wins.
        GrammarDailyResultArgs local;
        local.scorePercent = 33;
        local.correctCount = 1;
        local.totalQuestions = 3;
        local.remark = QStringLiteral("lokal");
        local.track = GrammarDailyResultTrack::Qcm;
        local.qcmLevelId = QStringLiteral("1");
        // Saved under an id the server knows too, to make the two histories overlap.
        service->saveQcmResult(QStringLiteral("shared-1"), local);
        // Written straight to the store because saveQcmResult takes no date, and an old one is
        // needed here to check the sorting.
        GrammarQcmHistoryLocalStorage().save(
            attempt(QStringLiteral("old-local"), QStringLiteral("2020-01-01T00:00:00Z"), 5), local);

        const auto merged = awaitTask(service->getPracticeSessions());
        QStringList ids;
        for (const auto &a : merged)
            ids << a.id;
        QCOMPARE(ids.count(QStringLiteral("shared-1")), 1);
        // Two sessions on the server and two on the device, with shared-1 in both, make three
        // entries.
        QCOMPARE(ids.size(), 3);
        // Its date in 2020 is the oldest, so it comes last even though it was the last one saved.
        QCOMPARE(ids.last(), QStringLiteral("old-local"));
        const auto shared
            = std::find_if(merged.begin(), merged.end(), [](const auto &a) { return a.id == "shared-1"; });
        // The server graded this session by its one right answer; the 33 shows that the local
        // entry replaced it.
        QCOMPARE(shared->score, 33);
        QCOMPARE(shared->feedback, QStringLiteral("lokal"));
        QCOMPARE(service->getLocalPracticeSessions().first().id, QStringLiteral("shared-1"));

        QCOMPARE(
            awaitTask(service->getPracticeSessionResult(QStringLiteral("shared-1")))->remark, QStringLiteral("lokal"));
        // Known to the server alone, so this result is fetched from there; denn is wrong for e1,
        // which gives 0.
        QCOMPARE(awaitTask(service->getPracticeSessionResult(QStringLiteral("server-only")))->scorePercent, 0);
        // An id that neither side knows gives an empty result and no exception.
        QVERIFY(!awaitTask(service->getPracticeSessionResult(QStringLiteral("nowhere"))));

        // A server that cannot be reached leaves the local history.
        auto offline = stoppedServiceServer();
        // shared-1 and old-local remain; server-only is missing, as it was never stored on the
        // device.
        QCOMPARE(awaitTask(f.service(offline.get())->getPracticeSessions()).size(), 2);
    }

    void progressAndUnlocking()
    {
        ServiceFixture f;
        const auto service = f.service();
        // With no questions the percentage is 0, so an empty level does not lead to a division by
        // zero.
        QCOMPARE(service->qcmProgressPercent(QStringLiteral("1"), 0), 0);
        service->setQcmNextIndex(QStringLiteral("1"), 3);
        QCOMPARE(service->qcmNextIndex(QStringLiteral("1")), 3);
        // 3 of 8 is 37.5 percent, rounded up to 38. The stored index serves as the number of
        // questions done, whatever the total passed in.
        QCOMPARE(service->qcmProgressPercent(QStringLiteral("1"), 8), 38);
        QCOMPARE(service->qcmProgressPercent(QStringLiteral("1"), 3), 100);
        // Level 1 stood at 100 percent just above, yet 2 stays closed: progress does not open a
        // level, only markQcmLevelCompleted does.
        QVERIFY(!service->isQcmLevelUnlocked(QStringLiteral("2")));
        service->markQcmLevelCompleted(QStringLiteral("1"));
        QVERIFY(service->isQcmLevelUnlocked(QStringLiteral("2")));
        // Level 3 needs 1 and 2, and only 1 has been completed.
        QVERIFY(!service->isQcmLevelUnlocked(QStringLiteral("3")));
        QCOMPARE(service->loadCompletedQcmLevelIds(), QSet<QString>{QStringLiteral("1")});
    }
};

QTEST_MAIN(TestGrammarDailyService)
#include "tst_grammar_daily_service.moc"
