// The vocabulary home over the stand-in: the hero's counts over the whole week, the chips and the
// grid of the chosen group, the debounced search with its offline fallback, the empty and failed
// weeks, and where the hero's buttons and the tiles lead.

#include "core/localization/l10n/app_localizations.h"
#include "core/localization/locale_provider.h"
#include "core/router/app_router.h"
#include "core/router/router.h"
#include "features/vocab/data/repositories/vocab_repository_impl.h"
#include "features/vocab/domain/vocab_providers.h"
#include "features/vocab/presentation/widgets/vocab_style.h"
#include "main/app_features.h"
#include "main/app_main.h"

#include "../standin_api.h"
#include "support/fake_preferences.h"
#include "support/layout_audit.h"
#include "support/page_harness.h"
#include "vocab_page_support.h"

#include <QJsonArray>
#include <QQuickItem>
#include <QTest>

using namespace vesk;
using vesk::test::PageHarness;

namespace {

// Scripts and request counts are both tied to these paths, so a test can change the week's answer
// without touching the search, or the other way round.
const QString weekPath = QStringLiteral("/api/vocab/of-the-week");
const QString searchPath = QStringLiteral("/api/vocab/search");

// Owns everything one page test needs: the API, the preferences, the provider container and the
// router. It also publishes the container through setAppContainer for as long as it lives, so two
// fixtures must not overlap: the end of one would take away the container of the other.
struct HomePageFixture {
    HomePageFixture()
        : api(QStringLiteral("tst_vocab_home_page"))
    {
        // Signed in before the container exists, so whatever the providers build later starts from
        // a session that is already there.
        api.signIn();
        // Just the repository is overridden. It is the real implementation, with requests going to
        // the API of this fixture and the local store writing to its preferences, so the tests
        // cover the path from the page down to the stored texts.
        container = createAppContainer(
            {override(vocabRepositoryProvider, [this](Ref &ref) -> std::shared_ptr<VocabRepository> {
                // Watching the locale ties the repository to it: after a change of language it is
                // built anew. The inner lambda holds its own copy of lang, because it outlives
                // this call.
                const QString lang = VocabStyle::glossLanguage(ref.watch(localeProvider));
                return std::make_shared<VocabRepositoryImpl>(
                    api.client(), VocabLocalStorage(&preferences), systemClock(), [lang] { return lang; });
            })});
        setAppContainer(container.get());
        // The callback answers nullopt for each location, so no navigation is diverted and the
        // locations compared in the tests are the ones the page asked for.
        auto config = appRouterConfig(
            *appFeatures(), [](const RouterState &) -> QCoro::Task<std::optional<QString>> { co_return std::nullopt; });
        config.initialLocation = QStringLiteral("/vocab");
        router = std::make_unique<Router>(std::move(config));
    }
    ~HomePageFixture()
    {
        // Work still under way may use the API, the repository and the preferences, so it is
        // settled first. Then the container is withdrawn, and after this body the members are
        // destroyed.
        test::settleVocabularyWork(api);
        setAppContainer(nullptr);
    }

    // True once the page item exists, which says nothing about its data: the week may still be
    // loading or may have failed. Callers therefore wait next for the hero, the empty state or the
    // error.
    bool load(PageHarness &page, const QString &language = QStringLiteral("de"))
    {
        // The language is set before the QML is loaded, so the first repository the page asks for
        // already has the right gloss language.
        container->notifier(localeProvider).changeLocale(language);
        // The page gets a plain pointer to the router, which the fixture goes on owning. If
        // loading fails, the && skips the wait for an item that could not appear.
        return page.loadInline("import QtQuick\nimport Vesk\nRouterView { anchors.fill: parent }",
                   {{"router", QVariant::fromValue(router.get())}})
            && page.waitForItem(QStringLiteral("vocabHomePage"));
    }

