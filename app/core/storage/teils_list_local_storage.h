#pragma once

#include "core/storage/local_store_support.h"
#include "core/storage/ordered_json_object.h"
#include "vesk/platform/preferences.h"

#include <QJsonArray>
#include <QList>
#include <QString>

#include <exception>
#include <optional>

namespace vesk {

// A module's list of Teile under one preference key, as the JSON array of the records'
// own form, each with its members in the order of `layout`. Reads never throw; preference
// errors on write reach the caller.
template <typename T> class TeilsListLocalStorage {
public:
    TeilsListLocalStorage(QString key, platform::PreferencesPlugin *preferences, const ordered_json::Layout &layout)
        : m_key(std::move(key))
        , m_preferences(preferences)
        , m_layout(&layout)
    {
    }

    // The stored list; nothing when none is stored or when any part of it cannot be read
    // (not an array, an element that is not an object, a record that refuses its object).
    // "[]" reads as an empty list.
    [[nodiscard]] std::optional<QList<T>> readTypes() const
    {
        const auto value = store_json::decode(m_preferences.get().getString(m_key));
        if (!value || !value->isArray())
            return std::nullopt;
        QList<T> types;
        try {
            const QJsonArray array = value->toArray();
            for (const auto &element : array) {
                if (!element.isObject())
                    return std::nullopt;
                types.append(T::fromJson(element.toObject()));
            }
        } catch (const std::exception &) {
            return std::nullopt;
        }
        return types;
    }

    void saveTypes(const QList<T> &types)
    {
        QJsonArray array;
        for (const auto &type : types)
            array.append(type.toJson());
        m_preferences.get().setString(m_key, QString::fromUtf8(ordered_json::valueText(array, *m_layout)));
    }

    void clearTypes() { m_preferences.get().remove(m_key); }

private:
    QString m_key;
    StorePreferences m_preferences;
    const ordered_json::Layout *m_layout;
};

} // namespace vesk
