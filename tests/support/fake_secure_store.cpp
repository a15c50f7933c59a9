#include "support/fake_secure_store.h"

#include <QCoro/QCoroTimer>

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
    if (m_writeFailure)
        throw platform::SecureStoreError(m_writeFailure->code, m_writeFailure->message);
    m_values.insert(key, value);
    co_return;
}

QCoro::Task<void> FakeSecureStore::remove(QString key)
{
    if (m_writeFailure)
        throw platform::SecureStoreError(m_writeFailure->code, m_writeFailure->message);
    m_values.remove(key);
    co_return;
}

void FakeSecureStore::refuseWrites(QString code, QString message)
{
    m_writeFailure = Failure{std::move(code), std::move(message)};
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
    m_readFailure.reset();
    m_failingKey.clear();
}

std::optional<QString> FakeSecureStore::value(const QString &key) const
{
    const auto it = m_values.constFind(key);
    if (it == m_values.constEnd())
        return std::nullopt;
    return *it;
}

} // namespace vesk::test
