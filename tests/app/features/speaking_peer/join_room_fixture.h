#pragma once

// The two sides of joining a room on a stand-in of the test's own (the lobby pairs any two learners
// of one server, and a join page without a room searches): the learner's room services as the app
// wires them (real REST, real socket.io, stores on fakes), and a host's open room, created under a
// scope of its own and held by the stand-in's scripted participant.

#include "core/providers/secure_storage_provider.h"
#include "core/storage/ov_secure_storage.h"
#include "features/auth/domain/auth_providers.h"
#include "features/speaking_peer/data/api/speaking_room_api_client.h"
#include "features/speaking_peer/data/local/speaking_peer_host_token_storage.h"
#include "features/speaking_peer/data/socket/speaking_room_socket_client.h"
#include "features/speaking_peer/data/socket/speaking_room_socket_transport.h"
#include "features/speaking_peer/data/speaking_peer_repository_impl.h"
#include "features/speaking_peer/domain/speaking_peer_providers.h"
#include "features/speaking_peer/services/speaking_peer_host_socket_service.h"
#include "features/speaking_peer/services/speaking_peer_session_service.h"

#include "../standin_api.h"
#include "app/core/realtime/standin_process.h"
#include "peer_call_doubles.h"
#include "room_guest_process.h"
#include "support/await_task.h"
#include "support/fake_preferences.h"
#include "support/fake_secure_store.h"

#include <QJsonArray>
#include <QRandomGenerator>
#include <QUuid>

#include <memory>
#include <vector>

namespace vesk::test {

// The test's own stand-in, on the loopback address.
inline std::unique_ptr<StandinProcess> startJoinStandin()
{
    return std::make_unique<StandinProcess>(QMap<QString, QString>{});
}

inline QString joinTestScope(const StandinApi &api, const QString &name)
{
    return api.rootUrl() + QStringLiteral("/__scope/") + name + QLatin1Char('-')
        + QUuid::createUuid().toString(QUuid::Id128).left(12);
}

// A name the lobby accepts (letters only) and no other test uses.
inline QString uniqueLobbyName(const QString &first)
{
    QString last;
    for (int i = 0; i < 8; ++i)
        last += QChar(u'a' + QRandomGenerator::global()->bounded(26));
    last[0] = last[0].toUpper();
    return first + QLatin1Char(' ') + last;
}

// Everything the stand-in's sockets sent, of one event name.
inline QJsonArray standinSocketEvents(const StandinApi &api, const QString &event)
{
    HttpClient plain(HttpClientOptions{});
    RequestOptions request;
    // Only that event's entries: the shared server's whole log is large.
    request.path = api.rootUrl() + QStringLiteral("/__control/rooms/events?event=") + event;
    return awaitTask(plain.fetch(request)).data.toArray();
}

// The learner's side: signed in (or not: `accessToken` may be emptied and set again), the room
// services over the stand-in, and the overrides that put them in an app container.
struct JoinLearner {
    JoinLearner(const QString &root, const QString &scope)
        : api(root, scope, std::chrono::seconds(5))
    {
        api.signIn();
        *accessToken = api.keychain().value(OvSecureStorage::authTokenKey).value_or(QString());
        roomApi = std::make_shared<SpeakingRoomApiClient>(api.client());
        tokens = std::make_shared<SpeakingPeerHostTokenStorageImpl>(storage, &preferences);
        repository = std::make_shared<SpeakingPeerRepositoryImpl>(roomApi, tokens, &preferences);
        sessions = std::make_shared<SpeakingPeerSessionService>(repository);
        socket = std::make_shared<SpeakingRoomSocketClient>(
            std::make_unique<IoSpeakingRoomSocketTransport>(api.rootUrl()));
        names->name = uniqueLobbyName(QStringLiteral("Lena"));
    }
    ~JoinLearner() { socket->dispose(); }

