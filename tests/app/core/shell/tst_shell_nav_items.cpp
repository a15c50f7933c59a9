// The shell's logic without a screen: which branch a location belongs to and which item is lit,
// the six items, the layout for a width, the sidebar's open flag and the back action, the bottom
// bar's taps (the event awaited before the switch), and the lines of the sidebar's user card.

#include "core/analytics/analytics_adapter.h"
#include "core/analytics/analytics_providers.h"
#include "core/analytics/analytics_storage.h"
#include "core/localization/l10n/app_localizations.h"
#include "core/plugins/plugin_access.h"
#include "core/router/app_router.h"
#include "core/shell/shell_nav_items.h"
#include "core/shell/vk_app_shell.h"
#include "core/shell/vk_sidebar.h"
#include "core/utils/run_detached.h"
#include "main/app_main.h"
#include "shared/utils/unimplemented_error.h"
#include "shared/widgets/vk_icons.h"

#include "support/fake_plugin_registry.h"
#include "support/fake_preferences.h"
#include "support/fake_secure_store.h"

#include <QCoroSignal>
#include <QSignalSpy>
#include <QTest>

#include <cmath>
#include <limits>
#include <stdexcept>

using namespace vesk;

// Checks the shell's decisions at three levels. Pure functions map a path, a width or a stored
// user to a branch, a layout or a line of text, and are run from data tables. A bare controller is
// then driven through widths, toggles and back attempts, with the event loop turned where a change
// is deferred. Taps and navigation need the app fixture, whose router moves the location and whose
// recording adapter can hold or fail the event between tap and switch. The two metatype
// declarations let the tables carry a layout and an optional user through QFETCH.
Q_DECLARE_METATYPE(vesk::ShellLayout)
Q_DECLARE_METATYPE(std::optional<vesk::UserModel>)

namespace {

// The name under which the tests count the tap's detached work. Waiting for that count to reach
// zero tells them that a tap has run to its end, whether it switched the branch or not.
const QString tabTask = QStringLiteral("shell tab");

// Records the "tab_selected" events; while `held`, an event completes only on release(), and
// with `failing` it throws once released.
class GatedAdapter final : public QObject, public AnalyticsAdapter {
    Q_OBJECT
public:
    // Filled before the hold and before the throw, so a test can see that an event has arrived
    // while it is still pending or about to fail.
    QStringList tabs;
    bool held = false;
    bool failing = false;

    // Both arguments are taken by value because the coroutine may suspend: references to the
    // caller's temporaries could dangle by the time it resumes. The coroutine also uses this after
    // resuming, so the adapter has to outlive a held event; the fixture's shared pointer sees to
    // that.
    QCoro::Task<void> logEvent(QString name, AnalyticsParameters parameters) override
    {
        if (name != QLatin1String("tab_selected"))
            co_return;
        for (const auto &[key, value] : parameters) {
            if (key == QLatin1String("tab"))
                tabs << value.toString();
        }
        // The flag is read once per event, and a signal emitted before this point is not
        // remembered. A test therefore sets held before the tap and calls release() after it,
        // otherwise the wait would have nothing left to wake it. Clearing held alone does not
        // resume an event already suspended here.
        if (held)
            co_await qCoro(this, &GatedAdapter::released);
        // An exception thrown in the coroutine is kept in its task and surfaces where the task is
        // awaited, not at the call. Without held it is thrown with no suspension before it.
        if (failing)
            throw std::runtime_error("the analytics client is down");
    }
    QCoro::Task<void> logScreenView(QString, QString) override { co_return; }

    void release() { Q_EMIT released(); }

Q_SIGNALS:
    void released();
};

// The app's container and router over fake plugins, analytics consented and recorded.
class ShellFixture {
public:
    // Declared first and so destroyed last: members go in reverse order, which means the container
    // is gone before the adapter and the plugins it was built over.
    test::FakePluginRegistry plugins;
    std::shared_ptr<GatedAdapter> adapter = std::make_shared<GatedAdapter>();
    std::unique_ptr<ProviderContainer> container;
    // Borrowed from the container, valid only as long as the container lives.
    Router *router = nullptr;
    LanguageTranslators translators;

