// The application's route table, as the features register it: every route name to its location,
// page and arguments, the result-route rules, page keys, redirect routes and branch stacks.

#include "core/router/app_router.h"
#include "core/router/root_navigator.h"
#include "core/router/router_page.h"
#include "core/router/vk_router_guards.h"
#include "features/listening/domain/entities/listening_result_args.h"
#include "features/reading/domain/entities/reading_result_args.h"
#include "main/app_features.h"
#include "main/app_main.h"

#include <QSignalSpy>
#include <QTest>

using namespace vesk;

namespace {

// The table alone: of the guard only the move of the old exam-day paths, which the table relies
// on (the sign-in rules have tests of their own).
std::unique_ptr<Router> makeRouter()
{
    // Every call builds a fresh router with its own stacks, so no test sees pages left by another.
    return std::make_unique<Router>(
        appRouterConfig(*appFeatures(), [](const RouterState &state) -> QCoro::Task<std::optional<QString>> {
            // The guard is handed the path alone, without query or arguments. An empty optional
            // lets the location through; a value sends the router there instead.
            co_return VkRouterGuards::examDayRedirect(state.path);
        }));
}

// Fills in the type and leaves the rest at its defaults. The type is what
// resultRoutesReadTheQueryFirst() later finds in the page key, "listening-result-extra-3" for "3".
ListeningResultArgs listeningArgs(const QString &type)
{
    ListeningResultArgs args;
    args.type = type;
    return args;
}

// The page on screen: the top of the current branch inside the shell, else of the root stack.
RouterPage *topPage(const Router &router)
{
    // With an empty root stack, last() would be out of bounds. The null result is handled by
    // shownPageName() and shownArguments().
    if (router.pages().isEmpty())
        return nullptr;
    // The shell is itself one page of the root stack. Its branch counts only while the shell is
    // last there; a top route above it is returned as it stands.
    RouterPage *top = router.pages().last();
    if (top->shell()) {
        const auto &pages = top->shell()->currentBranch()->pages();
        return pages.isEmpty() ? nullptr : pages.last();
    }
    return top;
}

// Gives the name the rows are written with, in one form for placeholders, error pages and real
// components, so that a row needn't know which of them its route yields.
QString shownPageName(const RouterPage *page)
{
    if (!page)
        return QStringLiteral("<none>");
    // All placeholders share one component, so the component can't tell two routes apart. The page
    // the route asked for travels in the "pageName" property.
    if (page->component() == QLatin1String("RoutePlaceholderPage"))
        return page->properties().value(QStringLiteral("pageName")).toString();
    // Only the end is compared, because the component is a file path here and its leading part
    // doesn't matter to the test.
    if (page->component().endsWith(QLatin1String("RouterErrorPage.qml")))
        return QStringLiteral("<error>");
    return page->component();
}

// The counterpart of shownPageName(): a placeholder carries the route's arguments one level down,
// under "pageArguments", while any other component gets them directly as its properties.
QVariantMap shownArguments(const RouterPage *page)
{
    if (!page)
        return {};
    if (page->component() == QLatin1String("RoutePlaceholderPage"))
        return page->properties().value(QStringLiteral("pageArguments")).toMap();
    return page->properties();
}

// The guard is a coroutine, so a navigation may still be open when go() returns. Call this after
// each navigation and check its result before reading pages or locations, or the old page may be
// examined.
bool settle(Router &router)
{
    return test::waitFor([&] { return !router.isNavigating(); }, 2000);
}

} // namespace

