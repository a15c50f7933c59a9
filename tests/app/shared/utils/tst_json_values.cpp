#include "shared/utils/iso_date_time.h"
#include "shared/utils/json_values.h"

#include "../../scoped_time_zone.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QtTest>

#include <functional>
#include <map>

using namespace vesk;

namespace {

QJsonValue parsed(const QByteArray &text)
{
    return QJsonDocument::fromJson("[" + text + "]").array().at(0);
}

// What a reader gave, as text, or "refused" when it threw json::JsonError.
QString outcome(const std::function<QString()> &read)
{
    try {
        return read();
    } catch (const json::JsonError &) {
        return QStringLiteral("refused");
    }
}

QString shown(const std::optional<QString> &text)
{
    return text ? QLatin1Char('"') + *text + QLatin1Char('"') : QStringLiteral("none");
}

QString shown(const std::optional<int> &number)
{
    return number ? QString::number(*number) : QStringLiteral("none");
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
        QVERIFY_THROWS_EXCEPTION(json::JsonError, (void)json::readStringList(object, QStringLiteral("texts")));
        QVERIFY_THROWS_EXCEPTION(json::JsonError, (void)json::readObjectList(object, QStringLiteral("objects")));
        QVERIFY_THROWS_EXCEPTION(json::JsonError, (void)json::readObjectList(object, QStringLiteral("word")));
        QCOMPARE(json::firstPresent(object, {QStringLiteral("none"), QStringLiteral("word")}),
            std::optional<QJsonValue>(QJsonValue(QStringLiteral("x"))));
    }

    // Every strict reader: a missing key or null gives the default, the right kind its value,
    // any other kind is refused.
    void strictReaders_data()
    {
        QTest::addColumn<QString>("reader");
        QTest::addColumn<QByteArray>("value"); // the member "m"; empty: missing
        QTest::addColumn<QString>("read");
        const auto row = [](const char *reader, const char *value, const char *read) {
            QTest::addRow("%s %s", reader, *value ? value : "missing")
                << QString::fromLatin1(reader) << QByteArray(value) << QString::fromUtf8(read);
        };
        row("readString", "", "\"fallback\"");
        row("readString", "null", "\"fallback\"");
        row("readString", "\"a\"", "\"a\"");
        row("readString", "1", "refused");
        row("readOptionalString", "", "none");
        row("readOptionalString", "\"\"", "\"\"");
        row("readOptionalString", "true", "refused");
        row("readInt", "", "7");
        row("readInt", "null", "7");
        row("readInt", "-2.9", "-2");
        row("readInt", "2147483647", "2147483647");
        row("readInt", "2147483648", "refused");
        row("readInt", "\"3\"", "refused");
        row("readOptionalInt", "", "none");
        row("readOptionalInt", "0", "0");
        row("readOptionalInt", "[]", "refused");
        row("readBool", "", "false");
        row("readBool", "true", "true");
        row("readBool", "1", "refused");
        row("readStringMap", "", "{}");
        row("readStringMap", "{\"a\": \"x\"}", "{a: x}");
        row("readStringMap", "{\"a\": null}", "refused");
        row("readStringMap", "[\"x\"]", "refused");
        row("requireString", "", "refused");
        row("requireString", "null", "refused");
        row("requireString", "\"\"", "\"\"");
        row("requireString", "5", "refused");
        row("requireInt", "", "refused");
        row("requireInt", "4.5", "4");
        row("requireInt", "\"4\"", "refused");
        row("requireBool", "", "refused");
        row("requireBool", "null", "refused");
        row("requireBool", "false", "false");
        row("requireBool", "\"true\"", "refused");
    }
    void strictReaders()
    {
        QFETCH(QString, reader);
        QFETCH(QByteArray, value);
        const QJsonObject object
            = value.isEmpty() ? QJsonObject() : QJsonDocument::fromJson("{\"m\": " + value + "}").object();
        const QString m = QStringLiteral("m");
        const std::map<QString, std::function<QString()>> readers{
            {"readString", [&] { return shown(json::readString(object, m, QStringLiteral("fallback"))); }},
            {"readOptionalString", [&] { return shown(json::readOptionalString(object, m)); }},
            {"readInt", [&] { return QString::number(json::readInt(object, m, 7)); }},
            {"readOptionalInt", [&] { return shown(json::readOptionalInt(object, m)); }},
            {"readBool", [&] { return QVariant(json::readBool(object, m)).toString(); }},
            {"readStringMap",
                [&] {
                    QStringList pairs;
                    const auto map = json::readStringMap(object, m);
                    for (auto it = map.begin(); it != map.end(); ++it)
                        pairs.append(it.key() + QStringLiteral(": ") + it.value());
                    return QLatin1Char('{') + pairs.join(QStringLiteral(", ")) + QLatin1Char('}');
                }},
            {"requireString", [&] { return shown(json::requireString(object, m)); }},
            {"requireInt", [&] { return QString::number(json::requireInt(object, m)); }},
            {"requireBool", [&] { return QVariant(json::requireBool(object, m)).toString(); }},
        };
        QTEST(outcome(readers.at(reader)), "read");
    }

