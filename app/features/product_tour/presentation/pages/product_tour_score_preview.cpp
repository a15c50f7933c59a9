/*
 * Gives QML the writing module's fixture correction, wrapped in a QVariant at each read and
 * independent of the tour's state.
 */
#include "features/product_tour/presentation/pages/product_tour_score_preview.h"

#include "features/writing/domain/product_tour_writing_fixtures.h"

namespace vesk {

ProductTourScorePreview::ProductTourScorePreview(QObject *parent)
    : QObject(parent)
{
}

QVariant ProductTourScorePreview::correction() const
{
    return QVariant::fromValue(ProductTourModuleFixtures::writingCorrection());
}

} // namespace vesk
