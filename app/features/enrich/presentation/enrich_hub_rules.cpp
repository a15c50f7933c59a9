#include "features/enrich/presentation/enrich_hub_rules.h"

#include "core/router/root_navigator.h"

#include <QJSEngine>

namespace vesk {

std::optional<QString> enrichEntryRouteName(const QString &entryId)
{
    if (entryId == QLatin1String("grammar"))
        return QStringLiteral("grammarDaily");
    if (entryId == QLatin1String("vocab"))
        return QStringLiteral("vocabHome");
    return std::nullopt;
}

EnrichHubRules *EnrichHubRules::create(QQmlEngine *, QJSEngine *engine)
{
    auto *rules = new EnrichHubRules(engine);
    QJSEngine::setObjectOwnership(rules, QJSEngine::JavaScriptOwnership);
    return rules;
}

void EnrichHubRules::openEntry(const QString &entryId)
{
    const auto routeName = enrichEntryRouteName(entryId);
    if (auto *router = rootNavigator().router(); router && routeName)
        router->goNamed(*routeName);
}

} // namespace vesk
