// The responsive shell on screen, inside the running app's root page: the three layouts by width,
// the page's new width at once on a change of layout, the overlay sidebar (menu, scrim, back
// action, a chosen item, a change of layout), the bottom bar, the sidebar's user card, and its
// sign-out, which ends on "/" even when the server fails.

#include "core/analytics/analytics_providers.h"
#include "core/analytics/analytics_storage.h"
#include "core/localization/locale_provider.h"
#include "core/network/http_client.h"
#include "core/providers/http_client_provider.h"
#include "core/providers/secure_storage_provider.h"
#include "core/shell/vk_app_shell.h"
#include "core/utils/run_detached.h"
#include "features/auth/domain/auth_providers.h"
#include "main/app_main.h"
#include "main/vesk_app.h"
#include "shared/models/user/user_model.h"

#include "support/await_task.h"
#include "support/fake_preferences.h"
#include "support/fake_secure_store.h"
#include "support/layout_audit.h"
#include "support/page_harness.h"
#include "support/refusing_port.h"
#include "support/scripted_http_server.h"

#include <QJsonDocument>
#include <QQuickItem>
#include <QTest>

using namespace vesk;
using vesk::test::PageHarness;

namespace {

void collectStackViews(QQuickItem *item, QList<QQuickItem *> &found)
{
    if (item->inherits("QQuickStackView"))
        found << item;
    const auto children = item->childItems();
    for (QQuickItem *child : children)
        collectStackViews(child, found);
}

// True once no page transition runs (a stack in transition takes no input).
bool settled(QQuickItem *root)
{
    QList<QQuickItem *> stacks;
    collectStackViews(root, stacks);
    for (QQuickItem *stack : std::as_const(stacks)) {
        if (stack->property("busy").toBool())
            return false;
    }
    return true;
}

// A backend nobody answers on: requests fail at once instead of looking a host up.
QString unreachableBase()
{
    return test::refusingLocalBase();
}

UserModel mira()
{
    UserModel user;
    user.id = QStringLiteral("learner-mira-hoffmann");
    user.email = QStringLiteral("mira.hoffmann@example.com");
    user.firstName = QStringLiteral("Mira");
    user.lastName = QStringLiteral("Hoffmann");
    user.role = QStringLiteral("student");
    user.level = QStringLiteral("B1");
    user.emailVerified = true;
    return user;
}

// The running app's root page at a window size, optionally signed in and with an API client of
// its own (for the sign-out's server).
class App {
public:
    explicit App(QSize window, const QString &apiBase = unreachableBase())
        : m_page(options(window, apiBase))
    {
        // A device past the first-run intro, with a session: the guard lets the shell's pages
        // through.
        m_page.plugins().fakePreferences().setBool(QStringLiteral("start_seen"), true);
        auto &store = m_page.plugins().fakeSecureStore();
        store.storeSession(QStringLiteral("access-1"));
        store.setValue(QStringLiteral("user_data"),
            QString::fromUtf8(QJsonDocument(mira().toJson()).toJson(QJsonDocument::Compact)));
    }
    ~App() { setAppContainer(nullptr); }
    App(const App &) = delete;
    App &operator=(const App &) = delete;

    [[nodiscard]] bool load()
    {
        if (!m_page.load(QUrl(QStringLiteral("qrc:/qt/qml/Vesk/main/VeskAppRoot.qml"))))
            return false;
        m_app = m_page.rootItem()->findChild<VeskApp *>();
        return m_app != nullptr;
    }

    // Opens `location` and waits until the shell shows it and no transition runs.
    [[nodiscard]] bool go(const QString &location)
    {
        m_app->router()->go(location);
        return test::waitFor([&] {
            return m_app->router()->currentLocation() == location && m_page.findItem(QStringLiteral("vkAppShell"))
                && settled(m_page.rootItem());
        });
    }

