/*
 * Feeds JSON to the fromJson readers of the exam-day records and checks what comes out, fallbacks
 * for missing, null or wrongly typed fields included, then compares toJson output with literal
 * JSON. Some readers return a record with defaults filled in, others an optional that is empty
 * when a required field is unusable. Table-driven tests pair a _data slot, which fills the rows,
 * with a slot of the same base name that Qt Test runs once per row. Round-trip tests write a
 * record, read it back and expect an equal one. The tests share no mutable state, just the two
 * helpers in the anonymous namespace.
 */
#include "features/exam_day/domain/entities/exam_block.h"
#include "features/exam_day/domain/entities/exam_notification.h"
#include "features/exam_day/domain/entities/exam_result.h"
#include "features/exam_day/domain/entities/exam_session_summary.h"

#include "../../scoped_time_zone.h"
#include "../json_test_support.h"

#include <QtTest>

using namespace vesk;

// Qt's meta-type system must know these enums for the data tables to store them and for QTEST to
// fetch them by type. The macro has to stand at global scope, hence the full vesk:: names.
Q_DECLARE_METATYPE(vesk::ExamSessionStatus)
Q_DECLARE_METATYPE(vesk::ExamGradingTier)
Q_DECLARE_METATYPE(vesk::ExamOutcome)
Q_DECLARE_METATYPE(vesk::ExamBlockState)

namespace {

// The text should carry a zone, as in "2026-04-01T06:00:00Z", because zoneless text would be taken
// as local time and vary with the machine. Unparsable text gives an invalid QDateTime, not an
// error.
QDateTime utc(const char *text)
{
    return QDateTime::fromString(QLatin1String(text), Qt::ISODateWithMs).toUTC();
}

// Shared by resultWriter and resultQueryRoundTrip. The JSON literal in resultWriter repeats these
// values, so a change here needs the same change there.
ExamResult sampleResult()
{
    ExamResult result;
    result.attemptId = QStringLiteral("att-1");
    result.releasedAt = utc("2026-04-02T09:15:00.123Z");
    // One section has points and percent, the other has neither, so that the writer's handling of
    // absent optionals is covered too.
    result.sections = {ExamSectionResult{QStringLiteral("LESEN"), 1, 4.5, 5, 90},
        ExamSectionResult{QStringLiteral("SPRECHEN"), 2, std::nullopt, 10, std::nullopt}};
    // The two halves differ in passed, so swapping written and oral would show up in the
    // comparisons.
    result.written = ExamHalfResult{120, 180, 66.7, true};
    result.oral = ExamHalfResult{30, 75, 40, false};
    result.outcome = ExamOutcome::Failed;
    result.awaiting = {QStringLiteral("SCHREIBEN")};
    return result;
}

} // namespace