    explicit ShellFixture(const QString &language = QStringLiteral("de"))
    {
        // The steps of this constructor depend on their order. The registry is installed before
        // the container is created, and the session and the start_seen flag are stored before the
        // router is first read, so its guard already finds a signed-in learner when a test
        // navigates.
        setPluginRegistry(&plugins);
        // Signed in on a device past the first-run intro: the guard lets every branch through.
        plugins.fakeSecureStore().storeSession(QStringLiteral("access-1"));
        plugins.fakePreferences().setBool(QStringLiteral("start_seen"), true);
        // A local copy lets the lambda capture the shared pointer itself. Naming the member in the
        // capture is not possible, and capturing this would tie the override to the fixture
        // instead of sharing ownership of the adapter.
        const auto recording = adapter;
        container = createAppContainer({override(
            analyticsAdapterProvider, [recording](Ref &) -> std::shared_ptr<AnalyticsAdapter> { return recording; })});
        setAppContainer(container.get());
        container->read(analyticsConsentStorageProvider)->setConsent(true);
        router = container->read(appRouterProvider).get();
        translators.apply(language);
    }
    ~ShellFixture()
    {
        // Both globals hold plain addresses of things this object owns. The destructor body runs
        // before the members are destroyed, so the globals are cleared while their targets still
        // exist.
        setAppContainer(nullptr);
        setPluginRegistry(nullptr);
    }
    // A copy would leave the globals pointing at the first fixture while two destructors clear
    // them, so copying is ruled out.
    ShellFixture(const ShellFixture &) = delete;
    ShellFixture &operator=(const ShellFixture &) = delete;

    // Starts the navigation, then waits until the router reports exactly this location, query
    // included. A redirect to another place therefore counts as failure, and a location already
    // reached succeeds. The result must be checked, since later steps assume the starting page.
    [[nodiscard]] bool go(const QString &location)
    {
        router->go(location);
        return test::waitFor([&] { return router->currentLocation() == location; });
    }
};

// Always returns a user; the rows without one build an empty optional themselves. Names, level and
// course are stored as given, spaces included, because trimming is what the card's functions are
// tested for. An omitted level or course stays unset, which differs from a blank string.
std::optional<UserModel> user(const QString &first, const QString &last, std::optional<QString> level = std::nullopt,
    std::optional<QString> course = std::nullopt)
{
    UserModel model;
    model.id = QStringLiteral("learner-1");
    model.firstName = first;
    model.lastName = last;
    model.level = std::move(level);
    model.course = std::move(course);
    return model;
}

} // namespace

