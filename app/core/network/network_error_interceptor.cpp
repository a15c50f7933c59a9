#include "core/network/network_error_interceptor.h"

#include "core/errors/app_error.h"
#include "core/network/http_exception_mapper.h"
#include "core/network/network_exceptions.h"

namespace vesk {

namespace {

// A failure of the app's own (the credential store not answering, for one) already has its
// type and message key; the mapping is for answers and transport failures.
bool hasOwnAppError(const HttpClientError &error)
{
    if (!error.innerError())
        return false;
    try {
        std::rethrow_exception(error.innerError());
    } catch (const NetworkException &) {
        return false;
    } catch (const AppError &) {
        return true;
    } catch (...) {
    }
    return false;
}

} // namespace

QCoro::Task<ErrorOutcome> NetworkErrorInterceptor::onError(HttpClientError error)
{
    if (hasOwnAppError(error))
        co_return ErrorOutcome::next(std::move(error));
    const auto typed = mapHttpException(error);
    co_return ErrorOutcome::next(error.withInner(*typed));
}

} // namespace vesk
