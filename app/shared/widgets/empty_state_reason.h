#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace vesk {

// Why a page has nothing to show; VkEmptyStateBody picks its icon and message by it.
namespace EmptyStateReason {
Q_NAMESPACE
QML_ELEMENT

enum Value { NoData, NoConnection, LoadFailed };
Q_ENUM_NS(Value)

} // namespace EmptyStateReason

} // namespace vesk
