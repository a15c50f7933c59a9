// The QCM session's rules on the device (the place in the pool, grading, the score over the
// whole pool), the explanation's Markdown made ready, and the verdict effects painted the same
// way for the same frame.

#include "features/grammar_daily/presentation/widgets/grammar_answer_fx_painter.h"
#include "features/grammar_daily/utils/grammar_markdown.h"
#include "features/grammar_daily/utils/grammar_qcm_session.h"

#include <QImage>
#include <QPainter>
#include <QtTest>

using namespace vesk;

namespace {

// Cards "e1", "e2" and so on, alike but for the number in the prompt. "weil" is the answer to all
// of them, so a list of picks alone determines the score.
QList<GrammarDailyExercise> pool(int count, GrammarExerciseKind kind = GrammarExerciseKind::Mcq)
{
    QList<GrammarDailyExercise> cards;
    for (int i = 0; i < count; ++i) {
        GrammarDailyExercise card;
        card.id = QStringLiteral("e%1").arg(i + 1);
        card.prompt = QStringLiteral("Ich bleibe zu Hause, ___ ich krank bin. (%1)").arg(i + 1);
        card.answer = QStringLiteral("weil");
        card.options = QStringList{QStringLiteral("weil"), QStringLiteral("denn"), QStringLiteral("obwohl")};
        card.explanationFr = QStringLiteral("weil + verbe à la fin.");
        card.status = GrammarExerciseStatus::Unlocked;
        card.kind = kind;
        cards.append(card);
    }
    return cards;
}

// Answers the current card and moves on (or stays on the last one).
void answer(GrammarQcmSession &session, const QString &option)
{
    // A failed check in here leaves only this helper; QtTest still marks the running test as
    // failed.
    session.choose(option);
    QVERIFY(session.grade().has_value());
    // After the last card the next index equals the pool size, so there is nothing to advance to.
    // With three cards it is 3 after the third answer, and the session stays at index 2.
    if (*session.nextIndex() < session.cards().size())
        session.advance();
}

// The fill is needed because a new QImage has undefined pixels. Over a transparent ground, any
// pixel with alpha comes from the painter alone.
QImage render(const GrammarAnswerFxFrame &frame)
{
    QImage image(QSize(500, 560), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    paintGrammarAnswerFx(painter, image.size(), frame);
    return image;
}

// Only the progress, the side, the accent and a fixed palette are set, so two frames with the same
// arguments are equal inputs to the painter.
GrammarAnswerFxFrame frameAt(double progress, bool right)
{
    GrammarAnswerFxFrame frame;
    frame.progress = progress;
    frame.right = right;
    frame.accent = right ? QColor(0x2e, 0x7d, 0x32) : QColor(0xb3, 0x26, 0x1e);
    frame.palette = {QColor(Qt::darkGreen), QColor(Qt::blue), QColor(Qt::darkCyan), QColor(Qt::green), QColor(Qt::cyan),
        QColor(Qt::magenta)};
    return frame;
}

// True if no pixel has any alpha; it stops at the first one that has.
bool blank(const QImage &image)
{
    for (int y = 0; y < image.height(); ++y) {
        // Reading a line as QRgb is valid because render() uses a format of 32 bits per pixel.
        const auto *line = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            if (qAlpha(line[x]) != 0)
                return false;
        }
    }
    return true;
}

} // namespace

