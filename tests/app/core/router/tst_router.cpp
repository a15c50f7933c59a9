// The router's logic without a view: matching, named locations, redirects and the guard,
// push/pop, shell branches, page keys, listeners and observers.

#include "core/router/root_navigator.h"
#include "core/router/router.h"
#include "core/router/router_observer.h"
#include "support/await_task.h"

#include <QCoro/QCoroTask>
#include <QCoro/QCoroTimer>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>

#include <chrono>
#include <memory>

using namespace vesk;
using namespace std::chrono_literals;

namespace {

// Short names for comparing stacks. The shell and the error page are recognised before the route
// name is used, since neither stands for a named route.
QString pageName(const RouterPage *page)
{
    if (page->shell())
        return QStringLiteral("<shell>");
    if (page->component().endsWith(QLatin1String("RouterErrorPage.qml")))
        return QStringLiteral("<error>");
    return page->name();
}

// Keeps the order of the stack, bottom page first, so the last name is the page on top.
QStringList names(const QList<RouterPage *> &pages)
{
    QStringList result;
    for (const RouterPage *page : pages)
        result << pageName(page);
    return result;
}

// Builds a route whose component is its name plus "Page" and whose only property is the query's
// "type". Children take paths relative to their parent, so "config" under "/listening" matches
// "/listening/config".
RouteDefinition route(const QString &path, const QString &name, std::vector<RouteDefinition> children = {})
{
    RouteDefinition definition;
    definition.path = path;
    definition.name = name;
    definition.page = name + QStringLiteral("Page");
    // Because the property follows the query, a change of type alone changes a page's properties.
    // pageKeys() uses this to tell a page that was updated from one that was rebuilt.
    definition.properties = [](const RouterState &state) {
        return QVariantMap{{QStringLiteral("type"), state.queryParameter(QStringLiteral("type"))}};
    };
    definition.children = std::move(children);
    return definition;
}

// A small table with what the app's table needs: top routes with nested children, a shell of four
// branches (one with two top paths), path parameters, a keyed result route and a redirect-only route.
RouterConfig table(RedirectGuard guard = {})
{
    RouterConfig config;
    // By default there is no guard. Then, as with guards that answer without waiting, go() has
    // finished when it returns, and the tests read the result on the next line.
    config.redirect = std::move(guard);
    config.routes.emplace_back(route(QStringLiteral("/"), QStringLiteral("start")));
    config.routes.emplace_back(route(QStringLiteral("/login"), QStringLiteral("login")));
    RouteDefinition verify = route(QStringLiteral("/verify"), QStringLiteral("verify"));
    // Replaces the property function set by route(): an empty token stays an empty string, while a
    // missing one becomes an invalid QVariant. queryParameters() checks both.
    verify.properties = [](const RouterState &state) {
        const auto token = state.optionalQueryParameter(QStringLiteral("token"));
        return QVariantMap{{QStringLiteral("token"), token ? QVariant(*token) : QVariant()}};
    };
    config.routes.emplace_back(std::move(verify));
    // Three levels deep: "/docs/42/edit" matches docs, then doc with docId 42, then docEdit, and
    // each level adds a page to the stack.
    config.routes.emplace_back(route(QStringLiteral("/docs"), QStringLiteral("docs"),
        {route(QStringLiteral(":docId"), QStringLiteral("doc"),
            {route(QStringLiteral("edit"), QStringLiteral("docEdit"))})}));

    RouteDefinition result = route(QStringLiteral("result"), QStringLiteral("listeningResult"));
    // Names the page by its attempt, so that two attempts at the same path are two pages. Without
    // an attemptId the function returns an empty key.
    result.pageKey = [](const RouterState &state) {
        const QString attempt = state.queryParameter(QStringLiteral("attemptId"));
        return attempt.isEmpty() ? QString() : QStringLiteral("listening-result-") + attempt;
    };
    // Lets the component depend on what is passed along with the location. The key does not change
    // with it, which gives pageKeys() two components under one key.
    result.choosePage = [](const RouterState &state) {
        return state.extra.toString() == QLatin1String("args") ? QStringLiteral("ResultArgsPage") : QString();
    };

    // The tests address branches by their position here: 0 is home, 1 listening, 2 exams and 3
    // vocab. Add further branches at the end, or those numbers all shift.
    ShellRoute shell;
    shell.branches.push_back({{}, {route(QStringLiteral("/home"), QStringLiteral("home"))}});
    shell.branches.push_back({{},
        {route(QStringLiteral("/listening"), QStringLiteral("listening"),
            {route(QStringLiteral("config"), QStringLiteral("listeningConfig")), result})}});
    shell.branches.push_back({{},
        {route(QStringLiteral("/exams"), QStringLiteral("exams"),
            {route(QStringLiteral(":module/:teilId/config"), QStringLiteral("examsModuleConfig"))})}});
    // The entry route is a sibling of "/vocab", not its child. Going to an entry therefore gives a
    // stack of one page, without vocabHome beneath it.
    shell.branches.push_back({{},
        {route(QStringLiteral("/vocab"), QStringLiteral("vocabHome")),
            route(QStringLiteral("/vocab/entry/:entryId"), QStringLiteral("vocabEntry"))}});
    config.routes.emplace_back(std::move(shell));
    config.routes.emplace_back(RouteDefinition::redirectTo(QStringLiteral("/mock-exams"), QStringLiteral("/exams")));
    return config;
}

// Redirects by exact path and logs every location it is asked about.
RedirectGuard mapGuard(QMap<QString, QString> redirects, QStringList *log = nullptr)
{
    // The redirects are copied into the guard, as it outlives this call. The log is only pointed
    // to, so the caller's list must live as long as the router that holds the guard.
    return [redirects, log](const RouterState &state) -> QCoro::Task<std::optional<QString>> {
        if (log)
            log->append(state.location);
        // The look-up uses the path without its query, while the log holds the full location:
        // "/old?x=1" is logged as such and matches the entry for "/old".
        const auto it = redirects.constFind(state.path);
        co_return it == redirects.cend() ? std::nullopt : std::optional<QString>(*it);
    };
}

// Lets everything through, after the given delay per path.
RedirectGuard slowGuard(QMap<QString, int> delays)
{
    return [delays](const RouterState &state) -> QCoro::Task<std::optional<QString>> {
        // Paths not in the map give 0 and are answered without suspending. The delay is read
        // before the wait, so nothing captured is needed once the coroutine resumes.
        const int delay = delays.value(state.path);
        if (delay > 0)
            co_await QCoro::sleepFor(std::chrono::milliseconds(delay));
        co_return std::nullopt;
    };
}

// Empty when there is no shell, so a test can compare stacks without asking first. The index
// itself is not checked.
QList<RouterPage *> branchPages(const Router &router, int index)
{
    return router.shell() ? router.shell()->branch(index)->pages() : QList<RouterPage *>();
}

// Turns each call into a line of text at once, so the log stays valid after the pages are gone and
// a whole sequence can be compared in one step.
struct RecordingObserver : RouterObserver {
    QStringList events;

