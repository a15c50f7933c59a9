// The gap-text body parser, the review functions, the hub's cards and the correction rows.

#include "features/sprachbausteine/domain/entities/luckentext_body.h"
#include "features/sprachbausteine/domain/product_tour_sprachbausteine_fixtures.h"
#include "features/sprachbausteine/utils/sprachbausteine_corrections.h"
#include "features/sprachbausteine/utils/sprachbausteine_exercise_types_mapper.h"

#include <QtTest>

using namespace vesk;

// QTest's data tables carry their cells as QVariant, so a column of piece lists needs the list
// type known to the meta-type system. The macro has to stand at global scope, which is why the
// name is fully qualified in spite of the using directive.
Q_DECLARE_METATYPE(QList<vesk::LuckentextBodyPiece>)

namespace {

// An expected text piece: the string sits in the first member and the last one, the gap id, stays
// empty. In a gap piece it is the other way round.
LuckentextBodyPiece text(const QString &value)
{
    return {value, LuckentextBodyPieceKind::text, {}};
}
LuckentextBodyPiece gap(const QString &id)
{
    return {{}, LuckentextBodyPieceKind::gap, id};
}

// Teil 1 of the stand-in's kind: option gaps, one whose id the body never names; Teil 2 draws on
// the word bank.
LuckentextTeil optionTeil()
{
    LuckentextTeil teil;
    teil.body = QStringLiteral("A -1- B -2-");
    // Each entry holds the gap's id, its options, the id of the right option and the id of the
    // right word, which is empty throughout here. Gap 9's right answer "z" names none of its
    // options, so it can be answered correctly without there being a text to show.
    teil.gaps = {
        {QStringLiteral("1"),
            {{QStringLiteral("a"), QStringLiteral("war")}, {QStringLiteral("b"), QStringLiteral("bin")}},
            QStringLiteral("a"), {}},
        {QStringLiteral("2"),
            {{QStringLiteral("a"), QStringLiteral("in")}, {QStringLiteral("b"), QStringLiteral("am")}},
            QStringLiteral("b"), {}},
        {QStringLiteral("9"), {{QStringLiteral("x"), QStringLiteral("nie")}}, QStringLiteral("z"), {}},
    };
    return teil;
}

LuckentextTeil wordBankTeil()
{
    LuckentextTeil teil;
    teil.body = QStringLiteral("-4- und -5-");
    // Gap 4 carries both an option id and a word id, so the tests can tell which of the two
    // counts. Gap 5 has a word id alone.
    teil.gaps = {{QStringLiteral("4"), {}, QStringLiteral("a"), QStringLiteral("w2")},
        {QStringLiteral("5"), {}, {}, QStringLiteral("w1")}};
    // The words stand in the opposite order to the gaps that use them (gap 4 takes w2, gap 5 takes
    // w1), so a lookup by position instead of by id would give the wrong word.
    teil.wordBank = {{QStringLiteral("w1"), QStringLiteral("auf")}, {QStringLiteral("w2"), QStringLiteral("für")}};
    return teil;
}

// The first member turns a running number into a row label, 1 into "Lücke 1"; the second is shown
// where there is no text for an answer.
const SprachbausteineCorrectionTexts texts{
    [](int n) { return QStringLiteral("Lücke %1").arg(n); }, QStringLiteral("Keine Antwort")};

} // namespace

