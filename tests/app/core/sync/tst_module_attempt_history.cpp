// The attempt history every exam-practice module shares: how the server's session list is read,
// and what a refresh keeps of the attempts stored while its request ran.

#include "core/sync/module_attempt_history.h"
#include "shared/utils/json_errors.h"
#include "support/await_task.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QTest>

using namespace vesk;

namespace {

ExerciseAttempt historyAttempt(const QString &id, const QString &date)
{
    ExerciseAttempt result;
    result.id = id;
    result.date = date;
    return result;
}

QStringList idsIn(const QList<ExerciseAttempt> &attempts)
{
    QStringList ids;
    for (const auto &entry : attempts)
        ids.append(entry.id);
    return ids;
}

} // namespace

class TstModuleAttemptHistory : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void sessionListBodies_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QStringList>("ids");
        QTest::addColumn<bool>("refused");
        QTest::newRow("null") << QByteArray("null") << QStringList() << false;
        QTest::newRow("empty text") << QByteArray("\"\"") << QStringList() << false;
        QTest::newRow("objects only") << QByteArray(R"([{"attemptId":"a"},3,"x",{"id":"b"}])")
                                      << QStringList{QStringLiteral("a"), QStringLiteral("b")} << false;
        QTest::newRow("an object") << QByteArray(R"({"attemptId":"a"})") << QStringList() << true;
        QTest::newRow("a number") << QByteArray("7") << QStringList() << true;
    }

    void sessionListBodies()
    {
        QFETCH(QByteArray, body);
        QFETCH(QStringList, ids);
        QFETCH(bool, refused);
        const QJsonValue data = QJsonDocument::fromJson("[" + body + "]").array().at(0);
        try {
            const auto attempts = attempt_history::sessionAttemptsFromBody(data, QStringLiteral("test sessions"));
            QVERIFY(!refused);
            QCOMPARE(idsIn(attempts), ids);
        } catch (const json::JsonError &) {
            QVERIFY(refused);
        }
    }

    // An attempt stored during the request stays; one stored before that the server no longer
    // lists goes; the server's copy wins over a stored one of the same id.
    void refreshKeepsWhatWasStoredMeanwhile()
    {
        const QList<ExerciseAttempt> listed{
            historyAttempt(QStringLiteral("s1"), QStringLiteral("2025-03-01T10:00:00Z")),
            historyAttempt(QStringLiteral("both"), QStringLiteral("2025-03-03T10:00:00Z"))};
        ExerciseAttempt storedCopy = historyAttempt(QStringLiteral("both"), QStringLiteral("2025-03-03T10:00:00Z"));
        storedCopy.feedback = QStringLiteral("stored");
        const QList<ExerciseAttempt> storedNow{
            historyAttempt(QStringLiteral("old"), QStringLiteral("2025-01-01T10:00:00Z")),
            historyAttempt(QStringLiteral("new"), QStringLiteral("2025-03-02T10:00:00Z")), storedCopy};
        const QSet<QString> storedBefore{QStringLiteral("old"), QStringLiteral("both")};

        const auto history = attempt_history::refreshedHistory(listed, storedNow, storedBefore);
        QCOMPARE(idsIn(history), (QStringList{QStringLiteral("both"), QStringLiteral("new"), QStringLiteral("s1")}));
        QCOMPARE(history.first().feedback, QString());
    }

    // Background refreshes that want to write at once each get their turn, in the order they
    // asked, and none is left waiting; the second step of a write goes before those waiting.
    void writeTurnsComeInOrder()
    {
        QStringList done;
        const auto write = [](QStringList &done, QString name, attempt_history::WriteTurn turn) -> QCoro::Task<void> {
            co_await attempt_history::turnToWrite(turn);
            done.append(name);
        };
        std::vector<QCoro::Task<void>> turns;
        for (int i = 0; i < 6; ++i)
            turns.push_back(write(done, QString::number(i), attempt_history::WriteTurn::last));
        turns.push_back(write(done, QStringLiteral("next"), attempt_history::WriteTurn::next));
        for (auto &turn : turns)
            test::awaitTask(std::move(turn));
        QVERIFY2(done.indexOf(QStringLiteral("next")) < done.indexOf(QStringLiteral("1")), qPrintable(done.join(' ')));
        done.removeOne(QStringLiteral("next"));
        QCOMPARE(done, (QStringList{"0", "1", "2", "3", "4", "5"}));
    }
};

QTEST_GUILESS_MAIN(TstModuleAttemptHistory)
#include "tst_module_attempt_history.moc"