    static QString label(const RouterState &state)
    {
        // The error comes first: a state without a route has no name either and would otherwise be
        // logged as the shell.
        if (!state.error.isEmpty())
            return QStringLiteral("<error>");
        return state.name.isEmpty() ? QStringLiteral("<shell>") : state.name;
    }
    static QString below(const std::optional<RouterState> &state)
    {
        // "-" stands for no page below, as when the first page of a stack is pushed.
        return state ? label(*state) : QStringLiteral("-");
    }

    void didPush(const RouterState &route, const std::optional<RouterState> &previous) override
    {
        events << QStringLiteral("push %1 over %2").arg(label(route), below(previous));
    }
    void didPop(const RouterState &route, const std::optional<RouterState> &previous) override
    {
        events << QStringLiteral("pop %1 to %2").arg(label(route), below(previous));
    }
    // The callback passes the new route first, but the logged line reads old before new.
    void didReplace(const RouterState &newRoute, const RouterState &oldRoute) override
    {
        events << QStringLiteral("replace %1 with %2").arg(label(oldRoute), label(newRoute));
    }
};

} // namespace

// Each test builds its own router from table(), so the slots are independent. The router runs
// without a view throughout; page objects and their stacks are all that is examined.
class TestRouter : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void matching_data();
    void matching();
    void queryParameters();
    void namedLocation_data();
    void namedLocation();
    void namedParametersRoundTrip();
    void namedErrors();
    void redirectOnlyRoute();
    void guardRunsBeforeEveryMatch();
    void guardSeesCanonicalPath_data();
    void guardSeesCanonicalPath();
    void redirectLoopsAndLimit();
    void failingGuardShowsErrorPage();
    void supersededNavigationIsDropped();
    void supersededPushCompletesEmpty();
    void pushPopCanPop();
    void pushResults();
    void pushReplacement();
    void branchStacksKeptWhileSwitching();
    void pageClosesItselfOnly();
    void popReturnsToTheLocationOfThePageBelow();
    void goBranchFollowsGuard();
    void resetBranch();
    void pageKeys();
    void locationListeners();
    void observers();
    void rootNavigator();
};

// "root" is the whole root stack and "branchStack" that of the branch at index "branch"; with -1
// the branch is not looked at. "current" is the location as the router writes it, which may differ
// from the one asked for.
void TestRouter::matching_data()
{
    QTest::addColumn<QString>("location");
    QTest::addColumn<QStringList>("root");
    QTest::addColumn<int>("branch");
    QTest::addColumn<QStringList>("branchStack");
    QTest::addColumn<QString>("current");
    QTest::addColumn<QVariantMap>("pathParameters");
    QTest::addColumn<QVariantMap>("query");

    const QStringList shell{QStringLiteral("<shell>")};
    const QStringList error{QStringLiteral("<error>")};
    QTest::newRow("root") << "/" << QStringList{"start"} << -1 << QStringList() << "/" << QVariantMap()
                          << QVariantMap();
    QTest::newRow("nested top routes stack their pages")
        << "/docs/42/edit" << QStringList{"docs", "doc", "docEdit"} << -1 << QStringList() << "/docs/42/edit"
        << QVariantMap{{"docId", "42"}} << QVariantMap();
    QTest::newRow("nested shell route with query")
        << "/listening/config?type=2" << shell << 1 << QStringList{"listening", "listeningConfig"}
        << "/listening/config?type=2" << QVariantMap() << QVariantMap{{"type", "2"}};
    QTest::newRow("path parameters in the shell")
        << "/exams/lesen/3/config" << shell << 2 << QStringList{"exams", "examsModuleConfig"} << "/exams/lesen/3/config"
        << QVariantMap{{"module", "lesen"}, {"teilId", "3"}} << QVariantMap();
    // %2F is decoded only after the path has been split, so "Haus / Boot" stays one parameter. The
    // location keeps the encoded form.
    QTest::newRow("second top path of a branch")
        << "/vocab/entry/Haus%20%2F%20Boot" << shell << 3 << QStringList{"vocabEntry"}
        << "/vocab/entry/Haus%20%2F%20Boot" << QVariantMap{{"entryId", "Haus / Boot"}} << QVariantMap();
    // In a query "+" is read as a space and %2B as a plus, so "a%2Bb+c" means "a+b c". Written
    // back, the space becomes %20 and the plus stays %2B.
    QTest::newRow("query values decoded")
        << "/verify?token=a%2Bb+c&x=%C3%BC" << QStringList{"verify"} << -1 << QStringList()
        << "/verify?token=a%2Bb%20c&x=%C3%BC" << QVariantMap() << QVariantMap{{"token", "a+b c"}, {"x", "ü"}};
    // Empty segments are dropped on both sides: "//login/" is the same location as "/login".
    QTest::newRow("empty and trailing segments")
        << "//login/" << QStringList{"login"} << -1 << QStringList() << "/login" << QVariantMap() << QVariantMap();
    // %6C is the letter l. Literal segments are compared after decoding, and the location is
    // written without the needless encoding.
    QTest::newRow("needlessly encoded literal")
        << "/%6Cogin" << QStringList{"login"} << -1 << QStringList() << "/login" << QVariantMap() << QVariantMap();
    QTest::newRow("fragment dropped") << "/login#top" << QStringList{"login"} << -1 << QStringList() << "/login"
                                      << QVariantMap() << QVariantMap();
    QTest::newRow("unknown path") << "/nowhere" << error << -1 << QStringList() << "/nowhere" << QVariantMap()
                                  << QVariantMap();
    QTest::newRow("paths are case-sensitive")
        << "/LOGIN" << error << -1 << QStringList() << "/LOGIN" << QVariantMap() << QVariantMap();
    QTest::newRow("extra segment") << "/login/more" << error << -1 << QStringList() << "/login/more" << QVariantMap()
                                   << QVariantMap();
    // The route needs a module, a teilId and then "config". Here "config" would fill the teilId
    // and nothing is left for the last segment, so there is no match.
    QTest::newRow("missing parameter segment") << "/exams/lesen/config" << error << -1 << QStringList()
                                               << "/exams/lesen/config" << QVariantMap() << QVariantMap();
    // A location must begin with "/". Without it the text is kept unchanged as the current
    // location and the error page is shown.
    QTest::newRow("not an app location") << "login" << error << -1 << QStringList() << "login" << QVariantMap()
                                         << QVariantMap();
}

