/*
 * Pins down how a SpeakingExerciseType is read from JSON, written back, printed, compared and
 * hashed. For the table-driven slots, Qt Test calls the function ending in _data first and then
 * runs its namesake once per row, so the two must agree on column names and types. The rows spell
 * JSON with single quotes and leave the parsing to test::jsonObject. No state is shared between
 * the slots.
 */
#include "features/speaking/domain/entities/speaking_exercise_type.h"

#include "../json_test_support.h"

#include <QtTest>

using namespace vesk;
using vesk::test::Failure;

class TestSpeakingExerciseType : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // A numeric id is kept as text, and with no part given the same id also supplies the part: 2
    // gives "2" and 2.
    void onlyNumericId()
    {
        const auto type = SpeakingExerciseType::fromJson(test::jsonObject("{'id': 2}"));
        SpeakingExerciseType expected;
        expected.id = QStringLiteral("2");
        expected.part = 2;
        QCOMPARE(type, expected);
        // The comparison above takes its defaults from the same struct, so it would pass with any
        // default; this line fixes the number itself.
        QCOMPARE(type.prepDurationSeconds, 300);
        QVERIFY(!type.topicTitle && !type.topicDescription && !type.topicPoints && !type.examImagePath);
    }

    // The rows set out an order of fallback: a usable part, then a numeric id, then 1. Fractions
    // are cut, not rounded, so 2.8 gives 2.
    void part_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<int>("part");
        QTest::newRow("part number") << QByteArray("{'id': '1', 'part': 3}") << 3;
        QTest::newRow("part truncated") << QByteArray("{'part': 2.8}") << 2;
        QTest::newRow("part as text") << QByteArray("{'part': '3'}") << 3;
        QTest::newRow("bad part, bad id") << QByteArray("{'id': 'x', 'part': 'abc'}") << 1;
        QTest::newRow("bad part falls back to id") << QByteArray("{'id': '4', 'part': 'abc'}") << 4;
        QTest::newRow("text id only") << QByteArray("{'id': '7'}") << 7;
        QTest::newRow("fractional id") << QByteArray("{'id': 2.5}") << 2;
        QTest::newRow("nothing") << QByteArray("{}") << 1;
        QTest::newRow("null part") << QByteArray("{'id': '5', 'part': null}") << 5;
    }
    void part()
    {
        QFETCH(QByteArray, json);
        QTEST(SpeakingExerciseType::fromJson(test::jsonObject(json.constData())).part, "part");
    }

    void topicPoints_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QStringList>("points"); // empty: absent
        QTest::newRow("drops empties") << QByteArray("{'topicPoints': ['Ort', '', null]}")
                                       << QStringList{QStringLiteral("Ort")};
        // A list with nothing left after dropping empties counts as absent, not as an empty list.
        QTest::newRow("only empties") << QByteArray("{'topicPoints': ['', null]}") << QStringList();
        QTest::newRow("not a list") << QByteArray("{'topicPoints': 'Ort'}") << QStringList();
        QTest::newRow("numbers as text") << QByteArray("{'topicPoints': [1, 'b']}")
                                         << QStringList{QStringLiteral("1"), QStringLiteral("b")};
    }
    void topicPoints()
    {
        QFETCH(QByteArray, json);
        QFETCH(QStringList, points);
        const auto type = SpeakingExerciseType::fromJson(test::jsonObject(json.constData()));
        // An empty expectation demands an optional without a value, so a present but empty list
        // fails here.
        QCOMPARE(type.topicPoints.has_value(), !points.isEmpty());
        if (type.topicPoints)
            QCOMPARE(*type.topicPoints, points);
    }

    // Wrong types are rejected rather than converted. For part the line is fine: the text 'abc'
    // falls back to the id, while a boolean is an error.
    void typeErrors_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::newRow("title a number") << QByteArray("{'title': 1}");
        QTest::newRow("progress as text") << QByteArray("{'progress': '40'}");
        QTest::newRow("prep as text") << QByteArray("{'prepDurationSeconds': '60'}");
        QTest::newRow("topic title a list") << QByteArray("{'topicTitle': []}");
        QTest::newRow("id a boolean") << QByteArray("{'id': true}");
        QTest::newRow("part a boolean") << QByteArray("{'part': true}");
    }
    void typeErrors()
    {
        QFETCH(QByteArray, json);
        // Parsed outside the lambda, so that only a failure from fromJson itself is recorded as
        // the outcome.
        const QJsonObject object = test::jsonObject(json.constData());
        QCOMPARE(test::outcomeOf([&] { return SpeakingExerciseType::fromJson(object); }).failure, Failure::Json);
    }

    void writer()
    {
        SpeakingExerciseType type;
        type.id = QStringLiteral("1");
        type.title = QStringLiteral("Teil 1");
        type.progress = 40;
        type.durationMinutes = 5;
        // QJsonObject returns its keys sorted, hence the alphabetical list. Unset optional fields
        // are left out, while the untouched subtitle and imagePath are still written.
        QCOMPARE(type.toJson().keys(),
            (QStringList{QStringLiteral("durationMinutes"), QStringLiteral("id"), QStringLiteral("imagePath"),
                QStringLiteral("part"), QStringLiteral("prepDurationSeconds"), QStringLiteral("progress"),
                QStringLiteral("subtitle"), QStringLiteral("title")}));
        // An empty list is omitted just like an absent one, which matches how the reader treats
        // it.
        type.topicPoints = QStringList();
        QVERIFY(!type.toJson().contains(QStringLiteral("topicPoints")));
    }

    void roundTrip()
    {
        SpeakingExerciseType type;
        type.id = QStringLiteral("3");
        type.title = QStringLiteral("Teil 3");
        type.subtitle = QStringLiteral("Gemeinsam planen");
        type.imagePath = QStringLiteral("https://example.org/t3.jpg");
        type.progress = 90;
        type.part = 3;
        type.durationMinutes = 6;
        type.topicTitle = QStringLiteral("Aufgabe: Ein Fest planen");
        type.topicDescription = QStringLiteral("Planen Sie zusammen.");
        // Both points are non-empty because reading drops empty ones, and the round trip would
        // then not compare equal.
        type.topicPoints = QStringList{QStringLiteral("Wann?"), QStringLiteral("Wo?")};
        type.examImagePath = QStringLiteral("assets/images/exam.jpg");
        type.prepDurationSeconds = 120;
        QCOMPARE(SpeakingExerciseType::fromJson(test::throughText(type.toJson())), type);
        // The with functions return changed copies: the toString check below still finds the old
        // image path and progress 90 in type.
        QCOMPARE(type.withImagePath(QStringLiteral("a")).imagePath, QStringLiteral("a"));
        QCOMPARE(type.withProgress(40).progress, 40);
        QCOMPARE(type.withProgress(40).title, type.title);
        QCOMPARE(type.toString(),
            QStringLiteral(
                "SpeakingExerciseType(id: 3, title: Teil 3, subtitle: Gemeinsam planen, imagePath: "
                "https://example.org/t3.jpg, progress: 90, part: 3, durationMinutes: 6, topicTitle: Aufgabe: "
                "Ein Fest planen, topicDescription: Planen Sie zusammen., topicPoints: [Wann?, Wo?], "
                "examImagePath: assets/images/exam.jpg, prepDurationSeconds: 120)"));
        SpeakingExerciseType copy = type;
        // Equal values must hash equally, or lookups in a QHash would miss them.
        QCOMPARE(qHash(copy), qHash(type));
        copy.topicDescription.reset();
        QVERIFY(copy != type);
        SpeakingExerciseType blank = type;
        // Assigning QString() leaves the optional holding a value, unlike the reset() above.
        blank.topicDescription = QString();
        QVERIFY(blank != copy); // absent is not empty
    }
};

QTEST_GUILESS_MAIN(TestSpeakingExerciseType)
#include "tst_speaking_exercise_type.moc"
