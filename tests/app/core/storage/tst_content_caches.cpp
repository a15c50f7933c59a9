/*
 * Checks the JSON caches that keep exercises, tips and writing corrections as text in a
 * preferences store, together with the JSON readers those caches stand on. The store tests either
 * plant a text under a literal key or save through a store, then compare what the store reads back
 * with what the text holds. Stored order is checked on the raw text, because QJsonObject sorts its
 * keys and would hide it. Damaged texts must read as nothing or lose just the damaged part,
 * depending on the store. The correction tests also involve a worker thread, so they wait for it
 * and deliver its posted result before comparing.
 */
#include "core/storage/json_spans.h"
#include "core/storage/local_store_support.h"
#include "core/storage/ordered_json_object.h"
#include "features/listening/data/local/listening_exercise_local_storage.h"
#include "features/listening/data/local/listening_teils_local_storage.h"
#include "features/modelltests/data/local/modelltests_local_storage.h"
#include "features/prep_tips/data/local/prep_tips_local_storage.h"
#include "features/reading/data/local/reading_exercise_local_storage.h"
#include "features/speaking/data/local/speaking_teils_local_storage.h"
#include "features/sprachbausteine/data/local/sprachbausteine_exercise_local_storage.h"
#include "features/writing/data/local/writing_correction_local_storage.h"
#include "features/writing/data/local/writing_exercise_local_storage.h"
#include "features/writing/data/local/writing_teils_local_storage.h"

#include "support/fake_preferences.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonParseError>
#include <QTest>
#include <QThreadPool>

#include <deque>
#include <utility>

using namespace vesk;

namespace {

// Stored texts are written with single quotes so that the test needs no escapes.
QString stored(const char *singleQuoted)
{
    // Swaps every single quote for a double one, so {'a':1} becomes {"a":1}. A backslash before a
    // single quote turns into a JSON escape for a double quote, which means a text passed here
    // cannot contain an apostrophe as content.
    return QString::fromUtf8(singleQuoted).replace(QLatin1Char('\''), QLatin1Char('"'));
}

// The member keys of a stored object in the order written on disk.
QStringList keyOrder(const test::FakePreferences &preferences, const QString &key)
{
    // A missing entry is turned into an empty text, which parseObject refuses, so an absent key
    // and an entry that is no object both give an empty list here.
    QStringList keys;
    const auto members = ordered_json::parseObject(preferences.getString(key).value_or(QString()).toUtf8());
    if (members) {
        for (const auto &member : *members)
            keys.append(member.key);
    }
    return keys;
}

// The revision goes into two fields, so payloads made from "m1" and "m2" differ in contentRevision
// and in audioId ("audio-m1", "audio-m2"). A store that mixes up two entries therefore fails the
// equality checks.
ListeningExercisePayload listeningPayload(const QString &revision)
{
    ListeningExercisePayload payload;
    payload.contentRevision = revision;
    payload.audioId = QStringLiteral("audio-") + revision;
    payload.durationMinutes = 12;
    payload.playsAllowed = 2;
    return payload;
}

// The member keys, in stored order, of the object at `path` (member names, or array indexes)
// in the stored text of `key`.
QStringList keysAt(const test::FakePreferences &preferences, const QString &key, const QStringList &path)
{
    // Holds the raw text of the value reached so far. Each step cuts out the text of one nested
    // value instead of decoding it, which keeps the written order at every depth. The path "1:2",
    // "questions", "0" goes from the map to one payload, to its question list, to the first
    // question.
    QByteArray json = preferences.getString(key).value_or(QString()).toUtf8();
    for (const auto &step : path) {
        if (const auto members = ordered_json::parseObject(json)) {
            const auto *member = ordered_json::find(*members, step);
            // A member that is not there leaves an empty text, which neither parser takes, so the
            // walk ends in an empty key list and the comparison fails instead of the program.
            json = member ? member->json : QByteArray();
        } else if (const auto elements = ordered_json::parseArray(json)) {
            // The step is read as a number here, so array positions are given as text in the path:
            // "0" is the first element.
            json = elements->value(step.toInt());
        } else {
            // Reached when a path step is left but the value is neither an object nor an array,
            // such as a number or the empty text of a missing member.
            return {};
        }
    }
    QStringList keys;
    if (const auto members = ordered_json::parseObject(json)) {
        for (const auto &member : *members)
            keys.append(member.key);
    }
    return keys;
}

// The attempt id and the score vary between calls while the other fields stay the same. Tests give
// each attempt its own score, so a correction returned for the wrong attempt is noticed. The
// remaining fields keep their defaults and must survive a round trip as such.
WritingCorrectionResult correction(const QString &attemptId, int score)
{
    WritingCorrectionResult result;
    result.attemptId = attemptId;
    result.exerciseId = QStringLiteral("teil-1");
    result.status = QStringLiteral("completed");
    result.score = score;
    result.feedback = QStringLiteral("Gut");
    return result;
}

} // namespace

