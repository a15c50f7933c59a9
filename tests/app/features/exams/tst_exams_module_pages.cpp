// The pages of the exam catalogue's three sub-routes: every module key to its module's page with
// its arguments (writing and speaking view-only, their pages still placeholders), the query before
// the extra on the result routes, and the unknown-module page with its way back to the catalogue.

#include "core/localization/l10n/app_localizations.h"
#include "core/router/app_router.h"
#include "core/router/root_navigator.h"
#include "core/router/router.h"
#include "core/router/router_page.h"
#include "features/exams/utils/exams_module_pages.h"
#include "features/listening/domain/entities/listening_result_args.h"
#include "features/reading/domain/entities/reading_result_args.h"
#include "features/sprachbausteine/domain/entities/sprachbausteine_result_args.h"
#include "main/app_features.h"
#include "main/app_main.h"

#include "support/page_harness.h"

#include <QTest>

using namespace vesk;
using vesk::test::PageHarness;

namespace {

// Result arguments of Teil `teilId`: the routes tell them apart by type alone.
template <typename Args> QVariant resultArgs(const QString &teilId)
{
    // Only `type` is filled in and the other fields keep their defaults. The QVariant remembers
    // the C++ type of Args, and that is what the page choice has to tell apart.
    Args args;
    args.type = teilId;
    return QVariant::fromValue(args);
}

// The route table without its sign-in guard.
std::unique_ptr<Router> makeModulePagesRouter(const QString &initialLocation = QStringLiteral("/exams"))
{
    // The guard's answer is an optional redirect target. Returning std::nullopt for each state
    // means "no redirect", so the tests reach the exam pages without a signed-in user. The
    // co_return is what makes the lambda a coroutine.
    auto config = appRouterConfig(
        *appFeatures(), [](const RouterState &) -> QCoro::Task<std::optional<QString>> { co_return std::nullopt; });
    // The start is set on the finished configuration, before the router takes it over by move;
    // after that line the local `config` must not be read again.
    config.initialLocation = initialLocation;
    return std::make_unique<Router>(std::move(config));
}

// Looks through at most two levels. The last page of the router may be a shell that merely frames
// its branches, and then the visible page is the last one of the current branch. An empty router
// or an empty branch gives nullptr, which the two readers below accept.
RouterPage *topPage(const Router &router)
{
    if (router.pages().isEmpty())
        return nullptr;
    RouterPage *top = router.pages().last();
    if (top->shell()) {
        const auto &pages = top->shell()->currentBranch()->pages();
        return pages.isEmpty() ? nullptr : pages.last();
    }
    return top;
}

// The page the route names, also while the router shows the placeholder for it.
QString shownPageName(const RouterPage *page)
{
    if (!page)
        return QStringLiteral("<none>");
    // A route whose page is not built shows RoutePlaceholderPage, which keeps the intended name in
    // its "pageName" property. Reading it there lets a test row stay the same once the real page
    // replaces the placeholder.
    if (page->component() == QLatin1String("RoutePlaceholderPage"))
        return page->properties().value(QStringLiteral("pageName")).toString();
    return page->component();
}

QVariantMap shownArguments(const RouterPage *page)
{
    if (!page)
        return {};
    // The placeholder holds the page's arguments as one nested map, whereas a built page has them
    // directly among its properties. Both cases come out as the same kind of map here.
    if (page->component() == QLatin1String("RoutePlaceholderPage"))
        return page->properties().value(QStringLiteral("pageArguments")).toMap();
    return page->properties();
}

// Waits for the router to be idle, for up to 2000 ms, without looking at where it ended. The
// callers compare the page shown afterwards, so a redirect or a wrong route shows up there.
bool settleModulePages(Router &router)
{
    return test::waitFor([&] { return !router.isNavigating(); }, 2000);
}

// Fills in the query and the extra only. The state has no path parameters, so resultPages has to
// pass the path's Teil to the function under test as a separate argument.
RouterState stateWith(const QMap<QString, QString> &query, const QVariant &extra = {})
{
    RouterState state;
    state.queryParameters = query;
    state.extra = extra;
    return state;
}

const QVariantMap none;

} // namespace

