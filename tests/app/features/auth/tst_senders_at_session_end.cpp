// What the app sends for a learner in the background (the offline queue's flush, the vocabulary's
// pending changes) at the end of her session, in the app's own container (its API client,
// credential store, session-end handler and logout wipe) over a scripted server on loopback whose
// first answer comes late: once her session's end begins nothing more of hers goes out, nothing of
// hers ever goes with another learner's bearer or with none, and what her session's end keeps for
// her stays on the device.

#include "core/network/http_client.h"
#include "core/network/transport/http_client.h"
#include "core/network/transport/http_client_error.h"
#include "core/plugins/plugin_access.h"
#include "core/providers/http_client_provider.h"
#include "core/providers/secure_storage_provider.h"
#include "core/storage/ov_secure_storage.h"
#include "core/sync/offline_submit_queue.h"
#include "core/sync/offline_sync_providers.h"
#include "core/sync/remote_submit.h"
#include "features/auth/domain/auth_providers.h"
#include "features/auth/services/auth_service.h"
#include "features/grammar_daily/domain/providers/grammar_daily_provider.h"
#include "features/grammar_daily/services/grammar_daily_service.h"
#include "features/vocab/data/local/vocab_local_storage.h"
#include "features/vocab/domain/repositories/vocab_repository.h"
#include "features/vocab/domain/vocab_providers.h"
#include "main/app_main.h"

#include "support/await_task.h"
#include "support/fake_plugin_registry.h"
#include "support/scripted_http_server.h"

#include <QTest>

#include <map>
#include <memory>

using namespace vesk;
using namespace std::chrono_literals;
using test::awaitTask;
using test::HttpAnswer;
using test::RecordedRequest;

namespace senders_at_session_end {

const QString mira = QStringLiteral("learner-1");
const QString jonas = QStringLiteral("learner-2");
const QString submitPath = QStringLiteral("/api/grammar/practice/submit");
const QString readingSubmitPath = QStringLiteral("/api/reading/submit");
const QString lessonCompletePath = QStringLiteral("/api/grammar/of-the-day/lesson/complete");
const QStringList herItems{QStringLiteral("a1"), QStringLiteral("a2"), QStringLiteral("a3")};

enum class Sender { queue, vocab };
enum class End { signOut, signOutThenJonas, revoked };

QString vocabPath(const QString &entryId)
{
    return QStringLiteral("/api/vocab/entries/%1/progress").arg(entryId);
}

HttpAnswer sessionFor(const QString &learner)
{
    return HttpAnswer::json(QJsonObject{{"accessToken", "access-" + learner}, {"refreshToken", "refresh-" + learner},
        {"student", QJsonObject{{"id", learner}, {"email", learner + "@example.com"}}}});
}

// The running app over a scripted server that takes a learner's items under the account whose
// bearer carries them, and lets its first answer wait until the test lets it go.
struct SendersApp {
    test::FakePluginRegistry plugins;
    test::ScriptedHttpServer server;
    std::unique_ptr<ProviderContainer> container;
    QString entering = mira;
    // The status of the first item's late answer: taken (200), or refused with this.
    int firstAnswer = 200;
    // Every item that reached the server, as "item@account" ("item@" without a bearer), in order.
    QStringList arrivals;
    // What the server holds, per account.
    std::map<QString, QStringList> held;

    SendersApp()
    {
        setPluginRegistry(&plugins);
        const QString base = server.baseUrl().toString();
        container = createAppContainer({override(apiHttpClientProvider, [base](Ref &ref) {
            auto options = ApiHttpClient::defaultOptions(base);
            // The late answer is let go by the test, long before this.
            options.receiveTimeout = 120s;
            return std::make_shared<ApiHttpClient>(
                options, ref.read(ovSecureStorageProvider), ref.read(sessionEndHandlerProvider));
        })});
        setAppContainer(container.get());
        server.onRequest("POST", submitPath,
            [this](const RecordedRequest &request) { return take(request, request.jsonBody().value("attemptId")); });
        for (const QString &item : herItems) {
            server.onRequest("PUT", vocabPath(item),
                [this, item](const RecordedRequest &request) { return take(request, QJsonValue(item)); });
        }
        for (const QString &path : {readingSubmitPath, lessonCompletePath}) {
            server.onRequest("POST", path, [this, path](const RecordedRequest &request) {
                const QJsonValue id = request.jsonBody().value("attemptId");
                return take(request, id.isString() ? id : QJsonValue(path.section(QLatin1Char('/'), -2)));
            });
        }
        for (const auto *path : {"/api/auth/login", "/api/auth/verify-email", "/api/auth/reset-password"})
            server.onRequest(
                "POST", QString::fromLatin1(path), [this](const RecordedRequest &) { return sessionFor(entering); });
        server.on("POST", "/api/auth/logout", HttpAnswer::json(QJsonObject{{"ok", true}}));
        server.on("GET", "/api/progress/me",
            HttpAnswer::json(QJsonObject{{"statusCode", 401}, {"message", "SESSION_REVOKED"}}, 401));
    }
    ~SendersApp()
    {
        setAppContainer(nullptr);
        setPluginRegistry(nullptr);
    }

