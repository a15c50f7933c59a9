/*
 * Carries out the result page's actions by navigation: each call asks the root navigator for its
 * router when it runs and hands it to a shared helper with the reading module's route name or
 * skill.
 */
#include "features/reading/presentation/reading_result_page_rules.h"

#include "core/router/root_navigator.h"
#include "features/exams/utils/module_result_navigation.h"
#include "features/prep_tips/utils/prep_tips_navigation.h"

#include <QJSEngine>

namespace vesk {

ReadingResultPageRules *ReadingResultPageRules::create(QQmlEngine *, QJSEngine *engine)
{
    // The engine is the parent, so the object is destroyed with it at the latest.
    auto *rules = new ReadingResultPageRules(engine);
    QJSEngine::setObjectOwnership(rules, QJSEngine::JavaScriptOwnership);
    return rules;
}

void ReadingResultPageRules::retry(const QString &teilId, bool timed)
{
    ModuleResultNavigation::retry(rootNavigator().router(), QStringLiteral("readingExercise"), teilId, timed);
}

void ReadingResultPageRules::leave()
{
    ModuleResultNavigation::leave(rootNavigator().router(), QStringLiteral("reading"));
}

void ReadingResultPageRules::openTips(const QString &teilId)
{
    PrepTipsNavigation::openForModule(rootNavigator().router(), PrepTipsSkills::lesen, teilId);
}

} // namespace vesk
