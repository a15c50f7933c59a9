#include "core/router/router_state.h"

namespace vesk {

RouterState RouterState::fromLocation(const Location &location, const QVariant &extra)
{
    RouterState state;
    state.location = location.toString();
    state.path = location.path;
    state.extra = extra;
    for (const auto &[key, value] : location.query) {
        if (!state.queryParameters.contains(key))
            state.queryParameters.insert(key, value);
        state.queryParametersAll[key].append(value);
    }
    return state;
}

QString RouterState::pathParameter(const QString &key) const
{
    return pathParameters.value(key);
}

QString RouterState::queryParameter(const QString &key) const
{
    return queryParameters.value(key);
}

std::optional<QString> RouterState::optionalQueryParameter(const QString &key) const
{
    const auto it = queryParameters.constFind(key);
    if (it == queryParameters.cend())
        return std::nullopt;
    return *it;
}

QVariantMap RouterState::pathParameterMap() const
{
    QVariantMap map;
    for (auto it = pathParameters.cbegin(); it != pathParameters.cend(); ++it)
        map.insert(it.key(), it.value());
    return map;
}

QVariantMap RouterState::queryParameterMap() const
{
    QVariantMap map;
    for (auto it = queryParameters.cbegin(); it != queryParameters.cend(); ++it)
        map.insert(it.key(), it.value());
    return map;
}

} // namespace vesk
