// The reading correction rows and the labels the panes share: letters by position, prompts cut
// after 80 characters, the no-answer and item texts in the active language, verdicts by id, and
// stored rows read back as they were written (or as false when "isCorrect" is no boolean).

#include "core/localization/l10n/app_localizations.h"
#include "features/reading/utils/reading_corrections.h"
#include "features/reading/utils/reading_labels.h"

#include <QtTest>

using namespace vesk;

namespace {

// Fixed texts passed in by hand, so rows() does not depend on any installed translation. The
// position the callback receives is the one-based place in the list, not an id: question "7"
// stands second in its Teil and becomes "Element 2".
ReadingCorrectionTexts germanLike()
{
    return {[](int position) { return QStringLiteral("Element %1").arg(position); }, QStringLiteral("Keine Antwort")};
}

// "prompt|user|expected|✓" per row.
QStringList described(const QList<ReadingCorrectionItem> &rows)
{
    QStringList lines;
    for (const auto &row : rows) {
        // Flattening a row into one string lets a whole list be compared at once. An empty label
        // stays visible as two adjacent bars, as in "zz||no", and so differs from the no-answer
        // text.
        lines << row.prompt + QLatin1Char('|') + row.userAnswerLabel + QLatin1Char('|') + row.expectedAnswerLabel
                + (row.isCorrect ? QStringLiteral("|ok") : QStringLiteral("|no"));
    }
    return lines;
}

// Shared input for rows() and textsOfTheActiveLanguage(). Rows come out in the order of the lists
// here, and the latter test reads index 1 directly, so inserting or moving an entry shifts
// expected values in both.
ReadingExercisePayload payload()
{
    ReadingTeil1 teil1;
    // Each text covers one prompt case: padded, missing, blank with an 81-character last field to
    // fall back on, exactly 80 characters, and one without a match below. The fourth must come out
    // whole while the third is cut, which pins the limit between 80 and 81.
    teil1.texts = {
        {QStringLiteral("1"), {}, {}, QStringLiteral("  Der Ausflug ist im Juni.  "), {}},
        {QStringLiteral("2"), {}, {}, QString(), QString()},
        {QStringLiteral("3"), {}, {}, QStringLiteral("   "), QString(81, QLatin1Char('x'))},
        {QStringLiteral("4"), {}, {}, QString(80, QLatin1Char('y')), {}},
        {QStringLiteral("5"), {}, {}, QStringLiteral("Ohne Lösung"), {}},
    };
    // Title "c" exists but has no wording, so its label stays empty. That differs from an id that
    // is not in the list, which is shown itself.
    teil1.titles = {{QStringLiteral("a"), QStringLiteral("Öffnungszeiten")},
        {QStringLiteral("b"), QStringLiteral("Wetter")}, {QStringLiteral("c"), QString()}};
    // Text "5" is left out on purpose: with no expected id, the expected label becomes the
    // no-answer text and no answer can be right.
    teil1.correctMatches = {{QStringLiteral("1"), QStringLiteral("b")}, {QStringLiteral("2"), QStringLiteral("a")},
        {QStringLiteral("3"), QStringLiteral("c")}, {QStringLiteral("4"), QStringLiteral("a")}};

    ReadingTeil2 teil2;
    // Question 6 has 2 spaces and 198 letters, 200 characters that must survive untrimmed and
    // uncut, unlike a Teil 1 text. Question 7 has a blank prompt and a solution "z" that matches
    // no option, and question 8 has no solution at all.
    teil2.questions = {
        {QStringLiteral("6"), QStringLiteral("  ") + QString(198, QLatin1Char('q')),
            {{QStringLiteral("a"), QStringLiteral("Montag")}, {QStringLiteral("b"), QStringLiteral("Dienstag")}},
            QStringLiteral("b")},
        {QStringLiteral("7"), QStringLiteral(" "), {{QStringLiteral("a"), QStringLiteral("Ja")}}, QStringLiteral("z")},
        {QStringLiteral("8"), QStringLiteral("Wann?"), {{QStringLiteral("a"), QStringLiteral("Heute")}}, QString()},
    };

    ReadingTeil3 teil3;
    teil3.situations = {{QStringLiteral("11"), QStringLiteral(" Sie suchen einen Kurs. ")},
        {QStringLiteral("12"), QStringLiteral("Ihr Rad ist kaputt.")}};
    // The title of "a" is only spaces, so its label falls back to the id; the text "Flohmarkt" is
    // not used in its place.
    teil3.announcements = {{QStringLiteral("a"), QStringLiteral("  "), QStringLiteral("Flohmarkt")},
        {QStringLiteral("b"), QStringLiteral("VHS Mitte"), QStringLiteral("Kurse")}};
    teil3.correctMatches = {{QStringLiteral("11"), QStringLiteral("b")}, {QStringLiteral("12"), QStringLiteral("a")}};

    // The first argument of each slot is the teilId the tests look up. The slot "empty" holds a
    // default Teil, so that a slot found without texts is tested apart from a slot that does not
    // exist.
    return ReadingExercisePayload{QString(), QString(),
        {ReadingTeilSlot::textTitle(QStringLiteral("t1"), teil1),
            ReadingTeilSlot::emailMcq(QStringLiteral("t2"), teil2),
            ReadingTeilSlot::situationAnnouncement(QStringLiteral("t3"), teil3),
            ReadingTeilSlot::textTitle(QStringLiteral("empty"), ReadingTeil1{})}};
}

} // namespace

