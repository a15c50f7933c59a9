// The flashcards over the stand-in's sample week: the deck of words not yet known, the commit
// rule at its thresholds, real mouse drags that fly a card out or bring it back, the buttons,
// the done view and a restart without the words marked known.

#include "core/localization/l10n/app_localizations.h"
#include "core/localization/locale_provider.h"
#include "core/router/app_router.h"
#include "core/router/router.h"
#include "features/vocab/data/repositories/vocab_repository_impl.h"
#include "features/vocab/domain/vocab_providers.h"
#include "features/vocab/presentation/controllers/vocab_flashcards_deck.h"
#include "features/vocab/presentation/widgets/vocab_style.h"
#include "main/app_features.h"
#include "main/app_main.h"

#include "../standin_api.h"
#include "support/fake_preferences.h"
#include "support/layout_audit.h"
#include "support/page_harness.h"
#include "vocab_page_support.h"

#include <QQuickItem>
#include <QTest>

using namespace vesk;
using vesk::test::PageHarness;

namespace {

struct FlashcardsPageFixture {
    explicit FlashcardsPageFixture(
        const QString &location, std::chrono::milliseconds receiveTimeout = std::chrono::seconds(5))
        : api(QStringLiteral("tst_vocab_flashcards_page"), receiveTimeout)
    {
        api.signIn();
        container = createAppContainer(
            {override(vocabRepositoryProvider, [this](Ref &ref) -> std::shared_ptr<VocabRepository> {
                const QString lang = VocabStyle::glossLanguage(ref.watch(localeProvider));
                return std::make_shared<VocabRepositoryImpl>(
                    api.client(), VocabLocalStorage(&preferences), systemClock(), [lang] { return lang; });
            })});
        setAppContainer(container.get());
        auto config = appRouterConfig(
            *appFeatures(), [](const RouterState &) -> QCoro::Task<std::optional<QString>> { co_return std::nullopt; });
        config.initialLocation = QStringLiteral("/vocab");
        router = std::make_unique<Router>(std::move(config));
        router->push(location);
    }
    ~FlashcardsPageFixture()
    {
        test::settleVocabularyWork(api);
        setAppContainer(nullptr);
    }

    bool load(PageHarness &page)
    {
        return page.loadInline("import QtQuick\nimport Vesk\nRouterView { anchors.fill: parent }",
                   {{"router", QVariant::fromValue(router.get())}})
            && page.waitForItem(QStringLiteral("vocabFlashcardsPage"));
    }

    test::StandinApi api;
    test::FakePreferences preferences;
    std::unique_ptr<ProviderContainer> container;
    std::unique_ptr<Router> router;
};

bool shownFlashcardsPage(const PageHarness &page, const QString &objectName)
{
    const auto *item = page.findItem(objectName);
    return item && item->isVisible();
}

QString textFlashcardsPage(const PageHarness &page, const QString &objectName)
{
    const auto *item = page.findObject(objectName);
    return item ? item->property("text").toString() : QStringLiteral("<missing %1>").arg(objectName);
}

VocabFlashcardsDeck *deckOf(const PageHarness &page)
{
    auto *root = page.findItem(QStringLiteral("vocabFlashcardsPage"));
    return root ? root->findChild<VocabFlashcardsDeck *>() : nullptr;
}

QString topLemma(const PageHarness &page)
{
    auto *card = page.findItem(QStringLiteral("vocabTopCard"));
    return card ? card->property("entry").value<VocabEntry>().lemma : QString();
}

// The status the page's pack holds for its first adjective.
std::optional<VocabStatus> firstAdjectiveStatus(const PageHarness &page)
{
    return page.findItem(QStringLiteral("vocabFlashcardsPage"))
        ->property("week")
        .value<VocabOfTheWeek>()
        .adjectives.value(0)
        .progressStatus;
}

// A slow mouse drag of the top card by dx, in steps, then let go.
void drag(PageHarness &page, qreal dx)
{
    auto *card = page.findItem(QStringLiteral("vocabTopCard"));
    QVERIFY(card);
    const QPoint start = card->mapToScene(QPointF(card->width() / 2, card->height() / 2)).toPoint();
    QTest::mousePress(&page.window(), Qt::LeftButton, {}, start);
    const int steps = 20;
    // Each event 40 ms after the one before (the events' own clock, which the velocity is read from).
    for (int i = 1; i <= steps; ++i)
        QTest::mouseMove(&page.window(), start + QPoint(qRound(dx * i / steps), 0), 40);
    QTest::mouseRelease(&page.window(), Qt::LeftButton, {}, start + QPoint(qRound(dx), 0), 40);
}

} // namespace

class TestVocabFlashcardsPage : public QObject {
    Q_OBJECT

private:
    LanguageTranslators m_translators;

private Q_SLOTS:
    void init() { m_translators.apply(QStringLiteral("de")); }

