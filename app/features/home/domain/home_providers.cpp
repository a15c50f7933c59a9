#include "features/home/domain/home_providers.h"

namespace vesk {

const FutureProvider<QJsonObject> homeDataProvider{
    "homeData", [](Ref &) -> QCoro::Task<QJsonObject> { co_return QJsonObject(); }};

} // namespace vesk
