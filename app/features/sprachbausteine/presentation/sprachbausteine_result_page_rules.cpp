/*
 * Turns the result page's retry, leave and tips actions into navigation: each takes the root
 * navigator's router at the time of the call and passes it to a shared helper with this module's
 * route name or skill.
 */
#include "features/sprachbausteine/presentation/sprachbausteine_result_page_rules.h"

#include "core/router/root_navigator.h"
#include "features/exams/utils/module_result_navigation.h"
#include "features/prep_tips/utils/prep_tips_navigation.h"

#include <QJSEngine>

namespace vesk {

SprachbausteineResultPageRules *SprachbausteineResultPageRules::create(QQmlEngine *, QJSEngine *engine)
{
    auto *rules = new SprachbausteineResultPageRules(engine);
    // Hands the object's lifetime to the QML engine, so C++ code must not delete it once it is
    // returned.
    QJSEngine::setObjectOwnership(rules, QJSEngine::JavaScriptOwnership);
    return rules;
}

void SprachbausteineResultPageRules::retry(const QString &teilId, bool timed)
{
    ModuleResultNavigation::retry(rootNavigator().router(), QStringLiteral("sprachbausteineExercise"), teilId, timed);
}

void SprachbausteineResultPageRules::leave()
{
    ModuleResultNavigation::leave(rootNavigator().router(), QStringLiteral("sprachbausteine"));
}

void SprachbausteineResultPageRules::openTips(const QString &teilId)
{
    PrepTipsNavigation::openForModule(rootNavigator().router(), PrepTipsSkills::sprachbausteine, teilId);
}

} // namespace vesk
