// The exam-day repository against the stand-in backend: the session list and the results are
// served from the device first and refreshed behind, refusals carry the server's code and
// status, answers without what the exam day needs are refused, granted audio URLs are made
// absolute, ids stay one path segment.
#include "core/network/transport/http_client_error.h"
#include "core/utils/run_detached.h"
#include "features/exam_day/data/repositories/exam_day_repository.h"
#include "features/exam_day/utils/exam_api_exception.h"

#include "../standin_api.h"
#include "support/await_task.h"
#include "support/fake_preferences.h"

#include <QtTest>

using namespace vesk;
using test::awaitTask;

namespace {

ExamSessionSummary storedSession()
{
    ExamSessionSummary session;
    session.sessionId = QStringLiteral("s-stored");
    session.name = QStringLiteral("Gespeichert");
    return session;
}

// Keeps the order of the sessions, so a comparison of ids also checks how the list is sorted.
QStringList idsOf(const QList<ExamSessionSummary> &sessions)
{
    QStringList ids;
    for (const auto &session : sessions)
        ids << session.sessionId;
    return ids;
}

// The code and status of the ExamApiException a call ends with; "" for success, "network" for
// a failure that is no refusal.
template <typename T> QPair<QString, QVariant> refusalOf(QCoro::Task<T> task)
{
    // An exception of another type is not turned into a pair here; it leaves the helper and fails
    // the calling test.
    try {
        (void)awaitTask(std::move(task));
        return {QString(), QVariant()};
    } catch (const ExamApiException &error) {
        // An absent status becomes an invalid QVariant rather than 0, so a refusal without a
        // status differs from one with any number. A 409 comes out as QVariant(409).
        return {error.code(), error.status() ? QVariant(*error.status()) : QVariant()};
    } catch (const HttpClientError &) {
        return {QStringLiteral("network"), QVariant()};
    }
}

void waitForRefreshes()
{
    // Adds the running tasks of both refresh kinds, so zero means that neither is under way. The
    // macro keeps the event loop turning while it polls, which lets the refreshes finish, and
    // gives up after 10 seconds.
    QTRY_COMPARE_WITH_TIMEOUT(runningDetachedTasks(ExamDayRepository::sessionsRefreshTask)
            + runningDetachedTasks(ExamDayRepository::resultRefreshTask),
        0, 10000);
}

// A client of a server that is down: every connection is refused.
HttpClientOptions refusingServer()
{
    HttpClientOptions options;
    options.baseUrl = QStringLiteral("http://127.0.0.1:1");
    return options;
}

// The repository and the tests each have their own storage object over the same preferences. A
// test can therefore seed what the repository will read and inspect what it has written. The
// destructor body runs before any member is destroyed, so the refreshes end while both clients
// still exist.
struct RepositoryFixture {
    // `down`: the repository's server refuses every connection.
    explicit RepositoryFixture(bool down = false)
    {
        api.signIn();
        repository
            = std::make_shared<ExamDayRepository>(down ? downClient : api.client(), ExamDayLocalStorage(&preferences));
    }
    // A refresh still on its way would wait for ever on a client that is gone.
    ~RepositoryFixture() { waitForRefreshes(); }

    // The clients and the preferences are declared before the repository that is built on them:
    // members are destroyed in reverse order, so they outlive it.
    test::StandinApi api{QStringLiteral("tst_exam_day_repository")};
    HttpClient downClient{refusingServer()};
    test::FakePreferences preferences;
    std::shared_ptr<ExamDayRepository> repository;
    ExamDayLocalStorage storage{&preferences};

    // A refused start throws out of awaitTask, so a test never goes on with an empty attempt id
    // from a failed call.
    QString startAttempt() { return awaitTask(repository->startSession(QStringLiteral("s-open"))).attemptId; }
};

} // namespace

