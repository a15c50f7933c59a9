// One exam block against the stand-in backend, its timers on a manual clock: the merge of the
// server's and the device's answers, the debounced save, locking, submission, the server's
// clock, the counts, and a page that closes while its save is on the way.
#include "core/utils/run_detached.h"
#include "features/exam_day/domain/exam_block_session.h"
#include "features/exam_day/utils/exam_api_exception.h"

#include "../standin_api.h"
#include "support/await_task.h"
#include "support/fake_preferences.h"
#include "support/manual_clock.h"

#include <QSignalSpy>
#include <QtTest>

using namespace vesk;
using namespace std::chrono_literals;
using test::awaitTask;

namespace {

// The name the session's detached saves run under. waitForSaves counts tasks by it, so it has to
// match the session's own name, or the wait would find none running and end at once.
const QString saveTask = QStringLiteral("exam-day answers save");
// A pattern for scripted replies, with the attempt and the block left open, so that a script can
// be set without the attempt's id. Counting requests takes the full path from answersPathOf
// instead.
const QString answersPath = QStringLiteral("/api/exams/attempts/:a/blocks/:b/answers");

// A name given twice keeps its last value, since insert replaces; an empty list gives an empty
// object.
QJsonObject fields(std::initializer_list<QPair<QString, QJsonValue>> pairs)
{
    QJsonObject object;
    for (const auto &pair : pairs)
        object.insert(pair.first, pair.second);
    return object;
}

// Runs the event loop until no save is left, for at most 10 s of real time; the manual clock does
// not move meanwhile. On a timeout the macro marks the test failed and returns from this helper
// only, so the caller goes on.
void waitForSaves()
{
    QTRY_COMPARE_WITH_TIMEOUT(runningDetachedTasks(saveTask), 0, 10000);
}

// Everything a session needs, with the attempt already started. Tests declare it before their
// session, so the session is destroyed first, while clock, repository and store still stand.
struct Fixture {
    // The device's time can be given, so that a test may set it apart from the server's; without
    // it the two start out about equal.
    explicit Fixture(QDateTime deviceNow = QDateTime::currentDateTimeUtc())
        : clock(std::move(deviceNow))
    {
        api.signIn();
        attemptId = awaitTask(repository->startSession(QStringLiteral("s-open"))).attemptId;
    }
    // A save still on its way would wait for ever on a client that is gone.
    ~Fixture() { waitForSaves(); }

    // A session not loaded yet, for tests of the state before load. The same manual clock goes in
    // for both clock arguments, so one advance moves whatever the session takes from either.
    std::unique_ptr<ExamBlockSession> session(ExamBlockId block = ExamBlockId::LesenSprachbausteine)
    {
        return std::make_unique<ExamBlockSession>(attemptId, block, repository, answersStore, clock, clock);
    }

    // Waits for the load to end but does not check how: after a failed load the caller gets a
    // session in the Error phase, which failedLoadEndsInError relies on.
    std::unique_ptr<ExamBlockSession> loaded(ExamBlockId block = ExamBlockId::LesenSprachbausteine)
    {
        auto made = session(block);
        awaitTask(made->load());
        return made;
    }

    // The Lesen block submitted on the server, so that the Hören block may start.
    void finishLesen()
    {
        (void)awaitTask(repository->startBlock(attemptId, ExamBlockId::LesenSprachbausteine));
        (void)awaitTask(repository->submitBlock(attemptId, ExamBlockId::LesenSprachbausteine, {}));
    }

    // Goes past the session and its device copy, so a test sees what the server has saved and not
    // what the page shows.
    ExamAnswers serverAnswers(ExamBlockId block = ExamBlockId::LesenSprachbausteine)
    {
        return awaitTask(repository->getBlock(attemptId, block)).savedAnswers;
    }

    // Counts the requests, not their success: a refused or failed save counts too, and so does one
    // a test makes through the repository itself.
    int saves() { return api.requestCount(QStringLiteral("PUT"), answersPathOf(ExamBlockId::LesenSprachbausteine)); }
    QString answersPathOf(ExamBlockId block) const
    {
        return QStringLiteral("/api/exams/attempts/%1/blocks/%2/answers").arg(attemptId, examBlockWireId(block));
    }

