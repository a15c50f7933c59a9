// The preparation session's rules (the planned order, the checklist, when it applies) and what
// the task brief shows of a payload: the letter, the planned order, the checklist and the
// fallback to the Teil card's prompt.

#include "features/writing/utils/writing_brief.h"
#include "features/writing/utils/writing_prep_session.h"

#include <QTest>

using namespace vesk;

namespace {

// Three points in the order 1, 2, 3 and two checklist items, none ticked yet. The last "1" is not
// a point: it is the value appliesTo() is asked about in checklistAndCompletion().
WritingPrepSession threePoints()
{
    return WritingPrepSession::start({QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")}, 120,
        {QStringLiteral("Betreff"), QStringLiteral("Anrede")}, QStringLiteral("1"));
}

// Only the id is set, so each test adds just the fields it is about, and what the brief then shows
// comes from those fields alone.
WritingExercisePayload emptyTask()
{
    WritingExercisePayload payload;
    payload.id = QStringLiteral("task");
    return payload;
}

} // namespace

// The slots share no state: each builds its own session or payload. Qt Test pairs reorder_data()
// with reorder() and fallback_data() with fallback() by name and runs the test once per row, so a
// pair must be renamed together.
class TestWritingPrepAndBrief : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // "to" is a gap in the list as it stands before the move, not the final index. Taking the
    // point out shifts the later gaps down by one: 0 to 3 lands at index 2 and gives 2, 3, 1,
    // while 0 to 1 changes nothing. Moving up needs no shift, as 2 to 0 shows.
    void reorder_data()
    {
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("to");
        QTest::addColumn<QStringList>("order");
        QTest::newRow("first to the end") << 0 << 3 << QStringList{"2", "3", "1"};
        QTest::newRow("drop just below itself") << 0 << 1 << QStringList{"1", "2", "3"};
        QTest::newRow("last to the top") << 2 << 0 << QStringList{"3", "1", "2"};
        QTest::newRow("middle down one") << 1 << 3 << QStringList{"1", "3", "2"};
        // With three points "from" runs from 0 to 2 and "to" from 0 to 3, the gap after the last
        // point. Anything outside leaves the order as it was; it is not clamped, or 0 to 5 would
        // give 2, 3, 1.
        QTest::newRow("from out of range") << 3 << 0 << QStringList{"1", "2", "3"};
        QTest::newRow("from below zero") << -1 << 1 << QStringList{"1", "2", "3"};
        QTest::newRow("to past the end") << 0 << 5 << QStringList{"1", "2", "3"};
    }

    void reorder()
    {
        QFETCH(int, from);
        QFETCH(int, to);
        QFETCH(QStringList, order);
        WritingPrepSession session = threePoints();
        session.reorder(from, to);
        QCOMPARE(session.bulletOrder, order);
    }

    void checklistAndCompletion()
    {
        WritingPrepSession session = threePoints();
        session.toggleChecklist(QStringLiteral("Anrede"));
        QVERIFY(session.isChecked(QStringLiteral("Anrede")));
        session.toggleChecklist(QStringLiteral("Anrede"));
        QVERIFY(!session.isChecked(QStringLiteral("Anrede")));

        // Two conditions must hold: the session is completed and the value matches the one it was
        // started with. Before complete() even the matching "1" is refused.
        QVERIFY(!session.appliesTo(QStringLiteral("1")));
        session.complete();
        QVERIFY(session.appliesTo(QStringLiteral("1")));
        QVERIFY(!session.appliesTo(QStringLiteral("2")));
    }

    void stimulusOnlyShowsTheLetterAndNoFallback()
    {
        WritingExercisePayload payload = emptyTask();
        WritingStimulus stimulus;
        stimulus.heading = QStringLiteral("  Einladung  ");
        stimulus.features = {QStringLiteral("Musik")};
        WritingStimulusContact contact;
        // The blanks around "Mail" are deliberate: contact lines are expected back untouched,
        // whereas the heading loses its outer blanks.
        contact.lines = {QStringLiteral("Tel. 0123"), QStringLiteral(" Mail ")};
        stimulus.contact = contact;
        payload.stimulus = stimulus;

        const WritingBriefContent brief
            = writingBriefContent(payload, QStringLiteral("Prompt"), std::nullopt, std::nullopt);
        QVERIFY(brief.hasStimulus);
        QCOMPARE(brief.stimulusHeading, QStringLiteral("Einladung"));
        QCOMPARE(brief.stimulusFeatures, QStringList{QStringLiteral("• Musik")});
        QVERIFY(brief.hasContact);
        // The contact's name was never set and reads as an empty text; the lines alone are enough
        // for hasContact.
        QCOMPARE(brief.contactName, QString());
        QCOMPARE(brief.contactLines, (QStringList{QStringLiteral("Tel. 0123"), QStringLiteral(" Mail ")}));
        // A stimulus counts as a task by itself, so the prompt passed in must not appear.
        QCOMPARE(brief.fallback, QString());
    }

    void fallback_data()
    {
        QTest::addColumn<QString>("intro");
        QTest::addColumn<QString>("fallback");
        QTest::newRow("no task at all") << QString() << QStringLiteral("Schreiben Sie eine E-Mail.");
        // The test looks for empty texts: blanks are no task, but not empty either.
        QTest::newRow("an intro of blanks") << QStringLiteral("   ") << QString();
    }

    void fallback()
    {
        QFETCH(QString, intro);
        QFETCH(QString, fallback);
        WritingExercisePayload payload = emptyTask();
        payload.intro = intro;
        const WritingBriefContent brief
            = writingBriefContent(payload, QStringLiteral("  Schreiben Sie eine E-Mail. "), std::nullopt, std::nullopt);
        QCOMPARE(brief.fallback, fallback);
        // Holds for both rows: the intro of blanks is trimmed to nothing for display, although it
        // has already kept the fallback away.
        QCOMPARE(brief.intro, QString());
    }

    void plannedOrderAndChecklist()
    {
        WritingExercisePayload payload = emptyTask();
        payload.bulletPoints = {QStringLiteral("Dank"), QStringLiteral("Frage")};
        payload.closingReminder = QStringLiteral(" Gruß nicht vergessen ");
        // No planned order (nullopt) keeps the payload's own order; the empty checklist yields no
        // lines.
        WritingBriefContent brief = writingBriefContent(payload, {}, std::nullopt, QStringList());
        QCOMPARE(brief.numberedPoints, (QStringList{QStringLiteral("1. Dank"), QStringLiteral("2. Frage")}));
        QVERIFY(brief.checklist.isEmpty());
        QCOMPARE(brief.closingReminder, QStringLiteral("Gruß nicht vergessen"));

        // The numbers follow the planned position, not the payload's: "Frage", second in the
        // payload, becomes "1. Frage".
        brief = writingBriefContent(payload, {}, QStringList{QStringLiteral("Frage"), QStringLiteral("Dank")},
            QStringList{QStringLiteral("Betreff")});
        QCOMPARE(brief.numberedPoints, (QStringList{QStringLiteral("1. Frage"), QStringLiteral("2. Dank")}));
        QCOMPARE(brief.checklist, QStringList{QStringLiteral("✓ Betreff")});
    }
};

// Runs on a QCoreApplication, without a GUI; a test added here that needs windows or items would
// need QTEST_MAIN instead.
QTEST_GUILESS_MAIN(TestWritingPrepAndBrief)
#include "tst_writing_prep_and_brief.moc"
