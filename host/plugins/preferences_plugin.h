#pragma once

#include "vesk/platform/preferences.h"

#include <QHash>
#include <QString>

#include <memory>

namespace vesk::host {

// Preferences in an SQLite database (Qt SQL), a row per exact key, in write-ahead-log mode: a
// write touches only its own row, so it costs the same whatever else is stored. A value longer
// than 16 K characters is kept in parts, a row each, and a write replaces only the parts that
// changed, wherever they lie (appending to a long list rewrites its last part, a change in the
// middle the part it lands in). The database is
// "preferences.sqlite" in the app data folder, its owner's alone (file 0600, folder 0700).
//
// A row keeps the value's kind ("string", "bool", "int", "double", "list") beside its text, so
// each getter answers only for the kind that was written. Every row is mirrored in memory: a
// read asks SQLite only for its data version, and reads the rows again when another connection
// (a second process, a tool) has committed since. A value kept in several parts is read when it
// is first asked for, so that opening the store costs little however much it holds.
//
// On the first start the preferences of the former settings file (QSettings, values tagged
// "bool:true", "list:[...]") move into the database in one transaction, and the file is
// removed once that is committed.
class SqlitePreferencesPlugin final : public platform::PreferencesPlugin {
public:
    // The database in the app data folder; moves the former settings file's preferences in.
    SqlitePreferencesPlugin();
    // The database at `databasePath`; nothing is moved in.
    explicit SqlitePreferencesPlugin(const QString &databasePath);
    ~SqlitePreferencesPlugin() override;

    [[nodiscard]] static QString defaultDatabasePath();
    // Makes `path` and each missing folder above it, readable by their owner only.
    static bool makeOwnersFolder(const QString &path);

    [[nodiscard]] std::optional<QString> getString(const QString &key) const override;
    [[nodiscard]] std::optional<bool> getBool(const QString &key) const override;
    [[nodiscard]] std::optional<qint64> getInt(const QString &key) const override;
    [[nodiscard]] std::optional<double> getDouble(const QString &key) const override;
    [[nodiscard]] std::optional<QStringList> getStringList(const QString &key) const override;

    void setString(const QString &key, const QString &value) override;
    void setStringWithSameEnds(const QString &key, const QString &value, const SameEnds &same) override;
    void setBool(const QString &key, bool value) override;
    void setInt(const QString &key, qint64 value) override;
    void setDouble(const QString &key, double value) override;
    void setStringList(const QString &key, const QStringList &value) override;
    // Inside one immediate transaction: the text read is the one the database holds.
    void updateString(const QString &key, const StringChange &change) override;

    [[nodiscard]] bool contains(const QString &key) const override;
    void remove(const QString &key) override;
    [[nodiscard]] QStringList keys() const override;

    struct Row {
        QString kind;
        QString value;
    };

private:
    class Database;

    SqlitePreferencesPlugin(const QString &databasePath, bool moveSettingsIn);

    [[nodiscard]] const QHash<QString, Row> &rows() const;
    [[nodiscard]] std::optional<QString> payload(const QString &key, QLatin1StringView kind) const;
    void store(const QString &key, QLatin1StringView kind, const QString &payload, const SameEnds *same = nullptr);
    [[nodiscard]] Database &openOrThrow(const QString &key);

    QString m_path;
    bool m_moveSettingsIn = false;
    std::unique_ptr<Database> m_database;
};

} // namespace vesk::host
