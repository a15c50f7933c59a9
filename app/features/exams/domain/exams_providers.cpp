#include "features/exams/domain/exams_providers.h"

namespace vesk {

const FutureProvider<QJsonArray> examsCatalogProvider{
    "examsCatalog", [](Ref &) -> QCoro::Task<QJsonArray> { co_return QJsonArray(); }};

} // namespace vesk