class TestExamDayRepository : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void sessionsFetchedFirstWhenNoneStored()
    {
        RepositoryFixture f;
        const auto sessions = awaitTask(f.repository->getSessions());
        QCOMPARE(idsOf(sessions), (QStringList{"s-open", "s-planned", "s-done"}));
        QCOMPARE(sessions.at(2).attemptId, std::optional<QString>(QStringLiteral("a-done")));
        // The whole list is stored before the call returns, not only the ids.
        QCOMPARE(f.storage.getSessions(), sessions);
        // A list just fetched from the server is not followed by a second, background fetch.
        QCOMPARE(runningDetachedTasks(ExamDayRepository::sessionsRefreshTask), 0);
    }

    void storedSessionsAnswerAtOnceAndRefreshBehind_data()
    {
        QTest::addColumn<bool>("serverDown");
        QTest::newRow("refresh lands") << false;
        QTest::newRow("refresh fails") << true;
    }
    void storedSessionsAnswerAtOnceAndRefreshBehind()
    {
        QFETCH(bool, serverDown);
        RepositoryFixture f(serverDown);
        // Seeded with a list that differs from the server's, so the next line can tell a stored
        // answer from a fetched one even when the server is up.
        f.storage.replaceSessions({storedSession()});
        QCOMPARE(idsOf(awaitTask(f.repository->getSessions())), QStringList{"s-stored"});
        // The refresh writes its list after the answer was given, so storage may be read only once
        // it has ended.
        waitForRefreshes();
        // A successful refresh replaces the stored list as a whole: "s-stored" is gone, not
        // merged. A failed one leaves it as it was.
        QCOMPARE(idsOf(f.storage.getSessions()),
            serverDown ? QStringList{"s-stored"} : (QStringList{"s-open", "s-planned", "s-done"}));
    }

    void noStoredSessionsAndServerDownFails()
    {
        RepositoryFixture f(true);
        QCOMPARE(refusalOf(f.repository->getSessions()).first, QStringLiteral("network"));
        // The failed fetch leaves no entry behind that a later read could take for a stored list.
        QVERIFY(f.storage.getSessions().isEmpty());
    }

    void refusalsCarryCodeAndStatus_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QJsonObject>("body");
        QTest::addColumn<QString>("code");
        QTest::newRow("code in message") << 409 << QJsonObject{{"statusCode", 409}, {"message", "BLOCK_EXPIRED"}}
                                         << "BLOCK_EXPIRED";
        // From a list of messages the first entry is the code. This body has no statusCode, yet
        // 400 is expected, so the status comes from the HTTP answer.
        QTest::newRow("code in a list") << 400 << QJsonObject{{"message", QJsonArray{"NO_PLAYS_LEFT", "x"}}}
                                        << "NO_PLAYS_LEFT";
        QTest::newRow("no code at all") << 500 << QJsonObject{{"statusCode", 500}} << "UNKNOWN";
    }
    void refusalsCarryCodeAndStatus()
    {
        QFETCH(int, status);
        QFETCH(QJsonObject, body);
        QFETCH(QString, code);
        RepositoryFixture f;
        const QString attemptId = f.startAttempt();
        (void)awaitTask(f.repository->startBlock(attemptId, ExamBlockId::LesenSprachbausteine));
        f.api.script({{"method", "PUT"}, {"path", "/api/exams/attempts/:a/blocks/:b/answers"}, {"status", status},
            {"body", body}, {"times", 1}});
        const auto refusal = refusalOf(f.repository->saveAnswers(attemptId, ExamBlockId::LesenSprachbausteine, {}));
        QCOMPARE(refusal.first, code);
        QCOMPARE(refusal.second, QVariant(status));
        const ExamApiException error(code, status);
        QCOMPARE(error.toString(), QStringLiteral("ExamApiException(%1, status: %2)").arg(code).arg(status));
        // A missing status is printed as "null", whereas the error above prints its number, such
        // as "status: 409".
        QCOMPARE(ExamApiException::invalidResponse().toString(),
            QStringLiteral("ExamApiException(INVALID_RESPONSE, status: null)"));
    }

    // The server's own refusals reach the caller the same way.
    void backendRefusals()
    {
        RepositoryFixture f;
        const QString attemptId = f.startAttempt();
        // The attempt is fresh and no earlier block has been started, so Hoeren is out of turn.
        QCOMPARE(refusalOf(f.repository->startBlock(attemptId, ExamBlockId::Hoeren)),
            (QPair<QString, QVariant>{"BLOCK_OUT_OF_ORDER", 409}));
        QCOMPARE(refusalOf(f.repository->startSession(QStringLiteral("s-planned"))),
            (QPair<QString, QVariant>{"EXAM_NOT_OPEN", 403}));
        (void)awaitTask(f.repository->submitSpeaking(attemptId, 1, QStringLiteral("Guten Tag.")));
        // The first submission for Teil 1 was awaited and would have thrown on failure, so this
        // refusal can only concern the repeat, although its text differs.
        QCOMPARE(refusalOf(f.repository->submitSpeaking(attemptId, 1, QStringLiteral("Noch einmal."))),
            (QPair<QString, QVariant>{"EXAM_TEIL_ALREADY_EVALUATED", 409}));
    }

    void answersWithoutRequiredFieldsAreInvalid_data()
    {
        QTest::addColumn<QString>("method");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QJsonObject>("body");
        const QString deadline = QStringLiteral("2026-04-01T09:00:00Z");
        QTest::newRow("paper without serverNow")
            << "GET"
            << "/api/exams/attempts/:a/blocks/:b" << QJsonObject{{"block", "HOEREN"}, {"deadlineAt", deadline}};
        // All three fields are present here; the answer fails because SPRECHEN is no block the
        // client accepts.
        QTest::newRow("start with an unknown block")
            << "POST"
            << "/api/exams/attempts/:a/blocks/:b/start"
            << QJsonObject{{"block", "SPRECHEN"}, {"deadlineAt", deadline}, {"serverNow", deadline}};
        QTest::newRow("submission without block")
            << "POST"
            << "/api/exams/attempts/:a/blocks/:b/submit" << QJsonObject{{"late", false}};
    }
    void answersWithoutRequiredFieldsAreInvalid()
    {
        QFETCH(QString, method);
        QFETCH(QString, path);
        QFETCH(QJsonObject, body);
        RepositoryFixture f;
        // The scripted 200 answers in place of the backend, so "a1" need not be an existing
        // attempt.
        f.api.script({{"method", method}, {"path", path}, {"status", 200}, {"body", body}});
        QPair<QString, QVariant> refusal;
        if (path.endsWith(QLatin1String("/start")))
            refusal = refusalOf(f.repository->startBlock(QStringLiteral("a1"), ExamBlockId::Hoeren));
        else if (path.endsWith(QLatin1String("/submit")))
            refusal = refusalOf(f.repository->submitBlock(QStringLiteral("a1"), ExamBlockId::Hoeren, {}));
        else
            refusal = refusalOf(f.repository->getBlock(QStringLiteral("a1"), ExamBlockId::Hoeren));
        // The server answered 200, but the refusal is the client's own, so it carries no status.
        QCOMPARE(refusal, (QPair<QString, QVariant>{"INVALID_RESPONSE", QVariant()}));
    }

    // Held: stored as awaiting, which is asked again at the next read (the stored one answers
    // only when the server cannot be reached). Released later: that next read has it, stored.
    void resultAwaitsReleaseThenReplacesIt()
    {
        RepositoryFixture f;
        const QString attemptId = f.startAttempt();
        const auto held = awaitTask(f.repository->getResult(attemptId));
        QVERIFY(!held.isReleased());
        QCOMPARE(f.storage.getResultQuery(attemptId), std::optional<ExamResultQuery>(held));
        // A single 503 stands for the unreachable server: the next read falls back on the stored
        // awaiting entry instead of throwing.
        f.api.script({{"method", "GET"}, {"path", "/api/exams/attempts/:a/result"}, {"status", 503}, {"times", 1}});
        QVERIFY(!awaitTask(f.repository->getResult(attemptId)).isReleased());

        (void)f.api.control(QStringLiteral("/__control/exam-day/release"), {{"attemptId", attemptId}});
        // The stored entry still says awaiting, so this read goes to the server and returns the
        // release itself, not the old entry with a refresh behind it.
        const auto released = awaitTask(f.repository->getResult(attemptId));
        QVERIFY(released.isReleased());
        QVERIFY(f.storage.getResultQuery(attemptId)->isReleased());
        QCOMPARE(released.result().attemptId, attemptId);
        QCOMPARE(released.result().outcome, ExamOutcome::Incomplete);
    }

    void resultWithoutConnection()
    {
        RepositoryFixture f(true);
        // With nothing stored there is nothing to fall back on, and the network failure reaches
        // the caller.
        QCOMPARE(refusalOf(f.repository->getResult(QStringLiteral("a-done"))).first, QStringLiteral("network"));
        f.storage.saveResultAwaiting(QStringLiteral("a-done"));
        QVERIFY(!awaitTask(f.repository->getResult(QStringLiteral("a-done"))).isReleased());
        waitForRefreshes();
        // The failed read leaves the awaiting entry in place.
        QVERIFY(!f.storage.getResultQuery(QStringLiteral("a-done"))->isReleased());
    }

    void audioUrlsAreMadeAbsolute()
    {
        RepositoryFixture f;
        const QString attemptId = f.startAttempt();
        const auto play = awaitTask(f.repository->playAudio(attemptId, QStringLiteral("h1")));
        QVERIFY2(
            play.url.startsWith(f.api.rootUrl() + QStringLiteral("/media/exam/h1.wav?sig=")), qPrintable(play.url));
        QCOMPARE(play.playsRemaining, 0);
        // The first play left 0 remaining, so the same audio is refused now.
        QCOMPARE(refusalOf(f.repository->playAudio(attemptId, QStringLiteral("h1"))),
            (QPair<QString, QVariant>{"NO_PLAYS_LEFT", 409}));

        f.api.script({{"method", "POST"}, {"path", "/api/exams/attempts/:a/audio/:id/play"}, {"status", 200},
            {"body", QJsonObject{{"audioId", "h2"}, {"url", "https://media.example.org/h2.mp3"}}}});
        // A URL that is already absolute passes through unchanged, without the server's root in
        // front.
        QCOMPARE(awaitTask(f.repository->playAudio(attemptId, QStringLiteral("h2"))).url,
            QStringLiteral("https://media.example.org/h2.mp3"));
    }

    void notificationsAreAskedForAllAndFifty()
    {
        RepositoryFixture f;
        const auto list = awaitTask(f.repository->getNotifications());
        QCOMPARE(list.unread, 1);
        QCOMPARE(list.items.size(), 3);
        awaitTask(f.repository->markNotificationRead(QStringLiteral("n1")));
        awaitTask(f.repository->markAllNotificationsRead());
        QCOMPARE(awaitTask(f.repository->getNotifications()).unread, 0);
        // Checks both list reads, the one before and the one after marking.
        for (const auto &request : f.api.requests()) {
            const QJsonObject object = request.toObject();
            if (object.value(QStringLiteral("path")).toString() == QLatin1String("/api/me/notifications")) {
                QCOMPARE(object.value(QStringLiteral("query")).toObject(),
                    (QJsonObject{{"unreadOnly", "false"}, {"limit", "50"}}));
            }
        }
        // Marking one and marking all use different paths, and each was asked exactly once.
        QCOMPARE(f.api.requestCount(QStringLiteral("POST"), QStringLiteral("/api/me/notifications/n1/read")), 1);
        QCOMPARE(f.api.requestCount(QStringLiteral("POST"), QStringLiteral("/api/me/notifications/read")), 1);
    }

    // An id that holds "/" and ".." stays one path segment: it reaches no other route.
    void idsStayOneSegment()
    {
        RepositoryFixture f;
        (void)f.startAttempt();
        // Joined unescaped, "/api/exams/attempts/x/../../sessions/s1/start" would resolve to
        // "/api/exams/sessions/s1/start", the route that starts a session.
        const QString climbing = QStringLiteral("x/../../sessions/s1/start");
        QCOMPARE(refusalOf(f.repository->getAttempt(climbing)).first, QStringLiteral("ATTEMPT_NOT_FOUND"));
        // Each "/" of the id travels as %2F while the dots stay as they are, so the path has no
        // ".." segment to resolve.
        QCOMPARE(f.api.requestCount(
                     QStringLiteral("GET"), QStringLiteral("/api/exams/attempts/x%2F..%2F..%2Fsessions%2Fs1%2Fstart")),
            1);
        // The one start counted is that of startAttempt above.
        QCOMPARE(f.api.requestCount(QStringLiteral("POST"), QStringLiteral("/api/exams/sessions/s-open/start")), 1);
    }
};

// A core application is enough: it supplies the event loop that the awaited tasks and timed waits
// need, without a display. The moc include below is required because the Q_OBJECT class is defined
// in this source file.
QTEST_GUILESS_MAIN(TestExamDayRepository)
#include "tst_exam_day_repository.moc"
