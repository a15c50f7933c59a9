#pragma once

#include "features/home/data/models/home_data.h"

#include <QCoroTask>

#include <memory>

namespace vesk {

class HomeRepository;

class HomeService {
public:
    explicit HomeService(std::shared_ptr<HomeRepository> repository);

    // The repository's answer read as HomeData; a value of the wrong kind throws json::JsonError.
    [[nodiscard]] QCoro::Task<HomeData> getHomeData();

private:
    std::shared_ptr<HomeRepository> m_repository;
};

} // namespace vesk
