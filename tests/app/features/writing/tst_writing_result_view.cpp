// The writing result view as a learner meets it: the verdict against the pass line and its fact
// cards (time only once measured, the Leitpunkte out of the task's own number), the retry only
// where there is one, the compact form, the correction tab (the corrected text and its copy, the
// tracked changes as escaped text, the errors) and the progress tab over the Teil's attempts.

#include "core/localization/l10n/app_localizations.h"
#include "core/providers/provider_container.h"
#include "features/writing/domain/entities/writing_correction_result.h"
#include "features/writing/domain/entities/writing_exercise_payload.h"
#include "features/writing/presentation/writing_result_rules.h"
#include "main/app_main.h"
#include "shared/models/exercise_attempt.h"
#include "shared/widgets/vk_module_result.h"
#include "shared/widgets/vk_module_result_sparkline.h"
#include "shared/widgets/vk_snack_bar.h"

#include "app/scoped_time_zone.h"
#include "support/page_harness.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QQuickItem>
#include <QQuickTextDocument>
#include <QTest>
#include <QTextCursor>
#include <QTextDocument>

using namespace vesk;
using vesk::test::PageHarness;

namespace {

// The wrapper hands its properties down as bindings, so a test can change showRetry, embedded or
// attempts on the root after loading and the view follows. task reaches the view solely through
// WritingResultRules.pointsOutOf, which works out the total that stands behind the points. leaves
// counts the view's leave signal, which gives a test a plain number to read. A property that a
// test doesn't pass keeps the default given here, while result and task stay undefined.
const QByteArray resultViewPage = "import QtQuick\nimport Vesk\n"
                                  "Item {\n"
                                  "    property var result\n"
                                  "    property var task\n"
                                  "    property var attempts: []\n"
                                  "    property bool showRetry: true\n"
                                  "    property bool embedded: false\n"
                                  "    property int leaves: 0\n"
                                  "    WritingResultView {\n"
                                  "        objectName: \"view\"\n"
                                  "        width: parent.width\n"
                                  "        result: parent.result\n"
                                  "        pointsOutOf: WritingResultRules.pointsOutOf(parent.result, parent.task)\n"
                                  "        attempts: parent.attempts\n"
                                  "        showRetry: parent.showRetry\n"
                                  "        embedded: parent.embedded\n"
                                  "        onLeave: parent.leaves += 1\n"
                                  "    }\n"
                                  "}\n";

// Shorthand for one tracked change; the tests list these in reading order, and their texts joined
// make up the line shown.
WritingCorrectionDiffPart part(WritingDiffOp op, const QString &text)
{
    WritingCorrectionDiffPart diffPart;
    diffPart.op = op;
    diffPart.text = text;
    return diffPart;
}

// An argument left out stays nullopt rather than becoming 0, because the view treats the two
// differently: points of 0 still give a "points=0" card, missing points give none. exerciseId is
// not set, so a test that needs the task's total has to set it itself.
WritingCorrectionResult correction(
    std::optional<int> score, std::optional<int> duration = std::nullopt, std::optional<int> points = std::nullopt)
{
    WritingCorrectionResult result;
    result.attemptId = QStringLiteral("a1");
    result.status = QStringLiteral("completed");
    result.score = score;
    // The padding is deliberate input: verdict() expects the remark without the outer spaces.
    result.feedback = QStringLiteral("  Gut strukturiert.  ");
    result.durationSeconds = duration;
    result.pointsAddressed = points;
    return result;
}

// The Teil's task with `points` Leitpunkte.
WritingExercisePayload task(const QString &id, int points)
{
    WritingExercisePayload payload;
    payload.id = id;
    // The number of bullet points is what the tests rely on, as in three entries giving
    // "points=3/3"; the wording is filler.
    for (int i = 0; i < points; ++i)
        payload.bulletPoints.append(QStringLiteral("Punkt %1").arg(i + 1));
    return payload;
}

// Builds one history entry in the variant form that the page's attempts list takes. An empty date
// leaves the date field unset, which is a different case from a date that can't be parsed, and an
// empty label likewise leaves dateLabel unset.
QVariant attemptAt(int score, const QString &date, const QString &label = {})
{
    ExerciseAttempt attempt;
    // The date doubles as the id, so entries in one history need different dates to have different
    // ids; more than one entry without a date would share "undated".
    attempt.id = date.isEmpty() ? QStringLiteral("undated") : date;
    attempt.score = score;
    if (!date.isEmpty())
        attempt.date = date;
    if (!label.isEmpty())
        attempt.dateLabel = label;
    return QVariant::fromValue(attempt);
}

// Newest first, as the stores give them; one a day from 1 November.
QVariantList attempts(const QList<int> &scores)
{
    QVariantList list;
    // Scores are passed oldest first and prepending turns them round: attempts({40, 70}) yields 70
    // on 2 November, then 40 on 1 November. The day is padded to two digits, so the tenth score
    // falls on "10" and the first on "01". November's length limits a list to 30 scores.
    for (int i = 0; i < scores.size(); ++i)
        list.prepend(
            attemptAt(scores.at(i), QStringLiteral("2026-11-%1T09:00:00Z").arg(i + 1, 2, 10, QLatin1Char('0'))));
    return list;
}

// A missing object yields a marker text with its name, so the comparison fails and says what was
// not found instead of dereferencing null.
QString text(const PageHarness &page, const QString &objectName)
{
    const auto *item = page.findObject(objectName);
    return item ? item->property("text").toString() : QStringLiteral("<missing %1>").arg(objectName);
}

// isVisible() also takes the parents into account, so an item inside a hidden tab counts as not
// shown. An item that doesn't exist gives false too, which means that a negative check can't tell
// hidden from absent.
bool shown(const PageHarness &page, const QString &objectName)
{
    const auto *item = page.findItem(objectName);
    return item && item->isVisible();
}

// The fact cards' names and values in order, as "name=value".
QStringList facts(const PageHarness &page)
{
    QStringList found;
    QQuickItem *grid = page.findItem(QStringLiteral("moduleResultFacts"));
    if (!grid)
        return {QStringLiteral("<no grid>")};
    // The order of the child items is the order in the result, so comparing the lists checks the
    // sequence of the cards as well as their contents. Children without the prefix are not fact
    // cards and are passed over.
    for (QQuickItem *child : grid->childItems()) {
        const QString name = child->objectName();
        if (!name.startsWith(QLatin1String("moduleResultFact_")))
            continue;
        // The value is looked up below its own card because the cards share the one object name
        // for it. A card without a value still appears, as "score=" with nothing after it, and so
        // fails the comparison visibly.
        const auto values = child->findChildren<QObject *>(QStringLiteral("moduleResultFactValue"));
        // 17 is the length of "moduleResultFact_", so "moduleResultFact_score" is cut to "score".
        // The number has to change together with the prefix tested above.
        found.append(name.mid(17) + QLatin1Char('=')
            + (values.isEmpty() ? QString() : values.first()->property("text").toString()));
    }
    return found;
}

// The height stays at 1400 and the tests vary the width alone: 800, 500 and 360.
PageHarness::Options window(int width)
{
    PageHarness::Options options;
    options.windowSize = QSize(width, 1400);
    return options;
}

// The values are positional. trackChangesMarkup() expects blue on unchanged text and red on
// deleted text. The third is a translucent red laid over the white card colour: with alpha 89 of
// 255, green and blue come to 255 × (255 − 89) / 255 = 166, hence the opaque (255, 166, 166)
// expected there.
const WritingTrackChangesColors colors{Qt::blue, Qt::red, QColor(255, 0, 0, 89), Qt::white};

} // namespace

