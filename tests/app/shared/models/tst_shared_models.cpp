#include "shared/models/exercise_attempt.h"
#include "shared/models/exercise_type.h"
#include "shared/models/model_json.h"

#include <QJsonDocument>
#include <QTest>

using namespace vesk;

namespace {
QJsonObject json(const char *text)
{
    return QJsonDocument::fromJson(QByteArray(text)).object();
}
} // namespace

class TestSharedModels : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void emptyObjectsGiveDefaults()
    {
        const ExerciseAttempt attempt = ExerciseAttempt::fromJson({});
        QCOMPARE(attempt, ExerciseAttempt());
        QVERIFY(attempt.id.isEmpty() && attempt.feedback.isEmpty());
        QCOMPARE(attempt.score, 0);
        QVERIFY(!attempt.date && !attempt.dateLabel && !attempt.durationSeconds);

        const ExerciseType type = ExerciseType::fromJson({});
        QCOMPARE(type.part, 1);
        QCOMPARE(type.progress + type.durationMinutes + type.playsAllowed, 0);
        // JSON nulls read as missing values.
        QCOMPARE(ExerciseType::fromJson(json("{\"part\": null, \"title\": null}")), ExerciseType());
    }

    void readsFieldsAndTruncatesNumbers()
    {
        const auto attempt = ExerciseAttempt::fromJson(
            json("{\"id\":\"a1\",\"date\":\"2024-05-01T10:00:00Z\",\"score\":80.9,\"feedback\":\"pending\","
                 "\"durationSeconds\":-12.7,\"unknown\":true}"));
        QCOMPARE(attempt.id, QStringLiteral("a1"));
        QCOMPARE(attempt.date, std::optional(QStringLiteral("2024-05-01T10:00:00Z")));
        QCOMPARE(attempt.score, 80);
        QCOMPARE(attempt.durationSeconds, std::optional(-12));
        QCOMPARE(attempt.feedback, QStringLiteral("pending"));
        // Scores pass unclamped.
        QCOMPARE(ExerciseAttempt::fromJson(json("{\"score\":140}")).score, 140);
    }

    void roundTrips()
    {
        const ExerciseAttempt attempt{QStringLiteral("id-1"), QStringLiteral("2024-01-02T03:04:05Z"), std::nullopt, 55,
                                      QStringLiteral("ok"), 90};
        QCOMPARE(ExerciseAttempt::fromJson(attempt.toJson()), attempt);
        // Absent optional values are written as nulls.
        QVERIFY(attempt.toJson().value(QStringLiteral("dateLabel")).isNull());
        QVERIFY(attempt.toJson().contains(QStringLiteral("dateLabel")));

        const ExerciseType type{QStringLiteral("t1"), QStringLiteral("Anzeigen"), QStringLiteral("Sub"),
                                QStringLiteral("Lies"), QStringLiteral("assets/x.jpg"), 40, 2, 15, 2};
        QCOMPARE(ExerciseType::fromJson(type.toJson()), type);
        QCOMPARE(type.toString(), QStringLiteral("ExerciseType(id: t1, title: Anzeigen, subtitle: Sub, prompt: Lies, "
                                                 "imagePath: assets/x.jpg, progress: 40, part: 2, durationMinutes: 15, "
                                                 "playsAllowed: 2)"));
        QCOMPARE(attempt.toString(), QStringLiteral("ExerciseAttempt(id: id-1, date: 2024-01-02T03:04:05Z, dateLabel: "
                                                    "null, score: 55, feedback: ok, durationSeconds: 90)"));
    }

    void wrongKindsAreRefused_data()
    {
        QTest::addColumn<QByteArray>("attemptJson");
        QTest::newRow("score as text") << QByteArray("{\"score\":\"80\"}");
        QTest::newRow("id as number") << QByteArray("{\"id\":7}");
        QTest::newRow("date as number") << QByteArray("{\"date\":20240101}");
    }
    void wrongKindsAreRefused()
    {
        QFETCH(QByteArray, attemptJson);
        QVERIFY_THROWS_EXCEPTION(ModelJsonTypeError, (void)ExerciseAttempt::fromJson(json(attemptJson.constData())));
    }
};

QTEST_GUILESS_MAIN(TestSharedModels)
#include "tst_shared_models.moc"
