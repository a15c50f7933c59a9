#include "features/speaking_peer/domain/entities/speaking_peer_active_session_record.h"

#include "../../scoped_time_zone.h"
#include "../json_test_support.h"

#include <QtTest>

using namespace vesk;

class TestSpeakingPeerSessionRecords : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void reads_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QString>("expiresAtUtc"); // empty: nothing
        QTest::newRow("utc") << QByteArray("{'roomId': 'r', 'expiresAt': '2026-03-01T10:00:00.000Z'}")
                             << QStringLiteral("2026-03-01T10:00:00.000Z");
        QTest::newRow("offset converted") << QByteArray("{'roomId': 'r', 'expiresAt': '2026-03-01T12:00:00+02:00'}")
                                          << QStringLiteral("2026-03-01T10:00:00.000Z");
        QTest::newRow("no zone is local time") << QByteArray("{'roomId': 'r', 'expiresAt': '2026-07-01T12:00:00'}")
                                               << QStringLiteral("2026-07-01T10:00:00.000Z");
        QTest::newRow("missing expiry") << QByteArray("{'roomId': 'r'}") << QString();
        QTest::newRow("empty room") << QByteArray("{'roomId': '', 'expiresAt': '2026-03-01T10:00:00Z'}") << QString();
        QTest::newRow("room as number") << QByteArray("{'roomId': 5, 'expiresAt': '2026-03-01T10:00:00Z'}")
                                        << QString();
        QTest::newRow("expiry not a date") << QByteArray("{'roomId': 'r', 'expiresAt': 'morgen'}") << QString();
        QTest::newRow("expiry as number") << QByteArray("{'roomId': 'r', 'expiresAt': 1767225600000}") << QString();
    }
    void reads()
    {
        const test::ScopedTimeZone zone(test::berlin);
        QFETCH(QByteArray, json);
        QFETCH(QString, expiresAtUtc);
        const auto host = SpeakingPeerActiveHostSessionRecord::fromJson(test::jsonObject(json.constData()));
        const auto guest = SpeakingPeerActiveGuestSessionRecord::fromJson(test::jsonObject(json.constData()));
        QCOMPARE(host.has_value(), !expiresAtUtc.isEmpty());
        QCOMPARE(guest.has_value(), !expiresAtUtc.isEmpty());
        if (host) {
            QCOMPARE(host->roomId, QStringLiteral("r"));
            QCOMPARE(host->expiresAt.timeSpec(), Qt::UTC);
            QCOMPARE(host->expiresAt.toString(Qt::ISODateWithMs), expiresAtUtc);
        }
    }

    void writesUtcAndRoundTrips()
    {
        const SpeakingPeerActiveHostSessionRecord record{QStringLiteral("2f0c2f55-0a4e-4f3e-9a53-1b2c3d4e5f60"),
            QDateTime::fromString(QStringLiteral("2026-03-01T12:30:00+02:00"), Qt::ISODate).toUTC()};
        QCOMPARE(record.toJson(),
            test::jsonObject(
                "{'roomId': '2f0c2f55-0a4e-4f3e-9a53-1b2c3d4e5f60', 'expiresAt': '2026-03-01T10:30:00.000Z'}"));
        QCOMPARE(SpeakingPeerActiveHostSessionRecord::fromJson(test::throughText(record.toJson())), record);
    }
};

QTEST_GUILESS_MAIN(TestSpeakingPeerSessionRecords)
#include "tst_speaking_peer_session_records.moc"
