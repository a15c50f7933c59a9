#include "core/network/api_endpoints.h"

#include <QTest>
#include <QUrl>

using namespace vesk;

class TestApiEndpoints : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void builders_data()
    {
        QTest::addColumn<QString>("built");
        QTest::addColumn<QString>("expected");
        using E = ApiEndpoints;
        QTest::newRow("prep tip") << E::prepTip("lesen", 2) << "/api/prep-tips/lesen/2";
        QTest::newRow("block answers") << E::examBlockAnswers("a1", "lesen")
                                       << "/api/exams/attempts/a1/blocks/lesen/answers";
        QTest::newRow("exam attempt") << E::examAttempt("a1") << "/api/exams/attempts/a1";
        QTest::newRow("exam block") << E::examBlock("a1", "horen") << "/api/exams/attempts/a1/blocks/horen";
        QTest::newRow("block start") << E::examBlockStart("a1", "horen") << "/api/exams/attempts/a1/blocks/horen/start";
        QTest::newRow("block submit") << E::examBlockSubmit("a1", "horen")
                                      << "/api/exams/attempts/a1/blocks/horen/submit";
        QTest::newRow("exam audio") << E::examAudioPlay("a1", "au-9") << "/api/exams/attempts/a1/audio/au-9/play";
        QTest::newRow("exam speaking") << E::examSpeaking("a1") << "/api/exams/attempts/a1/speaking";
        QTest::newRow("exam result") << E::examResult("a1") << "/api/exams/attempts/a1/result";
        QTest::newRow("session start") << E::examSessionStart("s7") << "/api/exams/sessions/s7/start";
        QTest::newRow("notification read") << E::meNotificationRead("n1") << "/api/me/notifications/n1/read";
        QTest::newRow("listening audio") << E::listeningAudioPlay("42") << "/api/listening/audio/42/play";
        QTest::newRow("room") << E::speakingRoom("ROOM1") << "/api/speaking/rooms/ROOM1";
        QTest::newRow("room by code") << E::speakingRoomByCode("ABC123") << "/api/speaking/rooms/code/ABC123";
        QTest::newRow("vocab entry") << E::vocabEntry("e5") << "/api/vocab/entries/e5";
        QTest::newRow("vocab progress") << E::vocabEntryProgress("e5") << "/api/vocab/entries/e5/progress";
        QTest::newRow("uuid kept") << E::examAttempt("3f2b8c1e-0d5a-4e7b-9c1f-2a6b7c8d9e0f")
                                   << "/api/exams/attempts/3f2b8c1e-0d5a-4e7b-9c1f-2a6b7c8d9e0f";
        // Values that would change the request stay inside their segment.
        QTest::newRow("slash encoded") << E::speakingRoom("a/../../auth/logout")
                                       << "/api/speaking/rooms/a%2F..%2F..%2Fauth%2Flogout";
        QTest::newRow("query encoded") << E::speakingRoomByCode("X?admin=1")
                                       << "/api/speaking/rooms/code/X%3Fadmin%3D1";
        QTest::newRow("fragment encoded") << E::vocabEntry("e#1") << "/api/vocab/entries/e%231";
        QTest::newRow("notification id encoded")
            << E::meNotificationRead("n/1?all") << "/api/me/notifications/n%2F1%3Fall/read";
        QTest::newRow("space and umlaut") << E::prepTip("hören 1", 3) << "/api/prep-tips/h%C3%B6ren%201/3";
    }
    void builders()
    {
        QFETCH(QString, built);
        QFETCH(QString, expected);
        QCOMPARE(built, expected);
        // Whatever the argument, the built path stays below the same prefix once resolved.
        const QUrl resolved = QUrl(QStringLiteral("https://api.test")).resolved(QUrl(built));
        QCOMPARE(resolved.path(QUrl::FullyEncoded), expected);
        QVERIFY(!resolved.hasQuery());
        QVERIFY(!resolved.hasFragment());
    }

    void dotSegmentsAndEmptyIdsRefused_data()
    {
        QTest::addColumn<QString>("value");
        QTest::newRow("empty") << QString();
        QTest::newRow("dot") << QStringLiteral(".");
        QTest::newRow("dot dot") << QStringLiteral("..");
    }
    void dotSegmentsAndEmptyIdsRefused()
    {
        QFETCH(QString, value);
        QVERIFY_THROWS_EXCEPTION(InvalidPathSegment, (void)ApiEndpoints::speakingRoom(value));
        QVERIFY_THROWS_EXCEPTION(InvalidPathSegment, (void)ApiEndpoints::examBlock(QStringLiteral("a1"), value));
    }

    void fixedPathsAllUnderApi()
    {
        const QStringList paths{ApiEndpoints::authLogin, ApiEndpoints::authRefresh, ApiEndpoints::progressMe,
            ApiEndpoints::listeningSubmit, ApiEndpoints::grammarLessonComplete, ApiEndpoints::meNotificationsRead,
            ApiEndpoints::vocabSearch};
        for (const auto &path : paths)
            QVERIFY2(path.startsWith(QStringLiteral("/api/")), qPrintable(path));
        QCOMPARE(ApiEndpoints::grammarLessonComplete, QStringLiteral("/api/grammar/of-the-day/lesson/complete"));
        QCOMPARE(ApiEndpoints::speakingRoomsIceServers, QStringLiteral("/api/speaking/rooms/ice-servers"));
    }
};

QTEST_GUILESS_MAIN(TestApiEndpoints)
#include "tst_api_endpoints.moc"
