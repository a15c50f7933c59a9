#pragma once

// The application's router: the route table the features register (see FeatureRegistry), and the
// helpers their registration files build routes with. A route names its page by a page name (a QML
// type of the feature that builds it); until that feature registers the page, the route shows
// RoutePlaceholderPage with the page's name and arguments.

#include "core/providers/providers.h"
#include "core/router/router.h"

#include <QString>
#include <QVariant>
#include <QVariantMap>

#include <functional>
#include <memory>
#include <vector>

namespace vesk {

class FeatureRegistry;

// The registered routes, in this order: the full-screen routes, the shell of every registered
// branch, the redirect routes. `guard` runs before every match.
[[nodiscard]] RouterConfig appRouterConfig(
    const FeatureRegistry &features, RedirectGuard guard, std::vector<std::shared_ptr<RouterObserver>> observers = {});

// The router of the running app (routes from featuresProvider), created on first read.
extern const Provider<std::shared_ptr<Router>> appRouterProvider;

// ---- Building routes

// The page shown when a result route has nothing to show: it goes back to the named route.
inline const QString routeBareReturnPage = QStringLiteral("RouteBareReturnPage");

using PageArguments = std::function<QVariantMap(const RouterState &)>;
[[nodiscard]] QVariantMap noArguments(const RouterState &state);

// A route showing the page `pageName` with the arguments built from the router state.
[[nodiscard]] RouteDefinition pageRoute(QString path, QString name, QString pageName,
    PageArguments arguments = noArguments, std::vector<RouteDefinition> children = {});

// A route whose page is chosen from the state; routes with the same key keep the page instance.
struct PageChoice {
    QString pageName;
    QVariantMap arguments;
    QString key;
};
using PageSelector = std::function<PageChoice(const RouterState &)>;
[[nodiscard]] RouteDefinition chosenPageRoute(QString path, QString name, PageSelector choose);
// RouteBareReturnPage back to `routeName`.
[[nodiscard]] PageChoice bareReturn(const QString &routeName);
// A result route that looks at the query first ("type" and "attemptId": the loader page of the
// exams catalogue), then at an extra object of type `argsType` (the result page), else returns
// to the module's hub route `module`.
[[nodiscard]] PageSelector queryFirstResult(QString module, QString loader, QString resultPage, const char *argsType);

// Only the exact text "true" sets a flag ("timed", "fromLobby").
[[nodiscard]] bool queryFlag(const RouterState &state, const QString &key);
// A query parameter that may be absent: the page then receives no value.
[[nodiscard]] QVariant optionalQuery(const RouterState &state, const QString &key);
[[nodiscard]] QVariant optionalQueryOrElse(const RouterState &state, const QString &key, const QString &otherKey);
// Whether the navigation's extra object is a record of the named type ("vesk::ListeningResultArgs").
[[nodiscard]] bool extraIs(const QVariant &extra, const char *typeName);
// A text property of a Q_GADGET record held in a QVariant; empty when it has none.
[[nodiscard]] QString gadgetText(const QVariant &value, const char *property);
// {teilId: query "type"}, and the same with {timed: flag "timed"}.
[[nodiscard]] QVariantMap teilArgument(const RouterState &state);
[[nodiscard]] QVariantMap teilAndTimed(const RouterState &state);

} // namespace vesk
