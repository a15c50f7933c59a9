#pragma once

#include "core/errors/app_error.h"

#include <QString>

#include <memory>
#include <optional>
#include <string>

namespace vesk {

// The application's typed network failures. The client's error interceptor puts one of these
// inside every failed call's HttpClientError; callers test its type (and an AuthException's
// message key). Each carries the message key of its text (AppError); `message()` is the
// server's or the transport's own words, for logs, shown only where networkErrorToL10n says so.
// Copies keep their dynamic type through clone() and raise().
class NetworkException : public AppError {
public:
    // A failure without a text of its own: the caller's fallback, else the generic text, is shown.
    explicit NetworkException(QString message = {});
    ~NetworkException() override = default;

    [[nodiscard]] const QString &message() const { return detail(); }
    [[nodiscard]] const char *what() const noexcept override { return m_what.c_str(); }
    [[nodiscard]] virtual QString typeName() const { return QStringLiteral("NetworkException"); }

    [[nodiscard]] virtual std::shared_ptr<const NetworkException> clone() const;
    // Throws a copy of this exception with its dynamic type.
    [[noreturn]] virtual void raise() const { throw *this; }

protected:
    NetworkException(QString messageKey, QStringList arguments, QString message);
    void describe(const QString &typeName);

private:
    std::string m_what;
};

// A refusal with a message key of its own (account, password, session, token, exam audio). The
// key is the one the server or the mapping named, empty when there is none; it may be one we
// have no text for (networkErrorToL10n decides what is shown).
class AuthException : public NetworkException {
public:
    AuthException(std::optional<QString> messageKey, QString message);

    // Whether `messageKey` is one of the keys with a text of their own.
    [[nodiscard]] static bool isKnownMessageKey(const QString &messageKey);

    // The key's text when it has one, else the server's words, else none.
    [[nodiscard]] TextKey text() const override;
    [[nodiscard]] QString typeName() const override { return QStringLiteral("AuthException"); }
    [[nodiscard]] std::shared_ptr<const NetworkException> clone() const override;
    [[noreturn]] void raise() const override { throw *this; }
};

#define VESK_NETWORK_EXCEPTION(Name, textId)                                                                           \
    class Name : public NetworkException {                                                                             \
    public:                                                                                                            \
        explicit Name(QString message = {})                                                                            \
            : NetworkException(QStringLiteral(textId), {}, std::move(message))                                         \
        {                                                                                                              \
            describe(typeName());                                                                                      \
        }                                                                                                              \
        [[nodiscard]] QString typeName() const override { return QStringLiteral(#Name); }                              \
        [[nodiscard]] std::shared_ptr<const NetworkException> clone() const override                                   \
        {                                                                                                              \
            return std::make_shared<Name>(*this);                                                                      \
        }                                                                                                              \
        [[noreturn]] void raise() const override { throw *this; }                                                      \
    };

// The ids below are texts of app/translations (QT_TRID_NOOP marks them for the texts check).

// No connection could be made.
VESK_NETWORK_EXCEPTION(NoInternetException, QT_TRID_NOOP("networkErrorNoInternet"))
// The server refused the connection or could not be reached.
VESK_NETWORK_EXCEPTION(ServerUnavailableException, QT_TRID_NOOP("networkErrorServerUnavailable"))
// Connect, send or receive time-out.
VESK_NETWORK_EXCEPTION(TimeoutException, QT_TRID_NOOP("networkErrorTimeout"))
// Status 429.
VESK_NETWORK_EXCEPTION(RateLimitException, QT_TRID_NOOP("networkErrorRateLimit"))
// Status 404 outside the account paths.
VESK_NETWORK_EXCEPTION(NotFoundException, QT_TRID_NOOP("networkErrorNotFound"))
// Status 500 or higher, and the e-mail delivery failure.
VESK_NETWORK_EXCEPTION(ServerException, QT_TRID_NOOP("networkErrorServer"))

#undef VESK_NETWORK_EXCEPTION

// Status 422, and 400 with the code "VALIDATION_ERROR". The server's words are what the learner
// is shown (a plain text); without any, the generic text.
class ValidationException : public NetworkException {
public:
    explicit ValidationException(QString message = {});

    [[nodiscard]] TextKey text() const override;
    [[nodiscard]] QString typeName() const override { return QStringLiteral("ValidationException"); }
    [[nodiscard]] std::shared_ptr<const NetworkException> clone() const override;
    [[noreturn]] void raise() const override { throw *this; }
};

} // namespace vesk