    // The order of these members matters. They are destroyed from the last to the first, so the
    // router and the container, whose repository points at the preferences and the API client, go
    // before both of those.
    test::StandinApi api;
    test::FakePreferences preferences;
    std::unique_ptr<ProviderContainer> container;
    std::unique_ptr<Router> router;
};

// A missing item and a hidden one both give false, and an item under a hidden parent counts as
// hidden. Opacity plays no part, so a tile still fading in is already shown.
bool shownHomePage(const PageHarness &page, const QString &objectName)
{
    const auto *item = page.findItem(objectName);
    return item && item->isVisible();
}

// A missing object gives a marker with its name rather than an empty text, so a failed comparison
// tells which object was not there.
QString textHomePage(const PageHarness &page, const QString &objectName)
{
    const auto *item = page.findObject(objectName);
    return item ? item->property("text").toString() : QStringLiteral("<missing %1>").arg(objectName);
}

// The lemmas of the visible tiles of a grid, in order.
QStringList lemmas(const PageHarness &page, const QString &grid)
{
    // A missing or hidden grid gives the same empty list as a grid without tiles. Callers that
    // expect words can poll with QTRY_COMPARE until the grid appears.
    QStringList found;
    auto *root = page.findItem(grid);
    if (!root || !root->isVisible())
        return found;
    // Just the direct children are looked at, and those with another object name are passed over,
    // since a grid can hold helper items beside its tiles.
    for (QQuickItem *tile : root->childItems()) {
        if (tile->objectName() != QLatin1String("vocabWordTile"))
            continue;
        found << tile->property("entry").value<VocabEntry>().lemma;
    }
    return found;
}

// An empty status leaves progressStatus out of the object altogether, instead of sending it as an
// empty text. That is how the tests describe a word the learner has not touched.
QJsonObject entry(const QString &id, const QString &lemma, const QString &status)
{
    QJsonObject object{{"id", id}, {"lemma", lemma},
        {"senses", QJsonArray{QJsonObject{{"sortOrder", 0}, {"meaningFr", "sens " + lemma}, {"exampleDe", ""}}}}};
    if (!status.isEmpty())
        object.insert("progressStatus", status);
    return object;
}

// A week of twenty words: five known and three learning, spread over the groups.
QJsonObject twentyWords()
{
    const QStringList lists{"nouns", "verbs", "adjectives", "adverbs", "prepositions"};
    QJsonObject week{{"modelltestNumber", 4}, {"title", "Zwanzig"}};
    // The remainder deals the words out in turn, four to a list: verbs get numbers 1, 6, 11 and
    // 16. Words 0 to 4 are known, one in each list, and 5 to 7 are learning, which leaves 12
    // without a status.
    for (int i = 0; i < 20; ++i) {
        const QString list = lists.at(i % 5);
        // value() returns a copy, or an empty array the first time a list comes up, so the
        // extended array has to be inserted again below.
        QJsonArray entries = week.value(list).toArray();
        const QString status = i < 5 ? "known" : i < 8 ? "learning" : "";
        entries.append(entry(QStringLiteral("w%1").arg(i), QStringLiteral("Wort%1").arg(i), status));
        week.insert(list, entries);
    }
    return week;
}

} // namespace

class TestVocabHomePage : public QObject {
    Q_OBJECT

private:
    LanguageTranslators m_translators;

private Q_SLOTS:
    // Qt Test runs this before each test function and each data row, so a language applied by one
    // row of layouts does not carry over to the next test.
    void init() { m_translators.apply(QStringLiteral("de")); }

