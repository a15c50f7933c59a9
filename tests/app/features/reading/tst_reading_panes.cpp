// The reading Teil panes. Their state: letters by position (the 27th title is "27", an unknown
// id shows itself), linked ids in the learner's order and wrong in review, the review line or
// the picked letter of a text or situation, the roles of Teil 2's options, the header. Their
// view over the stand-in's reading Teile: a tap reports its id and changes nothing, a locked or
// reviewed question ignores taps, a wrongly linked title shows its texts in the error colour,
// and the layout audit finds nothing at a phone's width, below the side-by-side width (tabs)
// and above it, light and dark.

#include "core/localization/l10n/app_localizations.h"
#include "core/providers/provider_container.h"
#include "core/theme/theme_mode_provider.h"
#include "features/reading/domain/entities/reading_exercise_payload.h"
#include "features/reading/domain/product_tour_reading_fixtures.h"
#include "features/reading/presentation/reading_pane_state.h"

#include "support/layout_audit.h"
#include "support/page_harness.h"
#include "support/source_paths.h"

#include <QFile>
#include <QFont>
#include <QJsonDocument>
#include <QQuickItem>
#include <QSignalSpy>
#include <QTest>

using namespace vesk;
using vesk::test::PageHarness;

namespace {

ReadingExercisePayload standInPayload()
{
    QFile file(test::sourceRoot() + QStringLiteral("/standin/content/reading/exercises.json"));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QJsonObject all = QJsonDocument::fromJson(file.readAll()).object();
    // Entry "1" is the exercise the later expectations are written for. A missing entry becomes an
    // empty object here, which parses to a payload without slots.
    return parseReadingExercisePayload(all.value(QStringLiteral("1")).toObject());
}

// Positions count from 1, as the Teile do: teilOf<ReadingTeil2>(2) reads index 1. The slot must
// hold the asked type, or std::get throws. The result is a copy, so a test may change it without
// touching what the next call returns.
template <typename Teil> Teil teilOf(int position)
{
    return std::get<Teil>(standInPayload().teile.at(position - 1).data);
}

// An index or key that isn't there gives an invalid QVariant instead of a crash, because value()
// and toMap() both fall back to empty results.
QVariant field(const QVariantList &cards, int index, const char *name)
{
    return cards.value(index).toMap().value(QString::fromLatin1(name));
}

// Turns one key of all cards into strings, so a single QCOMPARE covers the whole row of cards and
// shows it on failure. Booleans arrive as "true" and "false", and a missing key as "".
QStringList column(const QVariantList &cards, const char *name)
{
    QStringList values;
    for (const auto &card : cards)
        values << card.toMap().value(QString::fromLatin1(name)).toString();
    return values;
}

// Every item below `root` in drawing order (Repeater and Loader items are no QObject children).
QList<QQuickItem *> visualItems(QQuickItem *root)
{
    QList<QQuickItem *> found;
    const auto children = root->childItems();
    for (QQuickItem *child : children) {
        // The parent goes in before its children, so a search from the front meets an outer item
        // before those nested in it. `root` itself is not in the list.
        found << child;
        found << visualItems(child);
    }
    return found;
}

QQuickItem *itemNamed(QQuickItem *root, const QString &name)
{
    for (QQuickItem *item : visualItems(root)) {
        // A hidden item counts as absent, also when only an ancestor is hidden. Names such as
        // lesenReviewFirst occur in several cards, so callers pass the card as `root` to get the
        // right one.
        if (item->objectName() == name && item->isVisible())
            return item;
    }
    return nullptr;
}

// A Teil as the reading page shows it (ReadingPanesTestPage.qml).
QUrl pageUrl()
{
    return QUrl::fromLocalFile(
        test::sourceRoot() + QStringLiteral("/tests/app/features/reading/ReadingPanesTestPage.qml"));
}

// One starting state of the page: propertiesOf turns it into the page's properties, and `name`
// goes into the screenshot's file name.
struct Scene {
    QString name;
    // Takes 1, 2 or 3, and picks both the Teil's data in teilValue and the page's layout.
    int kind;
    ReadingAnswerMap answers;
    QString selectedSource;
    QString selectedAnswer;
    bool review;
};

// The order matters: tests take entries 0, 1 and 2 by index, while layout() runs through the whole
// list. New scenes belong at the end.
QList<Scene> scenes()
{
    // The review scenes mix outcomes. In teil1_review, texts 1 and 3 are both linked to "c" and
    // text 2 to nothing, which gives one right, one wrong and one unanswered text. In
    // teil2_review, question 6 has the wrong option "a" and question 7 no answer.
    return {
        {QStringLiteral("teil1_answering"), 1, {{QStringLiteral("3"), QStringLiteral("b")}}, QStringLiteral("1"),
            QStringLiteral("c"), false},
        {QStringLiteral("teil1_review"), 1,
            {{QStringLiteral("1"), QStringLiteral("c")}, {QStringLiteral("3"), QStringLiteral("c")}}, {}, {}, true},
        {QStringLiteral("teil2_answering"), 2, {{QStringLiteral("6"), QStringLiteral("b")}}, {}, {}, false},
        {QStringLiteral("teil2_review"), 2, {{QStringLiteral("6"), QStringLiteral("a")}}, {}, {}, true},
        {QStringLiteral("teil3_answering"), 3, {{QStringLiteral("12"), QStringLiteral("a")}}, QStringLiteral("11"),
            QStringLiteral("b"), false},
        {QStringLiteral("teil3_review"), 3, {{QStringLiteral("11"), QStringLiteral("c")}}, {}, {}, true},
    };
}

// The three Teile are different C++ types, so a QVariant carries them into the one "teil"
// property. A number other than 1 or 2 gives Teil 3.
QVariant teilValue(int kind)
{
    switch (kind) {
    case 1:
        return QVariant::fromValue(teilOf<ReadingTeil1>(1));
    case 2:
        return QVariant::fromValue(teilOf<ReadingTeil2>(2));
    default:
        return QVariant::fromValue(teilOf<ReadingTeil3>(3));
    }
}

// The keys must match the property names of the test page. The answers travel as a
// ReadingAnswerMap, since a QVariantMap would sort them by id and lose the learner's order.
QVariantMap propertiesOf(const Scene &scene)
{
    return {{"kind", scene.kind}, {"teil", teilValue(scene.kind)}, {"answers", QVariant::fromValue(scene.answers)},
        {"selectedSource", scene.selectedSource}, {"selectedAnswer", scene.selectedAnswer}, {"review", scene.review}};
}

} // namespace