class TestLuckentextBody : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void parse_data()
    {
        QTest::addColumn<QString>("body");
        QTest::addColumn<QList<LuckentextBodyPiece>>("pieces");
        QTest::newRow("tour sentence") << QStringLiteral("Gestern -1- ich mit meiner Freundin im Café.")
                                       << QList{text(QStringLiteral("Gestern ")), gap(QStringLiteral("1")),
                                              text(QStringLiteral(" ich mit meiner Freundin im Café."))};
        // Each gap brings its own pair of hyphens, so two can touch. No empty text piece may
        // appear between them.
        QTest::newRow("adjacent gaps") << QStringLiteral("-1--2-")
                                       << QList{gap(QStringLiteral("1")), gap(QStringLiteral("2"))};
        // "-1-" uses up the middle hyphen. What remains, "2-", has no opening hyphen and is
        // therefore plain text.
        QTest::newRow("no shared hyphen")
            << QStringLiteral("-1-2-") << QList{gap(QStringLiteral("1")), text(QStringLiteral("2-"))};
        // The id is kept as written and not read as a number, so "01" and "1" are different gaps.
        QTest::newRow("leading zero kept") << QStringLiteral("-01-") << QList{gap(QStringLiteral("01"))};
        QTest::newRow("letters are text") << QStringLiteral("-a-") << QList{text(QStringLiteral("-a-"))};
        // U+0663 is a digit in Unicode, so a check that accepts any Unicode digit would make a gap
        // of it. Only 0 to 9 may.
        QTest::newRow("non-ASCII digits are text")
            << QStringLiteral("-\u0663-") << QList{text(QStringLiteral("-\u0663-"))};
        // An empty body gives an empty list, not a list with one empty text.
        QTest::newRow("empty") << QString() << QList<LuckentextBodyPiece>();
        QTest::newRow("no placeholder") << QStringLiteral("Liebe Jana,\n")
                                        << QList{text(QStringLiteral("Liebe Jana,\n"))};
    }
    void parse()
    {
        QFETCH(QString, body);
        QFETCH(QList<LuckentextBodyPiece>, pieces);
        QCOMPARE(parseLuckentextBody(body), pieces);
    }

    void review_data()
    {
        QTest::addColumn<bool>("wordBank");
        // A position in the Teil's gap list, not a gap id: index 2 of the option Teil is gap 9.
        QTest::addColumn<int>("gapIndex");
        QTest::addColumn<QString>("selected");
        QTest::addColumn<bool>("correct");
        // The marker keeps "no text at all" apart from an empty string, which a plain QString
        // column could not do.
        QTest::addColumn<QString>("selectedText"); // "<none>" for nothing
        QTest::addColumn<QString>("correctText");
        QTest::newRow("right option") << false << 0 << "a" << true << "war"
                                      << "war";
        QTest::newRow("wrong option") << false << 0 << "b" << false << "bin"
                                      << "war";
        QTest::newRow("unanswered") << false << 0 << "" << false << "<none>"
                                    << "war";
        // An id that matches no choice is wrong and has no text, just like an unanswered gap.
        QTest::newRow("choice gone") << false << 0 << "q" << false << "<none>"
                                     << "war";
        // Correctness compares ids only, so "z" is right although no option carries it. The
        // selected text is then missing, while the correct text comes back as an empty string.
        QTest::newRow("correct id without content") << false << 2 << "z" << true << "<none>"
                                                    << "";
        // Gap 4 stores "a" as its option id and "w2" as its word id. The word id decides, so "w2"
        // is right and "a", in the next row, is wrong.
        QTest::newRow("word id wins over option id") << true << 0 << "w2" << true << "für"
                                                     << "für";
        QTest::newRow("option id no longer right") << true << 0 << "a" << false << "<none>"
                                                   << "für";
    }
    void review()
    {
        QFETCH(bool, wordBank);
        QFETCH(int, gapIndex);
        QFETCH(QString, selected);
        QFETCH(bool, correct);
        QFETCH(QString, selectedText);
        QFETCH(QString, correctText);
        // Kept in a named variable because the gap below is a reference into its list; taken from
        // a temporary, that reference would dangle.
        const LuckentextTeil teil = wordBank ? wordBankTeil() : optionTeil();
        const LuckentextGap &g = teil.gaps.at(gapIndex);
        const auto choices = luckentextChoicesFor(g, teil);
        QCOMPARE(isLuckentextGapCorrect(g, selected), correct);
        QCOMPARE(luckentextSelectedAnswerText(selected, choices, teil.wordBank).value_or(QStringLiteral("<none>")),
            selectedText);
        QCOMPARE(luckentextCorrectAnswerText(g, choices, teil.wordBank), correctText);
    }

    // One row per gap, the unlisted one too; a missing or unknown answer reads as no answer.
    void corrections()
    {
        // Gap 1 gets an existing but wrong option, gap 2 an id that is not offered, and gap 9 no
        // entry in the map.
        const auto rows = buildSprachbausteineCorrections(
            {{QStringLiteral("1"), QStringLiteral("b")}, {QStringLiteral("2"), QStringLiteral("q")}}, texts,
            optionTeil());
        QCOMPARE(rows.size(), 3);
        QCOMPARE(rows.at(0),
            (CorrectionRow{QStringLiteral("Lücke 1"), QStringLiteral("bin"), QStringLiteral("war"), false}));
        QCOMPARE(rows.at(1),
            (CorrectionRow{QStringLiteral("Lücke 2"), QStringLiteral("Keine Antwort"), QStringLiteral("am"), false}));
        // The label counts positions, so gap 9 is "Lücke 3". Its right id has no text, so the
        // expected side also falls back to the no-answer label.
        QCOMPARE(rows.at(2),
            (CorrectionRow{
                QStringLiteral("Lücke 3"), QStringLiteral("Keine Antwort"), QStringLiteral("Keine Antwort"), false}));

        const auto bank
            = buildSprachbausteineCorrections({{QStringLiteral("4"), QStringLiteral("w2")}}, texts, wordBankTeil());
        QCOMPARE(
            bank.at(0), (CorrectionRow{QStringLiteral("Lücke 1"), QStringLiteral("für"), QStringLiteral("für"), true}));
        // Gap 5 was left unanswered, yet its row still names the expected word, w1.
        QCOMPARE(bank.at(1).expectedAnswerLabel, QStringLiteral("auf"));
    }

    void cards_data()
    {
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("image");
        QTest::addColumn<int>("minutes");
        QTest::addColumn<int>("progress");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("imagePath");
        QTest::addColumn<int>("shownMinutes");
        QTest::addColumn<int>("shownProgress");
        const QString module = QStringLiteral("assets/images/modules/sprachbausteine_mt1_teil1.jpg");
        // Surrounding spaces are trimmed from label and image; valid minutes and progress pass
        // through unchanged.
        QTest::newRow("as given") << " Brief "
                                  << " img.jpg " << 12 << 40 << "Brief"
                                  << "img.jpg" << 12 << 40;
        // A label or image of spaces alone counts as missing and gets the default. So do 0
        // minutes, which become 18, and a progress of 130 is cut to 100.
        QTest::newRow("blank label and image") << "  "
                                               << " " << 0 << 130 << "Teil 1" << module << 18 << 100;
        // Negative minutes are treated like 0 and become 18, while a progress of -5 is raised to
        // 0.
        QTest::newRow("negative progress") << "Teil 1"
                                           << "" << -3 << -5 << "Teil 1" << module << 18 << 0;
    }
    void cards()
    {
        QFETCH(QString, label);
        QFETCH(QString, image);
        QFETCH(int, minutes);
        QFETCH(int, progress);
        QFETCH(QString, title);
        QFETCH(QString, imagePath);
        QFETCH(int, shownMinutes);
        QFETCH(int, shownProgress);
        SprachbausteineExercisePayload payload;
        payload.teil1.label = label;
        payload.teil1.imageUrl = image;
        payload.teil1.durationMinutes = minutes;
        const auto result = exerciseTypesFromPayload(payload, progress, 0);
        QVERIFY(!result.hasLoadError());
        // Teil 2 is left at its defaults in the payload and still gets a card, with its own
        // default title.
        QCOMPARE(result.types.size(), 2);
        const ExerciseType &card = result.types.at(0);
        QCOMPARE(card.id, QStringLiteral("1"));
        QCOMPARE(card.title, title);
        QCOMPARE(card.imagePath, imagePath);
        QCOMPARE(card.durationMinutes, shownMinutes);
        QCOMPARE(card.progress, shownProgress);
        QCOMPARE(result.types.at(1).title, QStringLiteral("Teil 2"));
        QCOMPARE(result.types.at(1).part, 2);
    }

    void tourFixture()
    {
        const auto payload = ProductTourModuleFixtures::sprachbausteineExercise();
        QCOMPARE(payload.contentRevision, QStringLiteral("product-tour-sprachbausteine"));
        QCOMPARE(parseLuckentextBody(payload.teil1.body).size(), 3);
        QCOMPARE(payload.teil1.gaps.at(0).correctAnswerId(), QStringLiteral("a"));
        QVERIFY(payload.teil2.gaps.isEmpty());
        // A round trip through the stored form keeps it.
        QCOMPARE(SprachbausteineExercisePayload::fromJson(payload.toJson()), payload);
        const auto cards = ProductTourModuleFixtures::sprachbausteineExerciseTypes().types;
        // Index 1 is the card of Teil 2, which shows the same 18 minutes that the cards test
        // expects as the default.
        QCOMPARE(cards.at(1).durationMinutes, 18);
        QCOMPARE(cards.at(1).progress, 0);
    }
};

// The functions under test work on plain values and open no window, so an application object
// without a GUI is enough.
QTEST_GUILESS_MAIN(TestLuckentextBody)
#include "tst_luckentext_body.moc"
