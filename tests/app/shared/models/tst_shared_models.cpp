#include "shared/models/correction_row.h"
#include "shared/models/exercise_attempt.h"
#include "shared/models/exercise_type.h"
#include "shared/models/user/user_model.h"
#include "shared/utils/json_values.h"

#include <QJsonDocument>
#include <QMetaProperty>
#include <QTest>

using namespace vesk;

namespace {
QJsonObject parse(const char *json)
{
    return QJsonDocument::fromJson(json).object();
}
} // namespace

class TestSharedModels : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void emptyObjectsGiveTheDefaults()
    {
        const auto attempt = ExerciseAttempt::fromJson({});
        QCOMPARE(attempt.id, QString());
        QCOMPARE(attempt.feedback, QString());
        QCOMPARE(attempt.score, 0);
        QVERIFY(!attempt.date && !attempt.dateLabel && !attempt.durationSeconds);

        const auto type = ExerciseType::fromJson({});
        QCOMPARE(type.part, 1);
        QCOMPARE(type.progress, 0);
        QCOMPARE(type.durationMinutes, 0);
        QCOMPARE(type.playsAllowed, 0);
        QCOMPARE(type.title, QString());

        const auto user = UserModel::fromJson({});
        QCOMPARE(user, UserModel());
        QVERIFY(!user.emailVerified && !user.course && !user.level);
    }

    void nullsCountAsMissing()
    {
        const auto attempt
            = ExerciseAttempt::fromJson(parse("{\"id\":null,\"score\":null,\"date\":null,\"durationSeconds\":null}"));
        QCOMPARE(attempt, ExerciseAttempt());
        QCOMPARE(ExerciseType::fromJson(parse("{\"part\":null}")).part, 1);
        QCOMPARE(UserModel::fromJson(parse("{\"emailVerified\":null,\"course\":null}")), UserModel());
    }

    void numbersAreTruncatedNotClamped_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<int>("score");
        QTest::newRow("fraction") << QByteArray("{\"score\":80.9}") << 80;
        QTest::newRow("negative fraction toward zero") << QByteArray("{\"score\":-3.7}") << -3;
        QTest::newRow("above 100 passes") << QByteArray("{\"score\":140}") << 140;
        QTest::newRow("below 0 passes") << QByteArray("{\"score\":-20}") << -20;
    }
    void numbersAreTruncatedNotClamped()
    {
        QFETCH(QByteArray, json);
        QFETCH(int, score);
        QCOMPARE(ExerciseAttempt::fromJson(QJsonDocument::fromJson(json).object()).score, score);
    }

    // A present value of the wrong kind is an unreadable record, not a silent default.
    void wrongKindsAreRefused_data()
    {
        QTest::addColumn<QByteArray>("attempt");
        QTest::newRow("score as text") << QByteArray("{\"score\":\"80\"}");
        QTest::newRow("id as number") << QByteArray("{\"id\":7}");
        QTest::newRow("date as object") << QByteArray("{\"date\":{}}");
        QTest::newRow("duration beyond int") << QByteArray("{\"durationSeconds\":1e12}");
    }
    void wrongKindsAreRefused()
    {
        QFETCH(QByteArray, attempt);
        QVERIFY_THROWS_EXCEPTION(
            json::JsonError, (void)ExerciseAttempt::fromJson(QJsonDocument::fromJson(attempt).object()));
        QVERIFY_THROWS_EXCEPTION(json::JsonError, (void)UserModel::fromJson(parse("{\"emailVerified\":\"true\"}")));
        QVERIFY_THROWS_EXCEPTION(json::JsonError, (void)ExerciseType::fromJson(parse("{\"part\":\"2\"}")));
    }

    void jsonRoundTrips()
    {
        const ExerciseAttempt attempt{.id = QStringLiteral("a-1"),
            .date = QStringLiteral("2024-05-01T10:00:00Z"),
            .dateLabel = std::nullopt,
            .score = 75,
            .feedback = QStringLiteral("pending"),
            .durationSeconds = 312};
        QCOMPARE(ExerciseAttempt::fromJson(attempt.toJson()), attempt);
        // Every key is written, an absent optional as a JSON null.
        QVERIFY(attempt.toJson().contains(QStringLiteral("dateLabel")));
        QVERIFY(attempt.toJson().value(QStringLiteral("dateLabel")).isNull());
        QCOMPARE(attempt.toJson().size(), 6);

        const ExerciseType type{.id = QStringLiteral("teil-2"),
            .title = QStringLiteral("Teil 2"),
            .subtitle = QStringLiteral("Zeitungsartikel"),
            .prompt = QStringLiteral("Schreiben Sie"),
            .imagePath = QStringLiteral("assets/x.png"),
            .progress = 40,
            .part = 2,
            .durationMinutes = 20,
            .playsAllowed = 2};
        QCOMPARE(ExerciseType::fromJson(type.toJson()), type);
        QCOMPARE(type.toJson().size(), 9);

        const UserModel user{.id = QStringLiteral("u1"),
            .email = QStringLiteral("mira@example.com"),
            .firstName = QStringLiteral("Mira"),
            .lastName = QStringLiteral("Hoffmann"),
            .role = QStringLiteral("student"),
            .course = std::nullopt,
            .level = QStringLiteral("B1"),
            .emailVerified = true};
        QCOMPARE(UserModel::fromJson(user.toJson()), user);
        QCOMPARE(user.toJson().size(), 8);
        QVERIFY(user.toJson().value(QStringLiteral("course")).isNull());
    }

    // Correction rows are stored with reading and gap-text attempts and read back tolerantly:
    // a damaged row shows what it can instead of hiding the attempt.
    void correctionRowsReadAnyValue_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QString>("prompt");
        QTest::addColumn<QString>("answer");
        QTest::addColumn<bool>("isCorrect");
        QTest::newRow("texts") << QByteArray("{\"prompt\":\"P\",\"userAnswerLabel\":\"a\",\"isCorrect\":true}") << "P"
                               << "a" << true;
        QTest::newRow("number as text") << QByteArray("{\"prompt\":3,\"userAnswerLabel\":2.5}") << "3"
                                        << "2.5" << false;
        QTest::newRow("null is empty") << QByteArray("{\"prompt\":null,\"userAnswerLabel\":false}") << ""
                                       << "false" << false;
        QTest::newRow("only the boolean true is correct") << QByteArray("{\"isCorrect\":\"true\"}") << ""
                                                          << "" << false;
    }
    void correctionRowsReadAnyValue()
    {
        QFETCH(QByteArray, json);
        const auto row = CorrectionRow::fromJson(QJsonDocument::fromJson(json).object());
        QTEST(row.prompt, "prompt");
        QTEST(row.userAnswerLabel, "answer");
        QTEST(row.isCorrect, "isCorrect");
        QCOMPARE(row.expectedAnswerLabel, QString());
        QCOMPARE(CorrectionRow::fromJson(row.toJson()), row);
    }

    void equalityAndHashCoverEveryField()
    {
        ExerciseAttempt a;
        a.id = QStringLiteral("x");
        a.score = 1;
        ExerciseAttempt b = a;
        QCOMPARE(a, b);
        QCOMPARE(qHash(a), qHash(b));
        b.dateLabel = QString(); // an empty label is not an absent one
        QVERIFY(a != b);
        QVERIFY(qHash(a) != qHash(b));
        b = a;
        b.durationSeconds = 0;
        QVERIFY(a != b);

        UserModel u;
        UserModel v = u;
        v.emailVerified = true;
        QVERIFY(u != v);
    }

    void textFormNamesEveryField()
    {
        ExerciseAttempt attempt;
        attempt.id = QStringLiteral("a1");
        attempt.score = 80;
        attempt.durationSeconds = 5;
        QCOMPARE(attempt.toString(),
            QStringLiteral("ExerciseAttempt(id: a1, date: null, dateLabel: null, score: 80, "
                           "feedback: , durationSeconds: 5)"));
        UserModel verified;
        verified.emailVerified = true;
        QCOMPARE(verified.toString(),
            QStringLiteral("UserModel(id: , email: , firstName: , lastName: , role: , course: null, level: null, "
                           "emailVerified: true)"));
    }

    // QML reads the records as gadgets; optional fields come as undefined when absent.
    void gadgetPropertiesForQml()
    {
        ExerciseAttempt attempt;
        attempt.id = QStringLiteral("a1");
        attempt.date = QStringLiteral("2024-01-01");
        attempt.score = 10;
        const auto &meta = ExerciseAttempt::staticMetaObject;
        const auto read
            = [&](const char *name) { return meta.property(meta.indexOfProperty(name)).readOnGadget(&attempt); };
        QCOMPARE(read("id").toString(), QStringLiteral("a1"));
        QCOMPARE(read("score").toInt(), 10);
        QCOMPARE(read("date").toString(), QStringLiteral("2024-01-01"));
        QVERIFY(!read("dateLabel").isValid());
        QVERIFY(!meta.property(meta.indexOfProperty("id")).isWritable());
    }
};

QTEST_GUILESS_MAIN(TestSharedModels)
#include "tst_shared_models.moc"
