#include "core/router/app_router.h"

#include "core/analytics/analytics_providers.h"
#include "core/registration/feature_registry.h"
#include "core/router/root_navigator.h"
#include "core/router/vk_router_guards.h"

#include <QMetaProperty>

namespace vesk {

namespace {

const QString placeholderPage = QStringLiteral("RoutePlaceholderPage");

// A page is shown as itself when a feature registered it, when it is the router's own page, or
// when the route gives a QML file rather than a page name.
bool isBuilt(const QSet<QString> &built, const QString &page)
{
    return built.contains(page) || page == routeBareReturnPage || page.contains(QLatin1Char('/'));
}

QVariantMap pagePropertiesFor(const QSet<QString> &built, const QString &pageName, const QVariantMap &arguments)
{
    if (isBuilt(built, pageName))
        return arguments;
    return {{QStringLiteral("pageName"), pageName}, {QStringLiteral("pageArguments"), arguments}};
}

// Turns the page names of a registered route (and its children) into what the router shows: the
// page itself, or the placeholder with the page's name and arguments.
void resolvePages(RouteDefinition &route, const QSet<QString> &built)
{
    if (route.choosePage) {
        const PageChooser choose = route.choosePage;
        const PagePropertiesBuilder arguments = route.properties;
        route.choosePage = [built, choose](const RouterState &state) {
            const QString page = choose(state);
            return isBuilt(built, page) ? page : placeholderPage;
        };
        route.properties = [built, choose, arguments](const RouterState &state) {
            return pagePropertiesFor(built, choose(state), arguments ? arguments(state) : QVariantMap());
        };
    } else if (!route.page.isEmpty() && !isBuilt(built, route.page)) {
        const QString pageName = std::exchange(route.page, placeholderPage);
        const PagePropertiesBuilder arguments = route.properties;
        route.properties = [built, pageName, arguments](const RouterState &state) {
            return pagePropertiesFor(built, pageName, arguments ? arguments(state) : QVariantMap());
        };
    }
    for (auto &child : route.children)
        resolvePages(child, built);
}

} // namespace

QVariantMap noArguments(const RouterState &)
{
    return {};
}

bool queryFlag(const RouterState &state, const QString &key)
{
    return state.queryParameter(key) == QLatin1String("true");
}

QVariant optionalQuery(const RouterState &state, const QString &key)
{
    const auto value = state.optionalQueryParameter(key);
    return value ? QVariant(*value) : QVariant();
}

QVariant optionalQueryOrElse(const RouterState &state, const QString &key, const QString &otherKey)
{
    const auto value = state.optionalQueryParameter(key);
    return value ? QVariant(*value) : optionalQuery(state, otherKey);
}

bool extraIs(const QVariant &extra, const char *typeName)
{
    return extra.isValid() && qstrcmp(extra.metaType().name(), typeName) == 0;
}

QString gadgetText(const QVariant &value, const char *property)
{
    const QMetaObject *meta = value.metaType().metaObject();
    if (!meta)
        return {};
    const int index = meta->indexOfProperty(property);
    return index < 0 ? QString() : meta->property(index).readOnGadget(value.constData()).toString();
}

QVariantMap teilArgument(const RouterState &state)
{
    return {{QStringLiteral("teilId"), state.queryParameter(QStringLiteral("type"))}};
}

QVariantMap teilAndTimed(const RouterState &state)
{
    return {{QStringLiteral("teilId"), state.queryParameter(QStringLiteral("type"))},
        {QStringLiteral("timed"), queryFlag(state, QStringLiteral("timed"))}};
}

RouteDefinition pageRoute(
    QString path, QString name, QString pageName, PageArguments arguments, std::vector<RouteDefinition> children)
{
    RouteDefinition route;
    route.path = std::move(path);
    route.name = std::move(name);
    route.page = std::move(pageName);
    route.properties = std::move(arguments);
    route.children = std::move(children);
    return route;
}

RouteDefinition chosenPageRoute(QString path, QString name, PageSelector choose)
{
    RouteDefinition route;
    route.path = std::move(path);
    route.name = std::move(name);
    route.page = placeholderPage;
    route.choosePage = [choose](const RouterState &state) { return choose(state).pageName; };
    route.properties = [choose](const RouterState &state) { return choose(state).arguments; };
    route.pageKey = [choose](const RouterState &state) { return choose(state).key; };
    return route;
}

PageChoice bareReturn(const QString &routeName)
{
    return {routeBareReturnPage, {{QStringLiteral("targetRouteName"), routeName}}, {}};
}

PageSelector queryFirstResult(QString module, QString loader, QString resultPage, const char *argsType)
{
    return [=](const RouterState &state) -> PageChoice {
        const QString teilId = state.queryParameter(QStringLiteral("type"));
        const QString attemptId = state.queryParameter(QStringLiteral("attemptId"));
        if (!teilId.isEmpty() && !attemptId.isEmpty()) {
            return {loader,
                {{QStringLiteral("teilId"), teilId}, {QStringLiteral("attemptId"), attemptId},
                    {QStringLiteral("returnRouteName"), module}},
                module + QStringLiteral("-result-") + attemptId};
        }
        if (extraIs(state.extra, argsType))
            return {resultPage, {{QStringLiteral("args"), state.extra}}, {}};
        return bareReturn(module);
    };
}

RouterConfig appRouterConfig(
    const FeatureRegistry &features, RedirectGuard guard, std::vector<std::shared_ptr<RouterObserver>> observers)
{
    const QSet<QString> &built = features.pages();
    RouterConfig config;
    for (auto route : features.routes()) {
        resolvePages(route, built);
        config.routes.emplace_back(std::move(route));
    }
    ShellRoute shell;
    shell.branches = features.shellBranches();
    for (auto &branch : shell.branches) {
        for (auto &route : branch.routes)
            resolvePages(route, built);
    }
    if (!shell.branches.empty())
        config.routes.emplace_back(std::move(shell));
    for (auto route : features.redirects())
        config.routes.emplace_back(std::move(route));
    config.redirect = std::move(guard);
    config.observers = std::move(observers);
    config.navigator = &rootNavigator();
    return config;
}

const Provider<std::shared_ptr<Router>> appRouterProvider{"appRouter",
    [](Ref &ref) {
        auto features = ref.read(featuresProvider);
        auto observer = ref.read(analyticsRouteObserverProvider);
        // A guard still waiting when the container ends finds it gone (VkRouterGuards).
        auto container = std::make_shared<ProviderContainer *>(&ref.container());
        ref.onDispose([container] { *container = nullptr; });
        auto config = appRouterConfig(*features,
            [container](const RouterState &state) { return VkRouterGuards::getAuthRedirect(container, state); },
            {observer});
        return std::make_shared<Router>(std::move(config));
    },
    {}};

} // namespace vesk
