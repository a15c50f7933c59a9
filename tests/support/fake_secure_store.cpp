#include "support/fake_secure_store.h"

#include <QCoro/QCoroTimer>
#include <QJsonDocument>
#include <QJsonObject>

namespace vesk::test {

QCoro::Task<std::optional<QString>> FakeSecureStore::read(QString key)
{
    for (const auto held = m_readsHeld; *held;)
        co_await QCoro::sleepFor(std::chrono::milliseconds(10));
    if (m_readFailure && (m_failingKey.isEmpty() || m_failingKey == key))
        throw platform::SecureStoreError(m_readFailure->code, m_readFailure->message);
    co_return value(key);
}

QCoro::Task<void> FakeSecureStore::write(QString key, QString value)
{
    if (m_writeFailure && (!m_writesLeft || (*m_writesLeft)-- <= 0))
        throw platform::SecureStoreError(m_writeFailure->code, m_writeFailure->message);
    m_values.insert(key, value);
    co_return;
}

QCoro::Task<void> FakeSecureStore::remove(QString key)
{
    if (m_writeFailure && !m_writesLeft)
        throw platform::SecureStoreError(m_writeFailure->code, m_writeFailure->message);
    if (m_removalFailure && (*m_removalsLeft)-- <= 0)
        throw platform::SecureStoreError(m_removalFailure->code, m_removalFailure->message);
    m_values.remove(key);
    co_return;
}

void FakeSecureStore::refuseWrites(QString code, QString message)
{
    m_writeFailure = Failure{std::move(code), std::move(message)};
    m_writesLeft.reset();
}

void FakeSecureStore::refuseWritesAfter(int count, QString code, QString message)
{
    m_writeFailure = Failure{std::move(code), std::move(message)};
    m_writesLeft = count;
}

void FakeSecureStore::refuseRemovalsAfter(int count, QString code, QString message)
{
    m_removalFailure = Failure{std::move(code), std::move(message)};
    m_removalsLeft = count;
}

void FakeSecureStore::failReads(QString code, QString message)
{
    m_readFailure = Failure{std::move(code), std::move(message)};
    m_failingKey.clear();
}

void FakeSecureStore::failReadsOf(const QString &key, QString code, QString message)
{
    m_readFailure = Failure{std::move(code), std::move(message)};
    m_failingKey = key;
}

void FakeSecureStore::clearFailures()
{
    m_writeFailure.reset();
    m_removalFailure.reset();
    m_writesLeft.reset();
    m_removalsLeft.reset();
    m_readFailure.reset();
    m_failingKey.clear();
}

void FakeSecureStore::storeSession(const QString &accessToken, const QString &refreshToken)
{
    const QJsonObject learner{{"id", "learner-mira-hoffmann"}, {"email", "mira.hoffmann@example.com"},
        {"firstName", "Mira"}, {"lastName", "Hoffmann"}, {"role", "student"}, {"course", "B1"}, {"level", "B1"},
        {"emailVerified", true}};
    m_values.insert(QStringLiteral("user_id"), learner.value("id").toString());
    m_values.insert(QStringLiteral("user_role"), learner.value("role").toString());
    m_values.insert(
        QStringLiteral("user_data"), QString::fromUtf8(QJsonDocument(learner).toJson(QJsonDocument::Compact)));
    m_values.insert(QStringLiteral("refresh_token"), refreshToken);
    m_values.insert(QStringLiteral("user_token"), accessToken);
    m_values.insert(QStringLiteral("auth_token"), accessToken);
}

std::optional<QString> FakeSecureStore::value(const QString &key) const
{
    const auto it = m_values.constFind(key);
    if (it == m_values.constEnd())
        return std::nullopt;
    return *it;
}

} // namespace vesk::test
