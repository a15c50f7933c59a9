#pragma once

// The plugins' tests await with the test support's bounded awaitTask.
#include "support/await_task.h"

#include <QCoroTask>
#include <QStringList>
#include <QTest>
#include <QUrl>

#include <exception>
#include <optional>
#include <type_traits>

// Readable failure messages for QCOMPARE on the optionals that plugins answer.
namespace QTest {
namespace detail {
template <typename T> char *optionalToString(const std::optional<T> &value)
{
    if (!value)
        return qstrdup("nullopt");
    if constexpr (std::is_same_v<T, QStringList>)
        return toString(value->join(QStringLiteral("\u241F")));
    else
        return toString(*value);
}
} // namespace detail
template <> inline char *toString(const std::optional<QString> &value)
{
    return detail::optionalToString(value);
}
template <> inline char *toString(const std::optional<bool> &value)
{
    return detail::optionalToString(value);
}
template <> inline char *toString(const std::optional<qint64> &value)
{
    return detail::optionalToString(value);
}
template <> inline char *toString(const std::optional<double> &value)
{
    return detail::optionalToString(value);
}
template <> inline char *toString(const std::optional<QStringList> &value)
{
    return detail::optionalToString(value);
}
template <> inline char *toString(const std::optional<QUrl> &value)
{
    return detail::optionalToString(value);
}
} // namespace QTest
