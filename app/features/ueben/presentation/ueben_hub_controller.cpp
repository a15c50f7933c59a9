#include "features/ueben/presentation/ueben_hub_controller.h"

#include "core/analytics/analytics_providers.h"
#include "core/providers/providers.h"
#include "core/router/root_navigator.h"
#include "core/utils/run_detached.h"

#include <QDebug>
#include <QPointer>

namespace vesk {

UebenHubController::UebenHubController(QObject *parent)
    : QObject(parent)
{
}

QVariantList UebenHubController::skills()
{
    QVariantList list;
    for (const UebenSkill &skill : uebenSkills())
        list.append(QVariant::fromValue(skill));
    return list;
}

void UebenHubController::select(const QString &skillId)
{
    if (const UebenSkill *skill = findUebenSkill(skillId))
        runDetached(logThenOpen(*skill), selectTaskName);
}

QCoro::Task<void> UebenHubController::logThenOpen(UebenSkill skill)
{
    const QPointer<UebenHubController> self(this);
    if (ProviderContainer *container = appContainer()) {
        try {
            const auto analytics = container->read(analyticsServiceProvider);
            co_await analytics->logUebenSkillCardSelected(skill.id);
        } catch (const std::exception &error) {
            // A failed report must not leave the card dead under the learner's finger.
            qWarning().noquote() << "Ueben: the ueben_skill_card_selected event failed:" << error.what();
        }
    }
    // The page went with its controller; or it is kept in a hidden branch or under another
    // page, where opening the skill would pull the learner away from where they went.
    if (!self)
        co_return;
    Router *router = rootNavigator().router();
    if (!router || router->currentState().name != hubRouteName)
        co_return;
    router->goNamed(skill.routeName);
}

} // namespace vesk
