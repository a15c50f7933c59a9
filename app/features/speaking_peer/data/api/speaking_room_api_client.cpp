/*
 * Sends the speaking-room requests and turns the JSON answers into typed responses. Each call
 * awaits the HTTP client, hands a client error to one shared mapping function and requires an
 * object body before parsing. The lookups by id and by code differ only in how their path is built
 * and then share one read.
 */
#include "features/speaking_peer/data/api/speaking_room_api_client.h"

#include "core/network/api_endpoints.h"
#include "core/network/transport/http_client.h"
#include "features/speaking_peer/domain/speaking_peer_exception.h"
#include "shared/utils/json_values.h"

#include <QUrlQuery>

#include <optional>

namespace vesk {

namespace {

// QT_TRID_NOOP only marks the id for the translation tools, so the exceptions carry a key and not
// a translated text.
const QString rateLimited = QString::fromLatin1(QT_TRID_NOOP("speakingPeerRoomRateLimited"));
const QString roomNotFound = QString::fromLatin1(QT_TRID_NOOP("speakingPeerRoomNotFound"));
const QString invalidCode = QString::fromLatin1(QT_TRID_NOOP("speakingPeerInvalidCode"));

// The two statuses this interface gives a meaning; everything else is the caller's.
[[noreturn]] void mapHttpException(const HttpClientError &error, const std::optional<QString> &notFoundKey)
{
    // An error without a response gets status 0, matches neither case and is passed on.
    const int status = error.response() ? error.response()->statusCode : 0;
    if (status == 429)
        throw SpeakingPeerException(rateLimited);
    if (status == 404 && notFoundKey)
        throw SpeakingPeerException(*notFoundKey);
    throw error;
}

QJsonObject objectBody(const HttpResponse &response)
{
    // Checked explicitly because toObject would turn an array or null into an empty object and
    // hide the wrong answer from the parser.
    if (!response.data.isObject())
        throw json::JsonError(QStringLiteral("Speaking room answer: the body is not a JSON object"));
    return response.data.toObject();
}

// Takes the endpoint builder as a parameter, so both lookups share one translation of
// InvalidPathSegment into the invalid-code key.
template <typename Build> QString roomPath(Build build, const QString &id)
{
    try {
        return build(id);
    } catch (const InvalidPathSegment &) {
        throw SpeakingPeerException(invalidCode);
    }
}

} // namespace

QCoro::Task<SpeakingRoomCreateResponse> SpeakingRoomApiClient::createRoom()
{
    // Declared outside the try block because the answer is read after it. The handler always
    // throws, so the dereference below never meets an empty optional.
    std::optional<HttpResponse> response;
    try {
        RequestOptions request;
        request.method = "POST";
        request.path = ApiEndpoints::speakingRooms;
        request.query.addQueryItem(QStringLiteral("level"), QStringLiteral("B1"));
        response = co_await m_client->fetch(std::move(request));
    } catch (const HttpClientError &error) {
        // No key is given for a missing room, so a 404 on creation stays a client error.
        mapHttpException(error, std::nullopt);
    }
    co_return SpeakingRoomCreateResponse::fromJson(objectBody(*response));
}

QCoro::Task<SpeakingRoomStatusResponse> SpeakingRoomApiClient::getRoomStatus(QString roomId)
{
    co_return co_await readStatus(roomPath(&ApiEndpoints::speakingRoom, roomId));
}

QCoro::Task<SpeakingRoomStatusResponse> SpeakingRoomApiClient::getRoomByCode(QString code)
{
    co_return co_await readStatus(roomPath(&ApiEndpoints::speakingRoomByCode, code));
}

QCoro::Task<SpeakingRoomStatusResponse> SpeakingRoomApiClient::readStatus(QString path)
{
    std::optional<HttpResponse> response;
    try {
        response = co_await m_client->get(path);
    } catch (const HttpClientError &error) {
        mapHttpException(error, roomNotFound);
    }
    co_return SpeakingRoomStatusResponse::fromJson(objectBody(*response));
}

QCoro::Task<SpeakingRoomIceServersResponse> SpeakingRoomApiClient::getIceServers()
{
    std::optional<HttpResponse> response;
    try {
        response = co_await m_client->get(ApiEndpoints::speakingRoomsIceServers);
    } catch (const HttpClientError &error) {
        mapHttpException(error, std::nullopt);
    }
    co_return SpeakingRoomIceServersResponse::fromJson(objectBody(*response));
}

} // namespace vesk