    HttpAnswer take(const RecordedRequest &request, const QJsonValue &item)
    {
        QString account;
        for (const QString &learner : {mira, jonas}) {
            if (request.header("Authorization") == "Bearer access-" + learner.toUtf8())
                account = learner;
        }
        arrivals << item.toString() + QLatin1Char('@') + account;
        if (account.isEmpty())
            return HttpAnswer::json(QJsonObject{{"statusCode", 401}}, 401);
        const bool first = arrivals.size() == 1;
        if (first && firstAnswer != 200)
            return HttpAnswer::json(QJsonObject{{"statusCode", firstAnswer}}, firstAnswer).after(10min);
        held[account] << item.toString();
        const HttpAnswer answer = HttpAnswer::json(QJsonObject{{"ok", true}});
        return first ? answer.after(10min) : answer;
    }

    std::shared_ptr<AuthService> auth() { return container->read(authServiceProvider); }
    std::shared_ptr<OfflineSubmitQueue> queue() { return container->read(offlineSubmitQueueProvider); }

    void signIn(const QString &learner)
    {
        entering = learner;
        const UserModel user
            = awaitTask(auth()->login(learner + "@example.com", QStringLiteral("Lernen-B1-2024")), 15000);
        QCOMPARE(user.id, learner);
    }

    // The session's end the API decides: a request answered 401 "SESSION_REVOKED".
    void revoke()
    {
        try {
            (void)awaitTask(container->read(httpClientProvider)->get(QStringLiteral("/api/progress/me")), 15000);
        } catch (const HttpClientError &) {
        }
    }

    // Her three items, on the device, waiting for `sender`.
    void queueHers(Sender sender)
    {
        for (const QString &id : herItems) {
            if (sender == Sender::queue) {
                OfflineSubmitQueueItem item;
                item.attemptId = id;
                item.module = QStringLiteral("grammar");
                item.endpoint = submitPath;
                item.body = QJsonObject{{"attemptId", id}, {"score_percent", 70}};
                item.queuedAtIso = QStringLiteral("2024-03-01T10:00:00.000Z");
                queue()->enqueue(item);
            } else {
                VocabLocalStorage().setPending(id, QStringLiteral("known"));
            }
        }
    }

    // Her items still on the device.
    QStringList leftOnDevice(Sender sender)
    {
        if (sender == Sender::vocab)
            return VocabLocalStorage().readPending().keys();
        QStringList ids;
        for (const auto &item : queue()->loadAll())
            ids << item.attemptId;
        return ids;
    }

    // One of her submissions, made as its page makes it; its failure is the caller's.
    QCoro::Task<void> submit(QString submission)
    {
        try {
            // No braced lists inside co_await: g++ 12 chokes on them.
            QJsonObject body;
            body.insert(QStringLiteral("attemptId"), QStringLiteral("r1"));
            QMap<QString, QString> answers;
            answers.insert(QStringLiteral("q1"), QStringLiteral("a"));
            const auto grammar = container->read(grammarDailyServiceProvider);
            if (submission == QLatin1String("reading")) {
                (void)co_await postSubmitWithAttemptId(
                    body, *container->read(httpClientProvider), readingSubmitPath, QStringLiteral("reading"), queue());
            } else if (submission == QLatin1String("qcm")) {
                (void)co_await grammar->finishQcmSession(
                    answers, QStringLiteral("q1-attempt"), 60, QStringLiteral("a2"), 10);
            } else {
                (void)co_await grammar->completeLesson();
            }
        } catch (const std::exception &) {
        }
    }

    // A flush as the app starts it: the queue's flusher, or the vocabulary's pending changes.
    QCoro::Task<void> flush(Sender sender)
    {
        if (sender == Sender::queue)
            return container->read(offlineSubmitQueueFlusherProvider)();
        return container->read(vocabRepositoryProvider)->flushPending();
    }
};

} // namespace senders_at_session_end

using senders_at_session_end::End;
using senders_at_session_end::Sender;
using senders_at_session_end::SendersApp;

Q_DECLARE_METATYPE(senders_at_session_end::Sender)
Q_DECLARE_METATYPE(senders_at_session_end::End)

