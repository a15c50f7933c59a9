#include "core/router/route_definition.h"

namespace vesk {

RouteDefinition RouteDefinition::redirectTo(QString path, QString target)
{
    RouteDefinition route;
    route.path = std::move(path);
    route.redirect = [target = std::move(target)](const RouterState &) -> QCoro::Task<std::optional<QString>> {
        co_return std::optional<QString>(target);
    };
    return route;
}

} // namespace vesk
