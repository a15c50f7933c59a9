#pragma once

#include <QCoroTask>
#include <QString>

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

// Over the learner's credential store: "speaking_peer_host_token_" + room id.
class SpeakingPeerHostTokenStorageImpl final : public SpeakingPeerHostTokenStorage {
public:
    explicit SpeakingPeerHostTokenStorageImpl(OvSecureStorage &storage)
        : m_storage(storage)
    {
    }

    [[nodiscard]] QCoro::Task<void> save(QString roomId, QString hostToken) override;
    [[nodiscard]] QCoro::Task<std::optional<QString>> read(QString roomId) override;
    [[nodiscard]] QCoro::Task<void> clear(QString roomId) override;

private:
    OvSecureStorage &m_storage;
};

} // namespace vesk
