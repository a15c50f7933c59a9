// A new session in the running app (its root page, shell, API client, credential store, session
// end and logout wipe) over the stand-in: nothing of the session before it shows, neither a
// page's failure nor the 0 % of the histories the logout wipe took; the hubs and the grammar
// levels read the learner's progress as the server's history has it.

#include "features/auth/domain/auth_providers.h"
#include "features/auth/services/auth_service.h"
#include "features/auth/services/auth_session_navigation.h"

#include "../signed_in_app.h"
#include "support/await_task.h"
#include "support/page_harness.h"

#include <QJsonArray>
#include <QPointer>
#include <QQuickItem>
#include <QTest>
#include <QUuid>

using namespace vesk;

// Named, not anonymous: the folder's tests are compiled together, several to a unit.
namespace new_session {

const QString miraEmail = QStringLiteral("mira.hoffmann@example.com");
const QString miraPassword = QStringLiteral("Lernen-B1-2024");
const QString jonasEmail = QStringLiteral("jonas.weber@example.com");
const QString jonasPassword = QStringLiteral("Deutsch-B1-lernen!");

// The visible items of that name below `item`, in the item tree (several branches of the shell
// keep their pages).
void collectItems(QQuickItem *item, const QString &objectName, QList<QQuickItem *> &found)
{
    if (item->objectName() == objectName)
        found << item;
    const auto children = item->childItems();
    for (QQuickItem *child : children)
        collectItems(child, objectName, found);
}

QQuickItem *visibleChild(QQuickItem *root, const QString &objectName)
{
    if (!root)
        return nullptr;
    QList<QQuickItem *> items;
    collectItems(root, objectName, items);
    for (QQuickItem *item : items) {
        if (item->isVisible())
            return item;
    }
    return nullptr;
}

class App : public test::SignedInApp {
public:
    App()
        : test::SignedInApp(QStringLiteral("tst_new_session"))
    {
    }

    // The page of that name on screen (shown by the router, not one kept in a hidden branch).
    [[nodiscard]] QQuickItem *shownPage(const QString &objectName)
    {
        return visibleChild(page().rootItem(), objectName);
    }

    // The sidebar's sign-out, run to its end.
    [[nodiscard]] QString signOut()
    {
        if (!settled() || !page().click(QStringLiteral("vkSidebarLogout")))
            return QStringLiteral("no sign-out in the sidebar");
        return waitForTheSessionsEnd();
    }

    // Signs in as the sign-in page does: the credentials, then the new session on screen.
    void signIn(const QString &email, const QString &password)
    {
        const auto service = container().read(authServiceProvider);
        (void)test::awaitTask(service->login(email, password), 10000);
        AuthSessionNavigation::goPostAuthDestination(QPointer<QObject>(page().rootItem()));
    }

    // What the server's history holds for Mira, sent as her (before the app signs in again, which
    // ends every earlier session of hers).
    void seedMirasHistory()
    {
        const auto send = [this](const QString &path, const QJsonObject &body) {
            (void)test::awaitTask(api.client().post(path, body), 10000);
        };
        const auto attemptId = [] { return QUuid::createUuid().toString(QUuid::WithoutBraces); };
        // Model test 99 has no answer key: the server keeps the score sent.
        send(QStringLiteral("/api/listening/submit"),
            {{"type", "1"}, {"modelltestNumber", 99}, {"score", 100}, {"attemptId", attemptId()},
                {"durationSeconds", 60}});
        send(QStringLiteral("/api/reading/submit"),
            {{"teil_id", "1"}, {"score_percent", 100}, {"attemptId", attemptId()}, {"durationSeconds", 60}});
        send(QStringLiteral("/api/sprachbausteine/submit"),
            {{"teil_id", "1"}, {"modelltestNumber", 99}, {"score", 100}, {"attemptId", attemptId()},
                {"durationSeconds", 60}});
        const QString writing = attemptId();
        send(QStringLiteral("/api/writing/submit"),
            {{"exerciseId", "schreiben-mt1-teil1"}, {"content", "Hallo Lena, ich komme gern."},
                {"attemptId", writing}});
        (void)api.control(QStringLiteral("/__control/writing/complete"),
            {{"attemptId", writing}, {"score", 81}, {"announce", false}});
        // Level 1 of the grammar QCM: all six of its cards answered in one session.
        QJsonObject answers;
        for (int card = 1; card <= 6; ++card)
            answers.insert(QStringLiteral("e%1").arg(card), QStringLiteral("x"));
        send(QStringLiteral("/api/grammar/practice/submit"),
            {{"answers", answers}, {"difficulty", "easy"}, {"attemptId", attemptId()}, {"durationSeconds", 90}});
    }
};

} // namespace new_session

