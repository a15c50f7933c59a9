#pragma once

#include <QString>

#include <concepts>
#include <exception>
#include <optional>
#include <stdexcept>
#include <utility>

namespace vesk {

// Text of a captured exception: what() of a std::exception, a generic text otherwise.
[[nodiscard]] QString errorMessageOf(const std::exception_ptr &error);

// The state of a value that arrives later: loading, data or error.
// A reload keeps the previous data, so "loading with previous value" has isLoading() and
// hasValue() both true; an error carries no data.
template <typename T> class AsyncValue {
public:
    AsyncValue() = default; // loading, no data yet

    [[nodiscard]] static AsyncValue loading() { return {}; }

    [[nodiscard]] static AsyncValue withData(T value)
    {
        AsyncValue result;
        result.m_loading = false;
        result.m_value = std::move(value);
        return result;
    }

    [[nodiscard]] static AsyncValue withError(std::exception_ptr error)
    {
        AsyncValue result;
        result.m_loading = false;
        result.m_errorMessage = errorMessageOf(error);
        result.m_error = std::move(error);
        return result;
    }

    // Loading again, keeping this value's data (an error is not kept).
    [[nodiscard]] AsyncValue reloading() const
    {
        AsyncValue result;
        result.m_value = m_value;
        return result;
    }

    [[nodiscard]] bool isLoading() const { return m_loading; }
    [[nodiscard]] bool hasValue() const { return m_value.has_value(); }
    [[nodiscard]] bool hasError() const { return m_error != nullptr; }

    // The data, also while a reload runs.
    [[nodiscard]] const std::optional<T> &value() const { return m_value; }

    // The data; rethrows the error, and throws std::logic_error while loading without data.
    [[nodiscard]] const T &requireValue() const
    {
        if (m_error)
            std::rethrow_exception(m_error);
        if (!m_value)
            throw std::logic_error("AsyncValue: no data yet");
        return *m_value;
    }

    [[nodiscard]] const std::exception_ptr &error() const { return m_error; }
    [[nodiscard]] const QString &errorMessage() const { return m_errorMessage; }

    // Errors are equal only when they hold the same exception object.
    friend bool operator==(const AsyncValue &a, const AsyncValue &b)
    {
        if (a.m_loading != b.m_loading || a.m_error != b.m_error || a.m_value.has_value() != b.m_value.has_value())
            return false;
        if (!a.m_value)
            return true;
        if constexpr (std::equality_comparable<T>)
            return *a.m_value == *b.m_value;
        else
            return false;
    }

private:
    bool m_loading = true;
    std::optional<T> m_value;
    std::exception_ptr m_error;
    QString m_errorMessage;
};

} // namespace vesk
