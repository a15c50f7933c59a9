// The rooms kept on the device: creating and joining through the repository, the resume rules
// of hosted and visited rooms on a manual clock over a scripted room API, the host tokens and
// their list, the display name, the room answers read strictly, and the room API's refusal of ids
// that are no path segment.

#include "core/network/transport/http_client.h"
#include "core/storage/ov_secure_storage.h"
#include "features/speaking_peer/data/api/speaking_room_api_client.h"
#include "features/speaking_peer/data/local/speaking_peer_active_session_local_storage.h"
#include "features/speaking_peer/data/local/speaking_peer_display_name_local_storage.h"
#include "features/speaking_peer/data/local/speaking_peer_host_token_storage.h"
#include "features/speaking_peer/data/speaking_peer_repository_impl.h"
#include "features/speaking_peer/domain/speaking_peer_exception.h"
#include "features/speaking_peer/services/speaking_peer_session_service.h"

#include "../json_test_support.h"
#include "support/await_task.h"
#include "support/fake_preferences.h"
#include "support/fake_secure_store.h"
#include "support/manual_clock.h"

#include <QtTest>

using namespace vesk;
using vesk::test::awaitTask;

namespace {

const QString roomA = QStringLiteral("2f0c2f55-0a4e-4f3e-9a53-1b2c3d4e5f60");
const QString roomB = QStringLiteral("9d3e1f00-1111-4abc-8def-0123456789ab");
const QString hostKey = QStringLiteral("speaking_peer_active_host_session");
const QString guestKey = QStringLiteral("speaking_peer_active_guest_session");
const QString tokenPrefix = QStringLiteral("speaking_peer_host_token_");

QDateTime at(const char *iso)
{
    return QDateTime::fromString(QString::fromLatin1(iso), Qt::ISODate);
}

// The room API as scripted by the test: one answer for every status read, counted.
class ScriptedRoomApi final : public SpeakingRoomApiClient {
public:
    QString answer = QStringLiteral("valid"); // valid, expired, noHost, offline, notFound, full
    SpeakingRoomStatusResponse status{
        std::nullopt, SpeakingRoomLifecycleStatus::waiting, true, false, at("2024-01-01T09:00:00Z")};
    SpeakingRoomCreateResponse created{
        roomA, QStringLiteral("host-secret"), at("2024-01-01T09:00:00Z"), QStringLiteral(" ab12cd ")};
    QStringList calls;

    QCoro::Task<SpeakingRoomCreateResponse> createRoom() override
    {
        calls << QStringLiteral("create");
        // A copy: QCoro's co_return of a non-const lvalue moves from it.
        co_return SpeakingRoomCreateResponse(created);
    }
    QCoro::Task<SpeakingRoomStatusResponse> getRoomStatus(QString roomId) override
    {
        calls << QStringLiteral("status ") + roomId;
        co_return answerFor();
    }
    QCoro::Task<SpeakingRoomStatusResponse> getRoomByCode(QString code) override
    {
        calls << QStringLiteral("code ") + code;
        co_return answerFor();
    }
    QCoro::Task<SpeakingRoomIceServersResponse> getIceServers() override { co_return {}; }

private:
    SpeakingRoomStatusResponse answerFor() const
    {
        if (answer == QLatin1String("offline"))
            throw HttpClientError(HttpErrorKind::connectionError, RequestOptions{}, QStringLiteral("refused"));
        if (answer == QLatin1String("notFound"))
            throw SpeakingPeerException(QStringLiteral("speakingPeerRoomNotFound"));
        SpeakingRoomStatusResponse response = status;
        if (answer == QLatin1String("expired"))
            response.expiresAt = at("2024-01-01T08:00:00Z");
        if (answer == QLatin1String("noHost"))
            response.hasHost = false;
        if (answer == QLatin1String("full")) {
            response.hasGuest = true;
            response.status = SpeakingRoomLifecycleStatus::active;
        }
        return response;
    }
};

QString record(const QString &roomId, const char *expiresAt)
{
    return QStringLiteral("{\"roomId\":\"%1\",\"expiresAt\":\"%2\"}").arg(roomId, QString::fromLatin1(expiresAt));
}

} // namespace

class TestSpeakingPeerSessions : public QObject {
    Q_OBJECT

private:
    test::FakePreferences m_preferences;
    test::FakeSecureStore m_keychain;
    test::FakePreferences m_credentialPreferences;
    std::unique_ptr<OvSecureStorage> m_storage;
    std::shared_ptr<ScriptedRoomApi> m_api;
    std::shared_ptr<SpeakingPeerHostTokenStorageImpl> m_tokens;
    std::shared_ptr<SpeakingPeerRepositoryImpl> m_repository;
    ManualClock m_clock; // 2024-01-01 08:00 UTC
    std::unique_ptr<SpeakingPeerSessionService> m_service;

