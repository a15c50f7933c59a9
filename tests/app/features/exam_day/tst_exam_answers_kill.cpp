// A learner writes in the Schreiben block and the program is killed (kill -9) at a random moment,
// ten times: every key the program had handled before it went is in the device copy of the
// answers (the SQLite preferences database), and the copy is the text as typed, never a torn one.
// The typing runs in a child process: a session loaded from the stand-in, one key a millisecond,
// and after each key (behind it in the event loop) a line saying how many keys it has handled.

#include "features/exam_day/data/local/exam_answers_local_storage.h"
#include "features/exam_day/data/repositories/exam_day_repository.h"
#include "features/exam_day/domain/exam_block_session.h"
#include "plugins/preferences_plugin.h"

#include "../standin_api.h"
#include "support/await_task.h"

#include <QCoreApplication>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <cstdio>

using namespace vesk;

namespace {

constexpr auto childVariable = "VESK_EXAM_TYPING_CHILD";
constexpr auto databaseVariable = "VESK_EXAM_TYPING_DATABASE";

// The text after `keys` keys.
QString typed(int keys)
{
    static const QString letters = QStringLiteral("Liebe Anna, vielen Dank für die Einladung. ");
    QString text;
    for (int i = 0; i < keys; ++i)
        text += letters.at(i % letters.size());
    return text;
}

void say(const QByteArray &line)
{
    std::fputs((line + '\n').constData(), stdout);
    std::fflush(stdout);
}

int runTypingChild(int argc, char **argv)
{
    QCoreApplication application(argc, argv);
    host::SqlitePreferencesPlugin preferences(qEnvironmentVariable(databaseVariable));
    test::StandinApi api(QStringLiteral("tst_exam_answers_kill"));
    api.signIn();
    auto repository = std::make_shared<ExamDayRepository>(api.client(), ExamDayLocalStorage(&preferences));
    const QString attemptId = test::awaitTask(repository->startSession(QStringLiteral("s-open"))).attemptId;
    for (const ExamBlockId earlier : {ExamBlockId::LesenSprachbausteine, ExamBlockId::Hoeren}) {
        (void)test::awaitTask(repository->startBlock(attemptId, earlier));
        (void)test::awaitTask(repository->submitBlock(attemptId, earlier, {}));
    }
    ExamBlockSession session(
        attemptId, ExamBlockId::Schreiben, repository, std::make_shared<ExamAnswersLocalStorage>(&preferences));
    test::awaitTask(session.load());
    if (session.phase() != ExamBlockPhase::Ready)
        return 2;
    say("attempt " + attemptId.toUtf8());

    int keys = 0;
    QTimer typist;
    QObject::connect(&typist, &QTimer::timeout, &application, [&] {
        ++keys;
        session.setAnswer(QStringLiteral("SCHREIBEN_1"), QStringLiteral("text"), typed(keys));
        // Said once the loop has moved past this key.
        QMetaObject::invokeMethod(
            &application, [keys] { say("typed " + QByteArray::number(keys)); }, Qt::QueuedConnection);
    });
    typist.start(1);
    return application.exec();
}

} // namespace

class TestExamAnswersKill : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void keysHandledSurviveKill()
    {
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        const QString database = folder.filePath(QStringLiteral("preferences.sqlite"));
        for (int round = 0; round < 10; ++round) {
            QProcess child;
            QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
            environment.insert(QString::fromLatin1(childVariable), QStringLiteral("1"));
            environment.insert(QString::fromLatin1(databaseVariable), database);
            child.setProcessEnvironment(environment);
            child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
            child.start(QCoreApplication::applicationFilePath(), {});
            QVERIFY2(child.waitForStarted(), qPrintable(child.errorString()));

            // Killed right after a random key it has reported.
            const int target = QRandomGenerator::global()->bounded(5, 400);
            QString attemptId;
            int reported = 0;
            QByteArray pending;
            QDeadlineTimer deadline(60000);
            while (reported < target && !deadline.hasExpired()) {
                if (!child.canReadLine() && !child.waitForReadyRead(int(std::max<qint64>(1, deadline.remainingTime()))))
                    break;
                while (child.canReadLine() && reported < target) {
                    const QByteArray line = child.readLine().trimmed();
                    if (line.startsWith("attempt "))
                        attemptId = QString::fromUtf8(line.mid(8));
                    else if (line.startsWith("typed "))
                        reported = line.mid(6).toInt();
                }
            }
            child.kill();
            QVERIFY(child.waitForFinished(10000));
            QVERIFY2(
                reported >= target, qPrintable(QStringLiteral("round %1: %2 keys reported").arg(round).arg(reported)));
            QCOMPARE(child.exitStatus(), QProcess::CrashExit);
            for (const QByteArray &line : child.readAllStandardOutput().split('\n')) {
                if (line.startsWith("typed "))
                    reported = std::max(reported, line.mid(6).toInt());
            }

            host::SqlitePreferencesPlugin preferences(database);
            const auto copy = ExamAnswersLocalStorage(&preferences).read(attemptId, QStringLiteral("SCHREIBEN"));
            QVERIFY2(copy, qPrintable(QStringLiteral("round %1: no device copy").arg(round)));
            const QString text = copy->value(QStringLiteral("SCHREIBEN_1")).value(QStringLiteral("text")).toString();
            QVERIFY2(text.size() >= reported,
                qPrintable(QStringLiteral("round %1: %2 of %3 keys kept").arg(round).arg(text.size()).arg(reported)));
            QCOMPARE(text, typed(int(text.size())));
        }
    }
};

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsSet(childVariable))
        return runTypingChild(argc, argv);
    QCoreApplication application(argc, argv);
    TestExamAnswersKill test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_exam_answers_kill.moc"
