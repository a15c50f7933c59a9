// The entry page over the stand-in's sample week: the hero's facts, senses with numbers, the fold
// of five senses, the conjugation table's tenses, the marks and the reload that brings the new
// status, the failed load; and the style rules the vocabulary's components share.

#include "core/localization/l10n/app_localizations.h"
#include "core/localization/locale_provider.h"
#include "core/providers/http_client_provider.h"
#include "features/vocab/data/repositories/vocab_repository_impl.h"
#include "features/vocab/domain/vocab_providers.h"
#include "features/vocab/presentation/widgets/vocab_style.h"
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

const QUrl pageUrl(QStringLiteral("qrc:/qt/qml/Vesk/Vocab/presentation/pages/VocabEntryPage.qml"));

struct Fixture {
    explicit Fixture(const QString &language = QStringLiteral("de"))
        : api(QStringLiteral("tst_vocab_entry_page"))
    {
        api.signIn();
        // Only the repository provider is replaced. The repository stores its data in this
        // Fixture's own preferences, which is why tests can read the stored marks back directly.
        container = createAppContainer(
            {override(vocabRepositoryProvider, [this](Ref &ref) -> std::shared_ptr<VocabRepository> {
                const QString lang = VocabStyle::glossLanguage(ref.watch(localeProvider));
                // The inner lambda holds a copy of lang, so a repository keeps the gloss language
                // it was built with. A later changeLocale reaches the glosses only when this
                // factory runs again, which is why the locale is watched here.
                return std::make_shared<VocabRepositoryImpl>(
                    api.client(), VocabLocalStorage(&preferences), systemClock(), [lang] { return lang; });
            })});
        // Registers a bare pointer while the Fixture keeps ownership, so the destructor has to
        // clear it before the container goes.
        setAppContainer(container.get());
        m_language = language;
    }

    // Once the page's harness has installed the plugins the choice is stored with.
    void applyLanguage() { container->notifier(localeProvider).changeLocale(m_language); }
    ~Fixture()
    {
        test::settleVocabularyWork(api);
        setAppContainer(nullptr);
    }

    // Declaration order is destruction order reversed: the container goes before the preferences
    // and the API that its repository refers to. Moving it above them would break that.
    test::StandinApi api;
    test::FakePreferences preferences;
    std::unique_ptr<ProviderContainer> container;
    QString m_language;
};

bool shown(const PageHarness &page, const QString &objectName)
{
    // A missing item and a hidden one both give false, so a negated check accepts either.
    const auto *item = page.findItem(objectName);
    return item && item->isVisible();
}

// Visibility is not considered here. A missing object yields a marker with its name instead of an
// empty string, so a failed comparison tells which object was absent.
QString text(const PageHarness &page, const QString &objectName)
{
    const auto *item = page.findObject(objectName);
    return item ? item->property("text").toString() : QStringLiteral("<missing %1>").arg(objectName);
}

// The visible items below the page with that objectName, in tree order.
QList<QQuickItem *> visibleNamed(QQuickItem *root, const QString &objectName)
{
    QList<QQuickItem *> found;
    // A std::function rather than auto, because the lambda calls itself by name.
    const std::function<void(QQuickItem *)> walk = [&](QQuickItem *item) {
        // A hidden item ends the walk for its whole subtree, so nothing below it is collected.
        if (!item->isVisible())
            return;
        if (item->objectName() == objectName)
            found << item;
        // childItems follows the visual parent, which also reaches delegates whose QObject parent
        // lies elsewhere.
        const auto children = item->childItems();
        for (QQuickItem *child : children)
            walk(child);
    };
    walk(root);
    return found;
}

// An item without the property adds an empty string instead of being skipped, so the list stays as
// long as the items and positions match.
QStringList textsOf(const QList<QQuickItem *> &items, const char *property = "text")
{
    QStringList texts;
    for (QQuickItem *item : items)
        texts << item->property(property).toString();
    return texts;
}

// One line per visible fact chip, made by joining the chip's visible texts with nothing between
// them. The two spaces in "Hilfsverb  haben" therefore come from the texts themselves.
QStringList factTexts(QQuickItem *root)
{
    QStringList facts;
    for (QQuickItem *chip : visibleNamed(root, QStringLiteral("vocabEntryFact"))) {
        QString line;
        for (QQuickItem *text : chip->findChildren<QQuickItem *>()) {
            if (text->isVisible() && text->property("text").isValid())
                line += text->property("text").toString();
        }
        // Non-breaking spaces become ordinary ones, so the expected strings can be typed plainly.
        facts << line.replace(QChar(0x00a0), QLatin1Char(' '));
    }
    return facts;
}

