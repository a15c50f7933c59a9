#include "features/prep_tips/domain/entities/prep_tip.h"
#include "features/prep_tips/domain/entities/prep_tip_summary.h"

#include "../json_test_support.h"

#include <QtTest>

using namespace vesk;
using vesk::test::Failure;

class TestPrepTipRecords : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void summaryReads_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<Failure>("failure");
        QTest::addColumn<QString>("skill");
        QTest::addColumn<int>("teil");
        QTest::addColumn<QString>("title");
        QTest::newRow("full") << QByteArray("{'skill': 'lesen', 'teil': 2, 'title': 'E-Mail lesen'}") << Failure::None
                              << QStringLiteral("lesen") << 2 << QStringLiteral("E-Mail lesen");
        QTest::newRow("empty object") << QByteArray("{}") << Failure::None << QString() << 0 << QString();
        QTest::newRow("nulls") << QByteArray("{'skill': null, 'teil': null, 'title': null}") << Failure::None
                               << QString() << 0 << QString();
        QTest::newRow("teil truncated") << QByteArray("{'teil': 3.7}") << Failure::None << QString() << 3 << QString();
        QTest::newRow("teil as text") << QByteArray("{'teil': '1'}") << Failure::Json << QString() << 0 << QString();
        QTest::newRow("skill as number") << QByteArray("{'skill': 4}") << Failure::Json << QString() << 0 << QString();
        QTest::newRow("title as list") << QByteArray("{'title': []}") << Failure::Json << QString() << 0 << QString();
    }
    void summaryReads()
    {
        QFETCH(QByteArray, json);
        QFETCH(Failure, failure);
        const QJsonObject object = test::jsonObject(json.constData());
        QCOMPARE(test::outcomeOf([&] { return PrepTipSummary::fromJson(object); }).failure, failure);
        if (failure != Failure::None)
            return;
        const PrepTipSummary summary = PrepTipSummary::fromJson(object);
        QTEST(summary.skill, "skill");
        QTEST(summary.teil, "teil");
        QTEST(summary.title, "title");
    }

    void tipReads_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<Failure>("failure");
        QTest::newRow("full") << QByteArray("{'skill': 'hoeren', 'teil': 1, 'title': 'T', 'objective': 'O', "
                                            "'strategy': ['a', 'b'], 'traps': ['c'], 'practiceHint': 'P'}")
                              << Failure::None;
        QTest::newRow("empty object") << QByteArray("{}") << Failure::None;
        QTest::newRow("list with a number") << QByteArray("{'strategy': ['a', 1]}") << Failure::Json;
        QTest::newRow("list with null") << QByteArray("{'traps': [null]}") << Failure::Json;
        QTest::newRow("list that is text") << QByteArray("{'traps': 'a'}") << Failure::Json;
    }
    void tipReads()
    {
        QFETCH(QByteArray, json);
        QFETCH(Failure, failure);
        const QJsonObject object = test::jsonObject(json.constData());
        QCOMPARE(test::outcomeOf([&] { return PrepTip::fromJson(object); }).failure, failure);
    }

    void tipDefaultsAndLists()
    {
        const PrepTip empty = PrepTip::fromJson({});
        QCOMPARE(empty, PrepTip{});
        const PrepTip tip = PrepTip::fromJson(test::jsonObject("{'strategy': ['zuerst', 'dann'], 'traps': []}"));
        QCOMPARE(tip.strategy, (QStringList{QStringLiteral("zuerst"), QStringLiteral("dann")}));
        QVERIFY(tip.traps.isEmpty());
    }

    void roundTrips()
    {
        const PrepTipSummary summary{.skill = QStringLiteral("sprechen"), .teil = 3, .title = QStringLiteral("Planen")};
        QCOMPARE(summary.toJson(), test::jsonObject("{'skill': 'sprechen', 'teil': 3, 'title': 'Planen'}"));
        QCOMPARE(PrepTipSummary::fromJson(test::throughText(summary.toJson())), summary);

        const PrepTip tip{
            .skill = QStringLiteral("schreiben"),
            .teil = 1,
            .title = QStringLiteral("E-Mail"),
            .objective = QStringLiteral("Ziel"),
            .strategy = {QStringLiteral("a"), QStringLiteral("b")},
            .traps = {QStringLiteral("c")},
            .practiceHint = QStringLiteral("weiter"),
        };
        QCOMPARE(PrepTip::fromJson(test::throughText(tip.toJson())), tip);
        QCOMPARE(tip.toJson().keys(),
            (QStringList{QStringLiteral("objective"), QStringLiteral("practiceHint"), QStringLiteral("skill"),
                QStringLiteral("strategy"), QStringLiteral("teil"), QStringLiteral("title"), QStringLiteral("traps")}));
    }
};

QTEST_GUILESS_MAIN(TestPrepTipRecords)
#include "tst_prep_tip_records.moc"