    // The server's clock stands at the device's and moves only with it (advance).
    void standStill()
    {
        (void)api.control(
            QStringLiteral("/__control/exam-day/clock"), {{"fixedAtMs", double(clock.nowUtc().toMSecsSinceEpoch())}});
    }
    // Moves both clocks by the same span, the server's first, so that a save set off by a device
    // timer meets a server that is already at the new time. Moving the clock member alone lets the
    // device run ahead.
    void advance(std::chrono::milliseconds span)
    {
        (void)api.control(QStringLiteral("/__control/exam-day/clock"), {{"advanceMs", double(span.count())}});
        clock.advance(span);
    }
    // Sets how long the block lasts, counted by the server. A session learns of it only by
    // loading, so call this before load, or load again afterwards.
    void lastFor(std::chrono::seconds seconds, const QString &block = QStringLiteral("LESEN_SPRACHBAUSTEINE"))
    {
        (void)api.control(QStringLiteral("/__control/exam-day/block-duration"),
            {{"block", block}, {"seconds", int(seconds.count())}});
    }

    // Empty when the device holds nothing for the block. That differs from a stored copy without
    // answers.
    std::optional<ExamAnswers> deviceCopy(ExamBlockId block = ExamBlockId::LesenSprachbausteine) const
    {
        return answersStore->read(attemptId, examBlockWireId(block));
    }

    test::StandinApi api{QStringLiteral("tst_exam_block_session")};
    // Shared by the repository's local storage and the answers store, so its write count covers
    // both.
    test::FakePreferences preferences;
    ManualClock clock;
    std::shared_ptr<ExamDayRepository> repository
        = std::make_shared<ExamDayRepository>(api.client(), ExamDayLocalStorage(&preferences));
    std::shared_ptr<ExamAnswersLocalStorage> answersStore = std::make_shared<ExamAnswersLocalStorage>(&preferences);
    QString attemptId;
};

} // namespace

