/*
 * Checks how writing tasks and their corrections are read from JSON, written back, printed,
 * compared and hashed. Tasks have one tolerant reader, which replaces unusable values with
 * defaults. Corrections have two: fromJson for the stored form, which fails on wrong types, and
 * the payload mapper, which accepts other spellings and drops what it cannot use. Most tests are
 * tables of small JSON texts in single quotes that pass through the helpers jsonObject or
 * jsonValue before they reach a reader. The tests share no state, so their order does not matter.
 */
#include "features/writing/domain/entities/writing_correction_result.h"
#include "features/writing/domain/entities/writing_exercise_payload.h"
#include "features/writing/domain/mappers/writing_correction_payload_mapper.h"
#include "features/writing/domain/mappers/writing_exercise_payload_mapper.h"

#include "../json_test_support.h"

#include <QtTest>

using namespace vesk;
using vesk::test::Failure;

namespace {

// Returns a new value on each call, so a test may change its copy. The diff fits the texts:
// without the Delete part it reads "Ich gehe morgen ins Kino.", without the Insert part "Ich gehe
// morgen in Kino." The second correction leaves both optional fields unset, which covers null in
// the written form. The designated initializers must keep the order in which the fields are
// declared.
WritingCorrectionResult sampleCorrection()
{
    return WritingCorrectionResult{
        .attemptId = QStringLiteral("a1"),
        .exerciseId = QStringLiteral("w1"),
        .status = QStringLiteral("completed"),
        .score = 84,
        .feedback = QStringLiteral("Gut gemacht."),
        .originalText = QStringLiteral("Ich gehe morgen in Kino."),
        .correctedText = QStringLiteral("Ich gehe morgen ins Kino."),
        .diff
        = {{WritingDiffOp::Equal, QStringLiteral("Ich gehe morgen ")}, {WritingDiffOp::Delete, QStringLiteral("in")},
            {WritingDiffOp::Insert, QStringLiteral("ins")}, {WritingDiffOp::Equal, QStringLiteral(" Kino.")}},
        .corrections
        = {{QStringLiteral("in"), QStringLiteral("ins"), QStringLiteral("in + das"), QStringLiteral("grammar")},
            {QStringLiteral("x"), QStringLiteral("y"), std::nullopt, std::nullopt}},
        .durationSeconds = 900,
        .pointsAddressed = 4,
    };
}

} // namespace

