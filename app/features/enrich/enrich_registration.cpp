// The enrichment hub: the first route of its branch of the shell (vocabulary and grammar add
// theirs after it), and the pages that stand for the grammar exam quiz and the weekly vocabulary
// pack until they have a backend (the vocabulary registers the pack's route, "/vocab/soon",
// before its own "/vocab" routes).

#include "core/registration/feature_registry.h"
#include "core/router/app_router.h"

namespace vesk {

void registerEnrichFeature(FeatureRegistry &features)
{
    features.shellRoute(140, 10, pageRoute("/enrich", "enrich", "EnrichHubPage"));
    features.shellRoute(140, 80, pageRoute("/grammar-exam", "grammarExamStub", "GrammarExamStubPage"));
    features.page(QStringLiteral("EnrichHubPage"));
    features.page(QStringLiteral("GrammarExamStubPage"));
    features.page(QStringLiteral("VocabStubPage"));
}

} // namespace vesk
