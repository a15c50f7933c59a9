// The arithmetic of the first-run intro's pictures: the grain's count and its fixed places, the
// highlighted item of a cycle, the exam timer's clock and ring, and the eased entrance shares.

#include "features/onboarding/presentation/widgets/app_purpose_slide_visual.h"

#include <QTest>

using namespace vesk;

class TestAppPurposeVisuals : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void grainDotCount_data()
    {
        QTest::addColumn<QSizeF>("size");
        QTest::addColumn<int>("count");
        QTest::newRow("1000 x 700: 250 clamped") << QSizeF(1000, 700) << 220;
        QTest::newRow("400 x 300: 42 clamped") << QSizeF(400, 300) << 80;
        QTest::newRow("700 x 400: 100") << QSizeF(700, 400) << 100;
        QTest::newRow("truncated") << QSizeF(701, 400) << 100;
        QTest::newRow("nothing to cover") << QSizeF(0, 300) << 0;
    }
    void grainDotCount()
    {
        QFETCH(QSizeF, size);
        QFETCH(int, count);
        QCOMPARE(appPurposeGrainDotCount(size), count);
        QCOMPARE(appPurposeGrainDots(size).size(), count);
    }

    // The same places on every paint, all inside the area.
    void grainIsFixed()
    {
        const QSizeF size(1000, 700);
        const auto first = appPurposeGrainDots(size);
        QCOMPARE(appPurposeGrainDots(size), first);
        for (const QPointF &dot : first) {
            QVERIFY(dot.x() >= 0 && dot.x() < size.width());
            QVERIFY(dot.y() >= 0 && dot.y() < size.height());
        }
        QVERIFY(first.at(0) != first.at(1));
        QCOMPARE(AppPurposeVisuals::grainDots(size.width(), size.height()).size(), 2 * first.size());
    }

    void cycleIndex_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("index");
        QTest::newRow("start") << 0.0 << 5 << 0;
        QTest::newRow("first tile's last moment") << 0.199 << 5 << 0;
        QTest::newRow("second tile after 2.2 s of 11 s") << 0.2 << 5 << 1;
        QTest::newRow("end") << 1.0 << 5 << 4;
        QTest::newRow("cards: second after 2.2 s of 6.6 s") << 2.2 / 6.6 + 1e-9 << 3 << 1;
        QTest::newRow("cards: end") << 1.0 << 3 << 2;
        QTest::newRow("below") << -0.5 << 3 << 0;
    }
    void cycleIndex()
    {
        QFETCH(double, value);
        QFETCH(int, count);
        QFETCH(int, index);
        QCOMPARE(appPurposeCycleIndex(value, count), index);
    }

    void clockLabel_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("label");
        QTest::newRow("start") << 0.0 << "02:41";
        QTest::newRow("rounds down") << 0.08 << "02:41";
        QTest::newRow("rounds up") << 0.09 << "02:40";
        QTest::newRow("half") << 0.5 << "02:38";
        QTest::newRow("end") << 1.0 << "02:35";
        QTest::newRow("beyond") << 1.7 << "02:35";
        QTest::newRow("before") << -0.4 << "02:41";
    }
    void clockLabel()
    {
        QFETCH(double, value);
        QFETCH(QString, label);
        QCOMPARE(appPurposeClockLabel(value), label);
    }

    // Never outside 02:35 … 02:41, over a whole run.
    void clockStaysInItsRange()
    {
        for (int step = 0; step <= 600; ++step) {
            const QString label = appPurposeClockLabel(step / 600.0);
            QVERIFY2(label >= QLatin1String("02:35") && label <= QLatin1String("02:41"), qPrintable(label));
        }
    }

    void ringProgress_data()
    {
        QTest::addColumn<bool>("introCompleted");
        QTest::addColumn<double>("intro");
        QTest::addColumn<double>("loop");
        QTest::addColumn<double>("progress");
        QTest::newRow("intro start") << false << 0.0 << 0.0 << 0.0;
        QTest::newRow("intro half: eased") << false << 0.5 << 0.0 << 0.72 * 0.875;
        QTest::newRow("intro end") << false << 1.0 << 0.0 << 0.72;
        QTest::newRow("swing low") << true << 1.0 << 0.0 << 0.62;
        QTest::newRow("swing middle") << true << 1.0 << 0.5 << 0.72;
        QTest::newRow("swing high") << true << 1.0 << 1.0 << 0.82;
    }
    void ringProgress()
    {
        QFETCH(bool, introCompleted);
        QFETCH(double, intro);
        QFETCH(double, loop);
        QFETCH(double, progress);
        QVERIFY(qAbs(appPurposeTimerRingProgress(introCompleted, intro, loop) - progress) < 1e-9);
    }

    void easedShare_data()
    {
        QTest::addColumn<double>("progress");
        QTest::addColumn<double>("start");
        QTest::addColumn<double>("end");
        QTest::addColumn<double>("share");
        QTest::newRow("before its part") << 0.2 << 0.28 << 0.58 << 0.0;
        QTest::newRow("after its part") << 0.6 << 0.28 << 0.58 << 1.0;
        QTest::newRow("half way, ease-out") << 0.5 << 0.0 << 1.0 << 0.875;
        QTest::newRow("tile 4 of 5 starts at 4/6") << 4.0 / 6 << 4.0 / 6 << 1.0 << 0.0;
    }
    void easedShare()
    {
        QFETCH(double, progress);
        QFETCH(double, start);
        QFETCH(double, end);
        QFETCH(double, share);
        QVERIFY(qAbs(appPurposeEasedShare(progress, start, end) - share) < 1e-9);
    }
};

QTEST_MAIN(TestAppPurposeVisuals)
#include "tst_app_purpose_visuals.moc"
