#pragma once

#include <QString>

#include <exception>
#include <optional>

namespace vesk {

class AuthException;

// Texts for failures of the network layer, in the active language (the installed
// translators; German is the fallback). Pages show these, never an error's raw message.
// An empty `fallback` counts as none.

// Any error: an HttpClientError is read through its typed inner exception. Fixed texts for
// rate limit, unreachable server, no connection, time-out, server error and not found; an
// AuthException through authExceptionToL10n; a ValidationException's own message; anything
// else (a plain NetworkException too, whatever its message) the fallback, else the generic text.
[[nodiscard]] QString networkErrorToL10n(const std::exception &error, const QString &fallback = {});
[[nodiscard]] QString networkErrorToL10n(const std::exception_ptr &error, const QString &fallback = {});

// The text of the error's message key when known, else the server's message, else the
// fallback, else the generic text.
[[nodiscard]] QString authExceptionToL10n(const AuthException &error, const QString &fallback = {});

// The text of a known message key, or nullopt.
[[nodiscard]] std::optional<QString> authMessageKeyToL10n(const QString &messageKey);

// "Something went wrong. Please try again."
[[nodiscard]] QString networkErrorGenericText();

// True when the error (or a client error's inner error) is a NoInternetException.
[[nodiscard]] bool isNoInternetError(const std::exception &error);

} // namespace vesk
