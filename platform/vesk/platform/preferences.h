#pragma once

#include "vesk/platform/plugin_registry.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <stdexcept>

namespace vesk::platform {

class PreferencesError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The key-value preferences store. Synchronous, so that a read-modify-write of one entry
// can never interleave with another coroutine's. A getter answers nullopt when the key is
// absent or holds a value of another type. Setters throw PreferencesError when the value
// cannot be written.
class PreferencesPlugin : public Plugin {
public:
    [[nodiscard]] virtual std::optional<QString> getString(const QString &key) const = 0;
    [[nodiscard]] virtual std::optional<bool> getBool(const QString &key) const = 0;
    [[nodiscard]] virtual std::optional<qint64> getInt(const QString &key) const = 0;
    [[nodiscard]] virtual std::optional<double> getDouble(const QString &key) const = 0;
    [[nodiscard]] virtual std::optional<QStringList> getStringList(const QString &key) const = 0;

    virtual void setString(const QString &key, const QString &value) = 0;
    virtual void setBool(const QString &key, bool value) = 0;
    virtual void setInt(const QString &key, qint64 value) = 0;
    virtual void setDouble(const QString &key, double value) = 0;
    virtual void setStringList(const QString &key, const QStringList &value) = 0;

    // What a writer knows of a text it replaces: that text (the very one getString gave), and
    // how many units at the start and at the end of the new text are that text's own.
    struct SameEnds {
        QString stored;
        qsizetype head = 0;
        qsizetype tail = 0;
    };
    // Stores `value` as setString does. A store that compares a long text with the one it holds
    // may take `same`'s ends as compared where it holds `same.stored` itself; the writer answers
    // for them.
    virtual void setStringWithSameEnds(const QString &key, const QString &value, const SameEnds &same)
    {
        (void)same;
        setString(key, value);
    }

    // Reads the text under `key`, has `change` make the new text from it (nullopt: leave it) and
    // writes that, as one step no other writer can come between, another process included.
    // Errors as for setString.
    using StringChange = std::function<std::optional<QString>(const std::optional<QString> &)>;
    virtual void updateString(const QString &key, const StringChange &change)
    {
        if (auto next = change(getString(key)))
            setString(key, *next);
    }

    [[nodiscard]] virtual bool contains(const QString &key) const = 0;
    virtual void remove(const QString &key) = 0;
    [[nodiscard]] virtual QStringList keys() const = 0;
};

} // namespace vesk::platform