// Stops at the first step that fails and returns false; callers then print the harness's errors.
// It waits for the hero, so it suits only entries that load.
bool loadEntry(Fixture &f, PageHarness &page, const QString &entryId)
{
    f.applyLanguage();
    // The page's columns place what the entry brought at the next frame: a click before it lands
    // where the item stood while the page was still empty.
    return page.load(pageUrl, {{QStringLiteral("entryId"), entryId}})
        && page.waitForItem(QStringLiteral("vocabEntryHero")) && page.waitForFrame();
}

} // namespace

// Each test function and data row starts with init, which puts the German texts back after a test
// that switched them. Interface texts come from the translators and gloss language from the
// Fixture's locale, so a test in another language has to set both.
class TestVocabEntryPage : public QObject {
    Q_OBJECT

private:
    LanguageTranslators m_translators;

private Q_SLOTS:
    void init() { m_translators.apply(QStringLiteral("de")); }

    // A verb: its facts in order, its one sense without a number, the tenses that have forms, and
    // the forms of the chosen tense in person order.
    void verbShowsFactsAndTenses()
    {
        Fixture f;
        PageHarness page(PageHarness::Options{QSize(500, 1500), {}});
        QVERIFY2(loadEntry(f, page, QStringLiteral("v-bewerben")), qPrintable(page.errors()));
        QCOMPARE(text(page, "vocabEntryLemma"), QStringLiteral("bewerben"));
        QCOMPARE(text(page, "vocabEntryPos"), QStringLiteral("Verben"));
        QCOMPARE(text(page, "vocabEntryLevel"), QStringLiteral("B1"));
        QVERIFY(!shown(page, "vocabEntryArticle"));
        QCOMPARE(factTexts(page.rootItem()), (QStringList{"Hilfsverb  haben", "Partizip II  beworben"}));
        QCOMPARE(text(page, "vocabSensesHeader"), QStringLiteral("Bedeutungen"));
        QVERIFY(!shown(page, "vocabSenseBadge"));
        QVERIFY(!shown(page, "vocabSensesToggle"));
        // With German as the interface language the expected gloss is French, as is the tip below;
        // fiveSensesFold, set to English, expects an English one.
        QCOMPARE(text(page, "vocabSenseMeaning"), QStringLiteral("Postuler"));
        QCOMPARE(text(page, "vocabSenseTipText"), QStringLiteral("Sich bewerben um + accusatif"));
        // Checks that the inflected form itself is wrapped in a font tag, without fixing the
        // colour.
        QVERIFY(text(page, "vocabSenseExampleText").contains(QStringLiteral(">bewerbe</font>")));

        QCOMPARE(textsOf(visibleNamed(page.rootItem(), "vocabTenseChipLabel")),
            (QStringList{"Präsens", "Präteritum", "Perfekt", "Konjunktiv II", "Imperativ"}));
        QCOMPARE(textsOf(visibleNamed(page.rootItem(), "vocabFormPerson")),
            (QStringList{"ich", "du", "er/sie/es", "wir", "ihr", "sie/Sie"}));
        // Chip names count from 0, so chip 2 is the third tense, Perfekt. Its table has three rows
        // where Präsens had six, which shows that the click took effect.
        QVERIFY(page.click(QStringLiteral("vocabTenseChip2")));
        QTRY_COMPARE(textsOf(visibleNamed(page.rootItem(), "vocabFormPerson")), (QStringList{"ich", "wir", "Sie"}));
        QCOMPARE(textsOf(visibleNamed(page.rootItem(), "vocabFormText")).first(), QStringLiteral("habe mich beworben"));
        // The selected chip's label stands on the violet accent in white.
        QCOMPARE(page.findItem("vocabTenseChip2")->property("color").value<QColor>(), QColor(0xFF7A4DE8));
        // Waits until the forms are fully opaque, so the screenshot does not catch them half
        // faded.
        QTRY_COMPARE(page.findItem("vocabFormsBox")->opacity(), 1.0);
        page.screenshot(QStringLiteral("vocab_entry_bewerben_500"));
    }

