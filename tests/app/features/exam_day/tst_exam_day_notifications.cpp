// The exam notifications page over the stand-in backend: the wording of each kind, the unread
// marks and the mark-all button, marking read on opening, and where an opened notification
// leads (the result through the session list, else the exam-day hub). Screenshots at 1280 and
// 360 px.

#include "core/localization/l10n/app_localizations.h"
#include "core/localization/locale_provider.h"
#include "core/router/root_navigator.h"
#include "core/theme/theme_mode_provider.h"
#include "features/exam_day/presentation/controllers/exam_day_notifications_page_controller.h"
#include "shared/widgets/vk_snack_bar.h"

#include "exam_day_page_support.h"

#include <QJsonArray>

using namespace vesk;
using vesk::test::PageHarness;

namespace {

struct NotificationsPageFixture : test::ExamDayStandinApp {
    NotificationsPageFixture()
        : ExamDayStandinApp(QStringLiteral("tst_exam_day_notifications"),
            {QStringLiteral("exam-day notification opening"), QStringLiteral("exam-day notifications read"),
                QStringLiteral("exam-day session opening")})
    {
    }

    [[nodiscard]] int posts(const QString &path) { return api.requestCount(QStringLiteral("POST"), path); }
    // Opening the page already causes reads, so this total means little alone. Tests note it
    // before an action and then look for a higher number, not for an exact one.
    [[nodiscard]] int listReads()
    {
        return api.requestCount(QStringLiteral("GET"), QStringLiteral("/api/me/notifications"));
    }
};

// Gives an empty string both for a line that is not found and for one that is hidden. An expected
// empty result therefore says "no such line is seen", and callers first wait for the row so that
// it does not merely mean "not loaded yet".
QString notificationLine(PageHarness &page, int index, const QString &line)
{
    QQuickItem *text = test::childNamed(page.findItem(QStringLiteral("examDayNotification_%1").arg(index)), line);
    return text && text->isVisible() ? text->property("text").toString() : QString();
}

bool notificationDotShown(PageHarness &page, int index)
{
    QQuickItem *dot = test::childNamed(
        page.findItem(QStringLiteral("examDayNotification_%1").arg(index)), QStringLiteral("examDayNotificationDot"));
    // In Qt Quick an item at opacity 0 still reports itself visible, so the opacity is tested as
    // well. The threshold settles a dot caught in mid-fade: 0.6 counts as shown, 0.4 does not.
    return dot && dot->isVisible() && dot->opacity() > 0.5;
}

// False for a missing button as well as for a hidden one. A check that the button is absent has
// meaning only after something else, such as a row or the error view, has shown that the page is
// loaded.
bool markAllShown(PageHarness &page)
{
    QQuickItem *button = page.findItem(QStringLiteral("examDayMarkAllRead"));
    return button && button->isVisible();
}

// Sets just the id, the kind and the payload; the other fields keep their defaults. The id is a
// filler, since the rows of the wording test differ in kind and payload alone.
ExamNotification notificationOf(const QString &kind, const QJsonObject &payload)
{
    ExamNotification notification;
    notification.id = QStringLiteral("n");
    notification.kind = kind;
    notification.payload = payload;
    return notification;
}

// Given in UTC. Berlin is one hour ahead on 2 March, before summer time begins, so 08:30 here must
// be worded as 09:30. A date in summer would shift by two hours and need another expected text.
const QString opensAtText = QStringLiteral("2026-03-02T08:30:00Z");

} // namespace

class TestExamDayNotifications : public QObject {
    Q_OBJECT

    LanguageTranslators m_translators;