    template <typename T> QString failureKey(QCoro::Task<T> task)
    {
        try {
            awaitTask(std::move(task));
        } catch (const SpeakingPeerException &error) {
            return error.key();
        }
        return QStringLiteral("<none>");
    }

private Q_SLOTS:
    void init()
    {
        for (const QString &key : m_preferences.keys())
            m_preferences.remove(key);
        for (const QString &key : m_keychain.keys())
            awaitTask(m_keychain.remove(key));
        m_keychain.clearFailures();
        m_storage = std::make_unique<OvSecureStorage>(m_keychain, m_credentialPreferences);
        m_api = std::make_shared<ScriptedRoomApi>();
        m_tokens = std::make_shared<SpeakingPeerHostTokenStorageImpl>(*m_storage, &m_preferences);
        m_repository = std::make_shared<SpeakingPeerRepositoryImpl>(m_api, m_tokens, &m_preferences);
        m_service = std::make_unique<SpeakingPeerSessionService>(m_repository, &m_clock);
    }

    void creatingStoresTheTokenAndTheHostedRoom()
    {
        const SpeakingPeerSession session = awaitTask(m_service->createSession());
        QCOMPARE(session,
            (SpeakingPeerSession{roomA, "AB12CD", 0, SpeakingPeerSessionStatus::waiting, at("2024-01-01T09:00:00Z")}));
        QCOMPARE(m_keychain.value(tokenPrefix + roomA), QStringLiteral("host-secret"));
        QCOMPARE(m_tokens->listedRooms(), QStringList{roomA});
        QCOMPARE(m_preferences.getString(hostKey).value_or(QString()), record(roomA, "2024-01-01T09:00:00.000Z"));
        // Without a short code (or a blank one), the room id is the code.
        m_api->created.shortCode = QStringLiteral("  ");
        const SpeakingPeerSession withoutCode = awaitTask(m_service->createSession());
        QCOMPARE(withoutCode.code, roomA);
    }

    void joining_data()
    {
        QTest::addColumn<QString>("input");
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QString>("call");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("failure"); // empty: joined
        QTest::newRow("upper-case id with blanks") << " " + roomA.toUpper() + " "
                                                   << "valid"
                                                   << "status " + roomA << roomA << "";
        QTest::newRow("short code with blanks") << " ab12cd "
                                                << "valid"
                                                << "code AB12CD"
                                                << "AB12CD"
                                                << "";
        QTest::newRow("nothing entered") << "  "
                                         << "valid"
                                         << ""
                                         << ""
                                         << "speakingPeerInvalidCode";
        QTest::newRow("host not there") << roomA << "noHost"
                                        << "status " + roomA << ""
                                        << "speakingPeerHostNotPresent";
        QTest::newRow("a guest in an active room") << roomA << "full"
                                                   << "status " + roomA << ""
                                                   << "speakingPeerRoomFull";
        QTest::newRow("unknown room") << roomA << "notFound"
                                      << "status " + roomA << ""
                                      << "speakingPeerRoomNotFound";
    }
    void joining()
    {
        QFETCH(QString, input);
        QFETCH(QString, answer);
        QFETCH(QString, call);
        QFETCH(QString, code);
        QFETCH(QString, failure);
        m_api->answer = answer;
        // A code lookup names the room.
        m_api->status.roomId
            = input.contains(u'-') ? std::nullopt : std::optional<QString>(QStringLiteral(" %1 ").arg(roomB));
        if (failure.isEmpty()) {
            const SpeakingPeerSession session = awaitTask(m_service->joinSession(input));
            const QString room = input.contains(u'-') ? roomA : roomB;
            QCOMPARE(session,
                (SpeakingPeerSession{room, code, 0, SpeakingPeerSessionStatus::waiting, at("2024-01-01T09:00:00Z")}));
            QCOMPARE(m_preferences.getString(guestKey).value_or(QString()), record(room, "2024-01-01T09:00:00.000Z"));
        } else {
            QCOMPARE(failureKey(m_service->joinSession(input)), failure);
            QVERIFY(!m_preferences.contains(guestKey));
        }
        QCOMPARE(m_api->calls, call.isEmpty() ? QStringList() : QStringList{call});
    }