    void commitRule_data()
    {
        QTest::addColumn<qreal>("offset");
        QTest::addColumn<qreal>("velocity");
        QTest::addColumn<int>("direction");
        // W = 500: the distance is 140.
        QTest::newRow("exactly at both thresholds") << 140.0 << 900.0 << 0;
        QTest::newRow("a little further") << 140.5 << 0.0 << 1;
        QTest::newRow("a little faster") << 20.0 << 900.5 << 1;
        QTest::newRow("far to the left") << -200.0 << 0.0 << -1;
        QTest::newRow("a flick left from the middle") << 0.0 << -1200.0 << -1;
        QTest::newRow("a flick right from the middle") << 0.0 << 1200.0 << 1;
        QTest::newRow("offset decides over the flick") << -150.0 << 1200.0 << -1;
        QTest::newRow("slow and near") << -60.0 << -300.0 << 0;
    }
    void commitRule()
    {
        QFETCH(qreal, offset);
        QFETCH(qreal, velocity);
        QFETCH(int, direction);
        QCOMPARE(VocabFlashcardsDeck::commitDirection(offset, velocity, 500), direction);
    }

    // The deck by part of speech and known words.
    void decks()
    {
        VocabOfTheWeek week;
        VocabEntry a;
        a.id = "a";
        a.pos = VocabPos::Verb;
        VocabEntry b = a;
        b.id = "b";
        b.progressStatus = VocabStatus::Known;
        VocabEntry c;
        c.id = "c";
        c.pos = VocabPos::Noun;
        c.progressStatus = VocabStatus::Learning;
        week.verbs = {a, b};
        week.nouns = {c};
        const auto ids = [](const QList<VocabEntry> &deck) {
            QStringList list;
            for (const auto &entry : deck)
                list << entry.id;
            return list;
        };
        QCOMPARE(ids(VocabFlashcardsDeck::buildDeck(week, {})), (QStringList{"c", "a"}));
        QCOMPARE(ids(VocabFlashcardsDeck::buildDeck(week, "other")), (QStringList{"c", "a"}));
        QCOMPARE(ids(VocabFlashcardsDeck::buildDeck(week, "nonsense")), (QStringList{"c", "a"}));
        QCOMPARE(ids(VocabFlashcardsDeck::buildDeck(week, "verb")), (QStringList{"a"}));
        // Every verb known: all of them again.
        week.verbs[0].progressStatus = VocabStatus::Known;
        QCOMPARE(ids(VocabFlashcardsDeck::buildDeck(week, "verb")), (QStringList{"a", "b"}));
        QCOMPARE(ids(VocabFlashcardsDeck::buildDeck(week, "adj")), QStringList());
    }

    // Real drags: a short one brings the card back, a long one right marks it known, a long one
    // left learning; the buttons do the same; the done view counts the run, and a restart leaves
    // the words marked known out.
    void swipeThroughTheAdjectives()
    {
        FlashcardsPageFixture f(QStringLiteral("/vocab/flashcards?pos=adj"));
        PageHarness page(PageHarness::Options{QSize(500, 900), {}});
        QVERIFY2(f.load(page), qPrintable(page.errors()));
        QVERIFY(page.waitForItem(QStringLiteral("vocabTopCard")));
        auto *deck = deckOf(page);
        QVERIFY(deck);
        QCOMPARE(deck->count(), 2);
        QCOMPARE(textFlashcardsPage(page, "vocabDeckPosition"), QStringLiteral("1 / 2"));
        const QString first = topLemma(page);
        QCOMPARE(first, QStringLiteral("freundlich"));
        page.screenshot(QStringLiteral("vocab_flashcards_500"));
        // The next card waits under the top one.
        test::LayoutAuditOptions stacked;
        stacked.intendedOverlaps = {QStringLiteral("vocabNextCard")};
        const auto findings = test::auditLayout(page.rootItem(), stacked);
        QVERIFY2(findings.isEmpty(), qPrintable(test::describeFindings(findings)));

        // Turned over by a tap.
        QVERIFY(page.click(QStringLiteral("vocabTopCard")));
        QTRY_VERIFY(page.findItem("vocabTopCard")->property("flipped").toBool());
        QTRY_VERIFY(page.findItem("vocabTopCard")->findChild<QQuickItem *>("vocabSwipeCardBack")->isVisible());
        QTRY_COMPARE(page.findItem("vocabTopCard")->property("turn").toReal(), 1.0);
        page.screenshot(QStringLiteral("vocab_flashcards_back_500"));

        // Not far enough: back to the middle, nothing marked.
        drag(page, 60);
        QTRY_COMPARE(page.findItem("vocabFlashcardsPage")->property("offsetX").toReal(), 0.0);
        QCOMPARE(deck->index(), 0);

        // Far to the right: known.
        drag(page, 260);
        QTRY_COMPARE(deck->index(), 1);
        QCOMPARE(deck->knownCount(), 1);
        QTRY_COMPARE(VocabLocalStorage(&f.preferences).readProgress().value(QStringLiteral("v-freundlich")),
            QStringLiteral("known"));
        QCOMPARE(textFlashcardsPage(page, "vocabDeckCounts"), QStringLiteral("Gekonnt 1 · Üben 0"));
        // The next card starts on its front.
        QVERIFY(!page.findItem("vocabTopCard")->property("flipped").toBool());

        // "Nochmal üben": learning, then the done view.
        QVERIFY(page.click(QStringLiteral("vocabDeckAgain")));
        QTRY_VERIFY(shownFlashcardsPage(page, "vocabDeckDone"));
        QCOMPARE(textFlashcardsPage(page, "vocabDeckDoneSummary"), QStringLiteral("1 gekonnt · 1 zum Üben"));
        QTRY_COMPARE(VocabLocalStorage(&f.preferences).readProgress().value(QStringLiteral("v-teuer")),
            QStringLiteral("learning"));
        page.screenshot(QStringLiteral("vocab_flashcards_done_500"));

        // Once the pack has reloaded with the marks, a new run leaves the known word out.
        QTRY_VERIFY(page.findItem("vocabFlashcardsPage")
                        ->property("week")
                        .value<VocabOfTheWeek>()
                        .adjectives.value(0)
                        .progressStatus
            == VocabStatus::Known);
        QVERIFY(page.click(QStringLiteral("vocabDeckRestart")));
        QTRY_VERIFY(shownFlashcardsPage(page, "vocabTopCard"));
        QCOMPARE(deck->count(), 1);
        QCOMPARE(topLemma(page), QStringLiteral("teuer"));
    }

