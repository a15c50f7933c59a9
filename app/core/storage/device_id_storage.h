#pragma once

#include <QString>

#include <functional>

namespace vesk::platform {
class PreferencesPlugin;
}

namespace vesk {

// The installation's stable random id, sent with sign-in, e-mail verification and password
// reset. Never rotated; the logout wipe keeps it.
class DeviceIdStorage {
public:
    static inline const QString preferenceKey = QStringLiteral("vesk_device_id");

    using RandomByte = std::function<quint8()>;

    // The stored id, or a new one: 16 bytes of the system's secure random source as 32
    // lowercase hexadecimal digits, stored before it is returned. Preferences are synchronous,
    // so this is too. Throws the preferences store's error.
    [[nodiscard]] static QString getOrCreate();
    [[nodiscard]] static QString getOrCreate(
        platform::PreferencesPlugin &preferences, const RandomByte &randomByte = secureRandomByte);

    [[nodiscard]] static quint8 secureRandomByte();
};

} // namespace vesk
