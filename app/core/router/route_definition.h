#pragma once

// The route table as data. A route maps a path pattern ("/exams/:module/:teilId", children relative:
// "config") to a page: a QML component (URL, or a type name of module Vesk) and a pure builder from
// the router state to the page's properties. Redirect-only routes have a redirect and no page.

#include "core/router/router_state.h"

#include <QCoro/QCoroTask>
#include <QString>
#include <QVariantMap>

#include <functional>
#include <optional>
#include <stdexcept>
#include <variant>
#include <vector>

namespace vesk {

// Gives the location to go to instead, or nothing to let the navigation through. A guard's captures
// must stay valid while it awaits: the router keeps the function alive, nothing else does.
using RedirectGuard = std::function<QCoro::Task<std::optional<QString>>(const RouterState &)>;
using PagePropertiesBuilder = std::function<QVariantMap(const RouterState &)>;
using PageChooser = std::function<QString(const RouterState &)>;
using PageKeyBuilder = std::function<QString(const RouterState &)>;

struct RouteDefinition {
    QString path;
    QString name; // for goNamed/namedLocation; unique in the table, may be empty
    QString page; // component shown for this route
    PagePropertiesBuilder properties; // initial (and updated) properties of the page
    PageChooser choosePage; // routes whose page depends on the state; empty result: `page`
    PageKeyBuilder pageKey; // same key keeps the page instance; empty result: the default key
    RedirectGuard redirect; // route-level redirect, awaited after the router's guard
    std::vector<RouteDefinition> children;

    // A route that always sends its location on to `target`.
    [[nodiscard]] static RouteDefinition redirectTo(QString path, QString target);
};

// One branch of the stateful shell: its own page stack, started at `initialLocation` (the path of its
// first route when empty).
struct ShellBranch {
    QString initialLocation;
    std::vector<RouteDefinition> routes;
};

// The shell: one page on the root stack that shows one branch at a time and keeps the others alive.
struct ShellRoute {
    std::vector<ShellBranch> branches;
};

using RouteEntry = std::variant<RouteDefinition, ShellRoute>;

// A table or a call that cannot work: a duplicate or unknown name, a missing path parameter.
class RouterError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

} // namespace vesk