    // Five senses: three with badges 1 to 3 and a toggle for the other two; then all five.
    void fiveSensesFold()
    {
        Fixture f(QStringLiteral("en"));
        m_translators.apply(QStringLiteral("en"));
        PageHarness page(PageHarness::Options{QSize(1280, 1500), {}});
        QVERIFY2(loadEntry(f, page, QStringLiteral("v-stelle")), qPrintable(page.errors()));
        QCOMPARE(text(page, "vocabSensesHeader"), QStringLiteral("Meanings · 5"));
        // Of five senses three are shown, which leaves the 2 that the toggle's label names.
        QCOMPARE(textsOf(visibleNamed(page.rootItem(), "vocabSenseBadgeText")), (QStringList{"1", "2", "3"}));
        QCOMPARE(text(page, "vocabSensesToggleLabel"), QStringLiteral("Show 2 more meanings"));
        // English glosses where the sense has them.
        QCOMPARE(textsOf(visibleNamed(page.rootItem(), "vocabSenseMeaning")).first(), QStringLiteral("Job, position"));
        QCOMPARE(text(page, "vocabArticleChipText"), QStringLiteral("die"));
        QCOMPARE(factTexts(page.rootItem()), (QStringList{"Plural  Stellen"}));
        QVERIFY(shown(page, "vocabEntryHeroScroll"));
        QVERIFY(!shown(page, "vocabConjugationHeader"));
        page.screenshot(QStringLiteral("vocab_entry_stelle_1280_en"));

        QVERIFY(page.click(QStringLiteral("vocabSensesToggle")));
        QTRY_COMPARE(text(page, "vocabSensesToggleLabel"), QStringLiteral("Show fewer"));
        QTRY_COMPARE(
            textsOf(visibleNamed(page.rootItem(), "vocabSenseBadgeText")), (QStringList{"1", "2", "3", "4", "5"}));
        QCOMPARE(text(page, "vocabSensesToggleLabel"), QStringLiteral("Show fewer"));
    }

    // "Kann ich" and "Nochmal üben" mark the entry; the reloaded entry brings the new status,
    // which fills the secondary button while it is "learning".
    void marksReloadTheEntry()
    {
        Fixture f;
        PageHarness page(PageHarness::Options{QSize(360, 700), {}});
        QVERIFY2(loadEntry(f, page, QStringLiteral("v-umziehen")), qPrintable(page.errors()));
        // This pointer is used across both reloads, so the test relies on the button item
        // surviving them. An alpha of 0 means the button is not filled.
        auto *learning = page.findItem("vocabMarkLearning");
        QCOMPARE(learning->property("backgroundColor").value<QColor>().alpha(), 0);
        QCOMPARE(
            factTexts(page.rootItem()), (QStringList{"Hilfsverb  sein", "Trennbares Verb", "Partizip II  umgezogen"}));

        QVERIFY(page.click(QStringLiteral("vocabMarkLearning")));
        QTRY_VERIFY(learning->property("backgroundColor").value<QColor>().alpha() > 0);
        QTRY_COMPARE(
            f.api.requestCount(QStringLiteral("PUT"), QStringLiteral("/api/vocab/entries/v-umziehen/progress")), 1);
        page.screenshot(QStringLiteral("vocab_entry_umziehen_360_learning"));

        QVERIFY(page.click(QStringLiteral("vocabMarkKnown")));
        QTRY_COMPARE(learning->property("backgroundColor").value<QColor>().alpha(), 0);
        // A second storage object over the same preferences sees what the page's repository wrote.
        QTRY_COMPARE(VocabLocalStorage(&f.preferences).readProgress().value(QStringLiteral("v-umziehen")),
            QStringLiteral("known"));
        // The count runs over the whole test: the first mark made it 1, this one makes it 2.
        QTRY_COMPARE(
            f.api.requestCount(QStringLiteral("PUT"), QStringLiteral("/api/vocab/entries/v-umziehen/progress")), 2);
        QVERIFY(shown(page, "vocabEntryHero"));
    }

    // An entry that cannot be had: the failed state with its retry, no buttons.
    void failedLoad()
    {
        Fixture f;
        // Scripted before the page loads, so its first request already fails. The week's path is
        // the one to fail, because the entry is taken from the week's pack.
        f.api.script({{"method", "GET"}, {"path", "/api/vocab/of-the-week"}, {"status", 500}});
        PageHarness page(PageHarness::Options{QSize(360, 700), {}});
        // loadEntry would wait for a hero that does not appear here, so the page is loaded
        // directly.
        QVERIFY2(
            page.load(pageUrl, {{QStringLiteral("entryId"), QStringLiteral("v-stelle")}}), qPrintable(page.errors()));
        QVERIFY(page.waitForItem(QStringLiteral("vocabEntryError")));
        QVERIFY(!shown(page, "vocabEntryBottomBar"));
        QVERIFY(!shown(page, "vocabEntryLoading"));
        page.screenshot(QStringLiteral("vocab_entry_failed_360"));
        const auto findings = test::auditLayout(page.rootItem());
        QVERIFY2(findings.isEmpty(), qPrintable(test::describeFindings(findings)));
    }

