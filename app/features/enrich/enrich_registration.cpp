// The enrichment hub: the first route of its branch of the shell (vocabulary and grammar add
// theirs after it) and the grammar exam's stub. Their pages are not built yet, so they show the
// placeholder page.

#include "core/registration/feature_registry.h"
#include "core/router/app_router.h"

namespace vesk {

void registerEnrichFeature(FeatureRegistry &features)
{
    features.shellRoute(140, 10, pageRoute("/enrich", "enrich", "EnrichHubPage"));
    features.shellRoute(140, 80, pageRoute("/grammar-exam", "grammarExamStub", "GrammarExamStubPage"));
}

} // namespace vesk
