// The one ISO 8601 reader: dates alone, date-times with and without seconds, fractions of any
// length, "Z" and every offset form, local time without a zone; and the UTC writer.

#include "shared/utils/iso_date_time.h"

#include "../../scoped_time_zone.h"

#include <QTest>

using namespace vesk;

class TestIsoDateTime : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void reads_data()
    {
        // The expected instant in UTC, or empty when the text must be refused. Local times are
        // Europe/Berlin: +01:00 in winter, +02:00 in summer.
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("utc");
        QTest::newRow("date alone is local midnight") << "2026-12-14"
                                                      << "2026-12-13T23:00:00.000Z";
        QTest::newRow("summer date") << "2026-07-01"
                                     << "2026-06-30T22:00:00.000Z";
        QTest::newRow("Z") << "2026-12-20T23:59:59Z"
                           << "2026-12-20T23:59:59.000Z";
        QTest::newRow("lower-case z") << "2026-12-20T23:59:59z"
                                      << "2026-12-20T23:59:59.000Z";
        QTest::newRow("milliseconds") << "2026-12-13T09:12:00.123Z"
                                      << "2026-12-13T09:12:00.123Z";
        QTest::newRow("one fraction digit") << "2026-12-13T09:12:00.5Z"
                                            << "2026-12-13T09:12:00.500Z";
        QTest::newRow("microseconds rounded") << "2026-12-13T09:12:00.123456Z"
                                              << "2026-12-13T09:12:00.123Z";
        QTest::newRow("nine digits round up") << "2026-12-13T09:12:00.9999999Z"
                                              << "2026-12-13T09:12:01.000Z";
        QTest::newRow("comma fraction") << "2026-12-13T09:12:00,25Z"
                                        << "2026-12-13T09:12:00.250Z";
        QTest::newRow("no seconds") << "2026-12-13T09:12Z"
                                    << "2026-12-13T09:12:00.000Z";
        QTest::newRow("offset with colon") << "2026-12-13T11:12:00+02:00"
                                           << "2026-12-13T09:12:00.000Z";
        QTest::newRow("offset without colon") << "2026-12-13T11:12:00+0200"
                                              << "2026-12-13T09:12:00.000Z";
        QTest::newRow("offset hours only") << "2026-12-13T11:12:00+02"
                                           << "2026-12-13T09:12:00.000Z";
        QTest::newRow("negative offset") << "2026-12-13T04:12:00-05:00"
                                         << "2026-12-13T09:12:00.000Z";
        QTest::newRow("half-hour offset") << "2026-12-13T14:42:00+05:30"
                                          << "2026-12-13T09:12:00.000Z";
        QTest::newRow("fraction and offset") << "2026-12-13T11:12:00.75+02:00"
                                             << "2026-12-13T09:12:00.750Z";
        QTest::newRow("no zone is local (winter)") << "2026-12-13T10:12:00"
                                                   << "2026-12-13T09:12:00.000Z";
        QTest::newRow("no zone is local (summer)") << "2026-07-13T11:12:00"
                                                   << "2026-07-13T09:12:00.000Z";
        QTest::newRow("blank separator") << "2026-12-13 09:12:00Z"
                                         << "2026-12-13T09:12:00.000Z";
        QTest::newRow("blank separator, offset without colon") << "2026-12-13 11:12:00.5+0200"
                                                               << "2026-12-13T09:12:00.500Z";
        QTest::newRow("blank separator, local") << "2026-12-13 10:12"
                                                << "2026-12-13T09:12:00.000Z";
        QTest::newRow("blanks around") << "  2026-12-13T09:12:00Z \n"
                                       << "2026-12-13T09:12:00.000Z";
        QTest::newRow("empty") << ""
                               << "";
        QTest::newRow("blank") << "   "
                               << "";
        QTest::newRow("word") << "Montag"
                              << "";
        QTest::newRow("no such day") << "2026-02-30"
                                     << "";
        QTest::newRow("hour 25") << "2026-12-13T25:00:00Z"
                                 << "";
        QTest::newRow("German order") << "13.12.2026"
                                      << "";
        QTest::newRow("trailing text") << "2026-12-13T09:12:00Zabc"
                                       << "";
        QTest::newRow("offset out of range") << "2026-12-13T09:12:00+25:00"
                                             << "";
        QTest::newRow("offset minutes out of range") << "2026-12-13T09:12:00+02:60"
                                                     << "";
        QTest::newRow("two blanks between") << "2026-12-13  09:12:00Z"
                                            << "";
        QTest::newRow("dot without digits") << "2026-12-13T09:12:00.Z"
                                            << "";
        QTest::newRow("year and month only") << "2026-12"
                                             << "";
    }
    void reads()
    {
        QFETCH(QString, text);
        QFETCH(QString, utc);
        const test::ScopedTimeZone zone(test::berlin);
        const auto parsed = parseIsoDateTime(text);
        if (utc.isEmpty()) {
            QVERIFY2(!parsed, qPrintable(parsed ? parsed->toString(Qt::ISODateWithMs) : QString()));
            return;
        }
        QVERIFY(parsed);
        QCOMPARE(toUtcIsoString(*parsed), utc);
    }
};

QTEST_GUILESS_MAIN(TestIsoDateTime)
#include "tst_iso_date_time.moc"