    [[nodiscard]] std::vector<Override> overrides()
    {
        const std::shared_ptr<std::optional<QString>> token = accessToken;
        return {override(speakingPeerSocketClientProvider, std::shared_ptr<SpeakingPeerSocketClient>(socket)),
            override(
                speakingPeerHostSocketServiceProvider, std::make_shared<SpeakingPeerHostSocketService>(socket, tokens)),
            override(speakingPeerSessionServiceProvider, sessions),
            override(speakingPeerAuthTokenResolverProvider,
                SpeakingPeerAuthTokenResolver([token]() -> QCoro::Task<std::optional<QString>> {
                    co_return token->has_value() && !(*token)->isEmpty() ? *token : std::optional<QString>();
                })),
            override(speakingPeerDisplayNameStorageProvider, std::shared_ptr<SpeakingPeerDisplayNameStorage>(names)),
            override(userFromSecureStorageProvider, user),
            override(ovSecureStorageProvider, std::shared_ptr<OvSecureStorage>(&storage, [](OvSecureStorage *) {}))};
    }

    [[nodiscard]] std::optional<QString> storedHostToken(const QString &roomId)
    {
        return keychain.value(OvSecureStorage::speakingPeerHostTokenPrefix + roomId);
    }
    // How many "find-partner" the stand-in got with this learner's name.
    [[nodiscard]] int partnerSearches()
    {
        int count = 0;
        for (const QJsonValue &entry : standinSocketEvents(api, QStringLiteral("find-partner")))
            if (entry.toObject().value(QStringLiteral("payload")).toObject().value(QStringLiteral("displayName"))
                == *names->name)
                ++count;
        return count;
    }

    StandinApi api;
    std::shared_ptr<std::optional<QString>> accessToken = std::make_shared<std::optional<QString>>();
    // The stored user record the peer pages read; none unless a test gives one.
    std::optional<UserModel> user;
    FakePreferences preferences;
    FakeSecureStore keychain;
    FakePreferences credentialPreferences;
    OvSecureStorage storage{keychain, credentialPreferences};
    std::shared_ptr<FakeDisplayNames> names = std::make_shared<FakeDisplayNames>();
    std::shared_ptr<SpeakingRoomApiClient> roomApi;
    std::shared_ptr<SpeakingPeerHostTokenStorageImpl> tokens;
    std::shared_ptr<SpeakingPeerRepositoryImpl> repository;
    std::shared_ptr<SpeakingPeerSessionService> sessions;
    std::shared_ptr<SpeakingRoomSocketClient> socket;
};

// Another learner's open room: created over REST under a scope of its own and, unless told
// otherwise, held by the stand-in's scripted participant as host (with the room's host token).
struct StandinRoomHost {
    StandinRoomHost(const QString &root, const QString &scope)
        : api(root, scope, std::chrono::seconds(5))
    {
        api.signIn();
        roomApi = std::make_shared<SpeakingRoomApiClient>(api.client());
    }

    // The new room's id; false from `hostIsIn` when the host could not join.
    QString open(bool hostJoins = true)
    {
        created = awaitTask(roomApi->createRoom());
        if (hostJoins) {
            // A scope of its own: signing in again under the creator's would end the creator's session.
            host = std::make_unique<RoomGuestProcess>(
                api.rootUrl(), joinTestScope(api, QStringLiteral("tst-join-host")));
            if (host->waitReady())
                host->emitEvent(QStringLiteral("join-room"),
                    {{"roomId", created.roomId}, {"displayName", "Gastgeberin"}, {"hostToken", created.hostToken}});
            (void)test::waitFor([this] { return status().hasHost; }, 10000);
        }
        return created.roomId;
    }
    // A guest of its own takes the room's one place.
    [[nodiscard]] bool fillWithGuest()
    {
        guest = std::make_unique<RoomGuestProcess>(api.rootUrl(), joinTestScope(api, QStringLiteral("tst-join-other")));
        if (!guest->waitReady())
            return false;
        guest->emitEvent(QStringLiteral("join-room"), {{"roomId", created.roomId}, {"displayName", "Jonas"}});
        return test::waitFor([this] { return status().hasGuest; }, 10000);
    }
    [[nodiscard]] SpeakingRoomStatusResponse status() { return awaitTask(roomApi->getRoomStatus(created.roomId)); }

    StandinApi api;
    std::shared_ptr<SpeakingRoomApiClient> roomApi;
    SpeakingRoomCreateResponse created;
    std::unique_ptr<RoomGuestProcess> host;
    std::unique_ptr<RoomGuestProcess> guest;
};

} // namespace vesk::test
