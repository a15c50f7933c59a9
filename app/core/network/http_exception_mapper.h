#pragma once

#include "core/network/network_exceptions.h"

#include <memory>

namespace vesk {

class HttpClientError;

// The typed network exception for one failed call. Total: every failure gives one, and it
// throws nothing, whatever the answer's body holds.
[[nodiscard]] std::shared_ptr<const NetworkException> mapHttpException(const HttpClientError &error) noexcept;

} // namespace vesk
