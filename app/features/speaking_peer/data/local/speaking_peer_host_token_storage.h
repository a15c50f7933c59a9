#pragma once

#include "core/storage/local_store_support.h"

#include <QCoroTask>
#include <QString>
#include <QStringList>

#include <optional>

namespace vesk {

class OvSecureStorage;

// The host token of each room the learner hosts, kept in the credential store only.
class SpeakingPeerHostTokenStorage {
public:
    virtual ~SpeakingPeerHostTokenStorage() = default;

    [[nodiscard]] virtual QCoro::Task<void> save(QString roomId, QString hostToken) = 0;
    [[nodiscard]] virtual QCoro::Task<std::optional<QString>> read(QString roomId) = 0;
    [[nodiscard]] virtual QCoro::Task<void> clear(QString roomId) = 0;
};

// Over the learner's credential store: "speaking_peer_host_token_" + room id. The rooms whose
// token was saved are listed in a preference entry (room ids only, never a token), so that
// clearAll can delete every token the learner left, a lobby room's included.
class SpeakingPeerHostTokenStorageImpl final : public SpeakingPeerHostTokenStorage {
public:
    static inline const QString indexKey = QStringLiteral("speaking_peer_host_token_index_v1");

    explicit SpeakingPeerHostTokenStorageImpl(
        OvSecureStorage &storage, platform::PreferencesPlugin *preferences = nullptr)
        : m_storage(storage)
        , m_preferences(preferences)
    {
    }

    [[nodiscard]] QCoro::Task<void> save(QString roomId, QString hostToken) override;
    [[nodiscard]] QCoro::Task<std::optional<QString>> read(QString roomId) override;
    // Deletes the token; the room leaves the list once it is gone.
    [[nodiscard]] QCoro::Task<void> clear(QString roomId) override;
    // Deletes every listed token. Rooms whose token could not be deleted stay listed for the
    // next time; the first such failure reaches the caller after all were tried.
    [[nodiscard]] QCoro::Task<void> clearAll();

    [[nodiscard]] QStringList listedRooms() const;

private:
    void setListed(const QString &roomId, bool listed);

    OvSecureStorage &m_storage;
    StorePreferences m_preferences;
};

} // namespace vesk
