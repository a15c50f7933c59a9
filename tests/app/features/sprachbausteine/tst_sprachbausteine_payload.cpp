#include "features/sprachbausteine/domain/entities/sprachbausteine_exercise_payload.h"

#include "../json_test_support.h"

#include <QtTest>

using namespace vesk;
using vesk::test::Failure;

namespace {

const char *kTeil = "{'label': 'Teil 1', 'body': 'Gestern -1- ich.', 'gaps': [{'id': '1', 'options': [{'id': 'a', "
                    "'content': 'war'}], 'correctOptionId': 'a'}]}";

QByteArray payloadWith(const QByteArray &teil1, const QByteArray &teil2)
{
    return "{'contentRevision': 'r1', 'issuedAt': '2026-03-01T08:00:00Z', 'teil1': " + teil1 + ", 'teil2': " + teil2
        + "}";
}

} // namespace

class TestSprachbausteinePayload : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void payloadReads_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<Failure>("failure");
        QTest::newRow("two Teile") << payloadWith(kTeil, "{}") << Failure::None;
        QTest::newRow("missing teil2") << QByteArray("{'teil1': {}}") << Failure::Json;
        QTest::newRow("null teil1") << QByteArray("{'teil1': null, 'teil2': {}}") << Failure::Json;
        QTest::newRow("teil2 a list") << QByteArray("{'teil1': {}, 'teil2': []}") << Failure::Json;
        QTest::newRow("revision as number")
            << QByteArray("{'contentRevision': 3, 'teil1': {}, 'teil2': {}}") << Failure::Json;
        QTest::newRow("body as number") << payloadWith("{'body': 5}", "{}") << Failure::Json;
        QTest::newRow("duration as text") << payloadWith("{'durationMinutes': '5'}", "{}") << Failure::Json;
        QTest::newRow("gaps not a list") << payloadWith("{'gaps': {}}", "{}") << Failure::Json;
        QTest::newRow("gap not an object") << payloadWith("{'gaps': ['1']}", "{}") << Failure::Json;
        QTest::newRow("word bank item not an object") << payloadWith("{}", "{'wordBank': [1]}") << Failure::Json;
        QTest::newRow("gap options not a list") << payloadWith("{'gaps': [{'options': 'a'}]}", "{}") << Failure::Json;
    }
    void payloadReads()
    {
        QFETCH(QByteArray, json);
        QFETCH(Failure, failure);
        const QJsonObject object = test::jsonObject(json.constData());
        QCOMPARE(test::outcomeOf([&] { return SprachbausteineExercisePayload::fromJson(object); }).failure, failure);
    }

    void textRule_data()
    {
        QTest::addColumn<QByteArray>("gap");
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("correctOptionId");
        QTest::addColumn<QString>("correctWordId");
        QTest::addColumn<QString>("correctAnswerId");
        QTest::newRow("texts") << QByteArray("{'id': '3', 'correctOptionId': 'b'}") << QStringLiteral("3")
                               << QStringLiteral("b") << QString() << QStringLiteral("b");
        QTest::newRow("integer id") << QByteArray("{'id': 4}") << QStringLiteral("4") << QString() << QString()
                                    << QString();
        QTest::newRow("real id") << QByteArray("{'id': 4.5}") << QStringLiteral("4.5") << QString() << QString()
                                 << QString();
        QTest::newRow("boolean id") << QByteArray("{'id': true}") << QStringLiteral("true") << QString() << QString()
                                    << QString();
        QTest::newRow("null id") << QByteArray("{'id': null}") << QString() << QString() << QString() << QString();
        QTest::newRow("snake-case option id") << QByteArray("{'correctOptionId': null, 'correct_option_id': 'b'}")
                                              << QString() << QStringLiteral("b") << QString() << QStringLiteral("b");
        QTest::newRow("camel-case wins") << QByteArray("{'correctWordId': 'w1', 'correct_word_id': 'w2'}") << QString()
                                         << QString() << QStringLiteral("w1") << QStringLiteral("w1");
        QTest::newRow("word id decides") << QByteArray("{'correctOptionId': 'a', 'correct_word_id': 'w2'}") << QString()
                                         << QStringLiteral("a") << QStringLiteral("w2") << QStringLiteral("w2");
    }
    void textRule()
    {
        QFETCH(QByteArray, gap);
        const LuckentextGap read = LuckentextGap::fromJson(test::jsonObject(gap.constData()));
        QTEST(read.id, "id");
        QTEST(read.correctOptionId, "correctOptionId");
        QTEST(read.correctWordId, "correctWordId");
        QTEST(read.correctAnswerId(), "correctAnswerId");
    }

    void choicesTakeAnyValue()
    {
        const auto teil = LuckentextTeil::fromJson(
            test::jsonObject("{'wordBank': [{'id': 1, 'content': 2}, {}], 'gaps': [{'options': [{'id': false}]}]}"));
        QCOMPARE(teil.wordBank.at(0), (LuckentextWordBankItem{QStringLiteral("1"), QStringLiteral("2")}));
        QCOMPARE(teil.wordBank.at(1), LuckentextWordBankItem{});
        QCOMPARE(teil.gaps.at(0).options.at(0).id, QStringLiteral("false"));
    }

    void roundTrip()
    {
        const LuckentextTeil teil{
            .contentRevision = QStringLiteral("t1"),
            .label = QStringLiteral("Teil 1"),
            .instruction = QStringLiteral("Lesen Sie den Text."),
            .imageUrl = QStringLiteral("assets/images/modules/sprachbausteine.jpg"),
            .durationMinutes = 10,
            .body = QStringLiteral("Gestern -1- ich mit -2- Freundin im Café."),
            .gaps = {
                LuckentextGap{.id = QStringLiteral("1"),
                              .options = {{QStringLiteral("a"), QStringLiteral("war")}, {QStringLiteral("b"), QStringLiteral("bin")}},
                              .correctOptionId = QStringLiteral("a"),
                              .correctWordId = QString()},
                LuckentextGap{.id = QStringLiteral("2"), .options = {}, .correctOptionId = QString(), .correctWordId = QStringLiteral("w2")},
            },
            .wordBank = {{QStringLiteral("w1"), QStringLiteral("meinem")}, {QStringLiteral("w2"), QStringLiteral("meiner")}},
        };
        const SprachbausteineExercisePayload payload{
            .contentRevision = QStringLiteral("r9"),
            .issuedAt = QStringLiteral("2026-03-01T08:00:00Z"),
            .teil1 = teil,
            .teil2 = LuckentextTeil{},
        };
        const QJsonObject json = payload.toJson();
        // Every field is written, empty ones included, and never a snake-case key.
        QCOMPARE(json.value(QStringLiteral("teil2")).toObject().keys(),
            (QStringList{QStringLiteral("body"), QStringLiteral("contentRevision"), QStringLiteral("durationMinutes"),
                QStringLiteral("gaps"), QStringLiteral("imageUrl"), QStringLiteral("instruction"),
                QStringLiteral("label"), QStringLiteral("wordBank")}));
        QCOMPARE(
            json.value(QStringLiteral("teil1")).toObject().value(QStringLiteral("gaps")).toArray().at(1).toObject(),
            test::jsonObject("{'id': '2', 'options': [], 'correctOptionId': '', 'correctWordId': 'w2'}"));
        QCOMPARE(SprachbausteineExercisePayload::fromJson(test::throughText(json)), payload);
    }
};

QTEST_GUILESS_MAIN(TestSprachbausteinePayload)
#include "tst_sprachbausteine_payload.moc"
