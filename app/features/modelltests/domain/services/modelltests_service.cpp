#include "features/modelltests/domain/services/modelltests_service.h"

namespace vesk {

ModelltestsService::ModelltestsService(std::shared_ptr<ModelltestsRepository> repository)
    : m_repository(std::move(repository))
{
}

QCoro::Task<ModelltestOfTheWeek> ModelltestsService::getOfTheWeek()
{
    // Keeps the repository alive while its call runs, whatever happens to the service.
    const auto repository = m_repository;
    co_return co_await repository->getOfTheWeek();
}

} // namespace vesk
