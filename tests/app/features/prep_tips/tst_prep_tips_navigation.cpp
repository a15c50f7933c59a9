// Opening a tip sheet from a module: which module ids name a skill, and which Teile are refused.

#include "features/prep_tips/utils/prep_tips_navigation.h"

#include <QTest>

using namespace vesk;

using MaybeText = std::optional<QString>;
Q_DECLARE_METATYPE(MaybeText)

class TestPrepTipsNavigation : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void fromModuleId_data()
    {
        QTest::addColumn<QString>("moduleId");
        QTest::addColumn<MaybeText>("skill");
        QTest::newRow("listening") << "listening" << MaybeText("hoeren");
        QTest::newRow("hoeren") << "hoeren" << MaybeText("hoeren");
        QTest::newRow("hören") << QStringLiteral("hören") << MaybeText("hoeren");
        QTest::newRow("reading") << "reading" << MaybeText("lesen");
        QTest::newRow("lesen") << "lesen" << MaybeText("lesen");
        QTest::newRow("sprachbausteine") << "sprachbausteine" << MaybeText("sprachbausteine");
        QTest::newRow("writing") << "writing" << MaybeText("schreiben");
        QTest::newRow("schreiben") << "schreiben" << MaybeText("schreiben");
        QTest::newRow("speaking") << "speaking" << MaybeText("sprechen");
        QTest::newRow("sprechen") << "sprechen" << MaybeText("sprechen");
        QTest::newRow("capital Listening") << "Listening" << MaybeText();
        // The exam catalogue's key for listening is not a module id of the tips.
        QTest::newRow("horen") << "horen" << MaybeText();
        QTest::newRow("empty") << "" << MaybeText();
    }
    void fromModuleId()
    {
        QFETCH(QString, moduleId);
        QFETCH(MaybeText, skill);
        QCOMPARE(PrepTipsSkills::fromModuleId(moduleId), skill);
    }

    void refusals_data()
    {
        QTest::addColumn<QString>("moduleId");
        QTest::addColumn<QString>("teil");
        QTest::newRow("unknown module") << "Listening"
                                        << "1";
        QTest::newRow("Teil 0") << "hoeren"
                                << "0";
        QTest::newRow("negative Teil") << "hoeren"
                                       << "-1";
        QTest::newRow("Teil not a number") << "sprachbausteine"
                                           << "teil1";
        QTest::newRow("empty Teil") << "sprachbausteine"
                                    << "";
        QTest::newRow("Teil with spaces") << "lesen"
                                          << " 2 ";
        QTest::newRow("Teil not whole") << "lesen"
                                        << "1.5";
    }
    void refusals()
    {
        QFETCH(QString, moduleId);
        QFETCH(QString, teil);
        QCOMPARE(PrepTipsNavigation::routeParameters(moduleId, teil), std::nullopt);
    }

    void opensTheSheetOfTheSkillAndTeil()
    {
        const auto parameters = PrepTipsNavigation::routeParameters(QStringLiteral("listening"), QStringLiteral("3"));
        QVERIFY(parameters);
        QCOMPARE(*parameters,
            QVariantMap(
                {{QStringLiteral("skill"), QStringLiteral("hoeren")}, {QStringLiteral("teil"), QStringLiteral("3")}}));
    }
};

QTEST_GUILESS_MAIN(TestPrepTipsNavigation)
#include "tst_prep_tips_navigation.moc"