class TestExamsModulePages : public QObject {
    Q_OBJECT
private:
    LanguageTranslators m_translators;

private Q_SLOTS:
    // Applied once for the whole class, as the tests here compare page names, arguments and
    // locations; German matters just for the page that is drawn and photographed.
    void initTestCase() { m_translators.apply(QStringLiteral("de")); }

    void configPages_data()
    {
        QTest::addColumn<QString>("module");
        QTest::addColumn<QString>("page");
        QTest::newRow("horen") << "horen"
                               << "ListeningConfigPage";
        QTest::newRow("lesen") << "lesen"
                               << "ReadingConfigPage";
        QTest::newRow("sprachbausteine") << "sprachbausteine"
                                         << "SprachbausteineConfigPage";
        QTest::newRow("schreiben") << "schreiben"
                                   << "WritingConfigPage";
        QTest::newRow("sprechen_teile") << "sprechen_teile"
                                        << "SpeakingConfigPage";
        // Module keys are matched exactly. "Horen" differs from "horen" by its capital alone and
        // still ends on the unknown-module page.
        QTest::newRow("capital Horen") << "Horen"
                                       << "UnknownExamsModulePage";
        // The speaking module's key is "sprechen_teile"; the shorter "sprechen" is not accepted as
        // an alias for it.
        QTest::newRow("sprechen (the tips' skill)") << "sprechen"
                                                    << "UnknownExamsModulePage";
        QTest::newRow("empty") << ""
                               << "UnknownExamsModulePage";
    }
    void configPages()
    {
        QFETCH(QString, module);
        QFETCH(QString, page);
        const PageChoice choice = examsConfigPageForModule(module, QStringLiteral("2"));
        QCOMPARE(choice.pageName, page);
        // The unknown-module page takes no arguments, so the Teil "2" passed in must be dropped.
        // For the known modules the map has to be exactly {teilId: "2"}, with nothing added.
        const QVariantMap arguments = page == unknownExamsModulePage ? QVariantMap() : QVariantMap{{"teilId", "2"}};
        QCOMPARE(choice.arguments, arguments);
    }

    void exercisePages_data()
    {
        QTest::addColumn<QString>("module");
        QTest::addColumn<bool>("timed");
        QTest::addColumn<QString>("page");
        QTest::addColumn<QVariantMap>("arguments");
        QTest::newRow("horen timed") << "horen" << true << "ListeningExercisePage"
                                     << QVariantMap{{"teilId", "3"}, {"timed", true}};
        QTest::newRow("lesen training") << "lesen" << false << "ReadingExercisePage"
                                        << QVariantMap{{"teilId", "3"}, {"timed", false}};
        QTest::newRow("sprachbausteine timed") << "sprachbausteine" << true << "SprachbausteineExercisePage"
                                               << QVariantMap{{"teilId", "3"}, {"timed", true}};
        // The row passes timed = true and expects false in the arguments: the request for a timed
        // run is overridden for writing, while listening, reading and gap text pass the flag on as
        // given.
        QTest::newRow("schreiben is view-only and never timed")
            << "schreiben" << true << "WritingExercisePage"
            << QVariantMap{{"teilId", "3"}, {"timed", false}, {"viewOnly", true}};
        // Speaking has no "timed" argument at all, not even a false one. The comparison covers the
        // whole map, so an additional key would fail the row.
        QTest::newRow("sprechen_teile is view-only")
            << "sprechen_teile" << true << "SpeakingExercisePage" << QVariantMap{{"teilId", "3"}, {"viewOnly", true}};
        QTest::newRow("capital Horen") << "Horen" << true << "UnknownExamsModulePage" << QVariantMap();
        QTest::newRow("empty") << "" << false << "UnknownExamsModulePage" << QVariantMap();
    }
    void exercisePages()
    {
        QFETCH(QString, module);
        QFETCH(bool, timed);
        QFETCH(QString, page);
        QFETCH(QVariantMap, arguments);
        const PageChoice choice = examsExercisePageForModule(module, QStringLiteral("3"), timed);
        QCOMPARE(choice.pageName, page);
        QCOMPARE(choice.arguments, arguments);
    }

