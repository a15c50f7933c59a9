#include "features/modelltests/data/local/modelltests_local_storage.h"

#include "vesk/platform/preferences.h"

#include <exception>

namespace vesk {

ModelltestsLocalStorage::ModelltestsLocalStorage(platform::PreferencesPlugin *preferences)
    : m_preferences(preferences)
{
}

std::optional<ModelltestOfTheWeek> ModelltestsLocalStorage::readOfTheWeek() const
{
    const auto value = store_json::decode(m_preferences.get().getString(storageKey));
    if (!value || !value->isObject())
        return std::nullopt;
    try {
        return ModelltestOfTheWeek::fromJson(value->toObject());
    } catch (const std::exception &) {
        return std::nullopt;
    }
}

void ModelltestsLocalStorage::saveOfTheWeek(const QJsonObject &response)
{
    m_preferences.get().setString(storageKey, store_json::encode(response));
}

void ModelltestsLocalStorage::clearOfTheWeek()
{
    m_preferences.get().remove(storageKey);
}

} // namespace vesk