void TestRouter::matching()
{
    QFETCH(QString, location);
    QFETCH(QStringList, root);
    QFETCH(int, branch);
    QFETCH(QStringList, branchStack);
    QFETCH(QString, current);
    QFETCH(QVariantMap, pathParameters);
    QFETCH(QVariantMap, query);

    Router router(table());
    // Has to be set before go(). Qt Test also fails a test when an announced message never comes,
    // so this checks the warning as well as hiding it.
    if (root == QStringList{"<error>"})
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("Router: .*"));
    router.go(location);

    QCOMPARE(names(router.pages()), root);
    QCOMPARE(router.currentLocation(), current);
    if (branch >= 0) {
        QCOMPARE(router.shell()->currentIndex(), branch);
        QCOMPARE(names(branchPages(router, branch)), branchStack);
    }
    const RouterState state = router.currentState();
    QCOMPARE(state.pathParameterMap(), pathParameters);
    QCOMPARE(state.queryParameterMap(), query);
    if (root == QStringList{"<error>"}) {
        // The error page receives the location that failed, so it can tell the user what was not
        // found.
        QCOMPARE(router.pages().constFirst()->properties().value("location").toString(), current);
        QVERIFY(!state.error.isEmpty());
    }
}

void TestRouter::queryParameters()
{
    Router router(table());
    router.go(QStringLiteral("/verify?tag=a&tag=b&token="));
    const RouterState state = router.currentState();
    // The plain accessor gives the first of several values; the full list is in
    // queryParametersAll.
    QCOMPARE(state.queryParameter("tag"), QStringLiteral("a"));
    QCOMPARE(state.queryParametersAll.value("tag"), (QStringList{"a", "b"}));
    // Only the optional accessor separates "token=" from no token at all. The plain one returns an
    // empty string for both.
    QCOMPARE(state.optionalQueryParameter("token"), std::optional<QString>(QString()));
    QCOMPARE(state.optionalQueryParameter("absent"), std::nullopt);
    QCOMPARE(state.queryParameter("absent"), QString());
    QCOMPARE(state.pathParameter("absent"), QString());
    // The builder tells an empty token from a missing one.
    QCOMPARE(router.pages().constLast()->properties().value("token"), QVariant(QString()));
    router.go(QStringLiteral("/verify"));
    QCOMPARE(router.pages().constLast()->properties().value("token"), QVariant());
}

void TestRouter::namedLocation_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QVariantMap>("pathParameters");
    QTest::addColumn<QVariantMap>("query");
    QTest::addColumn<QString>("expected");

    QTest::newRow("plain") << "home" << QVariantMap() << QVariantMap() << "/home";
    QTest::newRow("root") << "start" << QVariantMap() << QVariantMap() << "/";
    QTest::newRow("nested with parameters") << "examsModuleConfig" << QVariantMap{{"module", "lesen"}, {"teilId", "3"}}
                                            << QVariantMap() << "/exams/lesen/3/config";
    // Characters with a meaning in a location must be encoded inside a parameter: "a/b?c#d"
    // becomes "a%2Fb%3Fc%23d". Otherwise a value could change which route is matched.
    QTest::newRow("parameters cannot add segments, query or fragment")
        << "examsModuleConfig" << QVariantMap{{"module", "a/b?c#d"}, {"teilId", "x y"}} << QVariantMap()
        << "/exams/a%2Fb%3Fc%23d/x%20y/config";
    QTest::newRow("non-ASCII parameter") << "vocabEntry" << QVariantMap{{"entryId", "Prüfung"}} << QVariantMap()
                                         << "/vocab/entry/Pr%C3%BCfung";
    // "&" becomes %26 and "=" becomes %3D, so "1&timed=true" stays the value of type and adds no
    // timed parameter.
    QTest::newRow("query values cannot add pairs")
        << "listeningConfig" << QVariantMap() << QVariantMap{{"type", "1&timed=true"}}
        << "/listening/config?type=1%26timed%3Dtrue";
    QTest::newRow("list values repeat the key")
        << "verify" << QVariantMap() << QVariantMap{{"tag", QStringList{"a", "b"}}} << "/verify?tag=a&tag=b";
    QTest::newRow("absent query values are left out")
        << "verify" << QVariantMap() << QVariantMap{{"token", QVariant()}, {"x", "1"}} << "/verify?x=1";
}

void TestRouter::namedLocation()
{
    QFETCH(QString, name);
    QFETCH(QVariantMap, pathParameters);
    QFETCH(QVariantMap, query);
    QFETCH(QString, expected);

    // The router is const: building a location neither navigates nor changes a stack.
    const Router router(table());
    QCOMPARE(router.namedLocation(name, pathParameters, query), expected);
}

void TestRouter::namedParametersRoundTrip()
{
    Router router(table());
    // The value already contains "%2F" as plain text. Its percent sign has to be encoded too, or
    // it would come back as a slash; the plus in "1 + 1" must not turn into a space.
    const QVariantMap parameters{{"module", "a/b?c#d%2F"}, {"teilId", "1 + 1"}};
    const QVariantMap query{{"type", "x&y=z"}};
    router.goNamed(QStringLiteral("examsModuleConfig"), parameters, query, QStringLiteral("extra"));

    const RouterState state = router.currentState();
    QCOMPARE(state.name, QStringLiteral("examsModuleConfig"));
    QCOMPARE(state.pathParameterMap(), parameters);
    QCOMPARE(state.queryParameterMap(), query);
    // The extra travels beside the location and is not part of it, so it returns as the same value
    // without any encoding.
    QCOMPARE(state.extra, QVariant(QStringLiteral("extra")));
}

