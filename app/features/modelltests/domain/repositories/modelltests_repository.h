#pragma once

#include "features/modelltests/domain/entities/modelltest_of_the_week.h"

#include <QCoroTask>

namespace vesk {

// Where the model test of the week comes from.
class ModelltestsRepository {
public:
    virtual ~ModelltestsRepository() = default;
    // Throws the failure of the request when no stored copy can stand in for it.
    [[nodiscard]] virtual QCoro::Task<ModelltestOfTheWeek> getOfTheWeek() = 0;
};

} // namespace vesk
