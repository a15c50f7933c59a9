// RouterView offscreen: a small route table shown in an 800x600 window. The view must follow the
// router's stacks: pages get their builder's properties, branches keep their pages while hidden,
// the shell switches without a transition, and an unknown location shows the error page.

#include "core/router/root_navigator.h"
#include "core/router/router.h"
#include "main/app_entry.h"
#include "support/source_paths.h"

#include <QCoreApplication>
#include <QPointer>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include <memory>

using namespace vesk;

namespace {

// A file URL as text, in contrast to the /named route, which gives a type name. It is built before
// main() runs, so testSourceDir() is called without an application object.
const QString testPage
    = QUrl::fromLocalFile(vesk::test::testSourceDir() + QStringLiteral("/pages/TestPage.qml")).toString();

RouteDefinition page(const QString &path, const QString &title, std::vector<RouteDefinition> children = {})
{
    RouteDefinition route;
    route.path = path;
    route.name = title;
    route.page = testPage;
    // The title is captured by value, because the function outlives this call. The detail is read
    // from the state it is given, so a new query yields a new value for the same route.
    route.properties = [title](const RouterState &state) {
        return QVariantMap{{QStringLiteral("title"), title},
            {QStringLiteral("detail"), state.queryParameter(QStringLiteral("detail"))}};
    };
    route.children = std::move(children);
    return route;
}

RouterConfig viewRoutes()
{
    RouterConfig config;
    config.initialLocation = QStringLiteral("/a");
    config.routes.emplace_back(page(QStringLiteral("/a"), QStringLiteral("a")));
    RouteDefinition keyed = page(QStringLiteral("/keyed"), QStringLiteral("keyed"));
    // The key comes from k alone: "?k=1&detail=x" and "?k=1&detail=y" share the key "1" and so one
    // page instance, while k=2 asks for a new one.
    keyed.pageKey = [](const RouterState &state) { return state.queryParameter(QStringLiteral("k")); };
    config.routes.emplace_back(std::move(keyed));
    // A page given by its type name in module Vesk.
    RouteDefinition named;
    named.path = QStringLiteral("/named");
    named.page = QStringLiteral("RouterErrorPage");
    named.properties = [](const RouterState &) {
        return QVariantMap{{QStringLiteral("location"), QStringLiteral("named page")}};
    };
    config.routes.emplace_back(std::move(named));

    ShellRoute shell;
    // Branch 0. The tests address branches by this order, in goBranch(), in branch() and in the
    // object name routerBranchStack1.
    shell.branches.push_back({{}, {page(QStringLiteral("/home"), QStringLiteral("home"))}});
    // Branch 1. The child paths are relative, so they are reached as /one/sub and /one/other, with
    // the page of /one below them in the stack.
    shell.branches.push_back({{},
        {page(QStringLiteral("/one"), QStringLiteral("one"),
            {page(QStringLiteral("sub"), QStringLiteral("sub")),
                page(QStringLiteral("other"), QStringLiteral("other"))})}});
    config.routes.emplace_back(std::move(shell));
    return config;
}

// Items made by a StackView have a visual parent only, so search the item tree.
QQuickItem *findItem(QQuickItem *root, const QString &objectName)
{
    // Searches depth first, beginning with the root itself, and returns the first match or null.
    if (root->objectName() == objectName)
        return root;
    const auto children = root->childItems();
    for (QQuickItem *child : children) {
        if (QQuickItem *found = findItem(child, objectName))
            return found;
    }
    return nullptr;
}

// Climbs the visual parents. An item counts as inside itself, and a null item is inside nothing,
// so a failed search cannot pass.
bool isInside(const QQuickItem *item, const QQuickItem *ancestor)
{
    for (; item; item = item->parentItem()) {
        if (item == ancestor)
            return true;
    }
    return false;
}

} // namespace

class TestRouterView : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void showsPageWithBuilderProperties();
    void pageKeysKeepOrRenewInstances();
    void branchSwitchKeepsStack();
    void objectOfAPageClosesThatPage();
    void topPagesAnimateShellPagesDoNot();
    void unknownLocationShowsErrorPage();
    void pageByTypeName();
    void rootNavigatorMountedWhileShown();

private:
    // Asks the view anew at each call, since the current item changes with navigation; a kept
    // pointer would show the old page.
    QQuickItem *currentPage() const { return m_view->property("currentPageItem").value<QQuickItem *>(); }
    QQuickItem *find(const QString &objectName) const { return findItem(m_window->contentItem(), objectName); }

    std::unique_ptr<QQmlEngine> m_engine;
    std::unique_ptr<QQuickWindow> m_window;
    std::unique_ptr<RootNavigator> m_navigator;
    std::unique_ptr<Router> m_router;
    // Owned by the test, not by a smart pointer: it has to be deleted before the router, the
    // window and the engine.
    QQuickItem *m_view = nullptr;
};