    // "Nochmal" while the run's marks are still on their way (a slow connection holds the pack's
    // reload): the new deck is built with the marks already made, so the word just marked known
    // stays out.
    void aRestartUsesTheMarksStillOnTheirWay()
    {
        FlashcardsPageFixture f(QStringLiteral("/vocab/flashcards?pos=adj"), std::chrono::seconds(30));
        f.api.script(QJsonObject{
            {"method", "PUT"}, {"path", "/api/vocab/entries/:id/progress"}, {"delayMs", 6000}, {"times", 1}});
        PageHarness page(PageHarness::Options{QSize(500, 900), {}});
        QVERIFY2(f.load(page), qPrintable(page.errors()));
        QVERIFY(page.waitForItem(QStringLiteral("vocabTopCard")));
        auto *deck = deckOf(page);
        QVERIFY(deck);
        QCOMPARE(deck->count(), 2);

        QVERIFY(page.click(QStringLiteral("vocabDeckKnown")));
        QTRY_COMPARE(deck->index(), 1);
        QVERIFY(page.click(QStringLiteral("vocabDeckAgain")));
        QTRY_VERIFY(shownFlashcardsPage(page, "vocabDeckDone"));
        // Still the pack from before the marks.
        QCOMPARE(firstAdjectiveStatus(page), std::optional<VocabStatus>());

        QVERIFY(page.click(QStringLiteral("vocabDeckRestart")));
        QTRY_VERIFY(shownFlashcardsPage(page, "vocabTopCard"));
        QCOMPARE(deck->count(), 1);
        QCOMPARE(topLemma(page), QStringLiteral("teuer"));
        // The marks arrive; the pack reloads with them and the deck stays as it is.
        QTRY_COMPARE_WITH_TIMEOUT(firstAdjectiveStatus(page), std::optional(VocabStatus::Known), 20000);
        QCOMPARE(deck->count(), 1);
        QTRY_VERIFY_WITH_TIMEOUT(VocabLocalStorage(&f.preferences).readPending().isEmpty(), 20000);
    }

    // A quick flick to the left from the middle counts as still to learn.
    void flickLeft()
    {
        FlashcardsPageFixture f(QStringLiteral("/vocab/flashcards?pos=adv"));
        PageHarness page(PageHarness::Options{QSize(360, 740), {}});
        QVERIFY2(f.load(page), qPrintable(page.errors()));
        QVERIFY(page.waitForItem(QStringLiteral("vocabTopCard")));
        auto *deck = deckOf(page);
        auto *card = page.findItem(QStringLiteral("vocabTopCard"));
        const QPoint start = card->mapToScene(QPointF(card->width() / 2, card->height() / 2)).toPoint();
        QTest::mousePress(&page.window(), Qt::LeftButton, {}, start);
        for (int i = 1; i <= 4; ++i)
            QTest::mouseMove(&page.window(), start - QPoint(i * 15, 0), 10);
        QTest::mouseRelease(&page.window(), Qt::LeftButton, {}, start - QPoint(60, 0), 5);
        QTRY_COMPARE(deck->index(), 1);
        QCOMPARE(deck->learningCount(), 1);
        page.screenshot(QStringLiteral("vocab_flashcards_360"));
    }
};

QTEST_MAIN(TestVocabFlashcardsPage)
#include "tst_vocab_flashcards_page.moc"