    void resultPages_data()
    {
        QTest::addColumn<QString>("module");
        QTest::addColumn<QVariantMap>("query");
        QTest::addColumn<QVariant>("extra");
        QTest::addColumn<QString>("page");
        QTest::addColumn<QVariantMap>("arguments");
        // The three values carry the same Teil "1" and differ by their C++ type only. A choice
        // made by looking at the Teil could therefore not tell the listening arguments from the
        // reading ones.
        const QVariant listeningArgs = resultArgs<ListeningResultArgs>(QStringLiteral("1"));
        const QVariant readingArgs = resultArgs<ReadingResultArgs>(QStringLiteral("1"));
        const QVariant gapArgs = resultArgs<SprachbausteineResultArgs>(QStringLiteral("1"));
        // Shared by the three modules that load an attempt. The Teil "1" is the one passed as the
        // path's Teil in resultPages, and "exams" is the route the loader is to return to.
        const QVariantMap loaderArguments{{"teilId", "1"}, {"attemptId", "a9"}, {"returnRouteName", "exams"}};

        // Both sources are present: an attempt id in the query and fitting arguments in the extra.
        // The loader is expected, so the extra is consulted only when no attempt is named.
        QTest::newRow("horen: the attempt wins over the arguments")
            << "horen" << QVariantMap{{"attemptId", "a9"}} << listeningArgs << "ExamsListeningResultLoader"
            << loaderArguments;
        // The query says type 3 and the path says Teil 1; the loader gets "1". Writing and
        // speaking decide the other way round, as their rows further down show.
        QTest::newRow("horen: the attempt's Teil is the path's")
            << "horen" << QVariantMap{{"attemptId", "a9"}, {"type", "3"}} << QVariant() << "ExamsListeningResultLoader"
            << loaderArguments;
        QTest::newRow("horen: arguments") << "horen" << QVariantMap() << listeningArgs << "ListeningResultPage"
                                          << QVariantMap{{"args", listeningArgs}};
        // Reading arguments on the listening route do not fit ListeningResultPage. They are
        // treated like missing ones and lead to the unknown-module page instead of a result page
        // with the wrong type.
        QTest::newRow("horen: another module's arguments")
            << "horen" << QVariantMap() << readingArgs << "UnknownExamsModulePage" << QVariantMap();
        QTest::newRow("horen: nothing") << "horen" << QVariantMap() << QVariant() << "UnknownExamsModulePage"
                                        << QVariantMap();
        QTest::newRow("lesen: attempt") << "lesen" << QVariantMap{{"attemptId", "a9"}} << readingArgs
                                        << "ExamsReadingResultLoader" << loaderArguments;
        QTest::newRow("lesen: arguments")
            << "lesen" << QVariantMap() << readingArgs << "ReadingResultPage" << QVariantMap{{"args", readingArgs}};
        QTest::newRow("sprachbausteine: attempt") << "sprachbausteine" << QVariantMap{{"attemptId", "a9"}} << gapArgs
                                                  << "ExamsSprachbausteineResultLoader" << loaderArguments;
        QTest::newRow("sprachbausteine: arguments") << "sprachbausteine" << QVariantMap() << gapArgs
                                                    << "SprachbausteineResultPage" << QVariantMap{{"args", gapArgs}};
        // Here the query's "2" beats the path's "1". The path's Teil serves as the fallback when
        // the query has no type, as the next row shows.
        QTest::newRow("schreiben: the query's Teil wins")
            << "schreiben" << QVariantMap{{"type", "2"}, {"attemptId", "w1"}} << QVariant()
            << "WritingCorrectionResultPage" << QVariantMap{{"teilId", "2"}, {"attemptId", "w1"}, {"embedded", false}};
        // With no attempt in the query the key "attemptId" is still there, holding an empty
        // string. The page must cope with that value, which stands for "no particular attempt".
        QTest::newRow("schreiben: the path's Teil")
            << "schreiben" << QVariantMap() << QVariant() << "WritingCorrectionResultPage"
            << QVariantMap{{"teilId", "1"}, {"attemptId", ""}, {"embedded", false}};
        QTest::newRow("sprechen_teile: the query's Teil wins")
            << "sprechen_teile" << QVariantMap{{"type", "3"}} << QVariant() << "SpeakingEvaluationResultPage"
            << QVariantMap{{"teilId", "3"}};
        // The module is decided first: neither a valid attempt id nor valid listening arguments
        // make up for a key that does not match.
        QTest::newRow("capital Horen") << "Horen" << QVariantMap{{"attemptId", "a9"}} << listeningArgs
                                       << "UnknownExamsModulePage" << QVariantMap();
        QTest::newRow("empty") << "" << QVariantMap{{"attemptId", "a9"}} << QVariant() << "UnknownExamsModulePage"
                               << QVariantMap();
    }
    void resultPages()
    {
        QFETCH(QString, module);
        QFETCH(QVariantMap, query);
        QFETCH(QVariant, extra);
        QFETCH(QString, page);
        QFETCH(QVariantMap, arguments);
        QMap<QString, QString> parameters;
        // The data column holds a QVariantMap because that is easy to write in a row, while a
        // RouterState keeps its query as strings. Each value is converted here, as a query read
        // from a location is text too.
        for (auto it = query.cbegin(); it != query.cend(); ++it)
            parameters.insert(it.key(), it.value().toString());
        const PageChoice choice = examsResultPageForModule(module, stateWith(parameters, extra), QStringLiteral("1"));
        QCOMPARE(choice.pageName, page);
        QCOMPARE(choice.arguments, arguments);
    }

