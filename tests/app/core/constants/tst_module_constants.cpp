#include "core/constants/module_constants.h"
#include "core/constants/responsive_constants.h"

#include <QTest>

#include <limits>

using namespace vesk;

namespace {
constexpr qreal infinity = std::numeric_limits<qreal>::infinity();
constexpr qreal notANumber = std::numeric_limits<qreal>::quiet_NaN();
} // namespace

class TestModuleConstants : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Stored on learners' devices: a changed key loses their cached exercises.
    void preferenceKeys_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("expected");
        QTest::newRow("reading 1") << ReadingExerciseConstants::prefsKeyExercisePayload(1)
                                   << "vesk_reading_exercise_payload_v1_1";
        QTest::newRow("reading 2") << ReadingExerciseConstants::prefsKeyExercisePayload(2)
                                   << "vesk_reading_exercise_payload_v1_2";
        QTest::newRow("gap text 2") << SprachbausteineExerciseConstants::prefsKeyExercisePayload(2)
                                    << "vesk_sprachbausteine_exercise_payload_v1_2";
        QTest::newRow("writing test 2, Teil 1")
            << WritingExerciseConstants::prefsKeyForTeil("1", 2) << "vesk_writing_exercise_payload_v1_2_1";
        QTest::newRow("writing, Teil id kept as given")
            << WritingExerciseConstants::prefsKeyForTeil("email-a", 1) << "vesk_writing_exercise_payload_v1_1_email-a";
    }
    void preferenceKeys()
    {
        QFETCH(QString, key);
        QFETCH(QString, expected);
        QCOMPARE(key, expected);
    }

    void contentLanguage_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("expected");
        QTest::newRow("de") << "de"
                            << "de";
        QTest::newRow("en") << "en"
                            << "en";
        QTest::newRow("fr") << "fr"
                            << "fr";
        QTest::newRow("capitals with blanks") << "  EN "
                                              << "en";
        QTest::newRow("mixed case") << "De"
                                    << "de";
        QTest::newRow("italian") << "it"
                                 << "fr";
        QTest::newRow("empty") << ""
                               << "fr";
        QTest::newRow("region is not a language") << "en_US"
                                                  << "fr";
    }
    void contentLanguage()
    {
        QFETCH(QString, code);
        QFETCH(QString, expected);
        QCOMPARE(GrammarDailyConstants::grammarLangForLocale(code), expected);
        QCOMPARE(VocabConstants::langForLocale(code), expected);
    }

    void qcmMinutes_data()
    {
        QTest::addColumn<QString>("level");
        QTest::addColumn<int>("minutes");
        QTest::newRow("1") << "1" << 5;
        QTest::newRow("2") << "2" << 7;
        QTest::newRow("3") << "3" << 10;
        QTest::newRow("4") << "4" << 5;
        QTest::newRow("empty") << "" << 5;
        QTest::newRow("word") << "advanced" << 5;
    }
    void qcmMinutes()
    {
        QFETCH(QString, level);
        QFETCH(int, minutes);
        QCOMPARE(GrammarDailyConstants::qcmTimedMinutesForLevel(level), minutes);
    }

    void authWideSplit_data()
    {
        QTest::addColumn<qreal>("width");
        QTest::addColumn<qreal>("height");
        QTest::addColumn<bool>("wide");
        QTest::newRow("square 1024") << 1024.0 << 1024.0 << false;
        QTest::newRow("1025 x 1024") << 1025.0 << 1024.0 << true;
        QTest::newRow("1024 x 768") << 1024.0 << 768.0 << true;
        QTest::newRow("1023 x 600") << 1023.0 << 600.0 << false;
        QTest::newRow("portrait") << 1200.0 << 1600.0 << false;
        QTest::newRow("no height") << 1400.0 << 0.0 << false;
        QTest::newRow("negative height") << 1400.0 << -10.0 << false;
        QTest::newRow("infinite width") << infinity << 800.0 << false;
        QTest::newRow("infinite height") << 1400.0 << infinity << false;
        QTest::newRow("width not a number") << notANumber << 800.0 << false;
        QTest::newRow("height not a number") << 1400.0 << notANumber << false;
    }
    void authWideSplit()
    {
        QFETCH(qreal, width);
        QFETCH(qreal, height);
        QFETCH(bool, wide);
        QCOMPARE(useAuthWideSplitLayout(QSizeF(width, height)), wide);
    }

    void onboardingCtaRow_data()
    {
        QTest::addColumn<qreal>("width");
        QTest::addColumn<bool>("row");
        QTest::newRow("520") << 520.0 << true;
        QTest::newRow("519.5") << 519.5 << false;
        QTest::newRow("wide") << 1400.0 << true;
        QTest::newRow("zero") << 0.0 << false;
        QTest::newRow("negative") << -600.0 << false;
        QTest::newRow("infinite") << infinity << false;
        QTest::newRow("not a number") << notANumber << false;
    }
    void onboardingCtaRow()
    {
        QFETCH(qreal, width);
        QFETCH(bool, row);
        QCOMPARE(useOnboardingCtaRowLayout(width), row);
    }
};

QTEST_GUILESS_MAIN(TestModuleConstants)
#include "tst_module_constants.moc"