// Runs before each test function, so a test starts with a new engine, window and router at /a.
void TestRouterView::init()
{
    m_engine = std::make_unique<QQmlEngine>();
    setupQmlEngine(m_engine.get());
    m_window = std::make_unique<QQuickWindow>();
    m_window->resize(800, 600);
    m_navigator = std::make_unique<RootNavigator>(nullptr);
    RouterConfig config = viewRoutes();
    // The router is given a raw pointer, so the navigator must outlive it; cleanup() releases it
    // last.
    config.navigator = m_navigator.get();
    m_router = std::make_unique<Router>(std::move(config));

    QQmlComponent component(
        m_engine.get(), QUrl::fromLocalFile(vesk::test::testSourceDir() + QStringLiteral("/RouterViewTest.qml")));
    QVERIFY2(component.isReady(), qPrintable(component.errorString()));
    // Creation is split in two so that the parent item and the router are in place before
    // completeCreate() runs the completion handlers of the QML.
    QObject *object = component.beginCreate(m_engine->rootContext());
    m_view = qobject_cast<QQuickItem *>(object);
    QVERIFY(m_view);
    m_view->setParentItem(m_window->contentItem());
    m_view->setProperty("router", QVariant::fromValue(m_router.get()));
    component.completeCreate();
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    // The first page may appear after the window does, so the tests wait until there is one to
    // look at.
    QTRY_VERIFY(currentPage());
}

void TestRouterView::cleanup()
{
    // Deleting null is harmless, which covers the test that has already deleted the view and
    // cleared the pointer.
    delete m_view;
    m_view = nullptr;
    // The shell's pages go with deleteLater: they go now, before their engine.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // The router goes after the view that uses it, and the engine after the items it made.
    m_router.reset();
    m_window.reset();
    m_engine.reset();
    m_navigator.reset();
}

void TestRouterView::showsPageWithBuilderProperties()
{
    QCOMPARE(currentPage()->property("title").toString(), QStringLiteral("a"));

    m_router->go(QStringLiteral("/a?detail=hello"));
    // A QPointer turns null when its item is destroyed, so a replaced page would show up as a
    // failure and not as a dangling pointer.
    QPointer<QQuickItem> shown = currentPage();
    QCOMPARE(shown->property("detail").toString(), QStringLiteral("hello"));
    QCOMPARE(shown->size(), QSizeF(800, 600));

    // Same page, new query: the instance stays and gets the new properties.
    m_router->go(QStringLiteral("/a?detail=world"));
    // Compared without waiting: the new properties must be there as soon as go() returns.
    QCOMPARE(currentPage(), shown.data());
    QCOMPARE(shown->property("detail").toString(), QStringLiteral("world"));
}

void TestRouterView::pageKeysKeepOrRenewInstances()
{
    m_router->go(QStringLiteral("/keyed?k=1&detail=x"));
    QTRY_COMPARE(currentPage()->property("title").toString(), QStringLiteral("keyed"));
    QPointer<QQuickItem> first = currentPage();

    m_router->go(QStringLiteral("/keyed?k=1&detail=y"));
    QCOMPARE(currentPage(), first.data());
    QCOMPARE(first->property("detail").toString(), QStringLiteral("y"));

    m_router->go(QStringLiteral("/keyed?k=2&detail=z"));
    // The new page may take a moment to become current, and the old one is deleted later still,
    // hence the two waits.
    QTRY_VERIFY(currentPage() != first.data());
    QCOMPARE(currentPage()->property("detail").toString(), QStringLiteral("z"));
    QTRY_VERIFY(first.isNull());
}

void TestRouterView::branchSwitchKeepsStack()
{
    m_router->go(QStringLiteral("/one/sub?detail=kept"));
    QTRY_COMPARE(currentPage()->property("title").toString(), QStringLiteral("sub"));
    QPointer<QQuickItem> sub = currentPage();
    QTRY_VERIFY(sub->isVisible());
    // The branch content sits in the frame's content area, beside the sidebar.
    QVERIFY(find(QStringLiteral("testSidebar")));
    QVERIFY(isInside(sub, find(QStringLiteral("testContentArea"))));
    // The sidebar takes 120 of the 800 pixels, which leaves 680 for the page.
    QCOMPARE(sub->width(), 800.0 - 120.0);

    m_router->goBranch(0);
    QCOMPARE(currentPage()->property("title").toString(), QStringLiteral("home"));
    QVERIFY(currentPage()->isVisible());
    // Hidden but alive: leaving a branch must not destroy its pages, or their state would be lost
    // on return.
    QVERIFY(!sub.isNull());
    QVERIFY(!sub->isVisible());

    m_router->goBranch(1);
    // The same instance comes back, not a new page with the same title; its old detail is still
    // set.
    QCOMPARE(currentPage(), sub.data());
    QVERIFY(sub->isVisible());
    QCOMPARE(sub->property("detail").toString(), QStringLiteral("kept"));

    // Popping inside the branch shows the parent page, which was waiting below.
    m_router->pop();
    QCOMPARE(currentPage()->property("title").toString(), QStringLiteral("one"));
    // A pop does destroy the page, unlike a branch switch, though perhaps not at once.
    QTRY_VERIFY(sub.isNull());
}