// The session is tested as a plain object, without pages or stores: choose, grade, then advance.
// Grading is the step that records an answer, and advancing opens the next card for a new one.
class TestGrammarQcmRules : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Where a session starts from the stored place, and whether 0 must be stored.
    void start_data()
    {
        QTest::addColumn<int>("cards");
        QTest::addColumn<int>("stored");
        QTest::addColumn<int>("index");
        QTest::addColumn<bool>("restart");
        QTest::newRow("resume at 3 of 10") << 10 << 3 << 3 << false;
        // A place equal to the pool size is already past the last index, which is 9 for ten cards,
        // so it restarts just as 14 does.
        QTest::newRow("a completed pool starts again") << 10 << 10 << 0 << true;
        QTest::newRow("past the end") << 10 << 14 << 0 << true;
        // A negative place also begins at the first card but asks for no write, unlike a place
        // past the end.
        QTest::newRow("negative") << 10 << -2 << 0 << false;
        // The stored 3 lies past the end here too, yet an empty pool does not ask for a restart,
        // so the stored place is left alone.
        QTest::newRow("empty pool") << 0 << 3 << 0 << false;
    }
    void start()
    {
        QFETCH(int, cards);
        QFETCH(int, stored);
        QFETCH(int, index);
        QFETCH(bool, restart);
        GrammarQcmSession session;
        QCOMPARE(session.start(pool(cards), stored), restart);
        QCOMPARE(session.index(), index);
        // An empty pool has index 0 but no card there, so current() has to be checked for null
        // before use.
        QCOMPARE(session.current() != nullptr, cards > 0);
    }

    // The score is over the whole pool: resuming at card 4 of 10 with 7 right gives 70; an
    // empty pool counts as one card.
    void scoreOverThePool_data()
    {
        QTest::addColumn<int>("cards");
        QTest::addColumn<int>("stored");
        QTest::addColumn<QStringList>("picks");
        QTest::addColumn<int>("score");
        QTest::addColumn<QString>("remarkId");
        // Seven picks take a session from stored place 3 through cards 4 to 10. The three skipped
        // cards count as not right, which gives 70 and not 100.
        const QStringList sevenRight(7, QStringLiteral("weil"));
        QTest::newRow("resumed, all 7 right") << 10 << 3 << sevenRight << 70 << "grammarQcmRemarkWell";
        // Three of five is exactly 60, and that still earns the better remark.
        QTest::newRow("exactly 60") << 5 << 0 << QStringList{"weil", "denn", "weil", "obwohl", "weil"} << 60
                                    << "grammarQcmRemarkWell";
        // Two of six is 33.3, rounded to 33. Three cards stay open and lower the score like wrong
        // ones.
        QTest::newRow("two of six, rounded")
            << 6 << 0 << QStringList{"weil", "weil", "denn"} << 33 << "grammarQcmRemarkRetry";
        QTest::newRow("none answered") << 4 << 0 << QStringList{} << 0 << "grammarQcmRemarkRetry";
        QTest::newRow("empty pool") << 0 << 0 << QStringList{} << 0 << "grammarQcmRemarkRetry";
    }
    void scoreOverThePool()
    {
        QFETCH(int, cards);
        QFETCH(int, stored);
        QFETCH(QStringList, picks);
        QFETCH(int, score);
        QFETCH(QString, remarkId);
        GrammarQcmSession session;
        (void)session.start(pool(cards), stored);
        for (const QString &pick : picks)
            answer(session, pick);
        QCOMPARE(session.scorePercent(), score);
        QCOMPARE(QString::fromLatin1(grammarQcmRemarkId(score)), remarkId);
        const GrammarDailyResultArgs result = session.result(QStringLiteral("2"), 42, QStringLiteral("r"));
        // An empty pool is reported as one question, which keeps the division for the score away
        // from zero.
        QCOMPARE(result.totalQuestions, std::max(cards, 1));
        QCOMPARE(result.scorePercent, score);
        // Corrections and answers exist for the graded cards only, although the total counts the
        // whole pool.
        QCOMPARE(result.corrections.size(), picks.size());
        QCOMPARE(result.track, GrammarDailyResultTrack::Qcm);
        QCOMPARE(result.qcmLevelId, std::optional<QString>(QStringLiteral("2")));
        QCOMPARE(session.answers().size(), picks.size());
    }

    // A fill-in answer is its text trimmed; case and blanks around it do not count.
    void clozeGrading_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("answerable");
        QTest::addColumn<bool>("correct");
        QTest::newRow("capital and blanks") << "  Weil " << true << true;
        QTest::newRow("another word") << "denn" << true << false;
        QTest::newRow("only blanks") << "   " << false << false;
        QTest::newRow("empty") << "" << false << false;
    }
    void clozeGrading()
    {
        QFETCH(QString, typed);
        QFETCH(bool, answerable);
        QFETCH(bool, correct);
        GrammarQcmSession session;
        (void)session.start(pool(2, GrammarExerciseKind::Cloze), 0);
        session.choose(QStringLiteral("weil")); // a fill-in card has no options to choose
        session.setClozeText(typed);
        // Text of blanks alone is no answer at all, so it can be neither graded nor counted as
        // wrong.
        QCOMPARE(session.currentAnswer().has_value(), answerable);
        const auto graded = session.grade();
        QCOMPARE(graded.has_value(), answerable);
        if (!answerable) {
            // Without a grade there is no next index: an unanswered card cannot be left this way.
            QVERIFY(!session.nextIndex());
            return;
        }
        QCOMPARE(graded->isCorrect, correct);
        // What is kept is the trimmed text with its own capitals: "  Weil " is stored as "Weil",
        // though it was graded as equal to "weil".
        QCOMPARE(session.answers().value(QStringLiteral("e1")), typed.trimmed());
        QCOMPARE(session.corrections().constFirst().selected, typed.trimmed());
        QCOMPARE(*session.explanation(), QStringLiteral("weil + verbe à la fin."));
        QCOMPARE(session.nextIndex(), std::optional<int>(1));
    }

    // Once graded, a card keeps its answer: another choice and a second grading change nothing.
    void gradedCardIsFixed()
    {
        GrammarQcmSession session;
        (void)session.start(pool(3), 0);
        QVERIFY(!session.grade()); // nothing chosen yet
        session.choose(QStringLiteral("denn"));
        QVERIFY(session.grade());
        // The right answer comes too late: the first grading stands, so the count stays at 0 and
        // no second correction is added.
        session.choose(QStringLiteral("weil"));
        QVERIFY(!session.grade());
        QCOMPARE(*session.selectedOption(), QStringLiteral("denn"));
        QCOMPARE(session.correctCount(), 0);
        QCOMPARE(session.corrections().size(), 1);
        // Advancing clears the choice and the verdict, so the next card starts unanswered.
        session.advance();
        QCOMPARE(session.index(), 1);
        QVERIFY(!session.selectedOption());
        QVERIFY(!session.lastCorrect());
    }

    void normalizeExplanation_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("normalized");
        // In a text of one line each " - " begins a list item. The blank line put before it ends
        // the paragraph, so Markdown reads a list.
        QTest::newRow("one line with dashes")
            << "  weil: verbe à la fin - Ich bleibe, weil ich krank bin. - Er kommt nicht, weil er arbeitet. "
            << "weil: verbe à la fin\n\n- Ich bleibe, weil ich krank bin.\n\n- Er kommt nicht, weil er arbeitet.";
        // A text with its own line breaks is returned as it is, because its dashes may belong to
        // the sentence.
        QTest::newRow("line breaks keep the dashes") << "weil - verbe\nà la fin - oui"
                                                     << "weil - verbe\nà la fin - oui";
        QTest::newRow("no dash") << " weil + verbe "
                                 << "weil + verbe";
        QTest::newRow("only spaces") << "   "
                                     << "";
    }
    void normalizeExplanation()
    {
        QFETCH(QString, text);
        QFETCH(QString, normalized);
        QCOMPARE(grammarNormalizeExplanation(text), normalized);
    }

    // The same frame paints the same picture; right and wrong paint differently; nothing shows
    // before the sequence or once it has ended.
    void effectsAreDeterministic_data()
    {
        QTest::addColumn<double>("progress");
        QTest::addColumn<bool>("right");
        QTest::newRow("confetti early") << 0.2 << true;
        // The later comparison adds 0.05 to the progress, so this row reaches 0.80, still short of
        // the end at 1 where nothing is drawn.
        QTest::newRow("confetti fading") << 0.75 << true;
        QTest::newRow("shards") << 0.3 << false;
    }
    void effectsAreDeterministic()
    {
        QFETCH(double, progress);
        QFETCH(bool, right);
        const QImage first = render(frameAt(progress, right));
        // Without this check two empty pictures would pass the comparison that follows.
        QVERIFY(!blank(first));
        // QImage compares by content, so a single differing pixel fails the test. Random values
        // drawn anew for each paint would show here.
        QCOMPARE(render(frameAt(progress, right)), first);
        QVERIFY(render(frameAt(progress, !right)) != first);
        QVERIFY(render(frameAt(progress + 0.05, right)) != first);
    }
    void effectsRestAtTheEnds()
    {
        // Both ends are tested for both sides, so neither confetti nor shards may leave anything
        // on the card at rest.
        for (const bool right : {true, false}) {
            QVERIFY(blank(render(frameAt(0, right))));
            QVERIFY(blank(render(frameAt(1, right))));
        }
    }
};

// The test class lives in this .cpp file, so its moc output is included below it.
QTEST_MAIN(TestGrammarQcmRules)
#include "tst_grammar_qcm_rules.moc"
