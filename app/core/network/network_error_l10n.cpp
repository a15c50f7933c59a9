#include "core/network/network_error_l10n.h"

#include "core/network/network_exceptions.h"
#include "core/network/transport/http_client_error.h"

namespace vesk {

namespace {

TextKey orFallback(const TextKey &text, const TextKey &fallback)
{
    if (!text.isEmpty())
        return text;
    return fallback.isEmpty() ? networkErrorGenericText() : fallback;
}

// The error itself, or a client error's typed inner exception.
const std::exception *unwrapped(const std::exception &error)
{
    if (const auto *client = dynamic_cast<const HttpClientError *>(&error))
        return client->networkException().get();
    return &error;
}

} // namespace

TextKey networkErrorGenericText()
{
    return TextKey(QT_TRID_NOOP("networkErrorGeneric"));
}

TextKey authExceptionToL10n(const AuthException &error, const TextKey &fallback)
{
    return orFallback(error.text(), fallback);
}

TextKey networkErrorToL10n(const std::exception &error, const TextKey &fallback)
{
    const auto *client = dynamic_cast<const HttpClientError *>(&error);
    if (client && !client->networkException() && client->innerError()) {
        // A failure of our own behind the request (the credential store's time-out) speaks for
        // itself.
        try {
            std::rethrow_exception(client->innerError());
        } catch (const AppError &inner) {
            return orFallback(inner.text(), fallback);
        } catch (...) {
        }
    }
    // A client error without a typed inner error (the HTML guard's) has nothing to say.
    const auto *appError = dynamic_cast<const AppError *>(unwrapped(error));
    return orFallback(appError ? appError->text() : TextKey(), fallback);
}

TextKey networkErrorToL10n(const std::exception_ptr &error, const TextKey &fallback)
{
    if (!error)
        return orFallback({}, fallback);
    try {
        std::rethrow_exception(error);
    } catch (const std::exception &caught) {
        return networkErrorToL10n(caught, fallback);
    } catch (...) {
        return orFallback({}, fallback);
    }
}

bool isNoInternetError(const std::exception &error)
{
    return dynamic_cast<const NoInternetException *>(unwrapped(error)) != nullptr;
}

bool isNoInternetError(const std::exception_ptr &error)
{
    if (!error)
        return false;
    try {
        std::rethrow_exception(error);
    } catch (const std::exception &caught) {
        return isNoInternetError(caught);
    } catch (...) {
        return false;
    }
}

} // namespace vesk