// Qt Test runs each slot once per row of the slot with the same name plus "_data". A column name
// must match the name used in QFETCH or QTEST exactly, since it is looked up as text at run time.
class TestWritingRecords : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // An empty object must give the same record as a default-constructed one. The mapper's
    // fallbacks and the record's own defaults therefore have to change together.
    void taskDefaults()
    {
        const WritingExercisePayload payload = WritingExercisePayloadMapper::fromJson({});
        QCOMPARE(payload, WritingExercisePayload{});
        QCOMPARE(payload.part, 0);
        QCOMPARE(payload.prepDurationSeconds, 120);
        QCOMPARE(payload.writingDurationMinutes, 30);
        QCOMPARE(payload.registerChecklist,
            (QStringList{QStringLiteral("Betreff"), QStringLiteral("Anrede"), QStringLiteral("Einleitung"),
                QStringLiteral("Schluss")}));
        QVERIFY(!payload.stimulus);
        QVERIFY(payload.bulletPoints.isEmpty());
    }

    // Each row sets one or two keys and expects the defaults elsewhere: part 0, 120 seconds, 30
    // minutes and an empty task type.
    void taskValues_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<int>("part");
        QTest::addColumn<int>("prepSeconds");
        QTest::addColumn<int>("writingMinutes");
        QTest::addColumn<QString>("taskType");
        QTest::newRow("part as text") << QByteArray("{'part': '2'}") << 2 << 120 << 30 << QString();
        // The fraction is cut off, not rounded: 2.9 gives 2.
        QTest::newRow("part truncated") << QByteArray("{'part': 2.9}") << 2 << 120 << 30 << QString();
        QTest::newRow("part a word") << QByteArray("{'part': 'zwei'}") << 0 << 120 << 30 << QString();
        // A boolean is not taken as a number, so true gives the default 0 and not 1.
        QTest::newRow("part a boolean") << QByteArray("{'part': true}") << 0 << 120 << 30 << QString();
        // Zero is a value of its own and must not be mistaken for a missing one, which would bring
        // back 120 and 30.
        QTest::newRow("zero durations stay")
            << QByteArray("{'prepDurationSeconds': 0, 'writingDurationMinutes': 0}") << 0 << 0 << 0 << QString();
        // No lower limit is applied in reading; -5 arrives as it is.
        QTest::newRow("negative stays") << QByteArray("{'prepDurationSeconds': -5}") << 0 << -5 << 30 << QString();
        // Both spellings of a key are read, and digits in a text count as a number: '90' gives 90.
        QTest::newRow("snake-case durations")
            << QByteArray("{'prep_duration_seconds': '90', 'writing_duration_minutes': 45}") << 0 << 90 << 45
            << QString();
        QTest::newRow("duration a word") << QByteArray("{'prepDurationSeconds': 'lang'}") << 0 << 120 << 30
                                         << QString();
        // A null under the camel-case key counts as absent, so the snake-case key is tried next.
        // In the row below both hold a text and the camel-case one is used.
        QTest::newRow("null camel-case falls back")
            << QByteArray("{'taskType': null, 'task_type': 'email'}") << 0 << 120 << 30 << QStringLiteral("email");
        QTest::newRow("camel-case wins") << QByteArray("{'taskType': 'brief', 'task_type': 'email'}") << 0 << 120 << 30
                                         << QStringLiteral("brief");
        // Text fields turn numbers and booleans into text, where number fields refuse booleans.
        QTest::newRow("number as text") << QByteArray("{'taskType': 3}") << 0 << 120 << 30 << QStringLiteral("3");
        QTest::newRow("boolean as text") << QByteArray("{'taskType': true}") << 0 << 120 << 30
                                         << QStringLiteral("true");
    }
    void taskValues()
    {
        QFETCH(QByteArray, json);
        const auto payload = WritingExercisePayloadMapper::fromJson(test::jsonObject(json.constData()));
        // QTEST compares the value with the current row's column of that name, so the expected
        // values need no QFETCH.
        QTEST(payload.part, "part");
        QTEST(payload.prepDurationSeconds, "prepSeconds");
        QTEST(payload.writingDurationMinutes, "writingMinutes");
        QTEST(payload.taskType, "taskType");
    }

    // Lists follow two rules: bullet points may be empty, whereas a checklist that is empty or not
    // a list is replaced by the four default entries.
    void taskLists_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QStringList>("bulletPoints");
        QTest::addColumn<QStringList>("checklist");
        const QStringList defaults{QStringLiteral("Betreff"), QStringLiteral("Anrede"), QStringLiteral("Einleitung"),
            QStringLiteral("Schluss")};
        // Elements are converted and not dropped, so the positions stay: null becomes the text
        // "null" and 3 becomes "3".
        QTest::newRow("mixed elements") << QByteArray("{'bulletPoints': ['Ort', null, 3]}")
                                        << QStringList{QStringLiteral("Ort"), QStringLiteral("null"),
                                               QStringLiteral("3")}
                                        << defaults;
        QTest::newRow("snake-case list") << QByteArray("{'bullet_points': ['a']}") << QStringList{QStringLiteral("a")}
                                         << defaults;
        // The empty list is expected to give the defaults, so this record cannot carry an empty
        // checklist through a read.
        QTest::newRow("empty checklist") << QByteArray("{'registerChecklist': []}") << QStringList() << defaults;
        QTest::newRow("checklist not a list")
            << QByteArray("{'register_checklist': 'Betreff'}") << QStringList() << defaults;
        // One entry is enough to replace the defaults completely; the two are not merged.
        QTest::newRow("one-item checklist")
            << QByteArray("{'registerChecklist': ['Gruß']}") << QStringList() << QStringList{QStringLiteral("Gruß")};
    }
    void taskLists()
    {
        QFETCH(QByteArray, json);
        const auto payload = WritingExercisePayloadMapper::fromJson(test::jsonObject(json.constData()));
        QTEST(payload.bulletPoints, "bulletPoints");
        QTEST(payload.registerChecklist, "checklist");
    }

    // A stimulus that is not an object is left out as a whole. Inside an object each field stands
    // alone: the number 5 as contact gives no contact, yet heading, features and call to action
    // are kept.
    void stimulus()
    {
        QVERIFY(!WritingExercisePayloadMapper::fromJson(test::jsonObject("{'stimulus': 'Brief'}")).stimulus);
        const auto payload = WritingExercisePayloadMapper::fromJson(
            test::jsonObject("{'stimulus': {'heading': 'Einladung', 'features': ['a', 1], 'call_to_action': 'Antworten "
                             "Sie!', 'contact': 5}}"));
        // Checked before the fields are read, because -> on an empty optional is undefined
        // behaviour; QVERIFY leaves the function when it fails.
        QVERIFY(payload.stimulus);
        QCOMPARE(payload.stimulus->heading, QStringLiteral("Einladung"));
        QCOMPARE(payload.stimulus->features, (QStringList{QStringLiteral("a"), QStringLiteral("1")}));
        QCOMPARE(payload.stimulus->callToAction, QStringLiteral("Antworten Sie!"));
        QVERIFY(!payload.stimulus->contact);
        const auto withContact = WritingExercisePayloadMapper::fromJson(
            test::jsonObject("{'stimulus': {'contact': {'name': 'Frau Berg', 'lines': ['Tel. 123']}}}"));
        // Compares an optional with a plain contact, so an absent contact would fail here as well.
        QCOMPARE(withContact.stimulus->contact,
            (WritingStimulusContact{QStringLiteral("Frau Berg"), {QStringLiteral("Tel. 123")}}));
    }

    // The "full" row gives every field a value other than its default, so a field lost in writing
    // or reading shows up as a difference.
    void taskRoundTrip_data()
    {
        QTest::addColumn<WritingExercisePayload>("payload");
        QTest::newRow("defaults") << WritingExercisePayload{};
        WritingExercisePayload full;
        full.id = QStringLiteral("w1");
        full.part = 1;
        full.title = QStringLiteral("E-Mail");
        full.subtitle = QStringLiteral("Schreiben Sie eine E-Mail.");
        full.taskType = QStringLiteral("email");
        full.intro = QStringLiteral("Ihre Freundin hat geschrieben.");
        full.stimulus = WritingStimulus{QStringLiteral("Hallo"), QStringLiteral("Kommst du?"),
            {QStringLiteral("Samstag")}, QStringLiteral("Antworte!"),
            WritingStimulusContact{QStringLiteral("Lea"), {QStringLiteral("lea@example.org")}}};
        full.taskInstructions = QStringLiteral("Antworten Sie.");
        full.bulletPoints = {QStringLiteral("Dank"), QStringLiteral("Absage")};
        full.closingReminder = QStringLiteral("Vergessen Sie den Gruß nicht.");
        // Zero again, because a writer or reader that treated it as missing would return 120.
        full.prepDurationSeconds = 0;
        full.writingDurationMinutes = 20;
        full.registerChecklist = {QStringLiteral("Anrede")};
        QTest::newRow("full") << full;
        // Starts as a copy of the full task, so the row differs from the one above only in the
        // absent contact inside a present stimulus.
        WritingExercisePayload noContact = full;
        noContact.stimulus->contact.reset();
        QTest::newRow("stimulus without contact") << noContact;
    }
    // A task must survive toJson and fromJson unchanged. The 13 keys are one per field and are
    // expected in every row, so an absent stimulus still takes up a key.
    void taskRoundTrip()
    {
        QFETCH(WritingExercisePayload, payload);
        const QJsonObject json = payload.toJson();
        QCOMPARE(json.size(), 13);
        QCOMPARE(WritingExercisePayloadMapper::fromJson(test::throughText(json)), payload);
    }

    // QJsonObject::value returns an undefined value for a missing key, and isNull() is false for
    // that. The check therefore proves that the key is there and holds null. Only the camel-case
    // spelling is written, although both are read.
    void taskWritesNullStimulus()
    {
        const QJsonObject json = WritingExercisePayload{}.toJson();
        QVERIFY(json.value(QStringLiteral("stimulus")).isNull());
        QVERIFY(!json.contains(QStringLiteral("task_type")));
    }

    // The empty result covers all optional fields as null, the sample covers them filled.
    void correctionRoundTrip_data()
    {
        QTest::addColumn<WritingCorrectionResult>("result");
        QTest::newRow("empty") << WritingCorrectionResult{};
        QTest::newRow("full") << sampleCorrection();
    }
    void correctionRoundTrip()
    {
        QFETCH(WritingCorrectionResult, result);
        const QJsonObject json = result.toJson();
        // One key per field, 11 in both rows; unset optional fields are written too and not left
        // out.
        QCOMPARE(json.size(), 11);
        QCOMPARE(WritingCorrectionResult::fromJson(test::throughText(json)), result);
    }

    // Index 1 is the Delete part in the diff and, in the corrections, the item without explanation
    // and error type. It shows that operations are written in lower case and that unset fields
    // inside an item become null.
    void correctionWriterShape()
    {
        const QJsonObject json = sampleCorrection().toJson();
        QCOMPARE(json.value(QStringLiteral("diff")).toArray().at(1).toObject(),
            test::jsonObject("{'op': 'delete', 'text': 'in'}"));
        QCOMPARE(json.value(QStringLiteral("corrections")).toArray().at(1).toObject(),
            test::jsonObject("{'original': 'x', 'corrected': 'y', 'explanation': null, 'errorType': null}"));
        const QJsonObject empty = WritingCorrectionResult{}.toJson();
        QVERIFY(empty.value(QStringLiteral("score")).isNull());
        QVERIFY(empty.value(QStringLiteral("feedback")).isNull());
    }

    // Null and missing keys are accepted, while a value of the wrong type fails the whole read.
    // This is stricter than the payload mapper, which takes the score '84' as 84.
    void correctionStoredFormReads_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<Failure>("failure");
        QTest::newRow("nulls") << QByteArray("{'attemptId': null, 'score': null, 'diff': null, 'corrections': null}")
                               << Failure::None;
        QTest::newRow("fractional score") << QByteArray("{'score': 84.6}") << Failure::None;
        QTest::newRow("null op and text") << QByteArray("{'diff': [{'op': null, 'text': null}]}") << Failure::None;
        // An operation must match one of the lower-case names exactly. Both an unknown name and
        // "Insert" with a capital fail, whereas null passes.
        QTest::newRow("unknown op") << QByteArray("{'diff': [{'op': 'replace', 'text': 'x'}]}") << Failure::Json;
        QTest::newRow("op in capitals") << QByteArray("{'diff': [{'op': 'Insert'}]}") << Failure::Json;
        QTest::newRow("score as text") << QByteArray("{'score': '84'}") << Failure::Json;
        QTest::newRow("status as number") << QByteArray("{'status': 1}") << Failure::Json;
        QTest::newRow("diff not a list") << QByteArray("{'diff': {}}") << Failure::Json;
        QTest::newRow("correction not an object") << QByteArray("{'corrections': ['x']}") << Failure::Json;
        // Proves that the key is ignored: a number in a text field would fail, as the status row
        // shows, so reading attempt_id here could not end without a failure.
        QTest::newRow("snake-case not read") << QByteArray("{'attempt_id': 5}") << Failure::None;
    }
    // The read runs inside a lambda so that outcomeOf can report how it ended; Failure::None
    // stands for a read that went through.
    void correctionStoredFormReads()
    {
        QFETCH(QByteArray, json);
        QFETCH(Failure, failure);
        const QJsonObject object = test::jsonObject(json.constData());
        QCOMPARE(test::outcomeOf([&] { return WritingCorrectionResult::fromJson(object); }).failure, failure);
    }

    // Shows what the accepted rows turn into: 84.6 is cut to 84, a null operation becomes Equal
    // with an empty text, and an item whose original is null equals a default one. The snake-case
    // attempt id leaves attemptId empty.
    void correctionStoredFormValues()
    {
        const auto result = WritingCorrectionResult::fromJson(
            test::jsonObject("{'score': 84.6, 'diff': [{'op': null, 'text': null}], 'corrections': [{'original': "
                             "null}], 'attempt_id': 'x'}"));
        QCOMPARE(result.score, std::optional<int>(84));
        QCOMPARE(result.diff, (QList<WritingCorrectionDiffPart>{{WritingDiffOp::Equal, QString()}}));
        QCOMPARE(result.corrections, QList<WritingCorrectionItem>{WritingCorrectionItem{}});
        QCOMPARE(result.attemptId, QString());
    }

    // The mapper takes any JSON value and does not fail on these. A payload that is not an object
    // gives an empty result.
    void payloadMapper_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QString>("attemptId");
        QTest::addColumn<QString>("status");
        // An int column cannot say "none", so -1 takes that place; the test maps a missing score
        // to it with value_or(-1).
        QTest::addColumn<int>("score"); // -1: none
        QTest::newRow("not an object") << QByteArray("[1]") << QString() << QString() << -1;
        QTest::newRow("text") << QByteArray("'x'") << QString() << QString() << -1;
        QTest::newRow("null") << QByteArray("null") << QString() << QString() << -1;
        // Without a status, a usable score makes the result "completed". The rows without a score
        // keep an empty status.
        QTest::newRow("id and score") << QByteArray("{'id': 'a7', 'score': 70}") << QStringLiteral("a7")
                                      << QStringLiteral("completed") << 70;
        // An empty attemptId counts as missing, so the search goes on to id. In the next row
        // attempt_id is found first, which gives the order attemptId, attempt_id, id.
        QTest::newRow("empty attemptId uses id")
            << QByteArray("{'attemptId': '', 'id': 'a7'}") << QStringLiteral("a7") << QString() << -1;
        QTest::newRow("snake-case attempt id wins over id")
            << QByteArray("{'attempt_id': 'a8', 'id': 'a7'}") << QStringLiteral("a8") << QString() << -1;
        // A status that was sent is kept even next to a score; "completed" only fills a gap.
        QTest::newRow("explicit status stays")
            << QByteArray("{'status': 'pending', 'score': 70}") << QString() << QStringLiteral("pending") << 70;
        QTest::newRow("score as text") << QByteArray("{'score': '84'}") << QString() << QStringLiteral("completed")
                                       << 84;
        QTest::newRow("score truncated") << QByteArray("{'score': 84.6}") << QString() << QStringLiteral("completed")
                                         << 84;
        // A word gives no score, and so no "completed" either: the status depends on the converted
        // score and not on the presence of the key.
        QTest::newRow("score a word") << QByteArray("{'score': 'gut'}") << QString() << QString() << -1;
    }
    // Uses jsonValue and not jsonObject because some rows are a list, a text or null.
    void payloadMapper()
    {
        QFETCH(QByteArray, json);
        const auto result = WritingCorrectionPayloadMapper::fromPayload(test::jsonValue(json.constData()));
        QTEST(result.attemptId, "attemptId");
        QTEST(result.status, "status");
        QTEST(result.score.value_or(-1), "score");
    }

    // Covers the optional texts, the numbers and the two lists in one payload, beginning with a
    // null value, which must not count as completed.
    void payloadMapperTextsAndLists()
    {
        QVERIFY(!WritingCorrectionPayloadMapper::fromPayload(QJsonValue()).isCompletedStatus());
        const auto result = WritingCorrectionPayloadMapper::fromPayload(
            test::jsonValue("{'feedback': '', 'original_text': '  ', 'corrected_text': 'Text', 'duration_seconds': "
                            "'60', 'points_addressed': 4.2,"
                            " 'diff': [{'op': 'equal', 'text': 'a'}, {'op': 'Equal', 'text': 'b'}, {'text': 'c'}, 'd', "
                            "{'op': 'insert', 'text': 'e'}, {'op': ''}],"
                            " 'corrections': [{'original': 'o', 'error_type': 'spelling', 'explanation': ''}, 3]}"));
        // An empty text becomes "not set", but two blanks are kept as they came; only the empty
        // string is treated as missing.
        QVERIFY(!result.feedback);
        QCOMPARE(result.originalText, std::optional<QString>(QStringLiteral("  ")));
        QCOMPARE(result.durationSeconds, std::optional<int>(60));
        QCOMPARE(result.pointsAddressed, std::optional<int>(4));
        // Of six diff entries two remain, 'a' and 'e'. "Equal" with a capital, the entry without
        // op, the plain text 'd' and the empty op are each skipped without affecting their
        // neighbours.
        QCOMPARE(result.diff,
            (QList<WritingCorrectionDiffPart>{
                {WritingDiffOp::Equal, QStringLiteral("a")}, {WritingDiffOp::Insert, QStringLiteral("e")}}));
        // The missing corrected text becomes an empty string and the empty explanation becomes
        // unset. The number 3 in the list is dropped, so one item is left.
        QCOMPARE(result.corrections,
            (QList<WritingCorrectionItem>{{QStringLiteral("o"), QString(), std::nullopt, QStringLiteral("spelling")}}));
        QVERIFY(result.hasTrackChanges());
    }

    // Changes one copy step by step. With blanks as corrected text both sections are off, although
    // the diff still has its four parts. With the diff cleared and the text "x", the corrected
    // text section is on and the track changes are off, so track changes need diff parts as well
    // as a text that is not blank.
    void derivedValues()
    {
        WritingCorrectionResult result = sampleCorrection();
        QVERIFY(result.isCompletedStatus());
        QVERIFY(result.hasCorrectionsDetail());
        result.correctedText = QStringLiteral("   ");
        QVERIFY(!result.hasTrackChanges());
        QVERIFY(!result.hasCorrectedTextSection());
        result.diff.clear();
        result.correctedText = QStringLiteral("x");
        QVERIFY(result.hasCorrectedTextSection());
        QVERIFY(!result.hasTrackChanges());
    }

    // The text forms name the record, then every field in order; lists and nested records inline.
    void textForms_data()
    {
        // The text is produced while the rows are built, so the test function only compares two
        // strings and one table can hold several record types.
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        WritingExercisePayload payload;
        payload.id = QStringLiteral("t1");
        payload.part = 1;
        payload.bulletPoints = {QStringLiteral("a"), QStringLiteral("b")};
        payload.stimulus = WritingStimulus{QStringLiteral("H"), QStringLiteral("B"), {QStringLiteral("f")},
            QStringLiteral("C"), WritingStimulusContact{QStringLiteral("Lena"), {QStringLiteral("Weg 1")}}};
        // An empty text leaves nothing after the colon, as in "title: , subtitle: ", and fields
        // that were not set appear with their defaults, here 120, 30 and the four checklist
        // entries.
        QTest::newRow("payload")
            << payload.toString()
            << QStringLiteral("WritingExercisePayload(id: t1, part: 1, title: , subtitle: , taskType: , intro: , "
                              "stimulus: WritingStimulus(heading: H, body: B, features: [f], callToAction: C, "
                              "contact: WritingStimulusContact(name: Lena, lines: [Weg 1])), taskInstructions: , "
                              "bulletPoints: [a, b], closingReminder: , prepDurationSeconds: 120, "
                              "writingDurationMinutes: 30, registerChecklist: [Betreff, Anrede, Einleitung, Schluss])");
        // An absent optional prints as null, which keeps it apart from an empty text.
        QTest::newRow("stimulus without contact")
            << WritingStimulus{}.toString()
            << QStringLiteral("WritingStimulus(heading: , body: , features: [], callToAction: , contact: null)");
        QTest::newRow("diff op") << writingDiffOpText(WritingDiffOp::Delete) << QStringLiteral("WritingDiffOp.delete");
        QTest::newRow("diff part") << WritingCorrectionDiffPart{WritingDiffOp::Insert, QStringLiteral("e")}.toString()
                                   << QStringLiteral("WritingCorrectionDiffPart(op: WritingDiffOp.insert, text: e)");
        QTest::newRow("item")
            << WritingCorrectionItem{QStringLiteral("o"), QStringLiteral("c"), std::nullopt, QStringLiteral("spelling")}
                   .toString()
            << QStringLiteral(
                   "WritingCorrectionItem(original: o, corrected: c, explanation: null, errorType: spelling)");
        WritingCorrectionResult result;
        result.attemptId = QStringLiteral("a1");
        result.status = QStringLiteral("completed");
        result.score = 84;
        result.diff = {WritingCorrectionDiffPart{WritingDiffOp::Equal, QStringLiteral("x")}};
        // Diff parts are printed in their own text form inside the brackets, so a change to that
        // form changes this expectation too.
        QTest::newRow("result") << result.toString()
                                << QStringLiteral(
                                       "WritingCorrectionResult(attemptId: a1, exerciseId: , status: completed, "
                                       "score: 84, feedback: null, originalText: null, correctedText: null, "
                                       "diff: [WritingCorrectionDiffPart(op: WritingDiffOp.equal, text: x)], "
                                       "corrections: [], durationSeconds: null, pointsAddressed: null)");
    }
    void textForms()
    {
        QFETCH(QString, text);
        QFETCH(QString, expected);
        QCOMPARE(text, expected);
    }

    // Equal records hash alike, so they can key hashes and sets; a changed field changes the hash.
    void hashesFollowEquality()
    {
        const WritingCorrectionResult result = sampleCorrection();
        WritingCorrectionResult copy = result;
        QCOMPARE(qHash(copy), qHash(result));
        copy.diff.append(WritingCorrectionDiffPart{WritingDiffOp::Insert, QStringLiteral("!")});
        // Unequal records may share a hash in general. For these values a difference is expected,
        // which shows that the diff list takes part in the hash.
        QVERIFY(qHash(copy) != qHash(result));
        WritingExercisePayload payload;
        WritingExercisePayload other = payload;
        QCOMPARE(qHash(other), qHash(payload));
        // The added stimulus has only default fields, so the hash must tell a present but empty
        // stimulus from an absent one.
        other.stimulus = WritingStimulus{};
        QVERIFY(qHash(other) != qHash(payload));
        // Two equal items collapse into one entry, which needs both qHash and operator== to agree.
        const QSet<WritingCorrectionItem> items{WritingCorrectionItem{QStringLiteral("o"), {}, {}, {}},
            WritingCorrectionItem{QStringLiteral("o"), {}, {}, {}}};
        QCOMPARE(items.size(), 1);
    }
};

// Runs the tests with a QCoreApplication and no GUI, which is enough because the records are plain
// data.
QTEST_GUILESS_MAIN(TestWritingRecords)
#include "tst_writing_records.moc"
