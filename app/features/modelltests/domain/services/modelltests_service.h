#pragma once

#include "features/modelltests/domain/repositories/modelltests_repository.h"

#include <memory>

namespace vesk {

class ModelltestsService {
public:
    explicit ModelltestsService(std::shared_ptr<ModelltestsRepository> repository);

    [[nodiscard]] QCoro::Task<ModelltestOfTheWeek> getOfTheWeek();

private:
    std::shared_ptr<ModelltestsRepository> m_repository;
};

} // namespace vesk
