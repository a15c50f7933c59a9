// The preparation tips: their branch of the shell with the list and sheet pages, and their step
// of the logout wipe. The list and the sheets are kept for the run, whoever signs in.

#include "core/registration/feature_registry.h"
#include "core/router/app_router.h"
#include "features/prep_tips/data/local/prep_tips_local_storage.h"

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

    features.wipeStep(150, QStringLiteral("preparation tips"),
        [](platform::PreferencesPlugin &preferences) { PrepTipsLocalStorage(&preferences).clearTipsList(); });
}

} // namespace vesk
