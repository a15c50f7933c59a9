#include "shared/providers/practice_context_providers.h"

#include "core/router/app_router.h"

namespace vesk {

namespace {

PracticeContext contextForPath(const QString &path)
{
    return isExamsPath(path) ? PracticeContext::exams : PracticeContext::module;
}

} // namespace

const ProviderTag practiceContextScope{QStringLiteral("practiceContext")};

bool isExamsPath(const QString &path)
{
    return path == QLatin1String("/exams") || path.startsWith(QLatin1String("/exams/"));
}

QString practiceRouterPath(const Router &router)
{
    const QString path = router.currentState().path;
    return path.isEmpty() ? QStringLiteral("/home") : path;
}

const NotifierProvider<PracticeContextNotifier> practiceContextProvider{"practiceContext",
    [](Ref &) { return std::make_unique<PracticeContextNotifier>(); },
    [](const PracticeContext &context) { return QVariant(practiceContextName(context)); }};

const Provider<bool> practiceContextRouteBinderProvider{
    "practiceContextRouteBinder", [](Ref &ref) {
        const std::shared_ptr<Router> router = ref.watch(appRouterProvider);
        ProviderContainer &container = ref.container();

        ref.notifier(practiceContextProvider).setContext(contextForPath(practiceRouterPath(*router)));

        // The notifier is looked up at each change: it may have been replaced meanwhile.
        auto subscription = std::make_shared<LocationSubscription>(
            router->addLocationListener([&container](const RouterState &state) {
                const QString path = state.path.isEmpty() ? QStringLiteral("/home") : state.path;
                container.notifier(practiceContextProvider).setContext(contextForPath(path));
            }));
        ref.onDispose([subscription] { subscription->cancel(); });

        // Registered after the first setting, which therefore reloads nothing.
        ref.listen(practiceContextProvider, [&container](PracticeContext previous, PracticeContext next) {
            if (previous != next)
                container.invalidate(practiceContextScope);
        });
        return true;
    }};

const Provider<PracticeStorageBucket> activePracticeStorageBucketProvider{"activePracticeStorageBucket",
    [](Ref &ref) {
        return PracticeStorageBucket{PracticeExperienceMode::account, ref.watch(practiceContextProvider)};
    },
    {}};

const Provider<PracticeStorageBucket> modulePracticeStorageBucketProvider{"modulePracticeStorageBucket",
    [](Ref &) {
        return PracticeStorageBucket{PracticeExperienceMode::account, PracticeContext::module};
    },
    {}};

} // namespace vesk
