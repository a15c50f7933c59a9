#include "features/home/domain/services/home_service.h"

#include "features/home/data/repositories/home_repository_impl.h"

namespace vesk {

HomeService::HomeService(std::shared_ptr<HomeRepository> repository)
    : m_repository(std::move(repository))
{
}

QCoro::Task<HomeData> HomeService::getHomeData()
{
    const auto repository = m_repository;
    const QJsonObject response = co_await repository->getHomeData();
    co_return HomeData::fromProgressMe(response);
}

} // namespace vesk