    [[nodiscard]] QString location() const { return m_app->router()->currentLocation(); }
    [[nodiscard]] PageHarness &page() { return m_page; }
    [[nodiscard]] ProviderContainer &container() { return *m_container; }
    [[nodiscard]] VkAppShellController *shell() const
    {
        return m_page.find<VkAppShellController>(QStringLiteral("vkAppShellController"));
    }
    [[nodiscard]] bool shown(const QString &objectName) const
    {
        const QQuickItem *item = m_page.findItem(objectName);
        return item && item->isVisible();
    }
    [[nodiscard]] QString text(const QString &objectName) const
    {
        const QObject *item = m_page.findObject(objectName);
        return item ? item->property("text").toString() : QStringLiteral("<missing %1>").arg(objectName);
    }
    [[nodiscard]] QVariant property(const QString &objectName, const char *name) const
    {
        const QObject *item = m_page.findObject(objectName);
        return item ? item->property(name) : QVariant();
    }

    void resize(int width) { m_page.window().resize(width, m_page.window().height()); }

private:
    PageHarness::Options options(QSize window, const QString &apiBase)
    {
        PageHarness::Options options;
        options.windowSize = window;
        options.engineSetup = [this, apiBase](QQmlEngine &) {
            m_container = createAppContainer({override(apiHttpClientProvider, [apiBase](Ref &ref) {
                return std::make_shared<ApiHttpClient>(ApiHttpClient::defaultOptions(apiBase),
                    ref.read(ovSecureStorageProvider), ref.read(sessionEndHandlerProvider));
            })});
            setAppContainer(m_container.get());
            // The learner already answered the statistics question: its banner takes no room.
            m_container->read(analyticsConsentStorageProvider)->setConsent(false);
        };
        return options;
    }

    std::unique_ptr<ProviderContainer> m_container;
    PageHarness m_page;
    VeskApp *m_app = nullptr;
};

} // namespace