// The slots up to reviewLine call the state and its rules directly, without a page; the later ones
// load the QML page through PageHarness. A slot with a _data twin runs once per row.
class TestReadingPanes : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Texts 3 and 1 linked to one title, in that order; only text 1 is right.
    void teil1Cards()
    {
        ReadingTeil1 teil = teilOf<ReadingTeil1>(1);
        ReadingPaneState state;
        state.setTeil(teil);
        // Text 3 is answered before text 1 on purpose: the title must then say "3, 1", which a
        // list sorted by id would not.
        state.setAnswers({{QStringLiteral("3"), QStringLiteral("c")}, {QStringLiteral("1"), QStringLiteral("c")}});
        state.setSelectedAnswerId(QStringLiteral("c"));
        QCOMPARE(state.kind(), 1);
        QCOMPARE(column(state.answerCards(), "linkedIds"), (QStringList{"", "", "3, 1", "", ""}));
        // While answering, even the linked title keeps its chevron, so nothing gives away whether
        // the link is right.
        QCOMPARE(column(state.answerCards(), "status"), QStringList(5, QStringLiteral("chevron")));
        QCOMPARE(field(state.answerCards(), 2, "wrong"), QVariant(false)); // wrong only in review
        QCOMPARE(field(state.answerCards(), 2, "selected"), QVariant(true));
        QCOMPARE(column(state.sourceCards(), "selectedLetter"), (QStringList{"C", "", "C"}));
        QCOMPARE(field(state.sourceCards(), 1, "body").toString(), teil.texts.at(1).content); // blank body
        QCOMPARE(field(state.sourceCards(), 1, "von").toString(), QString());

        // Only the review flag changes; answers and picked title stay as set above, so the
        // differences below come from the review alone.
        state.setReview(true);
        // One wrong link is enough to mark a title: "c" is right for text 1, but text 3 is linked
        // to it too and expects B. Titles without links get a check.
        QCOMPARE(column(state.answerCards(), "status"), (QStringList{"check", "check", "cancel", "check", "check"}));
        QCOMPARE(field(state.answerCards(), 2, "wrong"), QVariant(true));
        // The picked title was not reset, yet the review doesn't show it as selected.
        QCOMPARE(field(state.answerCards(), 2, "selected"), QVariant(false));
        // Text 1 right, text 2 unanswered, text 3 wrong: each with its review line.
        QCOMPARE(column(state.sourceCards(), "showReview"), (QStringList{"true", "true", "true"}));
        QCOMPARE(column(state.sourceCards(), "reviewCorrect"), (QStringList{"true", "false", "false"}));
        QCOMPARE(column(state.sourceCards(), "chosenLabel"), (QStringList{"C", "", "C"}));
        QCOMPARE(column(state.sourceCards(), "expectedLabel"), (QStringList{"C", "A", "B"}));
        // In review the line with chosen and expected letter takes the place of the single letter,
        // so the letter is empty for all three texts.
        QCOMPARE(column(state.sourceCards(), "selectedLetter"), (QStringList{"", "", ""}));
    }

    void lettersAndMissingKeys()
    {
        ReadingTeil1 teil;
        // 27 titles reach one past the alphabet: index 25 is still "Z", index 26 falls back to its
        // number, "27".
        for (int i = 1; i <= 27; ++i)
            teil.titles.append({QStringLiteral("t%1").arg(i), QStringLiteral("Titel %1").arg(i)});
        teil.texts = {{QStringLiteral("1"), {}, {}, QStringLiteral("a"), {}},
            {QStringLiteral("2"), {}, {}, QStringLiteral("b"), {}}};
        // Only text 2 gets an expected title, so text 1 tests the review without one.
        teil.correctMatches = {{QStringLiteral("2"), QStringLiteral("t27")}};
        ReadingPaneState state;
        state.setTeil(teil);
        // "gone" matches no title, so there is no position to take a letter from and the id itself
        // has to be shown.
        state.setAnswers({{QStringLiteral("1"), QStringLiteral("gone")}, {QStringLiteral("2"), QStringLiteral("t27")}});
        state.setReview(true);
        QCOMPARE(field(state.answerCards(), 26, "title").toString(), QStringLiteral("27. Titel 27"));
        QCOMPARE(field(state.answerCards(), 25, "title").toString(), QStringLiteral("Z. Titel 26"));
        // Text 1 has no expected title: in review it shows the picked id, no review line.
        QCOMPARE(field(state.sourceCards(), 0, "showReview"), QVariant(false));
        QCOMPARE(field(state.sourceCards(), 0, "selectedLetter").toString(), QStringLiteral("gone"));
        QCOMPARE(field(state.sourceCards(), 1, "reviewCorrect"), QVariant(true));
        // The label comes from the position of the title with id "t27", the 27th, and not from the
        // digits in its id.
        QCOMPARE(field(state.sourceCards(), 1, "chosenLabel").toString(), QStringLiteral("27"));
    }

    void teil2Roles_data()
    {
        QTest::addColumn<ReadingAnswerMap>("answers");
        QTest::addColumn<bool>("review");
        QTest::addColumn<QStringList>("roles");
        QTest::addColumn<QStringList>("checked");
        QTest::newRow("answering") << ReadingAnswerMap{{QStringLiteral("6"), QStringLiteral("a")}} << false
                                   << QStringList{"plain", "plain", "plain"} << QStringList{"true", "false", "false"};
        QTest::newRow("wrong in review") << ReadingAnswerMap{{QStringLiteral("6"), QStringLiteral("a")}} << true
                                         << QStringList{"wrong", "correct", "plain"}
                                         << QStringList{"true", "false", "false"};
        // Without an answer the right option is still marked, and no option is marked wrong.
        QTest::newRow("unanswered in review") << ReadingAnswerMap{} << true << QStringList{"plain", "correct", "plain"}
                                              << QStringList{"false", "false", "false"};
    }
    void teil2Roles()
    {
        QFETCH(ReadingAnswerMap, answers);
        QFETCH(bool, review);
        ReadingPaneState state;
        state.setTeil(teilOf<ReadingTeil2>(2));
        state.setAnswers(answers);
        state.setReview(review);
        QCOMPARE(state.kind(), 2);
        const QVariantList options = field(state.answerCards(), 0, "options").toList();
        // QTEST compares with the current row's column of the given name, so "roles" and "checked"
        // need no QFETCH.
        QTEST(column(options, "role"), "roles");
        QTEST(column(options, "checked"), "checked");
        QCOMPARE(column(options, "label").at(1), QStringLiteral("B. Sich anmelden"));
        // Questions are numbered by their place in the list: the first card belongs to question id
        // 6, yet the second card's heading begins with "2.".
        QCOMPARE(
            field(state.answerCards(), 1, "heading").toString(), QStringLiteral("2. Wann beginnen die Abendkurse?"));
        QCOMPARE(state.email().value(QStringLiteral("date")).toString(), QStringLiteral("12.03.2026"));
    }

    void teil3Cards()
    {
        ReadingPaneState state;
        state.setTeil(teilOf<ReadingTeil3>(3));
        state.setAnswers({{QStringLiteral("12"), QStringLiteral("c")}});
        state.setSelectedSourceId(QStringLiteral("11"));
        // Situations carry their own id in the title, "11." and "12.", while the announcements
        // below get letters by position.
        QCOMPARE(column(state.sourceCards(), "title"),
            (QStringList{"11. Sie suchen einen Sprachkurs am Abend.", "12. Ihr Fahrrad ist kaputt."}));
        QCOMPARE(column(state.sourceCards(), "selected"), (QStringList{"true", "false"}));
        QCOMPARE(column(state.sourceCards(), "selectedLetter"), (QStringList{"", "C"}));
        // The third announcement's title is blank and stays untrimmed after "C. ", so the spaces
        // at the end of the expected text count.
        QCOMPARE(column(state.answerCards(), "title").at(2), QStringLiteral("C.   "));
        state.setReview(true);
        // Situation 12 is linked to C but expects A, so only C is cancelled. A, which should have
        // been linked, keeps its check.
        QCOMPARE(column(state.answerCards(), "status"), (QStringList{"check", "check", "cancel"}));
        QCOMPARE(column(state.answerCards(), "linkedIds"), (QStringList{"", "", "12"}));
        QCOMPARE(column(state.sourceCards(), "expectedLabel"), (QStringList{"B", "A"}));
    }

    void answersFromQml_data()
    {
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<QStringList>("ids");
        // Id "3" comes twice and stays at its first place, giving 3, 1. Only the ids are compared
        // here, not which option the repeated one ends up with.
        QTest::newRow("pairs keep their order")
            << QVariant(QVariantList{QVariantList{"3", "b"}, QVariantList{"1", "a"}, QVariantList{"3", "c"}})
            << QStringList{"3", "1"};
        // A QVariantMap sorts by key, so "1" comes before "3" whatever order they were written in.
        // A caller that needs the learner's order has to pass pairs or the record.
        QTest::newRow("an object in key order")
            << QVariant(QVariantMap{{"3", "b"}, {"1", "a"}}) << QStringList{"1", "3"};
        QTest::newRow("the record itself") << QVariant::fromValue(
            ReadingAnswerMap{{QStringLiteral("9"), QStringLiteral("x")}, {QStringLiteral("2"), QStringLiteral("y")}})
                                           << QStringList{"9", "2"};
        // An invalid QVariant gives an empty record, not an error.
        QTest::newRow("nothing") << QVariant() << QStringList{};
    }
    void answersFromQml()
    {
        QFETCH(QVariant, value);
        QTEST(ReadingPaneState::answersFrom(value).itemIds(), "ids");
    }

    void header_data()
    {
        QTest::addColumn<QString>("instruction");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("caution");
        QTest::addColumn<QVariant>("expected");
        // An instruction of blanks counts as missing, so the Teil's label takes its place.
        QTest::newRow("blank instruction gives the label")
            << "  "
            << "Teil 1"
            << "" << QVariant(QVariantMap{{"instruction", "Teil 1"}, {"cautionNote", ""}});
        // With nothing to show, the result is an invalid QVariant and not a map of empty strings,
        // so a caller can tell that there is no header.
        QTest::newRow("all blank gives none") << " "
                                              << " "
                                              << "  " << QVariant();
        // Blanks decide only whether a text counts as present; what is shown keeps its outer
        // spaces, as " Nur eine. " does.
        QTest::newRow("a note alone, as given")
            << ""
            << ""
            << " Nur eine. " << QVariant(QVariantMap{{"instruction", ""}, {"cautionNote", " Nur eine. "}});
    }
    void header()
    {
        QFETCH(QString, instruction);
        QFETCH(QString, label);
        QFETCH(QString, caution);
        QTEST(ReadingPaneRules::instructionHeader(instruction, label, caution), "expected");
    }

    void reviewLine_data()
    {
        QTest::addColumn<bool>("isCorrect");
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<QString>("shows");
        QTest::newRow("right") << true << "C"
                               << "C"
                               << "correct";
        QTest::newRow("wrong") << false << "A"
                               << "C"
                               << "wrong";
        QTest::newRow("no answer") << false << ""
                                   << "C"
                                   << "missing";
        // "wrong" needs both letters. With "A" picked but no expected letter, the case is
        // "missing", the same as for no answer.
        QTest::newRow("no expected label") << false << "A"
                                           << ""
                                           << "missing";
    }
    void reviewLine()
    {
        QFETCH(bool, isCorrect);
        QFETCH(QString, chosen);
        QFETCH(QString, expected);
        QTEST(ReadingPaneRules::reviewLineCase(isCorrect, chosen, expected), "shows");
    }

    // Taps go to the owner and change nothing; a locked question and the review take none.
    void tapsReportAndChangeNothing()
    {
        // The container is set before the page is loaded, so it is already in place when the
        // page's QML is created.
        ProviderContainer container;
        setAppContainer(&container);
        LanguageTranslators translators;
        // At 1200 the panes stand side by side, so texts and titles can both be clicked without
        // switching tabs.
        PageHarness page({QSize(1200, 900), {}});
        translators.apply(QStringLiteral("de"), &page.engine());

        Scene teil1 = scenes().at(0);
        QVERIFY2(page.load(pageUrl(), propertiesOf(teil1)), qPrintable(page.errors()));
        QVERIFY(page.waitForItem(QStringLiteral("readingText_2")));
        // The signals are declared in QML and have no C++ member to point at, hence the string
        // form of SIGNAL.
        QSignalSpy sourceTaps(page.rootItem(), SIGNAL(sourceTap(QString)));
        QSignalSpy answerTaps(page.rootItem(), SIGNAL(answerTap(QString)));
        QVERIFY(page.click(QStringLiteral("readingText_2")));
        QVERIFY(page.click(QStringLiteral("readingTitle_e")));
        QCOMPARE(sourceTaps.size(), 1);
        QCOMPARE(sourceTaps.at(0).at(0).toString(), QStringLiteral("2"));
        QCOMPARE(answerTaps.at(0).at(0).toString(), QStringLiteral("e"));
        // The page still holds the answers it was given: storing a tap is the owner's job.
        QCOMPARE(page.rootItem()->property("answers").value<ReadingAnswerMap>(), teil1.answers);

        // The click itself still succeeds because the text is there; the unchanged count of 1
        // shows that the page passed nothing on.
        page.rootItem()->setProperty("review", true);
        QVERIFY(page.click(QStringLiteral("readingText_2")));
        QCOMPARE(sourceTaps.size(), 1);

        QVERIFY2(page.load(pageUrl(), propertiesOf(scenes().at(2))), qPrintable(page.errors()));
        QVERIFY(page.waitForItem(QStringLiteral("readingOption_7_c")));
        // This spy is made after the second load because it has to watch the root item of the page
        // now shown.
        QSignalSpy options(page.rootItem(), SIGNAL(optionSelected(QString, QString)));
        QVERIFY(page.click(QStringLiteral("readingOption_7_c")));
        QCOMPARE(options.size(), 1);
        QCOMPARE(options.at(0), (QVariantList{QStringLiteral("7"), QStringLiteral("c")}));
        page.rootItem()->setProperty("locked", true);
        QVERIFY(page.click(QStringLiteral("readingOption_7_a")));
        // The lock is taken off before the review goes on, so each of the two has to block a tap
        // by itself. The single count below covers both clicks.
        page.rootItem()->setProperty("locked", false);
        page.rootItem()->setProperty("review", true);
        QVERIFY(page.click(QStringLiteral("readingOption_7_a")));
        QCOMPARE(options.size(), 1);
        // The container is local to this slot, so the global pointer is cleared before the
        // container goes away.
        setAppContainer(nullptr);
    }

    // A title linked by texts 1 and 3 where only text 1 is right; the e-mail's lines with
    // nothing after their labels when the payload leaves them empty.
    void reviewShowsWhatWasWrong()
    {
        ProviderContainer container;
        setAppContainer(&container);
        LanguageTranslators translators;
        PageHarness page({QSize(1200, 900), {}});
        // The texts compared below are German, so the language is fixed before the page loads.
        translators.apply(QStringLiteral("de"), &page.engine());
        QVERIFY2(page.load(pageUrl(), propertiesOf(scenes().at(1))), qPrintable(page.errors()));
        QQuickItem *linked = page.waitForItem(QStringLiteral("readingTitleLinked_c"));
        QVERIFY(linked);
        // The label follows the order of the answers, which in this scene is 1 and then 3.
        QCOMPARE(linked->property("text").toString(), QStringLiteral("Zugeordnet zu: 1, 3"));
        // The values are compared as rgba because QColor's own comparison also looks at how a
        // colour is stored. Taking the page's errorColor keeps the test free of fixed theme
        // values.
        QCOMPARE(linked->property("color").value<QColor>().rgba(),
            page.rootItem()->property("errorColor").value<QColor>().rgba());
        QCOMPARE(page.findItem(QStringLiteral("readingTitleStatus_c"))->property("icon").toString(),
            QStringLiteral("highlight_off"));
        QCOMPARE(page.findItem(QStringLiteral("readingTitleStatus_a"))->property("icon").toString(),
            QStringLiteral("check_circle_outline"));
        // itemNamed skips hidden items, so this holds both when the label was never made and when
        // it is only invisible.
        QVERIFY(!itemNamed(page.rootItem(), QStringLiteral("readingTitleLinked_a")));
        // Text 2, unanswered: the placeholder in the error colour, then the expected letter.
        QQuickItem *text2 = page.findItem(QStringLiteral("readingText_2"));
        QQuickItem *first = itemNamed(text2, QStringLiteral("lesenReviewFirst"));
        QVERIFY(first);
        QCOMPARE(first->property("text").toString(), QStringLiteral("—"));
        QCOMPARE(first->property("color").value<QColor>().rgba(),
            page.rootItem()->property("errorColor").value<QColor>().rgba());
        QCOMPARE(
            itemNamed(text2, QStringLiteral("lesenReviewExpected"))->property("text").toString(), QStringLiteral("A"));
        // Text 3, wrong: "C" struck through, then "B".
        QQuickItem *text3 = page.findItem(QStringLiteral("readingText_3"));
        QVERIFY(itemNamed(text3, QStringLiteral("lesenReviewFirst"))->property("font").value<QFont>().strikeOut());
        // Expanding works in review too.
        QQuickItem *expand = page.findItem(QStringLiteral("readingTextExpand_3"));
        QCOMPARE(expand->property("icon").toString(), QStringLiteral("expand_more"));
        QVERIFY(page.click(expand));
        QCOMPARE(expand->property("icon").toString(), QStringLiteral("expand_less"));
        // Checks the body's line limit as well as the icon, so an arrow that turns without opening
        // the text would fail.
        QCOMPARE(itemNamed(text3, QStringLiteral("readingTextBody"))->property("maximumLineCount").toInt(), 100000);

        ReadingTeil2 blank = teilOf<ReadingTeil2>(2);
        blank.sender.clear();
        blank.receiver.clear();
        blank.date.clear();
        QVariantMap properties = propertiesOf(scenes().at(2));
        // insert() replaces the "teil" that propertiesOf has already put in; the scene's other
        // values stay.
        properties.insert(QStringLiteral("teil"), QVariant::fromValue(blank));
        QVERIFY2(page.load(pageUrl(), properties), qPrintable(page.errors()));
        QVERIFY(page.waitForItem(QStringLiteral("readingEmailFrom")));
        // The label keeps its colon and the space after it even when nothing follows.
        QCOMPARE(
            page.findItem(QStringLiteral("readingEmailFrom"))->property("text").toString(), QStringLiteral("Von: "));
        QCOMPARE(page.findItem(QStringLiteral("readingEmailTo"))->property("text").toString(), QStringLiteral("An: "));
        QCOMPARE(
            page.findItem(QStringLiteral("readingEmailDate"))->property("text").toString(), QStringLiteral("Datum: "));
        setAppContainer(nullptr);
    }

    // The product tour's sample e-mail shows whom it is from, to whom and when: no line of its
    // header is a bare label.
    void tourSampleEmailHeader()
    {
        // No language is set here, so the checks below don't compare with a label text; they only
        // look at what follows the label.
        PageHarness page;
        const ReadingTeil2 sample
            = std::get<ReadingTeil2>(ProductTourModuleFixtures::readingExercise().teile.at(1).data);
        QVariantMap properties = propertiesOf(scenes().at(2));
        properties.insert(QStringLiteral("teil"), QVariant::fromValue(sample));
        QVERIFY2(page.load(pageUrl(), properties), qPrintable(page.errors()));
        QVERIFY(page.waitForItem(QStringLiteral("readingEmailFrom")));
        for (const char *line : {"readingEmailFrom", "readingEmailTo", "readingEmailDate"}) {
            const QString shown = page.findItem(QString::fromLatin1(line))->property("text").toString();
            // section() takes everything after the first ": ". "Von: Anna" gives "Anna" and
            // passes, "Von: " gives an empty text and fails.
            QVERIFY2(!shown.section(QStringLiteral(": "), 1).trimmed().isEmpty(), qPrintable(shown));
        }
        QVERIFY(!page.findItem(QStringLiteral("readingEmailSubject"))->property("text").toString().isEmpty());
    }

    void layout_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<bool>("dark");
        // Three widths in two themes make six rows. 360 and 900 lie below the limit of 1024 and
        // show tabs, 1200 lies above it.
        for (const int width : {360, 900, 1200}) {
            for (const bool dark : {false, true})
                QTest::addRow("%d %s", width, dark ? "dark" : "light") << width << dark;
        }
    }
    void layout()
    {
        QFETCH(int, width);
        QFETCH(bool, dark);
        ProviderContainer container;
        setAppContainer(&container);
        PageHarness page({QSize(width, 900), {}});
        // The theme is set before the first load, so each scene is built in it from the start.
        container.notifier(themeModeProvider).setThemeMode(dark ? ThemeMode::Dark : ThemeMode::Light);
        LanguageTranslators translators;
        translators.apply(QStringLiteral("de"), &page.engine());
        // Must agree with the width at which the page itself switches to tabs; the check of
        // readingTabs below fails if the two drift apart.
        const bool compact = width < 1024;
        // Collects the name of each shot with findings instead of stopping at the first, so one
        // run lists them all.
        QStringList report;
        for (const Scene &scene : scenes()) {
            QVERIFY2(page.load(pageUrl(), propertiesOf(scene)), qPrintable(page.errors()));
            QVERIFY(page.waitForItem(QStringLiteral("readingSourcePane")));
            QCOMPARE(page.findItem(QStringLiteral("readingTabs"))->isVisible(), compact);
            // The e-mail is cut after four lines until it is opened; open it to read it all.
            if (scene.kind == 2)
                QVERIFY(page.click(QStringLiteral("readingEmailExpand")));
            // With tabs only one pane shows at a time, so each is opened and audited separately.
            // Side by side, the single empty name makes the loop run once without a click.
            const QStringList tabs = compact
                ? QStringList{QStringLiteral("readingSourceTab"), QStringLiteral("readingAnswersTab")}
                : QStringList{QString()};
            for (const QString &tab : tabs) {
                if (!tab.isEmpty())
                    QVERIFY(page.click(tab));
                // Gives the page time to settle after the click, before it is captured and
                // measured.
                QTest::qWait(50);
                // Gives names such as "reading_panes_teil1_answering_360_dark_readingAnswersTab",
                // or "reading_panes_teil2_review_1200_light" where there are no tabs.
                const QString shot = QStringLiteral("reading_panes_%1_%2_%3%4")
                                         .arg(scene.name)
                                         .arg(width)
                                         .arg(dark ? "dark" : "light")
                                         .arg(tab.isEmpty() ? QString() : QLatin1Char('_') + tab);
                page.screenshot(shot);
                const auto findings = test::auditLayout(page.rootItem(), test::LayoutAuditOptions{});
                if (!findings.isEmpty()) {
                    report << shot;
                    qInfo().noquote() << shot << test::describeFindings(findings);
                }
            }
        }
        // Comes before the last check, because a failing QVERIFY2 leaves the slot at once and
        // would skip it.
        setAppContainer(nullptr);
        QVERIFY2(report.isEmpty(), qPrintable(report.join(QStringLiteral(", "))));
    }
};

// The page tests need a GUI application, which QTEST_MAIN sets up. The .moc include below is
// needed because the Q_OBJECT class is defined in this .cpp.
QTEST_MAIN(TestReadingPanes)
#include "tst_reading_panes.moc"
