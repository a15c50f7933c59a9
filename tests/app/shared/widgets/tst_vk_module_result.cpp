// The module result view's rules: the verdict against the pass line, the time spent and the
// fact cards' grid.

#include "shared/widgets/vk_module_result.h"

#include <QTest>

using namespace vesk;

class TestVkModuleResult : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void verdict_data()
    {
        QTest::addColumn<int>("score");
        QTest::addColumn<int>("shown");
        QTest::addColumn<QString>("pill");
        QTest::addColumn<QStringList>("points");
        QTest::addColumn<QString>("title");
        QTest::newRow("at the line") << 60 << 60 << "moduleResultAtThreshold" << QStringList{}
                                     << "moduleResultAcquired";
        QTest::newRow("one below") << 59 << 59 << "moduleResultBelowThreshold" << QStringList{"1"}
                                   << "moduleResultNotAcquired";
        QTest::newRow("full marks") << 100 << 100 << "moduleResultAboveThreshold" << QStringList{"40"}
                                    << "moduleResultAcquired";
        QTest::newRow("above 100 is 100")
            << 130 << 100 << "moduleResultAboveThreshold" << QStringList{"40"} << "moduleResultAcquired";
        QTest::newRow("below 0 is 0") << -5 << 0 << "moduleResultBelowThreshold" << QStringList{"60"}
                                      << "moduleResultNotAcquired";
    }
    void verdict()
    {
        QFETCH(int, score);
        QFETCH(int, shown);
        QFETCH(QString, pill);
        QFETCH(QStringList, points);
        QFETCH(QString, title);
        QCOMPARE(VkModuleResult::score(score), shown);
        QCOMPARE(VkModuleResult::thresholdPill(score, 60), TextKey(pill, points));
        QCOMPARE(VkModuleResult::title(score, 60), TextKey(title));
    }

    void duration_data()
    {
        QTest::addColumn<int>("seconds");
        QTest::addColumn<QString>("text");
        QTest::newRow("nothing") << 0 << "0s";
        QTest::newRow("under a minute") << 45 << "45s";
        QTest::newRow("just under a minute") << 59 << "59s";
        QTest::newRow("one minute") << 60 << "1 min";
        QTest::newRow("whole minutes") << 120 << "2 min";
        QTest::newRow("seconds padded") << 125 << "2 min 05 s";
        QTest::newRow("two-digit seconds") << 754 << "12 min 34 s";
        QTest::newRow("an hour in minutes") << 3600 << "60 min";
    }
    void duration()
    {
        QFETCH(int, seconds);
        QFETCH(QString, text);
        QCOMPARE(VkModuleResult::duration(seconds), text);
    }

    void attemptMetaCarriesCountAndDuration()
    {
        QCOMPARE(VkModuleResult::attemptMeta(3, 125),
            TextKey(QStringLiteral("moduleResultAttemptMeta"), {QStringLiteral("3"), QStringLiteral("2 min 05 s")}));
        // While the history loads the page passes no attempts.
        QCOMPARE(VkModuleResult::attemptMeta(0, 45).arguments, QStringList({"0", "45s"}));
    }

    void factColumns_data()
    {
        QTest::addColumn<double>("width");
        QTest::addColumn<int>("columns");
        QTest::newRow("wide") << 1280.0 << 3;
        QTest::newRow("three from 480") << 480.0 << 3;
        QTest::newRow("two at 479") << 479.0 << 2;
        QTest::newRow("two from 320") << 320.0 << 2;
        QTest::newRow("one under 320") << 319.0 << 1;
        QTest::newRow("narrow") << 100.0 << 1;
        QTest::newRow("no width") << 0.0 << 1;
        QTest::newRow("not laid out") << qQNaN() << 1;
    }
    void factColumns()
    {
        QFETCH(double, width);
        QFETCH(int, columns);
        QCOMPARE(VkModuleResult::factColumns(width), columns);
    }
};

QTEST_GUILESS_MAIN(TestVkModuleResult)
#include "tst_vk_module_result.moc"
