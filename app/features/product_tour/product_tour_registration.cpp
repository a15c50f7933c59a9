// The guided product tour: its state and device flag, its sample result page, and the analytics'
// view of whether it runs.
// Its providers live as long as the app, so the tour is neither tagged for the session nor wiped
// at sign-out.

#include "core/analytics/analytics_providers.h"
#include "core/registration/feature_registry.h"
#include "features/product_tour/domain/providers/product_tour_provider.h"

namespace vesk {

void registerProductTourFeature(FeatureRegistry &features)
{
    // The page of the tour's last step; its route stands in the reading branch.
    features.page(QStringLiteral("ProductTourScorePreviewPage"));
    features.addOverride(
        override(isProductTourForAnalyticsProvider, [](Ref &ref) { return ref.watch(isProductTourActiveProvider); }));
}

} // namespace vesk