class TestVkAppShell : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void layoutByWidth_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<bool>("bottomBar");
        QTest::addColumn<bool>("topBar");
        QTest::addColumn<bool>("sidebar");
        QTest::newRow("360") << 360 << true << false << false;
        QTest::newRow("599") << 599 << true << false << false;
        QTest::newRow("600") << 600 << false << true << false;
        QTest::newRow("800") << 800 << false << true << false;
        QTest::newRow("1023") << 1023 << false << true << false;
        QTest::newRow("1024") << 1024 << false << false << true;
        QTest::newRow("1280") << 1280 << false << false << true;
    }
    void layoutByWidth()
    {
        QFETCH(int, width);
        QFETCH(bool, bottomBar);
        QFETCH(bool, topBar);
        QFETCH(bool, sidebar);
        App app(QSize(width, 800));
        QVERIFY2(app.load(), qPrintable(app.page().errors()));
        QVERIFY(app.go(QStringLiteral("/home")));
        QTRY_COMPARE(app.shown(QStringLiteral("vkShellBottomBar")), bottomBar);
        QCOMPARE(app.shown(QStringLiteral("vkShellTopBar")), topBar);
        QCOMPARE(app.shown(QStringLiteral("vkSidebar")), sidebar);
        QCOMPARE(app.shown(QStringLiteral("vkShellScrim")), false);

        // The page fills what the bars and the fixed sidebar leave.
        const QQuickItem *area = app.page().findItem(QStringLiteral("vkShellPageArea"));
        QVERIFY(area);
        QCOMPARE(area->x(), sidebar ? 280.0 : 0.0);
        QCOMPARE(area->y(), topBar ? 56.0 : 0.0);
        QCOMPARE(area->x() + area->width(), app.page().rootItem()->width());
        if (width == 360 || width == 599 || width == 1280)
            app.page().screenshot(QStringLiteral("shell_%1_home").arg(width));
    }

    // A change of layout gives the page the new layout's width at once: no width between, such as
    // the narrowed window less the sidebar that no longer stands beside the page (a page laid out
    // at it for a moment, its texts narrower than their words, loops on its bindings).
    void thePageTakesTheNewWidthAtOnce_data()
    {
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("to");
        QTest::newRow("wide to narrow") << 1280 << 400;
        QTest::newRow("narrow to wide") << 400 << 1280;
        QTest::newRow("wide to overlay") << 1280 << 700;
        QTest::newRow("overlay to wide") << 700 << 1100;
    }
    void thePageTakesTheNewWidthAtOnce()
    {
        QFETCH(int, from);
        QFETCH(int, to);
        App app(QSize(from, 800));
        QVERIFY2(app.load(), qPrintable(app.page().errors()));
        QVERIFY(app.go(QStringLiteral("/home")));
        QQuickItem *area = app.page().findItem(QStringLiteral("vkShellPageArea"));
        QVERIFY(area);
        QList<qreal> widths;
        const auto connection
            = connect(area, &QQuickItem::widthChanged, area, [area, &widths] { widths << area->width(); });
        app.resize(to);
        QVERIFY(app.page().waitForFrame());
        disconnect(connection);
        const qreal shown = to >= 1024 ? to - 280.0 : to;
        QCOMPARE(widths, QList<qreal>{shown});
        QCOMPARE(area->x() + area->width(), app.page().rootItem()->width());
    }

    // The menu opens the sidebar over the page with the scrim; the sidebar shows the items and
    // the learner's card as in the fixed layout.
    void overlaySidebar()
    {
        App app(QSize(800, 700));
        QVERIFY2(app.load(), qPrintable(app.page().errors()));
        QVERIFY(app.go(QStringLiteral("/home")));
        QVERIFY(app.page().click(QStringLiteral("vkShellMenuButton")));
        QTRY_VERIFY(app.shown(QStringLiteral("vkSidebar")));
        QVERIFY(app.shown(QStringLiteral("vkShellScrim")));
        QTRY_COMPARE(app.text(QStringLiteral("vkSidebarUserName")), QStringLiteral("Mira"));
        QTest::qWait(50);
        app.page().screenshot(QStringLiteral("shell_800_overlay_open"));
        test::LayoutAuditOptions audit;
        audit.intendedOverlaps = {QStringLiteral("vkShellScrim")};
        const auto findings = test::auditLayout(app.page().rootItem(), audit);
        QVERIFY2(findings.isEmpty(), qPrintable(test::describeFindings(findings)));

        // The menu button closes it again.
        QVERIFY(app.page().click(QStringLiteral("vkShellMenuButton")));
        QTRY_VERIFY(!app.shown(QStringLiteral("vkSidebar")));
        QVERIFY(!app.shown(QStringLiteral("vkShellScrim")));
    }

    // Whatever closes the overlay sidebar leaves the page where it was, except a chosen item.
    void overlayCloses_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addColumn<QString>("location"); // after it closed
        QTest::newRow("scrim") << "scrim"
                               << "/listening";
        QTest::newRow("escape") << "escape"
                                << "/listening";
        QTest::newRow("the platform's back keys") << "alt left"
                                                  << "/listening";
        QTest::newRow("the mouse's back button") << "mouse back"
                                                 << "/listening";
        QTest::newRow("an item") << "item"
                                 << "/exams";
    }
    void overlayCloses()
    {
        QFETCH(QString, how);
        QFETCH(QString, location);
        App app(QSize(800, 700));
        QVERIFY2(app.load(), qPrintable(app.page().errors()));
        QVERIFY(app.go(QStringLiteral("/listening")));
        QVERIFY(app.page().click(QStringLiteral("vkShellMenuButton")));
        QTRY_VERIFY(app.shown(QStringLiteral("vkSidebar")));
        QVERIFY(app.shell()->interceptsBack());

        if (how == QLatin1String("scrim")) {
            // Right of the sidebar, over the page.
            QTest::mouseClick(&app.page().window(), Qt::LeftButton, {}, QPoint(600, 400));
        } else if (how == QLatin1String("escape")) {
            app.page().pressKey(Qt::Key_Escape);
        } else if (how == QLatin1String("alt left")) {
            app.page().pressKey(Qt::Key_Left, Qt::AltModifier);
        } else if (how == QLatin1String("mouse back")) {
            QTest::mouseClick(&app.page().window(), Qt::BackButton, {}, QPoint(600, 400));
        } else {
            QVERIFY(app.page().click(QStringLiteral("sidebarItem3")));
        }

        QTRY_VERIFY(!app.shown(QStringLiteral("vkSidebar")));
        QVERIFY(!app.shell()->isSidebarOpen());
        QVERIFY(!app.shown(QStringLiteral("vkShellScrim")));
        QTRY_COMPARE(app.location(), location);
        QTest::qWait(50);
        QCOMPARE(app.location(), location);
    }

    // With the sidebar closed, the back keys belong to the page: the shell takes nothing.
    void backPassesWhileTheSidebarIsClosed()
    {
        App app(QSize(800, 700));
        QVERIFY2(app.load(), qPrintable(app.page().errors()));
        QVERIFY(app.go(QStringLiteral("/listening")));
        QVERIFY(!app.shell()->interceptsBack());
        app.page().pressKey(Qt::Key_Escape);
        QTest::qWait(50);
        QVERIFY(!app.shell()->isSidebarOpen());
        QCOMPARE(app.location(), QStringLiteral("/listening"));
    }

    void wideningPastTheThresholdClosesTheOverlay()
    {
        App app(QSize(800, 700));
        QVERIFY2(app.load(), qPrintable(app.page().errors()));
        QVERIFY(app.go(QStringLiteral("/home")));
        QVERIFY(app.page().click(QStringLiteral("vkShellMenuButton")));
        QTRY_VERIFY(app.shell()->isSidebarOpen());

        app.resize(1024);
        QTRY_VERIFY(app.shell()->isWide());
        // The sidebar stands fixed beside the page, without the scrim; the flag is gone.
        QVERIFY(app.shown(QStringLiteral("vkSidebar")));
        QVERIFY(!app.shown(QStringLiteral("vkShellScrim")));
        QTRY_VERIFY(!app.shell()->isSidebarOpen());
        QCOMPARE(app.page().findItem(QStringLiteral("vkShellPageArea"))->x(), 280.0);

        // Back in the overlay range, the sidebar does not come back open.
        app.resize(800);
        QTRY_VERIFY(app.shell()->isOverlay());
        QVERIFY(!app.shown(QStringLiteral("vkSidebar")));
    }

    // The fixed sidebar switches branches and stays; the lit item follows the location.
    void fixedSidebar()
    {
        App app(QSize(1280, 800));
        QVERIFY2(app.load(), qPrintable(app.page().errors()));
        QVERIFY(app.go(QStringLiteral("/home")));
        QTRY_VERIFY(app.property(QStringLiteral("sidebarItem0"), "lit").toBool());

        QVERIFY(app.page().click(QStringLiteral("sidebarItem4")));
        QTRY_COMPARE(app.location(), QStringLiteral("/exam-day"));
        QVERIFY(app.shown(QStringLiteral("vkSidebar")));
        QVERIFY(!app.shell()->isSidebarOpen());
        QTRY_VERIFY(app.property(QStringLiteral("sidebarItem4"), "lit").toBool());
        QVERIFY(!app.property(QStringLiteral("sidebarItem0"), "lit").toBool());

        QVERIFY(app.go(QStringLiteral("/sivra")));
        QTRY_VERIFY(app.property(QStringLiteral("sidebarItem2"), "lit").toBool());
        QVERIFY(app.go(QStringLiteral("/listening/config?type=1")));
        QTRY_VERIFY(app.property(QStringLiteral("sidebarItem1"), "lit").toBool());
        QVERIFY(app.go(QStringLiteral("/reglages/profile")));
        QTRY_VERIFY(app.property(QStringLiteral("sidebarItem5"), "lit").toBool());
    }

    // The bottom bar switches branches (each keeping its pages) and marks the item of the page.
    void bottomBar()
    {
        App app(QSize(500, 800));
        QVERIFY2(app.load(), qPrintable(app.page().errors()));
        QVERIFY(app.go(QStringLiteral("/listening/config?type=1")));
        QTRY_VERIFY(app.property(QStringLiteral("shellTab1"), "current").toBool());
        QCOMPARE(app.text(QStringLiteral("shellTabLabel1")), QStringLiteral("Üben"));

        QVERIFY(app.page().click(QStringLiteral("shellTab0")));
        QTRY_COMPARE(app.location(), QStringLiteral("/home"));
        QTRY_VERIFY(app.property(QStringLiteral("shellTab0"), "current").toBool());

        // Home's item again: the page stays.
        QVERIFY(app.page().click(QStringLiteral("shellTab0")));
        QTRY_COMPARE(runningDetachedTasks(QStringLiteral("shell tab")), 0);
        QCOMPARE(app.location(), QStringLiteral("/home"));

        QVERIFY(app.page().click(QStringLiteral("shellTab3")));
        QTRY_COMPARE(app.location(), QStringLiteral("/exams"));
        QTRY_COMPARE(runningDetachedTasks(QStringLiteral("shell tab")), 0);
    }

    // The learner's card in the fixed sidebar, and its fallbacks without a stored user.
    void userCard_data()
    {
        QTest::addColumn<bool>("signedIn");
        QTest::addColumn<QString>("initials");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("level");
        QTest::newRow("signed in") << true << "MH"
                                   << "Mira"
                                   << "B1";
        QTest::newRow("nobody stored") << false << "B"
                                       << "Benutzer"
                                       << "Niveau";
    }
    void userCard()
    {
        QFETCH(bool, signedIn);
        QFETCH(QString, initials);
        QFETCH(QString, name);
        QFETCH(QString, level);
        App app(QSize(1280, 800));
        QVERIFY2(app.load(), qPrintable(app.page().errors()));
        QVERIFY(app.go(QStringLiteral("/home")));
        if (!signedIn) {
            // The record gone after the start: the stored user reads as none.
            test::awaitTask(app.page().plugins().fakeSecureStore().remove(QStringLiteral("user_data")));
            app.container().invalidate(userFromSecureStorageProvider);
        }
        QTRY_COMPARE(app.text(QStringLiteral("vkSidebarUserName")), name);
        QCOMPARE(app.text(QStringLiteral("vkSidebarUserLevel")), level);
        const QQuickItem *avatar = app.page().findItem(QStringLiteral("vkSidebarAvatar"));
        QVERIFY(avatar);
        QCOMPARE(avatar->property("initials").toString(), initials);
        QCOMPARE(app.text(QStringLiteral("vkSidebarSubtitle")), QStringLiteral("vesk-Vorbereitung"));
    }

    // A change of language reaches the items and the card at once; a changed stored user (a
    // profile edit drops the provider) shows as soon as it is read again.
    void followsLanguageAndUser()
    {
        App app(QSize(1280, 800));
        QVERIFY2(app.load(), qPrintable(app.page().errors()));
        QVERIFY(app.go(QStringLiteral("/home")));
        QTRY_COMPARE(app.text(QStringLiteral("vkSidebarUserName")), QStringLiteral("Mira"));

        app.container().notifier(localeProvider).changeLocale(QStringLiteral("fr"));
        QTRY_COMPARE(app.text(QStringLiteral("vkSidebarSubtitle")), QStringLiteral("Préparation vesk"));
        QStringList texts;
        const std::function<void(const QQuickItem *)> collect = [&](const QQuickItem *item) {
            if (item->inherits("QQuickText"))
                texts << item->property("text").toString();
            for (const QQuickItem *child : item->childItems())
                collect(child);
        };
        collect(app.page().findItem(QStringLiteral("vkSidebar")));
        for (const char *label :
            {"Accueil", "S'entraîner", "Sprechen live", "Exams", "Jour d'examen", "Profil", "Déconnexion"})
            QVERIFY2(texts.contains(QString::fromUtf8(label)), label);

        UserModel renamed = mira();
        renamed.firstName = QStringLiteral("Lena");
        renamed.lastName = QStringLiteral("Krause");
        renamed.level = QStringLiteral(" ");
        renamed.course = QStringLiteral("Intensivkurs B1");
        app.page().plugins().fakeSecureStore().setValue(QStringLiteral("user_data"),
            QString::fromUtf8(QJsonDocument(renamed.toJson()).toJson(QJsonDocument::Compact)));
        app.container().invalidate(userFromSecureStorageProvider);
        QTRY_COMPARE(app.text(QStringLiteral("vkSidebarUserName")), QStringLiteral("Lena"));
        QCOMPARE(app.text(QStringLiteral("vkSidebarUserLevel")), QStringLiteral("Intensivkurs B1"));
        QCOMPARE(app.property(QStringLiteral("vkSidebarAvatar"), "initials").toString(), QStringLiteral("LK"));
    }

    // A signed-in start lands on home (the redirect guard moves it off "/"), inside the shell,
    // with the learner's card beside it.
    void signedInHomeIsInTheShell()
    {
        App app(QSize(1280, 800));
        QVERIFY2(app.load(), qPrintable(app.page().errors()));
        QTRY_COMPARE(app.location(), QStringLiteral("/home"));
        QTRY_VERIFY(app.page().findItem(QStringLiteral("vkAppShell")));
        QQuickItem *area = app.page().findItem(QStringLiteral("vkShellPageArea"));
        QVERIFY(area);
        QQuickItem *stack = app.page().findItem(QStringLiteral("routerBranchStack0"));
        QVERIFY(stack);
        QVERIFY(area->isAncestorOf(stack));
        QCOMPARE(app.shell()->path(), QStringLiteral("/home"));
        QTRY_COMPARE(app.text(QStringLiteral("vkSidebarUserName")), QStringLiteral("Mira"));
        QTest::qWait(50);
        app.page().screenshot(QStringLiteral("shell_1280_signed_in_home"));
    }

    // The logout entry signs out (the server told when it answers) and ends on "/", whatever the
    // server does; the stored session is gone and the card shows nobody.
    void signOutEndsOnTheStart_data()
    {
        QTest::addColumn<QString>("server");
        QTest::newRow("accepts") << "accepts";
        QTest::newRow("fails with 500") << "500";
        QTest::newRow("cannot be reached") << "unreachable";
    }
    void signOutEndsOnTheStart()
    {
        QFETCH(QString, server);
        test::ScriptedHttpServer backend;
        QString base = backend.baseUrl().toString();
        if (server == QLatin1String("accepts"))
            backend.on("POST", QStringLiteral("/api/auth/logout"), test::HttpAnswer::json(QJsonObject{}));
        else if (server == QLatin1String("500"))
            backend.on("POST", QStringLiteral("/api/auth/logout"),
                test::HttpAnswer::json(QJsonObject{{"message", "Interner Fehler"}}, 500));
        else
            base = unreachableBase();
        App app(QSize(1280, 800), base);
        QVERIFY2(app.load(), qPrintable(app.page().errors()));
        QVERIFY(app.go(QStringLiteral("/reglages")));
        QTRY_COMPARE(app.text(QStringLiteral("vkSidebarUserName")), QStringLiteral("Mira"));

        QVERIFY(app.page().click(QStringLiteral("vkSidebarLogout")));
        QTRY_COMPARE(app.location(), QStringLiteral("/"));
        QTRY_COMPARE(runningDetachedTasks(QStringLiteral("sidebar sign-out")), 0);
        const auto &store = app.page().plugins().fakeSecureStore();
        QVERIFY(!store.contains(QStringLiteral("auth_token")));
        QVERIFY(!store.contains(QStringLiteral("user_data")));
        if (server != QLatin1String("unreachable")) {
            const auto sent = backend.requests("POST", QStringLiteral("/api/auth/logout"));
            QCOMPARE(sent.size(), 1);
            QCOMPARE(
                sent.first().jsonBody().value(QStringLiteral("refreshToken")).toString(), QStringLiteral("refresh-1"));
        }
    }
};

QTEST_MAIN(TestVkAppShell)
#include "tst_vk_app_shell.moc"