// Slots ending in _data fill the table for the slot of the same name, which Qt Test then runs once
// per row. The page tests build their own PageHarness, while language, time zone and the provider
// container come from the fixture; trackChangesMarkup() and nearestPoint() call the C++ functions
// directly and need no page.
class TestWritingResultView : public QObject {
    Q_OBJECT
private:
    // Kept as a member so the German translators outlive the single test; the expected texts in
    // the tables are German.
    LanguageTranslators m_translators;
    // Fixes the local zone for the shown dates. Berlin is one hour ahead of UTC in November, so an
    // attempt stored at 09:00Z is expected as 10:00.
    test::ScopedTimeZone m_zone{"Europe/Berlin"};
    // Owns the container; setAppContainer() is given the bare pointer, so this must stay alive
    // while a page is in use.
    std::unique_ptr<ProviderContainer> m_container;

private Q_SLOTS:
    // Runs before each test function and each data row, so provider state such as the last snack
    // bar message can't carry over from one row to the next.
    void init()
    {
        m_translators.apply(QStringLiteral("de"));
        m_container = createAppContainer();
        setAppContainer(m_container.get());
    }
    void cleanup()
    {
        // The global pointer is cleared before the container is destroyed, so at no moment does it
        // point at a dead object.
        setAppContainer(nullptr);
        m_container.reset();
    }