void TestRouter::namedErrors()
{
    Router router(table());
    QVERIFY_THROWS_EXCEPTION(RouterError, (void)router.namedLocation(QStringLiteral("nope")));
    // Each parameter in the path needs a value; with teilId missing, no location can be built.
    QVERIFY_THROWS_EXCEPTION(
        RouterError, (void)router.namedLocation(QStringLiteral("examsModuleConfig"), {{"module", "lesen"}}));
    // An empty value is refused like a missing one. It would give "/exams/lesen//config", whose
    // empty segment is dropped in matching, so the location would miss its own route.
    QVERIFY_THROWS_EXCEPTION(RouterError,
        (void)router.namedLocation(QStringLiteral("examsModuleConfig"), {{"module", "lesen"}, {"teilId", ""}}));

    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("Router: no route named"));
    // Navigating by an unknown name doesn't throw as namedLocation() does. It warns and shows the
    // error page, so a wrong name in a click handler can't end in an exception.
    router.goNamed(QStringLiteral("nope"));
    QCOMPARE(names(router.pages()), QStringList{"<error>"});

    RouterConfig duplicate = table();
    // The path is new but the name "login" is taken. The constructor refuses the table, since a
    // name has to lead to one route only.
    duplicate.routes.emplace_back(route(QStringLiteral("/again"), QStringLiteral("login")));
    QVERIFY_THROWS_EXCEPTION(RouterError, Router{std::move(duplicate)});
}

void TestRouter::redirectOnlyRoute()
{
    Router router(table());
    router.go(QStringLiteral("/mock-exams"));
    QCOMPARE(router.currentLocation(), QStringLiteral("/exams"));
    // The target lies in the shell, so the redirect also has to bring up the shell and select the
    // branch of "/exams".
    QCOMPARE(router.shell()->currentIndex(), 2);
    QCOMPARE(router.currentState().name, QStringLiteral("exams"));
}

void TestRouter::guardRunsBeforeEveryMatch()
{
    // Declared before the router, because the guard writes to it through a pointer for as long as
    // the router lives.
    QStringList log;
    Router router(table(mapGuard({{"/", "/login"}, {"/old", "/mock-exams"}}, &log)));
    // The first navigation, to "/", passes the guard too.
    QCOMPARE(log, (QStringList{"/", "/login"}));
    QCOMPARE(router.currentLocation(), QStringLiteral("/login"));

    // Guard, then the route's own redirect, then the guard again for each new location; the extra stays.
    log.clear();
    router.go(QStringLiteral("/old?x=1"), QStringLiteral("payload"));
    // The guard sends "/old" to "/mock-exams" and lets that through. The route's own redirect then
    // leads to "/exams", and the guard is asked again. The query x=1 belongs to the first location
    // and is not carried over.
    QCOMPARE(log, (QStringList{"/old?x=1", "/mock-exams", "/exams"}));
    QCOMPARE(router.currentLocation(), QStringLiteral("/exams"));
    QCOMPARE(router.currentState().extra, QVariant(QStringLiteral("payload")));

    // A guard that answers with the location itself lets it through.
    log.clear();
    Router same(table(mapGuard({{"/login", "/login"}}, &log)));
    same.go(QStringLiteral("/login"));
    QCOMPARE(same.currentLocation(), QStringLiteral("/login"));
    // "/login" is asked about only once. Without the check for the same location, the answer would
    // count as a redirect to itself and end as a loop.
    QCOMPARE(log, (QStringList{"/", "/login"}));

    // Push, goBranch and goNamed are guarded as well.
    log.clear();
    router.push(QStringLiteral("/verify"));
    router.goNamed(QStringLiteral("home"));
    router.goBranch(1);
    // goBranch(1) is logged with "/listening", the start of a branch that was not visited before.
    QCOMPARE(log, (QStringList{"/verify", "/home", "/listening"}));
}

void TestRouter::guardSeesCanonicalPath_data()
{
    QTest::addColumn<QString>("location");
    // %65 is the letter e, so this is "/exams/lesen/1/config" in disguise.
    QTest::newRow("encoded letters") << "/%65xams/lesen/1/config";
    QTest::newRow("double slashes") << "//exams//lesen/1/config";
    QTest::newRow("trailing slash") << "/exams/";
}

void TestRouter::guardSeesCanonicalPath()
{
    QFETCH(QString, location);
    // A prefix guard like the app's: nothing under "/exams" without signing in.
    RedirectGuard guard = [](const RouterState &state) -> QCoro::Task<std::optional<QString>> {
        // Compares the path itself and the prefix with its slash, so that a path like "/examsx" is
        // not caught. A prefix test works only on the canonical path: "//exams//lesen" does not
        // start with "/exams/".
        const bool protectedPath
            = state.path == QLatin1String("/exams") || state.path.startsWith(QLatin1String("/exams/"));
        co_return protectedPath ? std::optional<QString>(QStringLiteral("/login")) : std::nullopt;
    };
    Router router(table(guard));
    router.go(location);
    QCOMPARE(router.currentLocation(), QStringLiteral("/login"));
}

void TestRouter::redirectLoopsAndLimit()
{
    // "/hopN" goes to "/hop(N-1)", "/hop0" to "/login": "/hopN" takes N + 1 redirects.
    RedirectGuard hops = [](const RouterState &state) -> QCoro::Task<std::optional<QString>> {
        if (!state.path.startsWith(QLatin1String("/hop")))
            co_return std::nullopt;
        // The number begins after the four characters of "/hop".
        const int n = state.path.mid(4).toInt();
        co_return n == 0 ? QStringLiteral("/login") : QStringLiteral("/hop%1").arg(n - 1);
    };
    Router router(table(hops));
    // Five redirects: hop4 to hop3, hop2, hop1, hop0 and then "/login". That many are allowed.
    router.go(QStringLiteral("/hop4"));
    QCOMPARE(router.currentLocation(), QStringLiteral("/login"));

    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("Router: too many redirects: /hop5 -> .* -> /hop0"));
    // One step more, six redirects, goes over the limit. No location is repeated on the way, so
    // this is the limit at work and not the loop check.
    router.go(QStringLiteral("/hop5"));
    QCOMPARE(names(router.pages()), QStringList{"<error>"});

    Router looping(table(mapGuard({{"/login", "/verify"}, {"/verify", "/login"}})));
    QTest::ignoreMessage(QtWarningMsg, "Router: redirect loop: /login -> /verify -> /login");
    // "/login" leads to "/verify" and back. The loop is noticed when a location comes up for the
    // second time, well before the limit, and the warning lists the whole chain.
    looping.go(QStringLiteral("/login"));
    QCOMPARE(names(looping.pages()), QStringList{"<error>"});
    // After a loop the location is the one that was asked for, not the one where the chain
    // stopped.
    QCOMPARE(looping.currentLocation(), QStringLiteral("/login"));
}