class TestShellNavItems : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Several prefixes overlap, so the more specific one has to win whatever the order of the
    // tests in the function. "/speaking-peer/call" also starts with "/speaking" but belongs to 3,
    // not 2, and "/speaking/sivra-live" belongs to 10. A path that matches no prefix falls back to
    // 0.
    void branchForPath_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<int>("branch");
        QTest::newRow("exam day") << "/exam-day" << 9;
        QTest::newRow("exam-day attempt") << "/exam-day/attempt/a1/block/lesen" << 9;
        // Starts with "/exams" as well, so a function that tried that prefix first would answer 8
        // here.
        QTest::newRow("old exam-day path") << "/exams/day/notifications" << 9;
        QTest::newRow("exams") << "/exams" << 8;
        QTest::newRow("exams module page") << "/exams/horen/1/config" << 8;
        QTest::newRow("mock exams") << "/mock-exams" << 8;
        QTest::newRow("settings") << "/reglages" << 7;
        QTest::newRow("profile") << "/reglages/profile" << 7;
        QTest::newRow("tips") << "/prep-tips/lesen/2" << 12;
        QTest::newRow("practice hub") << "/ueben" << 11;
        QTest::newRow("enrich") << "/enrich" << 13;
        QTest::newRow("vocabulary") << "/vocab/quiz/result" << 13;
        QTest::newRow("grammar") << "/grammar-daily/lesson" << 13;
        QTest::newRow("grammar qcm") << "/grammar-daily/qcm/config" << 13;
        QTest::newRow("grammar exam") << "/grammar-exam" << 13;
        QTest::newRow("listening") << "/listening/exercise" << 1;
        QTest::newRow("ai examiner") << "/sivra" << 10;
        QTest::newRow("old ai examiner path") << "/speaking/sivra-live" << 10;
        QTest::newRow("peer before speaking") << "/speaking-peer/call" << 3;
        QTest::newRow("speaking") << "/speaking/evaluation-result" << 2;
        QTest::newRow("reading") << "/reading/tour-score" << 4;
        QTest::newRow("writing") << "/writing/prep" << 5;
        QTest::newRow("gap texts") << "/sprachbausteine/result" << 6;
        QTest::newRow("home") << "/home" << 0;
        QTest::newRow("root") << "/" << 0;
        QTest::newRow("empty") << "" << 0;
        QTest::newRow("unknown") << "/no-such-page" << 0;
        // A plain prefix test, without a "/" boundary.
        QTest::newRow("no boundary") << "/examsfoo" << 8;
        QTest::newRow("not at the start") << "/x/listening" << 0;
    }
    void branchForPath()
    {
        QFETCH(QString, path);
        QFETCH(int, branch);
        QCOMPARE(shellBranchForPath(path), branch);
    }

    // Several branches share one item, so the path goes through two steps: "/listening/exercise"
    // is branch 1, its lit item is that of branch 11, and that item stands at index 1 of the list.
    // In the same way "/sivra" is branch 10, lights 3 and gives position 2. The position is an
    // index into the list, never a branch number.
    void highlight_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<int>("branch");
        QTest::addColumn<int>("position"); // of the lit item
        QTest::newRow("home") << "/home" << 0 << 0;
        QTest::newRow("listening exercise: practice") << "/listening/exercise" << 11 << 1;
        QTest::newRow("speaking: practice") << "/speaking/config" << 11 << 1;
        QTest::newRow("reading: practice") << "/reading" << 11 << 1;
        QTest::newRow("writing: practice") << "/writing/exercise" << 11 << 1;
        QTest::newRow("gap texts: practice") << "/sprachbausteine/config" << 11 << 1;
        QTest::newRow("tips: practice") << "/prep-tips" << 11 << 1;
        QTest::newRow("vocabulary: practice") << "/vocab/flashcards" << 11 << 1;
        QTest::newRow("practice hub") << "/ueben" << 11 << 1;
        QTest::newRow("ai examiner: live speaking") << "/sivra" << 3 << 2;
        QTest::newRow("peer room") << "/speaking-peer/lobby" << 3 << 2;
        QTest::newRow("exams") << "/exams/lesen/2/result" << 8 << 3;
        QTest::newRow("exam day page") << "/exam-day/attempt/x/result" << 9 << 4;
        QTest::newRow("profile page") << "/reglages/profile" << 7 << 5;
        QTest::newRow("unknown: home") << "/nowhere" << 0 << 0;
    }
    void highlight()
    {
        QFETCH(QString, path);
        QFETCH(int, branch);
        QFETCH(int, position);
        QCOMPARE(shellNavHighlightBranch(path), branch);
        QCOMPARE(shellSelectedPosition(buildDesktopShellNavItems(), path), position);
    }

    void noLitItemSelectsHome()
    {
        // A list without branch 11, the one "/listening" lights. The search then finds nothing and
        // has to answer 0, a valid index, rather than -1. "/exams" lights 8, which stands at index
        // 1 here instead of 3, so the position must come from the list passed in.
        const QList<ShellNavItem> withoutPractice{{0, QStringLiteral("home"), QStringLiteral("shellNavHome")},
            {8, QStringLiteral("assignment"), QStringLiteral("shellNavExams")}};
        QCOMPARE(shellSelectedPosition(withoutPractice, QStringLiteral("/listening")), 0);
        QCOMPARE(shellSelectedPosition(withoutPractice, QStringLiteral("/exams")), 1);
    }

    // Query and fragment are cut off before a path is matched. An empty location stays empty and
    // is not turned into "/"; the branch lookup accepts both and answers 0 for either.
    void pathOfLocation_data()
    {
        QTest::addColumn<QString>("location");
        QTest::addColumn<QString>("path");
        QTest::newRow("plain") << "/home"
                               << "/home";
        QTest::newRow("query") << "/listening/config?type=1"
                               << "/listening/config";
        QTest::newRow("fragment") << "/reading#top"
                                  << "/reading";
        QTest::newRow("empty") << ""
                               << "";
    }
    void pathOfLocation()
    {
        QFETCH(QString, location);
        QFETCH(QString, path);
        QCOMPARE(shellPathOf(location), path);
    }

    void sixItems_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QStringList>("labels");
        QTest::newRow("de") << "de"
                            << QStringList{"Startseite", "Üben", "Sprechen Live", "Exams", "Prüfungstag", "Profil"};
        QTest::newRow("en") << "en" << QStringList{"Home", "Practice", "Speaking live", "Exams", "Exam Day", "Profile"};
        QTest::newRow("fr") << "fr"
                            << QStringList{
                                   "Accueil", "S'entraîner", "Sprechen live", "Exams", "Jour d'examen", "Profil"};
    }
    void sixItems()
    {
        QFETCH(QString, language);
        QFETCH(QStringList, labels);
        // Applied before the labels are read, because qtTrId resolves an id at the moment of the
        // call. The items carry ids, not finished texts, so the same list can be shown in another
        // language.
        LanguageTranslators translators;
        translators.apply(language);
        const QList<ShellNavItem> items = buildDesktopShellNavItems();
        QList<int> branches;
        QStringList shown;
        for (const ShellNavItem &item : items) {
            branches << item.branchIndex;
            shown << qtTrId(item.labelId.toUtf8().constData());
            // An icon is named by a string, which the compiler cannot check; a name without a
            // codepoint fails here and the message shows which one.
            QVERIFY2(VkIcons::codepoint(item.icon), qPrintable(item.icon));
        }
        // The order matters as much as the content: the positions used by the highlight and tap
        // tests are indexes into it. Position 4, for example, is branch 9.
        QCOMPARE(branches, (QList<int>{0, 11, 3, 8, 9, 7}));
        QCOMPARE(shown, labels);
    }

    // Narrow lies below 600, Overlay runs from 600 up to but not including 1024, and Wide starts
    // at 1024. The available width decides when it is a finite number, and the window's width
    // steps in only when it is infinite or not a number.
    void layoutForWidth_data()
    {
        QTest::addColumn<double>("width");
        QTest::addColumn<double>("window");
        QTest::addColumn<ShellLayout>("layout");
        const double inf = std::numeric_limits<double>::infinity();
        const double nan = std::numeric_limits<double>::quiet_NaN();
        QTest::newRow("1") << 1.0 << 1280.0 << ShellLayout::Narrow;
        QTest::newRow("599") << 599.0 << 1280.0 << ShellLayout::Narrow;
        // Guards against rounding: 599.5 rounded to 600 would already be Overlay.
        QTest::newRow("599.5") << 599.5 << 1280.0 << ShellLayout::Narrow;
        QTest::newRow("600") << 600.0 << 1280.0 << ShellLayout::Overlay;
        QTest::newRow("1023") << 1023.0 << 1280.0 << ShellLayout::Overlay;
        // The window's 500 would give Narrow, so this row shows that a usable available width
        // takes precedence.
        QTest::newRow("1024") << 1024.0 << 500.0 << ShellLayout::Wide;
        // Zero and negative widths count as Wide and do not fall back to the window, whose 500
        // would give Narrow.
        QTest::newRow("0") << 0.0 << 500.0 << ShellLayout::Wide;
        QTest::newRow("negative") << -10.0 << 500.0 << ShellLayout::Wide;
        QTest::newRow("unbounded: the window's 700") << inf << 700.0 << ShellLayout::Overlay;
        QTest::newRow("no number: the window's 500") << nan << 500.0 << ShellLayout::Narrow;
        QTest::newRow("neither is a number") << nan << nan << ShellLayout::Wide;
    }
    void layoutForWidth()
    {
        QFETCH(double, width);
        QFETCH(double, window);
        QFETCH(ShellLayout, layout);
        QCOMPARE(shellLayoutFor(width, window), layout);
    }

    // The open flag: the menu toggles it, a back attempt closes it while it intercepts, and a
    // change of layout clears it once the new layout has been shown.
    void sidebarFlagAcrossLayouts_data()
    {
        QTest::addColumn<double>("to");
        QTest::addColumn<bool>("openAtOnce"); // right after the change
        QTest::addColumn<bool>("openAfter"); // once the event loop ran
        QTest::newRow("widened to 1024") << 1024.0 << true << false;
        QTest::newRow("narrowed to 599") << 599.0 << true << false;
        QTest::newRow("still overlay at 1023") << 1023.0 << true << true;
        QTest::newRow("still overlay at 600") << 600.0 << true << true;
    }
    void sidebarFlagAcrossLayouts()
    {
        QFETCH(double, to);
        QFETCH(bool, openAtOnce);
        QFETCH(bool, openAfter);
        VkAppShellController shell;
        // Both widths are set so that the controller starts in Overlay, between the limits of 600
        // and 1024, where the menu can open the sidebar.
        shell.setWindowWidth(800);
        shell.setAvailableWidth(800);
        QVERIFY(shell.isOverlay());
        shell.toggleSidebar();
        QVERIFY(shell.isSidebarOpen());

        shell.setAvailableWidth(to);
        shell.setWindowWidth(to);
        // Must be read before the event loop turns, since the clearing is deferred: going from 800
        // to 1024, the flag is still true here and false after the wait. For 1023 the wait has the
        // opposite use, showing that a change within Overlay does not close the sidebar later.
        QCOMPARE(shell.isSidebarOpen(), openAtOnce);
        QTest::qWait(20);
        QCOMPARE(shell.isSidebarOpen(), openAfter);
    }

    void backAction_data()
    {
        QTest::addColumn<double>("width");
        QTest::addColumn<bool>("open");
        QTest::addColumn<bool>("taken");
        QTest::newRow("overlay, open: closes") << 800.0 << true << true;
        QTest::newRow("overlay, closed: passes") << 800.0 << false << false;
        QTest::newRow("narrow: passes") << 500.0 << false << false;
        QTest::newRow("wide, closed: passes") << 1280.0 << false << false;
    }
    void backAction()
    {
        QFETCH(double, width);
        QFETCH(bool, open);
        QFETCH(bool, taken);
        VkAppShellController shell;
        shell.setWindowWidth(width);
        shell.setAvailableWidth(width);
        if (open)
            shell.toggleSidebar();
        // Asked before handleBack(), which changes the state the answer depends on. The two have
        // to agree: a back attempt announced as intercepted is also consumed, and one that is not
        // passes on. Afterwards the sidebar is closed in either case, so a second attempt would
        // pass.
        QCOMPARE(shell.interceptsBack(), taken);
        QCOMPARE(shell.handleBack(), taken);
        QVERIFY(!shell.isSidebarOpen());
        QVERIFY(!shell.interceptsBack());
    }

    // The wide layout intercepts back only for the frame in which the flag is still set.
    void wideInterceptsOnlyWhileTheFlagIsSet()
    {
        VkAppShellController shell;
        shell.setAvailableWidth(800);
        shell.toggleSidebar();
        shell.setAvailableWidth(1280);
        QVERIFY(shell.isWide());
        // Nothing between the change to 1280 and this line may run the event loop, or the flag
        // would already be cleared. The QTRY below then turns the loop until it is.
        QVERIFY(shell.interceptsBack());
        QTRY_VERIFY(!shell.interceptsBack());
        QVERIFY(!shell.handleBack());
    }

    void closingAClosedSidebarChangesNothing()
    {
        VkAppShellController shell;
        shell.setAvailableWidth(800);
        // The signal reports real changes only: closing a closed sidebar emits nothing, while two
        // toggles emit twice, once for opening and once for closing.
        QSignalSpy changes(&shell, &VkAppShellController::sidebarOpenChanged);
        shell.closeSidebar();
        QCOMPARE(changes.count(), 0);
        shell.toggleSidebar();
        shell.toggleSidebar();
        QCOMPARE(changes.count(), 2);
        QVERIFY(!shell.isSidebarOpen());
    }

    // A tap logs "tab_selected" with the label the learner reads, then switches to the item's
    // branch with the stack it had; the item of the branch shown leaves its page in place.
    void bottomBarTap_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("from");
        QTest::addColumn<int>("position");
        QTest::addColumn<QString>("to");
        QTest::addColumn<QString>("tab");
        QTest::newRow("home on home") << "de"
                                      << "/home" << 0 << "/home"
                                      << "Startseite";
        QTest::newRow("practice") << "en"
                                  << "/home" << 1 << "/ueben"
                                  << "Practice";
        QTest::newRow("live speaking") << "fr"
                                       << "/home" << 2 << "/speaking-peer"
                                       << "Sprechen live";
        QTest::newRow("exam day") << "de"
                                  << "/exams" << 4 << "/exam-day"
                                  << "Prüfungstag";
        // Start and target are the same, so the test first goes to "/home" and then taps. Landing
        // on "/reglages/profile" instead of the branch's root shows that the stack was kept.
        QTest::newRow("profile keeps its page") << "en"
                                                << "/reglages/profile" << 5 << "/reglages/profile"
                                                << "Profile";
        // The practice item is already lit on this page, yet the page belongs to branch 1 and the
        // item to branch 11. The tap therefore switches; comparing the lit item instead of the
        // branch would wrongly leave the learner on the page.
        QTest::newRow("practice item on a module page") << "de"
                                                        << "/listening/config?type=1" << 1 << "/ueben"
                                                        << "Üben";
    }
    void bottomBarTap()
    {
        QFETCH(QString, language);
        QFETCH(QString, from);
        QFETCH(int, position);
        QFETCH(QString, to);
        QFETCH(QString, tab);
        ShellFixture app(language);
        QVERIFY(app.go(from));
        if (from != QLatin1String("/home") && to == from)
            QVERIFY(app.go(QStringLiteral("/home"))); // away, so that the tap has to come back
        VkAppShellController shell;
        shell.setShell(app.router->shell());
        QVERIFY(shell.shell());

        shell.selectTab(position);
        // The tap's work runs detached, so selectTab() may return before the event is logged or
        // the branch switched. Comparing the whole list afterwards also catches an event logged
        // twice.
        QTRY_COMPARE(runningDetachedTasks(tabTask), 0);
        QCOMPARE(app.adapter->tabs, QStringList{tab});
        QTRY_COMPARE(app.router->currentLocation(), to);
        QCOMPARE(shell.selectedPosition(), position);
    }

    void tapWaitsForTheEventThenSwitches()
    {
        ShellFixture app;
        QVERIFY(app.go(QStringLiteral("/home")));
        VkAppShellController shell;
        shell.setShell(app.router->shell());
        // Set after the navigation and before the tap, so that the tap's event is the one held
        // back.
        app.adapter->held = true;

        shell.selectTab(3);
        // Gives a premature switch time to show. The label must have arrived by now while the
        // location is still "/home"; together they prove that the tap is waiting on the event and
        // was not simply ignored.
        QTest::qWait(50);
        QCOMPARE(app.adapter->tabs, QStringList{"Exams"});
        QCOMPARE(app.router->currentLocation(), QStringLiteral("/home"));

        app.adapter->release();
        QTRY_COMPARE(app.router->currentLocation(), QStringLiteral("/exams"));
        // Lets the detached work end before the controller and the fixture go out of scope.
        QTRY_COMPARE(runningDetachedTasks(tabTask), 0);
    }

    void aShellGoneWhileWaitingSwitchesNothing()
    {
        ShellFixture app;
        QVERIFY(app.go(QStringLiteral("/home")));
        // Held by pointer so that the controller can be destroyed in the middle of the test, while
        // its tap is still suspended in the adapter.
        auto shell = std::make_unique<VkAppShellController>();
        shell->setShell(app.router->shell());
        app.adapter->held = true;
        shell->selectTab(4);
        QTest::qWait(20);

        // Destroyed before the release, so the waiting work resumes without its controller. It has
        // to notice that and finish quietly: the count must still fall to zero, and the location
        // must not become "/exam-day", the page behind position 4.
        shell.reset();
        app.adapter->release();
        QTRY_COMPARE(runningDetachedTasks(tabTask), 0);
        // A switch could reach the router a little after the task has ended, so the location is
        // checked only after this pause.
        QTest::qWait(50);
        QCOMPARE(app.router->currentLocation(), QStringLiteral("/home"));
    }

    // The event is a report: its failure never keeps the learner where they were.
    void aFailedEventStillSwitches()
    {
        ShellFixture app;
        QVERIFY(app.go(QStringLiteral("/home")));
        VkAppShellController shell;
        shell.setShell(app.router->shell());
        // With held left false the event throws without waiting, so the switch has to survive an
        // exception and not just a delay.
        app.adapter->failing = true;
        shell.selectTab(1);
        QTRY_COMPARE(app.router->currentLocation(), QStringLiteral("/ueben"));
        QTRY_COMPARE(runningDetachedTasks(tabTask), 0);
    }

    void pathFollowsTheShell()
    {
        ShellFixture app;
        QVERIFY(app.go(QStringLiteral("/home")));
        VkAppShellController shell;
        shell.setShell(app.router->shell());
        // Attached after setShell(), so only changes caused by later navigation are counted.
        QSignalSpy paths(&shell, &VkAppShellController::pathChanged);
        QVERIFY(app.go(QStringLiteral("/sivra")));
        QVERIFY(paths.count() > 0);
        QCOMPARE(shell.path(), QStringLiteral("/sivra"));
        QCOMPARE(shell.highlightBranch(), 3);
        QCOMPARE(shell.selectedPosition(), 2);
        // The query is part of the router's location but not of the controller's path. Branch 1
        // lights the item of branch 11, hence position 1.
        QVERIFY(app.go(QStringLiteral("/listening/config?type=2")));
        QCOMPARE(shell.path(), QStringLiteral("/listening/config"));
        QCOMPARE(shell.selectedPosition(), 1);
    }

    // The name is the trimmed first name, else the word for user; a last name alone is not used
    // there. The level line takes the trimmed level, then the trimmed course, then the word for
    // level. Initials are the capitalised first letters of both names, or two letters of a lone
    // first name, or one of a lone last name: "  lena " gives "LE" and " krause " gives "K".
    // Without names the word's first letter is used, and "U" if the word is empty.
    void userCard_data()
    {
        QTest::addColumn<std::optional<UserModel>>("stored");
        QTest::addColumn<QString>("word"); // the word for user
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("level");
        QTest::addColumn<QString>("initials");
        QTest::newRow("first and last name") << user("Mira", "Hoffmann", "B1") << "Benutzer"
                                             << "Mira"
                                             << "B1"
                                             << "MH";
        QTest::newRow("lower case") << user("jonas", "weber", "b1") << "User"
                                    << "jonas"
                                    << "b1"
                                    << "JW";
        QTest::newRow("first name with spaces, no last") << user("  lena ", "") << "User"
                                                         << "lena"
                                                         << "Level"
                                                         << "LE";
        QTest::newRow("no first name, a last name") << user("", "Hoffmann") << "Benutzer"
                                                    << "Benutzer"
                                                    << "Niveau"
                                                    << "H";
        QTest::newRow("blank first name, a last name") << user("   ", " krause ") << "Utilisateur"
                                                       << "Utilisateur"
                                                       << "Niveau"
                                                       << "K";
        QTest::newRow("no user, English") << std::optional<UserModel>() << "User"
                                          << "User"
                                          << "Level"
                                          << "U";
        QTest::newRow("no user, German") << std::optional<UserModel>() << "Benutzer"
                                         << "Benutzer"
                                         << "Niveau"
                                         << "B";
        QTest::newRow("no names, empty word") << user("", "") << ""
                                              << ""
                                              << ""
                                              << "U";
        QTest::newRow("one-letter first name") << user("A", "") << "User"
                                               << "A"
                                               << "Level"
                                               << "A";
        QTest::newRow("empty level, course with spaces")
            << user("Mira", "Hoffmann", " ", "  Vesk B1 Intensiv  ") << "User"
            << "Mira"
            << "Vesk B1 Intensiv"
            << "MH";
        QTest::newRow("level before course") << user("Mira", "", " B1 ", "Kurs") << "User"
                                             << "Mira"
                                             << "B1"
                                             << "MI";
        QTest::newRow("blank level and course") << user("Mira", "", "  ", "") << "User"
                                                << "Mira"
                                                << "Level"
                                                << "MI";
        QTest::newRow("umlaut") << user("ömer", "über") << "User"
                                << "ömer"
                                << "Level"
                                << "ÖÜ";
        // The first letter takes two QChar units in UTF-16. Counting units would yield that letter
        // alone, or half of it if one were taken; counting whole characters keeps the pair and
        // adds the "N" of the next letter.
        QTest::newRow("letter outside the basic plane")
            << user(QString::fromUtf8("\xF0\x9D\x93\x90na"), "") << "User" << QString::fromUtf8("\xF0\x9D\x93\x90na")
            << "Level" << QString::fromUtf8("\xF0\x9D\x93\x90N");
    }
    void userCard()
    {
        QFETCH(std::optional<UserModel>, stored);
        QFETCH(QString, word);
        QFETCH(QString, name);
        QFETCH(QString, level);
        QFETCH(QString, initials);
        // Derived from the word for user to spare a column: "User" goes with "Level", an empty
        // word with an empty one, and both the German and the French word with "Niveau".
        const QString levelWord = word == QLatin1String("User") ? QStringLiteral("Level")
            : word.isEmpty()                                    ? QString()
                                                                : QStringLiteral("Niveau");
        QCOMPARE(sidebarNameLine(stored, word), name);
        QCOMPARE(sidebarLevelLine(stored, levelWord), level);
        QCOMPARE(sidebarInitials(stored, word), initials);
        // QML hands the stored user over as a UserModel, or nothing.
        const QVariant shown = stored ? QVariant::fromValue(*stored) : QVariant();
        QCOMPARE(VkSidebarController::initials(shown, word), initials);
        QCOMPARE(VkSidebarController::nameLine(shown, word), name);
        QCOMPARE(VkSidebarController::levelLine(shown, levelWord), level);
    }

    // Core cannot sign out by itself: the accounts feature fills the sidebar's sign-out in.
    void signOutComesFromTheAccounts()
    {
        // Built directly and without overrides, so reading the provider runs its default, which
        // throws. The second container comes from createAppContainer() with a registry installed,
        // and there the same read must yield a usable value.
        ProviderContainer bare;
        QVERIFY_THROWS_EXCEPTION(UnimplementedError, (void)bare.read(sidebarSignOutProvider));
        test::FakePluginRegistry plugins;
        setPluginRegistry(&plugins);
        const auto app = createAppContainer();
        QVERIFY(app->read(sidebarSignOutProvider));
        // Cleared before the local registry goes out of scope, so the global does not keep its
        // address for whatever runs next.
        setPluginRegistry(nullptr);
    }
};

// Runs the private slots under an application object, which the waits need for their event loop. A
// slot ending in _data fills the table for the slot of the same name and is not a test itself. The
// moc include below supplies the meta-object code for the two Q_OBJECT classes defined in this
// source, including the adapter's released() signal.
QTEST_MAIN(TestShellNavItems)
#include "tst_shell_nav_items.moc"
