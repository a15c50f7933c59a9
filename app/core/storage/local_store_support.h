#pragma once

#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QString>

#include <optional>

namespace vesk {

namespace platform {
class PreferencesPlugin;
}

// The preferences store a local store works on: the one it was built with, else the shared
// one, taken at the first call and kept.
class StorePreferences {
public:
    explicit StorePreferences(platform::PreferencesPlugin *preferences = nullptr)
        : m_preferences(preferences)
    {
    }

    [[nodiscard]] platform::PreferencesPlugin &get() const;

private:
    mutable platform::PreferencesPlugin *m_preferences;
};

namespace store_json {

// The one JSON value held by a stored text, of any kind (a bare number too); nullopt for an
// absent, empty or undecodable text.
[[nodiscard]] std::optional<QJsonValue> decode(const std::optional<QString> &text);
// What decode gives for the text, parsed afresh and kept nowhere: for any thread.
[[nodiscard]] std::optional<QJsonValue> parse(const QString &text);
// Tells decode that `text`, which this process is about to store, holds `value`: the store that
// wrote it reads it back without parsing. `value` must be what `text` decodes to.
void remember(const QString &text, const QJsonValue &value);
// Tells decode that `text` (a stored text that was replaced) will not be read again: its value
// and its buffer need not be kept for it.
void forget(const QString &text);

[[nodiscard]] QString encode(const QJsonObject &object);
[[nodiscard]] QString encode(const QJsonArray &array);

// Removes, one after another, every key that begins with the prefix. A failed removal stops
// the clear and reaches the caller.
void removeKeysWithPrefix(platform::PreferencesPlugin &preferences, const QString &prefix);

// A stored list of the learner's own work (queued submissions, attempts, pending changes) keeps
// the items it can read. What it cannot read is set aside before the next write of the entry,
// so that no write destroys it: under asideKey(entry), as a list of texts, each in the entry's
// own shape holding only the parts that could not be read (or the whole text when none could).
[[nodiscard]] QString asideKey(const QString &key);
// Where a store notes how many of the texts set aside from `key` the learner was told of.
[[nodiscard]] QString toldKey(const QString &key);
// Adds `damaged` to the texts set aside for `key` (a text already there is not added again)
// and says so in a warning. Preference errors reach the caller, so the entry is then left as
// it was.
void setAside(platform::PreferencesPlugin &preferences, const QString &key, const QString &damaged);
// Sets `damaged` aside when there is something.
void setAside(platform::PreferencesPlugin &preferences, const QString &key, const std::optional<QString> &damaged);
// The value under `key` when it is of another kind than text (a number, a list, ...), as text to
// set aside; nullopt when there is none or it is text.
[[nodiscard]] std::optional<QString> foreignText(const platform::PreferencesPlugin &preferences, const QString &key);
// Removes the entry and what was set aside from it.
void removeWithAside(platform::PreferencesPlugin &preferences, const QString &key);

} // namespace store_json

} // namespace vesk
