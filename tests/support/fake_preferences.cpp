#include "support/fake_preferences.h"

#include <algorithm>
#include <utility>

namespace vesk::test {

template <typename T> std::optional<T> FakePreferences::get(const QString &key) const
{
    const auto it = m_values.constFind(key);
    if (it == m_values.constEnd() || it->metaType() != QMetaType::fromType<T>())
        return std::nullopt;
    return it->value<T>();
}

std::optional<QString> FakePreferences::getString(const QString &key) const
{
    return get<QString>(key);
}
std::optional<bool> FakePreferences::getBool(const QString &key) const
{
    return get<bool>(key);
}
std::optional<qint64> FakePreferences::getInt(const QString &key) const
{
    return get<qint64>(key);
}
std::optional<double> FakePreferences::getDouble(const QString &key) const
{
    return get<double>(key);
}
std::optional<QStringList> FakePreferences::getStringList(const QString &key) const
{
    return get<QStringList>(key);
}

void FakePreferences::setString(const QString &key, const QString &value)
{
    write(key, QVariant::fromValue(value));
}
void FakePreferences::setStringWithSameEnds(const QString &key, const QString &value, const SameEnds &same)
{
    const QString replaced = getString(key).value_or(QString());
    const QStringView now(value);
    const QStringView before(replaced);
    const qsizetype most = std::min(now.size(), before.size());
    const bool held = same.stored == replaced && same.head >= 0 && same.tail >= 0 && same.head <= most
        && same.tail <= most && now.first(same.head) == before.first(same.head)
        && now.last(same.tail) == before.last(same.tail);
    m_toldEnds = ToldEnds{same.head, same.tail, replaced.size(), held};
    setString(key, value);
}
void FakePreferences::setBool(const QString &key, bool value)
{
    write(key, QVariant::fromValue(value));
}
void FakePreferences::setInt(const QString &key, qint64 value)
{
    write(key, QVariant::fromValue(value));
}
void FakePreferences::setDouble(const QString &key, double value)
{
    write(key, QVariant::fromValue(value));
}
void FakePreferences::setStringList(const QString &key, const QStringList &value)
{
    write(key, QVariant::fromValue(value));
}

bool FakePreferences::contains(const QString &key) const
{
    return m_values.contains(key);
}

void FakePreferences::remove(const QString &key)
{
    write(key, QVariant());
}

QStringList FakePreferences::keys() const
{
    return m_values.keys();
}

void FakePreferences::failNextWrite(QString message)
{
    m_nextWriteFailure = std::move(message);
}

void FakePreferences::write(const QString &key, QVariant value)
{
    if (auto failure = std::exchange(m_nextWriteFailure, std::nullopt))
        throw platform::PreferencesError(failure->toStdString());
    ++m_writes;
    if (value.isValid())
        m_values.insert(key, std::move(value));
    else
        m_values.remove(key);
}

} // namespace vesk::test