void TestRouter::failingGuardShowsErrorPage()
{
    RedirectGuard failing = [](const RouterState &state) -> QCoro::Task<std::optional<QString>> {
        // Thrown inside a coroutine, the exception reaches the router when it awaits the guard.
        // The router has to turn it into a warning and an error page; letting the location through
        // would skip the guard.
        if (state.path == QLatin1String("/verify"))
            throw std::runtime_error("guard failed");
        co_return std::nullopt;
    };
    Router router(table(failing));
    QTest::ignoreMessage(QtWarningMsg, "Router: guard failed");
    router.go(QStringLiteral("/verify"));
    QCOMPARE(names(router.pages()), QStringList{"<error>"});
    // A failed guard must not leave the router stuck: the next navigation works as usual.
    router.go(QStringLiteral("/login"));
    QCOMPARE(names(router.pages()), QStringList{"login"});
}

void TestRouter::supersededNavigationIsDropped()
{
    // "/" has no delay, so the first navigation is complete when the constructor returns. The
    // delays of the others decide which guard answers first.
    Router router(table(slowGuard({{"/login", 150}, {"/verify", 50}, {"/docs", 250}})));
    QCOMPARE(router.currentLocation(), QStringLiteral("/"));
    // Attached after the start location is in place, so only the navigations below are counted.
    QSignalSpy changes(&router, &Router::locationChanged);

    // The first is still waiting when the second starts; the second answers first.
    router.go(QStringLiteral("/login"));
    router.go(QStringLiteral("/verify"));
    QVERIFY(router.isNavigating());
    QTRY_COMPARE(router.currentLocation(), QStringLiteral("/verify"));
    QTRY_VERIFY(!router.isNavigating());
    QTest::qWait(50);
    QCOMPARE(router.currentLocation(), QStringLiteral("/verify"));
    // A dropped navigation changes nothing and must not be signalled either: two calls of go(),
    // one change.
    QCOMPARE(changes.count(), 1);

    // Here the later one answers last: the earlier answer is still not applied.
    router.go(QStringLiteral("/login"));
    router.go(QStringLiteral("/docs"));
    QTRY_VERIFY(!router.isNavigating());
    QCOMPARE(router.currentLocation(), QStringLiteral("/docs"));
    QCOMPARE(changes.count(), 2);
}

void TestRouter::supersededPushCompletesEmpty()
{
    Router router(table(slowGuard({{"/verify", 100}})));
    // The guard for "/verify" is still waiting when go() takes over, so this page never gets onto
    // a stack.
    auto pushed = router.pushForResult(QStringLiteral("/verify"));
    router.go(QStringLiteral("/login"));
    // The caller is released although its page was never shown. A push that stayed open would
    // leave its coroutine waiting for good.
    QTRY_VERIFY(pushed.isReady());
    QCOMPARE(vesk::test::awaitTask(std::move(pushed)), QVariant());
    // Waits longer than the guard's 100 ms, so that a late answer would have its chance to put
    // "/verify" on the stack.
    QTest::qWait(150);
    QCOMPARE(names(router.pages()), QStringList{"login"});
}

void TestRouter::pushPopCanPop()
{
    Router router(table());
    router.go(QStringLiteral("/listening"));
    // One page in the branch and only the shell in the root stack: there is nothing below to
    // return to.
    QVERIFY(!router.canPop());

    router.push(QStringLiteral("/listening/config?type=2"));
    // A push adds only the page of the location itself. The hub is already there and doesn't come
    // a second time, although "/listening/config" matches it too.
    QCOMPARE(names(branchPages(router, 1)), (QStringList{"listening", "listeningConfig"}));
    QCOMPARE(router.currentLocation(), QStringLiteral("/listening/config?type=2"));
    QVERIFY(router.canPop());

    // A second push of the same location is a page of its own.
    router.push(QStringLiteral("/listening/config?type=2"));
    QCOMPARE(branchPages(router, 1).size(), 3);
    QVERIFY(branchPages(router, 1).at(1) != branchPages(router, 1).at(2));
    router.pop();
    router.pop();
    QCOMPARE(names(branchPages(router, 1)), QStringList{"listening"});
    QVERIFY(!router.canPop());

    // A top route pushed over the shell; popping it shows the shell with its branch as it was.
    const auto listening = branchPages(router, 1);
    router.push(QStringLiteral("/login"));
    QCOMPARE(names(router.pages()), (QStringList{"<shell>", "login"}));
    QCOMPARE(router.currentLocation(), QStringLiteral("/login"));
    QVERIFY(router.canPop());
    router.pop();
    QCOMPARE(names(router.pages()), QStringList{"<shell>"});
    QCOMPARE(branchPages(router, 1), listening);
    QCOMPARE(router.currentLocation(), QStringLiteral("/listening"));

    // Pushing into another branch selects it; pages pushed over the shell are closed first.
    router.push(QStringLiteral("/login"));
    // Branch 2 was not visited yet, so it gets its full stack, exams with the config page on top.
    // The login page has to go, or it would cover the branch.
    router.push(QStringLiteral("/exams/lesen/1/config"));
    QCOMPARE(names(router.pages()), QStringList{"<shell>"});
    QCOMPARE(router.shell()->currentIndex(), 2);
    QCOMPARE(names(branchPages(router, 2)), (QStringList{"exams", "examsModuleConfig"}));

    // Pushing a branch location over a top route brings the shell up over it.
    router.go(QStringLiteral("/login"));
    router.push(QStringLiteral("/home"));
    QCOMPARE(names(router.pages()), (QStringList{"login", "<shell>"}));
    // The branch has a single page, so the pop takes the whole shell off the root stack.
    router.pop();
    QCOMPARE(names(router.pages()), QStringList{"login"});

    // The last page is never popped, as that would leave an empty screen; the router warns and
    // keeps it.
    QTest::ignoreMessage(QtWarningMsg, "Router: nothing to pop");
    router.pop();
    QCOMPARE(names(router.pages()), QStringList{"login"});
}

