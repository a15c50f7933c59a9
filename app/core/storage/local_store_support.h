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

[[nodiscard]] QString encode(const QJsonObject &object);
[[nodiscard]] QString encode(const QJsonArray &array);

// Removes, one after another, every key that begins with the prefix. A failed removal stops
// the clear and reaches the caller.
void removeKeysWithPrefix(platform::PreferencesPlugin &preferences, const QString &prefix);

} // namespace store_json

} // namespace vesk