    // Through the app's route table: the page each location shows, built or still a placeholder,
    // and never an error.
    void routes_data()
    {
        QTest::addColumn<QString>("location");
        QTest::addColumn<QString>("page");
        QTest::addColumn<QVariantMap>("arguments");
        QTest::newRow("horen config") << "/exams/horen/2/config"
                                      << "ListeningConfigPage" << QVariantMap{{"teilId", "2"}};
        QTest::newRow("sprachbausteine exercise")
            << "/exams/sprachbausteine/2/exercise?timed=true"
            << "SprachbausteineExercisePage" << QVariantMap{{"teilId", "2"}, {"timed", true}};
        // The query's flag is compared exactly with "true"; "TRUE" counts as not timed and gives
        // no error.
        QTest::newRow("timed only when true")
            << "/exams/horen/1/exercise?timed=TRUE"
            << "ListeningExercisePage" << QVariantMap{{"teilId", "1"}, {"timed", false}};
        QTest::newRow("writing config (not built yet)") << "/exams/schreiben/1/config"
                                                        << "WritingConfigPage" << QVariantMap{{"teilId", "1"}};
        // The query asks for a timed run, but speaking is view-only. The row lists the arguments
        // it needs to see, Teil and viewOnly.
        QTest::newRow("speaking exercise (not built yet)")
            << "/exams/sprechen_teile/2/exercise?timed=true"
            << "SpeakingExercisePage" << QVariantMap{{"teilId", "2"}, {"viewOnly", true}};
        QTest::newRow("writing result of the query's Teil")
            << "/exams/schreiben/1/result?type=2"
            << "WritingCorrectionResultPage" << QVariantMap{{"teilId", "2"}, {"embedded", false}};
        QTest::newRow("speaking result") << "/exams/sprechen_teile/1/result"
                                         << "SpeakingEvaluationResultPage" << QVariantMap{{"teilId", "1"}};
        QTest::newRow("lesen result of an attempt")
            << "/exams/lesen/2/result?attemptId=r1"
            << "ExamsReadingResultLoader"
            << QVariantMap{{"teilId", "2"}, {"attemptId", "r1"}, {"returnRouteName", "exams"}};
        QTest::newRow("Horen config") << "/exams/Horen/1/config"
                                      << "UnknownExamsModulePage" << QVariantMap();
        QTest::newRow("Horen exercise") << "/exams/Horen/1/exercise"
                                        << "UnknownExamsModulePage" << QVariantMap();
        QTest::newRow("Horen result") << "/exams/Horen/1/result?attemptId=a1"
                                      << "UnknownExamsModulePage" << QVariantMap();
        // The location names a real module, yet there is neither an attempt to load nor an extra
        // to show, so no result page can be filled and the unknown-module page appears.
        QTest::newRow("horen result without attempt or arguments") << "/exams/horen/1/result"
                                                                   << "UnknownExamsModulePage" << QVariantMap();
    }
    void routes()
    {
        QFETCH(QString, location);
        QFETCH(QString, page);
        QFETCH(QVariantMap, arguments);
        auto router = makeModulePagesRouter();
        QVERIFY(settleModulePages(*router));
        // Unlike the three tests above, which call the choosing functions directly, this one takes
        // the whole way: the location is parsed, the route builder picks the page, and topPage
        // reads what the router holds. The first settle lets the initial navigation finish before
        // the second begins.
        router->go(location);
        QVERIFY(settleModulePages(*router));
        const RouterPage *shown = topPage(*router);
        QCOMPARE(shownPageName(shown), page);
        const QVariantMap got = shownArguments(shown);
        // Checks the listed arguments only, since a built page's properties can hold more than its
        // route passed. The key is looked for first because value() on a missing key gives an
        // invalid QVariant, which would make a poor failure message.
        for (auto it = arguments.cbegin(); it != arguments.cend(); ++it) {
            QVERIFY2(got.contains(it.key()), qPrintable(QStringLiteral("no argument ") + it.key()));
            QCOMPARE(got.value(it.key()), it.value());
        }
    }

