// The grammar rules that need no server: the completion of cut explanations, level unlocking
// and the level to resume, the tracks of the choice page, the levels page's title and the
// Markdown of a rule made safe to show.

#include "features/grammar_daily/utils/grammar_complete_explanation.h"
#include "features/grammar_daily/utils/grammar_daily_tracks.h"
#include "features/grammar_daily/utils/grammar_markdown.h"
#include "features/grammar_daily/utils/grammar_qcm_level_unlock.h"

#include <QtTest>

using namespace vesk;

using Levels = QSet<QString>;
// addColumn and QFETCH pass the sets through Qt's metatype system. The macro has to stand outside
// any namespace, hence its place before the anonymous one.
Q_DECLARE_METATYPE(Levels)

namespace {

// 83 characters flattened: "La subordonnée avec *weil* weil introduit une cause. Le verbe conjugué va à la fin."
const QString ruleFr
    = QStringLiteral("## La subordonnée avec *weil*\n\n**weil** introduit une cause. Le verbe conjugué va "
                     "**à la fin**.\n\n| Principale | Subordonnée |\n|---|---|\n| Ich bleibe "
                     "zu Hause, | weil ich krank **bin**. |\n");
// Flattening drops the heading and bold marks, the line breaks and the whole table, but keeps the
// single stars of *weil*. The heading runs straight into the sentence, which is why weil appears
// twice in a row.
const QString flatFr
    = QStringLiteral("La subordonnée avec *weil* weil introduit une cause. Le verbe conjugué va à la fin.");
// A German rule of more than 80 characters, whose flattened text is given as an explanation.
const QString ruleDe
    = QStringLiteral("# Nebensatz mit weil\n\n**weil** nennt einen Grund, und das konjugierte Verb steht "
                     "im Nebensatz immer ganz am Ende.");
// Here too the heading and the sentence are joined by one blank, and the bold marks are gone.
const QString flatDe = QStringLiteral("Nebensatz mit weil weil nennt einen Grund, und das konjugierte Verb steht im "
                                      "Nebensatz immer ganz am Ende.");

} // namespace

