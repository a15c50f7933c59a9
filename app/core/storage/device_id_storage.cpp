#include "core/storage/device_id_storage.h"

#include "core/plugins/plugin_access.h"
#include "vesk/platform/preferences.h"

#include <QRandomGenerator>

namespace vesk {

QString DeviceIdStorage::getOrCreate()
{
    return getOrCreate(sharedPreferences());
}

QString DeviceIdStorage::getOrCreate(platform::PreferencesPlugin &preferences, const RandomByte &randomByte)
{
    if (auto stored = preferences.getString(preferenceKey); stored && !stored->isEmpty())
        return *stored;
    QString id;
    id.reserve(32);
    for (int i = 0; i < 16; ++i)
        id += QStringLiteral("%1").arg(static_cast<uint>(randomByte()), 2, 16, QLatin1Char('0'));
    preferences.setString(preferenceKey, id);
    return id;
}

quint8 DeviceIdStorage::secureRandomByte()
{
    return static_cast<quint8>(QRandomGenerator::system()->bounded(256u));
}

} // namespace vesk