    // The pill and the verdict against 60, the ring's number and the fact cards.
    void verdict_data()
    {
        // These three columns are QVariant because an invalid variant stands for a missing value,
        // which an int column couldn't tell from 0.
        QTest::addColumn<QVariant>("score");
        QTest::addColumn<QVariant>("duration");
        QTest::addColumn<QVariant>("points");
        QTest::addColumn<int>("attemptCount");
        QTest::addColumn<QString>("ring");
        QTest::addColumn<QString>("pill");
        QTest::addColumn<QString>("verdict");
        QTest::addColumn<QString>("meta");
        QTest::addColumn<QStringList>("facts");
        // Exactly 60 already counts as reached. No task is passed in this test, so the points card
        // shows a bare 4 without a total.
        QTest::newRow("at the line") << QVariant(60) << QVariant(45) << QVariant(4) << 1 << "60"
                                     << "genau an der Schwelle"
                                     << "Dieser Teil ist erreicht"
                                     << "Versuche 1 · 45s"
                                     << QStringList{"score=60 %", "time=45s", "attempts=1", "points=4"};
        // 120 seconds are written as "2 min", with no seconds part when the minutes come out even.
        // Zero points addressed is a real value and keeps its card.
        QTest::newRow("one below") << QVariant(59) << QVariant(120) << QVariant(0) << 2 << "59"
                                   << "1 Punkte unter der Schwelle"
                                   << "Dieser Teil ist noch nicht erreicht"
                                   << "Versuche 2 · 2 min"
                                   << QStringList{"score=59 %", "time=2 min", "attempts=2", "points=0"};
        // A missing score is treated as 0, hence 60 points below the line. The time and points
        // cards drop out, yet the meta line still has a time and writes it as "0s".
        QTest::newRow("no score, no time, no points") << QVariant() << QVariant() << QVariant() << 3 << "0"
                                                      << "60 Punkte unter der Schwelle"
                                                      << "Dieser Teil ist noch nicht erreicht"
                                                      << "Versuche 3 · 0s" << QStringList{"score=0 %", "attempts=3"};
        // 130 is cut to 100 before the distance is taken, so the pill says 40 above and not 70.
        // 125 seconds are 2 × 60 + 5, and the seconds are padded to "05".
        QTest::newRow("above, clamped") << QVariant(130) << QVariant(125) << QVariant() << 0 << "100"
                                        << "40 Punkte über der Schwelle"
                                        << "Dieser Teil ist erreicht"
                                        << "Versuche 0 · 2 min 05 s"
                                        << QStringList{"score=100 %", "time=2 min 05 s", "attempts=0"};
        // A duration of 0 is handled like one that wasn't measured: no time card, but "0s" in the
        // meta line.
        QTest::newRow("zero time") << QVariant(70) << QVariant(0) << QVariant() << 1 << "70"
                                   << "10 Punkte über der Schwelle"
                                   << "Dieser Teil ist erreicht"
                                   << "Versuche 1 · 0s" << QStringList{"score=70 %", "attempts=1"};
    }
    void verdict()
    {
        QFETCH(QVariant, score);
        QFETCH(QVariant, duration);
        QFETCH(QVariant, points);
        QFETCH(int, attemptCount);
        const auto optional
            = [](const QVariant &value) { return value.isValid() ? std::optional<int>(value.toInt()) : std::nullopt; };
        // Just the number of attempts matters here, so the scores are all 50. The day is a single
        // digit after a fixed 0, which keeps the dates valid for up to nine attempts.
        QVariantList history;
        for (int i = 0; i < attemptCount; ++i)
            history.append(attemptAt(50, QStringLiteral("2026-11-0%1T09:00:00Z").arg(i + 1)));
        PageHarness page(window(800));
        QVERIFY2(
            page.loadInline(resultViewPage,
                {{"result", QVariant::fromValue(correction(optional(score), optional(duration), optional(points)))},
                    {"attempts", history}}),
            qPrintable(page.errors()));
        QTEST(text(page, "moduleResultScore"), "ring");
        QTEST(text(page, "moduleResultThresholdPillText"), "pill");
        QTEST(text(page, "moduleResultTitle"), "verdict");
        QTEST(text(page, "moduleResultAttemptMeta"), "meta");
        QTEST(facts(page), "facts");
        // The tab-independent texts are the same for all rows; the remark also proves that the
        // padded feedback from correction() is trimmed.
        QCOMPARE(text(page, "moduleResultRemark"), QStringLiteral("Gut strukturiert."));
        QCOMPARE(text(page, "moduleResultHeading"), QStringLiteral("Ihr Ergebnis"));
        QVERIFY(!shown(page, "moduleResultCorrectAnswers"));
    }