// Qt Test runs each private slot as a test, and a slot of the same name ending in _data fills the
// table it is repeated over. QFETCH and QTEST find columns by their text name, so renaming a
// column means changing both functions.
class TestReadingCorrections : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void rows_data()
    {
        QTest::addColumn<QString>("teilId");
        QTest::addColumn<ReadingAnswerMap>("answers");
        QTest::addColumn<QStringList>("expected");
        // 0x2026 is the single-character ellipsis, so the cut prompt is 80 letters plus one sign.
        const QString cut = QString(80, QLatin1Char('x')) + QChar(0x2026);
        QTest::newRow("Teil 1") << "t1"
                                << ReadingAnswerMap{{QStringLiteral("1"), QStringLiteral("b")},
                                       {QStringLiteral("3"), QStringLiteral("zz")},
                                       {QStringLiteral("5"), QStringLiteral("a")}}
                                << QStringList{
                                       "Der Ausflug ist im Juni.|Wetter|Wetter|ok", // trimmed, right
                                       "Element 2|Keine Antwort|Öffnungszeiten|no", // blank text, unanswered
                                       cut + "|zz||no", // 81 characters cut; unknown id shown; empty title stays empty
                                       QString(80, QLatin1Char('y')) + "|Keine Antwort|Öffnungszeiten|no",
                                       "Ohne Lösung|Öffnungszeiten|Keine Antwort|no", // no expected title
                                   };
        // In the last row both labels read "Keine Antwort" and the verdict is still "no": equal
        // labels do not make an answer right. The empty string stored for "5" gives the same row
        // as a missing entry would.
        QTest::newRow("Teil 1, an empty answer is no answer")
            << "t1" << ReadingAnswerMap{{QStringLiteral("5"), QString()}}
            << QStringList{"Der Ausflug ist im Juni.|Keine Antwort|Wetter|no",
                   "Element 2|Keine Antwort|Öffnungszeiten|no", cut + "|Keine Antwort||no",
                   QString(80, QLatin1Char('y')) + "|Keine Antwort|Öffnungszeiten|no",
                   "Ohne Lösung|Keine Antwort|Keine Antwort|no"};
        QTest::newRow("Teil 2: prompts whole, ids without options shown")
            << "t2"
            << ReadingAnswerMap{{QStringLiteral("6"), QStringLiteral("a")}, {QStringLiteral("8"), QStringLiteral("a")}}
            << QStringList{"  " + QString(198, QLatin1Char('q')) + "|Montag|Dienstag|no",
                   "Element 2|Keine Antwort|z|no", "Wann?|Heute|Keine Antwort|no"};
        QTest::newRow("Teil 2 right") << "t2" << ReadingAnswerMap{{QStringLiteral("6"), QStringLiteral("b")}}
                                      << QStringList{"  " + QString(198, QLatin1Char('q')) + "|Dienstag|Dienstag|ok",
                                             "Element 2|Keine Antwort|z|no", "Wann?|Keine Antwort|Keine Antwort|no"};
        // Both situations are answered with "b", which is right for 11 and wrong for 12, so each
        // verdict rests on its own match.
        QTest::newRow("Teil 3: a blank title shows the id")
            << "t3"
            << ReadingAnswerMap{{QStringLiteral("11"), QStringLiteral("b")},
                   {QStringLiteral("12"), QStringLiteral("b")}}
            << QStringList{"Sie suchen einen Kurs.|VHS Mitte|VHS Mitte|ok", "Ihr Rad ist kaputt.|VHS Mitte|a|no"};
        QTest::newRow("no such slot") << "t9" << ReadingAnswerMap{} << QStringList{};
        QTest::newRow("a Teil without texts") << "empty" << ReadingAnswerMap{} << QStringList{};
    }
    void rows()
    {
        QFETCH(QString, teilId);
        QFETCH(ReadingAnswerMap, answers);
        QTEST(described(buildReadingCorrections(answers, germanLike(), payload(), teilId)), "expected");
    }

    void textsOfTheActiveLanguage_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("fallback");
        QTest::addColumn<QString>("noAnswer");
        QTest::newRow("de") << "de"
                            << "Element 2"
                            << "Keine Antwort";
        QTest::newRow("en") << "en"
                            << "Item 2"
                            << "No answer";
        QTest::newRow("fr") << "fr"
                            << "Élément 2"
                            << "Sans réponse";
    }
    void textsOfTheActiveLanguage()
    {
        QFETCH(QString, language);
        LanguageTranslators translators;
        // The language has to be applied before ReadingCorrectionTexts::current() is called below,
        // since the test expects the texts of that language.
        translators.apply(language, nullptr);
        // The empty answer map makes each row unanswered, and the second text has no wording. Row
        // 1 therefore shows both translated texts at once: the item fallback as prompt and the
        // no-answer label.
        const auto rows
            = buildReadingCorrections({}, ReadingCorrectionTexts::current(), payload(), QStringLiteral("t1"));
        QTEST(rows.at(1).prompt, "fallback");
        QTEST(rows.at(1).userAnswerLabel, "noAnswer");
    }

    void letters_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("expected");
        // The index is zero-based and 0 to 25 give A to Z. Outside that range the label is the
        // index plus one as a number, so 26 gives "27" and -1 gives "0".
        QTest::newRow("0") << 0 << "A";
        QTest::newRow("2") << 2 << "C";
        QTest::newRow("25") << 25 << "Z";
        QTest::newRow("26") << 26 << "27";
        QTest::newRow("-1") << -1 << "0";
    }
    void letters()
    {
        QFETCH(int, index);
        QTEST(readingLesenLetterLabel(index), "expected");
    }

    void lettersByPosition()
    {
        // The ids deliberately disagree with their places, so a letter derived from the id would
        // fail. "a" stands at index 2 and again at 3; the first match counts and gives "C".
        const QList<ReadingTitleItem> titles{
            {QStringLiteral("x"), {}}, {QStringLiteral("y"), {}}, {QStringLiteral("a"), {}}, {QStringLiteral("a"), {}}};
        QCOMPARE(readingLesenTeil1TitleIdToLetter(titles, QStringLiteral("a")), QStringLiteral("C"));
        // An id that is not in the list comes back unchanged instead of as a letter.
        QCOMPARE(readingLesenTeil1TitleIdToLetter(titles, QStringLiteral("q")), QStringLiteral("q"));
        QCOMPARE(readingLesenTeil1TitleRowLabel(titles, titles.at(1)), QStringLiteral("B"));
        const QList<ReadingAnnouncementItem> announcements{
            {QStringLiteral("b"), {}, {}}, {QStringLiteral("a"), {}, {}}};
        QCOMPARE(readingLesenTeil3AnnouncementIdToLetter(announcements, QStringLiteral("a")), QStringLiteral("B"));
        // The row label follows the same rule: an announcement that is not in the list is labelled
        // with its own id.
        QCOMPARE(
            readingLesenTeil3AnnouncementRowLabel(announcements, {QStringLiteral("z"), {}, {}}), QStringLiteral("z"));
    }

    void displayInstruction_data()
    {
        QTest::addColumn<QString>("instruction");
        QTest::addColumn<QString>("fallback");
        QTest::addColumn<QString>("expected");
        QTest::newRow("instruction trimmed") << " Lesen Sie. "
                                             << "Teil 1"
                                             << "Lesen Sie.";
        QTest::newRow("blank: the fallback trimmed") << "  "
                                                     << "  Teil 1 "
                                                     << "Teil 1";
        // With nothing usable in either text the result is empty; the blank fallback is not passed
        // on with its space.
        QTest::newRow("both blank") << ""
                                    << " "
                                    << "";
    }
    void displayInstruction()
    {
        QFETCH(QString, instruction);
        QFETCH(QString, fallback);
        QTEST(readingLesenDisplayInstruction(instruction, fallback), "expected");
    }

    void storedRowsReadBack_data()
    {
        QTest::addColumn<QJsonObject>("json");
        QTest::addColumn<QString>("prompt");
        QTest::addColumn<bool>("isCorrect");
        // Going through toJson() and back checks that writer and reader agree on the key names.
        QTest::newRow("written form") << ReadingCorrectionItem{"Text", "A", "B", true}.toJson() << "Text" << true;
        QTest::newRow("text true is false") << QJsonObject{{"prompt", "P"}, {"isCorrect", "true"}} << "P" << false;
        // A numeric prompt is read as its text, "3", while the number 1 does not count as true:
        // only a real JSON boolean can give a right verdict.
        QTest::newRow("number prompt") << QJsonObject{{"prompt", 3}, {"isCorrect", 1}} << "3" << false;
        // isCorrect is missing here altogether, which also reads as false, and the null prompt
        // becomes an empty string.
        QTest::newRow("null prompt") << QJsonObject{{"prompt", QJsonValue::Null}} << "" << false;
    }
    void storedRowsReadBack()
    {
        QFETCH(QJsonObject, json);
        const ReadingCorrectionItem row = ReadingCorrectionItem::fromJson(json);
        QTEST(row.prompt, "prompt");
        QTEST(row.isCorrect, "isCorrect");
        QStringList keys = row.toJson().keys();
        // Writing yields four keys even when the source object had fewer: the null prompt case
        // starts with one. Missing values are written out, not dropped.
        QCOMPARE(keys.size(), 4);
    }
};

// The guiless main creates a QCoreApplication, so the tests need no display. The moc file is
// included after it because the Q_OBJECT class is defined in this source file and its generated
// code needs the full definition.
QTEST_GUILESS_MAIN(TestReadingCorrections)
#include "tst_reading_corrections.moc"