class TestSendersAtSessionEnd : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Mira's three items are being sent and the server holds its first answer back; meanwhile her
    // session ends (her own sign-out, Jonas signing in at once after it, or the API revoking it).
    // When the answer comes, nothing more of hers goes out: not with Jonas's bearer, not without
    // one. The item in flight still arrives, under her account; what her end keeps for her stays.
    void nothingOfHersLeavesOnceHerSessionEnds_data()
    {
        QTest::addColumn<Sender>("sender");
        QTest::addColumn<End>("end");
        QTest::addColumn<QStringList>("leftForHer");
        QTest::addColumn<QString>("keptFor"); // the queue's tag afterwards; "-": none
        const QStringList none;
        const QStringList unsent{QStringLiteral("a2"), QStringLiteral("a3")};
        QTest::newRow("queue: she signs out") << Sender::queue << End::signOut << none << "-";
        QTest::newRow("queue: she signs out, Jonas signs in") << Sender::queue << End::signOutThenJonas << none << "-";
        QTest::newRow("queue: the API revokes her session")
            << Sender::queue << End::revoked << unsent << senders_at_session_end::mira;
        QTest::newRow("vocabulary: she signs out") << Sender::vocab << End::signOut << none << "-";
        QTest::newRow("vocabulary: she signs out, Jonas signs in")
            << Sender::vocab << End::signOutThenJonas << none << "-";
        QTest::newRow("vocabulary: the API revokes her session") << Sender::vocab << End::revoked << none << "-";
    }
    void nothingOfHersLeavesOnceHerSessionEnds()
    {
        QFETCH(Sender, sender);
        QFETCH(End, end);
        QFETCH(QStringList, leftForHer);
        QFETCH(QString, keptFor);

        const QString mira = senders_at_session_end::mira;
        const QString jonas = senders_at_session_end::jonas;
        SendersApp app;
        app.signIn(mira);
        app.queueHers(sender);
        auto flush = app.flush(sender);
        QTRY_COMPARE(app.arrivals, QStringList{QStringLiteral("a1@") + mira});
        QCOMPARE(app.server.pendingAnswers(), 1);

        const qsizetype before = app.arrivals.size();
        if (end == End::revoked) {
            app.revoke();
        } else {
            awaitTask(app.auth()->logout(), 15000);
            if (end == End::signOutThenJonas)
                app.signIn(jonas);
        }
        app.server.answerPendingNow();
        awaitTask(std::move(flush), 15000);

        // Lists as text: a failure names the items.
        QCOMPARE(app.arrivals.mid(before).join(QLatin1Char(' ')), QString());
        QCOMPARE(app.held[jonas].join(QLatin1Char(' ')), QString());
        QCOMPARE(app.held[mira].join(QLatin1Char(' ')), QStringLiteral("a1"));
        QCOMPARE(app.leftOnDevice(sender).join(QLatin1Char(' ')), leftForHer.join(QLatin1Char(' ')));
        if (sender == Sender::queue)
            QCOMPARE(app.queue()->keptFor().value_or(QStringLiteral("-")), keptFor);
    }

    // Her submission is on its way when she signs out and Jonas signs in; its answer comes after
    // that: "not now" (503) or the 401 of her ended session. Nothing of hers goes again under his
    // bearer, nothing of hers waits in his queue for his flush, and his session stays.
    void aLateAnswerPutsNothingOfHersUnderHisAccount_data()
    {
        QTest::addColumn<QString>("submission");
        QTest::addColumn<int>("late");
        QTest::newRow("reading submission, 503") << "reading" << 503;
        QTest::newRow("reading submission, 401") << "reading" << 401;
        QTest::newRow("grammar QCM session, 503") << "qcm" << 503;
        QTest::newRow("grammar QCM session, 401") << "qcm" << 401;
        QTest::newRow("grammar lesson completion, 401") << "lesson" << 401;
    }
    void aLateAnswerPutsNothingOfHersUnderHisAccount()
    {
        QFETCH(QString, submission);
        QFETCH(int, late);
        const QString mira = senders_at_session_end::mira;
        const QString jonas = senders_at_session_end::jonas;
        SendersApp app;
        app.firstAnswer = late;
        app.signIn(mira);
        auto call = app.submit(submission);
        QTRY_COMPARE(app.arrivals.size(), 1);
        QVERIFY2(app.arrivals.value(0).endsWith(QLatin1Char('@') + mira), qPrintable(app.arrivals.value(0)));

        awaitTask(app.auth()->logout(), 15000);
        app.signIn(jonas);
        app.server.answerPendingNow();
        awaitTask(std::move(call), 15000);
        awaitTask(app.flush(Sender::queue), 15000);

        QCOMPARE(app.arrivals.mid(1).join(QLatin1Char(' ')), QString());
        QCOMPARE(app.held[jonas].join(QLatin1Char(' ')), QString());
        QCOMPARE(app.leftOnDevice(Sender::queue).join(QLatin1Char(' ')), QString());
        QCOMPARE(
            app.plugins.fakeSecureStore().value(OvSecureStorage::authTokenKey).value_or(QString()), "access-" + jonas);
    }
};

QTEST_MAIN(TestSendersAtSessionEnd)
#include "tst_senders_at_session_end.moc"
