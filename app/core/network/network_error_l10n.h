#pragma once

#include "core/localization/text_key.h"

#include <exception>

namespace vesk {

class AuthException;

// What a page shows for a failure, as a text key with its arguments (QML translates it with
// qsTrId, so the text follows a language switch). Pages show these, never an error's raw
// message. An empty `fallback` counts as none.

// Any error: an HttpClientError is read through its typed inner exception; an AppError gives
// its own text (a NetworkException of a known kind its fixed text, an AuthException its key's
// text or the server's words, a ValidationException the server's words). A failure without a
// text of its own (a plain NetworkException whatever its message, any other exception) gives
// the fallback, else the generic text.
[[nodiscard]] TextKey networkErrorToL10n(const std::exception &error, const TextKey &fallback = {});
[[nodiscard]] TextKey networkErrorToL10n(const std::exception_ptr &error, const TextKey &fallback = {});

// The text of the error's message key when known, else the server's words, else the
// fallback, else the generic text.
[[nodiscard]] TextKey authExceptionToL10n(const AuthException &error, const TextKey &fallback = {});

// "Something went wrong. Please try again."
[[nodiscard]] TextKey networkErrorGenericText();

// True when the error (or a client error's inner error) is a NoInternetException.
[[nodiscard]] bool isNoInternetError(const std::exception &error);
[[nodiscard]] bool isNoInternetError(const std::exception_ptr &error);

} // namespace vesk
