// Home's reading of "/api/progress/me": readiness, skills and their average, attempts and their
// totals, the session of the day, and the values that must be refused.

#include "features/home/data/models/home_data.h"

#include "../json_test_support.h"

#include <QtTest>

using namespace vesk;
using vesk::test::Failure;

namespace {

// Writes the skills in list order, with "-" for a missing score so that it differs from a real 0.
// An empty list gives empty text, which differs from five skills without scores.
QString skillsText(const HomeData &data)
{
    QStringList parts;
    for (const auto &skill : data.skills)
        parts << skill.moduleId + QLatin1Char('=')
                + (skill.score ? QString::number(*skill.score) : QStringLiteral("-"));
    return parts.join(QLatin1Char(','));
}

// Joins module, Teil, minutes, mode, listens and weakness with slashes, so one comparison covers
// the whole session, as in "horen/2/10/exam/2/0".
QString sessionText(const HomeSessionOfDay &session)
{
    return QStringLiteral("%1/%2/%3/%4/%5/%6")
        .arg(session.moduleId)
        .arg(session.teilNumber)
        .arg(session.durationMinutes)
        .arg(session.mode)
        .arg(session.maxListens)
        .arg(session.weaknessPercent);
}

// Writes module, Teil, score, time and mode for each row, in list order. A row without a module
// starts with a slash, as in "/1/40/thisWeek/exam". The last arg() fills both %4 and %5.
QString attemptsText(const HomeData &data)
{
    QStringList rows;
    for (const auto &row : data.attempts)
        rows << QStringLiteral("%1/%2/%3/%4/%5")
                    .arg(row.moduleId)
                    .arg(row.teilNumber)
                    .arg(row.score)
                    .arg(row.relativeTimeKey, row.mode);
    return rows.join(QLatin1Char(','));
}

} // namespace

