// The speaking evaluation: the reader of the evaluate answer, the local attempt made from the last
// evaluation, and its mapping onto the writing result view's record.

#include "features/speaking/domain/mappers/speaking_evaluation_mapper.h"
#include "support/manual_clock.h"

#include "../json_test_support.h"

#include <QtTest>

using namespace vesk;

namespace {

// Sets the overall score and leaves the other three at their defaults. Corrections and the
// remaining texts stay empty until a test fills them in.
SpeakingPendingEvaluation pending(const QString &teilId, int overall, int durationSeconds)
{
    SpeakingPendingEvaluation evaluation;
    evaluation.teilId = teilId;
    evaluation.result.scores.overall = overall;
    evaluation.result.evaluationText = QStringLiteral("Gut verständlich.");
    evaluation.durationSeconds = durationSeconds;
    return evaluation;
}

} // namespace

// Follows an evaluation from the service's JSON to the record, and from there to the two things
// made of it: a local attempt and the writing result. The tests share no state. The reader keeps
// scores as they come; limiting them to 0 to 100 happens in the later step, which localAttempt()
// covers.
class TestSpeakingEvaluation : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void reader_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QList<int>>("scores"); // grammar, vocabulary, coherence, overall
        QTest::addColumn<QString>("areas");
        QTest::addColumn<int>("corrections");

        QTest::newRow("no scores") << QByteArray("{'evaluationText': 'x'}") << QList<int>{0, 0, 0, 0} << QString() << 0;
        QTest::newRow("scores not an object")
            << QByteArray("{'scores': [1, 2]}") << QList<int>{0, 0, 0, 0} << QString() << 0;
        // Fractions are cut, not rounded: 7.9 gives 7 and 82.6 gives 82. The -5 passes through
        // unchanged, because the reader sets no limits.
        QTest::newRow("fractions cut, null 0")
            << QByteArray("{'scores': {'grammar': 7.9, 'vocabulary': 82.6, 'coherence': null, 'overall': -5}}")
            << QList<int>{7, 82, 0, -5} << QString() << 0;
        // A single correction that isn't wrapped in a list is not taken as a list of one; the
        // result is empty.
        QTest::newRow("corrections as a map") << QByteArray("{'corrections': {'original': 'a', 'corrected': 'b'}}")
                                              << QList<int>{0, 0, 0, 0} << QString() << 0;
        // Of three entries, the text and the number are skipped without failing the answer, and
        // the one object remains.
        QTest::newRow("a text among the corrections is dropped")
            << QByteArray("{'corrections': ['lose', {'original': 'a', 'corrected': 'b'}, 3]}") << QList<int>{0, 0, 0, 0}
            << QString() << 1;
        QTest::newRow("snake_case wins") << QByteArray(
            "{'areas_for_improvement': 'Perfekt', 'areasForImprovement': 'Wortschatz'}")
                                         << QList<int>{0, 0, 0, 0} << QStringLiteral("Perfekt") << 0;
        QTest::newRow("camelCase alone") << QByteArray("{'areasForImprovement': 'Wortschatz'}")
                                         << QList<int>{0, 0, 0, 0} << QStringLiteral("Wortschatz") << 0;
        // A null counts as absent, so the camelCase key is used even though the snake_case one is
        // present.
        QTest::newRow("snake_case null gives way")
            << QByteArray("{'areas_for_improvement': null, 'areasForImprovement': 'Wortschatz'}")
            << QList<int>{0, 0, 0, 0} << QStringLiteral("Wortschatz") << 0;
    }
    void reader()
    {
        QFETCH(QByteArray, json);
        QFETCH(QList<int>, scores);
        QFETCH(QString, areas);
        QFETCH(int, corrections);
        const EvaluationResult result = SpeakingEvaluationMapper::fromJson(test::jsonObject(json.constData()));
        // The extra parentheses keep the commas inside the braces from being read as further macro
        // arguments.
        QCOMPARE((QList<int>{
                     result.scores.grammar, result.scores.vocabulary, result.scores.coherence, result.scores.overall}),
            scores);
        QCOMPARE(result.areasForImprovement, areas);
        QCOMPARE(result.corrections.size(), corrections);
    }

    // Covers the keys inside a correction. In the first, error_type wins over errorType and the
    // null explanation stays unset; in the second, the missing original and corrected keep their
    // defaults. The expected records set just the named fields, so comparing whole records also
    // shows that nothing else was filled in.
    void correctionKeys()
    {
        const EvaluationResult result = SpeakingEvaluationMapper::fromJson(
            test::jsonObject("{'evaluationText': 'Gut.', 'strengths': 'Struktur', 'corrections': ["
                             "{'original': 'Ich habe gegangen', 'corrected': 'Ich bin gegangen', 'explanation': null,"
                             " 'error_type': 'grammar', 'errorType': 'style'},"
                             "{'errorType': 'vocabulary', 'explanation': 'Wortwahl'}]}"));
        QCOMPARE(result.evaluationText, QStringLiteral("Gut."));
        QCOMPARE(result.strengths, QStringLiteral("Struktur"));
        QCOMPARE(result.corrections.size(), 2);
        EvaluationCorrection first;
        first.original = QStringLiteral("Ich habe gegangen");
        first.corrected = QStringLiteral("Ich bin gegangen");
        first.errorType = QStringLiteral("grammar");
        QCOMPARE(result.corrections.at(0), first);
        EvaluationCorrection second;
        second.explanation = QStringLiteral("Wortwahl");
        second.errorType = QStringLiteral("vocabulary");
        QCOMPARE(result.corrections.at(1), second);
    }

    // A value of the wrong kind fails the whole answer.
    void wrongKinds_data()
    {
        // The counterpart to reader(): a container of the wrong shape reads as empty, but a single
        // value of the wrong kind throws. The text '80' is not parsed as a number, and 5 is not
        // turned into text. A correction that isn't an object is dropped, while an object holding
        // a number as its original fails everything.
        QTest::addColumn<QByteArray>("json");
        QTest::newRow("text score") << QByteArray("{'scores': {'overall': '80'}}");
        QTest::newRow("number text") << QByteArray("{'evaluationText': 5}");
        QTest::newRow("number inside a correction") << QByteArray("{'corrections': [{'original': 1}]}");
        QTest::newRow("number areas") << QByteArray("{'areas_for_improvement': 2}");
    }
    void wrongKinds()
    {
        QFETCH(QByteArray, json);
        QVERIFY_THROWS_EXCEPTION(
            json::JsonError, (void)SpeakingEvaluationMapper::fromJson(test::jsonObject(json.constData())));
    }

    // Writing uses the camelCase keys and puts out an explicit null for an explanation that the
    // input didn't have, so the output is not a plain copy of the input.
    void recordForms()
    {
        const EvaluationResult result = SpeakingEvaluationMapper::fromJson(test::jsonObject(
            "{'evaluationText': 'E', 'scores': {'grammar': 1, 'vocabulary': 2, 'coherence': 3, 'overall': 4},"
            " 'corrections': [{'original': 'o', 'corrected': 'c', 'errorType': 't'}], 'strengths': 'S',"
            " 'areasForImprovement': 'A'}"));
        QCOMPARE(result.toJson(),
            test::jsonObject("{'evaluationText': 'E', 'scores': {'grammar': 1, 'vocabulary': 2, 'coherence': 3,"
                             " 'overall': 4}, 'corrections': [{'original': 'o', 'corrected': 'c', 'explanation': null,"
                             " 'errorType': 't'}], 'strengths': 'S', 'areasForImprovement': 'A'}"));
        QCOMPARE(result.toString(),
            QStringLiteral("EvaluationResult(evaluationText: E, scores: SpeakingEvaluationScores(grammar: 1, "
                           "vocabulary: 2, coherence: 3, overall: 4), corrections: [EvaluationCorrection(original: o, "
                           "corrected: c, explanation: null, errorType: t)], strengths: S, areasForImprovement: A)"));
        EvaluationResult other = result;
        QCOMPARE(qHash(other), qHash(result));
        // Clearing one optional deep inside the copy's list must make the records differ, so
        // equality has to reach into the corrections. The original keeps its value.
        other.corrections.first().errorType.reset();
        QVERIFY(other != result);
    }

    // The score is limited to 0 to 100, so 130 becomes 100 and -5 becomes 0. A duration of 0 means
    // unknown and is stored as no value, while 1 is kept.
    void localAttempt_data()
    {
        QTest::addColumn<int>("overall");
        QTest::addColumn<int>("duration");
        QTest::addColumn<int>("score");
        QTest::addColumn<std::optional<int>>("storedDuration");
        QTest::newRow("130 gives 100") << 130 << 95 << 100 << std::optional(95);
        QTest::newRow("-5 gives 0") << -5 << 1 << 0 << std::optional(1);
        QTest::newRow("duration 0 gives none") << 64 << 0 << 64 << std::optional<int>();
    }
    void localAttempt()
    {
        QFETCH(int, overall);
        QFETCH(int, duration);
        QFETCH(int, score);
        QFETCH(std::optional<int>, storedDuration);
        // A fixed clock in UTC makes the attempt's date exact: half past nine becomes
        // 09:30:00.000Z, with milliseconds and the zone mark.
        ManualClock clock(QDateTime(QDate(2025, 3, 1), QTime(9, 30), Qt::UTC));
        const ExerciseAttempt attempt
            = SpeakingAttemptFactory::fromPending(pending(QStringLiteral("2"), overall, duration), clock);
        // The id is built from the part's id alone, so two local attempts for the same part would
        // share it, and merge() tells attempts apart by id.
        QCOMPARE(attempt.id, QStringLiteral("local-pending-2"));
        QCOMPARE(attempt.date, std::optional(QStringLiteral("2025-03-01T09:30:00.000Z")));
        QVERIFY(!attempt.dateLabel);
        QCOMPARE(attempt.score, score);
        QCOMPARE(attempt.feedback, QStringLiteral("Gut verständlich."));
        QCOMPARE(attempt.durationSeconds, storedDuration);

        // The same evaluation through the other mapper: the result view must show the score and
        // duration that the attempt stores, limits included.
        const WritingCorrectionResult shown
            = SpeakingEvaluationDisplayMapper::toWritingResult(pending(QStringLiteral("2"), overall, duration));
        QCOMPARE(shown.score, std::optional(score));
        QCOMPARE(shown.durationSeconds, storedDuration);
    }

    void resultPageAttempts()
    {
        // The pending evaluation belongs to one part. It gives an attempt on the page of part 1
        // and nothing on that of part 2; with no evaluation the list is empty as well.
        const auto teil1 = pending(QStringLiteral("1"), 70, 30);
        QCOMPARE(SpeakingAttemptFactory::forResultPage(teil1, QStringLiteral("1")).size(), 1);
        QVERIFY(SpeakingAttemptFactory::forResultPage(teil1, QStringLiteral("2")).isEmpty());
        QVERIFY(SpeakingAttemptFactory::forResultPage(std::nullopt, QStringLiteral("1")).isEmpty());

        ExerciseAttempt a;
        a.id = QStringLiteral("a");
        ExerciseAttempt again = a;
        // Same id as the first but another score, so the result shows which of the two survives.
        again.score = 99;
        ExerciseAttempt blank;
        ExerciseAttempt b;
        b.id = QStringLiteral("b");
        // Five attempts go in and four come out. The second "a" with score 99 is dropped in favour
        // of the first, the order is kept, and the two without an id both stay, since an empty id
        // is not treated as a duplicate.
        QCOMPARE(
            SpeakingAttemptFactory::merge({a, blank, again, b, blank}), (QList<ExerciseAttempt>{a, blank, b, blank}));
    }

    // The three texts are trimmed, blank ones are left out and the rest are joined by an empty
    // line. " Gut. ", "Struktur" and "Perfekt\n" become one text with two gaps; if nothing is
    // left, the result is no value rather than an empty string.
    void display_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("strengths");
        QTest::addColumn<QString>("areas");
        QTest::addColumn<std::optional<QString>>("narrative");
        QTest::newRow("all three") << QStringLiteral(" Gut. ") << QStringLiteral("Struktur")
                                   << QStringLiteral("Perfekt\n")
                                   << std::optional(QStringLiteral("Gut.\n\nStruktur\n\nPerfekt"));
        QTest::newRow("text alone") << QStringLiteral("  Gut.  ") << QStringLiteral("   ") << QString()
                                    << std::optional(QStringLiteral("Gut."));
        QTest::newRow("none") << QString() << QStringLiteral(" ") << QString() << std::optional<QString>();
    }
    void display()
    {
        QFETCH(QString, text);
        QFETCH(QString, strengths);
        QFETCH(QString, areas);
        QFETCH(std::optional<QString>, narrative);
        SpeakingPendingEvaluation evaluation = pending(QStringLiteral("3"), 80, 0);
        evaluation.result.evaluationText = text;
        evaluation.result.strengths = strengths;
        evaluation.result.areasForImprovement = areas;
        EvaluationCorrection correction;
        correction.original = QStringLiteral("o");
        correction.corrected = QStringLiteral("c");
        correction.explanation = QStringLiteral("e");
        evaluation.result.corrections = {correction};

        const WritingCorrectionResult shown = SpeakingEvaluationDisplayMapper::toWritingResult(evaluation);
        QCOMPARE(shown.attemptId, QStringLiteral("speaking-3"));
        // The exercise id is the bare part id, while the attempt id carries the speaking prefix.
        QCOMPARE(shown.exerciseId, QStringLiteral("3"));
        QCOMPARE(shown.status, QStringLiteral("completed"));
        // Fields of the writing record with no counterpart in a speaking evaluation stay unset.
        // The joined text goes into correctedText, not into feedback.
        QVERIFY(!shown.feedback && !shown.originalText && !shown.pointsAddressed && shown.diff.isEmpty());
        QCOMPARE(shown.correctedText, narrative);
        QCOMPARE(shown.corrections.size(), 1);
        QCOMPARE(shown.corrections.first().explanation, std::optional(QStringLiteral("e")));
        // The correction was built without an error type, and the mapping must pass that on as no
        // value instead of inventing one.
        QVERIFY(!shown.corrections.first().errorType);
    }
};

// Nothing here opens a window, so a core application without the GUI is enough.
QTEST_GUILESS_MAIN(TestSpeakingEvaluation)
#include "tst_speaking_evaluation.moc"