    // The hub reads the list first, then the page reads it again: a scripted list serves both.
    void show(PageHarness &page, Router &router)
    {
        // A failed check in this helper returns from the helper, not from the test slot that
        // called it. The slot runs on, which is why callers check for an item of the page
        // themselves right afterwards.
        QVERIFY2(page.loadInline("import QtQuick\nimport Vesk\nRouterView { anchors.fill: parent }",
                     {{"router", QVariant::fromValue(&router)}}),
            qPrintable(page.errors()));
        // The root navigator is reached without naming a fixture, while the router belongs to the
        // fixture just built, so it has to be attached anew in each page test.
        rootNavigator().attach(&router);
        QTRY_VERIFY(!router.isNavigating());
        router.go(QStringLiteral("/exam-day/notifications"));
        // Waits for the route, not for the list. The rows may still be loading when this returns,
        // so callers wait for the item they need.
        QTRY_VERIFY(!router.isNavigating());
    }

private Q_SLOTS:
    // Qt Test calls this before each test function and again before each data row, so a language
    // applied by one row of the layout audit does not leak into the German texts expected
    // elsewhere.
    void init() { m_translators.apply(QStringLiteral("de")); }

    // The two lines of each kind; the kind is compared exactly.
    void wording_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QJsonObject>("payload");
        QTest::addColumn<QString>("titleId");
        QTest::addColumn<QStringList>("titleArguments");
        // An empty id means that no subtitle is expected.
        QTest::addColumn<QString>("subtitleId");

