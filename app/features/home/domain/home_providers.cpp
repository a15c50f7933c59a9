#include "features/home/domain/home_providers.h"

#include "core/providers/http_client_provider.h"

namespace vesk {

const Provider<std::shared_ptr<HomeRepository>> homeRepositoryProvider{"homeRepository",
    [](Ref &ref) -> std::shared_ptr<HomeRepository> {
        return std::make_shared<HomeRepositoryImpl>(*ref.watch(httpClientProvider));
    },
    {}};

const Provider<std::shared_ptr<HomeService>> homeServiceProvider{
    "homeService", [](Ref &ref) { return std::make_shared<HomeService>(ref.watch(homeRepositoryProvider)); }, {}};

const FutureProvider<HomeData> homeDataProvider{"homeData", [](Ref &ref) -> QCoro::Task<HomeData> {
                                                    const auto service = ref.watch(homeServiceProvider);
                                                    co_return co_await service->getHomeData();
                                                }};

} // namespace vesk
