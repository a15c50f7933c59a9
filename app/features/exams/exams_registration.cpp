// The exams catalogue: its branch of the shell (one route per module and Teil), the old address,
// and the catalogue as session and practice-context data.

#include "core/registration/feature_registry.h"
#include "core/router/app_router.h"
#include "core/session/session_events.h"
#include "features/exams/domain/exams_providers.h"
#include "shared/providers/practice_context_providers.h"

namespace vesk {

namespace {

QVariantMap moduleAndTeil(const RouterState &state)
{
    return {{QStringLiteral("module"), state.pathParameter(QStringLiteral("module"))},
        {QStringLiteral("teilId"), state.pathParameter(QStringLiteral("teilId"))}};
}

} // namespace

void registerExamsFeature(FeatureRegistry &features)
{
    features.shellRoute(90, 10,
        pageRoute("/exams", "exams", "ExamsPage", noArguments,
            {pageRoute(":module/:teilId/config", "examsModuleConfig", "examsConfigPageForModule", moduleAndTeil),
                pageRoute(":module/:teilId/exercise", "examsModuleExercise", "examsExercisePageForModule",
                    [](const RouterState &state) {
                        auto arguments = moduleAndTeil(state);
                        arguments.insert(QStringLiteral("timed"), queryFlag(state, QStringLiteral("timed")));
                        return arguments;
                    }),
                pageRoute(":module/:teilId/result", "examsModuleResult", "examsResultPageForModule",
                    [](const RouterState &state) {
                        auto arguments = moduleAndTeil(state);
                        arguments.insert(QStringLiteral("routerState"), QVariant::fromValue(state));
                        return arguments;
                    })}));
    features.page(QStringLiteral("ExamsPage"));
    features.redirect(20, RouteDefinition::redirectTo(QStringLiteral("/mock-exams"), QStringLiteral("/exams")));

    features.tag(sessionScope, examsCatalogProvider);
    features.tag(practiceContextScope, examsCatalogProvider);
}

} // namespace vesk
