#include "features/listening/domain/entities/listening_exercise_payload.h"

#include "../json_test_support.h"

#include <QtTest>

using namespace vesk;
using vesk::test::Failure;

class TestListeningPayload : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void reads_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<Failure>("failure");
        QTest::addColumn<QString>("revision");
        QTest::addColumn<int>("durationMinutes");
        QTest::addColumn<int>("questionCount");
        QTest::newRow("empty object") << QByteArray("{}") << Failure::None << QString() << 0 << 0;
        QTest::newRow("snake-case revision")
            << QByteArray("{'content_revision': 'r2'}") << Failure::None << QStringLiteral("r2") << 0 << 0;
        QTest::newRow("camel-case wins") << QByteArray("{'contentRevision': 'r1', 'content_revision': 'r2'}")
                                         << Failure::None << QStringLiteral("r1") << 0 << 0;
        QTest::newRow("null camel-case falls back") << QByteArray("{'contentRevision': null, 'content_revision': 'r2'}")
                                                    << Failure::None << QStringLiteral("r2") << 0 << 0;
        QTest::newRow("duration truncated")
            << QByteArray("{'durationMinutes': 12.9}") << Failure::None << QString() << 12 << 0;
        QTest::newRow("duration as text")
            << QByteArray("{'durationMinutes': '12'}") << Failure::Json << QString() << 0 << 0;
        QTest::newRow("plays as text") << QByteArray("{'playsAllowed': '2'}") << Failure::Json << QString() << 0 << 0;
        QTest::newRow("audio id as number") << QByteArray("{'audioId': 7}") << Failure::Json << QString() << 0 << 0;
        QTest::newRow("snake revision as number")
            << QByteArray("{'content_revision': 7}") << Failure::Json << QString() << 0 << 0;
        QTest::newRow("questions an object")
            << QByteArray("{'questions': {'id': 'q1'}}") << Failure::None << QString() << 0 << 0;
        QTest::newRow("questions") << QByteArray(
            "{'questions': [{'id': 'q1'}, {'id': 'q2', 'options': [{'id': 'a', 'label': 'A'}]}]}")
                                   << Failure::None << QString() << 0 << 2;
        QTest::newRow("question not an object")
            << QByteArray("{'questions': [{'id': 'q1'}, 'q2']}") << Failure::Json << QString() << 0 << 0;
        QTest::newRow("question id as number")
            << QByteArray("{'questions': [{'id': 1}]}") << Failure::Json << QString() << 0 << 0;
        QTest::newRow("option not an object")
            << QByteArray("{'questions': [{'id': 'q1', 'options': ['a']}]}") << Failure::Json << QString() << 0 << 0;
        QTest::newRow("option label as number")
            << QByteArray("{'questions': [{'options': [{'label': 2}]}]}") << Failure::Json << QString() << 0 << 0;
    }
    void reads()
    {
        QFETCH(QByteArray, json);
        QFETCH(Failure, failure);
        const QJsonObject object = test::jsonObject(json.constData());
        QCOMPARE(test::outcomeOf([&] { return ListeningExercisePayload::fromJson(object); }).failure, failure);
        if (failure != Failure::None)
            return;
        const auto payload = ListeningExercisePayload::fromJson(object);
        QTEST(payload.contentRevision, "revision");
        QTEST(payload.durationMinutes, "durationMinutes");
        QTEST(int(payload.questions.size()), "questionCount");
    }

    void questionDefaults()
    {
        const auto payload
            = ListeningExercisePayload::fromJson(test::jsonObject("{'questions': [{}, {'options': [{}]}]}"));
        QCOMPARE(payload.questions.at(0), ListeningQuestion{});
        QCOMPARE(payload.questions.at(1).options, QList<ListeningAnswerOption>{ListeningAnswerOption{}});
    }

    void roundTrip()
    {
        const ListeningExercisePayload payload{
            .contentRevision = QStringLiteral("rev-3"),
            .audioId = QStringLiteral("audio-1"),
            .imagePath = QStringLiteral("assets/images/modules/horen.jpg"),
            .questions = {
                ListeningQuestion{.id = QStringLiteral("q1"), .prompt = QStringLiteral("Der Zug fährt um 8 Uhr."), .options = {}},
                ListeningQuestion{.id = QStringLiteral("q2"),
                                  .prompt = QStringLiteral("Wohin?"),
                                  .options = {{QStringLiteral("a"), QStringLiteral("Berlin")}, {QStringLiteral("b"), QStringLiteral("Bonn")}}},
            },
            .durationMinutes = 12,
            .playsAllowed = 2,
        };
        const QJsonObject json = payload.toJson();
        QCOMPARE(json.keys(),
            (QStringList{QStringLiteral("audioId"), QStringLiteral("contentRevision"),
                QStringLiteral("durationMinutes"), QStringLiteral("imagePath"), QStringLiteral("playsAllowed"),
                QStringLiteral("questions")}));
        QCOMPARE(json.value(QStringLiteral("questions")).toArray().at(1).toObject(),
            test::jsonObject("{'id': 'q2', 'prompt': 'Wohin?', 'options': [{'id': 'a', 'label': 'Berlin'}, {'id': 'b', "
                             "'label': 'Bonn'}]}"));
        QCOMPARE(ListeningExercisePayload::fromJson(test::throughText(json)), payload);
    }

    void equalityCoversOptionOrder()
    {
        ListeningQuestion first{.id = QStringLiteral("q"),
            .prompt = QString(),
            .options = {{QStringLiteral("a"), QString()}, {QStringLiteral("b"), QString()}}};
        ListeningQuestion swapped = first;
        std::swap(swapped.options[0], swapped.options[1]);
        QVERIFY(first != swapped);
    }
};

QTEST_GUILESS_MAIN(TestListeningPayload)
#include "tst_listening_payload.moc"