    // The listening result route with an attempt and the arguments of a finished exercise: the
    // loader, on the module's own route as under "/exams".
    void listeningResultWithAttemptAndArguments_data()
    {
        // The two rows share the query and the extra and differ in the route alone. So the return
        // route must come from where the result was opened: "listening" on the module's own route,
        // "exams" inside the catalogue.
        QTest::addColumn<QString>("location");
        QTest::addColumn<QString>("backRoute");
        QTest::newRow("own route") << "/listening/result?type=1&attemptId=a1"
                                   << "listening";
        QTest::newRow("exams") << "/exams/horen/1/result?type=1&attemptId=a1"
                               << "exams";
    }
    void listeningResultWithAttemptAndArguments()
    {
        QFETCH(QString, location);
        QFETCH(QString, backRoute);
        auto router = makeModulePagesRouter();
        QVERIFY(settleModulePages(*router));
        // The second argument of go() travels as the state's extra. It holds valid listening
        // arguments, so the loader shown below proves that the attempt id took precedence on the
        // route table too.
        router->go(location, resultArgs<ListeningResultArgs>(QStringLiteral("1")));
        QVERIFY(settleModulePages(*router));
        const RouterPage *shown = topPage(*router);
        QCOMPARE(shownPageName(shown), QStringLiteral("ExamsListeningResultLoader"));
        QCOMPARE(shownArguments(shown).value(QStringLiteral("returnRouteName")).toString(), backRoute);
    }

    // The placeholder page on screen: a single back arrow, no text, leading to the catalogue.
    void unknownModulePageLeadsToTheCatalogue_data()
    {
        QTest::addColumn<QString>("location");
        QTest::newRow("config") << "/exams/Horen/1/config";
        QTest::newRow("exercise") << "/exams/Horen/2/exercise?timed=true";
        QTest::newRow("result") << "/exams/Horen/1/result?attemptId=a1";
    }
    void unknownModulePageLeadsToTheCatalogue()
    {
        QFETCH(QString, location);
        // The router is declared before the harness, so it is destroyed after the page whose
        // RouterView points to it. The view gets a bare pointer, and ownership stays with this
        // unique_ptr.
        auto router = makeModulePagesRouter(QStringLiteral("/home"));
        PageHarness page({QSize(500, 800), {}});
        QVERIFY2(page.loadInline("import QtQuick\nimport Vesk\nRouterView { anchors.fill: parent }",
                     {{"router", QVariant::fromValue(router.get())}}),
            qPrintable(page.errors()));
        QVERIFY(settleModulePages(*router));
        // The start at "/home" lies outside the catalogue. Arriving at "/exams" after the click is
        // therefore the work of the back button and not a return to the page shown before.
        router->go(location);
        QVERIFY(settleModulePages(*router));
        QVERIFY(page.waitForItem(QStringLiteral("unknownExamsModulePage")));
        // The rows lead to the same page under one screenshot name, so a single row takes the
        // picture.
        if (QTest::currentDataTag() == QLatin1String("config"))
            page.screenshot(QStringLiteral("exams_unknown_module_500"));
        QVERIFY(page.click(QStringLiteral("unknownExamsModuleBack")));
        // The click only starts the navigation; the macro keeps checking the location until it
        // matches or time runs out.
        QTRY_COMPARE(router->currentLocation(), QStringLiteral("/exams"));
    }
};

QTEST_MAIN(TestExamsModulePages)
#include "tst_exams_module_pages.moc"
