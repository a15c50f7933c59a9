#pragma once

#include <QString>

#include <exception>
#include <memory>
#include <optional>
#include <string>

namespace vesk {

// The application's typed network failures. The client's error interceptor puts one of these
// inside every failed call's HttpClientError; callers test its type (and an AuthException's
// message key). Copies keep their dynamic type through clone() and raise().
class NetworkException : public std::exception {
public:
    explicit NetworkException(QString message = {});
    ~NetworkException() override = default;

    [[nodiscard]] const QString &message() const { return m_message; }
    [[nodiscard]] const char *what() const noexcept override { return m_what.c_str(); }
    [[nodiscard]] virtual QString typeName() const { return QStringLiteral("NetworkException"); }

    [[nodiscard]] virtual std::shared_ptr<const NetworkException> clone() const;
    // Throws a copy of this exception with its dynamic type.
    [[noreturn]] virtual void raise() const { throw *this; }

protected:
    void describe(const QString &typeName);

private:
    QString m_message;
    std::string m_what;
};

// A refusal with a message key of its own (account, password, session, token, exam audio).
class AuthException : public NetworkException {
public:
    AuthException(std::optional<QString> messageKey, QString message);

    [[nodiscard]] const std::optional<QString> &messageKey() const { return m_messageKey; }
    [[nodiscard]] QString typeName() const override { return QStringLiteral("AuthException"); }
    [[nodiscard]] std::shared_ptr<const NetworkException> clone() const override;
    [[noreturn]] void raise() const override { throw *this; }

private:
    std::optional<QString> m_messageKey;
};

#define VESK_NETWORK_EXCEPTION(Name)                                                                                   \
    class Name : public NetworkException {                                                                             \
    public:                                                                                                            \
        explicit Name(QString message = {})                                                                            \
            : NetworkException(std::move(message))                                                                     \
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

// No connection could be made.
VESK_NETWORK_EXCEPTION(NoInternetException)
// The server refused the connection or could not be reached.
VESK_NETWORK_EXCEPTION(ServerUnavailableException)
// Connect, send or receive time-out.
VESK_NETWORK_EXCEPTION(TimeoutException)
// Status 429.
VESK_NETWORK_EXCEPTION(RateLimitException)
// Status 404 outside the account paths.
VESK_NETWORK_EXCEPTION(NotFoundException)
// Status 500 or higher, and the e-mail delivery failure.
VESK_NETWORK_EXCEPTION(ServerException)
// Status 422, and 400 with the code "VALIDATION_ERROR".
VESK_NETWORK_EXCEPTION(ValidationException)

#undef VESK_NETWORK_EXCEPTION

} // namespace vesk
