#include "features/modelltests/domain/providers/modelltests_providers.h"

#include "core/providers/http_client_provider.h"
#include "features/modelltests/data/repositories/modelltests_repository_impl.h"
#include "shared/providers/connectivity_provider.h"

#include <QCoreApplication>
#include <QDebug>

namespace vesk {

namespace {

// After a failed week: the first report of a connection asks again. The invalidation runs from
// the event loop, outside the listener that the invalidation itself ends.
void askAgainOnReconnect(Ref &ref)
{
    ProviderContainer *container = &ref.container();
    auto live = std::make_shared<bool>(true);
    ref.onDispose([live] { *live = false; });
    try {
        ref.listen(isOnlineProvider, [container, live](const AsyncValue<bool> &previous, const AsyncValue<bool> &next) {
            const bool online = next.value().value_or(false);
            const bool wasOnline = previous.value().value_or(false) && !previous.isLoading();
            if (!online || wasOnline || !QCoreApplication::instance())
                return;
            QMetaObject::invokeMethod(
                QCoreApplication::instance(),
                [container, live] {
                    if (*live)
                        container->invalidate(modelltestOfTheWeekProvider);
                },
                Qt::QueuedConnection);
        });
    } catch (const std::exception &error) {
        // No connectivity in this container: a later reader still asks again.
        qWarning().noquote() << "Model test of the week: no reconnect watch:" << error.what();
    }
}

} // namespace

const Provider<std::shared_ptr<ModelltestsRepository>> modelltestsRepositoryProvider{"modelltestsRepository",
    [](Ref &ref) -> std::shared_ptr<ModelltestsRepository> {
        return std::make_shared<ModelltestsRepositoryImpl>(*ref.watch(httpClientProvider), ModelltestsLocalStorage());
    },
    {}};

const Provider<std::shared_ptr<ModelltestsService>> modelltestsServiceProvider{"modelltestsService",
    [](Ref &ref) { return std::make_shared<ModelltestsService>(ref.watch(modelltestsRepositoryProvider)); }, {}};

const FutureProvider<ModelltestOfTheWeek> modelltestOfTheWeekProvider{
    "modelltestOfTheWeek", [](Ref &ref) -> QCoro::Task<ModelltestOfTheWeek> {
        const auto service = ref.read(modelltestsServiceProvider);
        try {
            co_return co_await service->getOfTheWeek();
        } catch (...) {
            if (!ref.isDisposed())
                askAgainOnReconnect(ref);
            throw;
        }
    }};

const FutureProvider<int> activeTrainingModelltestNumberProvider{
    "activeTrainingModelltestNumber", [](Ref &ref) -> QCoro::Task<int> {
        const ModelltestOfTheWeek week = co_await ref.watchFuture(modelltestOfTheWeekProvider);
        co_return week.number;
    }};

QCoro::Task<int> activeModelltestNumber(Ref &ref)
{
    const AsyncValue<ModelltestOfTheWeek> week = ref.read(modelltestOfTheWeekProvider);
    if (week.hasError() && !week.isLoading())
        ref.invalidate(modelltestOfTheWeekProvider); // the number watches the week: asked again too
    co_return co_await ref.watchFuture(activeTrainingModelltestNumberProvider);
}

} // namespace vesk
