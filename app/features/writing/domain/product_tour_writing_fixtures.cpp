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
    payload.bulletPoints = {QStringLiteral("Bedanken Sie sich für die Einladung."),
        QStringLiteral("Schlagen Sie einen anderen Termin vor.")};
    payload.prepDurationSeconds = 120;
    payload.writingDurationMinutes = 30;
    return payload;
}

} // namespace vesk::ProductTourModuleFixtures