    void joiningAWaitingRoomWithItsGuestSlotHeld()
    {
        m_api->status.hasGuest = true;
        QCOMPARE(awaitTask(m_service->joinSession(roomA)).status, SpeakingPeerSessionStatus::waiting);
        m_api->status = {std::nullopt, SpeakingRoomLifecycleStatus::active, true, false, at("2024-01-01T09:00:00Z")};
        QCOMPARE(awaitTask(m_service->joinSession(roomA)).status, SpeakingPeerSessionStatus::connected);
        // A code whose answer names no room.
        m_api->status.roomId = QStringLiteral("  ");
        QCOMPARE(
            failureKey(m_service->joinSession(QStringLiteral("ZZ99"))), QStringLiteral("speakingPeerRoomNotFound"));
    }

    void leavingForgetsTheRoom()
    {
        (void)awaitTask(m_service->createSession());
        m_preferences.setString(guestKey, record(roomB, "2024-01-01T09:00:00Z"));
        const SpeakingPeerSession left = awaitTask(m_service->leaveSession(roomA));
        QCOMPARE(left, (SpeakingPeerSession{roomA, roomA, 0, SpeakingPeerSessionStatus::ended, std::nullopt}));
        QVERIFY(!m_keychain.contains(tokenPrefix + roomA));
        QVERIFY(!m_preferences.contains(hostKey));
        QVERIFY(!m_preferences.contains(guestKey));
        QVERIFY(m_tokens->listedRooms().isEmpty());
    }

    void resumingAsHost_data()
    {
        QTest::addColumn<QString>("stored"); // empty: none
        QTest::addColumn<QString>("answer");
        QTest::addColumn<bool>("resumed");
        QTest::addColumn<QString>("expiresAt");
        QTest::addColumn<bool>("hasGuest");
        QTest::addColumn<bool>("kept");
        QTest::addColumn<int>("requests");
        const QString valid = record(roomA, "2024-01-01T08:30:00Z");
        QTest::newRow("none stored") << ""
                                     << "valid" << false << "" << false << false << 0;
        QTest::newRow("expired on the device")
            << record(roomA, "2024-01-01T08:00:00Z") << "valid" << false << "" << false << false << 0;
        QTest::newRow("the server's expiry")
            << valid << "valid" << true << "2024-01-01T09:00:00Z" << false << true << 1;
        QTest::newRow("a guest present") << valid << "full" << true << "2024-01-01T09:00:00Z" << true << true << 1;
        QTest::newRow("expired by the server") << valid << "expired" << false << "" << false << false << 1;
        QTest::newRow("offline") << valid << "offline" << true << "2024-01-01T08:30:00Z" << false << true << 1;
        QTest::newRow("unknown to the server")
            << valid << "notFound" << true << "2024-01-01T08:30:00Z" << false << true << 1;
        QTest::newRow("damaged: not JSON") << "{roomId"
                                           << "valid" << false << "" << false << true << 0;
        QTest::newRow("damaged: no expiry") << "{\"roomId\":\"" + roomA + "\"}"
                                            << "valid" << false << "" << false << true << 0;
    }
    void resumingAsHost()
    {
        QFETCH(QString, stored);
        QFETCH(QString, answer);
        QFETCH(bool, resumed);
        QFETCH(QString, expiresAt);
        QFETCH(bool, hasGuest);
        QFETCH(bool, kept);
        QFETCH(int, requests);
        if (!stored.isEmpty()) {
            m_preferences.setString(hostKey, stored);
            awaitTask(m_tokens->save(roomA, QStringLiteral("host-secret")));
        }
        m_api->answer = answer;
        const auto resume = awaitTask(m_service->tryResumeActiveHostSession());
        QCOMPARE(resume.has_value(), resumed);
        if (resume) {
            QCOMPARE(*resume, (SpeakingPeerActiveHostSessionResume{roomA, roomA, at(qPrintable(expiresAt)), hasGuest}));
        }
        QCOMPARE(m_preferences.getString(hostKey).value_or(QString()), kept ? stored : QString());
        if (!stored.isEmpty()) // a forgotten hosted room takes its token along
            QCOMPARE(m_keychain.contains(tokenPrefix + roomA), kept);
        QCOMPARE(m_api->calls.size(), requests);
    }