    // The Leitpunkte covered count against the corrected task's own number, and stand alone when
    // that task is not known: never against a fixed five.
    void pointsOutOfTheTask_data()
    {
        QTest::addColumn<int>("covered");
        QTest::addColumn<QString>("exerciseId");
        QTest::addColumn<QVariant>("task");
        QTest::addColumn<QString>("shown");
        const QString id = QStringLiteral("schreiben-mt1-teil1");
        // The correction and the task carry the same id here, which is the condition for the total
        // to appear after the slash.
        QTest::newRow("3 of 3") << 3 << id << QVariant::fromValue(task(id, 3)) << "points=3/3";
        QTest::newRow("2 of 3") << 2 << id << QVariant::fromValue(task(id, 3)) << "points=2/3";
        QTest::newRow("5 of 5") << 5 << id << QVariant::fromValue(task(id, 5)) << "points=5/5";
        QTest::newRow("0 of 4") << 0 << id << QVariant::fromValue(task(id, 4)) << "points=0/4";
        QTest::newRow("task unknown") << 3 << id << QVariant() << "points=3";
        // The ids differ, so the three points of the other task must not be used as the total,
        // although a task was passed.
        QTest::newRow("another task of the Teil")
            << 2 << id << QVariant::fromValue(task(QStringLiteral("schreiben-mt2-teil1"), 3)) << "points=2";
        // An empty id on the correction matches no task, so the count stands alone here as well.
        QTest::newRow("correction without its task's id")
            << 2 << QString() << QVariant::fromValue(task(id, 3)) << "points=2";
    }
    void pointsOutOfTheTask()
    {
        QFETCH(int, covered);
        QFETCH(QString, exerciseId);
        QFETCH(QVariant, task);
        WritingCorrectionResult result = correction(70, 60, covered);
        result.exerciseId = exerciseId;
        PageHarness page(window(800));
        QVERIFY2(page.loadInline(resultViewPage, {{"result", QVariant::fromValue(result)}, {"task", task}}),
            qPrintable(page.errors()));
        // Score 70 and 60 seconds are both present, so the cards run score, time, attempts, points
        // and the points are at index 3. value() returns an empty string if the list is shorter,
        // which fails the comparison without an out-of-range access.
        QTEST(facts(page).value(3), "shown");
    }

