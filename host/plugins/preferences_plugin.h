#pragma once

#include "vesk/platform/preferences.h"

#include <QSettings>

#include <memory>

namespace vesk::host {

// Preferences over QSettings in the platform's native format (ini on Linux, plist on macOS),
// placed by the application's organisation and application names.
//
// Each value is stored as text with its type in front ("bool:true", "int:12", "list:[...]"),
// because the ini format keeps no types: without the tag a bool would read back as the text
// "true", a one-element list as a plain string and an empty list as nothing at all.
// Keys are stored as given, except that '%', '/' and '\' are percent-encoded: QSettings
// would read '/' and '\' as group separators.
class SettingsPreferencesPlugin final : public platform::PreferencesPlugin {
public:
    SettingsPreferencesPlugin();
    ~SettingsPreferencesPlugin() override;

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

private:
    [[nodiscard]] std::optional<QString> payload(const QString &key, QLatin1StringView type) const;
    void store(const QString &key, QLatin1StringView type, const QString &payload);
    void prepareWrite();
    void syncOrThrow(const QString &key);

    std::unique_ptr<QSettings> m_settings;
    bool m_replaceSettings = false;
};

} // namespace vesk::host
