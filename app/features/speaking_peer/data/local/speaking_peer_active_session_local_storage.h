#pragma once

#include "core/storage/local_store_support.h"
#include "features/speaking_peer/domain/entities/speaking_peer_active_session_record.h"

#include <QCoroTask>
#include <QDateTime>
#include <QString>

#include <memory>
#include <optional>

namespace vesk {

class SpeakingPeerHostTokenStorage;

// The room the learner hosts, so that a restart can bring it back. Clearing it also deletes
// that room's host token. Only what the session wipe needs exists so far.
class SpeakingPeerActiveHostSessionLocalStorage {
public:
    static inline const QString storageKey = QStringLiteral("speaking_peer_active_host_session");

    SpeakingPeerActiveHostSessionLocalStorage(
        platform::PreferencesPlugin *preferences, std::shared_ptr<SpeakingPeerHostTokenStorage> hostTokens);

    void save(const QString &roomId, const QDateTime &expiresAt);
    // Nothing when none is stored or the record cannot be read (the entry stays as it is).
    [[nodiscard]] std::optional<SpeakingPeerActiveHostSessionRecord> read() const;
    // Deletes the stored room's host token (a failure there is ignored), then the record.
    [[nodiscard]] QCoro::Task<void> clear();

private:
    StorePreferences m_preferences;
    std::shared_ptr<SpeakingPeerHostTokenStorage> m_hostTokens;
};

// The room the learner visits as guest.
class SpeakingPeerActiveGuestSessionLocalStorage {
public:
    static inline const QString storageKey = QStringLiteral("speaking_peer_active_guest_session");

    explicit SpeakingPeerActiveGuestSessionLocalStorage(platform::PreferencesPlugin *preferences = nullptr);

    void save(const QString &roomId, const QDateTime &expiresAt);
    [[nodiscard]] std::optional<SpeakingPeerActiveGuestSessionRecord> read() const;
    void clear();

private:
    StorePreferences m_preferences;
};

} // namespace vesk