void TestRouter::pushResults()
{
    Router router(table());
    router.go(QStringLiteral("/home"));

    // Pushes the location that is already shown, which still makes a page of its own with its own
    // result.
    auto popped = router.pushForResult(QStringLiteral("/home"));
    QVERIFY(!popped.isReady());
    router.pop(QStringLiteral("chosen"));
    QCOMPARE(vesk::test::awaitTask(std::move(popped)), QVariant(QStringLiteral("chosen")));

    // A pushed page that goes by another navigation reports no result.
    QVariant result = QStringLiteral("untouched");
    int calls = 0;
    // The callback form of the same contract: it is called once when the page goes, whatever the
    // reason.
    router.push(QStringLiteral("/login"), {}, [&](const QVariant &value) {
        result = value;
        ++calls;
    });
    QCOMPARE(calls, 0);
    router.go(QStringLiteral("/verify"));
    QCOMPARE(calls, 1);
    // The initial "untouched" tells a call with an empty value from no call at all.
    QCOMPARE(result, QVariant());

    // A push to a location without a route shows the error page on top, and pops like a page.
    QTest::ignoreMessage(QtWarningMsg, "Router: no route for /nowhere");
    // The error page belongs to this push, so popping it completes the task, without a result.
    auto failed = router.pushForResult(QStringLiteral("/nowhere"));
    QCOMPARE(names(router.pages()), (QStringList{"verify", "<error>"}));
    router.pop();
    QCOMPARE(vesk::test::awaitTask(std::move(failed)), QVariant());
    QCOMPARE(names(router.pages()), QStringList{"verify"});
}

void TestRouter::pushReplacement()
{
    Router router(table());
    router.go(QStringLiteral("/listening"));
    // The task stays open while its page is on the stack. The replacement below must complete it.
    auto config = router.pushForResult(QStringLiteral("/listening/config?type=1"));
    const RouterPage *hub = branchPages(router, 1).constFirst();

    router.pushReplacement(QStringLiteral("/listening/result?type=1&attemptId=7"));
    QCOMPARE(names(branchPages(router, 1)), (QStringList{"listening", "listeningResult"}));
    QCOMPARE(branchPages(router, 1).constFirst(), hub);
    // The replaced page didn't answer, so its caller gets an empty result instead of waiting for
    // the new page.
    QCOMPARE(vesk::test::awaitTask(std::move(config)), QVariant());

    router.go(QStringLiteral("/login"));
    router.push(QStringLiteral("/verify"));
    router.pushReplacementNamed(QStringLiteral("docs"));
    // In the root stack too only the top page is exchanged; login stays below docs.
    QCOMPARE(names(router.pages()), (QStringList{"login", "docs"}));
}

void TestRouter::branchStacksKeptWhileSwitching()
{
    Router router(table());
    router.go(QStringLiteral("/listening"));
    router.push(QStringLiteral("/listening/config?type=1"));
    RouterShell *shell = router.shell();
    const QList<RouterPage *> listening = branchPages(router, 1);
    QCOMPARE(names(listening), (QStringList{"listening", "listeningConfig"}));
    QVERIFY(shell->branch(1)->isBuilt());
    // Branches are built on their first visit, so home has no pages yet although the shell is up.
    QVERIFY(!shell->branch(0)->isBuilt());

    router.goBranch(0);
    QCOMPARE(shell->currentIndex(), 0);
    QCOMPARE(router.currentLocation(), QStringLiteral("/home"));
    QVERIFY(shell->branch(0)->isBuilt());
    QCOMPARE(branchPages(router, 1), listening);

    router.goBranch(1);
    QCOMPARE(router.currentLocation(), QStringLiteral("/listening/config?type=1"));
    QCOMPARE(branchPages(router, 1), listening);

    // Going to a location of another branch selects it and leaves the others alone.
    router.go(QStringLiteral("/vocab/entry/Haus"));
    QCOMPARE(shell->currentIndex(), 3);
    // The shell itself must survive the change of branch. A new one would start with empty
    // branches.
    QCOMPARE(router.shell(), shell);
    QCOMPARE(branchPages(router, 1), listening);
    QVERIFY(!shell->branch(2)->isBuilt());

    // Going to the branch shown keeps its page.
    const QList<RouterPage *> vocab = branchPages(router, 3);
    // goBranch() on the branch shown does not take it back to its start; resetBranch() is there
    // for that.
    router.goBranch(3);
    QCOMPARE(branchPages(router, 3), vocab);
    QCOMPARE(router.currentLocation(), QStringLiteral("/vocab/entry/Haus"));

    // Leaving the shell for a top route drops it with its branches.
    QPointer<RouterPage> kept = listening.constFirst();
    router.go(QStringLiteral("/login"));
    QVERIFY(!router.shell());
    QTRY_VERIFY(kept.isNull());
}

// Work that ends after its page was left closes that page and no other: in a hidden branch, under
// a page pushed above it, over the shell; a page already gone, or the last of its stack, stays.
void TestRouter::pageClosesItselfOnly()
{
    Router router(table());
    router.go(QStringLiteral("/listening"));
    QVariant result;
    router.push(QStringLiteral("/listening/config?type=1"), {}, [&result](const QVariant &value) { result = value; });
    // Guarded, as this page is closed in the test and used afterwards. The hub stays to the end,
    // so a plain pointer will do for it.
    QPointer<RouterPage> config = branchPages(router, 1).constLast();
    RouterPage *hub = branchPages(router, 1).constFirst();

    // Hidden: the learner's page stays shown, the hidden branch loses its page.
    router.go(QStringLiteral("/vocab/entry/Haus"));
    // Gives the shown branch two pages. If popPage() acted on the visible stack, one of them would
    // be missing below.
    router.push(QStringLiteral("/vocab"));
    const QList<RouterPage *> vocab = branchPages(router, 3);
    // The result still reaches whoever pushed the page, even though its branch is hidden.
    router.popPage(config, QStringLiteral("done"));
    QCOMPARE(result, QVariant(QStringLiteral("done")));
    QCOMPARE(names(branchPages(router, 1)), QStringList{"listening"});
    QCOMPARE(branchPages(router, 3), vocab);
    QCOMPARE(router.currentLocation(), QStringLiteral("/vocab"));
    QTRY_VERIFY(config.isNull());
    router.goBranch(1);
    QCOMPARE(router.currentLocation(), QStringLiteral("/listening"));

    // Gone: nothing; the last page of a stack and the shell stay.
    router.popPage(config);
    router.popPage(hub);
    router.popPage(router.pages().constFirst());
    QCOMPARE(names(branchPages(router, 1)), QStringList{"listening"});
    QCOMPARE(names(router.pages()), QStringList{"<shell>"});

    // Under a page pushed above it: it leaves, the page above stays shown.
    router.push(QStringLiteral("/listening/config?type=2"));
    RouterPage *below = branchPages(router, 1).constLast();
    router.push(QStringLiteral("/listening/result?type=2&attemptId=9"));
    RouterPage *above = branchPages(router, 1).constLast();
    router.popPage(below);
    QCOMPARE(branchPages(router, 1), (QList<RouterPage *>{hub, above}));
    // The location follows the page on top, so removing one beneath it leaves the location alone.
    QCOMPARE(router.currentLocation(), QStringLiteral("/listening/result?type=2&attemptId=9"));

    // A page replacing itself in a hidden branch: the learner stays where they are.
    router.push(QStringLiteral("/listening/config?type=3"));
    QPointer<RouterPage> third = branchPages(router, 1).constLast();
    router.go(QStringLiteral("/vocab"));
    // The new page takes the place of the old one in its own branch, on top of the two that stay.
    // Unlike pushReplacement(), it doesn't depend on what is shown.
    router.replacePageNamed(third, QStringLiteral("listeningResult"), {},
        {{QStringLiteral("type"), QStringLiteral("3")}, {QStringLiteral("attemptId"), QStringLiteral("5")}});
    QTRY_VERIFY(!router.isNavigating());
    QCOMPARE(names(branchPages(router, 1)), (QStringList{"listening", "listeningResult", "listeningResult"}));
    QCOMPARE(branchPages(router, 1).constLast()->state().queryParameter(QStringLiteral("attemptId")), "5");
    QCOMPARE(router.currentLocation(), QStringLiteral("/vocab"));
    QTRY_VERIFY(third.isNull());
    // Gone, or a route of another stack: nothing.
    const QList<RouterPage *> kept = branchPages(router, 1);
    router.replacePageNamed(third, QStringLiteral("listeningConfig"), {}, {});
    // vocabEntry belongs to branch 3, but the page stands in branch 1. Replacing it would put a
    // page into a stack whose routes don't include it.
    router.replacePageNamed(kept.constLast(), QStringLiteral("vocabEntry"), {{QStringLiteral("entryId"), "Haus"}}, {});
    QTRY_VERIFY(!router.isNavigating());
    QCOMPARE(branchPages(router, 1), kept);
    QCOMPARE(router.currentLocation(), QStringLiteral("/vocab"));
    router.goBranch(1);

    // A top route over the shell, popped from under another one.
    router.push(QStringLiteral("/login"));
    RouterPage *login = router.pages().constLast();
    router.push(QStringLiteral("/verify"));
    router.popPage(login);
    QCOMPARE(names(router.pages()), (QStringList{"<shell>", "verify"}));
    QCOMPARE(router.currentLocation(), QStringLiteral("/verify"));
}