// An object inside a page's item knows its page, also while its branch is hidden; closing it leaves
// the page shown alone.
void TestRouterView::objectOfAPageClosesThatPage()
{
    m_router->go(QStringLiteral("/one/sub"));
    QTRY_COMPARE(currentPage()->property("title").toString(), QStringLiteral("sub"));
    QPointer<QQuickItem> sub = currentPage();
    // Made a child of the page item, so it is found through its parents and is destroyed together
    // with the page.
    auto *inside = new QObject(sub);
    RouterPage *subPage = m_router->shell()->branch(1)->pages().constLast();
    QCOMPARE(Router::pageOf(sub), subPage);
    QCOMPARE(Router::pageOf(inside), subPage);
    // The router is not inside a page, so the answer is null.
    QCOMPARE(Router::pageOf(m_router.get()), nullptr);

    m_router->goBranch(0);
    QPointer<QQuickItem> home = currentPage();
    // The page is closed while its branch is hidden; plain pop() would act on the branch being
    // shown.
    m_router->popPageOf(inside);
    // The stack held one and sub, so a single page is left. The shown page and the location stay
    // as they were.
    QCOMPARE(m_router->shell()->branch(1)->pages().size(), 1);
    QCOMPARE(m_router->shell()->branch(1)->pages().constFirst()->name(), QStringLiteral("one"));
    QCOMPARE(currentPage(), home.data());
    QCOMPARE(m_router->currentLocation(), QStringLiteral("/home"));
    QTRY_VERIFY(sub.isNull());
    QVERIFY(home);
}

void TestRouterView::topPagesAnimateShellPagesDoNot()
{
    m_router->go(QStringLiteral("/one"));
    QTRY_COMPARE(currentPage()->property("title").toString(), QStringLiteral("one"));
    QQuickItem *rootStack = find(QStringLiteral("routerRootStack"));
    // Waits for the transition from /a to the shell to end, so that it is not mistaken for one
    // started below.
    QTRY_VERIFY(!rootStack->property("busy").toBool());
    QQuickItem *branchStack = find(QStringLiteral("routerBranchStack1"));
    QVERIFY(branchStack);

    m_router->push(QStringLiteral("/one/other"));
    // Checked straight after the push, before the event loop can turn, because a short transition
    // could otherwise begin and end unseen.
    QVERIFY(!branchStack->property("busy").toBool());
    QCOMPARE(currentPage()->property("title").toString(), QStringLiteral("other"));

    // A top page pushed over the shell slides in with the stack's default transition.
    m_router->push(QStringLiteral("/a"));
    // The counterpart: here the root stack must be busy at once, and the next line waits until it
    // has settled.
    QVERIFY(rootStack->property("busy").toBool());
    QTRY_VERIFY(!rootStack->property("busy").toBool());
    QCOMPARE(currentPage()->property("title").toString(), QStringLiteral("a"));

    m_router->pop();
    QTRY_VERIFY(!rootStack->property("busy").toBool());
    // The shell kept its branch stack under the top page, so the pop returns to /one/other.
    QCOMPARE(currentPage()->property("title").toString(), QStringLiteral("other"));
}

void TestRouterView::unknownLocationShowsErrorPage()
{
    // Must be announced before the navigation. The text has to match exactly, without the query,
    // and the test fails if the warning does not come.
    QTest::ignoreMessage(QtWarningMsg, "Router: no route for /missing/place");
    m_router->go(QStringLiteral("/missing/place?x=1"));
    QTRY_COMPARE(currentPage()->objectName(), QStringLiteral("routerErrorPage"));
    QQuickItem *location = findItem(currentPage(), QStringLiteral("routerErrorLocation"));
    QVERIFY(location);
    QCOMPARE(location->property("text").toString(), QStringLiteral("/missing/place?x=1"));
    // Plain text, so that markup in a location is shown as typed and not rendered.
    QCOMPARE(location->property("textFormat").toInt(), int(Qt::PlainText));
}

void TestRouterView::pageByTypeName()
{
    m_router->go(QStringLiteral("/named"));
    QTRY_COMPARE(currentPage()->objectName(), QStringLiteral("routerErrorPage"));
    // This route uses the error page as an ordinary page. The text from its own builder, in place
    // of "/named", shows that the route was found.
    QCOMPARE(currentPage()->property("location").toString(), QStringLiteral("named page"));
}

void TestRouterView::rootNavigatorMountedWhileShown()
{
    QCOMPARE(m_navigator->router(), m_router.get());
    QVERIFY(m_navigator->isMounted());
    delete m_view;
    // Cleared so that cleanup() does not delete the view a second time.
    m_view = nullptr;
    // The navigator and the router still exist here; being mounted depends on the view alone.
    QVERIFY(!m_navigator->isMounted());
}

QTEST_MAIN(TestRouterView)
#include "tst_router_view.moc"