    // The hero counts the whole week whatever group is chosen; the ring comes to rest on them.
    void heroCountsTheWeek()
    {
        // The fixture is declared before the page in each test, so the page is destroyed first,
        // while the router and the container it uses still exist.
        HomePageFixture f;
        // The answer is scripted before the page is loaded, because loading it is what asks for
        // the week.
        f.api.script({{"method", "GET"}, {"path", weekPath}, {"status", 200}, {"body", twentyWords()}});
        PageHarness page(PageHarness::Options{QSize(360, 800), {}});
        QVERIFY2(f.load(page), qPrintable(page.errors()));
        QVERIFY(page.waitForItem(QStringLiteral("vocabHero")));
        QCOMPARE(textHomePage(page, "vocabHeroCounts"), QStringLiteral("Gekonnt 5 · Üben 3 · Neu 12"));
        QCOMPARE(textHomePage(page, "vocabHeroTitle"), QStringLiteral("Modelltest 4"));
        QCOMPARE(textHomePage(page, "vocabRingTotal"), QStringLiteral("/ 20"));
        QTRY_COMPARE(textHomePage(page, "vocabRingKnown"), QStringLiteral("5"));
        auto *ring = page.findItem("vocabHeroRing");
        // The sweep has to be complete before the fractions are read. QCOMPARE allows for rounding
        // in floating point numbers, which 3 / 20 * 360 needs.
        QTRY_COMPARE(ring->property("progress").toReal(), 1.0);
        // 5 of 20 sweep a quarter of the circle, the 3 learning 54° after it.
        QCOMPARE(ring->property("knownFraction").toReal() * 360, 90.0);
        QCOMPARE(ring->property("learningFraction").toReal() * 360, 54.0);

        QVERIFY(page.click(QStringLiteral("vocabPosChip_verb")));
        // The expected order is that of text, not of numbers, so 11 and 16 come before 6. The
        // counts compared next still cover all 20 words, not these four.
        QTRY_COMPARE(lemmas(page, "vocabGroupGrid"), (QStringList{"wort1", "wort11", "wort16", "wort6"}));
        QCOMPARE(textHomePage(page, "vocabHeroCounts"), QStringLiteral("Gekonnt 5 · Üben 3 · Neu 12"));
        // The picture is taken once the tile has faded in; before that it would differ from run to
        // run.
        QTRY_COMPARE(page.findItem("vocabWordTile")->opacity(), 1.0);
        page.screenshot(QStringLiteral("vocab_home_20_360"));
    }