        const QString published = QStringLiteral("examDayNotificationPublished");
        QTest::newRow("published with date")
            << "EXAM_PUBLISHED" << QJsonObject{{"name", "Probe B1"}, {"opensAt", opensAtText}} << published
            << QStringList{"Probe B1"} << "examDayOpensOn";
        QTest::newRow("published without date")
            << "EXAM_PUBLISHED" << QJsonObject{{"name", "Probe B1"}} << published << QStringList{"Probe B1"} << "";
        // A missing name still yields one argument, an empty one. The expected list holds one
        // empty string, which is not equal to an empty list.
        QTest::newRow("published without name") << "EXAM_PUBLISHED" << QJsonObject{{"opensAt", opensAtText}}
                                                << published << QStringList{""} << "examDayOpensOn";
        // A number is turned into text here: 12 becomes "12". The session id of a released result
        // is treated more strictly, as the rows further down show.
        QTest::newRow("published, name a number")
            << "EXAM_PUBLISHED" << QJsonObject{{"name", 12}} << published << QStringList{"12"} << "";
        QTest::newRow("published, opensAt no date")
            << "EXAM_PUBLISHED" << QJsonObject{{"name", "X"}, {"opensAt", "bald"}} << published << QStringList{"X"}
            << "";
        // A default QJsonValue is JSON null, so the key is present but holds no date. The outcome
        // is the same as for a missing key or an unreadable date: the title stays and the subtitle
        // is dropped.
        QTest::newRow("published, opensAt null")
            << "EXAM_PUBLISHED" << QJsonObject{{"name", "X"}, {"opensAt", QJsonValue()}} << published
            << QStringList{"X"} << "";
        QTest::newRow("result released") << "EXAM_RESULT_RELEASED" << QJsonObject{{"sessionId", "s1"}}
                                         << "examDayNotificationResult" << QStringList{}
                                         << "examDayNotificationResultHint";
        // The payload is complete, yet neither name nor date is used: a kind that does not match
        // exactly falls to the general title without arguments or subtitle.
        QTest::newRow("published in lower case")
            << "exam_published" << QJsonObject{{"name", "X"}, {"opensAt", opensAtText}} << "examDayNotificationOther"
            << QStringList{} << "";
        QTest::newRow("unknown kind") << "EXAM_REMINDER" << QJsonObject{} << "examDayNotificationOther" << QStringList{}
                                      << "";
        QTest::newRow("no kind") << "" << QJsonObject{} << "examDayNotificationOther" << QStringList{} << "";
    }
    void wording()
    {
        QFETCH(QString, kind);
        QFETCH(QJsonObject, payload);
        QFETCH(QString, titleId);
        QFETCH(QStringList, titleArguments);
        QFETCH(QString, subtitleId);
        // The locale is passed in, so the expected month name and date order do not depend on the
        // language of the machine that runs the test.
        const auto wording = ExamNotificationWording::of(notificationOf(kind, payload), QLocale(QStringLiteral("de")));
        QCOMPARE(wording.title.id, titleId);
        QCOMPARE(wording.title.arguments, titleArguments);
        QCOMPARE(wording.subtitle.id, subtitleId);
        QCOMPARE(wording.subtitle.isEmpty(), subtitleId.isEmpty());
        if (subtitleId == QStringLiteral("examDayOpensOn")) // the date in Berlin time
            QCOMPARE(wording.subtitle.arguments, QStringList{QStringLiteral("2. März 2026 09:30")});
    }

    // The stand-in's three notifications as worded, the unread one marked; mark-all reads them
    // all and the button goes.
    void listsAndMarksAllRead_data()
    {
        QTest::addColumn<QSize>("window");
        QTest::newRow("1280") << QSize(1280, 800);
        QTest::newRow("360") << QSize(360, 740);
    }
    void listsAndMarksAllRead()
    {
        QFETCH(QSize, window);
        NotificationsPageFixture app;
        Router &router = app.router();
        PageHarness::Options options;
        options.windowSize = window;
        PageHarness &page = app.page(options);
        show(page, router);
        // Rows count from 0, so index 2 is the last of the three; once it is there, the checks
        // below can read the whole list.
        QVERIFY(page.waitForItem(QStringLiteral("examDayNotification_2"), 8000));
        QVERIFY(page.waitForFrame());
        QCOMPARE(notificationLine(page, 0, QStringLiteral("examDayNotificationTitle")),
            QStringLiteral("Neue Prüfung: Probeprüfung B1 – Sommer"));
        // Just the beginning is compared, which keeps the test independent of the opening date in
        // the backend's sample.
        QVERIFY(notificationLine(page, 0, QStringLiteral("examDayNotificationSubtitle"))
                    .startsWith(QStringLiteral("Öffnet am ")));
        QCOMPARE(notificationLine(page, 1, QStringLiteral("examDayNotificationTitle")),
            QStringLiteral("Ihr Ergebnis ist verfügbar"));
        QCOMPARE(notificationLine(page, 1, QStringLiteral("examDayNotificationSubtitle")),
            QStringLiteral("Öffnen Sie es für die Details."));
        QCOMPARE(
            notificationLine(page, 2, QStringLiteral("examDayNotificationTitle")), QStringLiteral("Prüfungs-Update"));
        QCOMPARE(notificationLine(page, 2, QStringLiteral("examDayNotificationSubtitle")), QString());
        QVERIFY(notificationDotShown(page, 0));
        QVERIFY(!notificationDotShown(page, 1));
        QVERIFY(!notificationDotShown(page, 2));
        QVERIFY(markAllShown(page));
        // The width keeps the pictures of the two rows apart: one name ends in 1280, the other in
        // 360.
        page.screenshot(QStringLiteral("exam_day_notifications_") + QString::number(window.width()));

        const int reads = app.listReads();
        QVERIFY(page.click(QStringLiteral("examDayMarkAllRead")));
        // The button's disappearance is the one thing waited for. The checks after it do not
        // retry, so the post and the new list read must both have been made by then.
        QTRY_VERIFY(!markAllShown(page));
        QCOMPARE(app.posts(QStringLiteral("/api/me/notifications/read")), 1);
        QVERIFY(app.listReads() > reads);
        QVERIFY(!notificationDotShown(page, 0));
        QCOMPARE(router.currentLocation(), QStringLiteral("/exam-day/notifications"));
    }

    // The server's count decides the button, not the items' marks; a failed mark-all still
    // reloads the list.
    void markAllFollowsTheServersCount()
    {
        NotificationsPageFixture app;
        // The item carries no read mark, while the reply built from it says that 0 are unread. The
        // two disagree so that the dot must follow the item and the button must follow the count.
        const QJsonObject unreadItem{{"id", "u1"}, {"kind", "EXAM_REMINDER"}, {"payload", QJsonObject()}};
        // Scripted before the router and the page exist, so that neither of the two reads in
        // show() can slip past it. With both uses spent there, a third read gets the sample list.
        app.api.script({{"method", "GET"}, {"path", "/api/me/notifications"}, {"status", 200}, {"times", 2},
            {"body", QJsonObject{{"notifications", QJsonArray{unreadItem}}, {"unread", 0}}}});
        Router &router = app.router();
        PageHarness &page = app.page();
        show(page, router);
        QVERIFY(page.waitForItem(QStringLiteral("examDayNotification_0"), 8000));
        QVERIFY(page.waitForFrame());
        QTRY_VERIFY(notificationDotShown(page, 0));
        QVERIFY(!markAllShown(page));

        // The next read is the stand-in's own list, with one unread.
        auto *notices = page.findItem(QStringLiteral("examDayNotificationsPage"))
                            ->findChild<ExamDayNotificationsPageController *>();
        QVERIFY(notices);
        notices->retry();
        QTRY_VERIFY(markAllShown(page));
        app.api.script({{"method", "POST"}, {"path", "/api/me/notifications/read"}, {"status", 500}, {"times", 1},
            {"body", QJsonObject{{"message", "INTERNAL"}}}});
        const int reads = app.listReads();
        notices->markAllRead();
        QTRY_VERIFY(app.listReads() > reads);
        // The count is 1 before the failed request and 1 after it, so this value alone would not
        // show a reload; the higher read count awaited just above does.
        QTRY_COMPARE(notices->unreadCount(), 1);
        QVERIFY(markAllShown(page));
    }

    // Where each notification leads, and which are marked read on the way.
    void openingLeadsToResultOrHub_data()
    {
        // The position on the page, from 0: row 0 is n1, row 1 is n2 and row 2 is n3.
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("readPath"); // empty: no read request
        QTest::addColumn<QString>("location");

        // n1: an unread published exam; n2: a read released result of a session with an
        // attempt; n3: a read reminder.
        QTest::newRow("unread published") << 0 << "/api/me/notifications/n1/read"
                                          << "/exam-day";
        QTest::newRow("read result") << 1 << ""
                                     << "/exam-day/attempt/a-done/result";
        QTest::newRow("read other kind") << 2 << ""
                                         << "/exam-day";
    }
    void openingLeadsToResultOrHub()
    {
        QFETCH(int, index);
        QFETCH(QString, readPath);
        QFETCH(QString, location);
        NotificationsPageFixture app;
        Router &router = app.router();
        PageHarness &page = app.page();
        show(page, router);
        QVERIFY(page.waitForItem(QStringLiteral("examDayNotification_2"), 8000));
        QVERIFY(page.waitForFrame());
        const int reads = app.listReads();
        QVERIFY(page.click(QStringLiteral("examDayNotification_%1").arg(index)));
        QTRY_COMPARE(router.currentLocation(), location);
        if (readPath.isEmpty()) {
            // Looks at the three ids, not just the opened one, so a read mark sent for a wrong row
            // is caught too.
            for (const QString &id : {QStringLiteral("n1"), QStringLiteral("n2"), QStringLiteral("n3")})
                QCOMPARE(app.posts(QStringLiteral("/api/me/notifications/%1/read").arg(id)), 0);
        } else {
            QCOMPARE(app.posts(readPath), 1);
            // The post must be out by the time the location has changed, but the reload it leads
            // to may follow later, hence the waiting check here.
            QTRY_VERIFY(app.listReads() > reads);
        }
    }

    // A released result whose session has no attempt, or whose "sessionId" is no text, leads to
    // the hub; an unread one whose read mark fails is opened all the same.
    void resultWithoutAttemptLeadsToHub_data()
    {
        QTest::addColumn<QJsonValue>("sessionId");
        QTest::addColumn<bool>("markFails");
        QTest::newRow("session without attempt") << QJsonValue("s-planned") << false;
        QTest::newRow("unknown session") << QJsonValue("s-nope") << false;
        // The number 7 is not converted to "7"; it counts as no session id, and the hub opens.
        QTest::newRow("sessionId a number") << QJsonValue(7) << false;
        // This row names a session that does have an attempt, a-done, so the result page is
        // expected here and the hub in the other three. Reaching the result shows that the refused
        // mark did not stop the opening.
        QTest::newRow("read mark refused") << QJsonValue("s-done") << true;
    }
    void resultWithoutAttemptLeadsToHub()
    {
        QFETCH(QJsonValue, sessionId);
        QFETCH(bool, markFails);
        NotificationsPageFixture app;
        // The id contains a slash, which must appear in the request path as %2F. Sent as it is, it
        // would split into the segments "r" and "1" and match neither the scripted refusal nor the
        // count at the end.
        const QJsonObject item{
            {"id", "r/1"}, {"kind", "EXAM_RESULT_RELEASED"}, {"payload", QJsonObject{{"sessionId", sessionId}}}};
        app.api.script({{"method", "GET"}, {"path", "/api/me/notifications"}, {"status", 200}, {"times", 2},
            {"body", QJsonObject{{"notifications", QJsonArray{item}}, {"unread", 1}}}});
        if (markFails)
            app.api.script({{"method", "POST"}, {"path", "/api/me/notifications/r%2F1/read"}, {"status", 500},
                {"body", QJsonObject{{"message", "INTERNAL"}}}});
        Router &router = app.router();
        PageHarness &page = app.page();
        show(page, router);
        QVERIFY(page.waitForItem(QStringLiteral("examDayNotification_0"), 8000));
        QVERIFY(page.waitForFrame());
        QVERIFY(page.click(QStringLiteral("examDayNotification_0")));
        QTRY_COMPARE(router.currentLocation(),
            markFails ? QStringLiteral("/exam-day/attempt/a-done/result") : QStringLiteral("/exam-day"));
        // The id travels as one path segment.
        QCOMPARE(app.posts(QStringLiteral("/api/me/notifications/r%2F1/read")), 1);
    }

    // The session list fails while a result is being opened: the read mark has gone out, the
    // page stays and says why.
    void sessionListFailureKeepsThePage()
    {
        NotificationsPageFixture app;
        // The session s-done has an attempt and would lead to its result, so the failing session
        // list is what keeps the result from opening in this test.
        app.api.script({{"method", "GET"}, {"path", "/api/exams/sessions"}, {"status", 503},
            {"body", QJsonObject{{"message", "UNAVAILABLE"}}}});
        const QJsonObject item{
            {"id", "r1"}, {"kind", "EXAM_RESULT_RELEASED"}, {"payload", QJsonObject{{"sessionId", "s-done"}}}};
        app.api.script({{"method", "GET"}, {"path", "/api/me/notifications"}, {"status", 200}, {"times", 2},
            {"body", QJsonObject{{"notifications", QJsonArray{item}}, {"unread", 1}}}});
        Router &router = app.router();
        PageHarness &page = app.page();
        show(page, router);
        QVERIFY(page.waitForItem(QStringLiteral("examDayNotification_0"), 8000));
        QVERIFY(page.waitForFrame());
        QVERIFY(page.click(QStringLiteral("examDayNotification_0")));
        // The message appears once the failure has been handled, so the post count and the
        // location can be read after it without further waiting.
        QTRY_VERIFY(app.container->notifier(snackBarProvider).state().shown());
        // Either family of message ids is accepted, the exam-day one or the general network one;
        // the test does not settle which of them words a 503.
        QVERIFY(app.container->notifier(snackBarProvider).state().message.id.startsWith(QStringLiteral("examDay"))
            || app.container->notifier(snackBarProvider).state().message.id.startsWith(QStringLiteral("network")));
        QCOMPARE(app.posts(QStringLiteral("/api/me/notifications/r1/read")), 1);
        QCOMPARE(router.currentLocation(), QStringLiteral("/exam-day/notifications"));
    }

    // No notifications: the empty text; a failed load: the error view, whose retry reloads.
    void emptyAndFailedLoads()
    {
        NotificationsPageFixture app;
        // Both reads in show() fail, the hub's and the page's. The empty list is scripted
        // afterwards for one use, which the retry takes.
        app.api.script({{"method", "GET"}, {"path", "/api/me/notifications"}, {"status", 500}, {"times", 2},
            {"body", QJsonObject{{"message", "INTERNAL"}}}});
        Router &router = app.router();
        PageHarness::Options options;
        options.windowSize = QSize(360, 740);
        PageHarness &page = app.page(options);
        show(page, router);
        QQuickItem *error = page.waitForItem(QStringLiteral("examDayNotificationsError"), 8000);
        QVERIFY(error);
        // The item can be found while it is still hidden, so finding it is not enough and its
        // visibility is awaited separately. The empty text below is handled the same way.
        QTRY_VERIFY(error->isVisible());
        QVERIFY(!markAllShown(page));
        page.screenshot(QStringLiteral("exam_day_notifications_error_360"));

        app.api.script({{"method", "GET"}, {"path", "/api/me/notifications"}, {"status", 200}, {"times", 1},
            {"body", QJsonObject{{"notifications", QJsonArray()}, {"unread", 0}}}});
        // The hub beneath has an error view of its own.
        QVERIFY(page.click(test::childNamed(error, QStringLiteral("examDayErrorRetry"))));
        QQuickItem *empty = page.waitForItem(QStringLiteral("examDayNotificationsEmpty"), 8000);
        QVERIFY(empty);
        QTRY_VERIFY(empty->isVisible());
        QCOMPARE(empty->property("text").toString(), QStringLiteral("Keine Benachrichtigungen"));
        QVERIFY(!error->isVisible());
        page.screenshot(QStringLiteral("exam_day_notifications_empty_360"));
    }

    // The list, the empty text and the error view pass the layout audit at four widths, light
    // and dark, in the three languages.
    void layoutAudit_data() { test::addLayoutAuditRows(); }
    void layoutAudit()
    {
        QFETCH(int, width);
        QFETCH(bool, dark);
        QFETCH(QString, language);
        NotificationsPageFixture app;
        // Theme and locale are set before the page is built, so it is created in them rather than
        // switched over while shown.
        app.container->notifier(themeModeProvider).setThemeMode(dark ? ThemeMode::Dark : ThemeMode::Light);
        app.container->notifier(localeProvider).changeLocale(language);
        Router &router = app.router();
        PageHarness::Options options;
        options.windowSize = QSize(width, 800);
        PageHarness &page = app.page(options);
        // The German set by init() is replaced by the row's language, this time with the page's
        // engine passed along, which exists only from here on.
        m_translators.apply(language, &page.engine());
        show(page, router);
        auto *notices = page.findItem(QStringLiteral("examDayNotificationsPage"))
                            ->findChild<ExamDayNotificationsPageController *>();
        QVERIFY(notices);

        QStringList report;
        // A failed check inside the lambda leaves the lambda alone, so the remaining states are
        // still audited. Layout faults are gathered in the report and judged once at the end, so
        // one run names each faulty state.
        const auto audit = [&](const QString &name, const QString &ready) {
            // For example, width 360, dark, German and the list give
            // layout_exam_day_notifications_360_dark_de_list.
            const QString shot = QStringLiteral("layout_exam_day_notifications_%1_%2_%3_%4")
                                     .arg(width)
                                     .arg(dark ? "dark" : "light", language, name);
            QVERIFY2(test::auditShownPage(page, ready, shot, name, report), qPrintable(name));
        };
        audit(QStringLiteral("list"), QStringLiteral("examDayNotification_2"));
        // Scripted only after the list was audited, since an earlier script would have been taken
        // by the reads in show(). Each scripted reply serves one retry, which moves the same page
        // from list to empty and then to error.
        app.api.script({{"method", "GET"}, {"path", "/api/me/notifications"}, {"status", 200}, {"times", 1},
            {"body", QJsonObject{{"notifications", QJsonArray()}, {"unread", 0}}}});
        notices->retry();
        audit(QStringLiteral("empty"), QStringLiteral("examDayNotificationsEmpty"));
        app.api.script({{"method", "GET"}, {"path", "/api/me/notifications"}, {"status", 500}, {"times", 1},
            {"body", QJsonObject{{"message", "INTERNAL"}}}});
        notices->retry();
        audit(QStringLiteral("error"), QStringLiteral("examDayNotificationsError"));
        QVERIFY2(report.isEmpty(), qPrintable(QStringLiteral("layout faults on ") + report.join(QStringLiteral(", "))));
    }
};

// Supplies main() and runs the slots. The class with Q_OBJECT is defined in this source file and
// not in a header, so its generated moc code has to be included below it.
QTEST_MAIN(TestExamDayNotifications)
#include "tst_exam_day_notifications.moc"