// These tests call free functions with plain values, so they need neither a fixture nor a server,
// and their order does not matter.
class TestGrammarDailyRules : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // An explanation is replaced by a whole rule in two cases: it ends in a cut mark, and what
    // stands before the mark is a long enough beginning of the flattened rule; or it equals the
    // flattened rule. In the other rows it comes back unchanged.
    void completeExplanation_data()
    {
        QTest::addColumn<QString>("explanation");
        QTest::addColumn<QString>("expected");
        const QString ellipsis(QChar(0x2026));
        // 80 of the 83 characters are left before the mark, so the text ends in the middle of
        // "fin." and is completed.
        QTest::newRow("80 characters and an ellipsis: the whole rule")
            << flatFr.left(80) + ellipsis << ruleFr.trimmed();
        QTest::newRow("80 characters and three dots: the whole rule") << flatFr.left(80) + "..." << ruleFr.trimmed();
        // One character short of the length needed, so even a true beginning with a cut mark is
        // left alone.
        QTest::newRow("79 characters: unchanged") << flatFr.left(79) + ellipsis << flatFr.left(79) + ellipsis;
        QTest::newRow("no cut mark, a prefix only: unchanged") << flatFr.left(80) << flatFr.left(80);
        // No cut mark is needed when the text is complete, and the blanks around it do not count.
        QTest::newRow("exactly the flattened German rule") << QString(" " + flatDe + " ") << ruleDe.trimmed();
        // The stem already has all 83 characters, so the rule has nothing to add to it and the
        // mark stays.
        QTest::newRow("a whole rule with a cut mark is not longer than its stem")
            << flatFr + ellipsis << flatFr + ellipsis;
        // Long enough and marked as cut, but the beginning of neither rule.
        QTest::newRow("another text of 80 characters")
            << QString(80, QLatin1Char('x')) + ellipsis << QString(80, QLatin1Char('x')) + ellipsis;
    }
    void completeExplanation()
    {
        QFETCH(QString, explanation);
        QFETCH(QString, expected);
        // The rows are cut out of flatFr, so this first makes sure that it really is the flattened
        // form of ruleFr; otherwise the rows would test nothing.
        QCOMPARE(flattenGrammarRule(ruleFr), flatFr);
        // Both rules are offered at once, and the one that matches comes back as trimmed Markdown,
        // not flattened.
        QCOMPARE(completeGrammarExplanation(explanation, {ruleFr, ruleDe}), expected);
    }

    // A level is open when each level below it is completed. Level 7 needs 1 to 6, so a set that
    // ends at 5 leaves it closed.
    void unlocking_data()
    {
        QTest::addColumn<QString>("level");
        QTest::addColumn<Levels>("completed");
        QTest::addColumn<bool>("unlocked");
        QTest::newRow("1 always") << "1" << Levels{} << true;
        QTest::newRow("2 after 1") << "2" << Levels{"1"} << true;
        // A completed higher level does not stand in for a missing lower one.
        QTest::newRow("2 without 1") << "2" << Levels{"3"} << false;
        QTest::newRow("3 needs 1 and 2") << "3" << Levels{"2"} << false;
        QTest::newRow("3 after 1 and 2") << "3" << Levels{"1", "2"} << true;
        QTest::newRow("7 needs 1 to 6") << "7" << Levels{"1", "2", "3", "4", "5"} << false;
        QTest::newRow("7 after 1 to 6") << "7" << Levels{"1", "2", "3", "4", "5", "6"} << true;
        // A level that is not a number is read as 1, which has no level below it and so is open
        // with an empty set.
        QTest::newRow("x counts as 1") << "x" << Levels{} << true;
        QTest::newRow("0 and below") << "-2" << Levels{} << true;
    }
    void unlocking()
    {
        QFETCH(QString, level);
        QFETCH(Levels, completed);
        QFETCH(bool, unlocked);
        QCOMPARE(isLevelUnlocked(level, completed), unlocked);
    }

    void resume_data()
    {
        QTest::addColumn<Levels>("completed");
        QTest::addColumn<QString>("level");
        QTest::newRow("none") << Levels{} << "1";
        QTest::newRow("1") << Levels{"1"} << "2";
        // The lowest level not yet completed is resumed, not the one after the highest completed:
        // with 2 alone done it is still 1.
        QTest::newRow("2 only") << Levels{"2"} << "1";
        QTest::newRow("1 and 2") << Levels{"1", "2"} << "3";
        // There is no level to go on to after 3, so the answer stays at the last one.
        QTest::newRow("all three") << Levels{"1", "2", "3"} << "3";
    }
    void resume()
    {
        QFETCH(Levels, completed);
        QFETCH(QString, level);
        QCOMPARE(resumeQcmLevelIdFromCompleted(completed), level);
    }

    void difficulties()
    {
        QCOMPARE(qcmDifficultyForLevel(QStringLiteral("1")), QStringLiteral("easy"));
        QCOMPARE(qcmDifficultyForLevel(QStringLiteral("2")), QStringLiteral("medium"));
        QCOMPARE(qcmDifficultyForLevel(QStringLiteral("3")), QStringLiteral("hard"));
        // A level without a difficulty of its own plays easy, although isLevelUnlocked takes the
        // same 7 at its face value.
        QCOMPARE(qcmDifficultyForLevel(QStringLiteral("7")), QStringLiteral("easy"));
    }

    void tracks()
    {
        // The translator passed in puts the key it was asked for between angle brackets, so the
        // expected texts show which key each field uses. The title comes back without brackets, so
        // it is not looked up.
        const auto types = grammarDailyChoiceTypes([](const QString &id) { return QStringLiteral("<%1>").arg(id); });
        QCOMPARE(types.size(), 2);
        QCOMPARE(types.at(0).id, QStringLiteral("heute"));
        QCOMPARE(types.at(0).title, QStringLiteral("Grammatik heute"));
        QCOMPARE(types.at(0).subtitle, QStringLiteral("<grammarTrackHeuteSubtitle>"));
        QCOMPARE(types.at(0).imagePath, QStringLiteral("assets/images/enrich/grammar_daily_heute.jpg"));
        QCOMPARE(types.at(0).durationMinutes, 10);
        QCOMPARE(types.at(1).id, QStringLiteral("qcm"));
        QCOMPARE(types.at(1).prompt, QStringLiteral("<grammarTrackQcmPrompt>"));
        QCOMPARE(types.at(1).durationMinutes, 15);
        // Parts count from 1, while the list counts from 0.
        QCOMPARE(types.at(0).part, 1);
        QCOMPARE(types.at(1).part, 2);
        QCOMPARE(types.at(1).progress, 0);
    }

    // The topic's title is trimmed before use; if it is blank or missing, the general title given
    // first takes its place.
    void levelsPageTitle()
    {
        QCOMPARE(qcmLevelsPageTitle(QStringLiteral("QCM"), QStringLiteral("  Perfekt  ")), QStringLiteral("Perfekt"));
        QCOMPARE(qcmLevelsPageTitle(QStringLiteral("QCM"), QStringLiteral("   ")), QStringLiteral("QCM"));
        QCOMPARE(qcmLevelsPageTitle(QStringLiteral("QCM"), std::nullopt), QStringLiteral("QCM"));
    }

    // Tables and emphasis stay; images, links and markup inside the Markdown cannot reach out.
    void markdownIsSafe()
    {
        // The sample holds both forms of link and image, Markdown and raw HTML, because they end
        // differently: the Markdown link keeps its words, the Markdown image vanishes, and the raw
        // tags are shown as text.
        const QString html = grammarMarkdownToRichText(
            QStringLiteral("## Regel\n\n**weil** [mehr](https://example.org/x) ![Bild](http://127.0.0.1:9/a.png) "
                           "<img src=\"http://127.0.0.1:9/b.png\"> <a href=\"https://example.org/y\">y</a>\n\n"
                           "| A | B |\n|---|---|\n| eins | zwei |\n"));
        QVERIFY(!html.contains(QStringLiteral("<img"), Qt::CaseInsensitive));
        QVERIFY(!html.contains(QStringLiteral("<a "), Qt::CaseInsensitive));
        // The raw link survives as escaped text with &quot; after href=, so the real quote in this
        // search finds attributes and not that text.
        QVERIFY(!html.contains(QStringLiteral("href=\""), Qt::CaseInsensitive));
        // The address of the Markdown image must be gone altogether, unlike b.png, which stays
        // readable as text.
        QVERIFY(!html.contains(QStringLiteral("a.png")));
        QVERIFY(html.contains(QStringLiteral("<table")));
        QVERIFY(html.contains(QStringLiteral("zwei")));
        QVERIFY(html.contains(QStringLiteral("mehr"))); // the link's words stay
        QVERIFY(html.contains(QStringLiteral("font-weight:700")));
        // Markup in the text is shown as text.
        QVERIFY(html.contains(QStringLiteral("&lt;img src=&quot;http://127.0.0.1:9/b.png&quot;&gt;")));
        QVERIFY(html.contains(QStringLiteral("&lt;a href=")));
        // Neither a style on the body nor a fixed link colour may be left in the text that is
        // handed on.
        QVERIFY(!html.contains(QStringLiteral("<body style")));
        QVERIFY(!html.contains(QStringLiteral("#0000ff")));
    }
};

QTEST_MAIN(TestGrammarDailyRules)
#include "tst_grammar_daily_rules.moc"