    // The one JSON error is an application error: a message key for the page, the member named
    // in the developer text only.
    void refusalsAreApplicationErrors()
    {
        const QJsonObject object = QJsonDocument::fromJson("{\"score\": \"80\"}").object();
        try {
            (void)json::readInt(object, QStringLiteral("score"));
            QFAIL("a text for a number was read");
        } catch (const AppError &error) {
            QCOMPARE(error.messageKey(), QStringLiteral("networkErrorGeneric"));
            QVERIFY(error.detail().contains(QStringLiteral("\"score\"")));
            QCOMPARE(QString::fromUtf8(error.what()), error.detail());
        }
    }

    void tolerantReaders_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QString>("text"); // looseText
        QTest::addColumn<bool>("hasText"); // looseOptionalText
        QTest::addColumn<bool>("isTrue");
        QTest::addColumn<double>("number"); // -1: none
        QTest::addColumn<int>("objects"); // looseObjects
        QTest::newRow("missing") << QByteArray() << QString() << false << false << -1.0 << 0;
        QTest::newRow("null") << QByteArray("null") << QString() << false << false << -1.0 << 0;
        QTest::newRow("empty text") << QByteArray("\"\"") << QString() << true << false << -1.0 << 0;
        QTest::newRow("true") << QByteArray("true") << QStringLiteral("true") << true << true << -1.0 << 0;
        QTest::newRow("text true") << QByteArray("\"true\"") << QStringLiteral("true") << true << false << -1.0 << 0;
        QTest::newRow("number") << QByteArray("2.5") << QStringLiteral("2.5") << true << false << 2.5 << 0;
        QTest::newRow("number as text") << QByteArray("\"2.5\"") << QStringLiteral("2.5") << true << false << -1.0 << 0;
        QTest::newRow("list of mixed") << QByteArray("[{}, 1, null, {\"a\": 1}]")
                                       << QStringLiteral("[{},1,null,{\"a\":1}]") << true << false << -1.0 << 2;
    }
    void tolerantReaders()
    {
        QFETCH(QByteArray, json);
        const QJsonValue value = json.isEmpty() ? QJsonValue(QJsonValue::Undefined) : parsed(json);
        QTEST(json::looseText(value), "text");
        QTEST(json::looseOptionalText(value).has_value(), "hasText");
        QTEST(json::isTrue(value), "isTrue");
        QTEST(json::looseNumber(value).value_or(-1.0), "number");
        QTEST(int(json::looseObjects(value).size()), "objects");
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
        QTest::newRow("compact offset") << QStringLiteral("2026-03-01T10:00:00.5+0200")
                                        << QStringLiteral("2026-03-01T08:00:00.500Z");
        QTest::newRow("hours-only offset")
            << QStringLiteral("2026-03-01T10:00:00-03") << QStringLiteral("2026-03-01T13:00:00.000Z");
        QTest::newRow("microseconds") << QStringLiteral("2026-03-01T10:00:00.123456Z")
                                      << QStringLiteral("2026-03-01T10:00:00.123Z");
        QTest::newRow("no seconds") << QStringLiteral("2026-03-01T10:00Z")
                                    << QStringLiteral("2026-03-01T10:00:00.000Z");
        QTest::newRow("blanks around") << QStringLiteral(" 2026-03-01T10:00:00Z\n")
                                       << QStringLiteral("2026-03-01T10:00:00.000Z");
        QTest::newRow("day 30 of February") << QStringLiteral("2026-02-30") << QString();
        QTest::newRow("trailing word") << QStringLiteral("2026-03-01T10:00:00Z bald") << QString();
        // Without a zone the text is local time: Berlin is UTC+1 in winter, UTC+2 in summer.
        QTest::newRow("no zone, winter") << QStringLiteral("2026-03-01T10:00:00")
                                         << QStringLiteral("2026-03-01T09:00:00.000Z");
        QTest::newRow("no zone, summer") << QStringLiteral("2026-07-01T10:00:00.25")
                                         << QStringLiteral("2026-07-01T08:00:00.250Z");
        QTest::newRow("blank separator") << QStringLiteral("2026-07-01 10:00:00")
                                         << QStringLiteral("2026-07-01T08:00:00.000Z");
        QTest::newRow("date only, summer")
            << QStringLiteral("2026-07-01") << QStringLiteral("2026-06-30T22:00:00.000Z");
    }
    void isoDates()
    {
        const test::ScopedTimeZone zone(test::berlin);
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
