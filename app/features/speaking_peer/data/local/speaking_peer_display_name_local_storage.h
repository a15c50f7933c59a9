#pragma once

#include "core/storage/local_store_support.h"

#include <QString>

#include <optional>

namespace vesk {

// The name a learner without an account gives in peer rooms ("speaking_peer_display_name"). It
// belongs to the device, not to an account: the logout wipe keeps it.
class SpeakingPeerDisplayNameStorage {
public:
    virtual ~SpeakingPeerDisplayNameStorage() = default;
    // The stored name, trimmed; nothing when missing, blank or unreadable.
    [[nodiscard]] virtual std::optional<QString> read() const = 0;
    // Stores the trimmed name when the room rule accepts it (1 to 100 units); else does nothing.
    virtual void save(const QString &name) = 0;
};

class SpeakingPeerDisplayNameLocalStorage final : public SpeakingPeerDisplayNameStorage {
public:
    static inline const QString storageKey = QStringLiteral("speaking_peer_display_name");

    explicit SpeakingPeerDisplayNameLocalStorage(platform::PreferencesPlugin *preferences = nullptr)
        : m_preferences(preferences)
    {
    }

    [[nodiscard]] std::optional<QString> read() const override;
    void save(const QString &name) override;

private:
    StorePreferences m_preferences;
};

} // namespace vesk
