#pragma once

#include "core/network/transport/http_interceptor.h"

namespace vesk {

// The client's last error stage: puts the typed NetworkException of every failure inside the
// error, keeping the error's kind, request and response. Only time-outs and connection
// errors then still mean "no answer came", which the offline queue relies on. A failure that
// already carries an application error of its own (an AppError that is no network exception,
// such as CredentialStoreTimeoutError) keeps it.
class NetworkErrorInterceptor final : public HttpInterceptor {
public:
    [[nodiscard]] QCoro::Task<ErrorOutcome> onError(HttpClientError error) override;
};

} // namespace vesk
