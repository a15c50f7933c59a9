#pragma once
// Metatypes that tests of several folders use as Qt Test data columns. Declared here once, so that
// two such tests can share a unity batch.
#include <QMetaType>

#include <optional>

Q_DECLARE_METATYPE(std::optional<int>)
