// The listening result: its correction rows, and the page the route table shows for a finished
// exercise, with the Teil's history, its tips and its way back.

#include "core/localization/l10n/app_localizations.h"
#include "core/router/app_router.h"
#include "core/router/root_navigator.h"
#include "core/router/router.h"
#include "features/listening/domain/entities/listening_result_args.h"
#include "features/listening/presentation/listening_result_page_rules.h"
#include "features/product_tour/domain/providers/product_tour_provider.h"
#include "main/app_features.h"
#include "main/app_main.h"
#include "shared/widgets/vk_module_result_sparkline.h"

#include "support/page_harness.h"

#include <QQuickItem>

#include <QTest>

using namespace vesk;
using vesk::test::PageHarness;

using Rows = QList<ListeningResultRow>;
using ResultPageAnswers = QMap<QString, QString>;

namespace {

// Uses the app's real route table. The callback names no other location for any state, so a route
// opens as it was asked for.
std::unique_ptr<Router> makeResultPageRouter()
{
    auto config = appRouterConfig(
        *appFeatures(), [](const RouterState &) -> QCoro::Task<std::optional<QString>> { co_return std::nullopt; });
    // The result is pushed on top of this location, which is where leaving it must lead back to.
    config.initialLocation = QStringLiteral("/listening");
    return std::make_unique<Router>(std::move(config));
}

// The product tour's sample history stands in for the backend.
struct ResultPageTourContainer {
    // The container's member initialiser has run before this body, so the pointer is valid
    // although the member is declared further down.
    ResultPageTourContainer() { setAppContainer(container.get()); }
    // Clears the app-wide pointer before the member is destroyed, so it does not outlive the
    // container.
    ~ResultPageTourContainer() { setAppContainer(nullptr); }
    std::unique_ptr<ProviderContainer> container = createAppContainer({override(isProductTourActiveProvider, true)});
};

ListeningQuestion question(const QString &id, const QString &prompt)
{
    return ListeningQuestion{id, prompt, {}};
}

// A finished Teil 3 whose numbers agree with its answers: a and c are right and b is wrong, so 2
// of 3, and 66.7 rounds to 67. Change them together, since the tests compare the score, the
// verdicts and the labels.
ListeningResultArgs sampleArgs()
{
    ListeningResultArgs args;
    // The Teil decides the tips route, the retry's "type=3" and which sample history the progress
    // tab shows.
    args.type = QStringLiteral("3");
    // Carried into the retry location as "timed=true".
    args.timed = true;
    args.scorePercent = 67;
    args.correctCount = 2;
    args.totalQuestions = 3;
    args.durationSeconds = 754;
    args.remark = QStringLiteral("Sie haben die Hauptaussagen gut verstanden.");
    args.questions = {question("a", "Der Zug fährt heute von Gleis 4 ab."),
        question("b", "Die Durchsage nennt eine Verspätung von zehn Minuten."),
        question("c", "Fahrgäste sollen in Hannover umsteigen.")};
    // Keyed by the question ids above; an answer under another id would leave its row unanswered.
    args.answers = {{"a", "+"}, {"b", "-"}, {"c", "+"}};
    // The key for c is the word, not the sign: "richtig" has to count as equal to the answer "+".
    args.answerKey = {{"a", "+"}, {"b", "+"}, {"c", "richtig"}};
    return args;
}

} // namespace

class TestListeningResultPage : public QObject {
    Q_OBJECT
private:
    // Applied once before the first test, because the labels are compared in German.
    LanguageTranslators m_translators;

    // Opens the result the way the app does, by a push with the arguments beside the location. The
    // page gets only a pointer to the router, so the caller must keep the router alive longer than
    // the page.
    void showResult(PageHarness &page, Router &router)
    {
        QVERIFY2(page.loadInline("import QtQuick\nimport Vesk\nRouterView { anchors.fill: parent }",
                     {{"router", QVariant::fromValue(&router)}}),
            qPrintable(page.errors()));
        // The start location has to be reached before the push, or the result would not lie on top
        // of it.
        QTRY_COMPARE(router.currentLocation(), QStringLiteral("/listening"));
        router.push(QStringLiteral("/listening/result"), QVariant::fromValue(sampleArgs()));
        QVERIFY(page.waitForItem(QStringLiteral("listeningResultPage")));
        // Positioners place their items when the window is next polished: only then are the
        // buttons where a tap would meet them.
        QTRY_VERIFY(page.findItem("moduleResultTab_correction")->x() > 0);
    }

private Q_SLOTS:
    void initTestCase() { m_translators.apply(QStringLiteral("de")); }

    void rows_data()
    {
        // Column names and types must match the QFETCH lines in rows().
        QTest::addColumn<ResultPageAnswers>("answers");
        QTest::addColumn<ResultPageAnswers>("key");
        QTest::addColumn<Rows>("rows");
        const QString prompt = QStringLiteral("Aussage");
        // The verdict compares meanings, but the row keeps both texts as given: "plus" stays
        // "plus" beside the key's "+".
        QTest::newRow("right, by sign") << ResultPageAnswers{{"q", "plus"}} << ResultPageAnswers{{"q", "+"}}
                                        << Rows{{prompt, QStringLiteral("plus"), QStringLiteral("+"), true}};
        QTest::newRow("wrong") << ResultPageAnswers{{"q", "-"}} << ResultPageAnswers{{"q", "+"}}
                               << Rows{{prompt, QStringLiteral("-"), QStringLiteral("+"), false}};
        // A missing answer becomes nullopt, not an empty string, and the key is still shown.
        QTest::newRow("unanswered is wrong") << ResultPageAnswers{} << ResultPageAnswers{{"q", "+"}}
                                             << Rows{{prompt, std::nullopt, QStringLiteral("+"), false}};
        // An answer the key does not judge: the prompt alone, marked like a wrong one.
        QTest::newRow("no key entry") << ResultPageAnswers{{"q", "+"}} << ResultPageAnswers{}
                                      << Rows{{prompt, QStringLiteral("+"), std::nullopt, false}};
        // Ids that are not signs are right when they are the same text.
        QTest::newRow("option ids") << ResultPageAnswers{{"q", "b"}} << ResultPageAnswers{{"q", "b"}}
                                    << Rows{{prompt, QStringLiteral("b"), QStringLiteral("b"), true}};
    }
    void rows()
    {
        QFETCH(ResultPageAnswers, answers);
        QFETCH(ResultPageAnswers, key);
        QFETCH(Rows, rows);
        ListeningResultArgs args;
        // The id "q" and this prompt are the ones the data rows expect.
        args.questions = {question("q", "Aussage")};
        args.answers = answers;
        args.answerKey = key;
        QCOMPARE(listeningResultRows(args), rows);
    }