// Qt Test runs each private slot as a test and feeds a slot from the one of the same name ending
// in "_data", once per row. The slots share no members, so their order doesn't matter.
class TestAppRouter : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // There is no go() here: the router starts its first navigation, to "/", by itself, and the
    // test only waits for it.
    void startsAtOnboarding()
    {
        auto router = makeRouter();
        QVERIFY(settle(*router));
        QCOMPARE(router->currentLocation(), QStringLiteral("/"));
        QCOMPARE(shownPageName(topPage(*router)), QStringLiteral("OnboardingPage"));
    }

    // Each row gives a location to open and what must be on screen afterwards. The arguments need
    // only list the keys of interest, and a branch of -1 means that no shell may be present. Other
    // numbers are positions in the shell, so reordering the branches changes these rows.
    void routes_data()
    {
        QTest::addColumn<QString>("location");
        QTest::addColumn<QString>("finalPath");
        QTest::addColumn<QString>("routeName");
        QTest::addColumn<QString>("pageName");
        QTest::addColumn<QVariantMap>("arguments");
        QTest::addColumn<int>("branch");

        // An invalid QVariant, for an argument that is passed without a value. It differs both
        // from an argument that is not passed at all and from one that is an empty string.
        const QVariant none;
        QTest::newRow("login") << "/login"
                               << "/login"
                               << "login"
                               << "LoginPage" << QVariantMap() << -1;
        QTest::newRow("intro") << "/app-intro"
                               << "/app-intro"
                               << "appPurposeOnboarding"
                               << "AppPurposeOnboardingPage" << QVariantMap() << -1;
        // Here an absent query value must reach the page as an invalid value. The listening config
        // row below expects an empty string in the same situation, so the two kinds of route can't
        // be treated alike.
        QTest::newRow("verify without token") << "/verify-email"
                                              << "/verify-email"
                                              << "verifyEmail"
                                              << "VerifyEmailPage" << QVariantMap{{"token", none}} << -1;
        QTest::newRow("verify with token") << "/verify-email?token=t1"
                                           << "/verify-email"
                                           << "verifyEmail"
                                           << "VerifyEmailPage" << QVariantMap{{"token", "t1"}} << -1;
        QTest::newRow("home") << "/home"
                              << "/home"
                              << "home"
                              << "HomePage" << QVariantMap() << 0;
        QTest::newRow("listening config") << "/listening/config?type=2"
                                          << "/listening/config"
                                          << "listeningConfig"
                                          << "ListeningConfigPage" << QVariantMap{{"teilId", "2"}} << 1;
        QTest::newRow("listening config without type") << "/listening/config"
                                                       << "/listening/config"
                                                       << "listeningConfig"
                                                       << "ListeningConfigPage" << QVariantMap{{"teilId", ""}} << 1;
        // The flag is compared case-sensitively: "TRUE" gives false, as a missing flag does, and
        // only "true" turns timing on.
        QTest::newRow("timed only for exact true")
            << "/listening/exercise?type=1&timed=TRUE"
            << "/listening/exercise"
            << "listeningExercise"
            << "ListeningExercisePage" << QVariantMap{{"teilId", "1"}, {"timed", false}} << 1;
        QTest::newRow("timed") << "/reading/exercise?type=3&timed=true"
                               << "/reading/exercise"
                               << "readingExercise"
                               << "ReadingExercisePage" << QVariantMap{{"teilId", "3"}, {"timed", true}} << 4;
        QTest::newRow("speaking exercise")
            << "/speaking/exercise?type=2"
            << "/speaking/exercise"
            << "speakingExercise"
            << "SpeakingExercisePage" << QVariantMap{{"teilId", "2"}, {"viewOnly", false}} << 2;
        QTest::newRow("peer join keeps an absent room") << "/speaking-peer/join"
                                                        << "/speaking-peer/join"
                                                        << "speakingPeerJoin"
                                                        << "SpeakingPeerJoinPage" << QVariantMap{{"roomId", none}} << 3;
        // The query names and the argument names differ: code=AB12 arrives as roomId. Absent
        // sessionId and partnerNameKey are still passed, without a value, and fromLobby becomes a
        // bool.
        QTest::newRow("call query") << "/speaking-peer/call?code=AB12&role=host&fromLobby=true&partnerName=Lea"
                                    << "/speaking-peer/call"
                                    << "speakingPeerCall"
                                    << "SpeakingPeerCallPage"
                                    << QVariantMap{{"sessionId", none}, {"roomId", "AB12"}, {"partnerNameKey", none},
                                           {"partnerName", "Lea"}, {"role", "host"}, {"fromLobby", true}}
                                    << 3;
        // Both roomId=R1 and code=C1 are present and R1 must win. HOST is not the exact text
        // "host", so the role falls back to "guest", and the missing fromLobby reads as false.
        QTest::newRow("call room id wins over code, unknown role is guest")
            << "/speaking-peer/call?roomId=R1&code=C1&role=HOST&sessionId=s"
            << "/speaking-peer/call"
            << "speakingPeerCall"
            << "SpeakingPeerCallPage"
            << QVariantMap{{"sessionId", "s"}, {"roomId", "R1"}, {"role", "guest"}, {"fromLobby", false}} << 3;
        QTest::newRow("writing correction")
            << "/writing/correction-result?type=1"
            << "/writing/correction-result"
            << "writingCorrectionResult"
            << "WritingCorrectionResultPage" << QVariantMap{{"teilId", "1"}, {"attemptId", ""}, {"embedded", false}}
            << 5;
        QTest::newRow("settings profile") << "/reglages/profile"
                                          << "/reglages/profile"
                                          << "settingsProfile"
                                          << "ProfileEditPage" << QVariantMap() << 7;
        // The module in the path picks the page: "lesen" shows the same ReadingExercisePage as
        // /reading/exercise does. The 2 comes from the path here and not from a type in the query,
        // and the page opens in branch 8 instead of 4.
        QTest::newRow("exams module exercise")
            << "/exams/lesen/2/exercise?timed=true"
            << "/exams/lesen/2/exercise"
            << "examsModuleExercise"
            << "ReadingExercisePage" << QVariantMap{{"teilId", "2"}, {"timed", true}} << 8;
        // It is the guard given in makeRouter() that moves this location. The final path is
        // compared without its query, so the row says nothing about x=1.
        QTest::newRow("old exam-day path is rewritten") << "/exams/day?x=1"
                                                        << "/exam-day"
                                                        << "examDay"
                                                        << "ExamDayPage" << QVariantMap() << 9;
        QTest::newRow("exam-day block") << "/exam-day/attempt/a1/block/HOEREN"
                                        << "/exam-day/attempt/a1/block/HOEREN"
                                        << "examDayBlock"
                                        << "ExamDayBlockPage" << QVariantMap{{"attemptId", "a1"}, {"block", "HOEREN"}}
                                        << 9;
        // The path and the route name stay those of the block route and only the page changes. An
        // unknown block is therefore settled when the page is chosen, not by a redirect.
        QTest::newRow("unknown block shows the hub") << "/exam-day/attempt/a1/block/MUSIK"
                                                     << "/exam-day/attempt/a1/block/MUSIK"
                                                     << "examDayBlock"
                                                     << "ExamDayPage" << QVariantMap() << 9;
        QTest::newRow("exam-day result") << "/exam-day/attempt/a1/result"
                                         << "/exam-day/attempt/a1/result"
                                         << "examDayResult"
                                         << "ExamDayResultPage" << QVariantMap{{"attemptId", "a1"}} << 9;
        // A redirect leaves no trace of the old location: path, route name and page are all those
        // of the target.
        QTest::newRow("sivra redirect") << "/speaking/sivra-live"
                                        << "/sivra"
                                        << "speakingSivraLive"
                                        << "SpeakingSivraLivePage" << QVariantMap() << 10;
        QTest::newRow("mock exams redirect") << "/mock-exams"
                                             << "/exams"
                                             << "exams"
                                             << "ExamsPage" << QVariantMap() << 8;
        QTest::newRow("ueben") << "/ueben"
                               << "/ueben"
                               << "ueben"
                               << "UebenHubPage" << QVariantMap() << 11;
        // teilNumber is expected as a number, whereas teilId in the exercise rows is text.
        QTest::newRow("tip with a number")
            << "/prep-tips/lesen/2"
            << "/prep-tips/lesen/2"
            << "prepTips"
            << "PrepTipDetailPage" << QVariantMap{{"skill", "lesen"}, {"teilNumber", 2}} << 12;
        // A segment that is no number still matches the route and reaches the page as 0; it does
        // not lead to the error page.
        QTest::newRow("tip Teil x gives 0")
            << "/prep-tips/lesen/x"
            << "/prep-tips/lesen/x"
            << "prepTips"
            << "PrepTipDetailPage" << QVariantMap{{"skill", "lesen"}, {"teilNumber", 0}} << 12;
        // The path must be split before it is decoded. "e%2F1" then stays one segment and gives
        // the entry "e/1"; decoded first, it would become two segments and miss the route.
        QTest::newRow("vocab entry") << "/vocab/entry/e%2F1"
                                     << "/vocab/entry/e%2F1"
                                     << "vocabEntry"
                                     << "VocabEntryPage" << QVariantMap{{"entryId", "e/1"}} << 13;
        QTest::newRow("vocab quiz without pos") << "/vocab/quiz"
                                                << "/vocab/quiz"
                                                << "vocabQuiz"
                                                << "VocabQuizPage" << QVariantMap{{"pos", none}} << 13;
        // Without arguments there is no result to show, so the route yields a page that only knows
        // which route to return to.
        QTest::newRow("vocab quiz result without args")
            << "/vocab/quiz/result"
            << "/vocab/quiz/result"
            << "vocabQuizResult"
            << "RouteBareReturnPage" << QVariantMap{{"targetRouteName", "vocabHome"}} << 13;
        QTest::newRow("qcm level defaults to 1") << "/grammar-daily/qcm/config"
                                                 << "/grammar-daily/qcm/config"
                                                 << "grammarQcmConfig"
                                                 << "GrammarQcmConfigPage" << QVariantMap{{"level", "1"}} << 13;
        QTest::newRow("qcm exercise") << "/grammar-daily/qcm/exercise?level=3&timed=true"
                                      << "/grammar-daily/qcm/exercise"
                                      << "grammarQcmExercise"
                                      << "GrammarQcmExercisePage" << QVariantMap{{"level", "3"}, {"timed", true}} << 13;
        // Unlike the quiz result above, this route shows its own page even without arguments or an
        // attempt, and passes both on without a value.
        QTest::newRow("grammar result without args")
            << "/grammar-daily/result?level=2"
            << "/grammar-daily/result"
            << "grammarDailyResult"
            << "GrammarDailyResultPage" << QVariantMap{{"args", none}, {"attemptId", none}, {"level", "2"}} << 13;
        // The type alone is not enough to load a result. Only with an attemptId, as in the next
        // row, does the loader appear.
        QTest::newRow("listening result without query")
            << "/listening/result?type=1"
            << "/listening/result"
            << "listeningResult"
            << "RouteBareReturnPage" << QVariantMap{{"targetRouteName", "listening"}} << 1;
        QTest::newRow("listening result by query")
            << "/listening/result?type=1&attemptId=a7"
            << "/listening/result"
            << "listeningResult"
            << "ExamsListeningResultLoader"
            << QVariantMap{{"teilId", "1"}, {"attemptId", "a7"}, {"returnRouteName", "listening"}} << 1;
        QTest::newRow("reading result by query")
            << "/reading/result?type=2&attemptId=r1"
            << "/reading/result"
            << "readingResult"
            << "ExamsReadingResultLoader"
            << QVariantMap{{"teilId", "2"}, {"attemptId", "r1"}, {"returnRouteName", "reading"}} << 4;
        QTest::newRow("sprachbausteine result bare")
            << "/sprachbausteine/result"
            << "/sprachbausteine/result"
            << "sprachbausteineResult"
            << "RouteBareReturnPage" << QVariantMap{{"targetRouteName", "sprachbausteine"}} << 6;
        // An unknown location keeps its path, but the state has no route name and the error page
        // stands in the root stack, outside the shell.
        QTest::newRow("unknown location") << "/nowhere"
                                          << "/nowhere"
                                          << ""
                                          << "<error>" << QVariantMap() << -1;
    }

    void routes()
    {
        QFETCH(QString, location);
        QFETCH(QString, finalPath);
        QFETCH(QString, routeName);
        QFETCH(QString, pageName);
        QFETCH(QVariantMap, arguments);
        QFETCH(int, branch);

        auto router = makeRouter();
        // Lets the first navigation, to "/", finish, so that what is seen below comes from go()
        // alone.
        QVERIFY(settle(*router));
        router->go(location);
        QVERIFY(settle(*router));

        const RouterPage *page = topPage(*router);
        QVERIFY(page);
        QCOMPARE(router->currentState().path, finalPath);
        QCOMPARE(page->state().name, routeName);
        QCOMPARE(shownPageName(page), pageName);
        const QVariantMap shown = shownArguments(page);
        // Walks the expected keys only, so further arguments are allowed. The call row with R1,
        // for instance, leaves out partnerName and still passes.
        for (auto it = arguments.cbegin(); it != arguments.cend(); ++it) {
            // value() gives an invalid QVariant for a missing key too, which would equal the
            // expected "none". Asking contains() first keeps a dropped argument from passing as
            // one without a value.
            QVERIFY2(shown.contains(it.key()), qPrintable(QStringLiteral("no argument ") + it.key()));
            QCOMPARE(shown.value(it.key()), it.value());
        }
        if (branch >= 0) {
            QVERIFY(router->shell());
            QCOMPARE(router->shell()->currentIndex(), branch);
        } else {
            QVERIFY(!router->shell());
        }
    }

    // The opposite direction of routes_data(): from a route name with its parameters to the
    // location. A renamed route breaks callers that navigate by name, even if its path stays.
    void namesBuildTheirLocations_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QVariantMap>("pathParameters");
        QTest::addColumn<QVariantMap>("query");
        QTest::addColumn<QString>("location");
        QTest::newRow("onboarding") << "onboarding" << QVariantMap() << QVariantMap() << "/";
        QTest::newRow("listening config")
            << "listeningConfig" << QVariantMap() << QVariantMap{{"type", "1"}} << "/listening/config?type=1";
        QTest::newRow("exam day block") << "examDayBlock" << QVariantMap{{"attemptId", "a1"}, {"block", "SCHREIBEN"}}
                                        << QVariantMap() << "/exam-day/attempt/a1/block/SCHREIBEN";
        QTest::newRow("qcm config") << "grammarQcmConfig" << QVariantMap() << QVariantMap{{"level", "2"}}
                                    << "/grammar-daily/qcm/config?level=2";
        QTest::newRow("exams result") << "examsModuleResult" << QVariantMap{{"module", "horen"}, {"teilId", "1"}}
                                      << QVariantMap() << "/exams/horen/1/result";
        QTest::newRow("vocab stub") << "vocabStub" << QVariantMap() << QVariantMap() << "/vocab/soon";
        QTest::newRow("tour score") << "productTourScore" << QVariantMap() << QVariantMap() << "/reading/tour-score";
        // The name leads straight to the target, not to /speaking/sivra-live, which only redirects
        // there.
        QTest::newRow("sivra") << "speakingSivraLive" << QVariantMap() << QVariantMap() << "/sivra";
    }
    void namesBuildTheirLocations()
    {
        QFETCH(QString, name);
        QFETCH(QVariantMap, pathParameters);
        QFETCH(QVariantMap, query);
        QFETCH(QString, location);
        // Building a location needs the table alone, so there is no navigation to wait for.
        auto router = makeRouter();
        QCOMPARE(router->namedLocation(name, pathParameters, query), location);
    }

    // Opens each result route twice with the same kind of arguments, first with an attemptId in
    // the query and then without. The first must give the loader, the second the page that shows
    // the arguments directly.
    void resultRoutesReadTheQueryFirst()
    {
        auto router = makeRouter();
        QVERIFY(settle(*router));

        // Listening, as every module: the query wins over the arguments, so the page after a
        // save is rebuilt from the attempt as stored.
        router->go(QStringLiteral("/listening/result?type=1&attemptId=a1"),
            QVariant::fromValue(listeningArgs(QStringLiteral("3"))));
        QVERIFY(settle(*router));
        QCOMPARE(shownPageName(topPage(*router)), QStringLiteral("ExamsListeningResultLoader"));

        router->go(QStringLiteral("/listening/result"), QVariant::fromValue(listeningArgs(QStringLiteral("3"))));
        QVERIFY(settle(*router));
        QCOMPARE(shownPageName(topPage(*router)), QStringLiteral("ListeningResultPage"));
        // With no attempt to name the page by, the key is made from the type in the arguments,
        // here "3".
        QCOMPARE(topPage(*router)->key().contains(QStringLiteral("listening-result-extra-3")), true);

        // Reading: the same.
        router->go(QStringLiteral("/reading/result?type=1&attemptId=r1"), QVariant::fromValue(ReadingResultArgs{}));
        QVERIFY(settle(*router));
        QCOMPARE(shownPageName(topPage(*router)), QStringLiteral("ExamsReadingResultLoader"));

        // Default-constructed arguments are enough: that they are present decides the page, not
        // what they contain.
        router->go(QStringLiteral("/reading/result"), QVariant::fromValue(ReadingResultArgs{}));
        QVERIFY(settle(*router));
        QCOMPARE(shownPageName(topPage(*router)), QStringLiteral("ReadingResultPage"));
    }

    void distinctAttemptsGetDistinctPages()
    {
        auto router = makeRouter();
        QVERIFY(settle(*router));
        router->go(QStringLiteral("/listening/result?type=1&attemptId=a1"));
        QVERIFY(settle(*router));
        const RouterPage *first = topPage(*router);
        // The key is copied because the page may be gone once the next navigation replaces it.
        const QString firstKey = first->key();
        router->go(QStringLiteral("/listening/result?type=1&attemptId=a2"));
        QVERIFY(settle(*router));
        // Path and type are the same for both locations, so only the attemptId can make the keys
        // differ. With equal keys the second attempt would reuse the first one's page.
        QVERIFY(topPage(*router)->key() != firstKey);
        QVERIFY(topPage(*router)->key().contains(QStringLiteral("listening-result-a2")));
    }

    void branchesKeepTheirStacks()
    {
        auto router = makeRouter();
        QVERIFY(settle(*router));
        router->go(QStringLiteral("/listening/config?type=2"));
        QVERIFY(settle(*router));
        // Kept only to compare identity later: the same pointer proves that the branch kept its
        // page and did not build an equal one.
        const RouterPage *config = topPage(*router);
        router->go(QStringLiteral("/home"));
        QVERIFY(settle(*router));
        QCOMPARE(shownPageName(topPage(*router)), QStringLiteral("HomePage"));
        router->goBranch(1);
        QVERIFY(settle(*router));
        QCOMPARE(topPage(*router), config);
        QCOMPARE(router->shell()->currentBranch()->pages().size(), 2); // hub below its config page
        // The query returns with the branch as well, so the location again names the page that is
        // shown.
        QCOMPARE(router->currentLocation(), QStringLiteral("/listening/config?type=2"));
    }

    void appRouterProviderGivesOneRouter()
    {
        // The router is read from this container, and both reads below must go to the same one to
        // say anything about sharing.
        const auto app = createAppContainer();
        ProviderContainer &container = *app;
        auto first = container.read(appRouterProvider);
        QVERIFY(first);
        QCOMPARE(container.read(appRouterProvider), first);
        QVERIFY(settle(*first));
        // Creating the router through the provider also registers it with the application's root
        // navigator, which code without a router at hand relies on.
        QCOMPARE(rootNavigator().router(), first.get());
    }
};

// The class is declared in a .cpp file, so the moc output included below has to be compiled
// together with it.
QTEST_MAIN(TestAppRouter)
#include "tst_app_router.moc"
