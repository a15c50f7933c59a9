#pragma once

#include "vesk/platform/preferences.h"

#include <QMap>
#include <QVariant>

#include <optional>

namespace vesk::test {

// Typed preferences in memory. A getter answers nullopt for a value of another type, as the
// interface asks. failNextWrite() makes the next setter or remove() throw PreferencesError.
class FakePreferences final : public platform::PreferencesPlugin {
public:
    [[nodiscard]] std::optional<QString> getString(const QString &key) const override;
    [[nodiscard]] std::optional<bool> getBool(const QString &key) const override;
    [[nodiscard]] std::optional<qint64> getInt(const QString &key) const override;
    [[nodiscard]] std::optional<double> getDouble(const QString &key) const override;
    [[nodiscard]] std::optional<QStringList> getStringList(const QString &key) const override;

    void setString(const QString &key, const QString &value) override;
    void setBool(const QString &key, bool value) override;
    void setInt(const QString &key, qint64 value) override;
    void setDouble(const QString &key, double value) override;
    void setStringList(const QString &key, const QStringList &value) override;

    [[nodiscard]] bool contains(const QString &key) const override;
    void remove(const QString &key) override;
    [[nodiscard]] QStringList keys() const override;

    void failNextWrite(QString message = QStringLiteral("scripted preferences write failure"));
    // The stored value as it is, for assertions on its type.
    [[nodiscard]] QVariant rawValue(const QString &key) const { return m_values.value(key); }
    [[nodiscard]] int writeCount() const { return m_writes; }

private:
    template <typename T> [[nodiscard]] std::optional<T> get(const QString &key) const;
    void write(const QString &key, QVariant value);

    QMap<QString, QVariant> m_values;
    std::optional<QString> m_nextWriteFailure;
    int m_writes = 0;
};

} // namespace vesk::test
