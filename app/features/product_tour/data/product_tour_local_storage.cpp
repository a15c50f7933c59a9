#include "features/product_tour/data/product_tour_local_storage.h"

#include "vesk/platform/preferences.h"

namespace vesk {

ProductTourLocalStorage::ProductTourLocalStorage(platform::PreferencesPlugin *preferences)
    : m_preferences(preferences)
{
}

void ProductTourLocalStorage::ensureInitialized()
{
    platform::PreferencesPlugin &preferences = m_preferences.get();
    if (!preferences.contains(autoSeenKey))
        preferences.setBool(autoSeenKey, false);
}

bool ProductTourLocalStorage::isAutoSeen()
{
    ensureInitialized();
    return m_preferences.get().getBool(autoSeenKey).value_or(false);
}

void ProductTourLocalStorage::markAutoSeen()
{
    m_preferences.get().setBool(autoSeenKey, true);
}

} // namespace vesk
