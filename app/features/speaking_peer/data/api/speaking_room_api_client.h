#pragma once

#include "features/speaking_peer/data/api/speaking_room_models.h"

#include <QCoroTask>
#include <QString>

namespace vesk {

class HttpClient;

// The room REST interface over the app's API client (base URL, bearer, error handling). A 429
// on any call ends in SpeakingPeerException speakingPeerRoomRateLimited; a 404 on the two status
// reads in speakingPeerRoomNotFound; every other failure passes as the client threw it. An id or
// code that cannot be one path segment (empty, "." or "..") is refused with
// speakingPeerInvalidCode before any request.
class SpeakingRoomApiClient {
public:
    explicit SpeakingRoomApiClient(HttpClient &client)
        : m_client(&client)
    {
    }
    virtual ~SpeakingRoomApiClient() = default;

    [[nodiscard]] virtual QCoro::Task<SpeakingRoomCreateResponse> createRoom();
    [[nodiscard]] virtual QCoro::Task<SpeakingRoomStatusResponse> getRoomStatus(QString roomId);
    [[nodiscard]] virtual QCoro::Task<SpeakingRoomStatusResponse> getRoomByCode(QString code);
    [[nodiscard]] virtual QCoro::Task<SpeakingRoomIceServersResponse> getIceServers();

protected:
    // For test doubles that answer without a client.
    SpeakingRoomApiClient() = default;

private:
    // A status read of a room path; its 404 means no such room.
    [[nodiscard]] QCoro::Task<SpeakingRoomStatusResponse> readStatus(QString path);

    HttpClient *m_client = nullptr;
};

} // namespace vesk
