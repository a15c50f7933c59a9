#include "shared/utils/iso_date_time.h"
#include "shared/utils/json_values.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QtTest>

using namespace vesk;

namespace {

QJsonValue parsed(const QByteArray &text)
{
    return QJsonDocument::fromJson("[" + text + "]").array().at(0);
}

} // namespace

class TestJsonValues : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void textOf_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QString>("text");
        QTest::newRow("text stays") << QByteArray("\" a \"") << QStringLiteral(" a ");
        QTest::newRow("integer") << QByteArray("7") << QStringLiteral("7");
        QTest::newRow("negative") << QByteArray("-12") << QStringLiteral("-12");
        QTest::newRow("fraction") << QByteArray("2.5") << QStringLiteral("2.5");
        QTest::newRow("large integer") << QByteArray("12345678901234") << QStringLiteral("12345678901234");
        QTest::newRow("true") << QByteArray("true") << QStringLiteral("true");
        QTest::newRow("false") << QByteArray("false") << QStringLiteral("false");
        QTest::newRow("null") << QByteArray("null") << QStringLiteral("null");
        QTest::newRow("array") << QByteArray("[1,\"a\"]") << QStringLiteral("[1,\"a\"]");
    }
    void textOf()
    {
        QFETCH(QByteArray, json);
        QFETCH(QString, text);
        QCOMPARE(json::textOf(parsed(json)), text);
    }

    void looseInt_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<int>("expected"); // -999: none
        QTest::newRow("number") << QByteArray("12") << 12;
        QTest::newRow("fraction truncated") << QByteArray("12.9") << 12;
        QTest::newRow("negative fraction toward zero") << QByteArray("-12.9") << -12;
        QTest::newRow("text") << QByteArray("\"12\"") << 12;
        QTest::newRow("text with blanks and sign") << QByteArray("\" -3 \"") << -3;
        QTest::newRow("text with fraction") << QByteArray("\"12.5\"") << -999;
        QTest::newRow("word") << QByteArray("\"x\"") << -999;
        QTest::newRow("empty text") << QByteArray("\"\"") << -999;
        QTest::newRow("sign alone") << QByteArray("\"-\"") << -999;
        QTest::newRow("boolean") << QByteArray("true") << -999;
        QTest::newRow("beyond int") << QByteArray("3e10") << -999;
        QTest::newRow("text beyond int") << QByteArray("\"30000000000\"") << -999;
    }
    void looseInt()
    {
        QFETCH(QByteArray, json);
        QFETCH(int, expected);
        QCOMPARE(json::looseInt(parsed(json)).value_or(-999), expected);
    }

    void strictListReaders()
    {
        const QJsonObject object
            = QJsonDocument::fromJson("{\"texts\": [\"a\", 1], \"objects\": [{}, 2], \"none\": null, \"word\": \"x\"}")
                  .object();
        QVERIFY(json::readStringList(object, QStringLiteral("none")).isEmpty());
        QVERIFY(json::readObjectList(object, QStringLiteral("missing")).isEmpty());
        QVERIFY_THROWS_EXCEPTION(json::JsonTypeError, (void)json::readStringList(object, QStringLiteral("texts")));
        QVERIFY_THROWS_EXCEPTION(json::JsonTypeError, (void)json::readObjectList(object, QStringLiteral("objects")));
        QVERIFY_THROWS_EXCEPTION(json::JsonTypeError, (void)json::readObjectList(object, QStringLiteral("word")));
        QCOMPARE(json::firstPresent(object, {QStringLiteral("none"), QStringLiteral("word")}),
            std::optional<QJsonValue>(QJsonValue(QStringLiteral("x"))));
    }

    void isoDates_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("utc"); // empty: does not parse
        QTest::newRow("utc with ms") << QStringLiteral("2026-03-01T10:00:00.250Z")
                                     << QStringLiteral("2026-03-01T10:00:00.250Z");
        QTest::newRow("offset") << QStringLiteral("2026-03-01T10:00:00+02:00")
                                << QStringLiteral("2026-03-01T08:00:00.000Z");
        QTest::newRow("date only") << QStringLiteral("2026-03-01") << QStringLiteral("local");
        QTest::newRow("empty") << QString() << QString();
        QTest::newRow("word") << QStringLiteral("soon") << QString();
        QTest::newRow("month 13") << QStringLiteral("2026-13-01") << QString();
    }
    void isoDates()
    {
        QFETCH(QString, text);
        QFETCH(QString, utc);
        const auto parsedDate = parseIsoDateTime(text);
        QCOMPARE(parsedDate.has_value(), !utc.isEmpty());
        if (utc == QLatin1String("local"))
            QCOMPARE(parsedDate->timeSpec(), Qt::LocalTime);
        else if (parsedDate)
            QCOMPARE(toUtcIsoString(*parsedDate), utc);
    }
};

QTEST_GUILESS_MAIN(TestJsonValues)
#include "tst_json_values.moc"
