#include "core/router/route_matcher.h"

namespace vesk {

namespace {

QStringList patternSegments(const QString &path)
{
    return path.split(QLatin1Char('/'), Qt::SkipEmptyParts);
}

QString joinPaths(const QString &parent, const QString &child)
{
    QStringList segments = patternSegments(parent);
    segments << patternSegments(child);
    return QLatin1Char('/') + segments.join(QLatin1Char('/'));
}

struct Matcher {
    QStringList segments; // decoded
    QStringList encoded;
    RouteMatch &match;

    bool matchRoutes(const std::vector<RouteDefinition> &routes, qsizetype position, const QString &parentPattern,
        const QString &parentLocation)
    {
        for (const RouteDefinition &route : routes) {
            if (matchRoute(route, position, parentPattern, parentLocation))
                return true;
        }
        return false;
    }

    bool matchRoute(
        const RouteDefinition &route, qsizetype position, const QString &parentPattern, const QString &parentLocation)
    {
        const QStringList pattern = patternSegments(route.path);
        if (position + pattern.size() > segments.size())
            return false;

        QMap<QString, QString> parameters;
        QStringList matched;
        for (qsizetype i = 0; i < pattern.size(); ++i) {
            const QString &part = pattern.at(i);
            const QString &segment = segments.at(position + i);
            if (part.startsWith(QLatin1Char(':')))
                parameters.insert(part.mid(1), segment);
            else if (part != segment)
                return false;
            matched << encoded.at(position + i);
        }

        const QString fullPath = joinPaths(parentPattern, route.path);
        const QString location = joinPaths(parentLocation, matched.join(QLatin1Char('/')));
        const auto savedParameters = match.pathParameters;
        match.pathParameters.insert(parameters);
        match.routes.push_back({&route, fullPath, location});

        const qsizetype next = position + pattern.size();
        if (next == segments.size() || matchRoutes(route.children, next, fullPath, location))
            return true;

        match.routes.pop_back();
        match.pathParameters = savedParameters;
        return false;
    }
};

void collectNames(const RouteDefinition &route, const QString &parentPattern, QHash<QString, QString> &names)
{
    const QString fullPath = joinPaths(parentPattern, route.path);
    if (!route.name.isEmpty()) {
        if (names.contains(route.name))
            throw RouterError("duplicate route name: " + route.name.toStdString());
        names.insert(route.name, fullPath);
    }
    for (const RouteDefinition &child : route.children)
        collectNames(child, fullPath, names);
}

} // namespace

std::optional<RouteMatch> matchLocation(const std::vector<RouteEntry> &table, const Location &location)
{
    RouteMatch match;
    match.location = location;
    Matcher matcher{location.segments(), location.encodedSegments(), match};

    for (const RouteEntry &entry : table) {
        if (const auto *route = std::get_if<RouteDefinition>(&entry)) {
            if (matcher.matchRoute(*route, 0, {}, {}))
                return match;
            continue;
        }
        const auto &shell = std::get<ShellRoute>(entry);
        for (std::size_t i = 0; i < shell.branches.size(); ++i) {
            if (matcher.matchRoutes(shell.branches[i].routes, 0, {}, {})) {
                match.branch = int(i);
                return match;
            }
        }
    }
    return std::nullopt;
}

QHash<QString, QString> collectRouteNames(const std::vector<RouteEntry> &table)
{
    QHash<QString, QString> names;
    for (const RouteEntry &entry : table) {
        if (const auto *route = std::get_if<RouteDefinition>(&entry)) {
            collectNames(*route, {}, names);
            continue;
        }
        for (const ShellBranch &branch : std::get<ShellRoute>(entry).branches) {
            for (const RouteDefinition &route : branch.routes)
                collectNames(route, {}, names);
        }
    }
    return names;
}

QString fillPathPattern(const QString &pattern, const QVariantMap &pathParameters)
{
    QStringList segments;
    for (const QString &part : patternSegments(pattern)) {
        if (!part.startsWith(QLatin1Char(':'))) {
            segments << part;
            continue;
        }
        const QString value = pathParameters.value(part.mid(1)).toString();
        if (value.isEmpty())
            throw RouterError(
                "missing path parameter \"" + part.mid(1).toStdString() + "\" for " + pattern.toStdString());
        segments << encodeLocationComponent(value);
    }
    return QLatin1Char('/') + segments.join(QLatin1Char('/'));
}

QString branchInitialLocation(const ShellBranch &branch)
{
    if (!branch.initialLocation.isEmpty() || branch.routes.empty())
        return branch.initialLocation;
    return joinPaths({}, branch.routes.front().path);
}

} // namespace vesk
