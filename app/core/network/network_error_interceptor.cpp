#include "core/network/network_error_interceptor.h"

#include "core/network/http_exception_mapper.h"

namespace vesk {

QCoro::Task<ErrorOutcome> NetworkErrorInterceptor::onError(HttpClientError error)
{
    const auto typed = mapHttpException(error);
    co_return ErrorOutcome::next(error.withInner(*typed));
}

} // namespace vesk
