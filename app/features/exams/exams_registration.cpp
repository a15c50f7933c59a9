// The exams catalogue: its branch of the shell (one route per module and Teil), the old address,
// and the catalogue as session and practice-context data.

#include "core/registration/feature_registry.h"
#include "core/router/app_router.h"
#include "core/session/session_events.h"
#include "features/exams/domain/exams_providers.h"
#include "features/exams/utils/exams_module_pages.h"
#include "shared/providers/practice_context_providers.h"

namespace vesk {

namespace {

// The parameter name has to match the ":module" segment of the route paths below:
// "/exams/a/b/config" gives "a" here and "b" in teilOf().
QString moduleOf(const RouterState &state)
{
    return state.pathParameter(QStringLiteral("module"));
}

QString teilOf(const RouterState &state)
{
    return state.pathParameter(QStringLiteral("teilId"));
}

} // namespace

// The child paths continue "/exams", and each child picks its page from the module and Teil
// through a function of the RouterState. ExamsPageController::openItem() pushes
// "examsModuleConfig" by name with the parameters "module" and "teilId", so renaming any of these
// here breaks that call.
void registerExamsFeature(FeatureRegistry &features)
{
    features.shellRoute(90, 10,
        pageRoute("/exams", "exams", "ExamsPage", noArguments,
            {chosenPageRoute(":module/:teilId/config", "examsModuleConfig",
                 [](const RouterState &state) { return examsConfigPageForModule(moduleOf(state), teilOf(state)); }),
                chosenPageRoute(":module/:teilId/exercise", "examsModuleExercise",
                    [](const RouterState &state) {
                        // The timed flag comes from the query, so timed and untimed runs share one
                        // route.
                        return examsExercisePageForModule(
                            moduleOf(state), teilOf(state), queryFlag(state, QStringLiteral("timed")));
                    }),
                chosenPageRoute(":module/:teilId/result", "examsModuleResult", [](const RouterState &state) {
                    return examsResultPageForModule(moduleOf(state), state, teilOf(state));
                })}));
    features.page(unknownExamsModulePage);
    features.page(QStringLiteral("ExamsListeningResultLoader"));
    features.page(QStringLiteral("ExamsReadingResultLoader"));
    features.page(QStringLiteral("ExamsSprachbausteineResultLoader"));
    features.page(QStringLiteral("ExamsPage"));
    features.redirect(20, RouteDefinition::redirectTo(QStringLiteral("/mock-exams"), QStringLiteral("/exams")));

    features.tag(sessionScope, examsCatalogProvider);
    // This tag covers entering "/exams" from another branch, where the practice context changes;
    // ExamsPageController::followLocation() invalidates the provider itself only on the way back
    // from a page below "/exams".
    features.tag(practiceContextScope, examsCatalogProvider);
}

} // namespace vesk
