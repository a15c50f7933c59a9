/*
 * Leads out of a result page by testing the router's location on each call: under the catalogue
 * both ways are handed to ExamsModuleNavigation, elsewhere they use the route name the caller
 * passes.
 */
#include "features/exams/utils/module_result_navigation.h"

#include "core/router/router.h"
#include "features/exams/utils/exams_module_navigation.h"

namespace vesk {

void ModuleResultNavigation::retry(Router *router, const QString &exerciseRoute, const QString &teilId, bool timed)
{
    // Needed before isUnderExams, which answers false for null and would lead on to pushNamed.
    if (!router)
        return;
    if (ExamsModuleNavigation::isUnderExams(router)) {
        // `teilId` is just the fallback here; the current route's own id wins.
        ExamsModuleNavigation::pushExercise(router, timed, teilId);
        return;
    }
    router->pushNamed(exerciseRoute, {},
        {{QStringLiteral("type"), teilId},
            {QStringLiteral("timed"), timed ? QStringLiteral("true") : QStringLiteral("false")}});
}

void ModuleResultNavigation::leave(Router *router, const QString &hubRoute)
{
    if (!router)
        return;
    if (ExamsModuleNavigation::isUnderExams(router))
        ExamsModuleNavigation::goToCatalog(router);
    else if (router->canPop())
        router->pop();
    else
        router->goNamed(hubRoute);
}

} // namespace vesk
