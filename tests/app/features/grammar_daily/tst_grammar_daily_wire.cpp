// The grammar endpoints' answers as the repository reads them: the topic's rule by its language,
// glosses from "fr", exercises of the day and practice exercises (the correct option by id,
// the kind inferred), the default levels, the submission body and answer, and the sessions.

#include "features/grammar_daily/data/repositories/grammar_daily_wire.h"

#include "../json_test_support.h"
#include "grammar_metatypes.h"

#include <QtTest>

using namespace vesk;
using namespace vesk::grammar_wire;
using vesk::test::Failure;
using vesk::test::jsonObject;
using vesk::test::jsonValue;
using vesk::test::outcomeOf;

namespace {

// Flattens each level to "id/difficulty/minutes", so one QCOMPARE covers a whole list, its order
// included. A level with id 2, hard, 12 minutes becomes "2/hard/12".
QStringList levelIds(const QList<GrammarPracticeLevel> &levels)
{
    QStringList ids;
    // The two-string arg() fills %1 and %2 in one pass; the number then takes the lowest marker
    // left, %3.
    for (const auto &level : levels)
        ids << QStringLiteral("%1/%2/%3").arg(level.id, level.difficulty).arg(level.durationMinutes);
    return ids;
}

// What practiceLevelsFromJson() must fall back to. The ids matter beyond this list: sessions()
// expects the difficulty "medium" to give level id "2", as here.
const QStringList defaults{QStringLiteral("1/easy/5"), QStringLiteral("2/medium/7"), QStringLiteral("3/hard/10")};

} // namespace