// Qt Test runs each private slot as a test, except that a slot ending in _data fills the rows for
// the slot of the same name, which then runs once per row. The class has no fields, so a test
// cannot lean on what an earlier one stored.
class TestContentCaches : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The reader and writer under the stores that keep their maps in insertion order.
    // Records whose stored form has a fixed member order are written in it, nested ones too.
    void recordsKeepTheirMemberOrder_data()
    {
        QTest::addColumn<QString>("key");
        // The way from the entry's own value down to the record under test, as keysAt walks it. An
        // empty path means the entry itself is the record.
        QTest::addColumn<QStringList>("path");
        QTest::addColumn<QStringList>("expected");
        // The listening and the writing Teile are both saved from an ExerciseType, so they share
        // one expected order. The test sets just the id, which means unset fields must be written
        // too. None of the expected lists in these rows is alphabetical, the order QJsonObject
        // would give, so a record written through QJsonObject fails its row.
        const QStringList exerciseType{
            "id", "title", "subtitle", "prompt", "imagePath", "progress", "part", "durationMinutes", "playsAllowed"};
        QTest::newRow("listening Teil") << "vesk_listening_teils_v1" << QStringList{"0"} << exerciseType;
        QTest::newRow("writing Teil") << "vesk_writing_teils_v4" << QStringList{"0"} << exerciseType;
        QTest::newRow("speaking Teil") << "vesk_speaking_teils_v1" << QStringList{"0"}
                                       << QStringList{"id", "title", "subtitle", "imagePath", "progress", "part",
                                              "durationMinutes", "topicTitle", "topicDescription", "examImagePath",
                                              "topicPoints", "prepDurationSeconds"};
        // The map key joins the number passed last to savePayload with the id passed first:
        // savePayload("2", listening, 1) is stored under "1:2".
        QTest::newRow("listening payload")
            << "vesk_listening_exercises_v1" << QStringList{"1:2"}
            << QStringList{"contentRevision", "audioId", "imagePath", "durationMinutes", "playsAllowed", "questions"};
        QTest::newRow("listening question") << "vesk_listening_exercises_v1" << QStringList{"1:2", "questions", "0"}
                                            << QStringList{"id", "prompt", "options"};
        // Each writing payload has an entry of its own, so the path is empty. The key ends in the
        // model test and then the id: savePayload("1", writing, 2) writes the entry ending in
        // "_2_1".
        QTest::newRow("writing payload") << "vesk_writing_exercise_payload_v1_2_1" << QStringList{}
                                         << QStringList{"id", "part", "title", "subtitle", "taskType", "intro",
                                                "stimulus", "taskInstructions", "bulletPoints", "closingReminder",
                                                "prepDurationSeconds", "writingDurationMinutes", "registerChecklist"};
        QTest::newRow("writing stimulus") << "vesk_writing_exercise_payload_v1_2_1" << QStringList{"stimulus"}
                                          << QStringList{"heading", "body", "features", "callToAction", "contact"};
        QTest::newRow("writing contact") << "vesk_writing_exercise_payload_v1_2_1" << QStringList{"stimulus", "contact"}
                                         << QStringList{"name", "lines"};
        // Corrections lie two levels deep, first by the id of the Teil and then by the attempt:
        // saveCorrection("a", result, "1") is found at "1", "a".
        QTest::newRow("writing correction")
            << "vesk_writing_corrections_v1" << QStringList{"1", "a"}
            << QStringList{"attemptId", "exerciseId", "status", "score", "feedback", "originalText", "correctedText",
                   "diff", "corrections", "durationSeconds", "pointsAddressed"};
        QTest::newRow("correction item") << "vesk_writing_corrections_v1" << QStringList{"1", "a", "corrections", "0"}
                                         << QStringList{"original", "corrected", "explanation", "errorType"};
        // The order "teile" before "teil1" is deliberate in the expectation: sorted by character,
        // the digit would come first and the two would change places.
        QTest::newRow("reading payload") << "vesk_reading_exercise_payload_v1_1" << QStringList{}
                                         << QStringList{"contentRevision", "issuedAt", "teile", "teil1"};
        // The slot is stored flat: its id and kind come first, and the fields of the Teil follow
        // in the same object rather than in a nested one.
        QTest::newRow("reading slot") << "vesk_reading_exercise_payload_v1_1" << QStringList{"teile", "0"}
                                      << QStringList{
                                             "id", "kind", "correctMatches", "instruction", "label", "texts", "titles"};
    }

    void recordsKeepTheirMemberOrder()
    {
        QFETCH(QString, key);
        QFETCH(QStringList, path);
        QFETCH(QStringList, expected);
        // All stores are filled for every row, and the row then picks one entry and one record in
        // it. This works in one preferences store because the keys differ, so no save overwrites
        // another's entry.
        test::FakePreferences preferences;

        ExerciseType teil;
        teil.id = QStringLiteral("1");
        ListeningTeilsLocalStorage(&preferences).saveTypes({teil});
        WritingTeilsLocalStorage(&preferences).saveTypes({teil});
        SpeakingExerciseType speaking;
        speaking.id = QStringLiteral("1");
        speaking.topicTitle = QStringLiteral("Urlaub");
        speaking.topicDescription = QStringLiteral("Planen Sie eine Reise.");
        speaking.examImagePath = QStringLiteral("speaking/urlaub.png");
        speaking.topicPoints = QStringList{QStringLiteral("Wann?")};
        SpeakingTeilsLocalStorage(&preferences).saveTypes({speaking});

        // One question with one option is needed so that the path "questions", "0" ends at an
        // object. With an empty list keysAt would return no keys and the question row would fail.
        auto listening = listeningPayload(QStringLiteral("r1"));
        listening.questions = {ListeningQuestion{QStringLiteral("q1"), QStringLiteral("Wohin?"),
            {ListeningAnswerOption{QStringLiteral("a"), QStringLiteral("Berlin")}}}};
        ListeningExerciseLocalStorage(&preferences).savePayload(QStringLiteral("2"), listening, 1);

        WritingExercisePayload writing;
        writing.id = QStringLiteral("1");
        WritingStimulus stimulus;
        stimulus.heading = QStringLiteral("Einladung");
        // The contact has to be set for the stimulus to hold an object there, since the "writing
        // contact" row walks into it and reads its keys.
        stimulus.contact = WritingStimulusContact{QStringLiteral("Anna"), {QStringLiteral("Berlin")}};
        writing.stimulus = stimulus;
        WritingExerciseLocalStorage(&preferences).savePayload(QStringLiteral("1"), writing, 2);

        auto result = correction(QStringLiteral("a"), 80);
        result.diff = {WritingCorrectionDiffPart{WritingDiffOp::Insert, QStringLiteral("gern")}};
        WritingCorrectionItem item;
        item.original = QStringLiteral("ich gehe");
        item.corrected = QStringLiteral("ich gehe gern");
        // One item, added so that the path "corrections", "0" has an object to read its keys from.
        result.corrections = {item};
        WritingCorrectionLocalStorage(&preferences).saveCorrection(QStringLiteral("a"), result, QStringLiteral("1"));

        ReadingTeil1 textTitle;
        textTitle.label = QStringLiteral("Teil 1");
        ReadingExercisePayload reading;
        reading.contentRevision = QStringLiteral("r1");
        reading.teile = {ReadingTeilSlot::textTitle(QStringLiteral("1"), textTitle)};
        ReadingExerciseLocalStorage(&preferences).savePayload(reading, 1);

        QCOMPARE(keysAt(preferences, key, path), expected);
    }

    // The walk that finds where stored values lie accepts what Qt's parser accepts, and nothing
    // else: a text it takes decodes whole.
    void jsonSpansAcceptWhatQtAccepts_data()
    {
        QTest::addColumn<QString>("text");
        // The rows carry no expected outcome, because Qt's own parser decides it when the test
        // runs. They mix valid texts with near misses: trailing commas, a missing colon, leading
        // zeros, cut numbers and words, bad escapes, a raw line break inside a string, and text
        // after the end.
        const QStringList texts{"{}", "[]", " {'a' : [1, -2.5e+3, 0, true, false, null, {}, []]}\n",
            "{'k\\'\\u00e4\\/':'x\\ty'}", "{'a':1,'a':2}", "{'a':1,}", "{'a' 1}", "{'a':01}", "{'a':1.}", "{'a':-}",
            "{'a':.5}", "{'a':tru}", "{'a':'\\x'}", "{'a':'\\u12'}", "{'a':[1 2]}", "{'a':1}}", "{'a':1} x",
            "{'a':'line\nbreak'}", "{a:1}", "{'a':[}", "[1,]", "", "   ", "{'a':1e}", "{'a':-0.0E-2}"};
        for (const QString &text : texts)
            QTest::newRow(qPrintable(text)) << stored(qPrintable(text));
    }
    void jsonSpansAcceptWhatQtAccepts()
    {
        // The text arrives here already converted to double quotes; the row's name keeps the
        // single-quoted form, which is easier to read in a failure report.
        QFETCH(QString, text);
        QJsonParseError error{};
        (void)QJsonDocument::fromJson(text.toUtf8(), &error);
        const auto span = json_spans::value(text);
        // Checks acceptance in both directions: a text refused by Qt must give no span, and a text
        // accepted by Qt must give one.
        QCOMPARE(span.has_value(), error.error == QJsonParseError::NoError);
        // The member check below applies to objects alone; arrays end with the acceptance check.
        // The text is trimmed first because one row starts with a blank before its brace.
        if (span && text.trimmed().startsWith(QLatin1Char('{'))) {
            const auto members = json_spans::members(text, *span);
            QVERIFY(members);
            const auto ordered = ordered_json::parseObject(text.toUtf8());
            QVERIFY(ordered);
            // Every member the ordered reader finds must be found by the span walk with the same
            // value. For {'a':1,'a':2} the ordered reader holds a single "a" with the later value,
            // so the lookup among the spans must also lead to the 2 and not to the 1.
            for (const auto &member : *ordered) {
                const auto *found = json_spans::find(*members, member.key);
                QVERIFY(found);
                // The span counts characters of the QString, so the value is cut from the QString
                // and converted to UTF-8 afterwards. Applied to the UTF-8 bytes, the same
                // positions would be off after the first character that takes more than one byte.
                const QString value = text.sliced(found->value.start, found->value.size());
                QCOMPARE(ordered_json::parseValue(value.toUtf8()), ordered_json::parseValue(member.json));
            }
        }
    }

    void orderedObjects_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("keys");
        // The string '}' inside the nested array is there to catch a reader that counts braces
        // without noticing strings: it would end the object too early and miss "c".
        QTest::newRow("written order, not sorted")
            << stored("{'b':1,'a':{'z':[1,'}'],'y':null},'c':'x'}") << QStringList{"b", "a", "c"};
        // The expected key is the decoded one, k"1, while the stored text has a backslash before
        // the quote. The value 'v,}' holds a comma and a brace that must not end the member.
        QTest::newRow("blanks and escapes")
            << stored(" { 'k\\'1' : 'v,}' ,\n 'k2' : [ ] } ") << QStringList{"k\"1", "k2"};
        // For {'a':1,'b':2,'a':3} the order is a, b: a repeated key does not move to the end and
        // is not listed twice.
        QTest::newRow("repeated key keeps its first place") << stored("{'a':1,'b':2,'a':3}") << QStringList{"a", "b"};
        QTest::newRow("empty object") << stored("{}") << QStringList{};
    }
    void orderedObjects()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, keys);
        const auto members = ordered_json::parseObject(text.toUtf8());
        QVERIFY(members);
        QStringList read;
        for (const auto &member : *members)
            read.append(member.key);
        QCOMPARE(read, keys);
        // Written back, the text decodes to the same members in the same order.
        const auto again = ordered_json::parseObject(ordered_json::objectText(*members));
        QVERIFY(again);
        QCOMPARE(again->size(), members->size());
        // Keys are compared position by position, since the order is what matters here. Values are
        // compared after decoding, so a different way of writing the same value does not count as
        // a difference.
        for (qsizetype i = 0; i < members->size(); ++i) {
            QCOMPARE(again->at(i).key, members->at(i).key);
            QCOMPARE(ordered_json::parseValue(again->at(i).json), ordered_json::parseValue(members->at(i).json));
        }
        // The reader that also hands out the values, from the same one parse: the same members,
        // each value the one its text holds.
        const auto parsed = ordered_json::parseObjectMembers(text.toUtf8());
        QVERIFY(parsed);
        QCOMPARE(parsed->size(), members->size());
        for (qsizetype i = 0; i < parsed->size(); ++i) {
            QCOMPARE(parsed->at(i).key, members->at(i).key);
            QCOMPARE(parsed->at(i).json, members->at(i).json);
            // parseValue returns an optional, so the value is wrapped to match. A member text that
            // does not decode would give an empty optional and fail the comparison.
            QCOMPARE(std::optional(parsed->at(i).value), ordered_json::parseValue(parsed->at(i).json));
        }
    }

    void orderedArrays_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("elements"); // empty row name: refused
        // Needed beside the elements because an empty list alone is ambiguous: "[]" must read as a
        // list without elements, while {'a':1} must be refused, and both rows expect no elements.
        QTest::addColumn<bool>("valid");
        // Blanks around an element are dropped, while those inside it stay: " 1 " comes out as
        // "1", but the object keeps the blank after its comma. The bracket and the comma inside
        // strings must not split or close anything.
        QTest::newRow("each as written") << stored(" [ 1 , {'b':1, 'a':[2,']']},'x,y' ,null,[]]")
                                         << QStringList{"1", stored("{'b':1, 'a':[2,']']}"), stored("'x,y'"),
                                                QStringLiteral("null"), QStringLiteral("[]")}
                                         << true;
        QTest::newRow("escapes") << stored("['a\\'b','\\\\']") << QStringList{stored("'a\\'b'"), stored("'\\\\'")}
                                 << true;
        QTest::newRow("empty") << QStringLiteral("[]") << QStringList{} << true;
        QTest::newRow("an object") << stored("{'a':1}") << QStringList{} << false;
        QTest::newRow("not JSON") << stored("[1,") << QStringList{} << false;
        // A complete array followed by more text is refused as a whole; the reader must not stop
        // content after the first one.
        QTest::newRow("two arrays") << QStringLiteral("[1] [2]") << QStringList{} << false;
    }
    void orderedArrays()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, elements);
        QFETCH(bool, valid);
        const auto parsed = ordered_json::parseArrayElements(text.toUtf8());
        const auto plain = ordered_json::parseArray(text.toUtf8());
        QCOMPARE(parsed.has_value(), valid);
        QCOMPARE(plain.has_value(), valid);
        // For a refused text both optionals are empty, so the checks below, which dereference
        // them, must not be reached.
        if (!valid)
            return;
        QStringList texts;
        for (const auto &element : *parsed) {
            texts.append(QString::fromUtf8(element.json));
            QCOMPARE(std::optional(element.value), ordered_json::parseValue(element.json));
        }
        QCOMPARE(texts, elements);
        QCOMPARE(plain->size(), parsed->size());
    }

    // Any stored JSON value decodes, a bare scalar too; text that is not one JSON value does not.
    void storedValuesDecode_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QJsonValue>("value"); // undefined: nothing
        QTest::newRow("object with blanks") << stored(" {'a':1}\n") << QJsonValue(QJsonObject{{"a", 1}});
        QTest::newRow("array") << QStringLiteral("[1,\"x\"]") << QJsonValue(QJsonArray{1, "x"});
        QTest::newRow("number") << QStringLiteral("5") << QJsonValue(5);
        QTest::newRow("text") << stored("'Grüße'") << QJsonValue(QStringLiteral("Grüße"));
        // The text null is a stored value like others and must decode to a JSON null. That is why
        // the rows use undefined, not null, to mean that nothing is decoded.
        QTest::newRow("null") << QStringLiteral("null") << QJsonValue(QJsonValue::Null);
        QTest::newRow("empty") << QString() << QJsonValue(QJsonValue::Undefined);
        QTest::newRow("blanks") << QStringLiteral("  ") << QJsonValue(QJsonValue::Undefined);
        QTest::newRow("cut short") << stored("{'a':") << QJsonValue(QJsonValue::Undefined);
        QTest::newRow("something after the object") << stored("{'a':1} x") << QJsonValue(QJsonValue::Undefined);
        QTest::newRow("two values") << QStringLiteral("1, 2") << QJsonValue(QJsonValue::Undefined);
        QTest::newRow("two arrays") << QStringLiteral("[1][2]") << QJsonValue(QJsonValue::Undefined);
    }
    void storedValuesDecode()
    {
        QFETCH(QString, text);
        QFETCH(QJsonValue, value);
        // Translates the row's undefined into an empty optional, the form in which decode reports
        // a text it does not take.
        const auto expected = value.isUndefined() ? std::nullopt : std::optional(value);
        QCOMPARE(store_json::decode(text), expected);
        // Decoded again (the same text, kept from before) and as a copy built anew: the same.
        QCOMPARE(store_json::decode(text), expected);
        // Building the string from its characters gives it a buffer of its own. A plain copy would
        // share the buffer of the first text through QString's implicit sharing and would not test
        // a text that is equal but separate.
        QCOMPARE(store_json::decode(QString(text.constData(), text.size())), expected);
    }

    // Texts decoded before are recognised by identity, never by an address that was reused:
    // each of many texts, built one after another, decodes to its own value.
    void decodedTextsAreNotConfused()
    {
        // Each text is destroyed at the end of its pass, so the next one may well get the same
        // memory. A lookup that trusted the address alone would then answer the pass for n = 1
        // with the 0 decoded before it.
        for (int i = 0; i < 50; ++i) {
            const QString text = QStringLiteral("{\"n\":%1}").arg(i);
            QCOMPARE(store_json::decode(text)->toObject().value("n").toInt(), i);
        }
    }

    void orderedObjectsRefuseOtherValues()
    {
        // These cover a valid array, a valid number, an empty text, a member without a value and
        // an object that is never closed. The first two show that being valid JSON is not enough:
        // the value must be an object.
        for (const char *text : {"[]", "5", "", "{'a':}", "{'a':1"})
            QVERIFY2(!ordered_json::parseObject(stored(text).toUtf8()), text);
        // Completes the rule for repeated keys: the key keeps the place of its first appearance
        // but takes the value of the last, so the member at position 0 is "a" with the value 3.
        const auto repeated = ordered_json::parseObject(stored("{'a':1,'b':2,'a':3}").toUtf8());
        QCOMPARE(ordered_json::parseValue(repeated->at(0).json), QJsonValue(3));
    }

    void teilsLists_data()
    {
        QTest::addColumn<QString>("store");
        QTest::addColumn<QString>("text"); // a null text: nothing stored
        QTest::addColumn<int>("count"); // -1: reads as nothing
        // The same eight rows are added for each of the three stores, 24 in all, because the three
        // lists must treat missing and damaged texts alike. The row name starts with the store, so
        // a failure shows which one differs.
        for (const char *store : {"listening", "writing", "speaking"}) {
            const auto row = [&](const char *name, const QString &text, int count) {
                QTest::addRow("%s: %s", store, name) << QString::fromLatin1(store) << text << count;
            };
            row("absent", QString(), -1);
            // The entry exists here but holds an empty text, unlike the row before it, where
            // nothing is stored. Both must read as nothing, not as an empty list.
            row("empty text", QStringLiteral(""), -1);
            row("[] is an empty list", QStringLiteral("[]"), 0);
            row("two Teile", stored("[{'id':'1','title':'Teil 1'},{'id':'2','part':2}]"), 2);
            // A single bad element makes the whole list unreadable. The tips list follows a
            // different rule and skips such an element.
            row("one element not an object", stored("[{'id':'1'},5]"), -1);
            row("an object, not a list", stored("{'id':'1'}"), -1);
            row("a field of the wrong kind", stored("[{'id':'1','title':['x']}]"), -1);
            row("undecodable", QStringLiteral("[{"), -1);
        }
    }
    void teilsLists()
    {
        QFETCH(QString, store);
        QFETCH(QString, text);
        QFETCH(int, count);
        test::FakePreferences preferences;
        // The keys are written out here instead of being taken from the stores, so a changed key
        // or version in a store breaks this test. Changing one means that lists cached under the
        // old key are no longer found.
        const QString key = store == "listening" ? QStringLiteral("vesk_listening_teils_v1")
            : store == "writing"                 ? QStringLiteral("vesk_writing_teils_v4")
                                                 : QStringLiteral("vesk_speaking_teils_v1");
        // A null text leaves the key unset. An empty text is not null, so it is stored and covers
        // a different case.
        if (!text.isNull())
            preferences.setString(key, text);
        std::optional<qsizetype> read;
        if (store == "listening") {
            if (auto types = ListeningTeilsLocalStorage(&preferences).readTypes())
                read = types->size();
        } else if (store == "writing") {
            if (auto types = WritingTeilsLocalStorage(&preferences).readTypes())
                read = types->size();
        } else if (auto types = SpeakingTeilsLocalStorage(&preferences).readTypes()) {
            read = types->size();
        }
        // Separates the two kinds of none: with a count of -1 the store must return no list at
        // all, while with 0 it must return a list that is empty.
        QCOMPARE(read.has_value(), count >= 0);
        if (count >= 0)
            QCOMPARE(*read, count);
    }

    void teilsListsRoundTripUnderTheirKeys()
    {
        test::FakePreferences preferences;
        ExerciseType teil;
        teil.id = QStringLiteral("2");
        teil.title = QStringLiteral("Teil 2");
        teil.durationMinutes = 15;
        teil.part = 2;
        WritingTeilsLocalStorage writing(&preferences);
        writing.saveTypes({teil});
        // Comparing the complete list of keys shows that the save wrote this one entry and nothing
        // beside it.
        QCOMPARE(preferences.keys(), QStringList{"vesk_writing_teils_v4"});
        QCOMPARE(writing.readTypes(), std::optional(QList<ExerciseType>{teil}));

        SpeakingExerciseType speaking;
        speaking.id = QStringLiteral("1");
        speaking.topicTitle = QStringLiteral("Urlaub");
        SpeakingTeilsLocalStorage speakingStore(&preferences);
        speakingStore.saveTypes({speaking});
        QCOMPARE(speakingStore.readTypes(), std::optional(QList<SpeakingExerciseType>{speaking}));

        // Clearing must remove the entries themselves. A cleared store that wrote "[]" instead
        // would read as an empty list, which is a different answer from nothing stored.
        speakingStore.clearTypes();
        writing.clearTypes();
        QVERIFY(preferences.keys().isEmpty());
        QVERIFY(!ListeningTeilsLocalStorage(&preferences).readTypes());
    }

    void tipsListSkipsWhatIsNoObject_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("count");
        QTest::newRow("absent") << QString() << -1;
        QTest::newRow("[]") << QStringLiteral("[]") << 0;
        // Of the three elements the number and the string are passed over, which leaves a count of
        // 1.
        QTest::newRow("element not an object is skipped")
            << stored("[{'skill':'LESEN','teil':1,'title':'Lesen 1'},5,'x']") << 1;
        QTest::newRow("not a list") << stored("{'skill':'LESEN'}") << -1;
        // An element that is an object but is refused by the tip reader makes the whole list
        // unreadable, even though the tip before it is fine. Skipping applies to elements that are
        // no object.
        QTest::newRow("a tip refusing its object") << stored("[{'skill':'LESEN'},{'teil':'eins'}]") << -1;
    }
    void tipsListSkipsWhatIsNoObject()
    {
        QFETCH(QString, text);
        QFETCH(int, count);
        test::FakePreferences preferences;
        if (!text.isNull())
            preferences.setString(QStringLiteral("vesk_prep_tips_list_v1"), text);
        const auto tips = PrepTipsLocalStorage(&preferences).readTipsList();
        QCOMPARE(tips.has_value(), count >= 0);
        if (tips)
            QCOMPARE(tips->size(), count);
    }

    void tipsListRoundTrip()
    {
        test::FakePreferences preferences;
        PrepTipsLocalStorage store(&preferences);
        // The two titles contain umlauts, so the round trip also covers characters outside ASCII.
        const QList<PrepTipSummary> tips{{QStringLiteral("HOEREN"), 2, QStringLiteral("Zuhören")},
            {QStringLiteral("LESEN"), 1, QStringLiteral("Überfliegen")}};
        store.saveTipsList(tips);
        QCOMPARE(store.readTipsList(), std::optional(tips));
        store.clearTipsList();
        QVERIFY(!preferences.contains(QStringLiteral("vesk_prep_tips_list_v1")));
    }

    void listeningPayloadsShareOneOrderedMap()
    {
        test::FakePreferences preferences;
        ListeningExerciseLocalStorage store(&preferences);
        const QString key = QStringLiteral("vesk_listening_exercises_v1");
        // Saved in an order that is not the sorted one. The keys must come back as 2:3, 1:3, 1:1,
        // while a sorted map would give 1:1, 1:3, 2:3.
        store.savePayload(QStringLiteral("3"), listeningPayload(QStringLiteral("m2")), 2);
        store.savePayload(QStringLiteral("3"), listeningPayload(QStringLiteral("m1")), 1);
        store.savePayload(QStringLiteral("1"), listeningPayload(QStringLiteral("a")), 1);
        QCOMPARE(preferences.keys(), QStringList{key});
        QCOMPARE(keyOrder(preferences, key), (QStringList{"2:3", "1:3", "1:1"}));
        QCOMPARE(store.readPayload(QStringLiteral("3"), 1), std::optional(listeningPayload(QStringLiteral("m1"))));
        QCOMPARE(store.readPayload(QStringLiteral("3"), 2), std::optional(listeningPayload(QStringLiteral("m2"))));
        // Id "3" is stored for the model tests 1 and 2, so asking for model test 3 must find
        // nothing rather than fall back to one of the others.
        QVERIFY(!store.readPayload(QStringLiteral("3"), 3));

        // A replaced payload keeps its place.
        store.savePayload(QStringLiteral("3"), listeningPayload(QStringLiteral("m2b")), 2);
        QCOMPARE(keyOrder(preferences, key), (QStringList{"2:3", "1:3", "1:1"}));
        QCOMPARE(store.readPayload(QStringLiteral("3"), 2), std::optional(listeningPayload(QStringLiteral("m2b"))));

        store.clearAll();
        QVERIFY(preferences.keys().isEmpty());
    }

    // Every store over the entry sees what another one, or anyone, wrote there: the decoded
    // map kept in memory follows the entry's text.
    void listeningStoresFollowTheEntry()
    {
        // Two separate preferences hold the same key with different content. A decoded map kept
        // for the key alone, without regard to the preferences it came from, would hand the
        // payload of one to the other.
        test::FakePreferences first;
        test::FakePreferences second;
        const QString key = QStringLiteral("vesk_listening_exercises_v1");
        ListeningExerciseLocalStorage one(&first);
        ListeningExerciseLocalStorage other(&second);
        one.savePayload(QStringLiteral("1"), listeningPayload(QStringLiteral("first")), 1);
        other.savePayload(QStringLiteral("1"), listeningPayload(QStringLiteral("second")), 1);
        QCOMPARE(one.readPayload(QStringLiteral("1"), 1), std::optional(listeningPayload(QStringLiteral("first"))));
        QCOMPARE(other.readPayload(QStringLiteral("1"), 1), std::optional(listeningPayload(QStringLiteral("second"))));
        // A new store over the first preferences, which has saved nothing itself, must read what
        // the earlier store wrote there.
        QCOMPARE(ListeningExerciseLocalStorage(&first).readPayload(QStringLiteral("1"), 1),
            std::optional(listeningPayload(QStringLiteral("first"))));

        // Written by someone else: read anew, and a save keeps what was written there.
        first.setString(key, second.getString(key).value_or(QString()));
        // The entry was replaced behind the store's back with the text from the other preferences.
        // The store last knew "first" for this payload, so an answer of "second" shows that it
        // noticed the changed text.
        QCOMPARE(one.readPayload(QStringLiteral("1"), 1), std::optional(listeningPayload(QStringLiteral("second"))));
        first.setString(
            key, stored("{'2:4':{'contentRevision':'outside','audioId':'x','questions':[]},'1:1':{'audioId':'y'}}"));
        // The key "2:4" is read as model test 2 and id "4", matching the order in which
        // savePayload builds it.
        QCOMPARE(one.readPayload(QStringLiteral("4"), 2)->contentRevision, QStringLiteral("outside"));
        one.savePayload(QStringLiteral("5"), listeningPayload(QStringLiteral("new")), 1);
        // The save added 1:5 behind the two entries written from outside. A save based on the map
        // the store had in memory before would have dropped 2:4 and the outside version of 1:1.
        QCOMPARE(keyOrder(first, key), (QStringList{"2:4", "1:1", "1:5"}));
        QCOMPARE(one.readPayload(QStringLiteral("1"), 1)->audioId, QStringLiteral("y"));
        first.remove(key);
        // With the entry removed, the payload just saved must be gone as well, although the store
        // itself wrote it. The other preferences are untouched and still answer with their own
        // payload.
        QVERIFY(!one.readPayload(QStringLiteral("5"), 1));
        QCOMPARE(other.readPayload(QStringLiteral("1"), 1), std::optional(listeningPayload(QStringLiteral("second"))));
    }

    void listeningMapDamage_data()
    {
        QTest::addColumn<QString>("text");
        // Tells whether the payload under "1:1" can still be read with the damage beside it.
        QTest::addColumn<bool>("firstReadable");
        const char *good = "{'contentRevision':'r1','audioId':'a1','questions':[]}";
        // A map entry of a plain number is passed over, and its neighbour stays readable.
        QTest::newRow("entry that is no object is skipped")
            << stored((QByteArray("{'1:1':") + good + ",'1:2':5}").constData()) << true;
        // Here the damaged neighbour is an object whose audioId is a number, and the payload
        // reader refuses it. That costs the whole map, including the good entry under "1:1", so
        // content cached there has to be fetched or saved again.
        QTest::newRow("one payload the reader refuses empties the map")
            << stored((QByteArray("{'1:1':") + good + ",'1:2':{'audioId':7}}").constData()) << false;
        QTest::newRow("not an object") << stored("[1]") << false;
        QTest::newRow("undecodable") << QStringLiteral("{'1:1'") << false;
    }
    void listeningMapDamage()
    {
        QFETCH(QString, text);
        QFETCH(bool, firstReadable);
        test::FakePreferences preferences;
        const QString key = QStringLiteral("vesk_listening_exercises_v1");
        preferences.setString(key, text);
        ListeningExerciseLocalStorage store(&preferences);
        QCOMPARE(store.readPayload(QStringLiteral("1"), 1).has_value(), firstReadable);

        // The next save builds on what could be read: over a damaged map the new entry is alone.
        store.savePayload(QStringLiteral("3"), listeningPayload(QStringLiteral("new")), 2);
        // The skipped entry "1:2" is not written back either: a map with 1:1 and a broken 1:2
        // holds 1:1 and 2:3 after the save. Where the map could not be read, 2:3 stands alone.
        const QStringList expected = firstReadable ? QStringList{"1:1", "2:3"} : QStringList{"2:3"};
        QCOMPARE(keyOrder(preferences, key), expected);
    }

    void payloadKeysPerModelTest()
    {
        test::FakePreferences preferences;
        WritingExercisePayload first;
        first.id = QStringLiteral("w1");
        first.title = QStringLiteral("E-Mail an Freunde");
        // The copy differs from the first payload in its title alone and keeps the id, so the only
        // thing separating the two entries is the model test in the key.
        WritingExercisePayload second = first;
        second.title = QStringLiteral("Beschwerde");
        WritingExerciseLocalStorage writing(&preferences);
        writing.savePayload(QStringLiteral("1"), first, 1);
        writing.savePayload(QStringLiteral("1"), second, 2);
        QCOMPARE(preferences.keys(),
            (QStringList{"vesk_writing_exercise_payload_v1_1_1", "vesk_writing_exercise_payload_v1_2_1"}));
        // Both payloads were saved under id "1". Reading each one back by its model test shows
        // that the second save did not replace the first.
        QCOMPARE(writing.readPayload(QStringLiteral("1"), 1), std::optional(first));
        QCOMPARE(writing.readPayload(QStringLiteral("1"), 2), std::optional(second));
        QVERIFY(!writing.readPayload(QStringLiteral("2"), 1));

        ReadingExercisePayload reading;
        reading.contentRevision = QStringLiteral("lesen-1");
        reading.issuedAt = QStringLiteral("2026-03-02T08:00:00Z");
        ReadingExerciseLocalStorage readingStore(&preferences);
        readingStore.savePayload(reading, 1);
        QVERIFY(preferences.contains(QStringLiteral("vesk_reading_exercise_payload_v1_1")));
        // Without a model test the first one is read.
        QCOMPARE(readingStore.readPayload(), std::optional(reading));
        QVERIFY(!readingStore.readPayload(2));

        SprachbausteineExercisePayload gaps;
        gaps.contentRevision = QStringLiteral("sb-3");
        // The two halves get different labels, so a reader or writer that swapped them would fail
        // the comparison below.
        gaps.teil1.label = QStringLiteral("Teil 1");
        gaps.teil2.label = QStringLiteral("Teil 2");
        SprachbausteineExerciseLocalStorage gapStore(&preferences);
        gapStore.savePayload(gaps, 3);
        QVERIFY(preferences.contains(QStringLiteral("vesk_sprachbausteine_exercise_payload_v1_3")));
        QCOMPARE(gapStore.readPayload(3), std::optional(gaps));
    }

    void damagedPayloadsReadAsNothing_data()
    {
        // The number and the list are valid JSON but no object, while the empty text and the lone
        // brace are not JSON. All four must come out as nothing, without an exception that would
        // fail the test.
        QTest::addColumn<QString>("text");
        QTest::newRow("empty text") << QStringLiteral("");
        QTest::newRow("a number") << QStringLiteral("5");
        QTest::newRow("a list") << QStringLiteral("[]");
        QTest::newRow("undecodable") << QStringLiteral("{");
    }
    void damagedPayloadsReadAsNothing()
    {
        QFETCH(QString, text);
        // The same text is planted for three stores at once, each under its key for model test 1,
        // so one row covers the rule for all of them.
        test::FakePreferences preferences;
        preferences.setString(QStringLiteral("vesk_reading_exercise_payload_v1_1"), text);
        preferences.setString(QStringLiteral("vesk_sprachbausteine_exercise_payload_v1_1"), text);
        preferences.setString(QStringLiteral("vesk_writing_exercise_payload_v1_1_1"), text);
        QVERIFY(!ReadingExerciseLocalStorage(&preferences).readPayload(1));
        QVERIFY(!SprachbausteineExerciseLocalStorage(&preferences).readPayload(1));
        QVERIFY(!WritingExerciseLocalStorage(&preferences).readPayload(QStringLiteral("1"), 1));
    }

    void refusedPayloadsReadAsNothing()
    {
        // Both texts below are well-formed objects, so the JSON reader accepts them and the
        // refusal has to come from the payload's own reader.
        test::FakePreferences preferences;
        // A gap-text payload needs both Teile; a reading text of the wrong kind is refused.
        preferences.setString(
            QStringLiteral("vesk_sprachbausteine_exercise_payload_v1_1"), stored("{'contentRevision':'r','teil1':{}}"));
        preferences.setString(
            QStringLiteral("vesk_reading_exercise_payload_v1_1"), stored("{'contentRevision':['r'],'teile':[]}"));
        QVERIFY(!SprachbausteineExerciseLocalStorage(&preferences).readPayload(1));
        QVERIFY(!ReadingExerciseLocalStorage(&preferences).readPayload(1));
    }

    void prefixClearsRemoveEveryModelTest_data()
    {
        QTest::addColumn<QString>("store");
        // Ends in an underscore on purpose, since the number of the model test follows directly.
        // One of the kept keys is such a prefix without its underscore and must survive.
        QTest::addColumn<QString>("prefix");
        QTest::newRow("reading") << "reading"
                                 << "vesk_reading_exercise_payload_v1_";
        QTest::newRow("gap text") << "sprachbausteine"
                                  << "vesk_sprachbausteine_exercise_payload_v1_";
        QTest::newRow("writing") << "writing"
                                 << "vesk_writing_exercise_payload_v1_";
    }
    void prefixClearsRemoveEveryModelTest()
    {
        QFETCH(QString, store);
        QFETCH(QString, prefix);
        test::FakePreferences preferences;
        // Neighbours that a clear by too short a prefix would take along: the same payload name
        // with version v2, the name without the final underscore, and other entries of the reading
        // and writing features.
        const QStringList kept{"vesk_reading_attempts_v1", "vesk_reading_exercise_payload_v2_1",
            "vesk_sprachbausteine_exercise_payload_v1", "vesk_writing_teils_v4", "selected_locale"};
        for (const auto &key : kept)
            preferences.setString(key, QStringLiteral("{}"));
        // Model test 7 was never fetched by this build; its key goes all the same.
        for (const char *suffix : {"1", "7", "2_1", "12_3"})
            preferences.setString(prefix + QLatin1String(suffix), QStringLiteral("{}"));

        if (store == "reading")
            ReadingExerciseLocalStorage(&preferences).clearPayload();
        else if (store == "sprachbausteine")
            SprachbausteineExerciseLocalStorage(&preferences).clearPayload();
        else
            WritingExerciseLocalStorage(&preferences).clearAll();

        // Both lists are sorted because this test is about which keys are left and not about the
        // order in which the preferences report them.
        QStringList remaining = preferences.keys();
        QStringList expected = kept;
        remaining.sort();
        expected.sort();
        QCOMPARE(remaining, expected);
    }

    void correctionsKeepEveryAttempt()
    {
        test::FakePreferences preferences;
        WritingCorrectionLocalStorage store(&preferences);
        const QString key = QStringLiteral("vesk_writing_corrections_v1");
        // Teil "2" is saved before "1", and in Teil "1" the attempt "z" before "a". Neither order
        // is alphabetical, so the checks below tell insertion order from sorted order on both
        // levels.
        store.saveCorrection(QStringLiteral("b"), correction(QStringLiteral("b"), 70), QStringLiteral("2"));
        store.saveCorrection(QStringLiteral("z"), correction(QStringLiteral("z"), 40), QStringLiteral("1"));
        store.saveCorrection(QStringLiteral("a"), correction(QStringLiteral("a"), 90), QStringLiteral("1"));
        QCOMPARE(store.getCorrection(QStringLiteral("z"), QStringLiteral("1")),
            std::optional(correction(QStringLiteral("z"), 40)));
        QCOMPARE(store.getCorrection(QStringLiteral("a"), QStringLiteral("1")),
            std::optional(correction(QStringLiteral("a"), 90)));
        QCOMPARE(store.getCorrection(QStringLiteral("b"), QStringLiteral("2")),
            std::optional(correction(QStringLiteral("b"), 70)));
        // Attempt "b" exists, but under Teil "2". An attempt is looked up within its Teil, so
        // asking for it under "1" must find nothing.
        QVERIFY(!store.getCorrection(QStringLiteral("b"), QStringLiteral("1")));
        QCOMPARE(keyOrder(preferences, key), (QStringList{"2", "1"}));
        const auto teils = ordered_json::parseObject(preferences.getString(key)->toUtf8());
        // Takes the raw text of Teil "1" out of the outer object and parses it again, because the
        // order of the attempts is visible only in that text.
        const auto inner = ordered_json::parseObject(ordered_json::find(*teils, QStringLiteral("1"))->json);
        QCOMPARE(inner->size(), 2);
        QCOMPARE(inner->at(0).key, QStringLiteral("z"));
        QCOMPARE(inner->at(1).key, QStringLiteral("a"));

        store.clearAll();
        QVERIFY(preferences.keys().isEmpty());
    }

    // A correction that cannot be read reads as none and leaves the others; the next save sets
    // it aside in the entry's own shape and keeps every readable one.
    void correctionMapDamage_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("readable");
        QTest::addColumn<QString>("aside"); // what the next save sets aside
        // Leaves out the feedback, the diff and the other optional members, so the rows also show
        // that a correction stored without them can be read.
        const char *good = "{'attemptId':'a','exerciseId':'e','status':'completed','score':80}";
        // The damaged part is set aside with its own key around it: from a map with '0':5 and a
        // good Teil '1', the text {'0':5} is kept and the good Teil stays in the entry.
        QTest::newRow("Teil that is no object")
            << stored((QByteArray("{'0':5,'1':{'a':") + good + "}}").constData()) << true << stored("{'0':5}");
        QTest::newRow("attempt that is no object")
            << stored((QByteArray("{'1':{'x':[],'a':") + good + "}}").constData()) << true << stored("{'1':{'x':[]}}");
        // The refused attempt "b" lies in the same Teil as the good one. The text set aside
        // repeats the nesting, Teil first and attempt second, so it still tells where the
        // correction belonged.
        QTest::newRow("one correction refused")
            << stored((QByteArray("{'1':{'a':") + good + ",'b':{'attemptId':5}}}").constData()) << true
            << stored("{'1':{'b':{'attemptId':5}}}");
        QTest::newRow("unknown diff op in another Teil")
            << stored(
                   (QByteArray("{'2':{'c':{'diff':[{'op':'swap','text':'x'}]}},'1':{'a':") + good + "}}").constData())
            << true << stored("{'2':{'c':{'diff':[{'op':'swap','text':'x'}]}}}");
        // A value that is no object has no parts worth keeping in the entry, so its complete text
        // is set aside as it stands.
        QTest::newRow("not an object") << QStringLiteral("[]") << false << QStringLiteral("[]");
        // Correction "a" is complete in this text, yet the JSON as a whole does not parse. Nothing
        // is recovered from it: the read finds nothing, and the text is set aside exactly as it
        // was stored.
        const QString cut = stored((QByteArray("{'1':{'a':") + good + "},'2':{'b':{'attem").constData());
        QTest::newRow("cut short") << cut << false << cut;
    }
    void correctionMapDamage()
    {
        QFETCH(QString, text);
        QFETCH(bool, readable);
        QFETCH(QString, aside);
        test::FakePreferences preferences;
        const QString key = QStringLiteral("vesk_writing_corrections_v1");
        preferences.setString(key, text);
        WritingCorrectionLocalStorage store(&preferences);
        const auto read = store.getCorrection(QStringLiteral("a"), QStringLiteral("1"));
        QCOMPARE(read.has_value(), readable);
        if (read)
            QCOMPARE(read->score, std::optional(80));

        // The read has the others checked on a worker; the save takes what it found or checks
        // them itself, and sets the same aside either way.
        QTest::qWait(20);
        // The new correction goes into Teil "1", the same one that holds the good "a" in the
        // readable rows, so the checks after it also show that the save kept its neighbour.
        store.saveCorrection(QStringLiteral("n"), correction(QStringLiteral("n"), 55), QStringLiteral("1"));
        QCOMPARE(preferences.getStringList(store_json::asideKey(key)), std::optional(QStringList{aside}));
        QCOMPARE(store.getCorrection(QStringLiteral("n"), QStringLiteral("1")),
            std::optional(correction(QStringLiteral("n"), 55)));
        // The save must not change the answer for "a": it is still there where it could be read
        // before, and still absent where the whole text was unreadable.
        QCOMPARE(store.getCorrection(QStringLiteral("a"), QStringLiteral("1")).has_value(), readable);
        // What is stored now reads whole, with nothing left to set aside.
        const auto members = ordered_json::parseObject(preferences.getString(key)->toUtf8());
        QVERIFY(members);
        for (const auto &teil : *members) {
            const auto attempts = ordered_json::parseObject(teil.json);
            QVERIFY(attempts);
            for (const auto &attempt : *attempts)
                (void)WritingCorrectionResult::fromJson(ordered_json::parseValue(attempt.json)->toObject());
        }
        // The entry is whole after the first save, so a second one must add nothing to the list of
        // texts set aside, and its size stays 1.
        store.saveCorrection(QStringLiteral("m"), correction(QStringLiteral("m"), 60), QStringLiteral("1"));
        QCOMPARE(preferences.getStringList(store_json::asideKey(key))->size(), 1);
        // The logout wipe takes what was set aside with the rest.
        store.clearAll();
        // The list set aside has a key of its own, so an empty key list shows that clearAll
        // removed both entries.
        QVERIFY(preferences.keys().isEmpty());
    }

    // A save writes the new correction into its place and leaves the rest of the text as it
    // stands: the text is the one writing the whole map gives, and the store is told which ends
    // stayed. Corrections stored before (in this form, or spaced out by another writer) read.
    void correctionSavesWriteInPlace_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("teil");
        QTest::addColumn<QString>("attempt");
        // Written exactly as the store writes its records: the same member order, nulls for unset
        // fields and no blanks. The comparison of the complete text further down depends on this,
        // so a change to the stored form of a correction has to be repeated here.
        const QString two = stored("{'1':{'a':{'attemptId':'a','exerciseId':'teil-1','status':'completed','score':90,"
                                   "'feedback':'Gut','originalText':null,'correctedText':null,'diff':[],"
                                   "'corrections':[],'durationSeconds':null,'pointsAddressed':null}},"
                                   "'2':{'b':{'attemptId':'b','exerciseId':'teil-1','status':'completed','score':70,"
                                   "'feedback':'Gut','originalText':null,'correctedText':null,'diff':[],"
                                   "'corrections':[],'durationSeconds':null,'pointsAddressed':null}}}");
        QTest::newRow("replaced in the first Teil") << two << "1"
                                                    << "a";
        QTest::newRow("added to the first Teil") << two << "1"
                                                 << "c";
        QTest::newRow("added to the last Teil") << two << "2"
                                                << "c";
        QTest::newRow("new Teil") << two << "3"
                                  << "c";
        QTest::newRow("into an empty Teil") << stored("{'1':{}}") << "1"
                                            << "c";
        QTest::newRow("into an empty map") << stored("{}") << "1"
                                           << "c";
        // The attempt id holds a quote, a letter outside ASCII, a slash and a line break. Since
        // the key is put straight into existing text, the quote and the line break must be escaped
        // or the entry would no longer parse.
        QTest::newRow("key with escapes") << two << "2"
                                          << "c\"Ä/\n";
        // The blanks and line breaks are valid JSON but not in the store's own form, so the place
        // for the new correction has to be found without assuming a compact text. Teil '2' is an
        // empty object with a blank inside.
        QTest::newRow("another writer's blanks")
            << stored(" {\n  '1' : { 'a' : {'attemptId':'a','score':90} } ,\n '2':{ } }\n") << "2"
            << "a";
    }
    void correctionSavesWriteInPlace()
    {
        QFETCH(QString, text);
        QFETCH(QString, teil);
        QFETCH(QString, attempt);
        test::FakePreferences preferences;
        const QString key = QStringLiteral("vesk_writing_corrections_v1");
        preferences.setString(key, text);
        WritingCorrectionLocalStorage store(&preferences);
        // What was there before reads the same afterwards.
        QList<std::tuple<QString, QString, WritingCorrectionResult>> before;
        // Copied into a named variable before the loop. Looping directly over the dereferenced
        // temporary would leave the loop with members of an optional that is already destroyed;
        // the attempts below are copied for the same reason.
        const ordered_json::Members storedTeils = *ordered_json::parseObject(text.toUtf8());
        for (const auto &storedTeil : storedTeils) {
            const ordered_json::Members storedAttempts = *ordered_json::parseObject(storedTeil.json);
            for (const auto &storedAttempt : storedAttempts) {
                const auto read = store.getCorrection(storedAttempt.key, storedTeil.key);
                QVERIFY(read);
                before.append({storedTeil.key, storedAttempt.key, *read});
            }
        }
        // The score 33 and the diff occur nowhere in the planted texts, so a replaced correction
        // can be told from the one that stood there before.
        auto result = correction(attempt, 33);
        result.diff = {WritingCorrectionDiffPart{WritingDiffOp::Delete, QStringLiteral("weil")}};
        store.saveCorrection(attempt, result, teil);
        const auto told = preferences.toldEnds();
        QVERIFY(told && told->held);
        QVERIFY(told->head + told->tail >= text.size() - 500); // all but the correction's own place

        // The map as a whole-map write would store it: members in their first place.
        auto teils = *ordered_json::parseObject(text.toUtf8());
        // Starts from the attempts already stored in the Teil, or from none where the Teil is new,
        // as in the row that adds Teil "3".
        auto inner = ordered_json::find(teils, teil) ? *ordered_json::parseObject(ordered_json::find(teils, teil)->json)
                                                     : ordered_json::Members();
        // An empty store saves the same correction by itself, so its text is one Teil holding one
        // attempt. The first member of the first member is then the record as the store writes it,
        // ready to be put into the expected map.
        test::FakePreferences alone;
        WritingCorrectionLocalStorage(&alone).saveCorrection(attempt, result, teil);
        const auto written = *ordered_json::parseObject(alone.getString(key)->toUtf8());
        ordered_json::put(inner, attempt, ordered_json::parseObject(written.at(0).json)->at(0).json);
        ordered_json::put(teils, teil, ordered_json::objectText(inner));
        const auto now = ordered_json::parseObject(preferences.getString(key)->toUtf8());
        QVERIFY(now);
        QCOMPARE(now->size(), teils.size());
        // Members are compared by position, so a replaced correction must stay where it was and a
        // new Teil must come last.
        for (qsizetype i = 0; i < teils.size(); ++i) {
            QCOMPARE(now->at(i).key, teils.at(i).key);
            QCOMPARE(ordered_json::parseValue(now->at(i).json), ordered_json::parseValue(teils.at(i).json));
        }
        // Where the planted text has no blanks, the saved text must equal the rewritten map byte
        // for byte. With another writer's blanks it cannot, because objectText writes its own form
        // while the save leaves the surrounding text alone, so there the decoded comparison above
        // has to do.
        if (!text.contains(QLatin1Char(' ')))
            QCOMPARE(preferences.getString(key)->toUtf8(), ordered_json::objectText(teils));

        for (const auto &[storedTeil, storedAttempt, read] : before) {
            // The correction that was just saved is left out, since its earlier version is meant
            // to be gone in the row that replaces it.
            if (storedTeil != teil || storedAttempt != attempt)
                QCOMPARE(store.getCorrection(storedAttempt, storedTeil), std::optional(read));
        }
        QCOMPARE(store.getCorrection(attempt, teil), std::optional(result));
        // Another store over the same preferences, and one that walks the text afresh.
        QCOMPARE(WritingCorrectionLocalStorage(&preferences).getCorrection(attempt, teil), std::optional(result));
        // Other preferences with a text built anew from its characters, so nothing the stores
        // remember about the first preferences or about that string can answer for it.
        test::FakePreferences copy;
        copy.setString(key, QString(preferences.getString(key)->constData(), preferences.getString(key)->size()));
        QCOMPARE(WritingCorrectionLocalStorage(&copy).getCorrection(attempt, teil), std::optional(result));
    }

    // A read ahead (the app starts one where a text is submitted, before its correction comes)
    // is taken by the next read or save where the stored text is still the one read, and dropped
    // where another writer, a wipe or a save came meanwhile. Either way the save stores what a
    // store that never read ahead stores, and sets the same aside; a read ahead whose
    // preferences store is gone before it ends touches nothing of it.
    void correctionReadAheadFollowsTheStoredText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("meanwhile");
        QTest::addColumn<QString>("taken"); // whether the save finds the stored text worked out: "yes", "no", "" any
        const QByteArray good = "{'attemptId':'a','exerciseId':'e','status':'completed','score':80}";
        const QString clean = stored(("{'1':{'a':" + good + "},'2':{'b':" + good + "}}").constData());
        const QString refused = stored(("{'1':{'a':" + good + ",'b':{'attemptId':5}}}").constData());
        // Both texts go through the same four situations, which gives eight rows. The second text
        // has a correction to set aside, so the rows also compare what ends up there.
        for (const auto &[name, text] : {std::pair{"readable", clean}, std::pair{"one refused", refused}}) {
            QTest::addRow("%s, nothing meanwhile", name) << text << "nothing"
                                                         << "yes";
            QTest::addRow("%s, another writer", name) << text << "another writer"
                                                      << "no";
            QTest::addRow("%s, a wipe", name) << text << "a wipe"
                                              << "";
            QTest::addRow("%s, a save", name) << text << "a save"
                                              << "";
        }
    }
    void correctionReadAheadFollowsTheStoredText()
    {
        QFETCH(QString, text);
        QFETCH(QString, meanwhile);
        QFETCH(QString, taken);
        const QString key = WritingCorrectionLocalStorage::storageKey;
        // What the stores know is kept per preferences store: each row has stores of its own.
        static std::deque<test::FakePreferences> rowStores;
        // A deque keeps its elements in place when one is added at the end, so this reference
        // stays valid after the next line adds another. A vector could move its elements and leave
        // it dangling.
        test::FakePreferences &preferences = rowStores.emplace_back();
        test::FakePreferences &alone = rowStores.emplace_back(); // never read ahead
        preferences.setString(key, text);
        alone.setString(key, text);
        WritingCorrectionLocalStorage store(&preferences);
        WritingCorrectionLocalStorage without(&alone);
        // The starting point for the check further down: before the read ahead nothing is known
        // about the text, so a later yes comes from the read ahead.
        QVERIFY(!store.knowsStoredText());
        store.readAhead();
        // Both stores go through the same event, so the read ahead remains the one difference
        // between them when their results are compared.
        for (auto [into, prefs] : {std::pair{&store, &preferences}, std::pair{&without, &alone}}) {
            if (meanwhile == QLatin1String("another writer"))
                prefs->setString(key, stored("{'3':{'c':{'attemptId':'c','score':10}}}"));
            else if (meanwhile == QLatin1String("a wipe"))
                into->clearAll();
            else if (meanwhile == QLatin1String("a save"))
                into->saveCorrection(QStringLiteral("m"), correction(QStringLiteral("m"), 60), QStringLiteral("1"));
        }
        // The worker's result handed back on this thread.
        QThreadPool::globalInstance()->waitForDone();
        // Delivers the queued calls waiting for objects on this thread, without running an event
        // loop. It has to follow the wait: before that the worker may not have posted its result
        // yet, and the check below would depend on timing.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::MetaCall);
        // Looked at before the reads and saves below, because those may work out the stored text
        // themselves and would then hide whether the read ahead was taken.
        if (!taken.isEmpty())
            QCOMPARE(store.knowsStoredText(), taken == QLatin1String("yes"));

        // Covers every pairing of the attempts and Teile used in the rows, twelve in all, among
        // them "c" from the other writer and "m" from the save. Most pairings do not exist, and
        // there both stores must agree on finding nothing.
        for (const QString &id : {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c"), QStringLiteral("m")}) {
            for (const QString &teil : {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")})
                QCOMPARE(store.getCorrection(id, teil), without.getCorrection(id, teil));
        }
        store.saveCorrection(QStringLiteral("n"), correction(QStringLiteral("n"), 55), QStringLiteral("1"));
        without.saveCorrection(QStringLiteral("n"), correction(QStringLiteral("n"), 55), QStringLiteral("1"));
        // The texts must match exactly, not just decode alike. The lists set aside are compared as
        // optionals, so two stores that set nothing aside count as equal.
        QCOMPARE(preferences.getString(key), alone.getString(key));
        QCOMPARE(preferences.getStringList(store_json::asideKey(key)), alone.getStringList(store_json::asideKey(key)));
        QCOMPARE(WritingCorrectionLocalStorage(&preferences).getCorrection(QStringLiteral("n"), QStringLiteral("1")),
            std::optional(correction(QStringLiteral("n"), 55)));

        {
            // The preferences and the store over them end with this block, while the worker
            // started by the read ahead may still be running. The wait and the delivery after the
            // block let it finish and hand over its result within this test.
            test::FakePreferences gone;
            gone.setString(key, text);
            WritingCorrectionLocalStorage(&gone).readAhead();
        }
        QThreadPool::globalInstance()->waitForDone();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::MetaCall);
    }

    void modelTestOfTheWeek_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("number"); // 0: reads as nothing
        QTest::newRow("stored answer") << stored(
            "{'number':3,'id':'w','periodStart':'2026-03-02','periodEnd':'2026-03-08'}")
                                       << 3;
        // The period is valid, so the number alone makes this read as nothing: numbers of the week
        // start at 1.
        QTest::newRow("number 0") << stored("{'number':0,'periodStart':'2026-03-02','periodEnd':'2026-03-08'}") << 0;
        // The reverse case: the number is fine, but neither end of the period is a date, and the
        // answer is refused as a whole.
        QTest::newRow("unparseable period") << stored("{'number':2,'periodStart':'Montag','periodEnd':'x'}") << 0;
        QTest::newRow("not an object") << stored("[{'number':2}]") << 0;
        QTest::newRow("empty text") << QStringLiteral("") << 0;
    }
    void modelTestOfTheWeek()
    {
        QFETCH(QString, text);
        QFETCH(int, number);
        test::FakePreferences preferences;
        preferences.setString(QStringLiteral("vesk_modelltests_of_the_week_v1"), text);
        const auto read = ModelltestsLocalStorage(&preferences).readOfTheWeek();
        // A number of 0 in the row stands for nothing, which works because 0 is itself refused as
        // a stored number.
        QCOMPARE(read.has_value(), number > 0);
        if (read)
            QCOMPARE(read->number, number);
    }

    void modelTestOfTheWeekKeptAsReceived()
    {
        test::FakePreferences preferences;
        ModelltestsLocalStorage store(&preferences);
        // Holds a title and an extra member besides the fields the other rows use. The store must
        // keep the response whole, including what its own reader may have no use for.
        const QJsonObject response{{"number", 4}, {"title", "Woche 10"}, {"periodStart", "2026-03-02"},
            {"periodEnd", "2026-03-08"}, {"extra", QJsonArray{1, 2}}};
        store.saveOfTheWeek(response);
        // Compared as decoded objects, so the order in which the members are written plays no part
        // in this test.
        QCOMPARE(QJsonDocument::fromJson(preferences.getString("vesk_modelltests_of_the_week_v1")->toUtf8()).object(),
            response);
        QCOMPARE(store.readOfTheWeek(), std::optional(ModelltestOfTheWeek{4}));
        store.clearOfTheWeek();
        QVERIFY(!store.readOfTheWeek());
    }

    void writesReportPreferenceErrors()
    {
        test::FakePreferences preferences;
        // Stored before the failure is armed, because this write would otherwise be the one that
        // fails.
        preferences.setString(QStringLiteral("vesk_listening_exercises_v1"), QStringLiteral("{}"));
        preferences.failNextWrite();
        QVERIFY_THROWS_EXCEPTION(platform::PreferencesError,
            ListeningExerciseLocalStorage(&preferences)
                .savePayload(QStringLiteral("1"), listeningPayload(QStringLiteral("r")), 1));
        // Armed again because the first failure was used up by the save. Clearing counts as a
        // write too, so its error must also reach the caller instead of passing for a successful
        // wipe.
        preferences.failNextWrite();
        QVERIFY_THROWS_EXCEPTION(platform::PreferencesError, ListeningTeilsLocalStorage(&preferences).clearTypes());
        // The stored value stays whole.
        QCOMPARE(preferences.getString(QStringLiteral("vesk_listening_exercises_v1")), QStringLiteral("{}"));
    }
};

// Starts a QCoreApplication without any window system. The tests need one for waiting and for the
// delivery of results from the worker thread, but they show nothing on screen.
QTEST_GUILESS_MAIN(TestContentCaches)
#include "tst_content_caches.moc"
