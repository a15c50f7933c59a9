#include "features/prep_tips/presentation/prep_tips_page_rules.h"

#include "core/constants/app_assets.h"
#include "core/router/root_navigator.h"
#include "features/prep_tips/domain/prep_tips_providers.h"

#include <QJSEngine>

namespace vesk {

QString prepTipCardTitle(const QString &title, const QString &skill)
{
    return title.isEmpty() ? skill : title;
}

QString prepTipCardSubtitle(const QString &skill, int teil)
{
    return skill + QStringLiteral(" \u00B7 Teil ") + QString::number(teil);
}

std::optional<QVariantMap> prepTipCardRoute(const QString &skill, int teil)
{
    if (skill.isEmpty() || teil <= 0)
        return std::nullopt;
    return QVariantMap{{QStringLiteral("skill"), skill}, {QStringLiteral("teil"), QString::number(teil)}};
}

QString prepTipDetailErrorTitle(const QString &errorKey)
{
    // Only NotFoundException carries this key (core/network/network_exceptions.h).
    return errorKey == QLatin1String("networkErrorNotFound") ? QStringLiteral("prepTipDetailNotFound")
                                                             : QStringLiteral("prepTipsUnavailable");
}

PrepTipsPageRules *PrepTipsPageRules::create(QQmlEngine *, QJSEngine *engine)
{
    auto *rules = new PrepTipsPageRules(engine);
    QJSEngine::setObjectOwnership(rules, QJSEngine::JavaScriptOwnership);
    return rules;
}

QVariant PrepTipsPageRules::key(const QString &skill, int teil)
{
    return QVariant::fromValue(PrepTipKey{skill, teil});
}

QString PrepTipsPageRules::cardImage(const QString &skill, int teil)
{
    return AppAssets::prepTipImage(skill, teil).value_or(QString());
}

void PrepTipsPageRules::openTip(const QString &skill, int teil)
{
    const auto parameters = prepTipCardRoute(skill, teil);
    if (auto *router = rootNavigator().router(); router && parameters)
        router->pushNamed(QStringLiteral("prepTips"), *parameters);
}

void PrepTipsPageRules::openList()
{
    if (auto *router = rootNavigator().router())
        router->pushNamed(QStringLiteral("prepTipsList"));
}

void PrepTipsPageRules::back()
{
    if (auto *router = rootNavigator().router(); router && router->canPop())
        router->pop();
}

} // namespace vesk
