#include "features/exam_day/data/local/exam_day_local_storage.h"

#include "core/storage/ordered_json_object.h"

#include "support/fake_preferences.h"

#include <QJsonDocument>
#include <QTest>

using namespace vesk;

namespace {

QString stored(const char *singleQuoted)
{
    return QString::fromUtf8(singleQuoted).replace(QLatin1Char('\''), QLatin1Char('"'));
}

ExamSessionSummary session(const QString &id, std::optional<QString> attemptId)
{
    ExamSessionSummary summary;
    summary.sessionId = id;
    summary.name = QStringLiteral("Prüfung ") + id;
    summary.level = QStringLiteral("B1");
    summary.status = ExamSessionStatus::Open;
    summary.opensAt = QDateTime(QDate(2026, 5, 4), QTime(8, 30), Qt::UTC);
    summary.attemptId = std::move(attemptId);
    summary.gradingTier = ExamGradingTier::Ai;
    return summary;
}

ExamResult result(const QString &attemptId)
{
    ExamResult result;
    result.attemptId = attemptId;
    result.releasedAt = QDateTime(QDate(2026, 5, 20), QTime(12, 0), Qt::UTC);
    result.sections = {ExamSectionResult{QStringLiteral("LESEN"), 1, 20.0, 25.0, 80.0}};
    result.written = ExamHalfResult{150, 225, 66.7, true};
    result.oral = ExamHalfResult{60, 75, 80, true};
    result.outcome = ExamOutcome::Passed;
    return result;
}

// The member keys of the object written in `json`, in written order.
QStringList keysOf(const QByteArray &json)
{
    QStringList keys;
    if (const auto members = ordered_json::parseObject(json)) {
        for (const auto &member : *members)
            keys.append(member.key);
    }
    return keys;
}

QByteArray memberText(const QByteArray &json, const QString &key)
{
    const auto members = ordered_json::parseObject(json);
    const auto *member = members ? ordered_json::find(*members, key) : nullptr;
    return member ? member->json : QByteArray();
}

} // namespace