// Each test builds its own Fixture, so no answers or timers pass from one to the next. Time comes
// in two kinds: autosave and deadline move only with the manual clock, while requests and replies
// need the real event loop, hence the QTRY checks after a save has started.
class TestExamBlockSession : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Qt Test runs this after every test function and every data row, also when a failed check has
    // left the test early.
    void cleanup() { waitForSaves(); }

    // The device copy wins field by field; the merged answers are saved 5 s later.
    void loadMergesTheDeviceCopy()
    {
        Fixture f;
        f.finishLesen();
        (void)awaitTask(f.repository->startBlock(f.attemptId, ExamBlockId::Hoeren));
        // The server holds "+" for both questions while the device copy below has only q2, as "-".
        // Field by field that gives q1 "+" from the server and q2 "-" from the device; taking the
        // device's question whole would lose q1.
        awaitTask(f.repository->saveAnswers(
            f.attemptId, ExamBlockId::Hoeren, {{QStringLiteral("HOEREN_1"), fields({{"q1", "+"}, {"q2", "+"}})}}));
        // Written straight to the store, as an earlier session would have left it, and before the
        // load that has to find it.
        f.answersStore->write(
            f.attemptId, QStringLiteral("HOEREN"), {{QStringLiteral("HOEREN_1"), fields({{"q2", "-"}})}});

        auto session = f.loaded(ExamBlockId::Hoeren);
        QCOMPARE(session->phase(), ExamBlockPhase::Ready);
        QCOMPARE(session->content()->listeningTeile().size(), 3);
        QCOMPARE(session->answersFor(QStringLiteral("HOEREN_1")), fields({{"q1", "+"}, {"q2", "-"}}));
        // The merge differs from what the server holds, so it counts as unsaved although nobody
        // has typed anything.
        QCOMPARE(session->saveState(), ExamSaveState::Pending);

        // Checks the 5 s from both sides: nothing at 4999 ms, a save at 5000 ms. The timer fires
        // inside advance, so Saving can be read at once; Saved has to wait for the reply.
        f.clock.advance(4999ms);
        QVERIFY(!session->isSaving());
        f.clock.advance(1ms);
        QCOMPARE(session->saveState(), ExamSaveState::Saving);
        QTRY_COMPARE(session->saveState(), ExamSaveState::Saved);
        QCOMPARE(
            f.serverAnswers(ExamBlockId::Hoeren).value(QStringLiteral("HOEREN_1")), fields({{"q1", "+"}, {"q2", "-"}}));
    }

    // Reopened after its deadline: a device copy that gives the answers the server holds is not
    // sent (it would only be refused), the block shows saved, and its late submission leaves
    // nothing behind; a copy that differs is still sent, refused, and left ungraded.
    void deviceCopyIsSentOnlyWhereItDiffers_data()
    {
        QTest::addColumn<ExamAnswers>("server");
        QTest::addColumn<ExamAnswers>("device");
        QTest::addColumn<bool>("differs");
        const QString lesen1 = QStringLiteral("LESEN_1");
        const QString lesen2 = QStringLiteral("LESEN_2");
        const ExamAnswers two{{lesen1, fields({{"t1", "a"}, {"t2", "b"}})}, {lesen2, fields({{"q1", "c"}})}};
        QTest::newRow("the same answers") << two << two << false;
        // LESEN_1 is missing on the device, which is no clearing: the merge takes it from the
        // server and ends up equal to it.
        QTest::newRow("fewer questions on the device") << two << ExamAnswers{{lesen2, fields({{"q1", "c"}})}} << false;
        // An empty string on the device marks a cleared field. The server has no t1 at all, so
        // both say "no answer" and there is nothing to send.
        QTest::newRow("cleared on the device, absent on the server")
            << ExamAnswers{{lesen1, fields({{"t2", "b"}})}} << ExamAnswers{{lesen1, fields({{"t1", ""}, {"t2", "b"}})}}
            << false;
        QTest::newRow("a question without fields on the device")
            << ExamAnswers{{lesen1, fields({{"t1", "a"}})}}
            << ExamAnswers{{lesen1, fields({{"t1", "a"}})}, {lesen2, QJsonObject()}} << false;
        // Only t1 differs, "c" against the server's "a"; one such field is enough for a save.
        QTest::newRow("another value") << two << ExamAnswers{{lesen1, fields({{"t1", "c"}})}} << true;
        QTest::newRow("a field only the device has")
            << ExamAnswers{{lesen1, fields({{"t1", "a"}})}} << ExamAnswers{{lesen2, fields({{"q1", "c"}})}} << true;
        // The counterpart of the cleared row above: here the server still has t1 as "a", so the
        // empty string is a real change.
        QTest::newRow("cleared on the device, kept on the server")
            << two << ExamAnswers{{lesen1, fields({{"t1", ""}})}} << true;
    }
    void deviceCopyIsSentOnlyWhereItDiffers()
    {
        QFETCH(ExamAnswers, server);
        QFETCH(ExamAnswers, device);
        QFETCH(bool, differs);
        Fixture f;
        (void)awaitTask(f.repository->startBlock(f.attemptId, ExamBlockId::LesenSprachbausteine));
        // Has to come before the block is cut to 0 s, as the server refuses answers after the
        // deadline.
        awaitTask(f.repository->saveAnswers(f.attemptId, ExamBlockId::LesenSprachbausteine, server));
        f.answersStore->write(f.attemptId, QStringLiteral("LESEN_SPRACHBAUSTEINE"), device);
        f.lastFor(0s);
        // The save made directly above is already counted, so the check below compares with this
        // number and not with zero.
        const int saves = f.saves();

        auto session = f.loaded();
        QVERIFY(session->isExpired());
        // Twice the autosave's 5 s, so a save that was due has gone out; waitForSaves then lets
        // its refusal arrive.
        f.clock.advance(10s);
        waitForSaves();
        QCOMPARE(f.saves(), saves + (differs ? 1 : 0));
        QCOMPARE(session->saveState(), differs ? ExamSaveState::Pending : ExamSaveState::Saved);
        // Expired in every row, but locked only where a save was sent and refused: the lock comes
        // from the server's answer, not from the clock.
        QCOMPARE(session->isLocked(), differs);

        const auto result = awaitTask(session->submit());
        QVERIFY(result);
        QVERIFY(result->late);
        QCOMPARE(session->leftUnsentAnswers(), differs);
        // The late submission changes nothing on the server: in the rows that differ, the device's
        // answers do not get in.
        QCOMPARE(f.serverAnswers(), server);
    }

    void loadWithoutDeviceCopyHasNothingPending()
    {
        Fixture f;
        auto session = f.session();
        // Before the load no deadline is known: the time left reads zero, yet the block is not
        // expired. Zero alone must not be taken for the end.
        QCOMPARE(session->remaining(), 0ms);
        QVERIFY(!session->isExpired());
        session->setAnswer(QStringLiteral("LESEN_1"), QStringLiteral("t1"), QStringLiteral("a")); // still loading
        awaitTask(session->load());
        QVERIFY(session->answers().isEmpty());
        QCOMPARE(session->saveState(), ExamSaveState::Saved);
        // No autosave waits on the clock when there is nothing to save.
        QCOMPARE(f.clock.pendingTimerCount(), 0);
    }

    // Two changes 3 s apart: one save, 5 s after the second. The device copy follows every change.
    void changesAreSavedOnceAfterFiveQuietSeconds()
    {
        Fixture f;
        auto session = f.loaded();
        QSignalSpy changed(session.get(), &ExamBlockSession::changed);
        session->setAnswer(QStringLiteral("LESEN_1"), QStringLiteral("t1"), QStringLiteral("a"));
        f.clock.advance(3s);
        session->setAnswer(QStringLiteral("LESEN_1"), QStringLiteral("t2"), QStringLiteral("b"));
        // The device copy follows once the loop moves on: one write for the two changes.
        const int writes = f.preferences.writeCount();
        // The write comes from the event loop and not from the clock, so the test waits in real
        // time while the 5 s stand still.
        QTRY_VERIFY(f.deviceCopy());
        QCOMPARE(f.deviceCopy()->value(QStringLiteral("LESEN_1")), fields({{"t1", "a"}, {"t2", "b"}}));
        QCOMPARE(f.preferences.writeCount(), writes + 1);
        QCOMPARE(changed.count(), 2);
        // 4.9 s and 0.1 s after the second change, thus 8 s after the first: the second change
        // started the wait anew.
        f.clock.advance(4900ms);
        QVERIFY(!session->isSaving());
        f.clock.advance(100ms);
        QVERIFY(session->isSaving());
        QTRY_VERIFY(!session->isSaving());
        QCOMPARE(f.saves(), 1);
        QCOMPARE(f.serverAnswers().value(QStringLiteral("LESEN_1")), fields({{"t1", "a"}, {"t2", "b"}}));

        // Cleared: the field goes, the question stays with what is left.
        session->setAnswer(QStringLiteral("LESEN_1"), QStringLiteral("t1"), QString());
        // An empty value removes the field from what the session gives out; t2 in the same
        // question is untouched.
        QCOMPARE(session->answersFor(QStringLiteral("LESEN_1")), fields({{"t2", "b"}}));
    }

    // Writing without a 5 s pause still saves: at the latest 15 s after the first unsaved change,
    // each time with the text as it stands.
    void typingWithoutAPauseIsSavedEveryFifteenSeconds()
    {
        Fixture f;
        auto session = f.loaded();
        QString text;
        QStringList saved;
        // A change falls at the start of each second, so 5 quiet seconds never come. The first
        // change at 0 s forces a save at 15 s; the next one, made right after it, forces another
        // at 30 s.
        for (int second = 1; second <= 31; ++second) {
            text += QStringLiteral("w ");
            session->setAnswer(QStringLiteral("SCHREIBEN_1"), QStringLiteral("text"), text);
            f.clock.advance(1s);
            if (session->isSaving()) {
                saved << text;
                // The save ends in real time with the manual clock at rest, so the wait does not
                // shift the count of seconds.
                QTRY_VERIFY(!session->isSaving());
                QCOMPARE(f.serverAnswers().value(QStringLiteral("SCHREIBEN_1")).value(QStringLiteral("text")),
                    QJsonValue(text));
            }
        }
        // Each second adds two characters: 30 in the first save, 60 in the second. The change of
        // second 31 is still waiting, hence Pending at the end.
        QCOMPARE(saved.size(), 2);
        QCOMPARE(saved.at(0).size(), 2 * 15);
        QCOMPARE(saved.at(1).size(), 2 * 30);
        QCOMPARE(session->saveState(), ExamSaveState::Pending);
    }

    // A value that changes nothing is no change: nothing announced, written or saved.
    void unchangedValueDoesNothing()
    {
        Fixture f;
        auto session = f.loaded();
        session->setAnswer(QStringLiteral("LESEN_1"), QStringLiteral("t1"), QStringLiteral("a"));
        session->flush();
        QTRY_COMPARE(session->saveState(), ExamSaveState::Saved);
        QSignalSpy changed(session.get(), &ExamBlockSession::changed);
        const int writes = f.preferences.writeCount();
        session->setAnswer(QStringLiteral("LESEN_1"), QStringLiteral("t1"), QStringLiteral("a"));
        // Clearing a field that was never set is no change either.
        session->setAnswer(QStringLiteral("LESEN_1"), QStringLiteral("t9"), QString());
        // Device writes are put off to the event loop. Without this pause the write count would
        // stay the same even if one had been scheduled.
        QTest::qWait(20);
        QCOMPARE(changed.count(), 0);
        QCOMPARE(session->saveState(), ExamSaveState::Saved);
        QCOMPARE(f.preferences.writeCount(), writes);
        QCOMPARE(f.clock.pendingTimerCount(), 0);
    }

    // In the block's last seconds a change does not wait for the autosave: it is sent at once, and
    // one made while that save is on its way is sent as soon as it ends.
    void lastSecondsSaveEveryChangeAtOnce()
    {
        Fixture f;
        // Both clocks have to stand before the block is started by the load, so that the seconds
        // left are exact and do not depend on how long the requests take.
        f.standStill();
        f.lastFor(60s);
        auto session = f.loaded();
        f.advance(45s);
        session->setAnswer(QStringLiteral("LESEN_1"), QStringLiteral("t1"), QStringLiteral("a"));
        QVERIFY(!session->isSaving()); // 15 s before the deadline: the ordinary wait
        // The ordinary 5 s have run out with 10 s left, which makes the first save. Now 9 s are
        // left, and the next change goes out without waiting.
        f.advance(6s);
        QTRY_COMPARE(session->saveState(), ExamSaveState::Saved);
        session->setAnswer(QStringLiteral("LESEN_1"), QStringLiteral("t2"), QStringLiteral("b"));
        QVERIFY(session->isSaving());
        // A save is still running, so this one cannot start its own yet; it follows when that one
        // ends. That makes three saves in all.
        session->setAnswer(QStringLiteral("LESEN_1"), QStringLiteral("t3"), QStringLiteral("c"));
        QTRY_COMPARE(session->saveState(), ExamSaveState::Saved);
        QCOMPARE(f.saves(), 3);
        QCOMPARE(f.serverAnswers().value(QStringLiteral("LESEN_1")), fields({{"t1", "a"}, {"t2", "b"}, {"t3", "c"}}));
    }

    // Refused as expired: the change stays pending (on the device alone), and no more answers
    // are taken.
    void refusedChangeStaysOnTheDevice()
    {
        Fixture f;
        auto session = f.loaded();
        // The server refuses although the block still has time on the clock, so the lock can only
        // come from this reply.
        f.api.script({{"method", "PUT"}, {"path", answersPath}, {"status", 409},
            {"body", QJsonObject{{"message", "BLOCK_EXPIRED"}}}});
        session->setAnswer(QStringLiteral("LESEN_1"), QStringLiteral("t1"), QStringLiteral("a"));
        session->flush();
        QTRY_VERIFY(session->isLocked());
        // The lock may show before the save has fully ended, so both are awaited before the state
        // is read.
        QTRY_VERIFY(!session->isSaving());
        QCOMPARE(session->saveState(), ExamSaveState::Pending);
        QVERIFY(!session->takesAnswers());
        QCOMPARE(f.deviceCopy()->value(QStringLiteral("LESEN_1")), fields({{"t1", "a"}}));
    }

    void failedSaveIsRetriedEveryFiveSeconds()
    {
        Fixture f;
        auto session = f.loaded();
        // Fails one time only, so the retry reaches the real handler. Unlike a refusal with 409, a
        // 503 leaves the change waiting for another try.
        f.api.script({{"method", "PUT"}, {"path", answersPath}, {"status", 503}, {"times", 1}});
        session->setAnswer(QStringLiteral("LESEN_1"), QStringLiteral("t1"), QStringLiteral("a"));
        session->flush();
        QTRY_VERIFY(!session->isSaving());
        QCOMPARE(session->saveState(), ExamSaveState::Pending);
        f.clock.advance(5s);
        QTRY_COMPARE(session->saveState(), ExamSaveState::Saved);
        // The failed try and the retry.
        QCOMPARE(f.saves(), 2);
    }

    // Both codes mean that the server takes no more answers for the block, so both have to lock
    // it.
    void refusedSaveLocksTheBlock_data()
    {
        QTest::addColumn<QString>("code");
        QTest::newRow("expired") << "BLOCK_EXPIRED";
        QTest::newRow("already submitted") << "BLOCK_ALREADY_SUBMITTED";
    }
    void refusedSaveLocksTheBlock()
    {
        QFETCH(QString, code);
        Fixture f;
        auto session = f.loaded();
        // Plenty of time is left, so isExpired below turns true through the refusal and not
        // through the clock.
        QVERIFY(session->remaining() > 80min);
        f.api.script(
            {{"method", "PUT"}, {"path", answersPath}, {"status", 409}, {"body", QJsonObject{{"message", code}}}});
        session->setAnswer(QStringLiteral("LESEN_1"), QStringLiteral("t1"), QStringLiteral("a"));
        session->flush();
        QTRY_VERIFY(session->isLocked());
        QVERIFY(session->isExpired());
        QTRY_VERIFY(!session->isSaving());
        // Given after the lock, so it is not taken, and 10 s later there is still just the one
        // refused request.
        session->setAnswer(QStringLiteral("LESEN_1"), QStringLiteral("t2"), QStringLiteral("b"));
        f.clock.advance(10s);
        waitForSaves();
        QCOMPARE(f.saves(), 1);
    }

    // The control shortens the running block to nothing: no time left, and the submission is late.
    void expiredBlockSubmitsLate()
    {
        Fixture f;
        auto session = f.loaded();
        session->setAnswer(QStringLiteral("LESEN_2"), QStringLiteral("q1"), QStringLiteral("b"));
        (void)f.api.control(
            QStringLiteral("/__control/exam-day/block-duration"), {{"block", "LESEN_SPRACHBAUSTEINE"}, {"seconds", 0}});
        // The session still counts with the deadline of its first load; loading again brings in
        // the shortened one.
        awaitTask(session->load());
        QCOMPARE(session->remaining(), 0ms);
        QVERIFY(session->isExpired());
        const auto result = awaitTask(session->submit());
        QVERIFY(result);
        QVERIFY(result->late);
        QCOMPARE(session->phase(), ExamBlockPhase::Submitted);
        // Once the submission has gone through, the device copy is removed, even for a late one.
        QVERIFY(!f.deviceCopy());
    }

    void submittedElsewhereCountsAsSubmitted()
    {
        Fixture f;
        auto session = f.loaded();
        session->setAnswer(QStringLiteral("LESEN_1"), QStringLiteral("t1"), QStringLiteral("a"));
        // Makes sure that there is a copy on the device, so that its absence after the submission
        // proves a removal.
        QTRY_VERIFY(f.deviceCopy());
        (void)awaitTask(f.repository->submitBlock(f.attemptId, ExamBlockId::LesenSprachbausteine, {}));
        // The server already has the submission made through the repository. The session treats
        // that as success and gives a result instead of an error.
        const auto result = awaitTask(session->submit());
        QVERIFY(result);
        QVERIFY(!result->late);
        QCOMPARE(session->phase(), ExamBlockPhase::Submitted);
        QVERIFY(!f.deviceCopy());
        // Final: no more answers, no second submission.
        session->setAnswer(QStringLiteral("LESEN_1"), QStringLiteral("t2"), QStringLiteral("b"));
        QVERIFY(!session->answersFor(QStringLiteral("LESEN_1")).contains(QStringLiteral("t2")));
        // The first result is given again.
        QCOMPARE(awaitTask(session->submit()), result);
    }

    void submissionWithoutConnectionKeepsEverything()
    {
        Fixture f;
        auto session = f.loaded();
        session->setAnswer(QStringLiteral("LESEN_1"), QStringLiteral("t1"), QStringLiteral("a"));
        f.api.script({{"method", "POST"}, {"path", "/api/exams/attempts/:a/blocks/:b/submit"}, {"drop", true}});
        // No result means not submitted: the phase goes back to Ready, so the candidate can try
        // again, and error() tells why.
        QCOMPARE(awaitTask(session->submit()), std::nullopt);
        QCOMPARE(session->phase(), ExamBlockPhase::Ready);
        QVERIFY(session->error());
        QCOMPARE(session->answersFor(QStringLiteral("LESEN_1")), fields({{"t1", "a"}}));
        QCOMPARE(f.deviceCopy()->value(QStringLiteral("LESEN_1")), fields({{"t1", "a"}}));
    }

    // The time left follows the server's clock, whatever the device's says.
    void deviceClockTenMinutesFast()
    {
        // Counting from the device's own time would give about 80 of the 90 minutes, which the
        // first check rules out.
        Fixture f(QDateTime::currentDateTimeUtc().addSecs(600));
        auto session = f.loaded();
        QVERIFY(session->remaining() > 89min);
        QVERIFY(session->remaining() <= 90min);
        f.clock.advance(30min);
        QVERIFY(session->remaining() > 59min);
        QVERIFY(session->remaining() <= 60min);
        // Makes 150 minutes in all, past the 90; the time left stops at zero and does not go
        // negative.
        f.clock.advance(2h);
        QCOMPARE(session->remaining(), 0ms);
        QVERIFY(session->isExpired());
    }

    void counts_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("words");
        // Any run of blanks and line breaks parts two words, and those at the ends add none:
        // Liebe, Frau, Yilmaz make 3.
        QTest::newRow("line breaks between words") << "  Liebe\n\n  Frau Yilmaz  " << 3;
        QTest::newRow("two words") << " \n Hallo  Welt\n" << 2;
        QTest::newRow("only blanks") << " \n\t " << 0;
        QTest::newRow("empty") << "" << 0;
    }
    void counts()
    {
        QFETCH(QString, text);
        Fixture f;
        auto session = f.loaded();
        session->setAnswer(QStringLiteral("SCHREIBEN_1"), QStringLiteral("text"), text);
        QTEST(session->writtenWords(), "words");
        session->setAnswer(QStringLiteral("LESEN_1"), QStringLiteral("t1"), QStringLiteral("   "));
        session->setAnswer(QStringLiteral("LESEN_1"), QStringLiteral("t2"), QStringLiteral("b"));
        // t1 holds only blanks and does not count, t2 does. The text is the second answer unless
        // it is blank itself, so the rows with 0 words give 1 and the others 2.
        QCOMPARE(session->answeredCount(), text.trimmed().isEmpty() ? 1 : 2);
    }

    // Saved on the server, cleared on the device, closed before the next save: it stays cleared.
    void clearedFieldStaysClearedAfterReload()
    {
        Fixture f;
        {
            auto session = f.loaded();
            session->setAnswer(QStringLiteral("LESEN_1"), QStringLiteral("t1"), QStringLiteral("a"));
            session->setAnswer(QStringLiteral("LESEN_1"), QStringLiteral("t2"), QStringLiteral("b"));
            session->flush();
            QTRY_COMPARE(session->saveState(), ExamSaveState::Saved);
            session->setAnswer(QStringLiteral("LESEN_1"), QStringLiteral("t1"), QString());
            // The clock has not moved since the clearing, so no autosave was due: the server never
            // hears of it, and only the device copy can carry it over to the next session.
            session->dispose();
        }
        QCOMPARE(f.serverAnswers().value(QStringLiteral("LESEN_1")), fields({{"t1", "a"}, {"t2", "b"}}));
        auto reopened = f.loaded();
        // The server still has t1 as "a". Had the device copy merely left the field out, the merge
        // would bring it back; it has to keep the clearing itself.
        QCOMPARE(reopened->answersFor(QStringLiteral("LESEN_1")), fields({{"t2", "b"}}));
        QCOMPARE(reopened->answeredCount(), 1);
        // Set again, the field counts as given.
        reopened->setAnswer(QStringLiteral("LESEN_1"), QStringLiteral("t1"), QStringLiteral("c"));
        reopened->flush();
        QTRY_COMPARE(reopened->saveState(), ExamSaveState::Saved);
        QCOMPARE(f.serverAnswers().value(QStringLiteral("LESEN_1")), fields({{"t1", "c"}, {"t2", "b"}}));
    }

    // The page closes while its save is on the way and the save fails: nothing touches the closed
    // page, nothing is retried without it, and the device copy keeps the answers.
    void saveInFlightWhenThePageCloses_data()
    {
        QTest::addColumn<bool>("deleted");
        QTest::newRow("disposed") << false;
        QTest::newRow("disposed and deleted") << true;
    }
    void saveInFlightWhenThePageCloses()
    {
        QFETCH(bool, deleted);
        Fixture f;
        auto session = f.loaded();
        // The delay keeps the save on its way while the session is disposed of and, in the second
        // row, deleted; only then does the failure arrive.
        f.api.script({{"method", "PUT"}, {"path", answersPath}, {"status", 503}, {"delayMs", 200}});
        session->setAnswer(QStringLiteral("LESEN_1"), QStringLiteral("t1"), QStringLiteral("a"));
        QSignalSpy changed(session.get(), &ExamBlockSession::changed);
        session->flush();
        session->dispose();
        // Taken after dispose, so that only signals sent from then on would show.
        const int announced = changed.count();
        if (deleted)
            session.reset();
        waitForSaves();
        if (!deleted)
            QCOMPARE(changed.count(), announced);
        QCOMPARE(f.clock.pendingTimerCount(), 0);
        // Long enough for several of the 5 s retries, had one been left behind.
        f.clock.advance(30s);
        waitForSaves();
        QCOMPARE(f.saves(), 1);
        QCOMPARE(f.deviceCopy()->value(QStringLiteral("LESEN_1")), fields({{"t1", "a"}}));
    }

    // A change made while the closing page's save is on its way goes out when that save ends,
    // as long as the block is open; not once its deadline has passed.
    void changeWhileSavingGoesOutAfterThePageCloses_data()
    {
        QTest::addColumn<bool>("deadlinePassed");
        QTest::newRow("block open") << false;
        QTest::newRow("deadline passed meanwhile") << true;
    }
    // The session is gone before its first save ends, so the second has to go out without it,
    // after checking the deadline once more.
    void changeWhileSavingGoesOutAfterThePageCloses()
    {
        QFETCH(bool, deadlinePassed);
        Fixture f;
        // Only the device's clock is moved later on, so the server would still take the answers:
        // the second save is held back on the device's side and not refused.
        f.standStill();
        auto session = f.loaded();
        // Only the first save is delayed, which leaves time to change t2 and close the page while
        // it runs.
        f.api.script({{"method", "PUT"}, {"path", answersPath}, {"delayMs", 300}, {"times", 1}});
        session->setAnswer(QStringLiteral("LESEN_1"), QStringLiteral("t1"), QStringLiteral("a"));
        session->flush();
        QVERIFY(session->isSaving());
        session->setAnswer(QStringLiteral("LESEN_1"), QStringLiteral("t2"), QStringLiteral("b"));
        // The page closes: its flush finds the save running, then the session goes.
        session->flush();
        session->dispose();
        session.reset();
        if (deadlinePassed)
            f.clock.advance(2h);
        waitForSaves();
        // The first save carries t1 alone. With the block open, a second one brings t2; 2 h later,
        // past the 90 minutes, it is left out.
        QCOMPARE(f.saves(), deadlinePassed ? 1 : 2);
        QCOMPARE(f.serverAnswers().value(QStringLiteral("LESEN_1")),
            deadlinePassed ? fields({{"t1", "a"}}) : fields({{"t1", "a"}, {"t2", "b"}}));
        // Either way the device keeps both.
        QCOMPARE(f.deviceCopy()->value(QStringLiteral("LESEN_1")), fields({{"t1", "a"}, {"t2", "b"}}));
    }

    void failedLoadEndsInError()
    {
        Fixture f;
        // Status 200, but the body has nothing except the block's name: a reply that cannot be
        // read has to count as a failed load too. It is given once, so the second load gets the
        // real one.
        f.api.script({{"method", "GET"}, {"path", "/api/exams/attempts/:a/blocks/:b"}, {"status", 200},
            {"body", QJsonObject{{"block", "LESEN_SPRACHBAUSTEINE"}}}, {"times", 1}});
        auto session = f.loaded();
        QCOMPARE(session->phase(), ExamBlockPhase::Error);
        // The session keeps the failure as an exception_ptr and does not throw it from load;
        // throwing it again here is the way to its type and code.
        try {
            std::rethrow_exception(session->error());
        } catch (const ExamApiException &error) {
            QCOMPARE(error.code(), QStringLiteral("INVALID_RESPONSE"));
        }
        awaitTask(session->load());
        QCOMPARE(session->phase(), ExamBlockPhase::Ready);
        // A load that succeeds also clears the error of the one before.
        QVERIFY(!session->error());
    }
};

// Starts an application without a GUI, whose event loop the requests and the QTRY checks need.
QTEST_GUILESS_MAIN(TestExamBlockSession)
#include "tst_exam_block_session.moc"