    // Facts and case labels by part of speech.
    void facts_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<QStringList>("facts");
        QTest::newRow("preposition") << "v-bei" << QStringList{"Verlangt  Dativ"};
        QTest::newRow("adjective") << "v-teuer" << QStringList{"Komparativ  teurer", "Superlativ  am teuersten"};
        QTest::newRow("adverb") << "v-leider" << QStringList();
    }
    void facts()
    {
        QFETCH(QString, id);
        QFETCH(QStringList, facts);
        Fixture f;
        PageHarness page(PageHarness::Options{QSize(800, 700), {}});
        QVERIFY2(loadEntry(f, page, id), qPrintable(page.errors()));
        QCOMPARE(factTexts(page.rootItem()), facts);
        // With no facts, as for the adverb, the row that holds them has to be hidden too, not just
        // empty.
        QCOMPARE(shown(page, "vocabEntryFacts"), !facts.isEmpty());
    }

    // Known case ids match regardless of letter case and surrounding spaces. An unknown one comes
    // back as plain text exactly as given, spaces included.
    void caseLabels()
    {
        QCOMPARE(vocabCaseLabel(QStringLiteral(" DAT ")), TextKey(QStringLiteral("vocabCaseDat")));
        QCOMPARE(vocabCaseLabel(QStringLiteral("wechsel")), TextKey(QStringLiteral("vocabCaseWechsel")));
        QCOMPARE(vocabCaseLabel(QStringLiteral(" Lokativ ")), TextKey::plain(QStringLiteral(" Lokativ ")));
    }

    // A noun takes its accent from the article, other words from their part of speech. An article
    // outside the three, such as "der/das", gets the same blue as "der" and as the part of speech
    // "other". Text on the accent is white except on the orange and the amber, where it is navy.
    void accents_data()
    {
        QTest::addColumn<QString>("pos");
        QTest::addColumn<QString>("article");
        QTest::addColumn<QColor>("accent");
        QTest::addColumn<QColor>("onAccent");
        const QColor white(Qt::white);
        const QColor navy(0xFF002A42);
        QTest::newRow("der") << "noun"
                             << "der" << QColor(0xFF2F6FED) << white;
        QTest::newRow("die") << "noun"
                             << "die" << QColor(0xFFE0457B) << white;
        QTest::newRow("das") << "noun"
                             << "das" << QColor(0xFF2FAE6B) << white;
        QTest::newRow("other article") << "noun"
                                       << "der/das" << QColor(0xFF2F6FED) << white;
        QTest::newRow("verb") << "verb"
                              << "" << QColor(0xFF7A4DE8) << white;
        QTest::newRow("adjective") << "adj"
                                   << "" << QColor(0xFFFF8A3D) << navy;
        QTest::newRow("adverb") << "adv"
                                << "" << QColor(0xFF17A2B8) << white;
        QTest::newRow("preposition") << "prep"
                                     << "" << QColor(0xFFE0A100) << navy;
        QTest::newRow("other") << "other"
                               << "" << QColor(0xFF2F6FED) << white;
    }
    void accents()
    {
        QFETCH(QString, pos);
        QFETCH(QString, article);
        QFETCH(QColor, accent);
        QFETCH(QColor, onAccent);
        VocabEntry entry;
        entry.pos = vocabPosFromId(pos);
        // Rows without an article leave the field unset rather than setting it to an empty string.
        if (!article.isEmpty())
            entry.article = article;
        QCOMPARE(VocabStyle::entryAccentOf(entry), accent);
        QCOMPARE(VocabStyle::onAccentOf(accent), onAccent);
        // Holds in both directions: Other has no label id, and each other part of speech in the
        // table must have one.
        QCOMPARE(VocabStyle::posLabelIdOf(entry.pos).isEmpty(), entry.pos == VocabPos::Other);
    }
};

QTEST_MAIN(TestVocabEntryPage)
#include "tst_vocab_entry_page.moc"
