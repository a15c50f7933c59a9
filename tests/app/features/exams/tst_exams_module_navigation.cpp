// How module pages find their way inside "/exams": whether they run there, and the result,
// exercise and catalogue routes they open, on a router with the catalogue's routes.

#include "core/router/router.h"
#include "features/exams/utils/exams_module_navigation.h"

#include <QTest>

using namespace vesk;

namespace {

// The page name is derived from the route name, so "exams" yields the page "examsPage". Children
// come by value and are moved into the definition, which lets the nested braces below build the
// tree from its leaves upwards.
RouteDefinition route(const QString &path, const QString &name, std::vector<RouteDefinition> children = {})
{
    RouteDefinition definition;
    definition.path = path;
    definition.name = name;
    definition.page = name + QStringLiteral("Page");
    definition.children = std::move(children);
    return definition;
}

// Hands the router back only once it stands at `start` with no navigation running, so a test can
// read its state or navigate at once. The start must match one of the routes built here, otherwise
// the wait runs out and the process ends.
std::unique_ptr<Router> makeModuleNavigationRouter(const QString &start)
{
    RouterConfig config;
    config.initialLocation = start;
    ShellRoute shell;
    shell.branches.push_back({{}, {route(QStringLiteral("/home"), QStringLiteral("home"))}});
    // The child paths are relative to "/exams" and carry two parameters: "/exams/lesen/1/config"
    // matches the first child with module "lesen" and teilId "1". Config, exercise and result are
    // siblings, so a stack such as exams, config, result can arise only by pushing.
    shell.branches.push_back({{},
        {route(QStringLiteral("/exams"), QStringLiteral("exams"),
            {route(QStringLiteral(":module/:teilId/config"), QStringLiteral("examsModuleConfig")),
                route(QStringLiteral(":module/:teilId/exercise"), QStringLiteral("examsModuleExercise")),
                route(QStringLiteral(":module/:teilId/result"), QStringLiteral("examsModuleResult"))})}});
    // These two branches sit close to "/exams" by spelling alone. A bare prefix comparison would
    // count "/examsx" as part of it, and the rows of knowsWhereItRuns rely on both being real,
    // reachable locations.
    shell.branches.push_back({{}, {route(QStringLiteral("/exam-day"), QStringLiteral("examDay"))}});
    shell.branches.push_back({{}, {route(QStringLiteral("/examsx"), QStringLiteral("examsx"))}});
    shell.branches.push_back({{},
        {route(QStringLiteral("/listening"), QStringLiteral("listening"),
            {route(QStringLiteral("exercise"), QStringLiteral("listeningExercise"))})}});
    config.routes.emplace_back(std::move(shell));
    auto router = std::make_unique<Router>(std::move(config));
    // QVERIFY cannot be used here, because it expands to a plain `return;` and this function
    // returns a value. qFatal stops the run instead of handing out a router at the wrong place.
    if (!test::waitFor([&] { return router->currentLocation() == start && !router->isNavigating(); }))
        qFatal("the router did not reach %s", qPrintable(start));
    return router;
}

// The route names of the current branch's stack, bottom first.
QStringList stackOf(const Router &router)
{
    QStringList names;
    // Without a shell the list is empty, which then fails the comparison with the expected names
    // instead of dereferencing null.
    if (!router.shell())
        return names;
    for (const RouterPage *page : router.shell()->branch(router.shell()->currentIndex())->pages())
        names << page->state().name;
    return names;
}

// Location and idle state are tested together: a matching location alone could be seen while the
// navigation is still running, and the stack read next might not be final. On a timeout the result
// is false, and callers print the actual location.
bool settled(const Router &router, const QString &location)
{
    return test::waitFor([&] { return router.currentLocation() == location && !router.isNavigating(); });
}

} // namespace

