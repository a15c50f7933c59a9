#pragma once

#include "features/product_tour/data/product_tour_local_storage.h"
#include "features/product_tour/domain/repositories/product_tour_repository.h"

#include <memory>

namespace vesk {

class ProductTourRepositoryImpl final : public ProductTourRepository {
public:
    explicit ProductTourRepositoryImpl(std::shared_ptr<ProductTourLocalStorage> storage)
        : m_storage(std::move(storage))
    {
    }

    [[nodiscard]] bool isAutoSeen() override { return m_storage->isAutoSeen(); }
    void markAutoSeen() override { m_storage->markAutoSeen(); }

private:
    std::shared_ptr<ProductTourLocalStorage> m_storage;
};

} // namespace vesk