// A stack built by one navigation: after a pop the learner is at the page below, and its branch
// reopens there, not at the page that was popped.
void TestRouter::popReturnsToTheLocationOfThePageBelow()
{
    Router router(table());
    // A single go() puts both pages on the stack, so the hub was never itself the target of a
    // navigation. Its location has to come from its own part of the path.
    router.go(QStringLiteral("/listening/config?type=2"));
    QPointer<RouterPage> config = branchPages(router, 1).at(1);
    router.pop();
    QCOMPARE(names(branchPages(router, 1)), QStringList{"listening"});
    QCOMPARE(router.currentLocation(), QStringLiteral("/listening"));
    // type=2 was given for the config page and must not stay with the hub.
    QVERIFY(router.currentState().queryParameters.isEmpty());

    router.goBranch(0);
    // Branches reopen at the location they remember. Had the pop left the old one in place, the
    // config page would be back.
    router.goBranch(1);
    QCOMPARE(names(branchPages(router, 1)), QStringList{"listening"});
    QCOMPARE(router.currentLocation(), QStringLiteral("/listening"));
    QTRY_VERIFY(config.isNull());

    // Pages below keep the path parameters they matched.
    router.go(QStringLiteral("/docs/7/edit?draft=1"));
    router.pop();
    // The page below keeps the part of the path it matched, "/docs/7", without "/edit" and without
    // the query.
    QCOMPARE(router.currentLocation(), QStringLiteral("/docs/7"));
    QCOMPARE(router.currentState().pathParameter(QStringLiteral("docId")), QStringLiteral("7"));
    router.pop();
    QCOMPARE(router.currentLocation(), QStringLiteral("/docs"));
}

void TestRouter::goBranchFollowsGuard()
{
    Router router(table(mapGuard({{"/exams", "/login"}})));
    router.go(QStringLiteral("/home"));
    // The branch is new, so its start "/exams" goes to the guard, which answers "/login". That is
    // a top route, so the shell goes as well.
    router.goBranch(2);
    QCOMPARE(router.currentLocation(), QStringLiteral("/login"));
    QVERIFY(!router.shell());

    QTest::ignoreMessage(QtWarningMsg, "Router: no shell branch 9");
    // An index outside the table is reported and ignored; pages and location remain as they were.
    router.goBranch(9);
    QCOMPARE(router.currentLocation(), QStringLiteral("/login"));
}

void TestRouter::resetBranch()
{
    Router router(table());
    router.go(QStringLiteral("/listening/config?type=1"));
    QPointer<RouterPage> hub = branchPages(router, 1).at(0);
    QPointer<RouterPage> config = branchPages(router, 1).at(1);

    // The branch shown goes back to its start at once; its first page keeps its instance.
    router.resetBranch(1);
    QCOMPARE(names(branchPages(router, 1)), QStringList{"listening"});
    QCOMPARE(branchPages(router, 1).constFirst(), hub.data());
    QCOMPARE(router.currentLocation(), QStringLiteral("/listening"));
    QTRY_VERIFY(config.isNull());

    // A hidden branch is dropped and built afresh on its next visit.
    router.push(QStringLiteral("/listening/config?type=2"));
    router.goBranch(0);
    router.resetBranch(1);
    // The branch object belongs to the shell and stays after a reset; only its pages and its built
    // state are cleared.
    RouterBranch *listening = router.shell()->branch(1);
    QVERIFY(!listening->isBuilt());
    QVERIFY(listening->pages().isEmpty());
    QCOMPARE(router.currentLocation(), QStringLiteral("/home"));
    QTRY_VERIFY(hub.isNull());
    router.goBranch(1);
    QCOMPARE(names(branchPages(router, 1)), QStringList{"listening"});
    QCOMPARE(router.currentLocation(), QStringLiteral("/listening"));

    // Several resets in a row all take effect.
    router.go(QStringLiteral("/exams/a/1/config"));
    router.go(QStringLiteral("/listening/config"));
    // One hidden and one shown branch in a row: the second reset must not cancel the first.
    router.resetBranch(2);
    router.resetBranch(1);
    router.go(QStringLiteral("/home"));
    QVERIFY(!router.shell()->branch(2)->isBuilt());
    QCOMPARE(names(branchPages(router, 1)), QStringList{"listening"});

    // A branch never visited stays as it is.
    router.resetBranch(3);
    QVERIFY(!router.shell()->branch(3)->isBuilt());
}

