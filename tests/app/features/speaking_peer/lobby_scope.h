#pragma once

#include "core/network/transport/http_client.h"

#include "support/await_task.h"
#include "support/machine_time.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>
#include <QUuid>

#include <algorithm>

namespace vesk::test {

// The sample learner signed in under a new scope of a stand-in of the test's own (the lobby
// pairs any two learners of one server, so lobby tests never use the shared one).
struct LobbyScope {
    QString base;
    QString accessToken;
    QString refreshToken;
};

inline LobbyScope signInLobbyScope(const QString &root, const QString &name)
{
    LobbyScope scope;
    scope.base = root + QStringLiteral("/__scope/") + name + QLatin1Char('-')
        + QUuid::createUuid().toString(QUuid::Id128).left(10);
    HttpClientOptions plain;
    plain.baseUrl = scope.base;
    plain.headers = {{"Content-Type", "application/json"}, {"Accept", "application/json"}};
    HttpClient client(plain);
    const QJsonObject body{
        {"email", "mira.hoffmann@example.com"}, {"password", "Lernen-B1-2024"}, {"deviceId", "device-" + name}};
    const QJsonObject tokens = awaitTask(client.post(QStringLiteral("/api/auth/login"), body)).data.toObject();
    scope.accessToken = tokens.value(QStringLiteral("accessToken")).toString();
    scope.refreshToken = tokens.value(QStringLiteral("refreshToken")).toString();
    return scope;
}

// What the server's sockets sent, as "<event> <payload as compact JSON>", in order.
template <typename Server> QStringList sentRoomEvents(Server &server)
{
    QStringList sent;
    for (const QJsonValue &entry : server.request("GET", QStringLiteral("/__control/rooms/events")).toArray()) {
        const QJsonObject event = entry.toObject();
        sent << event.value(QStringLiteral("event")).toString() + QLatin1Char(' ')
                + QString::fromUtf8(
                    QJsonDocument(event.value(QStringLiteral("payload")).toObject()).toJson(QJsonDocument::Compact));
    }
    return sent;
}

// How many of `sent` (sentRoomEvents) begin with `prefix` ("cancel-search", "find-partner {...").
inline int countOf(const QStringList &sent, const QString &prefix)
{
    return int(std::count_if(sent.begin(), sent.end(), [&](const QString &line) { return line.startsWith(prefix); }));
}

// Forgets the server's rooms, lobby and event log once the room sockets of earlier cases have
// closed: a socket still closing sends "cancel-search" as it goes, which would count in the next
// case's log. False when some socket stayed open for 10 s times the machine's factor (the reset
// happens all the same).
template <typename Server> bool resetRooms(Server &server)
{
    const bool closed = test::waitFor(
        [&server] {
            return server.request("GET", QStringLiteral("/__control/sockets?namespace=/speaking-room"))
                .toArray()
                .isEmpty();
        },
        10000);
    server.request("POST", QStringLiteral("/__control/rooms/reset"));
    return closed;
}

} // namespace vesk::test
