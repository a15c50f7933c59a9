#pragma once

// Matching a location against the route table, and building locations from route names.

#include "core/router/route_definition.h"
#include "core/router/router_location.h"

#include <QHash>
#include <QMap>
#include <QString>
#include <QVariantMap>

#include <optional>
#include <vector>

namespace vesk {

struct MatchedRoute {
    const RouteDefinition *route = nullptr;
    QString fullPath; // "/exam-day/attempt/:attemptId"
    QString matchedLocation; // "/exam-day/attempt/7"
};

struct RouteMatch {
    Location location;
    int branch = -1; // shell branch holding the routes, -1 outside the shell
    std::vector<MatchedRoute> routes; // outermost first: a parent's page lies below its child's
    QMap<QString, QString> pathParameters;
};

// The first route (in table order, depth first) whose pattern covers the whole path.
[[nodiscard]] std::optional<RouteMatch> matchLocation(const std::vector<RouteEntry> &table, const Location &location);

// Route name -> full path pattern. Throws RouterError on a duplicate name.
[[nodiscard]] QHash<QString, QString> collectRouteNames(const std::vector<RouteEntry> &table);

// Fills ":name" segments with percent-encoded values. Throws RouterError when one is missing or empty.
[[nodiscard]] QString fillPathPattern(const QString &pattern, const QVariantMap &pathParameters);

// The pattern of the first route of a branch, its start when no initial location is given.
[[nodiscard]] QString branchInitialLocation(const ShellBranch &branch);

} // namespace vesk