// Each row hands a small JSON text to HomeData::fromProgressMe and compares the outcome with plain
// text or numbers. The tests keep no state between them, so their order does not matter.
class TestHomeData : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void readsSkills_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QString>("skills");
        QTest::addColumn<int>("average");
        // The score is listed under "horen" whichever spelling was sent. The list has five skills
        // in a set order, and those not sent have no score.
        QTest::newRow("hoeren wins over horen") << QByteArray("{'skills': {'hoeren': 80, 'horen': 20}}")
                                                << "horen=80,sprechen=-,lesen=-,schreiben=-,sprachbausteine=-" << 80;
        // The presence of "hoeren" decides, not its value: a null there does not fall back to the
        // 20. With no score left, the average is 0.
        QTest::newRow("hoeren null still wins") << QByteArray("{'skills': {'hoeren': null, 'horen': 20}}")
                                                << "horen=-,sprechen=-,lesen=-,schreiben=-,sprachbausteine=-" << 0;
        QTest::newRow("horen alone") << QByteArray("{'skills': {'horen': 20}}")
                                     << "horen=20,sprechen=-,lesen=-,schreiben=-,sprachbausteine=-" << 20;
        // The mean covers scored skills only: 50 / 1 = 50, where counting all five would give 10.
        // A null score is the same as none.
        QTest::newRow("only lesen scored") << QByteArray("{'skills': {'lesen': 50, 'schreiben': null}}")
                                           << "horen=-,sprechen=-,lesen=50,schreiben=-,sprachbausteine=-" << 50;
        // The skills keep the raw -10 and 150, but the mean uses 0 and 100, giving 50. Without
        // clamping it would be 140 / 2 = 70.
        QTest::newRow("clamped before the mean")
            << QByteArray("{'skills': {'lesen': 150, 'horen': -10}}")
            << "horen=-10,sprechen=-,lesen=150,schreiben=-,sprachbausteine=-" << 50;
        // (33 + 34) / 2 = 33.5, rounded up. Single scores are cut instead, as the next row shows.
        QTest::newRow("33.5 rounds to 34") << QByteArray("{'skills': {'lesen': 33, 'horen': 34}}")
                                           << "horen=34,sprechen=-,lesen=33,schreiben=-,sprachbausteine=-" << 34;
        QTest::newRow("truncated scores") << QByteArray("{'skills': {'sprechen': 59.9}}")
                                          << "horen=-,sprechen=59,lesen=-,schreiben=-,sprachbausteine=-" << 59;
        // A list in place of the object is ignored, not refused, and leaves no skills at all
        // instead of five empty ones.
        QTest::newRow("skills as a list") << QByteArray("{'skills': [80, 20]}") << "" << 0;
        QTest::newRow("no skills") << QByteArray("{'streakDays': 1}") << "" << 0;
    }
    void readsSkills()
    {
        QFETCH(QByteArray, json);
        QFETCH(QString, skills);
        QFETCH(int, average);
        const HomeData data = HomeData::fromProgressMe(test::jsonObject(json.constData()));
        QCOMPARE(skillsText(data), skills);
        QCOMPARE(data.averageSkillPercent, average);
    }

    void readsAttempts_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<int>("total");
        QTest::addColumn<int>("below");
        QTest::addColumn<QString>("rows");
        // As a number, "attempts" gives the total and there are no rows to list or count as below.
        QTest::newRow("a number is the total, attemptsTotal unread")
            << QByteArray("{'attempts': 7, 'attemptsTotal': 12}") << 7 << 0 << "";
        QTest::newRow("an empty list") << QByteArray("{'attempts': []}") << 0 << 0 << "";
        // The given 40 beats the three rows as the total. Of the scores 40, 60 and 75, only 40 is
        // below 60.
        QTest::newRow("three rows, attemptsTotal given")
            << QByteArray("{'attempts': [{'score': 40}, {'score': 60}, {'score': 75}], 'attemptsTotal': 40}") << 40 << 1
            << "/1/40/thisWeek/exam,/1/60/thisWeek/exam,/1/75/thisWeek/exam";
        // 59.9 is listed as 59 and counts as below; rounding it to 60 would have kept it out.
        QTest::newRow("60 is not below, 59.9 is") << QByteArray("{'attempts': [{'score': 60}, {'score': 59.9}]}") << 2
                                                  << 1 << "/1/60/thisWeek/exam,/1/59/thisWeek/exam";
        // The 70 sent along is not used for this count. Against 60 only the 50 is below; against
        // 70 both rows would be.
        QTest::newRow("the fallback threshold stays 60")
            << QByteArray("{'veskThresholdPercent': 70, 'attempts': [{'score': 65}, {'score': 50}]}") << 2 << 1
            << "/1/65/thisWeek/exam,/1/50/thisWeek/exam";
        // Counting the row would give 1, but the 4 that was sent is kept.
        QTest::newRow("a given count wins") << QByteArray("{'attempts': [{'score': 10}], 'attemptsBelowThreshold': 4}")
                                            << 1 << 4 << "/1/10/thisWeek/exam";
        // The 3 and the 'x' are left out of the total too, and "hoeren" becomes "horen" here as in
        // the skills.
        QTest::newRow("rows that are no objects are skipped")
            << QByteArray("{'attempts': [3, {'module': 'hoeren', 'teil': 2, 'score': 75, 'relativeTimeKey': "
                          "'yesterday', 'mode': 'practice'}, 'x']}")
            << 1 << 0 << "horen/2/75/yesterday/practice";
        // "moduleId" beats "module", and "skill" is read when neither is there. A missing Teil
        // becomes 1 and a missing score 0, so both rows count as below 60.
        QTest::newRow("module keys in order") << QByteArray(
            "{'attempts': [{'moduleId': 'lesen', 'module': 'x', 'teilNumber': 3}, {'skill': "
            "'sprechen_teile'}]}") << 2 << 2 << "lesen/3/0/thisWeek/exam,sprechen_teile/1/0/thisWeek/exam";
        // Text is neither a count nor a list, so here the total comes from "attemptsTotal".
        QTest::newRow("attempts of another kind")
            << QByteArray("{'attempts': 'many', 'attemptsTotal': 5}") << 5 << 0 << "";
        QTest::newRow("nothing") << QByteArray("{'streakDays': 2}") << 0 << 0 << "";
    }
    void readsAttempts()
    {
        QFETCH(QByteArray, json);
        QFETCH(int, total);
        QFETCH(int, below);
        QFETCH(QString, rows);
        const HomeData data = HomeData::fromProgressMe(test::jsonObject(json.constData()));
        QCOMPARE(data.attemptsTotal, total);
        QCOMPARE(data.attemptsBelowThreshold, below);
        QCOMPARE(attemptsText(data), rows);
    }

    void readsTheSessionOfTheDay_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QString>("session");
        // With a module given, the gaps are filled with 10 minutes, exam mode, 2 listens and a
        // weakness of 0.
        QTest::newRow("hoeren, Teil 2, defaults")
            << QByteArray("{'sessionOfDay': {'module': 'hoeren', 'teilNumber': 2}}") << "horen/2/10/exam/2/0";
        QTest::newRow("every member") << QByteArray("{'sessionOfDay': {'moduleId': 'lesen', 'teil': 3, "
                                                    "'duration': 15, 'mode': 'practice', 'maxListens': 1, "
                                                    "'weaknessPercent': 38}}")
                                      << "lesen/3/15/practice/1/38";
        QTest::newRow("durationMinutes before duration")
            << QByteArray("{'sessionOfDay': {'skill': 'schreiben', 'durationMinutes': 20, 'duration': 5}}")
            << "schreiben/1/20/exam/2/0";
        // Without a module the whole default session is used, and its mode is practice, unlike the
        // exam that fills a gap in a session with a module.
        QTest::newRow("empty object: the default")
            << QByteArray("{'sessionOfDay': {}}") << "sprechen/1/10/practice/2/0";
        // An empty module drops the whole session: the Teil 3 sent along is lost and the default's
        // 1 is used.
        QTest::newRow("empty skill: the default")
            << QByteArray("{'sessionOfDay': {'skill': '', 'teil': 3}}") << "sprechen/1/10/practice/2/0";
        QTest::newRow("not an object: the default")
            << QByteArray("{'sessionOfDay': 'horen'}") << "sprechen/1/10/practice/2/0";
        QTest::newRow("missing: the default") << QByteArray("{'streakDays': 1}") << "sprechen/1/10/practice/2/0";
    }
    void readsTheSessionOfTheDay()
    {
        QFETCH(QByteArray, json);
        QFETCH(QString, session);
        QCOMPARE(sessionText(HomeData::fromProgressMe(test::jsonObject(json.constData())).sessionOfDay), session);
    }

    void readsTheRest()
    {
        // The score of 72.8 is cut to 72, and "readinessWeekDelta" supplies the weekly change
        // because "weeklyChange" is absent.
        const HomeData data = HomeData::fromProgressMe(test::jsonObject(
            "{'readiness': {'score': 72.8, 'ready': true}, 'readinessWeekDelta': -4, 'streakDays': 4, "
            "'streakRecord': 9, 'weekMinutesDone': 65, 'weekMinutesGoal': 120, 'veskThresholdPercent': 70}"));
        QCOMPARE(data.readinessScore, std::optional<int>(72));
        QVERIFY(data.ready);
        QCOMPARE(data.weeklyChange, -4);
        QCOMPARE(data.streakDays, 4);
        QCOMPARE(data.streakRecord, 9);
        QCOMPARE(data.weekMinutesDone, 65);
        QCOMPARE(data.weekMinutesGoal, 120);
        QCOMPARE(data.veskThresholdPercent, 70);

        // A readiness that is not an object reads as no score and not ready, and a null change
        // reads as 0. The threshold falls back to 60.
        const HomeData defaults = HomeData::fromProgressMe(test::jsonObject("{'readiness': 5, 'weeklyChange': null}"));
        QCOMPARE(defaults.readinessScore, std::nullopt);
        QVERIFY(!defaults.ready);
        QCOMPARE(defaults.weeklyChange, 0);
        QCOMPARE(defaults.veskThresholdPercent, 60);
        // With both keys sent, "weeklyChange" wins: 3, not 9.
        QCOMPARE(
            HomeData::fromProgressMe(test::jsonObject("{'weeklyChange': 3, 'readinessWeekDelta': 9}")).weeklyChange, 3);
    }

    // Containers of the wrong kind are tolerated in the tests above, but these single values are
    // refused. Numbers in quotes are not converted, and a 1 does not pass for true. One bad value
    // inside a row or session is enough to fail the whole reading.
    void refusesValuesOfTheWrongKind_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::newRow("streak as text") << QByteArray("{'streakDays': '4'}");
        QTest::newRow("ready as a number") << QByteArray("{'readiness': {'ready': 1}}");
        QTest::newRow("readiness score as text") << QByteArray("{'readiness': {'score': '72'}}");
        QTest::newRow("skill score as text") << QByteArray("{'skills': {'lesen': '50'}}");
        QTest::newRow("row module as a number") << QByteArray("{'attempts': [{'module': 3}]}");
        QTest::newRow("row score as text") << QByteArray("{'attempts': [{'score': '75'}]}");
        QTest::newRow("session mode as a number") << QByteArray("{'sessionOfDay': {'module': 'lesen', 'mode': 1}}");
        QTest::newRow("attemptsTotal as text") << QByteArray("{'attemptsTotal': '12'}");
    }
    void refusesValuesOfTheWrongKind()
    {
        QFETCH(QByteArray, json);
        // Parsed outside the lambda, so the failure being compared comes from fromProgressMe and
        // not from preparing the input.
        const QJsonObject object = test::jsonObject(json.constData());
        QCOMPARE(test::outcomeOf([&] { return HomeData::fromProgressMe(object); }).failure, Failure::Json);
    }
};

QTEST_GUILESS_MAIN(TestHomeData)
#include "tst_home_data.moc"
