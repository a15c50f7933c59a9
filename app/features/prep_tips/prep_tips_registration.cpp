// The preparation tips: their branch of the shell with the list and sheet pages, and their step
// of the logout wipe. The list and the sheets are read with the session's credentials and kept
// until it changes: a new session never shows what the last one loaded, or its failure.

#include "core/registration/feature_registry.h"
#include "core/router/app_router.h"
#include "core/session/session_events.h"
#include "features/prep_tips/data/local/prep_tips_local_storage.h"
#include "features/prep_tips/domain/prep_tips_providers.h"

namespace vesk {

namespace {

int teilNumberOf(const QString &text)
{
    bool ok = false;
    const int number = text.toInt(&ok);
    return ok ? number : 0;
}

} // namespace

void registerPrepTipsFeature(FeatureRegistry &features)
{
    features.shellRoute(130, 10,
        pageRoute("/prep-tips", "prepTipsList", "PrepTipsListPage", noArguments,
            {pageRoute(":skill/:teil", "prepTips", "PrepTipDetailPage", [](const RouterState &state) {
                return QVariantMap{{QStringLiteral("skill"), state.pathParameter(QStringLiteral("skill"))},
                    {QStringLiteral("teilNumber"), teilNumberOf(state.pathParameter(QStringLiteral("teil")))}};
            })}));
    features.page(QStringLiteral("PrepTipsListPage"));
    features.page(QStringLiteral("PrepTipDetailPage"));

    features.tag(sessionScope, prepTipsListProvider);
    features.tag(sessionScope, prepTipProvider);

    features.wipeStep(150, QStringLiteral("preparation tips"),
        [](platform::PreferencesPlugin &preferences) { PrepTipsLocalStorage(&preferences).clearTipsList(); });
}

} // namespace vesk