    void reviewLabels()
    {
        const QString plus = QStringLiteral("Richtig (+)");
        const QString minus = QStringLiteral("Falsch (–)");
        // Signs and words both map to the given labels, while an option id such as "c" comes back
        // unchanged.
        QCOMPARE(ListeningResultPageRules::reviewLabel(QStringLiteral("+"), plus, minus), plus);
        QCOMPARE(ListeningResultPageRules::reviewLabel(QStringLiteral("falsch"), plus, minus), minus);
        QCOMPARE(ListeningResultPageRules::reviewLabel(QStringLiteral("c"), plus, minus), QStringLiteral("c"));
        // None: the chip's placeholder.
        QCOMPARE(ListeningResultPageRules::reviewLabel(QVariant(), plus, minus), QString());
        // A variant that holds no result arguments gives no rows instead of failing.
        QCOMPARE(ListeningResultPageRules::correctionRows(QVariant(3)), QVariantList());
    }

    // The page over the route: each tab, the sample history, and the correction's rows.
    void everyTab()
    {
        // Declared before the router and the page, so the app's container is in place when they
        // are built and goes after them.
        ResultPageTourContainer tour;
        auto router = makeResultPageRouter();
        // Declared after the router, so the page that points to it is destroyed first.
        PageHarness page({QSize(800, 1000), {}});
        showResult(page, *router);
        QCOMPARE(page.findObject("moduleResultScore")->property("text").toString(), QStringLiteral("67"));
        QCOMPARE(page.findObject("moduleResultRemark")->property("text").toString(),
            QStringLiteral("Sie haben die Hauptaussagen gut verstanden."));
        QTest::qWait(200);
        page.screenshot(QStringLiteral("listening_result_verdict"));

        QVERIFY(page.click(QStringLiteral("moduleResultTab_correction")));
        // Rows count from 0, so this is the last of the three; the loop below looks all of them up
        // without waiting.
        QVERIFY(page.waitForItem(QStringLiteral("listeningResultRow_2")));
        // Teil 3 answered: right, wrong, right ("richtig" is a plus).
        QList<bool> verdicts;
        QStringList shownAnswers;
        for (int i = 0; i < 3; ++i) {
            // Each row's chip has the same object name, so it is searched for under its own row.
            auto *chip = page.findItem(QStringLiteral("listeningResultRow_%1").arg(i))
                             ->findChild<QQuickItem *>(QStringLiteral("listeningResultChip"));
            QVERIFY(chip);
            verdicts << chip->property("isCorrect").toBool();
            shownAnswers << chip->property("selectedText").toString();
        }
        QCOMPARE(verdicts, (QList<bool>{true, false, true}));
        // These are the learner's answers, not the key: b shows "Falsch (–)" although its key is
        // "+".
        QCOMPARE(shownAnswers, (QStringList{"Richtig (+)", "Falsch (–)", "Richtig (+)"}));
        QTest::qWait(100);
        page.screenshot(QStringLiteral("listening_result_correction"));

        QVERIFY(page.click(QStringLiteral("moduleResultTab_progress")));
        auto *chart = page.waitForItem(QStringLiteral("listening_progress_sparkline"));
        // Stops here if the chart is missing, since the next check calls into it.
        QVERIFY(chart);
        // The tour's two sample attempts at Teil 3.
        QTRY_COMPARE(qobject_cast<VkModuleResultSparkline *>(chart)->scores().size(), 2);
        QTest::qWait(100);
        page.screenshot(QStringLiteral("listening_result_progress"));
    }

    void actions_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("location");
        QTest::newRow("tips of the Teil") << "moduleResultTips"
                                          << "/prep-tips/hoeren/3";
        QTest::newRow("retry in the same mode") << "moduleResultRetry"
                                                << "/listening/exercise?timed=true&type=3";
        // Nothing is named for the way back: "/listening" is simply what lay under the pushed
        // result.
        QTest::newRow("leave goes back") << "moduleResultLeave"
                                         << "/listening";
    }
    // Each data row builds its own container, router and page, because a click moves the router
    // away from the result.
    void actions()
    {
        QFETCH(QString, button);
        QFETCH(QString, location);
        ResultPageTourContainer tour;
        auto router = makeResultPageRouter();
        PageHarness page({QSize(800, 1000), {}});
        showResult(page, *router);
        QVERIFY(page.waitForItem(button));
        QVERIFY(page.click(button));
        // Retried, as the router may reach the new location only after the click has returned.
        QTRY_COMPARE(router->currentLocation(), location);
    }
};

// Creates a GUI application, which the page's window needs; the guiless variant would not do.
QTEST_MAIN(TestListeningResultPage)
#include "tst_listening_result_page.moc"