    void resumingAsGuest_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("preferred");
        QTest::addColumn<QString>("answer");
        QTest::addColumn<bool>("resumed");
        QTest::addColumn<bool>("kept");
        QTest::addColumn<int>("requests");
        const QString valid = record(roomA, "2024-01-01T08:30:00Z");
        QTest::newRow("none stored") << ""
                                     << ""
                                     << "valid" << false << false << 0;
        QTest::newRow("another room preferred") << valid << roomB << "valid" << false << true << 0;
        QTest::newRow("this room preferred") << valid << " " + roomA.toUpper() << "valid" << true << true << 1;
        QTest::newRow("blank preference") << valid << "  "
                                          << "valid" << true << true << 1;
        QTest::newRow("expired on the device") << record(roomA, "2024-01-01T07:59:59Z") << ""
                                               << "valid" << false << false << 0;
        QTest::newRow("expired by the server") << valid << ""
                                               << "expired" << false << false << 1;
        QTest::newRow("host gone") << valid << ""
                                   << "noHost" << false << false << 1;
        QTest::newRow("no such room any more (404)") << valid << ""
                                                     << "notFound" << false << false << 1;
        QTest::newRow("a guest present") << valid << ""
                                         << "full" << true << true << 1;
        QTest::newRow("offline") << valid << ""
                                 << "offline" << true << true << 1;
        QTest::newRow("damaged") << "not json"
                                 << ""
                                 << "valid" << false << true << 0;
    }
    void resumingAsGuest()
    {
        QFETCH(QString, stored);
        QFETCH(QString, preferred);
        QFETCH(QString, answer);
        QFETCH(bool, resumed);
        QFETCH(bool, kept);
        QFETCH(int, requests);
        if (!stored.isEmpty())
            m_preferences.setString(guestKey, stored);
        m_api->answer = answer;
        const auto resume = awaitTask(
            m_service->tryResumeActiveGuestSession(preferred.isEmpty() ? std::nullopt : std::optional(preferred)));
        QCOMPARE(resume.has_value(), resumed);
        if (resume)
            QCOMPARE(*resume, (SpeakingPeerActiveGuestSessionResume{roomA, roomA}));
        QCOMPARE(m_preferences.getString(guestKey).value_or(QString()), kept ? stored : QString());
        QCOMPARE(m_api->calls.size(), requests);
    }

    void abandoningTheHostedRoomForAnother()
    {
        (void)awaitTask(m_service->createSession());
        awaitTask(m_service->abandonActiveHostSessionIfDifferentRoom(QStringLiteral(" ") + roomA.toUpper()));
        QVERIFY(m_preferences.contains(hostKey));
        awaitTask(m_service->abandonActiveHostSessionIfDifferentRoom(QStringLiteral("  ")));
        QVERIFY(m_preferences.contains(hostKey));
        awaitTask(m_service->abandonActiveHostSessionIfDifferentRoom(roomB));
        QVERIFY(!m_preferences.contains(hostKey));
        QVERIFY(!m_keychain.contains(tokenPrefix + roomA));
    }

    // Every listed token goes, a lobby room's too; one that cannot be deleted stays listed.
    void clearingEveryHostToken()
    {
        awaitTask(m_tokens->save(roomA, QStringLiteral("a")));
        awaitTask(m_tokens->save(roomB, QStringLiteral("b")));
        m_keychain.setValue(QStringLiteral("auth_token"), QStringLiteral("access"));
        m_keychain.refuseWrites(QStringLiteral("-25308"), QStringLiteral("not allowed"));
        QVERIFY_THROWS_EXCEPTION(std::exception, awaitTask(m_tokens->clearAll()));
        QCOMPARE(m_tokens->listedRooms(), (QStringList{roomA, roomB}));
        m_keychain.clearFailures();
        awaitTask(m_tokens->clearAll());
        QVERIFY(m_tokens->listedRooms().isEmpty());
        QVERIFY(!m_preferences.contains(SpeakingPeerHostTokenStorageImpl::indexKey));
        QCOMPARE(m_keychain.keys(), QStringList{QStringLiteral("auth_token")});
    }

    void displayName()
    {
        SpeakingPeerDisplayNameLocalStorage names(&m_preferences);
        QCOMPARE(names.read(), std::nullopt);
        names.save(QString(101, u'x'));
        QVERIFY(!m_preferences.contains(SpeakingPeerDisplayNameLocalStorage::storageKey));
        names.save(QStringLiteral("  Mira Hoffmann "));
        QCOMPARE(
            m_preferences.getString(SpeakingPeerDisplayNameLocalStorage::storageKey), QStringLiteral("Mira Hoffmann"));
        m_preferences.setString(SpeakingPeerDisplayNameLocalStorage::storageKey, QStringLiteral("   "));
        QCOMPARE(names.read(), std::nullopt);
    }

    void roomAnswersReadStrictly_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QString>("failure"); // empty: read
        QTest::newRow("neither flag") << QByteArray("{'status': 'active', 'expiresAt': '2026-03-01T10:00:00Z'}") << "";
        QTest::newRow("null flags") << QByteArray("{'roomId': null, 'status': 'waiting', 'hasHost': null, 'hasGuest': "
                                                  "null, 'expiresAt': '2026-03-01T10:00:00Z'}")
                                    << "";
        QTest::newRow("expiry as number")
            << QByteArray("{'status': 'waiting', 'expiresAt': 1767225600000}") << "Invalid expiresAt: 1767225600000";
        QTest::newRow("expiry null") << QByteArray("{'status': 'waiting', 'expiresAt': null}")
                                     << "Invalid expiresAt: null";
        QTest::newRow("expiry missing") << QByteArray("{'status': 'waiting'}") << "Invalid expiresAt: null";
        QTest::newRow("unknown status") << QByteArray("{'status': 'closed', 'expiresAt': '2026-03-01T10:00:00Z'}")
                                        << "Invalid status: closed; supported values: waiting, active";
        QTest::newRow("no status") << QByteArray("{'expiresAt': '2026-03-01T10:00:00Z'}")
                                   << "Invalid status: null; supported values: waiting, active";
        QTest::newRow("room id as number")
            << QByteArray("{'roomId': 5, 'status': 'waiting', 'expiresAt': '2026-03-01T10:00:00Z'}") << "JSON member";
    }
    void roomAnswersReadStrictly()
    {
        QFETCH(QByteArray, json);
        QFETCH(QString, failure);
        try {
            const auto status = SpeakingRoomStatusResponse::fromJson(test::jsonObject(json.constData()));
            QVERIFY2(failure.isEmpty(), "read an answer it should refuse");
            QCOMPARE(SpeakingRoomStatusResponse::fromJson(test::throughText(status.toJson())), status);
            QVERIFY(!status.hasHost && !status.hasGuest);
        } catch (const json::JsonError &error) {
            QVERIFY2(!failure.isEmpty() && error.detail().startsWith(failure), qPrintable(error.detail()));
        }
    }

    void iceAnswersConvertForThePeerConnection()
    {
        const auto ice = SpeakingRoomIceServersResponse::fromJson(test::jsonObject(
            "{'iceServers': [{'urls': 'stun:s.example:3478'}, {'urls': 'turn:t.example', 'username': null, "
            "'credential': 'c', 'credentialType': 'password'}], 'ttlSeconds': 3.9}"));
        QCOMPARE(ice.ttlSeconds, 3);
        QCOMPARE(ice.toRtcIceServers(),
            (QList<SpeakingPeerIceServer>{{{"urls", "stun:s.example:3478"}},
                {{"urls", "turn:t.example"}, {"credential", "c"}, {"credentialType", "password"}}}));
        QCOMPARE(SpeakingRoomIceServersResponse::fromJson(test::throughText(ice.toJson())), ice);
        QVERIFY_THROWS_EXCEPTION(json::JsonError,
            SpeakingRoomIceServersResponse::fromJson(
                test::jsonObject("{'iceServers': [{'urls': ['a', 'b']}], 'ttlSeconds': 1}")));
        QVERIFY_THROWS_EXCEPTION(
            json::JsonError, SpeakingRoomIceServersResponse::fromJson(test::jsonObject("{'iceServers': []}")));
        const auto created = SpeakingRoomCreateResponse::fromJson(
            test::jsonObject("{'roomId': 'r', 'hostToken': 'h', 'expiresAt': '2026-03-01T10:00:00Z'}"));
        QCOMPARE(created.shortCode, std::nullopt);
        QCOMPARE(created.toJson().value("shortCode"), QJsonValue(QJsonValue::Null));
        QCOMPARE(SpeakingRoomCreateResponse::fromJson(test::throughText(created.toJson())), created);
    }

    // "." and ".." are no room: refused before a URL is built (this client has no server).
    void theRoomApiRefusesIdsThatAreNoPathSegment_data()
    {
        QTest::addColumn<QString>("id");
        QTest::newRow("dot") << ".";
        QTest::newRow("dot dot") << "..";
        QTest::newRow("empty") << "";
    }
    void theRoomApiRefusesIdsThatAreNoPathSegment()
    {
        QFETCH(QString, id);
        HttpClientOptions options;
        options.baseUrl = QStringLiteral("http://127.0.0.1:9");
        HttpClient client(options);
        SpeakingRoomApiClient api(client);
        QCOMPARE(failureKey(api.getRoomStatus(id)), QStringLiteral("speakingPeerInvalidCode"));
        QCOMPARE(failureKey(api.getRoomByCode(id)), QStringLiteral("speakingPeerInvalidCode"));
    }
};

QTEST_GUILESS_MAIN(TestSpeakingPeerSessions)
#include "tst_speaking_peer_sessions.moc"