// Qt Test runs the private slots in the order of declaration. A slot with a "_data" twin runs once
// per row of that twin. The class has no fields, so no test depends on what another one left
// behind.
class TestGrammarDailyWire : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void topicRule_data()
    {
        // QFETCH finds a column by its name and exact type, and each row must stream its values in
        // the order of the columns. That is why the JSON is wrapped in QByteArray: a bare literal
        // would be stored as a QString.
        QTest::addColumn<QByteArray>("topic");
        QTest::addColumn<QString>("ruleFr");
        QTest::addColumn<QString>("ruleDe");
        QTest::newRow("German rule fills ruleDe") << QByteArray("{'lang': 'de', 'rule': 'R'}") << ""
                                                  << "R";
        QTest::newRow("German rule, ruleFr read") << QByteArray("{'lang': 'de', 'rule': 'R', 'ruleFr': 'F'}") << "F"
                                                  << "R";
        QTest::newRow("English rule fills ruleFr") << QByteArray("{'lang': 'en', 'rule': 'R'}") << "R"
                                                   << "";
        // "rule" belongs to the French side here, so R displaces F, while D stays because nothing
        // competes for ruleDe.
        QTest::newRow("rule wins over ruleFr, ruleDe read")
            << QByteArray("{'lang': 'fr', 'rule': 'R', 'ruleFr': 'F', 'ruleDe': 'D'}") << "R"
            << "D";
        // Without "rule" the language plays no part: each side takes its own key, even for a
        // German topic.
        QTest::newRow("no rule: both keys") << QByteArray("{'lang': 'de', 'ruleFr': 'F', 'ruleDe': 'D'}") << "F"
                                            << "D";
        QTest::newRow("no lang counts as the learner's") << QByteArray("{'rule': 'R', 'ruleDe': 'D'}") << "R"
                                                         << "D";
        QTest::newRow("number as text") << QByteArray("{'lang': 'fr', 'rule': 5}") << "5"
                                        << "";
    }
    void topicRule()
    {
        QFETCH(QByteArray, topic);
        QFETCH(QString, ruleFr);
        QFETCH(QString, ruleDe);
        QJsonObject body;
        // topicFromOfTheDayJson() takes the whole answer, not the topic alone, so the row's object
        // is nested under "topic" first.
        body.insert(QStringLiteral("topic"), jsonObject(topic.constData()));
        const GrammarDailyTopic read = topicFromOfTheDayJson(body);
        QCOMPARE(read.ruleFr, ruleFr);
        QCOMPARE(read.ruleDe, ruleDe);
    }

    void topicMembers()
    {
        // One answer with an edge case in most members: two titles, empty notes, examples with and
        // without a gloss, a flag given as text and a fractional index.
        const GrammarDailyTopic topic = topicFromOfTheDayJson(jsonObject(
            "{'topic': {'id': 't42', 'titleFr': 'F', 'titleDe': 'D', 'notes': '', 'examples': [{'de': 'A', 'gloss': "
            "'g'}, {'de': 'B', 'fr': 'f'}, {'de': 'C'}, 'x', 7]}, 'progress': {'lessonCompleted': 'true', "
            "'nextExerciseIndex': 2.9}, 'day': {'indexInEpoch': 17}}"));
        QCOMPARE(topic.id, QStringLiteral("t42"));
        QCOMPARE(topic.title, QStringLiteral("F"));
        QVERIFY(!topic.notes); // empty notes are none
        // Of the five entries, 'x' and 7 are no objects and are dropped, which leaves three. A
        // failed QCOMPARE leaves the test function, so the at() calls below are reached only with
        // three examples present.
        QCOMPARE(topic.examples.size(), 3);
        QCOMPARE(topic.examples.at(0).gloss, QStringLiteral("g"));
        QCOMPARE(topic.examples.at(1).gloss, QStringLiteral("f")); // from "fr"
        QCOMPARE(topic.examples.at(2).gloss, QString());
        QVERIFY(!topic.lessonCompleted); // only the JSON true counts
        // 2.9 is cut to 2, not rounded to 3.
        QCOMPARE(topic.nextExerciseIndex, 2);
        QCOMPARE(topic.indexInEpoch, 17);

        // Missing members count as empty objects; a day that is no number fails the read.
        const GrammarDailyTopic empty = topicFromOfTheDayJson(QJsonObject());
        QCOMPARE(empty.id, QString());
        QCOMPARE(empty.indexInEpoch, 0);
        // A missing index gives 0, but the text '17' is not converted: the read ends in a Json
        // failure, which outcomeOf() hands back for comparison.
        QCOMPARE(outcomeOf([] { return topicFromOfTheDayJson(jsonObject("{'day': {'indexInEpoch': '17'}}")); }).failure,
            Failure::Json);
    }

    void exercises_data()
    {
        QTest::addColumn<bool>("practice");
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QStringList>("options"); // "<none>" for absent
        QTest::addColumn<QString>("answer");
        QTest::addColumn<GrammarExerciseKind>("kind");
        QTest::addColumn<GrammarExerciseStatus>("status");
        // A QStringList column can't tell an absent list from an empty one, so a marker entry
        // stands for absent. exercises() puts the same marker in with value_or().
        const QStringList none{QStringLiteral("<none>")};
        // The empty "answer" counts as none, so the id 'b' is looked up and gives the text 'bist'.
        // No status is sent, and practice exercises come out unlocked.
        QTest::newRow("correct option by id")
            << true
            << QByteArray("{'answer': '', 'correctOptionId': 'b', 'options': [{'id': 'a', 'content': 'bin'}, "
                          "{'id': 'b', 'content': 'bist'}]}")
            << QStringList{"bin", "bist"} << "bist" << GrammarExerciseKind::Mcq << GrammarExerciseStatus::Unlocked;
        // No option has the id 'b', so the id itself is kept as the answer instead of an empty
        // one.
        QTest::newRow("unknown option id is the answer")
            << true << QByteArray("{'correctOptionId': 'b', 'options': [{'id': 'a', 'content': 'bin'}]}")
            << QStringList{"bin"} << "b" << GrammarExerciseKind::Mcq << GrammarExerciseStatus::Unlocked;
        // Both options carry the id 'a': 'x' is met first, then 'y' replaces it. The row also
        // shows "text" and "label" serving as display text.
        QTest::newRow("later option of the same id wins")
            << true
            << QByteArray("{'correctOptionId': 'a', 'options': [{'id': 'a', 'text': 'x'}, {'id': 'a', 'label': "
                          "'y'}]}")
            << QStringList{"x", "y"} << "y" << GrammarExerciseKind::Mcq << GrammarExerciseStatus::Unlocked;
        QTest::newRow("answer wins over the option id")
            << true
            << QByteArray("{'answer': 'weil', 'correctOptionId': 'a', 'options': [{'id': 'a', 'content': 'x'}]}")
            << QStringList{"x"} << "weil" << GrammarExerciseKind::Mcq << GrammarExerciseStatus::Unlocked;
        // The same JSON in practice would give the answer 'x'. For the day the answer stays empty,
        // and a missing status means locked.
        QTest::newRow("option id not read for the day")
            << false << QByteArray("{'correctOptionId': 'a', 'options': [{'id': 'a', 'content': 'x'}]}")
            << QStringList{"x"} << "" << GrammarExerciseKind::Mcq << GrammarExerciseStatus::Locked;
        // Five items give five texts. An option with nothing but an id shows the id, and {} and
        // null become empty texts instead of being dropped, so positions stay the same.
        QTest::newRow("display texts") << false
                                       << QByteArray("{'options': [{'id': 'i'}, {}, 'plain', 3, null], 'status': "
                                                     "'completed'}")
                                       << QStringList{"i", "", "plain", "3", ""} << "" << GrammarExerciseKind::Mcq
                                       << GrammarExerciseStatus::Completed;
        // This row and the next differ only in whether "options" is there: absent infers cloze,
        // while a present but empty list infers mcq.
        QTest::newRow("no kind, no options: cloze") << false << QByteArray("{'status': 'unlocked'}") << none << ""
                                                    << GrammarExerciseKind::Cloze << GrammarExerciseStatus::Unlocked;
        QTest::newRow("empty options: mcq") << false << QByteArray("{'options': []}") << QStringList() << ""
                                            << GrammarExerciseKind::Mcq << GrammarExerciseStatus::Locked;
        // A given kind beats the one inferred from the options, whatever its case. The 'locked'
        // status has no effect on a practice exercise.
        QTest::newRow("kind in capitals")
            << true << QByteArray("{'kind': 'CLOZE', 'options': ['a'], 'status': 'locked'}") << QStringList{"a"} << ""
            << GrammarExerciseKind::Cloze << GrammarExerciseStatus::Unlocked;
    }
    void exercises()
    {
        QFETCH(bool, practice);
        QFETCH(QByteArray, json);
        QFETCH(QStringList, options);
        QFETCH(QString, answer);
        QFETCH(GrammarExerciseKind, kind);
        QFETCH(GrammarExerciseStatus, status);
        const QJsonObject object = jsonObject(json.constData());
        // The flag picks the reader, so both kinds of exercise share one table and their
        // differences show up row against row.
        const GrammarDailyExercise exercise
            = practice ? exerciseFromPracticeJson(object) : exerciseFromOfTheDayJson(object);
        QCOMPARE(exercise.options.value_or(QStringList{QStringLiteral("<none>")}), options);
        QCOMPARE(exercise.answer, answer);
        QCOMPARE(exercise.kind, kind);
        QCOMPARE(exercise.status, status);
    }

    void exerciseTexts()
    {
        const GrammarDailyExercise exercise = exerciseFromOfTheDayJson(jsonObject(
            "{'id': 4, 'promptFr': 'F', 'promptDe': 'D', 'explanationFr': 'E', 'difficulty': 'easy', 'index': 1}"));
        QCOMPARE(exercise.id, QStringLiteral("4"));
        QCOMPARE(exercise.prompt, QStringLiteral("F"));
        QCOMPARE(exercise.promptDe, std::optional<QString>(QStringLiteral("D")));
        QCOMPARE(exercise.explanationFr, QStringLiteral("E"));
        QCOMPARE(exercise.difficulty, std::optional<QString>(QStringLiteral("easy")));
        QCOMPARE(exercise.index, std::optional<int>(1));
        // The German prompt steps in only when there is no French one; above, with both sent, F
        // won.
        QCOMPARE(exerciseFromOfTheDayJson(jsonObject("{'promptDe': 'D'}")).prompt, QStringLiteral("D"));
        QCOMPARE(
            outcomeOf([] { return exerciseFromPracticeJson(jsonObject("{'index': 'one'}")); }).failure, Failure::Json);
        // Items of "exercises" that are no objects are skipped.
        QCOMPARE(practiceExercises(jsonObject("{'exercises': [{'id': 'a'}, 'b', null]}")).size(), 1);
        // An object where the list should be gives no exercises and no failure.
        QCOMPARE(exercisesOfTheDay(jsonObject("{'exercises': {'id': 'a'}}")).size(), 0);
    }

    void levels_data()
    {
        QTest::addColumn<QJsonValue>("body");
        QTest::addColumn<QStringList>("levels");
        QTest::newRow("null") << QJsonValue() << defaults;
        QTest::newRow("empty list") << jsonValue("{'levels': []}") << defaults;
        QTest::newRow("no list") << jsonValue("{'levels': {}}") << defaults;
        // One unreadable duration discards the whole answer: the result is the three defaults, not
        // the one level with its minutes replaced.
        QTest::newRow("unreadable minutes")
            << jsonValue("{'levels': [{'id': '1', 'durationMinutes': 'five'}]}") << defaults;
        // Here the fallback works per member: {} becomes "1/easy/5", 'x' is skipped, the number 2
        // turns into the id "2" and 12.5 minutes are cut to 12.
        QTest::newRow("defaults per member") << jsonValue("{'levels': [{}, 'x', {'id': 2, 'difficulty': 'hard', "
                                                          "'durationMinutes': 12.5}]}")
                                             << QStringList{"1/easy/5", "2/hard/12"};
    }
    void levels()
    {
        QFETCH(QJsonValue, body);
        QFETCH(QStringList, levels);
        QCOMPARE(levelIds(practiceLevelsFromJson(body)), levels);
    }

    void submitBodyAndAnswer()
    {
        const QMap<QString, QString> answers{{QStringLiteral("e1"), QStringLiteral("weil")}};
        // Compares the exact bytes, so the order of the members is part of the contract.
        // QJsonObject keeps its keys sorted, which would put attemptId second instead of last.
        QCOMPARE(practiceSubmitBodyText(practiceSubmitBody(answers, QStringLiteral("a-1"), QStringLiteral("easy"), 74)),
            QByteArray("{\"answers\":{\"e1\":\"weil\"},\"difficulty\":\"easy\",\"durationSeconds\":74,\"attemptId\":"
                       "\"a-1\"}"));
        // Without an attempt id the key is left out altogether, not sent empty.
        QVERIFY(
            !practiceSubmitBody(answers, QString(), QStringLiteral("easy"), 1).contains(QStringLiteral("attemptId")));

        const GrammarPracticeSubmitResult result = practiceSubmitResultFromJson(
            jsonObject("{'answerKey': {'e1': 'weil', 'e2': null, 'e3': 4}, 'attemptId': 'a-1', 'score': 50}"));
        // The "?" default separates a missing key from an empty value: 'e2' was sent as null and
        // must stay in the map with an empty text.
        QCOMPARE(result.answerKey.value(QStringLiteral("e2"), QStringLiteral("?")), QString());
        QCOMPARE(result.answerKey.value(QStringLiteral("e3")), QStringLiteral("4"));
        QCOMPARE(result.attemptId, std::optional<QString>(QStringLiteral("a-1")));
        QCOMPARE(result.score, std::optional<int>(50));
        QVERIFY(!result.total);
        // A list in place of the answer key reads as an empty map.
        QVERIFY(practiceSubmitResultFromJson(jsonObject("{'answerKey': []}")).answerKey.isEmpty());
    }

    void sessions()
    {
        // The current time is passed in, so the date given to an undated session can be checked
        // exactly.
        const QDateTime now(QDate(2026, 12, 15), QTime(9, 0), Qt::UTC);
        const ExerciseAttempt dated = attemptFromPracticeSession(
            jsonObject("{'id': 'x', 'completedAt': '2026-12-01T08:00:00Z', 'score': 130, 'durationSeconds': 60}"), now);
        QCOMPARE(dated.id, QStringLiteral("x"));
        // A sent date is kept as its original text, without milliseconds; the one made from now
        // below has them.
        QCOMPARE(dated.date, std::optional<QString>(QStringLiteral("2026-12-01T08:00:00Z")));
        QCOMPARE(dated.score, 130); // not clamped
        QCOMPARE(dated.durationSeconds, std::optional<int>(60));
        const ExerciseAttempt undated = attemptFromPracticeSession(jsonObject("{'attemptId': 'a', 'id': 'x'}"), now);
        // "attemptId" goes before "id" when both are sent; the session above had only "id".
        QCOMPARE(undated.id, QStringLiteral("a"));
        QCOMPARE(undated.date, std::optional<QString>(QStringLiteral("2026-12-15T09:00:00.000Z")));
        QCOMPARE(undated.score, 0);

        // 'b' occurs twice, as the plain "id" of the first session and as the only id of the
        // second, so the score shows which one was matched: 10 or 50.
        const QJsonValue list = jsonValue("[{'attemptId': 'a', 'id': 'b', 'score': 10}, {'id': 'b', 'score': 50, "
                                          "'correctCount': 1, 'total': 2, 'durationSeconds': 74, 'difficulty': "
                                          "'medium'}, {'attemptId': 'c', 'difficulty': 'expert'}]");
        const auto byId = resultFromPracticeSessions(list, QStringLiteral("b"));
        QVERIFY(byId);
        QCOMPARE(byId->scorePercent, 50); // the first one's "id" does not count: it has an "attemptId"
        QCOMPARE(byId->totalQuestions, 2);
        QCOMPARE(byId->track, GrammarDailyResultTrack::Qcm);
        QCOMPARE(byId->qcmLevelId, std::optional<QString>(QStringLiteral("2")));
        // The session is found, but 'expert' matches no known level, so the level id stays unset.
        QCOMPARE(resultFromPracticeSessions(list, QStringLiteral("c"))->qcmLevelId, std::nullopt);
        QVERIFY(!resultFromPracticeSessions(list, QStringLiteral("z")));
        // The id would match, but the body is a single object and not a list, so nothing is found.
        QVERIFY(!resultFromPracticeSessions(jsonValue("{'attemptId': 'a'}"), QStringLiteral("a")));
    }
};

// Q_OBJECT is used in a .cpp here, so the generated .moc has to be included after the class;
// without it the class's meta-object code would be missing at link time.
QTEST_MAIN(TestGrammarDailyWire)
#include "tst_grammar_daily_wire.moc"