class TestNewSession : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Hören Teil 2's set-up page is open when the learner signs in on another device; the start
    // button then meets the ended session and the app goes to "/". Signed in again as the same learner,
    // the same exercise loads: it is asked for, and the last session's failure is not shown.
    void exercisePageLoadsAfterTheServerEndedTheSession()
    {
        const QString config = QStringLiteral("/listening/config?type=2");
        const QString configName = QStringLiteral("listeningConfigPage");
        const QString exerciseRoute = QStringLiteral("listeningExercise");
        const QString teil = QStringLiteral("2");
        const QString request = QStringLiteral("GET /api/listening/exercise");
        const QString pageName = QStringLiteral("listeningExercisePage");
        const QString errorName = QStringLiteral("listeningExerciseError");
        new_session::App app;
        QVERIFY2(app.load(), qPrintable(app.page().errors()));
        // The set-up page, settled with what it asked for.
        const auto openConfig = [&] {
            app.router().go(config);
            return test::waitFor([&] { return app.shownPage(configName) != nullptr; }, 10000) && app.settled()
                && app.callsEnded();
        };
        const auto start = [&] {
            app.router().pushNamed(exerciseRoute, {},
                {{QStringLiteral("type"), teil}, {QStringLiteral("timed"), QStringLiteral("false")}});
        };

        QVERIFY(openConfig());
        // Elsewhere, the same learner signs in: this device's session is revoked, and the start
        // meets it.
        app.api.signIn();
        start();
        const QString ended = app.waitForTheSessionsEnd();
        QVERIFY2(ended.isEmpty(), qPrintable(ended));

        app.signIn(new_session::miraEmail, new_session::miraPassword);
        QTRY_COMPARE_WITH_TIMEOUT(app.router().currentLocation(), QStringLiteral("/home"), 10000);
        QVERIFY(app.settled());
        QVERIFY(openConfig());
        const qsizetype started = app.api.requests().size();
        start();
        QTRY_VERIFY_WITH_TIMEOUT(app.requestsSince(started).contains(request), 10000);
        QVERIFY(app.callsEnded());
        QVERIFY(app.settled());
        QQuickItem *exercise = app.shownPage(pageName);
        QVERIFY(exercise);
        QVERIFY2(!new_session::visibleChild(exercise, errorName), "the last session's failure is shown");
    }

    void hubsShowTheServersHistoryInANewSession_data()
    {
        QTest::addColumn<bool>("anotherLearnerBetween");
        QTest::newRow("signed out and in again") << false;
        QTest::newRow("another learner between") << true;
    }

    // The server's history holds Mira's attempts; her device's histories went with the sign-out.
    // Signed in again (after Jonas, or not), each hub and the grammar levels show her progress
    // as that history has it, without a Teil's page being opened first.
    void hubsShowTheServersHistoryInANewSession()
    {
        QFETCH(bool, anotherLearnerBetween);
        new_session::App app;
        QVERIFY2(app.load(), qPrintable(app.page().errors()));
        QVERIFY(app.settled());
        app.seedMirasHistory();

        QString ended = app.signOut();
        QVERIFY2(ended.isEmpty(), qPrintable(ended));
        if (anotherLearnerBetween) {
            (void)app.api.control(QStringLiteral("/api/auth/verify-email"),
                {{"token", "verify-jonas-weber-sample"}, {"deviceId", "test-device"}});
            app.signIn(new_session::jonasEmail, new_session::jonasPassword);
            QTRY_COMPARE_WITH_TIMEOUT(app.router().currentLocation(), QStringLiteral("/home"), 10000);
            app.router().go(QStringLiteral("/listening"));
            QVERIFY(app.page().waitForItem(QStringLiteral("listeningExerciseTypePage"), 10000));
            QVERIFY(app.callsEnded());
            ended = app.signOut();
            QVERIFY2(ended.isEmpty(), qPrintable(ended));
        }
        app.signIn(new_session::miraEmail, new_session::miraPassword);
        QTRY_COMPARE_WITH_TIMEOUT(app.router().currentLocation(), QStringLiteral("/home"), 10000);

        // Each hub: its first Teil's card.
        const QList<std::tuple<QString, QString, int>> hubs{
            {QStringLiteral("/listening"), QStringLiteral("listeningExerciseTypePage"), 100},
            {QStringLiteral("/reading"), QStringLiteral("readingExerciseTypePage"), 100},
            {QStringLiteral("/sprachbausteine"), QStringLiteral("sprachbausteineExerciseTypePage"), 100},
            {QStringLiteral("/writing"), QStringLiteral("writingExerciseTypePage"), 81},
        };
        for (const auto &[location, pageName, progress] : hubs) {
            app.router().go(location);
            QQuickItem *card = nullptr;
            const bool shown = test::waitFor(
                [&] {
                    card = new_session::visibleChild(app.shownPage(pageName), QStringLiteral("vkModuleCard_1"));
                    return card && card->property("progress").toInt() == progress;
                },
                10000);
            QVERIFY2(shown,
                qPrintable(location + QStringLiteral(": Teil 1 reads ")
                    + (card ? card->property("progress").toString() + QLatin1Char('%') : QStringLiteral("nothing"))));
        }

        app.router().go(QStringLiteral("/grammar-daily/qcm"));
        QQuickItem *levels = nullptr;
        QVERIFY(test::waitFor(
            [&] {
                levels = app.shownPage(QStringLiteral("grammarQcmLevelsPage"));
                return new_session::visibleChild(levels, QStringLiteral("grammarQcmLevelCard_2"));
            },
            15000));
        QQuickItem *first = new_session::visibleChild(levels, QStringLiteral("grammarQcmLevelCard_1"));
        QVERIFY(first);
        QCOMPARE(first->property("progress").toInt(), 100);
        QVERIFY2(!new_session::visibleChild(levels, QStringLiteral("grammarQcmLevelLock_2")), "level 2 is locked");
        QVERIFY(new_session::visibleChild(levels, QStringLiteral("grammarQcmLevelLock_3")));
        QVERIFY(app.callsEnded());
    }
};

QTEST_MAIN(TestNewSession)
#include "tst_new_session.moc"
