/*
 * Adapts the listening mock data to the result types that the providers return during the tour.
 */
#include "features/listening/domain/product_tour_listening_fixtures.h"

#include "features/listening/domain/listening_mock_data.h"

namespace vesk::ProductTourModuleFixtures {

ListeningExerciseTypesResult listeningExerciseTypes()
{
    return ListeningExerciseTypesResult{ListeningMockData::exerciseTypes()};
}

ListeningExercisePayload listeningExercise(const QString &teilId)
{
    ListeningExercisePayload payload = ListeningMockData::exercisePayloadFor(teilId);
    // Teil "2" gets the revision "product-tour-horen-2", so each Teil's sample has a revision of
    // its own.
    payload.contentRevision = QStringLiteral("product-tour") + QStringLiteral("-horen-") + teilId;
    payload.durationMinutes = 0;
    return payload;
}

} // namespace vesk::ProductTourModuleFixtures
