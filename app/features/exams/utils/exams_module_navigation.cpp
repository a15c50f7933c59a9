/*
 * Chooses between two sets of routes for exercises and results: those nested under the exams path,
 * which carry module and Teil in the path, and a module's own routes, which carry the Teil in the
 * query. The current path decides which set applies, so the same page can be reached from the
 * catalogue or from its module. Functions that navigate do nothing without a router.
 */
#include "features/exams/utils/exams_module_navigation.h"

#include "core/router/router.h"
#include "shared/providers/practice_context_providers.h"

namespace vesk {

namespace {

// Used both to read the current path and to build the next one, so the two must keep the same
// names as the route patterns.
const QString moduleParameter = QStringLiteral("module");
const QString teilIdParameter = QStringLiteral("teilId");

} // namespace

bool ExamsModuleNavigation::isUnderExams(const Router *router)
{
    return router && isExamsPath(router->currentState().path);
}

QString ExamsModuleNavigation::moduleIdOf(const Router *router)
{
    return router ? router->currentState().pathParameter(moduleParameter) : QString();
}

QString ExamsModuleNavigation::teilIdOf(const Router *router, const QString &fallback)
{
    // A missing router and a missing path parameter both end in the fallback.
    const QString teilId = router ? router->currentState().pathParameter(teilIdParameter) : QString();
    return teilId.isEmpty() ? fallback : teilId;
}

void ExamsModuleNavigation::openResult(Router *router, const QVariantMap &queryParameters,
    const std::optional<QString> &moduleId, const std::optional<QString> &teilId, const QVariant &extra, bool replace)
{
    if (!router)
        return;
    // Only nullopt falls back to the current path; an id that is given is used as it is, even when
    // empty.
    const QVariantMap pathParameters{
        {moduleParameter, moduleId ? *moduleId : moduleIdOf(router)},
        {teilIdParameter, teilId ? *teilId : teilIdOf(router)},
    };
    const QString name = QStringLiteral("examsModuleResult");
    if (replace)
        router->pushReplacementNamed(name, pathParameters, queryParameters, extra);
    else
        router->pushNamed(name, pathParameters, queryParameters, extra);
}

void ExamsModuleNavigation::pushExercise(Router *router, bool timed, const QString &fallbackTeilId)
{
    if (!router)
        return;
    // The Teil in the current path wins over `fallbackTeilId`, which counts only when the path
    // names none.
    router->pushNamed(QStringLiteral("examsModuleExercise"),
        {{moduleParameter, moduleIdOf(router)}, {teilIdParameter, teilIdOf(router, fallbackTeilId)}},
        {{QStringLiteral("timed"), timed ? QStringLiteral("true") : QStringLiteral("false")}});
}

void ExamsModuleNavigation::goToCatalog(Router *router)
{
    if (router)
        router->goNamed(QStringLiteral("exams"));
}

void ExamsModuleNavigation::startExercise(
    Router *router, const QString &exerciseRoute, const QString &teilId, bool timed)
{
    if (!router)
        return;
    // Here `teilId` is passed on as a mere fallback: if the path says "2" and the caller "1", the
    // exercise opens for "2".
    if (isUnderExams(router)) {
        pushExercise(router, timed, teilId);
        return;
    }
    router->pushNamed(exerciseRoute, {},
        {{QStringLiteral("type"), teilId},
            {QStringLiteral("timed"), timed ? QStringLiteral("true") : QStringLiteral("false")}});
}

void ExamsModuleNavigation::openStoredResult(
    Router *router, const QString &resultRoute, const QString &teilId, const QString &attemptId)
{
    if (!router)
        return;
    const QVariantMap query{{QStringLiteral("type"), teilId}, {QStringLiteral("attemptId"), attemptId}};
    // Pushed on top rather than replacing, so the page it was opened from stays beneath the
    // result.
    if (isUnderExams(router))
        openResult(router, query, std::nullopt, std::nullopt, {}, false);
    else
        router->pushNamed(resultRoute, {}, query);
}

void ExamsModuleNavigation::showSubmittedResult(
    Router *router, const QString &resultRoute, const QString &teilId, const QString &attemptId, const QVariant &extra)
{
    if (!router)
        return;
    // The Teil is left out because the nested route has it in its path; the module's own route
    // gets it as "type" below.
    const QVariantMap query{{QStringLiteral("attemptId"), attemptId}};
    if (isUnderExams(router)) {
        openResult(router, query, std::nullopt, std::nullopt, extra);
        return;
    }
    QVariantMap resultQuery = query;
    resultQuery.insert(QStringLiteral("type"), teilId);
    // Takes the place of the current page, so going back does not lead to the exercise already
    // submitted.
    router->pushReplacementNamed(resultRoute, {}, resultQuery, extra);
}

// True for these two keys only; any other key, an empty one included, gives false.
bool ExamsComposeRules::isViewOnly(const QString &moduleKey)
{
    return moduleKey == ExamsModuleNavigation::schreiben || moduleKey == ExamsModuleNavigation::sprechenTeile;
}

} // namespace vesk
