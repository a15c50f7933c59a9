#include "features/sprachbausteine/domain/product_tour_sprachbausteine_fixtures.h"

#include "features/sprachbausteine/utils/sprachbausteine_exercise_types_mapper.h"

namespace vesk::ProductTourModuleFixtures {

SprachbausteineExercisePayload sprachbausteineExercise()
{
    LuckentextTeil teil1;
    teil1.label = QStringLiteral("Teil 1");
    teil1.instruction = QStringLiteral("Lesen Sie den Text und wählen Sie die richtigen Wörter.");
    teil1.body = QStringLiteral("Gestern -1- ich mit meiner Freundin im Café.");
    teil1.gaps = {LuckentextGap{QStringLiteral("1"),
        {{QStringLiteral("a"), QStringLiteral("war")}, {QStringLiteral("b"), QStringLiteral("bin")}},
        QStringLiteral("a"), {}}};

    LuckentextTeil teil2;
    teil2.label = QStringLiteral("Teil 2");
    teil2.instruction = QStringLiteral("Ergänzen Sie die Lücken im Brief.");

    SprachbausteineExercisePayload payload;
    payload.contentRevision = QStringLiteral("product-tour-sprachbausteine");
    payload.issuedAt = QStringLiteral("2026-01-01T00:00:00Z");
    payload.teil1 = teil1;
    payload.teil2 = teil2;
    return payload;
}

SprachbausteineExerciseTypesResult sprachbausteineExerciseTypes()
{
    return exerciseTypesFromPayload(sprachbausteineExercise());
}

} // namespace vesk::ProductTourModuleFixtures