// A failing QCOMPARE or QVERIFY returns from its slot, so the checks after it do not run. The
// class has no fields, and so no test relies on an earlier one.
class TestExamDayRecords : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // QFETCH and QTEST find columns by these names, and the row values must follow in the same
    // order and with the declared types.
    void sessionReads_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QString>("sessionId");
        QTest::addColumn<ExamSessionStatus>("status");
        QTest::addColumn<ExamGradingTier>("tier");
        QTest::addColumn<bool>("hasAttempt");
        // The JSON uses single quotes to avoid escaping, which strict JSON does not allow, so such
        // texts have to go through the test:: helpers.
        QTest::newRow("id fallback") << QByteArray(
            "{'id': 's1', 'status': 'OPEN', 'gradingTier': 'AI', 'attemptId': 'a1'}")
                                     << QStringLiteral("s1") << ExamSessionStatus::Open << ExamGradingTier::Ai << true;
        QTest::newRow("sessionId wins") << QByteArray("{'sessionId': 's2', 'id': 's1', 'status': 'DRAFT'}")
                                        << QStringLiteral("s2") << ExamSessionStatus::Draft << ExamGradingTier::Manual
                                        << false;
        // A null sessionId counts as absent, so the reader moves on to id and yields "s1".
        QTest::newRow("null sessionId falls back")
            << QByteArray("{'sessionId': null, 'id': 's1', 'status': 'SCHEDULED'}") << QStringLiteral("s1")
            << ExamSessionStatus::Scheduled << ExamGradingTier::Manual << false;
        QTest::newRow("numeric id as text")
            << QByteArray("{'sessionId': 42, 'status': 'CANCELLED'}") << QStringLiteral("42")
            << ExamSessionStatus::Cancelled << ExamGradingTier::Manual << false;
        // Wire names are matched with their case: 'open' is not OPEN and falls back to Closed,
        // 'ai' is not AI and falls back to Manual.
        QTest::newRow("lower-case status is closed")
            << QByteArray("{'status': 'open', 'gradingTier': 'ai'}") << QString() << ExamSessionStatus::Closed
            << ExamGradingTier::Manual << false;
        QTest::newRow("missing status is closed")
            << QByteArray("{}") << QString() << ExamSessionStatus::Closed << ExamGradingTier::Manual << false;
        // Unlike sessionId, where 42 becomes "42", a numeric attemptId is not turned into text and
        // counts as no attempt.
        QTest::newRow("numeric attempt") << QByteArray("{'attemptId': 42}") << QString() << ExamSessionStatus::Closed
                                         << ExamGradingTier::Manual << false;
        QTest::newRow("empty attempt") << QByteArray("{'attemptId': ''}") << QString() << ExamSessionStatus::Closed
                                       << ExamGradingTier::Manual << false;
    }
    void sessionReads()
    {
        QFETCH(QByteArray, json);
        const auto session = ExamSessionSummary::fromJson(test::jsonObject(json.constData()));
        QTEST(session.sessionId, "sessionId");
        QTEST(session.status, "status");
        QTEST(session.gradingTier, "tier");
        QTEST(session.hasAttempt(), "hasAttempt");
        // Checks the optional itself against the same column as hasAttempt(): an empty attemptId
        // must be dropped on reading, not stored as an empty string.
        QTEST(session.attemptId.has_value(), "hasAttempt");
    }

    void sessionDates()
    {
        // One date has an offset, one is a number and one is no date at all. The latter two must
        // give an empty optional instead of an invalid date or a failed read.
        const auto session = ExamSessionSummary::fromJson(test::jsonObject(
            "{'opensAt': '2026-04-01T08:00:00+02:00', 'closesAt': 1767225600, 'submittedAt': 'bald'}"));
        // 08:00 at +02:00 is 06:00 UTC.
        QCOMPARE(session.opensAt, std::optional<QDateTime>(utc("2026-04-01T06:00:00Z")));
        QVERIFY(!session.closesAt);
        QVERIFY(!session.submittedAt);
    }

    // A date without a zone is the learner's local time; the cache keeps the same instant in UTC.
    void zonelessDatesAreLocalTime()
    {
        // Must come before the parsing, since that is where zoneless text gets its zone. It keeps
        // the expected hours the same on machines set to other zones.
        const test::ScopedTimeZone zone(test::berlin);
        const auto session = ExamSessionSummary::fromJson(test::jsonObject(
            "{'opensAt': '2026-01-15T08:00:00', 'closesAt': '2026-04-01T18:30:00.5', 'submittedAt': '2026-04-01'}"));
        const QJsonObject cached = session.toJson();
        // Berlin is at UTC+1 in January, so 08:00 becomes 07:00.
        QCOMPARE(cached.value(QStringLiteral("opensAt")).toString(), QStringLiteral("2026-01-15T07:00:00.000Z"));
        // Summer time applies in April: 18:30 at UTC+2 becomes 16:30. The fraction .5 is written
        // with three digits, as .500.
        QCOMPARE(cached.value(QStringLiteral("closesAt")).toString(), QStringLiteral("2026-04-01T16:30:00.500Z"));
        // A date alone means local midnight, so 1 April 00:00 in Berlin is still 31 March, 22:00,
        // in UTC.
        QCOMPARE(cached.value(QStringLiteral("submittedAt")).toString(), QStringLiteral("2026-03-31T22:00:00.000Z"));
        // The cached texts end in Z, so reading them while the zone is still Berlin must not shift
        // them a second time.
        QCOMPARE(ExamSessionSummary::fromJson(test::throughText(cached)), session);

        const auto result = ExamResult::fromJson(test::jsonObject("{'releasedAt': '2026-07-01T12:00:00'}"));
        QCOMPARE(
            result.toJson().value(QStringLiteral("releasedAt")).toString(), QStringLiteral("2026-07-01T10:00:00.000Z"));
    }

    void sessionWriter_data()
    {
        QTest::addColumn<ExamSessionSummary>("session");
        QTest::addColumn<QByteArray>("json");
        ExamSessionSummary bare;
        bare.sessionId = QStringLiteral("s1");
        bare.name = QStringLiteral("Probe");
        bare.level = QStringLiteral("B1");
        bare.status = ExamSessionStatus::Scheduled;
        // Empty optionals leave no key in the output, whereas gradingTier is written even at its
        // MANUAL default.
        QTest::newRow("no dates, no attempt") << bare
                                              << QByteArray("{'sessionId': 's1', 'name': 'Probe', 'level': 'B1', "
                                                            "'status': 'SCHEDULED', 'gradingTier': 'MANUAL'}");
        // Copies bare, so sessionId, name and level stay the same and just the fields set below
        // differ.
        ExamSessionSummary full = bare;
        full.status = ExamSessionStatus::Open;
        full.opensAt = utc("2026-04-01T06:00:00Z");
        full.closesAt = utc("2026-04-01T18:30:00.5Z");
        full.attemptId = QStringLiteral("a1");
        full.submittedAt = utc("2026-04-01T09:00:00Z");
        full.gradingTier = ExamGradingTier::Ai;
        QTest::newRow("everything")
            << full
            << QByteArray("{'sessionId': 's1', 'name': 'Probe', 'level': 'B1', 'status': 'OPEN',"
                          " 'opensAt': '2026-04-01T06:00:00.000Z', 'closesAt': '2026-04-01T18:30:00.500Z',"
                          " 'attemptId': 'a1', 'submittedAt': '2026-04-01T09:00:00.000Z', 'gradingTier': 'AI'}");
    }
    void sessionWriter()
    {
        QFETCH(ExamSessionSummary, session);
        QFETCH(QByteArray, json);
        // QJsonObject equality ignores key order but not extra keys, so writing null for an absent
        // date would fail here.
        QCOMPARE(session.toJson(), test::jsonObject(json.constData()));
        // Going through text shows that the record survives being stored as JSON, milliseconds
        // included.
        QCOMPARE(ExamSessionSummary::fromJson(test::throughText(session.toJson())), session);
    }

    void statusWireNamesBothWays()
    {
        // The lists are written out by hand: a new enum value is not tested until it is added
        // here.
        for (auto status : {ExamSessionStatus::Draft, ExamSessionStatus::Scheduled, ExamSessionStatus::Open,
                 ExamSessionStatus::Closed, ExamSessionStatus::Cancelled})
            QCOMPARE(parseExamSessionStatus(examSessionStatusWireName(status)), status);
        for (auto outcome : {ExamOutcome::Passed, ExamOutcome::Failed, ExamOutcome::Incomplete})
            QCOMPARE(parseExamOutcome(examOutcomeWireName(outcome)), outcome);
        // The round trip above would pass even with a misspelt wire name used on both sides, so
        // one name is checked against its literal text.
        QCOMPARE(examOutcomeWireName(ExamOutcome::Incomplete), QStringLiteral("INCOMPLETE"));
        // An outcome in the wrong case reads as Incomplete, so unrecognised text is not mistaken
        // for a pass or a fail.
        QCOMPARE(parseExamOutcome(QJsonValue(QStringLiteral("passed"))), ExamOutcome::Incomplete);
        QCOMPARE(parseExamGradingTier(QJsonValue(QJsonValue::Null)), ExamGradingTier::Manual);
    }

    void resultReads()
    {
        // Mixes usable values with nulls, numbers sent as text and list entries of the wrong type,
        // to fix the fallback of each kind of field.
        const auto result = ExamResult::fromJson(
            test::jsonObject("{'attemptId': 'a1', 'sections': [{'skill': 'HOEREN', 'teil': '2', 'points': null, "
                             "'maxPoints': null, 'percent': 50}, 3, 'x'],"
                             " 'oral': {'points': '10', 'maxPoints': 20, 'percent': 50.5, 'passed': 'true'}, "
                             "'outcome': 'PASSED', 'awaiting': ['SPRECHEN', null, 4]}"));
        // The entries 3 and 'x' are not objects and are skipped; the section before them is kept.
        QCOMPARE(result.sections.size(), 1);
        // The text '2' is accepted for teil. Null points stay absent, while null maxPoints become
        // 0.
        QCOMPARE(result.sections.at(0), (ExamSectionResult{QStringLiteral("HOEREN"), 2, std::nullopt, 0, 50}));
        QCOMPARE(result.written, ExamHalfResult{});
        // The half is stricter than teil: points sent as the text '10' read as 0, and passed sent
        // as the text 'true' reads as false.
        QCOMPARE(result.oral, (ExamHalfResult{0, 20, 50.5, false}));
        QCOMPARE(result.outcome, ExamOutcome::Passed);
        // Here odd entries are converted, not skipped: null becomes an empty string and 4 becomes
        // "4", so the list keeps its length of three.
        QCOMPARE(result.awaiting, (QStringList{QStringLiteral("SPRECHEN"), QString(), QStringLiteral("4")}));
        QVERIFY(!result.releasedAt);
    }

    void resultWriter()
    {
        const QJsonObject json = sampleResult().toJson();
        // The SPRECHEN section has no points or percent key, since both are empty in the sample.
        QCOMPARE(json,
            test::jsonObject(
                "{'attemptId': 'att-1', 'releasedAt': '2026-04-02T09:15:00.123Z',"
                " 'sections': [{'skill': 'LESEN', 'teil': 1, 'points': 4.5, 'maxPoints': 5, 'percent': 90},"
                " {'skill': 'SPRECHEN', 'teil': 2, 'maxPoints': 10}],"
                " 'written': {'points': 120, 'maxPoints': 180, 'percent': 66.7, 'passed': true},"
                " 'oral': {'points': 30, 'maxPoints': 75, 'percent': 40, 'passed': false},"
                " 'outcome': 'FAILED', 'awaiting': ['SCHREIBEN']}"));
        QCOMPARE(ExamResult::fromJson(test::throughText(json)), sampleResult());
        // A default-made result must round-trip as well, with releasedAt left out instead of
        // written as null or empty text.
        ExamResult bare;
        QVERIFY(!bare.toJson().contains(QStringLiteral("releasedAt")));
        QCOMPARE(ExamResult::fromJson(test::throughText(bare.toJson())), bare);
    }

    void resultQueries_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QString>("read"); // "none", "awaiting" or "released"
        QTest::newRow("awaiting") << QByteArray("{'status': 'awaitingRelease'}") << QStringLiteral("awaiting");
        QTest::newRow("released") << QByteArray("{'status': 'released', 'result': {'attemptId': 'a1'}}")
                                  << QStringLiteral("released");
        // The status alone is not enough: a released answer needs a result that is an object, so a
        // missing one or a list makes the whole read fail.
        QTest::newRow("released without result") << QByteArray("{'status': 'released'}") << QStringLiteral("none");
        QTest::newRow("released with a list")
            << QByteArray("{'status': 'released', 'result': []}") << QStringLiteral("none");
        QTest::newRow("unknown status") << QByteArray("{'status': 'pending'}") << QStringLiteral("none");
        // The top-level value is a string here, which is why the test parses with jsonValue and
        // not jsonObject.
        QTest::newRow("not an object") << QByteArray("'awaitingRelease'") << QStringLiteral("none");
    }
    void resultQueries()
    {
        QFETCH(QByteArray, json);
        QFETCH(QString, read);
        const auto query = ExamResultQuery::fromJson(test::jsonValue(json.constData()));
        // The empty case has to be tested first, because isReleased() may be called only on an
        // optional that holds a query.
        const QString kind = !query ? QStringLiteral("none")
            : query->isReleased()   ? QStringLiteral("released")
                                    : QStringLiteral("awaiting");
        QCOMPARE(kind, read);
    }

    void resultQueryRoundTrip()
    {
        const auto awaiting = ExamResultQuery::awaitingRelease();
        // An awaiting query writes its status and no result key.
        QCOMPARE(awaiting.toJson(), test::jsonObject("{'status': 'awaitingRelease'}"));
        QCOMPARE(ExamResultQuery::fromJson(awaiting.toJson()), std::optional<ExamResultQuery>(awaiting));
        const auto released = ExamResultQuery::released(sampleResult());
        QCOMPARE(
            ExamResultQuery::fromJson(test::throughText(released.toJson())), std::optional<ExamResultQuery>(released));
        // Reads the object directly, without the trip through text, and compares the inner result
        // on its own.
        QCOMPARE(ExamResultQuery::fromJson(released.toJson())->result(), sampleResult());
    }
    void blockViewReads_data()
    {
        QTest::addColumn<QByteArray>("json");
        // Says whether a view is expected at all. Where it is false, the remaining columns are
        // fillers that blockViewReads does not check.
        QTest::addColumn<bool>("read");
        QTest::addColumn<int>("position");
        QTest::addColumn<int>("minutes");
        QTest::addColumn<ExamBlockState>("state");
        // A whole number sent as text is accepted, so '2' gives 2. A fractional number is cut, not
        // rounded: 12.9 gives 12.
        QTest::newRow("position as text, fractional minutes")
            << QByteArray("{'block': 'HOEREN', 'position': '2', 'minutes': 12.9, 'state': 'RUNNING'}") << true << 2
            << 12 << ExamBlockState::Running;
        // The text '12.5' is not cut to 12 like the number would be, but falls back to 0. The
        // missing position is 0 as well.
        QTest::newRow("fractional minutes as text read as 0")
            << QByteArray("{'block': 'SCHREIBEN', 'minutes': '12.5', 'state': 'SUBMITTED'}") << true << 0 << 0
            << ExamBlockState::Submitted;
        // A bad state keeps the block and resets it to NotStarted, whereas a bad block name in the
        // rows below rejects the whole view.
        QTest::newRow("unknown state is not started")
            << QByteArray("{'block': 'LESEN_SPRACHBAUSTEINE', 'state': 'running'}") << true << 0 << 0
            << ExamBlockState::NotStarted;
        QTest::newRow("block in lower case is none")
            << QByteArray("{'block': 'hoeren'}") << false << 0 << 0 << ExamBlockState::NotStarted;
        // SPRECHEN occurs as a skill in results but is not accepted as a block.
        QTest::newRow("SPRECHEN is none")
            << QByteArray("{'block': 'SPRECHEN'}") << false << 0 << 0 << ExamBlockState::NotStarted;
    }
    void blockViewReads()
    {
        QFETCH(QByteArray, json);
        QFETCH(bool, read);
        const auto view = ExamBlockView::fromJson(test::jsonObject(json.constData()));
        QCOMPARE(view.has_value(), read);
        // Rows without a view end here, as dereferencing the empty optional below would be
        // undefined behaviour.
        if (!view)
            return;
        QTEST(view->position, "position");
        QTEST(view->minutes, "minutes");
        QTEST(view->state, "state");
    }

    void attemptReads()
    {
        // The null id makes the reader take attemptId. The blocks arrive with positions 2, 3 and
        // 1, mixed with a number and a SPRECHEN block, both of which must be dropped.
        const auto attempt = ExamAttempt::fromJson(test::jsonObject(
            "{'id': null, 'attemptId': 'a1', 'sessionId': 's1', 'serverNow': '2026-04-01T08:00:00Z',"
            " 'gradingTier': 'AI', 'blocks': [{'block': 'HOEREN', 'position': 2, 'state': 'SUBMITTED'},"
            " {'block': 'SCHREIBEN', 'position': 3}, 7, {'block': 'LESEN_SPRACHBAUSTEINE', 'position': 1,"
            " 'state': 'SUBMITTED', 'deadlineAt': '2026-04-01T09:30:00Z'}, {'block': 'SPRECHEN', 'position': 4}]}"));
        QCOMPARE(attempt.attemptId, QStringLiteral("a1"));
        QCOMPARE(attempt.sessionId, QStringLiteral("s1"));
        QCOMPARE(attempt.serverNow, std::optional<QDateTime>(utc("2026-04-01T08:00:00Z")));
        QCOMPARE(attempt.gradingTier, ExamGradingTier::Ai);
        QList<ExamBlockId> order;
        for (const auto &view : attempt.blocks)
            order.append(view.block);
        // The views come out sorted by position, not in the order of the JSON.
        QCOMPARE(order,
            (QList<ExamBlockId>{ExamBlockId::LesenSprachbausteine, ExamBlockId::Hoeren, ExamBlockId::Schreiben}));
        QCOMPARE(attempt.blocks.first().deadlineAt, std::optional<QDateTime>(utc("2026-04-01T09:30:00Z")));
        // Positions 1 and 2 are submitted and SCHREIBEN has no state, so it is not started and
        // comes next.
        QCOMPARE(attempt.nextBlock()->block, ExamBlockId::Schreiben);
        QCOMPARE(attempt.blockById(ExamBlockId::Hoeren)->position, 2);

        // "id" wins over "attemptId"; every block submitted: no next block.
        const auto done = ExamAttempt::fromJson(
            test::jsonObject("{'id': 42, 'attemptId': 'a1', 'blocks': [{'block': 'HOEREN', 'state': 'SUBMITTED'}]}"));
        QCOMPARE(done.attemptId, QStringLiteral("42"));
        QVERIFY(!done.nextBlock());
        QVERIFY(!done.blockById(ExamBlockId::Schreiben));
        // An empty object still gives an attempt, one without blocks and hence without a next
        // block.
        QVERIFY(!ExamAttempt::fromJson({}).nextBlock());
    }

    // The block's start and paper need the block and both server times; a submission its block.
    void requiredFields_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<bool>("timer");
        QTest::addColumn<bool>("content");
        QTest::addColumn<bool>("submit");
        QTest::newRow("complete") << QByteArray("{'block': 'HOEREN', 'deadlineAt': '2026-04-01T09:00:00Z',"
                                                " 'serverNow': '2026-04-01T08:00:00Z'}")
                                  << true << true << true;
        // Without serverNow the timer and the content are refused, but the submit result is still
        // read because it needs just the block.
        QTest::newRow("no serverNow") << QByteArray("{'block': 'HOEREN', 'deadlineAt': '2026-04-01T09:00:00Z'}")
                                      << false << false << true;
        // A deadline given as a number is not read as a date, so it has the same effect as a
        // missing one.
        QTest::newRow("deadline as seconds") << QByteArray("{'block': 'HOEREN', 'deadlineAt': 1775034000,"
                                                           " 'serverNow': '2026-04-01T08:00:00Z'}")
                                             << false << false << true;
        // With both times present, the unaccepted block name alone makes the three readers return
        // nothing.
        QTest::newRow("unknown block") << QByteArray("{'block': 'SPRECHEN', 'deadlineAt': '2026-04-01T09:00:00Z',"
                                                     " 'serverNow': '2026-04-01T08:00:00Z'}")
                                       << false << false << false;
    }
    // The same object goes to three readers, which shows how their required fields differ for
    // identical input.
    void requiredFields()
    {
        QFETCH(QByteArray, json);
        const QJsonObject object = test::jsonObject(json.constData());
        QTEST(ExamBlockTimer::fromJson(object).has_value(), "timer");
        QTEST(ExamBlockContent::fromJson(object).has_value(), "content");
        QTEST(ExamBlockSubmitResult::fromJson(object).has_value(), "submit");
    }

    void blockContentReads()
    {
        // Saved answers and sections both contain entries of the wrong type, so one bad entry can
        // be seen not to spoil its neighbours.
        const auto content = ExamBlockContent::fromJson(test::jsonObject(
            "{'block': 'HOEREN', 'deadlineAt': '2026-04-01T09:00:00+02:00', 'serverNow': '2026-04-01T06:30:00Z',"
            " 'remainingSeconds': '1800', 'savedAnswers': {'HOEREN_1': {'1': '+', 'n': 3}, 'HOEREN_2': 5},"
            " 'sections': {'HOEREN': [{'audioId': 'h1', 'questions': [{'id': 7, 'prompt': null}, 'x']}, 4,"
            " {'audioId': 'h2', 'playsAllowed': '2', 'imagePath': 'img', 'questions': {}}]}}"));
        QVERIFY(content);
        // The +02:00 offset is applied: 09:00 becomes 07:00 UTC.
        QCOMPARE(content->deadlineAt, utc("2026-04-01T07:00:00Z"));
        QCOMPARE(content->remainingSeconds, 1800);
        // An object is kept as it is (numbers too); anything else becomes an empty object.
        QCOMPARE(exam_answers::toJson(content->savedAnswers),
            test::jsonObject("{'HOEREN_1': {'1': '+', 'n': 3}, 'HOEREN_2': {}}"));
        // The entries come from the HOEREN list under sections. The number 4 is skipped, so h2 is
        // at index 1.
        const auto teile = content->listeningTeile();
        QCOMPARE(teile.size(), 2);
        // The numeric id 7 becomes "7", the null prompt becomes an empty string and the entry 'x'
        // is dropped.
        QCOMPARE(teile.at(0).questions, (QList<ExamListeningQuestion>{{QStringLiteral("7"), QString()}}));
        // No playsAllowed in the JSON means one play, not zero; the second Teil sends '2' as text
        // and gets 2.
        QCOMPARE(teile.at(0).playsAllowed, 1);
        QCOMPARE(teile.at(1).playsAllowed, 2);
        QCOMPARE(teile.at(1).imagePath, QStringLiteral("img"));
        QVERIFY(teile.at(1).questions.isEmpty());

        // Sections without HOEREN give an empty list, and savedAnswers sent as a list reads as no
        // answers. Neither makes the content itself fail.
        const auto noHoeren = ExamBlockContent::fromJson(test::jsonObject(
            "{'block': 'SCHREIBEN', 'deadlineAt': '2026-04-01T09:00:00Z', 'serverNow': '2026-04-01T08:00:00Z',"
            " 'savedAnswers': [1], 'sections': {'SCHREIBEN': {}}}"));
        QVERIFY(noHoeren->listeningTeile().isEmpty());
        QVERIFY(noHoeren->savedAnswers.isEmpty());
    }

    void submitResultReads()
    {
        const auto result = ExamBlockSubmitResult::fromJson(
            test::jsonObject("{'block': 'SCHREIBEN', 'late': 'true', 'submittedAt': '2026-04-01T08:00:00Z',"
                             " 'sections': [{'skill': 'SCHREIBEN', 'teil': 1, 'score': 7.8, 'pending': true},"
                             " {'skill': 'LESEN', 'score': '5'}, null]}"));
        QVERIFY(result);
        // The text 'true' does not count as late; the last check in this test shows that a real
        // boolean does.
        QVERIFY(!result->late);
        // The score 7.8 is cut to 7, while the text '5' gives no score at all. Here teil is kept
        // as text, so 1 becomes "1" and a missing one is empty. The null entry is skipped.
        QCOMPARE(result->sections,
            (QList<ExamSectionScore>{{QStringLiteral("SCHREIBEN"), QStringLiteral("1"), 7, true},
                {QStringLiteral("LESEN"), QString(), std::nullopt, false}}));
        QVERIFY(ExamBlockSubmitResult::fromJson(test::jsonObject("{'block': 'HOEREN', 'late': true}"))->late);
    }

    void audioPlayAndNotificationsRead()
    {
        const auto play = ExamAudioPlay::fromJson(
            test::jsonObject("{'audioId': 'h1', 'url': '/media/h1.wav', 'playsRemaining': '0', 'expiresAt': 5}"));
        // The count '0' is accepted as text, and the number 5 is no valid expiry, so expiresAt
        // stays empty.
        QCOMPARE(play, (ExamAudioPlay{QStringLiteral("h1"), QStringLiteral("/media/h1.wav"), 0, std::nullopt}));

        const auto list = ExamNotifications::fromJson(
            test::jsonObject("{'notifications': [{'id': 'n1', 'kind': 'EXAM_PUBLISHED', 'payload': {'name': 'B1'},"
                             " 'createdAt': '2026-04-01T08:00:00Z', 'readAt': null}, 'x', {'payload': []}]}"));
        // The unread count is taken from its own field and not worked out from the items: the
        // first one has no readAt, yet the count is 0.
        QCOMPARE(list.unread, 0);
        // The entry 'x' is skipped, but an object without id or kind is still kept as an item.
        QCOMPARE(list.items.size(), 2);
        QCOMPARE(list.items.at(0).payload, test::jsonObject("{'name': 'B1'}"));
        QVERIFY(!list.items.at(0).readAt);
        QVERIFY(list.items.at(1).payload.isEmpty());
        // A notifications value that is not a list does not stop unread from being read, and 2.7
        // is cut to 2.
        QCOMPARE(ExamNotifications::fromJson(test::jsonObject("{'notifications': {}, 'unread': 2.7}")).unread, 2);
    }
};

// Runs the tests with a QCoreApplication, so no display is needed. The .moc include after it is
// required because the Q_OBJECT class is defined in a .cpp file.
QTEST_GUILESS_MAIN(TestExamDayRecords)
#include "tst_exam_day_records.moc"
