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
    // Stores as setString does and keeps what the writer told, checked against the text it
    // replaced (see toldEnds).
    void setStringWithSameEnds(const QString &key, const QString &value, const SameEnds &same) override;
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
    // The last ends a writer told: how many units of the new text at its start and at its end it
    // said were the replaced text's, the replaced text's length, and whether they held.
    struct ToldEnds {
        qsizetype head = 0;
        qsizetype tail = 0;
        qsizetype replacedSize = 0;
        bool held = false;
    };
    [[nodiscard]] std::optional<ToldEnds> toldEnds() const { return m_toldEnds; }

private:
    template <typename T> [[nodiscard]] std::optional<T> get(const QString &key) const;
    void write(const QString &key, QVariant value);

    QMap<QString, QVariant> m_values;
    std::optional<QString> m_nextWriteFailure;
    int m_writes = 0;
    std::optional<ToldEnds> m_toldEnds;
};

} // namespace vesk::test