void TestRouter::pageKeys()
{
    Router router(table());
    router.go(QStringLiteral("/listening/config?type=1"));
    RouterPage *config = branchPages(router, 1).at(1);
    // Attached after the page is built, so only later updates are counted.
    QSignalSpy propertiesChanged(config, &RouterPage::propertiesChanged);

    // Same route and path: same page, new properties.
    router.go(QStringLiteral("/listening/config?type=2"));
    // The default key leaves out the query, so the page with what the user has done on it stays
    // and only its properties change.
    QCOMPARE(branchPages(router, 1).at(1), config);
    QCOMPARE(config->properties().value("type"), QVariant(QStringLiteral("2")));
    QCOMPARE(propertiesChanged.count(), 1);

    // A key from the state: another attempt is another page, the same attempt the same page.
    router.go(QStringLiteral("/listening/result?type=1&attemptId=a"));
    RouterPage *first = branchPages(router, 1).at(1);
    // The prefix marks a key that came from the route's pageKey function.
    QCOMPARE(first->key(), QStringLiteral("key:listening-result-a"));
    router.go(QStringLiteral("/listening/result?type=2&attemptId=a"));
    // The type changed but the attempt did not, and with a key of its own the attempt alone
    // decides.
    QCOMPARE(branchPages(router, 1).at(1), first);
    router.go(QStringLiteral("/listening/result?type=1&attemptId=b"));
    QVERIFY(branchPages(router, 1).at(1) != first);
    QCOMPARE(branchPages(router, 1).at(0)->name(), QStringLiteral("listening"));

    // Another component under the same key is another page.
    RouterPage *loader = branchPages(router, 1).at(1);
    router.go(QStringLiteral("/listening/result?type=1&attemptId=b"), QStringLiteral("args"));
    // The key is the same for both, but a page can't change its component, so it has to be
    // rebuilt.
    QVERIFY(branchPages(router, 1).at(1) != loader);
    QCOMPARE(branchPages(router, 1).at(1)->component(), QStringLiteral("ResultArgsPage"));

    // Different path parameters make different default keys.
    router.go(QStringLiteral("/docs/1"));
    RouterPage *doc = router.pages().at(1);
    router.go(QStringLiteral("/docs/2/edit"));
    QCOMPARE(names(router.pages()), (QStringList{"docs", "doc", "docEdit"}));
    // The key of doc contains its docId, so document 2 does not take over the page of document 1,
    // though the route is the same.
    QVERIFY(router.pages().at(1) != doc);
}

void TestRouter::locationListeners()
{
    Router router(table());
    QList<RouterState> seen;
    QSignalSpy changes(&router, &Router::locationChanged);
    // The subscription must be kept: the listener is called only as long as this object, or the
    // one it was moved to, exists.
    auto subscription = router.addLocationListener([&](const RouterState &state) { seen << state; });

    router.go(QStringLiteral("/login"));
    router.go(QStringLiteral("/login")); // no change, no call
    router.push(QStringLiteral("/verify?token=t"));
    router.pop();
    router.go(QStringLiteral("/listening"));
    router.goBranch(0);

    QStringList locations;
    for (const RouterState &state : std::as_const(seen))
        locations << state.location;
    // Six navigations but five entries, because the repeated "/login" changed nothing. A pop and a
    // change of branch are reported like any other move.
    QCOMPARE(locations, (QStringList{"/login", "/verify?token=t", "/login", "/listening", "/home"}));
    QCOMPARE(seen.at(1).name, QStringLiteral("verify"));
    QCOMPARE(seen.at(1).queryParameter("token"), QStringLiteral("t"));
    QCOMPARE(changes.count(), 5);

    // Moving the subscription keeps it; cancelling ends it.
    LocationSubscription moved = std::move(subscription);
    router.go(QStringLiteral("/docs"));
    QCOMPARE(seen.size(), 6);
    moved.cancel();
    router.go(QStringLiteral("/login"));
    QCOMPARE(seen.size(), 6);
    {
        // The subscription ends with the block, without a call to cancel(), so the navigation
        // after it is not seen.
        auto scoped = router.addLocationListener([&](const RouterState &state) { seen << state; });
    }
    router.go(QStringLiteral("/docs"));
    QCOMPARE(seen.size(), 6);
}

void TestRouter::observers()
{
    auto observer = std::make_shared<RecordingObserver>();
    RouterConfig config = table();
    // Handed over in the configuration, before the router exists; added later, it would miss the
    // push of "start".
    config.observers.push_back(observer);
    Router router(std::move(config));

    router.go(QStringLiteral("/login"));
    router.push(QStringLiteral("/verify"));
    router.pop();
    router.go(QStringLiteral("/home"));
    // Pages inside the shell do not reach the root's observers.
    router.go(QStringLiteral("/listening/config"));
    router.push(QStringLiteral("/listening/config"));
    router.goBranch(0);
    router.go(QStringLiteral("/docs/1/edit"));

    // One page exchanged for one is a single replace. Leaving the shell for "/docs/1/edit" has no
    // such pair, so the shell is popped first and the three pages are then pushed from the bottom
    // up.
    QCOMPARE(observer->events,
        (QStringList{
            "push start over -",
            "replace start with login",
            "push verify over login",
            "pop verify to login",
            "replace login with <shell>",
            "pop <shell> to -",
            "push docs over -",
            "push doc over docs",
            "push docEdit over doc",
        }));
}

void TestRouter::rootNavigator()
{
    // Declared before the router, which keeps a pointer to it and clears its entry there when it
    // is destroyed.
    RootNavigator navigator(nullptr);
    QSignalSpy mountedChanged(&navigator, &RootNavigator::mountedChanged);
    auto config = table();
    config.navigator = &navigator;
    auto router = std::make_unique<Router>(std::move(config));

    QCOMPARE(navigator.router(), router.get());
    // Having a router is not the same as being mounted: only an attached view makes the navigator
    // ready to show something.
    QVERIFY(!navigator.isMounted());
    router->attachView();
    QVERIFY(navigator.isMounted());
    router->detachView();
    QVERIFY(!navigator.isMounted());
    QCOMPARE(mountedChanged.count(), 2);

    router.reset();
    // The navigator outlives its router here and must not keep a dangling pointer to it.
    QCOMPARE(navigator.router(), nullptr);
}

// Needs no GUI: a core application supplies the event loop that the timers, the waiting checks and
// the deferred deletions use.
QTEST_GUILESS_MAIN(TestRouter)
#include "tst_router.moc"
