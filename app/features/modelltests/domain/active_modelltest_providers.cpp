#include "features/modelltests/domain/active_modelltest_providers.h"

namespace vesk {

const FutureProvider<int> activeTrainingModelltestNumberProvider{
    "activeTrainingModelltestNumber", [](Ref &) -> QCoro::Task<int> { co_return 1; }};

} // namespace vesk
