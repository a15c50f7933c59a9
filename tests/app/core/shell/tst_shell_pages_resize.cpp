// Pages in the running app's shell, over the stand-in, while the window is narrowed to 400 px and
// widened again, twice: the shell changes its layout, the page follows without a binding loop (a
// QML warning fails the test) and stays whole: the exam-day result's rows, the Exams list's rows,
// home.

#include "../../features/signed_in_app.h"
#include "support/layout_audit.h"
#include "support/page_harness.h"

#include <QQuickItem>
#include <QTest>

using namespace vesk;

class TestShellPagesResize : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void narrowedAndWidenedTwice_data()
    {
        QTest::addColumn<QString>("location");
        QTest::addColumn<QString>("shown"); // an item the page shows once it has its data
        QTest::newRow("exam-day result") << "/exam-day/attempt/a-done/result"
                                         << "examDayResultSection_2";
        QTest::newRow("exams list") << "/exams"
                                    << "examsItemRow_horen-mt1-t1";
        QTest::newRow("home") << "/home"
                              << "home_dashboard_skills_card";
    }
    void narrowedAndWidenedTwice()
    {
        QFETCH(QString, location);
        QFETCH(QString, shown);
        test::SignedInApp app(QStringLiteral("tst_shell_pages_resize"));
        QVERIFY(app.load());
        app.router().go(location);
        QVERIFY(app.page().waitForItem(shown, 10000));
        QVERIFY(app.settled());
        QString name = location;
        name.replace(QLatin1Char('/'), QLatin1Char('_'));
        for (int round = 0; round < 2; ++round) {
            for (const int width : {400, 1280}) {
                app.page().window().resize(width, 800);
                QVERIFY(app.page().waitForFrame());
                QVERIFY(app.settled());
                QQuickItem *item = app.page().waitForItem(shown);
                QVERIFY(item);
                if (round == 1)
                    app.page().screenshot(QStringLiteral("shell_resized_%1%2").arg(width).arg(name));
                const auto findings = test::auditLayout(app.page().rootItem());
                QVERIFY2(findings.isEmpty(), qPrintable(test::describeFindings(findings)));
            }
        }
    }
};

QTEST_MAIN(TestShellPagesResize)
#include "tst_shell_pages_resize.moc"