class TestExamDayLocalStorage : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void sessionsRoundTrip()
    {
        test::FakePreferences preferences;
        ExamDayLocalStorage store(&preferences);
        const QList<ExamSessionSummary> sessions{
            session(QStringLiteral("s1"), QStringLiteral("a1")), session(QStringLiteral("s2"), std::nullopt)};
        store.replaceSessions(sessions);
        QCOMPARE(store.getSessions(), sessions);

        // A session without an attempt is written without "attemptId".
        const auto array
            = QJsonDocument::fromJson(preferences.getString(QStringLiteral("vesk_exam_day_sessions_v1"))->toUtf8())
                  .array();
        QCOMPARE(array.size(), 2);
        QVERIFY(array.at(0).toObject().contains(QStringLiteral("attemptId")));
        QVERIFY(!array.at(1).toObject().contains(QStringLiteral("attemptId")));
        QVERIFY(!store.getSessions().at(1).hasAttempt());
    }

    // The records are stored with their members in a fixed order.
    void recordsKeepTheirMemberOrder()
    {
        test::FakePreferences preferences;
        ExamDayLocalStorage store(&preferences);
        auto full = session(QStringLiteral("s1"), QStringLiteral("a1"));
        full.closesAt = QDateTime(QDate(2026, 5, 4), QTime(12, 0), Qt::UTC);
        full.submittedAt = QDateTime(QDate(2026, 5, 4), QTime(11, 0), Qt::UTC);
        store.replaceSessions({full});
        const auto sessions
            = ordered_json::parseArray(preferences.getString(ExamDayLocalStorage::sessionsKey)->toUtf8());
        QCOMPARE(keysOf(sessions->value(0)),
            (QStringList{"sessionId", "name", "level", "status", "opensAt", "closesAt", "attemptId", "submittedAt",
                "gradingTier"}));

        store.saveResultReleased(QStringLiteral("a1"), result(QStringLiteral("a1")));
        const QByteArray queries = preferences.getString(ExamDayLocalStorage::resultQueriesKey)->toUtf8();
        const QByteArray query = memberText(queries, QStringLiteral("a1"));
        QCOMPARE(keysOf(query), (QStringList{"status", "result"}));
        const QByteArray released = memberText(query, QStringLiteral("result"));
        QCOMPARE(keysOf(released),
            (QStringList{"attemptId", "releasedAt", "sections", "written", "oral", "outcome", "awaiting"}));
        QCOMPARE(keysOf(ordered_json::parseArray(memberText(released, QStringLiteral("sections")))->value(0)),
            (QStringList{"skill", "teil", "points", "maxPoints", "percent"}));
        QCOMPARE(keysOf(memberText(released, QStringLiteral("written"))),
            (QStringList{"points", "maxPoints", "percent", "passed"}));
    }

    void storedSessions_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("sessionIds");
        QTest::newRow("absent") << QString() << QStringList{};
        QTest::newRow("empty text") << QStringLiteral("") << QStringList{};
        QTest::newRow("two objects and a number read as two sessions")
            << stored("[{'sessionId':'s1','status':'OPEN'},7,{'id':'s2'}]") << QStringList{"s1", "s2"};
        QTest::newRow("not a list") << stored("{'sessionId':'s1'}") << QStringList{};
        QTest::newRow("undecodable") << QStringLiteral("[{") << QStringList{};
    }
    void storedSessions()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, sessionIds);
        test::FakePreferences preferences;
        if (!text.isNull())
            preferences.setString(QStringLiteral("vesk_exam_day_sessions_v1"), text);
        QStringList read;
        for (const auto &summary : ExamDayLocalStorage(&preferences).getSessions())
            read.append(summary.sessionId);
        QCOMPARE(read, sessionIds);
    }

    void resultQueriesReplaceEachOther()
    {
        test::FakePreferences preferences;
        ExamDayLocalStorage store(&preferences);
        QVERIFY(!store.getResultQuery(QStringLiteral("a1")));

        store.saveResultReleased(QStringLiteral("a1"), result(QStringLiteral("a1")));
        store.saveResultAwaiting(QStringLiteral("a2"));
        QCOMPARE(store.getResultQuery(QStringLiteral("a1")),
            std::optional(ExamResultQuery::released(result(QStringLiteral("a1")))));
        QCOMPARE(store.getResultQuery(QStringLiteral("a2")), std::optional(ExamResultQuery::awaitingRelease()));

        // Awaiting after released replaces the released result; the other attempt stays.
        store.saveResultAwaiting(QStringLiteral("a1"));
        QCOMPARE(store.getResultQuery(QStringLiteral("a1")), std::optional(ExamResultQuery::awaitingRelease()));
        QCOMPARE(store.getResultQuery(QStringLiteral("a2")), std::optional(ExamResultQuery::awaitingRelease()));
    }

    void storedResultQueries_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected"); // "none", "awaiting" or "released"
        QTest::newRow("awaiting") << stored("{'a1':{'status':'awaitingRelease'}}") << "awaiting";
        QTest::newRow("released") << stored("{'a1':{'status':'released','result':{'attemptId':'a1'}}}") << "released";
        QTest::newRow("released without result") << stored("{'a1':{'status':'released'}}") << "none";
        QTest::newRow("unknown status") << stored("{'a1':{'status':'pending'}}") << "none";
        QTest::newRow("entry not an object") << stored("{'a1':'released'}") << "none";
        QTest::newRow("map not an object") << stored("[{'status':'awaitingRelease'}]") << "none";
        QTest::newRow("undecodable") << QStringLiteral("{") << "none";
    }
    void storedResultQueries()
    {
        QFETCH(QString, text);
        QFETCH(QString, expected);
        test::FakePreferences preferences;
        preferences.setString(QStringLiteral("vesk_exam_day_result_queries_v1"), text);
        const auto query = ExamDayLocalStorage(&preferences).getResultQuery(QStringLiteral("a1"));
        const QString read = !query ? QStringLiteral("none")
            : query->isReleased()   ? QStringLiteral("released")
                                    : QStringLiteral("awaiting");
        QCOMPARE(read, expected);
    }

    void saveOverUnreadableMapStartsAfresh()
    {
        test::FakePreferences preferences;
        preferences.setString(QStringLiteral("vesk_exam_day_result_queries_v1"), QStringLiteral("[1,2]"));
        ExamDayLocalStorage store(&preferences);
        store.saveResultAwaiting(QStringLiteral("a9"));
        QCOMPARE(store.getResultQuery(QStringLiteral("a9")), std::optional(ExamResultQuery::awaitingRelease()));
    }

    void clearAllRemovesBothEntries()
    {
        test::FakePreferences preferences;
        preferences.setString(QStringLiteral("exam_day_answers_s1"), QStringLiteral("{}"));
        ExamDayLocalStorage store(&preferences);
        store.replaceSessions({session(QStringLiteral("s1"), QStringLiteral("a1"))});
        store.saveResultReleased(QStringLiteral("a1"), result(QStringLiteral("a1")));
        store.clearAll();
        QVERIFY(store.getSessions().isEmpty());
        QVERIFY(!store.getResultQuery(QStringLiteral("a1")));
        QCOMPARE(preferences.keys(), QStringList{"exam_day_answers_s1"});
    }

    void writeErrorsReachTheCaller()
    {
        test::FakePreferences preferences;
        ExamDayLocalStorage store(&preferences);
        store.saveResultAwaiting(QStringLiteral("a1"));
        preferences.failNextWrite();
        QVERIFY_THROWS_EXCEPTION(
            platform::PreferencesError, store.saveResultReleased(QStringLiteral("a1"), result(QStringLiteral("a1"))));
        QCOMPARE(store.getResultQuery(QStringLiteral("a1")), std::optional(ExamResultQuery::awaitingRelease()));
    }
};

QTEST_GUILESS_MAIN(TestExamDayLocalStorage)
#include "tst_exam_day_local_storage.moc"
