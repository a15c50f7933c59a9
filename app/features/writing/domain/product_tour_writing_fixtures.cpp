#include "features/writing/domain/product_tour_writing_fixtures.h"

#include "features/writing/data/mock/writing_mock_data.h"
#include "features/writing/domain/mappers/writing_exercise_types_mapper.h"

namespace vesk::ProductTourModuleFixtures {

QList<ExerciseType> writingExerciseTypes()
{
    return exerciseTypesWithModuleImageFallback(WritingMockData::exerciseTypes());
}

WritingExercisePayload writingExerciseFor(const QString &)
{
    WritingExercisePayload payload;
    payload.id = QStringLiteral("product-tour-schreiben");
    payload.part = 1;
    payload.title = QStringLiteral("E-Mail");
    payload.subtitle = QStringLiteral("Schreiben Sie eine kurze E-Mail.");
    payload.intro = QStringLiteral("Lesen Sie die Aufgabe und schreiben Sie Ihre Antwort.");
    payload.taskInstructions = QStringLiteral(
        "Ihre Freundin hat Sie zu ihrem Geburtstag eingeladen. Schreiben Sie ihr eine E-Mail (circa 30 Wörter).");
    payload.bulletPoints = {
        QStringLiteral("Bedanken Sie sich für die Einladung."), QStringLiteral("Sagen Sie, wann Sie kommen können.")};
    payload.closingReminder = QStringLiteral("Vergessen Sie die Anrede und den Gruß nicht.");
    payload.prepDurationSeconds = 120;
    payload.writingDurationMinutes = 30;
    return payload;
}

WritingCorrectionResult writingCorrection()
{
    WritingCorrectionResult correction;
    correction.attemptId = QString::fromLatin1(writingCorrectionAttemptId);
    correction.status = QStringLiteral("completed");
    correction.score = 72;
    correction.feedback = QStringLiteral("Gut strukturiert.");
    correction.correctedText = QStringLiteral("Ich habe einen Fehler gemacht.");
    correction.diff = {{WritingDiffOp::Equal, QStringLiteral("Ich habe ")},
        {WritingDiffOp::Delete, QStringLiteral("ein")}, {WritingDiffOp::Insert, QStringLiteral("einen")}};
    WritingCorrectionItem item;
    item.original = QStringLiteral("ein");
    item.corrected = QStringLiteral("einen");
    item.explanation = QStringLiteral("Akkusativ");
    item.errorType = QStringLiteral("grammar");
    correction.corrections = {item};
    return correction;
}

bool isWritingCorrectionKey(const QString &attemptId, const QString &teilId)
{
    return attemptId == QLatin1String(writingCorrectionAttemptId) && teilId == QLatin1String(writingCorrectionTeilId);
}

} // namespace vesk::ProductTourModuleFixtures
