#include "core/router/vk_router_guards.h"

namespace vesk {

QCoro::Task<std::optional<QString>> VkRouterGuards::getAuthRedirect(RouterState state)
{
    const QString &path = state.path;
    const QString oldPrefix = QStringLiteral("/exams/day");
    if (path == oldPrefix || path.startsWith(oldPrefix + QLatin1Char('/')))
        co_return QStringLiteral("/exam-day") + path.mid(oldPrefix.size()); // the query is dropped
    co_return std::nullopt;
}

} // namespace vesk
