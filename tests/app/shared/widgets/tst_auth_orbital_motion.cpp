// The geometry of the sign-in backdrop and the orbital hero: which layout a window gets, where the
// form lies, the spotlight's path and dimming, the hero's sizes and the badges' keep-out.

#include "shared/widgets/auth_motion.h"
#include "shared/widgets/vk_auth_orbital_motion.h"
#include "shared/widgets/vk_grid_tile_provider.h"

#include "support/page_harness.h"

#include <QColor>
#include <QImage>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>
#include <numbers>

using namespace vesk;

// The geometry slots call free functions with plain numbers and need no window. The grid slot
// renders a real page and reads its pixels, and the last one writes settings files to a temporary
// folder. Slots do not depend on each other's order, though some rows repeat numbers that another
// function returns.
class TestAuthOrbitalMotion : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The split is wide from a width of 1024, and only if the window is wider than high. The form
    // then starts at 5/11 of the width (1280 gives 6400/11, about 581.8) and fills the full
    // height. Otherwise it spans the width from 42% of the height down: 1100 × 0.42 = 462.
    void layoutAndFormRect_data()
    {
        QTest::addColumn<QSizeF>("window");
        QTest::addColumn<bool>("wide");
        QTest::addColumn<QRectF>("form");
        QTest::newRow("1280 x 800: wide")
            << QSizeF(1280, 800) << true << QRectF(6400.0 / 11, 0, 1280 - 6400.0 / 11, 800);
        QTest::newRow("1024 x 1100: taller than wide") << QSizeF(1024, 1100) << false << QRectF(0, 462, 1024, 638);
        QTest::newRow("1023 x 700: too narrow") << QSizeF(1023, 700) << false << QRectF(0, 294, 1023, 406);
        // Equal sides do not count as wide, although the width alone would be enough.
        QTest::newRow("1024 x 1024: square") << QSizeF(1024, 1024) << false << QRectF(0, 430.08, 1024, 593.92);
        QTest::newRow("1024 x 700: just wide")
            << QSizeF(1024, 700) << true << QRectF(5120.0 / 11, 0, 1024 - 5120.0 / 11, 700);
    }
    void layoutAndFormRect()
    {
        QFETCH(QSizeF, window);
        QFETCH(bool, wide);
        QFETCH(QRectF, form);
        QCOMPARE(AuthOrbitalMotion::useWideSplit(window.width(), window.height()), wide);
        // The expected layout picks the function; the comparison above has already ended the row
        // if the layout itself was wrong.
        const QRectF found = wide ? authWideFormRect(window) : authNarrowFormRect(window);
        QVERIFY2(std::abs(found.x() - form.x()) < 1e-9 && std::abs(found.y() - form.y()) < 1e-9
                && std::abs(found.width() - form.width()) < 1e-9 && std::abs(found.height() - form.height()) < 1e-9,
            qPrintable(
                QStringLiteral("%1 %2 %3 %4").arg(found.x()).arg(found.y()).arg(found.width()).arg(found.height())));
    }

    // The phase shifts the curve, so the same angle gives another pair of factors for each phase
    // tried here.
    void harmonicFactors_data()
    {
        QTest::addColumn<double>("x");
        QTest::addColumn<int>("phase");
        QTest::addColumn<double>("fx");
        QTest::addColumn<double>("fy");
        QTest::newRow("0, phase 0") << 0.0 << 0 << 0.2134 << 0.9061;
        QTest::newRow("0, phase 1") << 0.0 << 1 << 0.9006 << 0.2827;
    }
    void harmonicFactors()
    {
        QFETCH(double, x);
        QFETCH(int, phase);
        QFETCH(double, fx);
        QFETCH(double, fy);
        const auto [foundX, foundY] = authOrbitalHarmonicFactors(x, phase);
        // The expected values are rounded to four decimals, so half a unit of the last one is the
        // closest that can be asked.
        QVERIFY2(std::abs(foundX - fx) < 5e-5, qPrintable(QString::number(foundX, 'f', 6)));
        QVERIFY2(std::abs(foundY - fy) < 5e-5, qPrintable(QString::number(foundY, 'f', 6)));
    }

    // The factors never leave [-1, 1] on a whole round.
    void harmonicFactorsStayInRange()
    {
        // The callers multiply the factors by the free distance to the edge, so a value beyond 1
        // would carry the spotlight out of its area. Step 1000 is the full 2π, so both ends of the
        // round are included.
        for (int phase = 0; phase < 4; ++phase) {
            for (int step = 0; step <= 1000; ++step) {
                const auto [fx, fy] = authOrbitalHarmonicFactors(2 * std::numbers::pi * step / 1000, phase);
                QVERIFY(std::abs(fx) <= 1.0 && std::abs(fy) <= 1.0);
            }
        }
    }

    // The centre is the middle of the area plus factor times half the side less 56. For 1280 x 800
    // the reach is 640 - 56 = 584 and 400 - 56 = 344; for 112 x 112 it is 0, so the spot cannot
    // move.
    void spotlight_data()
    {
        QTest::addColumn<QSizeF>("area");
        QTest::addColumn<double>("angle");
        QTest::addColumn<QPointF>("centre");
        // The expected points use the same factor function as the code under test, so this slot
        // checks the scaling alone; the factors have their own table above.
        const auto [fx, fy] = authOrbitalHarmonicFactors(1.0);
        QTest::newRow("112 x 112 stays in the middle") << QSizeF(112, 112) << 1.0 << QPointF(56, 56);
        QTest::newRow("1280 x 800 at 1") << QSizeF(1280, 800) << 1.0 << QPointF(640 + fx * 584, 400 + fy * 344);
        const auto [gx, gy] = authOrbitalHarmonicFactors(0.0);
        QTest::newRow("1280 x 800 at 0") << QSizeF(1280, 800) << 0.0 << QPointF(640 + gx * 584, 400 + gy * 344);
    }
    void spotlight()
    {
        QFETCH(QSizeF, area);
        QFETCH(double, angle);
        QFETCH(QPointF, centre);
        const QPointF found = authViewportSpotlightCenter(area, angle);
        QVERIFY2(std::abs(found.x() - centre.x()) < 1e-9 && std::abs(found.y() - centre.y()) < 1e-9,
            qPrintable(QStringLiteral("%1, %2").arg(found.x()).arg(found.y())));
    }

    // Over the form the base alpha of 0.52 is multiplied by 0.62, which gives 0.3224; elsewhere it
    // is returned unchanged.
    void spotlightDimsOverTheForm_data()
    {
        QTest::addColumn<QPointF>("point");
        QTest::addColumn<double>("alpha");
        const QRectF form = authWideFormRect(QSizeF(1280, 800));
        QTest::newRow("over the form") << form.center() << 0.3224;
        QTest::newRow("over the brand panel") << QPointF(100, 400) << 0.52;
        // The edge belongs to the form, so a point exactly on it is already dimmed.
        QTest::newRow("on the form's left edge") << QPointF(form.left(), 400) << 0.3224;
    }
    void spotlightDimsOverTheForm()
    {
        QFETCH(QPointF, point);
        QFETCH(double, alpha);
        const QRectF form = authWideFormRect(QSizeF(1280, 800));
        QVERIFY(std::abs(spotlightAlphaForForm(point, form, 0.52) - alpha) < 1e-9);
    }

    // The expected list is matched by position, in the order of the column's comment, so both this
    // table and the list built in the test must change together.
    void heroMetrics_data()
    {
        QTest::addColumn<double>("width");
        QTest::addColumn<double>("height"); // negative: unbounded
        QTest::addColumn<double>("logoScale");
        QTest::addColumn<bool>("fill");
        QTest::addColumn<QList<double>>("expected"); // height, diameter, icon, orbit, logo
        QTest::newRow("brand panel 500 x 700")
            << 500.0 << 700.0 << 1.55 << true << QList<double>{700, 46, 22, 218, 383};
        // Narrow logo block, 328 wide, unbounded on a screen 800 high: A = max(220, min(311.6, 320)).
        QTest::newRow("narrow block 328")
            << 328.0 << -1.0 << 1.0 << false << QList<double>{311.6, 46, 22, 118.408, 168.816};
        // A small panel: the diameter's floor, the hero at least 220 high, the orbit's cap (39)
        // below its floor (53) winning, the logo at its least.
        QTest::newRow("small panel 120 x 100")
            << 120.0 << 100.0 << 1.55 << true << QList<double>{220, 34, 16.32, 39, 84};
    }
    void heroMetrics()
    {
        QFETCH(double, width);
        QFETCH(double, height);
        QFETCH(double, logoScale);
        QFETCH(bool, fill);
        QFETCH(QList<double>, expected);
        // The table writes "no limit" as a negative height, which becomes infinity so that any
        // minimum taken with it picks the other value.
        const double maxHeight = height < 0 ? std::numeric_limits<double>::infinity() : height;
        // The screen height is 800 for all rows; the narrow block's height limit of 320 depends on
        // it.
        const OrbitalHeroMetrics m = orbitalHeroMetrics(width, maxHeight, 800, logoScale, fill);
        const QList<double> found{m.height, m.badgeDiameter, m.iconSize, m.orbitRadius, m.logoSide};
        // The loop runs over the found values, so each row has to supply all five expected ones.
        for (qsizetype i = 0; i < found.size(); ++i)
            QVERIFY2(std::abs(found[i] - expected[i]) < 1e-6,
                qPrintable(QStringLiteral("value %1: %2").arg(i).arg(found[i], 0, 'f', 6)));
    }

    // Over a whole round every badge stays inside its bounds and off the logo.
    void badgesKeepOffTheLogo_data()
    {
        // Logo side and diameter are the results heroMetrics_data expects for the same two blocks,
        // typed in again. If those sizes change, these rows have to follow by hand.
        QTest::addColumn<QSizeF>("area");
        QTest::addColumn<double>("logoSide");
        QTest::addColumn<double>("diameter");
        QTest::newRow("brand panel") << QSizeF(500, 700) << 383.0 << 46.0;
        QTest::newRow("narrow block") << QSizeF(328, 311.6) << 168.816 << 46.0;
    }
    void badgesKeepOffTheLogo()
    {
        QFETCH(QSizeF, area);
        QFETCH(double, logoSide);
        QFETCH(double, diameter);
        const QRectF logo(area.width() / 2 - logoSide / 2, area.height() / 2 - logoSide / 2, logoSide, logoSide);
        const double r = diameter / 2;
        // The distance from the logo's centre at which a badge just touches the circle inside the
        // logo's square. In the brand panel that is 191.5 + 23 = 214.5, while the side bounds
        // allow 250 - 33 = 217, so there is little room to spare.
        const double keepOut = logoSide / 2 + r;
        for (int index = 0; index < 4; ++index) {
            for (int step = 0; step < 720; ++step) {
                const double angle = 2 * std::numbers::pi * step / 720;
                const QPointF p = authModulePosition(area, index, logo, diameter, angle);
                // A badge's whole disc stays 10 inside the area, so its centre stays 10 plus the
                // radius away: from 33 to 467 in a width of 500.
                QVERIFY(p.x() >= r + 10 - 1e-9 && p.x() <= area.width() - 10 - r + 1e-9);
                QVERIFY(p.y() >= r + 10 - 1e-9 && p.y() <= area.height() - 10 - r + 1e-9);
                const QPointF v = p - logo.center();
                // Where the bounds are tighter than the keep-out circle, the clamp wins.
                const bool clampedX
                    = std::abs(p.x() - (r + 10)) < 1e-9 || std::abs(p.x() - (area.width() - 10 - r)) < 1e-9;
                const bool clampedY
                    = std::abs(p.y() - (r + 10)) < 1e-9 || std::abs(p.y() - (area.height() - 10 - r)) < 1e-9;
                // A badge is measured against the circle only when neither coordinate sits on a
                // bound, since the clamp may have pulled a clamped one nearer to the logo.
                if (!clampedX && !clampedY)
                    QVERIFY2(std::hypot(v.x(), v.y()) >= keepOut - 1e-6,
                        qPrintable(QStringLiteral("badge %1 at step %2").arg(index).arg(step)));
            }
        }
    }

    // The grid as drawn: a line through every 22nd pixel column and row from 0, one pixel wide,
    // up to the item's edge and not beyond it; where two lines cross, one lies over the other.
    void gridLines_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QList<int>>("columns");
        QTest::addColumn<QList<int>>("rows");
        QTest::newRow("50 x 30") << QSize(50, 30) << QList<int>{0, 22, 44} << QList<int>{0, 22};
        // The next lines would fall on column 44 and row 22, but the item's last pixels are 43 and
        // 21.
        QTest::newRow("44 x 22: none on the far edges") << QSize(44, 22) << QList<int>{0, 22} << QList<int>{0};
    }
    void gridLines()
    {
        QFETCH(QSize, size);
        QFETCH(QList<int>, columns);
        QFETCH(QList<int>, rows);
        test::PageHarness::Options options;
        // Larger than either grid, so the black around the item shows whether a line runs past its
        // edge.
        options.windowSize = QSize(60, 40);
        test::PageHarness page(options);
        // The line colour is half transparent on purpose: a crossing painted twice comes out
        // brighter than a single line and can be told apart.
        const QByteArray qml = QStringLiteral("import QtQuick\nimport Vesk.Ui\n"
                                              "Rectangle { color: \"black\"\n"
                                              "  VkGridBackground { width: %1; height: %2; lineColor: \"#80ffffff\" }\n"
                                              "}\n")
                                   .arg(size.width())
                                   .arg(size.height())
                                   .toUtf8();
        QVERIFY2(page.loadInline(qml), qPrintable(page.errors()));
        // The window must have drawn the page before it is grabbed.
        QVERIFY(page.waitForFrame());
        const QImage shot = page.window().grabWindow();
        QVERIFY(!shot.isNull());
        const QRgb black = qRgb(0, 0, 0);
        // A sample of a single line, taken on column 0 in row 16 or 12, where no horizontal line
        // runs.
        const QRgb line = shot.pixel(columns.first(), size.height() / 2 + 1);
        // Half-white over black is about 128. Without this check a black sample would make the
        // scans below pass on an empty picture.
        QVERIFY(qRed(line) > 100 && qRed(line) < 160);
        // Across pixel row 1 and down pixel column 1 (no line runs there), over the whole window:
        // lit exactly where a line crosses.
        for (int x = 0; x < shot.width(); ++x) {
            const QRgb expected = x < size.width() && columns.contains(x) ? line : black;
            QVERIFY2(shot.pixel(x, 1) == expected, qPrintable(QStringLiteral("column %1").arg(x)));
        }
        for (int y = 0; y < shot.height(); ++y) {
            const QRgb expected = y < size.height() && rows.contains(y) ? line : black;
            QVERIFY2(shot.pixel(1, y) == expected, qPrintable(QStringLiteral("row %1").arg(y)));
        }
        // Half-white over black twice: 255 × (1 − (1 − 128/255)²) ≈ 191.
        const QRgb crossing = shot.pixel(columns.last(), rows.last());
        QVERIFY2(qAbs(qRed(crossing) - 191) <= 2, qPrintable(QString::number(qRed(crossing))));
        // The top left corner is a crossing too and must look the same as the last one.
        QCOMPARE(shot.pixel(0, 0), crossing);
    }

    // A grid cell's identifier: the spacing in whole pixels and the colour's hex digits.
    void gridTile_data()
    {
        // A side of 0 stands for a refused identifier, for which the provider returns a null
        // image.
        QTest::addColumn<QString>("identifier");
        QTest::addColumn<int>("side");
        QTest::newRow("22, translucent") << "22/80ffffff" << 22;
        QTest::newRow("28, opaque") << "28/336699" << 28;
        QTest::newRow("one pixel") << "1/ffffff" << 1;
        QTest::newRow("no spacing") << "0/ffffff" << 0;
        QTest::newRow("too wide") << "513/ffffff" << 0;
        QTest::newRow("fractional") << "22.5/ffffff" << 0;
        // QColor itself would accept three digits or a colour name, but the identifier takes only
        // the six or eight digit forms.
        QTest::newRow("short colour") << "22/fff" << 0;
        QTest::newRow("not hex") << "22/ggffff" << 0;
        QTest::newRow("a name") << "22/orange" << 0;
        QTest::newRow("no colour") << "22" << 0;
        QTest::newRow("more parts") << "22/ffffff/x" << 0;
    }
    void gridTile()
    {
        QFETCH(QString, identifier);
        QFETCH(int, side);
        const QImage cell = VkGridTileProvider::tile(identifier);
        QCOMPARE(cell.isNull(), side == 0);
        if (side == 0)
            return;
        QCOMPARE(cell.size(), QSize(side, side));
        // A one-pixel cell is nothing but its corner, so the checks for clear pixels below cannot
        // apply.
        if (side == 1)
            return;
        // Takes all after the first slash. With eight digits QColor reads the alpha first, so
        // 80ffffff is white at alpha 128.
        const QColor colour = QColor::fromString(QLatin1Char('#') + identifier.section(QLatin1Char('/'), 1));
        // The cell carries its lines along the top row and left column only. Repeated side by
        // side, that gives one line per spacing; lines on the far edges as well would double it.
        QCOMPARE(cell.pixelColor(side - 1, 0), colour);
        QCOMPARE(cell.pixelColor(0, side - 1), colour);
        // Both lines cover the corner, so a translucent colour may come out denser there than on a
        // single line.
        QVERIFY(cell.pixelColor(0, 0).alpha() >= colour.alpha());
        QCOMPARE(cell.pixelColor(1, 1).alpha(), 0);
        QCOMPARE(cell.pixelColor(side - 1, side - 1).alpha(), 0);
    }

    // The desktop's own animation switches, as the files it keeps them in.
    void reducedMotionFromTheDesktop_data()
    {
        // Each text is the content of one settings file; an empty one means the file is not
        // written at all, which is not the same as an empty file.
        QTest::addColumn<QString>("kde");
        QTest::addColumn<QString>("gtk");
        QTest::addColumn<bool>("reduced");
        QTest::newRow("nothing set") << ""
                                     << "" << false;
        QTest::newRow("KDE instant") << "[KDE]\nAnimationDurationFactor=0\n"
                                     << "" << true;
        // A factor other than 0 changes the speed but does not switch animations off, so it is no
        // request for reduced motion.
        QTest::newRow("KDE slower") << "[KDE]\nAnimationDurationFactor=2\n"
                                    << "" << false;
        QTest::newRow("GTK off") << ""
                                 << "[Settings]\ngtk-enable-animations=false\n"
                                 << true;
        QTest::newRow("GTK off as 0") << ""
                                      << "[Settings]\ngtk-enable-animations=0\n"
                                      << true;
        QTest::newRow("GTK on") << ""
                                << "[Settings]\ngtk-enable-animations=true\n"
                                << false;
    }
    void reducedMotionFromTheDesktop()
    {
        QFETCH(QString, kde);
        QFETCH(QString, gtk);
        QFETCH(bool, reduced);
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        const auto write = [&](const QString &path, const QString &text) {
            if (text.isEmpty())
                return;
            // QFile does not create folders, and the GTK file lies in a subfolder of the temporary
            // one.
            QDir().mkpath(QFileInfo(folder.filePath(path)).absolutePath());
            // The file is local to the lambda, so it is flushed and closed before the settings are
            // read.
            QFile file(folder.filePath(path));
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(text.toUtf8());
        };
        write(QStringLiteral("kdeglobals"), kde);
        write(QStringLiteral("gtk-3.0/settings.ini"), gtk);
        QCOMPARE(AuthMotion::desktopAsksReducedMotion(folder.path()), reduced);
    }
};

// The grid slot opens a window, so this test needs the full application object.
QTEST_MAIN(TestAuthOrbitalMotion)
#include "tst_auth_orbital_motion.moc"
