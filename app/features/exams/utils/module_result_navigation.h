#pragma once

#include <QString>

namespace vesk {

class Router;

// The way out of a module's result page, inside the exam catalogue or on the module's own
// routes. Asked at the press, so a page decides with the location it is shown at.
struct ModuleResultNavigation {
    // Under "/exams" the catalogue's exercise route for its module and Teil; else the module's
    // exercise route with the query "type" and "timed" ("true" or "false").
    static void retry(Router *router, const QString &exerciseRoute, const QString &teilId, bool timed);
    // Under "/exams" the catalogue; else back when there is a page to go back to, else the
    // module's Teil hub.
    static void leave(Router *router, const QString &hubRoute);
};

} // namespace vesk