class TestExamsModuleNavigation : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void knowsWhereItRuns_data()
    {
        QTest::addColumn<QString>("location");
        QTest::addColumn<bool>("underExams");
        QTest::addColumn<QString>("module");
        QTest::addColumn<QString>("teilId");
        QTest::newRow("/exams") << "/exams" << true << ""
                                << "";
        QTest::newRow("a config under /exams") << "/exams/lesen/1/config" << true << "lesen"
                                               << "1";
        QTest::newRow("/examsx") << "/examsx" << false << ""
                                 << "";
        QTest::newRow("/exam-day") << "/exam-day" << false << ""
                                   << "";
        QTest::newRow("/home") << "/home" << false << ""
                               << "";
        // This location carries a query and has a child route beneath its module, yet it has
        // neither a module nor a teilId parameter, so both lookups must come back empty.
        QTest::newRow("a module route") << "/listening/exercise?type=2" << false << ""
                                        << "";
    }
    void knowsWhereItRuns()
    {
        QFETCH(QString, location);
        QFETCH(bool, underExams);
        QFETCH(QString, module);
        QFETCH(QString, teilId);
        const auto router = makeModuleNavigationRouter(location);
        QCOMPARE(ExamsModuleNavigation::isUnderExams(router.get()), underExams);
        QCOMPARE(ExamsModuleNavigation::moduleIdOf(router.get()), module);
        QCOMPARE(ExamsModuleNavigation::teilIdOf(router.get()), teilId);
        // The second argument is a fallback for a missing path parameter only: on "/home" the
        // answer is "9", on "/exams/lesen/1/config" it stays "1".
        QCOMPARE(ExamsModuleNavigation::teilIdOf(router.get(), QStringLiteral("9")), teilId.isEmpty() ? "9" : teilId);
    }

    void withoutARouterNothingIsUnderExams()
    {
        QVERIFY(!ExamsModuleNavigation::isUnderExams(nullptr));
        QCOMPARE(ExamsModuleNavigation::teilIdOf(nullptr, QStringLiteral("3")), QStringLiteral("3"));
        ExamsModuleNavigation::goToCatalog(nullptr); // does nothing, fails nothing
    }

    void opensTheResult_data()
    {
        QTest::addColumn<QString>("start");
        QTest::addColumn<QVariantMap>("query");
        QTest::addColumn<QString>("moduleId"); // "-": not given
        QTest::addColumn<QString>("teilId"); // "-": not given
        QTest::addColumn<bool>("replace");
        QTest::addColumn<QString>("location");
        QTest::addColumn<QStringList>("stack");
        // The start stack is exams, examsModuleExercise. Replacing swaps the top entry, so going
        // back from the result leads to the catalogue and not into the exercise already submitted.
        QTest::newRow("after a submit: replaces the exercise")
            << "/exams/horen/2/exercise" << QVariantMap{{"attemptId", "a1"}} << "-"
            << "-" << true << "/exams/horen/2/result?attemptId=a1" << QStringList{"exams", "examsModuleResult"};
        // "type" is written first here but comes second in the location: a QVariantMap keeps its
        // keys sorted, so attemptId precedes type whatever the order of insertion.
        QTest::newRow("a history entry: pushed")
            << "/exams/lesen/3/config" << QVariantMap{{"type", "3"}, {"attemptId", "a7"}} << "-"
            << "-" << false << "/exams/lesen/3/result?attemptId=a7&type=3"
            << QStringList{"exams", "examsModuleConfig", "examsModuleResult"};
        // "/exams" itself has no module or Teil in its path, so both must be given. The result is
        // pushed straight onto the catalogue, with no configuration page between them.
        QTest::newRow("the writing notice, from anywhere in /exams")
            << "/exams" << QVariantMap{{"type", "1"}, {"attemptId", "w1"}} << "schreiben"
            << "1" << false << "/exams/schreiben/1/result?attemptId=w1&type=1"
            << QStringList{"exams", "examsModuleResult"};
    }
    void opensTheResult()
    {
        QFETCH(QString, start);
        QFETCH(QVariantMap, query);
        QFETCH(QString, moduleId);
        QFETCH(QString, teilId);
        QFETCH(bool, replace);
        QFETCH(QString, location);
        QFETCH(QStringList, stack);
        const auto router = makeModuleNavigationRouter(start);
        // A QString column cannot hold "no value", so "-" stands for it and becomes std::nullopt.
        // An empty string would remain a given, empty argument.
        const auto given = [](const QString &value) {
            return value == QLatin1String("-") ? std::nullopt : std::optional<QString>(value);
        };
        ExamsModuleNavigation::openResult(router.get(), query, given(moduleId), given(teilId), {}, replace);
        QVERIFY2(settled(*router, location), qPrintable(router->currentLocation()));
        QCOMPARE(stackOf(*router), stack);
    }

    void pushesTheExercise_data()
    {
        QTest::addColumn<QString>("start");
        QTest::addColumn<bool>("timed");
        QTest::addColumn<QString>("expected");
        QTest::newRow("timed") << "/exams/lesen/3/config" << true << "/exams/lesen/3/exercise?timed=true";
        QTest::newRow("training") << "/exams/horen/1/config" << false << "/exams/horen/1/exercise?timed=false";
    }
    void pushesTheExercise()
    {
        QFETCH(QString, start);
        QFETCH(bool, timed);
        QFETCH(QString, expected);
        const auto router = makeModuleNavigationRouter(start);
        // "9" is the fallback Teil. Both rows expect the Teil of the path, 3 or 1, so a "9" in the
        // location would mean that the fallback had wrongly won.
        ExamsModuleNavigation::pushExercise(router.get(), timed, QStringLiteral("9"));
        QVERIFY2(settled(*router, expected), qPrintable(router->currentLocation()));
        // The extra parentheses keep the commas inside the braces from being read as further macro
        // arguments.
        QCOMPARE(stackOf(*router), (QStringList{"exams", "examsModuleConfig", "examsModuleExercise"}));
    }

    void goesBackToTheCatalog()
    {
        const auto router = makeModuleNavigationRouter(QStringLiteral("/exams/lesen/3/config"));
        ExamsModuleNavigation::goToCatalog(router.get());
        QVERIFY(settled(*router, QStringLiteral("/exams")));
        // The stack holds the catalogue alone: the configuration page has been removed, not merely
        // covered by a second catalogue page.
        QCOMPARE(stackOf(*router), QStringList{QStringLiteral("exams")});
    }

    void viewOnlyModules_data()
    {
        QTest::addColumn<QString>("module");
        QTest::addColumn<bool>("viewOnly");
        QTest::newRow("schreiben") << "schreiben" << true;
        QTest::newRow("sprechen_teile") << "sprechen_teile" << true;
        QTest::newRow("horen") << "horen" << false;
        QTest::newRow("lesen") << "lesen" << false;
        QTest::newRow("sprachbausteine") << "sprachbausteine" << false;
        // The lookup is case-sensitive: "schreiben" is view-only, while "Schreiben" counts as an
        // unknown key and gives false, as the empty key does.
        QTest::newRow("Schreiben: keys are exact") << "Schreiben" << false;
        QTest::newRow("empty") << "" << false;
    }
    void viewOnlyModules()
    {
        QFETCH(QString, module);
        QFETCH(bool, viewOnly);
        QCOMPARE(ExamsComposeRules::isViewOnly(module), viewOnly);
    }
};

QTEST_MAIN(TestExamsModuleNavigation)
#include "tst_exams_module_navigation.moc"
