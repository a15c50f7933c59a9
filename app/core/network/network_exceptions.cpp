#include "core/network/network_exceptions.h"

namespace vesk {

NetworkException::NetworkException(QString message)
    : m_message(std::move(message))
{
    describe(QStringLiteral("NetworkException"));
}

void NetworkException::describe(const QString &typeName)
{
    m_what = (m_message.isEmpty() ? typeName : typeName + QStringLiteral(": ") + m_message).toStdString();
}

std::shared_ptr<const NetworkException> NetworkException::clone() const
{
    return std::make_shared<NetworkException>(*this);
}

AuthException::AuthException(std::optional<QString> messageKey, QString message)
    : NetworkException(std::move(message))
    , m_messageKey(std::move(messageKey))
{
    describe(QStringLiteral("AuthException(%1)").arg(m_messageKey.value_or(QStringLiteral("no key"))));
}

std::shared_ptr<const NetworkException> AuthException::clone() const
{
    return std::make_shared<AuthException>(*this);
}

} // namespace vesk