    // Without a retry the other actions stay; the compact form is the verdict and facts alone.
    void retryAndCompactForm()
    {
        PageHarness page(window(800));
        QVERIFY2(page.loadInline(resultViewPage, {{"result", QVariant::fromValue(correction(72, 30, 5))}}),
            qPrintable(page.errors()));
        QVERIFY(shown(page, "moduleResultRetry"));
        // Set on the loaded page, so this also checks that the view reacts to the change and not
        // merely to its starting value.
        page.rootItem()->setProperty("showRetry", false);
        QVERIFY(!shown(page, "moduleResultRetry"));
        QVERIFY(shown(page, "moduleResultSeeCorrection"));
        QVERIFY(shown(page, "moduleResultTips"));
        QVERIFY(page.click("moduleResultLeave"));
        QCOMPARE(page.rootItem()->property("leaves").toInt(), 1);

        // showRetry is still false from the step above, which is why the retry button is not among
        // the names checked next.
        page.rootItem()->setProperty("embedded", true);
        for (const char *hidden : {"moduleResultLeave", "moduleResultHeading", "moduleResultTabs",
                 "moduleResultActions", "moduleResultAttemptMeta"})
            QVERIFY2(!shown(page, QString::fromLatin1(hidden)), hidden);
        QVERIFY(shown(page, "moduleResultVerdictCard"));
        // No history and no task were passed: the attempts card says 0 and the points have no
        // total.
        QCOMPARE(facts(page), (QStringList{"score=72 %", "time=30s", "attempts=0", "points=5"}));
    }

    // One span per part, nothing between them; every part escaped.
    void trackChangesMarkup()
    {
        // The last part holds a tag, an entity, a line break and two spaces in a row. Unescaped,
        // the tag would turn into formatting and "&amp;" into "&"; with plain HTML spacing the
        // break and the double space would collapse.
        const QList<WritingCorrectionDiffPart> diff{part(WritingDiffOp::Equal, QStringLiteral("Ich ")),
            part(WritingDiffOp::Delete, QStringLiteral("habe")), part(WritingDiffOp::Insert, QStringLiteral("hatte")),
            part(WritingDiffOp::Equal, QStringLiteral(" <b>Zeit</b> &amp;\n  gut"))};
        // Checked through a QTextDocument rather than as a string, so the test holds for the text
        // and formats a reader gets, whatever tags produce them. Inserted text is expected in
        // square brackets.
        QTextDocument document;
        document.setHtml(writingTrackChangesMarkup(diff, colors));
        QCOMPARE(document.toPlainText(), QStringLiteral("Ich habe[hatte] <b>Zeit</b> &amp;\n  gut"));

        QTextCursor cursor(&document);
        // charFormat() describes the character before the cursor. The text is laid out as "Ich "
        // at 0 to 3, "habe" at 4 to 7 and "[hatte]" at 8 to 14, so position 6 reads the "a" of
        // "habe". Changing the parts above shifts these positions.
        cursor.setPosition(6); // inside "habe"
        QVERIFY(cursor.charFormat().fontStrikeOut());
        QCOMPARE(cursor.charFormat().foreground().color(), QColor(Qt::red));
        // The translucent ground is laid over the card's colour.
        QCOMPARE(cursor.charFormat().background().color(), QColor(255, 166, 166));
        // Position 11 reads the character at index 10, the "a" of "hatte", past the opening
        // bracket at 8.
        cursor.setPosition(11); // inside "hatte"
        QVERIFY(!cursor.charFormat().fontStrikeOut());
        QCOMPARE(cursor.charFormat().fontWeight(), 600);
        cursor.setPosition(2); // inside "Ich"
        QVERIFY(!cursor.charFormat().fontStrikeOut());
        QCOMPARE(cursor.charFormat().foreground().color(), QColor(Qt::blue));
    }

