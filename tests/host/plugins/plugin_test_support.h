#pragma once

#include <QCoroTask>
#include <QStringList>
#include <QTest>
#include <QUrl>

#include <exception>
#include <optional>
#include <type_traits>

namespace vesk::test {

// Runs `task` to its end in a nested event loop and gives its result, or rethrows its
// exception here (QCoro::waitFor alone would wait forever for a task that throws).
template <typename T> T awaitTask(QCoro::Task<T> task)
{
    std::exception_ptr error;
    if constexpr (std::is_void_v<T>) {
        QCoro::waitFor([&]() -> QCoro::Task<> {
            try {
                co_await std::move(task);
            } catch (...) {
                error = std::current_exception();
            }
        }());
        if (error)
            std::rethrow_exception(error);
    } else {
        std::optional<T> result;
        QCoro::waitFor([&]() -> QCoro::Task<> {
            try {
                result.emplace(co_await std::move(task));
            } catch (...) {
                error = std::current_exception();
            }
        }());
        if (error)
            std::rethrow_exception(error);
        return std::move(*result);
    }
}

} // namespace vesk::test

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
