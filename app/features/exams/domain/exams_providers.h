#pragma once

#include "core/providers/providers.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QString>

namespace vesk {

// Stand-ins with the names and kinds the rest of the app uses; the feature replaces their bodies.
extern const FutureProvider<QJsonArray> examsCatalogProvider;

} // namespace vesk