    // What the correction tab shows for each kind of correction.
    void correctionTab_data()
    {
        QTest::addColumn<QVariant>("correctedText");
        QTest::addColumn<bool>("withDiff");
        QTest::addColumn<bool>("textSection");
        QTest::addColumn<bool>("trackChanges");
        QTest::addColumn<bool>("unavailable");
        QTest::newRow("text and changes") << QVariant("Ich hatte Zeit.") << true << true << true << false;
        QTest::newRow("text without changes") << QVariant("Ich hatte Zeit.") << false << true << false << false;
        // Text made of spaces counts as no text. The tracked changes are then held back too, even
        // though a diff exists, and the notice appears instead.
        QTest::newRow("changes without text") << QVariant("   ") << true << false << false << true;
        QTest::newRow("nothing") << QVariant() << false << false << false << true;
    }
    void correctionTab()
    {
        QFETCH(QVariant, correctedText);
        QFETCH(bool, withDiff);
        WritingCorrectionResult result = correction(72);
        // An invalid variant leaves correctedText unset, which keeps "nothing" apart from the row
        // with blank text.
        if (correctedText.isValid())
            result.correctedText = correctedText.toString();
        if (withDiff)
            result.diff = {part(WritingDiffOp::Equal, QStringLiteral("Ich ")),
                part(WritingDiffOp::Delete, QStringLiteral("habe")),
                part(WritingDiffOp::Insert, QStringLiteral("hatte"))};
        PageHarness page(window(800));
        QVERIFY2(page.loadInline(resultViewPage, {{"result", QVariant::fromValue(result)}}), qPrintable(page.errors()));
        QVERIFY(page.click("moduleResultTab_correction"));
        // Waits until the item exists, visible or not. Without this, the checks below could run
        // before the tab's content is there, and shown() would report false for items that are
        // merely absent.
        QTRY_VERIFY(page.findItem(QStringLiteral("writingResultDetailUnavailable")));
        QTEST(shown(page, "writingResultCorrectedTextCard"), "textSection");
        QTEST(shown(page, "writingResultTrackChangesTitle"), "trackChanges");
        QTEST(shown(page, "writingResultDetailUnavailable"), "unavailable");
        if (shown(page, "writingResultTrackChangesTitle")) {
            auto *changes = page.findItem(QStringLiteral("writingResultTrackChangesText"));
            QVERIFY(changes);
            // Reads the document behind the text item, so the comparison is made on the rendered
            // text and not on the markup string.
            auto *document = changes->property("textDocument").value<QQuickTextDocument *>();
            QVERIFY(document);
            QCOMPARE(document->textDocument()->toPlainText(), QStringLiteral("Ich habe[hatte]"));
        }
    }

