// The layout audit finds each kind of fault in a small page made to show it, and nothing in a
// page laid out well; the contrast of each text is measured against what is painted behind it.

#include "support/layout_audit.h"
#include "support/page_harness.h"

#include <QTest>

using vesk::test::LayoutAuditOptions;
using vesk::test::PageHarness;

// The data-driven slots load each row into a window of 200 by 200 pixels; the positions and sizes
// in the rows are chosen for that size, so changing it can add or remove faults.
class TestLayoutAudit : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Each row must show exactly one fault, since the test allows one finding only. A path names
    // the type and objectName of the faulty item, with named parents in front, as in
    // "box/Text[t]"; the unnamed wrapper Item leaves no trace in it.
    void findsEachFault_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("path");

        // An overlap is reported once, under the first of the two texts.
        QTest::newRow("two texts over each other") << QByteArray("Text { objectName: \"a\"; text: \"Fortschritt\" }\n"
                                                                 "Text { objectName: \"b\"; y: 4; text: \"Teil 1\" }")
                                                   << "overlap"
                                                   << "Text[a]";
        QTest::newRow("elided") << QByteArray(
            "Text { objectName: \"t\"; width: 40; elide: Text.ElideRight; text: \"Zeitgesteuert\" }")
                                << "elided"
                                << "Text[t]";
        // Text.Wrap breaks inside a word only when no word boundary helps: 14 capitals of 20
        // pixels cannot fit into 60.
        QTest::newRow("a word wider than its box") << QByteArray(
            "Text { objectName: \"t\"; width: 60; wrapMode: Text.Wrap; font.pixelSize: 20;"
            " text: \"HÖRVERSTÄNDNIS\" }") << "mid-word"
                                                   << "Text[t]";
        QTest::newRow("cut by a clipping parent")
            << QByteArray("Item { objectName: \"box\"; width: 30; height: 20; clip: true;"
                          " Text { objectName: \"t\"; text: \"Hörverstehen\" } }")
            << "clipped"
            << "box/Text[t]";
        // Starting at x 180, the text has 20 of the window's 200 pixels left.
        QTest::newRow("cut by the window")
            << QByteArray("Text { objectName: \"t\"; x: 180; text: \"Hörverstehen und Leseverstehen\" }") << "clipped"
            << "Text[t]";
        QTest::newRow("a small target") << QByteArray("MouseArea { objectName: \"m\"; width: 16; height: 16 }")
                                        << "small-target"
                                        << "MouseArea[m]";
        // The areas span x 0 to 40 and 20 to 60, so they share a strip 20 pixels wide.
        QTest::newRow("two targets over each other")
            << QByteArray("MouseArea { objectName: \"m1\"; width: 40; height: 40 }\n"
                          "MouseArea { objectName: \"m2\"; x: 20; width: 40; height: 40 }")
            << "target-overlap"
            << "MouseArea[m1]";
    }

    void findsEachFault()
    {
        QFETCH(QByteArray, body);
        QFETCH(QString, kind);
        QFETCH(QString, path);
        PageHarness page({QSize(200, 200), {}});
        QVERIFY2(
            page.loadInline("import QtQuick\nItem { anchors.fill: parent\n" + body + "\n}"), qPrintable(page.errors()));
        const auto findings = vesk::test::auditLayout(page.rootItem());
        // The size is compared first because a failed QCOMPARE returns, which keeps first() from
        // running on an empty list.
        QCOMPARE(findings.size(), 1);
        QCOMPARE(findings.first().kind, kind);
        QCOMPARE(findings.first().path, path);
    }

    // The contrast of a text against what is painted behind it: its own fill, a translucent ink,
    // a text covered by something else (not read), a disabled control's text (left out).
    void contrastAgainstWhatIsBehind_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<int>("measured");
        QTest::addColumn<double>("ratio"); // of the one measured; 0: none
        // Relative luminance is 1 for white and 0 for black: (1 + 0.05) / (0 + 0.05) = 21.
        QTest::newRow("black on white") << QByteArray("Text { objectName: \"t\"; text: \"Gut\"; color: \"black\" }")
                                        << 1 << 21.0;
        // The fill's luminance is about 0.77, which gives 1.05 / 0.82, or 1.28. Measured against
        // the white page instead, white text would come out at 1.
        QTest::newRow("white on its pale pill") << QByteArray(
            "Rectangle { width: 120; height: 30; color: \"#ffdcc8\";"
            " Text { objectName: \"t\"; anchors.centerIn: parent; text: \"In Bearbeitung\";"
            " color: \"white\" } }") << 1 << 1.28;
        // Blended over white the ink becomes a middle grey of luminance 0.21, and 1.05 / 0.26 is
        // about 4.
        QTest::newRow("half transparent black on white")
            << QByteArray("Text { objectName: \"t\"; text: \"Gut\"; color: Qt.rgba(0, 0, 0, 0.5) }") << 1 << 4.0;
        // The rectangle is declared after the text and so is painted over it.
        QTest::newRow("covered by a card")
            << QByteArray("Text { objectName: \"t\"; text: \"Gut\"; color: \"#999999\" }\n"
                          "Rectangle { width: 100; height: 40; color: \"navy\" }")
            << 0 << 0.0;
        QTest::newRow("a disabled control's text")
            << QByteArray("Item { enabled: false; width: 100; height: 40;"
                          " Text { objectName: \"t\"; text: \"Gut\"; color: \"#dddddd\" } }")
            << 0 << 0.0;
    }
    void contrastAgainstWhatIsBehind()
    {
        QFETCH(QByteArray, body);
        QFETCH(int, measured);
        QFETCH(double, ratio);
        PageHarness page({QSize(200, 200), {}});
        QVERIFY2(page.loadInline("import QtQuick\nRectangle { anchors.fill: parent; color: \"white\"\n" + body + "\n}"),
            qPrintable(page.errors()));
        // What is measured is the painted page, so a frame has to be out before the contrast is
        // taken.
        QVERIFY(page.waitForFrame());
        const auto contrasts = vesk::test::measureTextContrast(page.rootItem());
        QCOMPARE(contrasts.size(), measured);
        if (measured > 0) {
            QCOMPARE(contrasts.first().item->objectName(), QStringLiteral("t"));
            // The expected ratios are rounded to two decimals at most, hence the tolerance.
            QVERIFY2(
                qAbs(contrasts.first().ratio - ratio) < 0.05, qPrintable(QString::number(contrasts.first().ratio)));
            const auto findings = vesk::test::auditContrast(page.rootItem());
            // The audit's limit lies at 4.5: the row with 21 yields no finding, those with 1.28
            // and 4.0 yield one each.
            QCOMPARE(findings.size(), ratio < 4.5 ? 1 : 0);
        }
    }

    void acceptsAGoodLayout()
    {
        PageHarness page({QSize(200, 300), {}});
        // Several items come close to a fault without being one: text that wraps between words,
        // markup inside a line, a 16 pixel target that is disabled, and text that a Flickable can
        // scroll into view.
        QVERIFY2(page.loadInline(R"(import QtQuick
Column {
    width: 200
    Text { width: parent.width; wrapMode: Text.Wrap; text: "Ein langer Satz, der an Wortgrenzen umbricht." }
    Text { text: "Fortschritt" }
    Text { width: 120; wrapMode: Text.Wrap; textFormat: Text.StyledText; text: 'Ich <b><u>bewerbe</u></b> mich um die Stelle.' }
    MouseArea { width: 48; height: 48 }
    MouseArea { width: 16; height: 16; enabled: false }
    Flickable {
        width: 200; height: 40; clip: true; contentHeight: 200
        Text { y: 30; text: "Scrolls out of sight, which is fine" }
    }
    Item {
        objectName: "badge"
        width: 60; height: 20
        Text { text: "3" }
        Text { text: "3" }
    }
})"),
            qPrintable(page.errors()));
        LayoutAuditOptions options;
        // Both texts of the badge sit at the same spot, which would count as an overlap if the
        // item were not named here.
        options.intendedOverlaps = {QStringLiteral("badge")};
        const auto findings = vesk::test::auditLayout(page.rootItem(), options);
        QVERIFY2(findings.isEmpty(), qPrintable(vesk::test::describeFindings(findings)));
    }
};

QTEST_MAIN(TestLayoutAudit)
#include "tst_layout_audit.moc"
