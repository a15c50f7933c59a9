// The way out of a module's result page: inside "/exams" Retry opens the catalogue's exercise and
// Leave the catalogue; elsewhere the module's own exercise route, and the module's hub when there
// is nothing to go back to (going back is the result pages' test: a pop completes in a view).

#include "core/router/router.h"
#include "features/exams/utils/module_result_navigation.h"

#include <QTest>

using namespace vesk;

namespace {

// Builds one route whose page name is derived from its route name, so "home" gets "homePage".
// Children are taken by value and moved in, which lets the calls below nest a whole subtree in one
// expression.
RouteDefinition routeModuleResultNavigation(
    const QString &path, const QString &name, std::vector<RouteDefinition> children = {})
{
    RouteDefinition definition;
    definition.path = path;
    definition.name = name;
    definition.page = name + QStringLiteral("Page");
    definition.children = std::move(children);
    return definition;
}

// Three shell branches stand in for the app's routes: a plain start page, the catalogue with its
// parameterised children, and one module with fixed ones. Child paths are relative to their
// parent, so "/exams/horen/2/result" matches ":module/:teilId/result" with module "horen" and
// teilId "2".
std::unique_ptr<Router> makeModuleResultNavigationRouter(const QString &start)
{
    RouterConfig config;
    config.initialLocation = start;
    ShellRoute shell;
    shell.branches.push_back({{}, {routeModuleResultNavigation(QStringLiteral("/home"), QStringLiteral("home"))}});
    shell.branches.push_back({{},
        {routeModuleResultNavigation(QStringLiteral("/exams"), QStringLiteral("exams"),
            {routeModuleResultNavigation(
                 QStringLiteral(":module/:teilId/exercise"), QStringLiteral("examsModuleExercise")),
                routeModuleResultNavigation(
                    QStringLiteral(":module/:teilId/result"), QStringLiteral("examsModuleResult"))})}});
    shell.branches.push_back({{},
        {routeModuleResultNavigation(QStringLiteral("/listening"), QStringLiteral("listening"),
            {routeModuleResultNavigation(QStringLiteral("exercise"), QStringLiteral("listeningExercise")),
                routeModuleResultNavigation(QStringLiteral("result"), QStringLiteral("listeningResult"))})}});
    config.routes.emplace_back(std::move(shell));
    auto router = std::make_unique<Router>(std::move(config));
    // The start location is reached asynchronously. Returning earlier would let a test act while
    // the first navigation is still running, so a start that never settles aborts the whole run.
    if (!test::waitFor([&] { return router->currentLocation() == start && !router->isNavigating(); }))
        qFatal("the router did not reach %s", qPrintable(start));
    return router;
}

} // namespace

class TestModuleResultNavigation : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void leadsOut_data()
    {
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("hub");
        QTest::addColumn<QString>("location");
        // The same route name and Teil are passed to retry in both retry rows; only the start
        // location differs, and under "/exams" it must win over the name "listeningExercise".
        QTest::newRow("retry under /exams") << "/exams/horen/2/result"
                                            << "retry timed"
                                            << "listening"
                                            << "/exams/horen/2/exercise?timed=true";
        QTest::newRow("leave under /exams: the catalogue") << "/exams/horen/2/result"
                                                           << "leave"
                                                           << "listening"
                                                           << "/exams";
        // Here the Teil travels as the query value type=2 instead of a path segment. The location
        // is compared as a string, so the order of the query parameters counts too.
        QTest::newRow("retry on the module's routes") << "/listening/result"
                                                      << "retry"
                                                      << "listening"
                                                      << "/listening/exercise?timed=false&type=2";
        // The router starts on "/home" and nothing is pushed, so leave has no page to return to.
        QTest::newRow("leave with nothing behind: the hub") << "/home"
                                                            << "leave"
                                                            << "listening"
                                                            << "/listening";
    }
    void leadsOut()
    {
        QFETCH(QString, start);
        QFETCH(QString, action);
        QFETCH(QString, hub);
        QFETCH(QString, location);
        auto router = makeModuleResultNavigationRouter(start);
        // The action's prefix picks the call and its suffix the timed flag: "retry timed" passes
        // true, plain "retry" false. The hub, a route name and not a path, is read only by leave.
        if (action.startsWith(QLatin1String("retry"))) {
            ModuleResultNavigation::retry(router.get(), QStringLiteral("listeningExercise"), QStringLiteral("2"),
                action.endsWith(QLatin1String("timed")));
        } else {
            ModuleResultNavigation::leave(router.get(), hub);
        }
        // Polls, because the navigation may complete only after the call has returned.
        QTRY_COMPARE(router->currentLocation(), location);
    }
};

// No page is loaded here, only locations are checked, so an event loop without a GUI is enough.
QTEST_GUILESS_MAIN(TestModuleResultNavigation)
#include "tst_module_result_navigation.moc"