    // The errors as they come (markup stays text), the corrected text copied with its notice.
    void errorsAndCopy()
    {
        WritingCorrectionResult result = correction(50);
        result.correctedText = QStringLiteral("Ich <b>hatte</b> Zeit.");
        WritingCorrectionItem first;
        first.original = QStringLiteral("habe");
        first.corrected = QStringLiteral("<i>hatte</i>");
        first.explanation = QStringLiteral("Präteritum nach gestern.");
        first.errorType = QStringLiteral("Grammatik");
        WritingCorrectionItem second;
        second.original = QStringLiteral("Tshüss");
        second.corrected = QStringLiteral("Tschüss");
        // Blank and empty fields are the point of the second error: its explanation is spaces and
        // its type is empty, and neither line may take up room on the card.
        second.explanation = QStringLiteral("  ");
        second.errorType = QString();
        result.corrections = {first, second};
        PageHarness page(window(360));
        QVERIFY2(page.loadInline(resultViewPage, {{"result", QVariant::fromValue(result)}}), qPrintable(page.errors()));
        QVERIFY(page.click("moduleResultTab_correction"));
        // Waiting for the second card, index 1, means that the list has been filled before either
        // card is looked up.
        QTRY_VERIFY(shown(page, "writingResultError_1"));

        QQuickItem *firstCard = page.findItem(QStringLiteral("writingResultError_0"));
        QQuickItem *secondCard = page.findItem(QStringLiteral("writingResultError_1"));
        // Both cards use the same object names inside, so the search has to start from the card; a
        // search over the page couldn't say which card it had found.
        const auto child
            = [](QQuickItem *card, const char *name) { return card->findChild<QQuickItem *>(QLatin1String(name)); };
        QCOMPARE(child(firstCard, "writingResultErrorLine")->property("text").toString(),
            QStringLiteral("habe → <i>hatte</i>"));
        // The text alone would read the same under a rich format, since the property returns its
        // source; the format is what shows that "<i>" is displayed literally.
        QCOMPARE(child(firstCard, "writingResultErrorLine")->property("textFormat").toInt(), int(Qt::PlainText));
        QVERIFY(child(firstCard, "writingResultErrorType")->isVisible());
        QVERIFY(child(firstCard, "writingResultErrorExplanation")->isVisible());
        QVERIFY(!child(secondCard, "writingResultErrorType")->isVisible());
        QVERIFY(!child(secondCard, "writingResultErrorExplanation")->isVisible());
        QCOMPARE(text(page, "writingResultCorrectedText"), QStringLiteral("Ich <b>hatte</b> Zeit."));

        // Emptied first, so text left on the clipboard from elsewhere can't satisfy the check
        // after the click.
        QGuiApplication::clipboard()->clear();
        QVERIFY(page.click("writingResultCopy"));
        QTRY_COMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("Ich <b>hatte</b> Zeit."));
        // The page reaches the same container through setAppContainer(), so the notice raised by
        // the click can be read here without a visible snack bar.
        QCOMPARE(m_container->read(snackBarProvider).message, TextKey(QStringLiteral("writingResultCopied")));
        QCOMPARE(m_container->read(snackBarProvider).type, static_cast<int>(VkSnackBar::Type::Success));
    }

    // The chart's nearest point on a plot 300 wide with four points.
    void nearestPoint_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<double>("x");
        QTest::addColumn<double>("width");
        QTest::addColumn<int>("index");
        // Four points on a width of 300 stand at 0, 100, 200 and 300. 140 is 1.4 steps and goes to
        // index 1, 160 is 1.6 steps and goes to index 2.
        QTest::newRow("140 rounds down") << 4 << 140.0 << 300.0 << 1;
        QTest::newRow("160 rounds up") << 4 << 160.0 << 300.0 << 2;
        // Positions outside the plot are held to the first and last index.
        QTest::newRow("left of the chart") << 4 << -30.0 << 300.0 << 0;
        QTest::newRow("right of the chart") << 4 << 400.0 << 300.0 << 3;
        // With one point or no width there is no step to divide by, so the answer is index 0
        // wherever the tap lands.
        QTest::newRow("one point") << 1 << 250.0 << 300.0 << 0;
        QTest::newRow("no width") << 4 << 140.0 << 0.0 << 0;
    }
    void nearestPoint()
    {
        QFETCH(int, count);
        QFETCH(double, x);
        QFETCH(double, width);
        QTEST(VkModuleResult::nearestIndex(count, x, width), "index");
    }

    // The progress tab's figures: one point, a rise, a fall, twelve attempts, an undated first.
    void progress_data()
    {
        QTest::addColumn<QVariantList>("history");
        QTest::addColumn<int>("points");
        QTest::addColumn<QString>("latest");
        QTest::addColumn<QString>("delta");
        QTest::addColumn<QString>("best");
        QTest::addColumn<QString>("firstDate");
        // A single attempt has nothing before it, so the delta is empty, which progress() takes to
        // mean that its label must be hidden.
        QTest::newRow("one") << attempts({72}) << 1 << "72 %" << QString() << "Beste: 72 %"
                             << "01/11/2026 · 10:00";
        QTest::newRow("rise") << attempts({40, 70}) << 2 << "70 %"
                              << "+30 zum vorherigen"
                              << "Beste: 70 %"
                              << "01/11/2026 · 10:00";
        QTest::newRow("fall") << attempts({70, 50}) << 2 << "50 %"
                              << "-20 zum vorherigen"
                              << "Beste: 70 %"
                              << "01/11/2026 · 10:00";
        // The chart keeps the ten newest attempts, so 95 and 20 fall off and the first point is
        // the 30 of 3 November. The best score still looks at the whole history and stays 95. The
        // last two scores are both 35, which gives the wording for no change instead of "+0".
        QTest::newRow("twelve") << attempts({95, 20, 30, 40, 50, 60, 70, 80, 90, 45, 35, 35}) << 10 << "35 %"
                                << "Gleich wie zuvor"
                                << "Beste: 95 %"
                                << "03/11/2026 · 10:00";
        // The list is newest first, so appending puts the undated attempt at the oldest end, where
        // it becomes the chart's first point. Its date can't be parsed, so the label is shown in
        // its place, trimmed.
        QVariantList undated = attempts({55, 65});
        undated.append(attemptAt(30, QStringLiteral("not a date"), QStringLiteral("  letzte Woche ")));
        QTest::newRow("undated first") << undated << 3 << "65 %"
                                       << "+10 zum vorherigen"
                                       << "Beste: 65 %"
                                       << "letzte Woche";
        // Neither a date nor a label is set here, which leaves the fixed text for an unknown date.
        QVariantList unknown = attempts({55});
        unknown.append(attemptAt(30, QString()));
        QTest::newRow("no date at all") << unknown << 2 << "55 %"
                                        << "+25 zum vorherigen"
                                        << "Beste: 55 %"
                                        << "Unbekanntes Datum";
    }
    void progress()
    {
        QFETCH(QVariantList, history);
        QFETCH(int, points);
        QFETCH(QString, delta);
        PageHarness page(window(500));
        QVERIFY2(
            page.loadInline(resultViewPage, {{"result", QVariant::fromValue(correction(50))}, {"attempts", history}}),
            qPrintable(page.errors()));
        QVERIFY(page.click("moduleResultTab_progress"));
        auto *chart = page.find<VkModuleResultSparkline>(QStringLiteral("writing_progress_sparkline"));
        QVERIFY(chart);
        QTRY_VERIFY(chart->isVisible());
        QCOMPARE(chart->scores().size(), points);
        // The chart runs from oldest to newest, the reverse of the list it is given, so the latest
        // attempt sits at the last index and is selected at the start.
        QCOMPARE(chart->selectedIndex(), points - 1);
        QTEST(text(page, "moduleResultLatest"), "latest");
        QCOMPARE(shown(page, "moduleResultDelta"), !delta.isEmpty());
        if (!delta.isEmpty())
            QCOMPARE(text(page, "moduleResultDelta"), delta);
        QTEST(text(page, "moduleResultBest"), "best");

        // The first point, picked by a tap at the chart's left end.
        QTest::mouseClick(&page.window(), Qt::LeftButton, Qt::NoModifier,
            chart->mapToScene(QPointF(chart->property("inset").toDouble(), chart->height() / 2)).toPoint());
        // The tap is aimed at the plot's inset, where the first point lies, and at half height
        // because the horizontal position decides. In the one-point row index 0 was selected
        // already, so there the date below is the telling check.
        QTRY_COMPARE(chart->selectedIndex(), 0);
        QTEST(text(page, "moduleResultSelectedDate"), "firstDate");

        // A new list from the parent selects its latest point again.
        page.rootItem()->setProperty("attempts", attempts({10, 20, 30, 40}));
        // Four attempts make 3 the last index. The selection of 0 from the tap must not survive
        // the new list.
        QTRY_COMPARE(chart->selectedIndex(), 3);
    }
};

// Supplies main() with the application object that the windows and the clipboard need. The moc
// include after it is required because the Q_OBJECT class is defined in a .cpp file.
QTEST_MAIN(TestWritingResultView)
#include "tst_writing_result_view.moc"
