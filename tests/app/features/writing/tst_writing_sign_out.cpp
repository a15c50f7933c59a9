// The writing module across a sign-out, in the running app (its root page, shell, API client,
// credential store, session end and logout wipe) over the stand-in: a text sent from the writing
// page waits for its correction, the learner signs out from the sidebar, and from then on no
// writing request goes out, however long the app keeps running.

#include "core/storage/ov_secure_storage.h"
#include "core/utils/run_detached.h"
#include "features/writing/services/writing_correction_coordinator.h"

#include "../signed_in_app.h"
#include "support/page_harness.h"
#include "writing_page_support.h"

#include <QQuickItem>
#include <QTest>

using namespace vesk;
using namespace std::chrono_literals;
using vesk::test::PageHarness;

// Named, not anonymous: the folder's tests are compiled together, several to a unit.
namespace writing_sign_out {

const QString sampleText = QStringLiteral("Liebe Lena, vielen Dank für die Einladung! Ich komme gern.");

// The running app over the stand-in, signed in, waiting for the writing work that outlives a page.
class SignedInApp : public test::SignedInApp {
public:
    SignedInApp()
        : test::SignedInApp(QStringLiteral("tst_writing_sign_out"))
    {
    }
    ~SignedInApp() { test::waitForWritingTasks(); }
    SignedInApp(const SignedInApp &) = delete;
    SignedInApp &operator=(const SignedInApp &) = delete;

    // The writing page of Teil 1 shown over its configuration page, its task loaded.
    [[nodiscard]] bool openWritingPage()
    {
        router().go(QStringLiteral("/writing/config?type=1"));
        if (!test::waitFor([this] { return page().findItem(QStringLiteral("writingConfigPage")); }, 10000)
            || !settled())
            return false;
        router().pushNamed(QStringLiteral("writingExercise"), {},
            {{QStringLiteral("type"), QStringLiteral("1")}, {QStringLiteral("timed"), QStringLiteral("false")}});
        return page().waitForItem(QStringLiteral("writingExercisePage"), 10000)
            && test::waitFor([this] { return page().findItem(QStringLiteral("writingExerciseBrief")); }, 10000)
            && settled();
    }

    // The writing requests of the log from entry `from` on, as "METHOD path"; with `unsigned_`
    // only those without a bearer (sent once the credentials were gone).
    [[nodiscard]] QStringList writingRequestsSince(qsizetype from, bool unsigned_ = false)
    {
        return requestsSince(from, [unsigned_](const QString &path, bool signedRequest) {
            return path.startsWith(QLatin1String("/api/writing")) && !(unsigned_ && signedRequest);
        });
    }
};

} // namespace writing_sign_out

class TestWritingSignOut : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // A text sent from the writing page waits for its correction (held back by the server; its
    // polls have begun), with the history on screen; the learner signs out from the sidebar.
    // From then on no writing request goes out.
    void noWritingRequestAfterSidebarSignOut()
    {
        writing_sign_out::SignedInApp app;
        QVERIFY2(app.load(), qPrintable(app.page().errors()));
        QVERIFY(app.openWritingPage());
        app.page().findObject(QStringLiteral("writingTextField"))->setProperty("text", sampleText);
        QVERIFY(app.page().click(QStringLiteral("writingExerciseSubmit")));
        QTRY_COMPARE_WITH_TIMEOUT(app.router().currentLocation(), QStringLiteral("/writing/config?type=1"), 10000);
        test::waitForWritingTasks();

        // The wait ends and the polls run: the correction is not there yet.
        app.clock.advance(WritingCorrectionCoordinator::fallbackDelay + 2 * WritingCorrectionCoordinator::pollInterval);
        QTRY_VERIFY_WITH_TIMEOUT(
            app.writingRequestsSince(0).count(QStringLiteral("GET /api/writing/sessions")) >= 2, 10000);
        QTRY_COMPARE_WITH_TIMEOUT(runningDetachedTasks(QStringLiteral("writing correction poll")), 0, 10000);

        const qsizetype beforeSignOut = app.api.requests().size();
        QVERIFY(app.page().click(QStringLiteral("vkSidebarLogout")));
        QTRY_COMPARE_WITH_TIMEOUT(app.router().currentLocation(), QStringLiteral("/"), 10000);
        QTRY_COMPARE_WITH_TIMEOUT(runningDetachedTasks(QStringLiteral("sidebar sign-out")), 0, 10000);
        QVERIFY(!app.page().plugins().fakeSecureStore().contains(OvSecureStorage::authTokenKey));
        const qsizetype signedOut = app.api.requests().size();

        for (int i = 0; i < 40; ++i) {
            app.clock.advance(WritingCorrectionCoordinator::pollInterval);
            QCoreApplication::processEvents();
        }
        test::waitForWritingTasks();
        QTRY_COMPARE_WITH_TIMEOUT(runningDetachedTasks(QStringLiteral("writing correction poll")), 0, 10000);
        QCOMPARE(app.writingRequestsSince(signedOut), QStringList());
        // Nor while the sign-out ran: what went out then still carried the learner's session.
        QCOMPARE(app.writingRequestsSince(beforeSignOut, true), QStringList());
    }

    void nothingAskedAfterTheSessionEndsOnTheWritingPage_data()
    {
        QTest::addColumn<bool>("serverEnds");
        QTest::newRow("sidebar sign-out") << false;
        QTest::newRow("refused refresh") << true;
    }

    // The writing page is shown (its preparation and its task), and the learner signs out from the
    // sidebar, or the server ends the session as the history under the page refreshes (its token
    // and then the refresh refused). From then on the app asks the server nothing.
    void nothingAskedAfterTheSessionEndsOnTheWritingPage()
    {
        QFETCH(bool, serverEnds);
        writing_sign_out::SignedInApp app;
        QVERIFY2(app.load(), qPrintable(app.page().errors()));
        QVERIFY(app.openWritingPage());
        test::waitForWritingTasks();
        // What the page asked for has arrived: what follows the sign-out is its own.
        QVERIFY(app.callsEnded());

        if (serverEnds) {
            app.refuseSessionAt(QStringLiteral("GET"), QStringLiteral("/api/writing/sessions"));
            app.container().invalidate(writingAttemptsProvider);
        } else {
            QVERIFY(app.page().click(QStringLiteral("vkSidebarLogout")));
        }
        const QString waited = app.waitForTheSessionsEnd();
        QVERIFY2(waited.isEmpty(), qPrintable(waited));
        test::waitForWritingTasks();

        const QStringList after
            = app.sentAfter(serverEnds ? test::SignedInApp::refreshRequest : test::SignedInApp::logoutRequest);
        QVERIFY2(after.isEmpty(), qPrintable(after.join(QStringLiteral(", "))));
    }
};

QTEST_MAIN(TestWritingSignOut)
#include "tst_writing_sign_out.moc"
