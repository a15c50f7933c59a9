#include "features/speaking_peer/data/local/speaking_peer_host_token_storage.h"

#include "core/storage/ov_secure_storage.h"

namespace vesk {

QCoro::Task<void> SpeakingPeerHostTokenStorageImpl::save(QString roomId, QString hostToken)
{
    co_await m_storage.setSpeakingPeerHostToken(std::move(roomId), std::move(hostToken));
}

QCoro::Task<std::optional<QString>> SpeakingPeerHostTokenStorageImpl::read(QString roomId)
{
    co_return co_await m_storage.getSpeakingPeerHostToken(std::move(roomId));
}

QCoro::Task<void> SpeakingPeerHostTokenStorageImpl::clear(QString roomId)
{
    co_await m_storage.clearSpeakingPeerHostToken(std::move(roomId));
}

} // namespace vesk
