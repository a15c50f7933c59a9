#include "features/modelltests/domain/entities/modelltest_of_the_week.h"

#include "../json_test_support.h"

#include <QtTest>

using namespace vesk;
using vesk::test::Failure;

class TestModelltestOfTheWeek : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void reads_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<Failure>("failure");
        QTest::addColumn<QString>("message"); // or the number read, as text
        const char *period = "'periodStart': '2026-03-02', 'periodEnd': '2026-03-08T23:59:59Z'";
        const auto row = [&](const char *name, const QByteArray &members, Failure failure, const QString &message) {
            QTest::newRow(name) << QByteArray("{" + members + "}") << failure << message;
        };
        row("valid", QByteArray("'number': 2, 'id': 'w10', 'title': 'Woche', ") + period, Failure::None,
            QStringLiteral("2"));
        row("fraction truncated", QByteArray("'number': 2.9, ") + period, Failure::None, QStringLiteral("2"));
        row("no upper bound", QByteArray("'number': 7, ") + period, Failure::None, QStringLiteral("7"));
        row("missing number", period, Failure::Json, QStringLiteral("ModelltestOfTheWeek: invalid number"));
        row("null number", QByteArray("'number': null, ") + period, Failure::Json,
            QStringLiteral("ModelltestOfTheWeek: invalid number"));
        row("zero", QByteArray("'number': 0, ") + period, Failure::Json,
            QStringLiteral("ModelltestOfTheWeek: invalid number"));
        row("negative", QByteArray("'number': -1, ") + period, Failure::Json,
            QStringLiteral("ModelltestOfTheWeek: invalid number"));
        row("0.5 truncates to 0", QByteArray("'number': 0.5, ") + period, Failure::Json,
            QStringLiteral("ModelltestOfTheWeek: invalid number"));
        row("number as text is a type error", QByteArray("'number': '2', ") + period, Failure::Json, QString());
        row("number checked before dates", "'number': 0, 'periodStart': ''", Failure::Json,
            QStringLiteral("ModelltestOfTheWeek: invalid number"));
        row("id not text", QByteArray("'number': 1, 'id': 5, ") + period, Failure::Json, QString());
        row("title not text", QByteArray("'number': 1, 'title': true, ") + period, Failure::Json, QString());
        row("empty start", "'number': 1, 'periodStart': '', 'periodEnd': 'x'", Failure::Json,
            QStringLiteral("ModelltestOfTheWeek: invalid periodStart"));
        row("missing start", "'number': 1, 'periodEnd': '2026-03-08'", Failure::Json,
            QStringLiteral("ModelltestOfTheWeek: invalid periodStart"));
        row("start not a date", "'number': 1, 'periodStart': 'Montag', 'periodEnd': '2026-03-08'", Failure::Json,
            QStringLiteral("ModelltestOfTheWeek: invalid periodStart"));
        row("start as number", "'number': 1, 'periodStart': 20260302, 'periodEnd': '2026-03-08'", Failure::Json,
            QStringLiteral("ModelltestOfTheWeek: invalid periodStart"));
        row("bad end", "'number': 1, 'periodStart': '2026-03-02', 'periodEnd': '2026-02-30'", Failure::Json,
            QStringLiteral("ModelltestOfTheWeek: invalid periodEnd"));
        row("missing end", "'number': 1, 'periodStart': '2026-03-02'", Failure::Json,
            QStringLiteral("ModelltestOfTheWeek: invalid periodEnd"));
        row("end before start is fine", "'number': 1, 'periodStart': '2026-03-09', 'periodEnd': '2026-03-02'",
            Failure::None, QStringLiteral("1"));
    }
    void reads()
    {
        QFETCH(QByteArray, json);
        QFETCH(Failure, failure);
        QFETCH(QString, message);
        const QJsonObject object = test::jsonObject(json.constData());
        const auto outcome = test::outcomeOf([&] { return ModelltestOfTheWeek::fromJson(object); });
        QCOMPARE(outcome.failure, failure);
        if (failure == Failure::None)
            QCOMPARE(QString::number(ModelltestOfTheWeek::fromJson(object).number), message);
        else if (!message.isEmpty())
            QCOMPARE(outcome.message, message);
    }
};

QTEST_GUILESS_MAIN(TestModelltestOfTheWeek)
#include "tst_modelltest_of_the_week.moc"