    // The sample week in each layout: the chosen group's tiles with their marks; no finding of
    // the layout audit.
    void layouts_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<QString>("language");
        QTest::addColumn<int>("columns");
        QTest::newRow("360 de") << 360 << "de" << 1;
        QTest::newRow("800 fr") << 800 << "fr" << 2;
        QTest::newRow("1280 en") << 1280 << "en" << 3;
    }
    void layouts()
    {
        QFETCH(int, width);
        QFETCH(QString, language);
        QFETCH(int, columns);
        // Replaces the German from init. The translators and the locale provider are set
        // separately, so the row's language goes to both.
        m_translators.apply(language);
        HomePageFixture f;
        PageHarness page(PageHarness::Options{QSize(width, 900), {}});
        QVERIFY2(f.load(page, language), qPrintable(page.errors()));
        QVERIFY(page.waitForItem(QStringLiteral("vocabHero")));
        // No answer is scripted here, so the week is the one the API has by itself. The lemmas are
        // German words and stay the same in each interface language; just the number of columns
        // changes with the width.
        QTRY_COMPARE(lemmas(page, "vocabGroupGrid"), (QStringList{"Miete", "Stelle", "Urlaub", "Vertrag", "Zeugnis"}));
        QCOMPARE(page.findObject("vocabGroupGrid")->property("columns").toInt(), columns);
        QTRY_VERIFY(page.findItem("vocabWordTile")->opacity() == 1.0);
        page.screenshot(QStringLiteral("vocab_home_%1_%2").arg(width).arg(language));
        const auto findings = test::auditLayout(page.rootItem());
        QVERIFY2(findings.isEmpty(), qPrintable(test::describeFindings(findings)));
    }

    // One letter keeps browse mode; two letters with spaces apply the trimmed text and search;
    // clearing returns to the group chosen before at once.
    void searchDebounce()
    {
        HomePageFixture f;
        PageHarness page(PageHarness::Options{QSize(500, 900), {}});
        QVERIFY2(f.load(page), qPrintable(page.errors()));
        QVERIFY(page.waitForItem(QStringLiteral("vocabHero")));
        QVERIFY(page.click(QStringLiteral("vocabPosChip_adj")));

        QVERIFY(page.typeText(QStringLiteral("vocabSearchInput"), QStringLiteral("b")));
        // The clear button shows that the field has taken the letter, so the checks after it look
        // at the page with one letter typed, not at the page before typing.
        QTRY_VERIFY(shownHomePage(page, "vocabSearchClear"));
        QVERIFY(shownHomePage(page, "vocabPosSelector"));
        QVERIFY(shownHomePage(page, "vocabGroupGrid"));

        // Typed quickly: only the last text is applied, once.
        page.typeText(QStringLiteral("e"));
        // The field now holds "be " and the text to search for is "be". Had the letter b or a step
        // in between been sent as well, the request count below would be above 1.
        page.typeText(QStringLiteral(" "));
        QTRY_VERIFY(!shownHomePage(page, "vocabPosSelector"));
        // value(0) gives an empty text while the list is still empty, so the polling can go on
        // where at(0) would fail.
        QTRY_COMPARE(lemmas(page, "vocabResultGrid").value(0), QStringLiteral("bewerben"));
        QCOMPARE(f.api.requestCount(QStringLiteral("GET"), searchPath), 1);
        QVERIFY(!shownHomePage(page, "vocabGroupGrid"));
        page.screenshot(QStringLiteral("vocab_home_search_500"));

        QVERIFY(page.click(QStringLiteral("vocabSearchClear")));
        // Compared without waiting: leaving the search must not go through the delay that typing
        // does. The adjectives chosen before the search are still the chosen group.
        QVERIFY(shownHomePage(page, "vocabPosSelector"));
        QCOMPARE(lemmas(page, "vocabGroupGrid"), (QStringList{"freundlich", "teuer"}));
        QCOMPARE(page.findObject("vocabSearchInput")->property("text").toString(), QString());
    }

    // A search that gets no answer lists the matching words of the cached week; one that finds
    // nothing says so.
    void searchFallsBackToTheCachedWeek()
    {
        HomePageFixture f;
        PageHarness page(PageHarness::Options{QSize(500, 900), {}});
        QVERIFY2(f.load(page), qPrintable(page.errors()));
        QVERIFY(page.waitForItem(QStringLiteral("vocabHero")));
        // Scripted after the hero is there, so the week has been loaded and the fallback has words
        // to look through.
        f.api.script({{"method", "GET"}, {"path", searchPath}, {"drop", true}});
        QVERIFY(page.typeText(QStringLiteral("vocabSearchInput"), QStringLiteral("vertrag")));
        // The text typed is in lower case and the word found is not, so the fallback has to match
        // without regard to case.
        QTRY_COMPARE(lemmas(page, "vocabResultGrid"), QStringList{"Vertrag"});
        QVERIFY(!shownHomePage(page, "vocabSearchError"));

        QVERIFY(page.click(QStringLiteral("vocabSearchClear")));
        QVERIFY(page.typeText(QStringLiteral("vocabSearchInput"), QStringLiteral("xyzq")));
        QTRY_VERIFY(shownHomePage(page, "vocabNoSearchResult"));
        QCOMPARE(textHomePage(page, "vocabNoSearchResult"), QStringLiteral("Kein Wort gefunden"));
    }

    // A week without words shows the no-data state; one with verbs alone the hero and, for the
    // noun group, its empty text; a failed one the retry, which loads it.
    void emptyAndFailedWeeks()
    {
        {
            // Each case has its own block, so its page and fixture are gone before the next
            // fixture publishes its container.
            HomePageFixture f;
            f.api.script({{"method", "GET"}, {"path", weekPath}, {"status", 200},
                {"body", QJsonObject{{"modelltestNumber", 1}, {"title", "Leer"}}}});
            PageHarness page(PageHarness::Options{QSize(360, 700), {}});
            QVERIFY2(f.load(page), qPrintable(page.errors()));
            QVERIFY(page.waitForItem(QStringLiteral("vocabHomeEmpty")));
            QVERIFY(!shownHomePage(page, "vocabHero"));
            // An empty week is a valid answer, not a failure, so no retry is offered.
            QVERIFY(!page.findItem("vocabHomeEmpty")->property("retryable").toBool());
        }
        {
            HomePageFixture f;
            f.api.script({{"method", "GET"}, {"path", weekPath}, {"status", 200},
                {"body",
                    QJsonObject{{"modelltestNumber", 1}, {"verbs", QJsonArray{entry("v1", "gehen", QString())}}}}});
            PageHarness page(PageHarness::Options{QSize(360, 700), {}});
            QVERIFY2(f.load(page), qPrintable(page.errors()));
            QVERIFY(page.waitForItem(QStringLiteral("vocabHero")));
            QTRY_VERIFY(shownHomePage(page, "vocabEmptyGroup"));
            QCOMPARE(textHomePage(page, "vocabEmptyGroup"), QStringLiteral("Noch keine Wörter in dieser Gruppe"));
            QCOMPARE(textHomePage(page, "vocabPosChipCount"), QStringLiteral("0"));
        }
        {
            HomePageFixture f;
            // Limited to one use, so the first load fails and the request made by the retry button
            // gets the ordinary answer.
            f.api.script({{"method", "GET"}, {"path", weekPath}, {"status", 500}, {"times", 1}});
            PageHarness page(PageHarness::Options{QSize(360, 700), {}});
            QVERIFY2(f.load(page), qPrintable(page.errors()));
            QVERIFY(page.waitForItem(QStringLiteral("vocabHomeError")));
            page.screenshot(QStringLiteral("vocab_home_failed_360"));
            QVERIFY(page.click(QStringLiteral("vkEmptyStateRetry")));
            QVERIFY(page.waitForItem(QStringLiteral("vocabHero")));
        }
    }

    // The hero's buttons hand the chosen group on; a tile opens its entry.
    void navigation()
    {
        HomePageFixture f;
        PageHarness page(PageHarness::Options{QSize(1280, 900), {}});
        QVERIFY2(f.load(page), qPrintable(page.errors()));
        QVERIFY(page.waitForItem(QStringLiteral("vocabHero")));
        // A group other than the one shown at first is chosen, so pos=adj in the locations below
        // can come from nothing but this click.
        QVERIFY(page.click(QStringLiteral("vocabPosChip_adj")));
        QVERIFY(page.click(QStringLiteral("vocabOpenQuiz")));
        QTRY_COMPARE(f.router->currentLocation(), QStringLiteral("/vocab/quiz?pos=adj"));
        f.router->pop();
        // The return is awaited before the next click, which would otherwise meet the page being
        // left. The second button still passes adj, so the choice outlives the visit to the quiz.
        QTRY_COMPARE(f.router->currentLocation(), QStringLiteral("/vocab"));
        QVERIFY(page.click(QStringLiteral("vocabOpenDeck")));
        QTRY_COMPARE(f.router->currentLocation(), QStringLiteral("/vocab/flashcards?pos=adj"));
        f.router->pop();
        QTRY_COMPARE(f.router->currentLocation(), QStringLiteral("/vocab"));
        QTRY_VERIFY(shownHomePage(page, "vocabWordTile"));
        QVERIFY(page.click(QStringLiteral("vocabWordTile")));
        // Of the two adjectives, freundlich and teuer, the click lands on the first, and the
        // location carries its id rather than its lemma.
        QTRY_COMPARE(f.router->currentLocation(), QStringLiteral("/vocab/entry/v-freundlich"));
    }
};

// Qt Quick items need a GUI application, which this macro creates before it runs the tests.
QTEST_MAIN(TestVocabHomePage)
#include "tst_vocab_home_page.moc"
