/*
 * Runs the credential storage and the device id helper against fake platform stores, so that a
 * case can see whether a value ended up in the keychain, in the preferences or just in memory. The
 * credential cases mostly open a storage over a Fixture, drive its coroutines to the end with
 * awaitTask and then compare both stores. Opening a second storage over the same Fixture stands
 * for a restart and tells stored values from those held by the object. Failures are switched on
 * and off at the fake keychain between calls. The device id cases need preferences, passed
 * directly or through an installed plugin registry.
 */
#include "core/storage/device_id_storage.h"
#include "core/storage/ov_secure_storage.h"
#include "core/utils/clock.h"

#include "app/core/network/stuck_secure_store.h"
#include "support/await_task.h"
#include "support/fake_plugin_registry.h"
#include "support/fake_preferences.h"
#include "support/fake_secure_store.h"

#include "main/app_entry.h"

#include <QElapsedTimer>
#include <QRegularExpression>
#include <QTest>

#include <functional>

using namespace vesk;
using namespace std::chrono_literals;
using vesk::test::awaitTask;

using StorageCall = std::function<QCoro::Task<void>(OvSecureStorage &)>;
// Test data columns pass through Qt's meta-type system, so addColumn and QFETCH need this callable
// type declared. The macro specialises a Qt template and therefore has to stand outside the
// namespace below.
Q_DECLARE_METATYPE(StorageCall)

namespace {

// Preference keys under which credentials may still lie in clear. The cases plant them by hand and
// expect the storage to take over their values and delete the entries.
const QString legacyAuth = QStringLiteral("macos_fallback_auth_token");
const QString legacyRefresh = QStringLiteral("macos_fallback_refresh_token");
const QString legacyUserId = QStringLiteral("macos_fallback_user_id");
const QString legacyRole = QStringLiteral("macos_fallback_user_role");
const QString legacyUserData = QStringLiteral("macos_fallback_user_data");

// Holds the two stores that outlive a storage object. Tests declare it before the storage, so it
// is destroyed after it, and they change the keychain's behaviour through it while a storage is
// already open.
struct Fixture {
    test::FakeSecureStore keychain;
    test::FakePreferences preferences;

    // A fresh store object over the same keychain and preferences: the next start of the app.
    [[nodiscard]] std::unique_ptr<OvSecureStorage> open()
    {
        return std::make_unique<OvSecureStorage>(keychain, preferences);
    }

    // Just the access token varies; the other values are fixed so that the cases can compare
    // against literals. An error from saveLoginData passes out through awaitTask, which lets a
    // caller wrap this helper in QVERIFY_THROWS_EXCEPTION.
    void saveLogin(OvSecureStorage &storage, const QString &token = QStringLiteral("access-1"))
    {
        awaitTask(storage.saveLoginData(token, QStringLiteral("refresh-1"), QStringLiteral("{\"id\":\"u1\"}"),
            QStringLiteral("u1"), QStringLiteral("student")));
    }
};

} // namespace

// Each slot builds its own stores, so no case depends on what another left behind. A slot ending
// in _data supplies the rows for the slot of the same name, which then runs once per row.
class TestCredentialStorage : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void signInWritesEveryEntryAndDropsTheGuestFlag()
    {
        Fixture f;
        f.preferences.setBool(QStringLiteral("is_guest_session"), true);
        auto storage = f.open();
        // Proves that the flag was in effect before the sign-in; otherwise the same check after it
        // would pass for a storage that ignores the flag.
        QVERIFY(storage->isGuestSession());
        f.saveLogin(*storage);

        QVERIFY(!storage->isGuestSession());
        QVERIFY(!f.preferences.contains(QStringLiteral("is_guest_session")));
        QCOMPARE(f.keychain.value(QStringLiteral("auth_token")), QStringLiteral("access-1"));
        // The access token is kept under two entries, auth_token and user_token. A refresh has to
        // rewrite both, or a reader of the second one would go on with the old token; the check
        // after updateAuthTokens covers that.
        QCOMPARE(f.keychain.value(QStringLiteral("user_token")), QStringLiteral("access-1"));
        QCOMPARE(f.keychain.value(QStringLiteral("refresh_token")), QStringLiteral("refresh-1"));
        QCOMPARE(f.keychain.value(QStringLiteral("user_id")), QStringLiteral("u1"));
        QCOMPARE(f.keychain.value(QStringLiteral("user_role")), QStringLiteral("student"));
        QCOMPARE(f.keychain.value(QStringLiteral("user_data")), QStringLiteral("{\"id\":\"u1\"}"));
        QCOMPARE(awaitTask(storage->getAuthToken()), QStringLiteral("access-1"));
        QCOMPARE(awaitTask(storage->getRefreshToken()), QStringLiteral("refresh-1"));

        awaitTask(storage->updateAuthTokens(QStringLiteral("access-2"), QStringLiteral("refresh-2")));
        QCOMPARE(awaitTask(storage->getAuthToken()), QStringLiteral("access-2"));
        QCOMPARE(f.keychain.value(QStringLiteral("user_token")), QStringLiteral("access-2"));
        QCOMPARE(awaitTask(storage->getRefreshToken()), QStringLiteral("refresh-2"));
        // Nothing of it in clear.
        QVERIFY(f.preferences.keys().isEmpty());
    }

    // The keychain refusing for want of an entitlement keeps the session in memory only.
    void refusedWritesLiveInMemoryForTheProcess_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("message");
        // The two rows separate the two ways of recognising this refusal: here the code alone must
        // suffice, since the message does not speak of an entitlement, and in the next row the
        // message must, since the code is a general one.
        QTest::newRow("missing entitlement code") << "-34018"
                                                  << "A required item is missing";
        QTest::newRow("entitlement in the message") << "OtherError"
                                                    << "missing entitlement for keychain access";
    }
    void refusedWritesLiveInMemoryForTheProcess()
    {
        QFETCH(QString, code);
        QFETCH(QString, message);
        Fixture f;
        auto storage = f.open();
        // The refusal starts before the first write, so none of the login values can reach the
        // keychain and the reads below can be answered from memory alone.
        f.keychain.refuseWrites(code, message);
        f.saveLogin(*storage, QStringLiteral("fresh"));

        QCOMPARE(awaitTask(storage->getAuthToken()), QStringLiteral("fresh"));
        QCOMPARE(awaitTask(storage->getRefreshToken()), QStringLiteral("refresh-1"));
        QCOMPARE(awaitTask(storage->getUserData()), QStringLiteral("{\"id\":\"u1\"}"));
        // Read again: the first read must not have handed out the only copy.
        QCOMPARE(awaitTask(storage->getUserData()), QStringLiteral("{\"id\":\"u1\"}"));
        QVERIFY(f.keychain.keys().isEmpty());
        QVERIFY(f.preferences.keys().isEmpty()); // nothing written in clear instead

        // The keychain is still refusing here, so the refreshed token has to replace the one in
        // memory. If the update left the old copy there, the next read would return "fresh"
        // instead of "fresh-2".
        awaitTask(storage->updateAuthTokens(QStringLiteral("fresh-2"), QStringLiteral("refresh-2")));
        QCOMPARE(awaitTask(storage->getAuthToken()), QStringLiteral("fresh-2"));

        // After a restart the session is gone, unless the keychain holds an entry.
        f.keychain.clearFailures();
        // A new storage object has no memory of the session and the keychain is empty, so the read
        // yields nullopt. With an entry put in by hand, another new object must find it, so the
        // earlier refusal leaves no lasting mark.
        QCOMPARE(awaitTask(f.open()->getAuthToken()), std::nullopt);
        f.keychain.setValue(QStringLiteral("auth_token"), QStringLiteral("from-keychain"));
        QCOMPARE(awaitTask(f.open()->getAuthToken()), QStringLiteral("from-keychain"));
    }

    void otherKeychainErrorsReachTheCaller()
    {
        Fixture f;
        auto storage = f.open();
        // Neither this code nor this message speaks of an entitlement, so the storage must report
        // the error instead of falling back to memory.
        f.keychain.refuseWrites(QStringLiteral("-25308"), QStringLiteral("User interaction is not allowed"));
        QVERIFY_THROWS_EXCEPTION(platform::SecureStoreError, f.saveLogin(*storage));
        QVERIFY_THROWS_EXCEPTION(
            platform::SecureStoreError, awaitTask(storage->updateAuthTokens(QStringLiteral("a"), QStringLiteral("r"))));
        // Neither failed call may leave its token behind: a read that returned "access-1" or "a"
        // would show a session the caller was told had not been saved.
        QCOMPARE(awaitTask(storage->getAuthToken()), std::nullopt);

        f.keychain.clearFailures();
        // A failing read has to throw as well. Returned as nullopt, it would look the same as a
        // user who is not signed in.
        f.keychain.failReads(QStringLiteral("NoBackendAvailable"), QStringLiteral("no secret service"));
        QVERIFY_THROWS_EXCEPTION(platform::SecureStoreError, awaitTask(storage->getAuthToken()));
    }

    // A keychain that never answers fails each call after the time-out with its own error.
    void aStuckKeychainTimesOut_data()
    {
        QTest::addColumn<StorageCall>("call");
        QTest::addColumn<bool>("legacyEntry");
        // Turns a getter's member pointer into a StorageCall and drops the result, since the rows
        // test just the time-out. It is generic because the getters may differ in their return
        // types.
        const auto read = [](auto getter) -> StorageCall {
            // The getter is a capture of the closure and does not live in the coroutine's own
            // frame. The StorageCall must therefore stay alive until its task has ended; the local
            // variable in the test sees to that.
            return [getter](OvSecureStorage &storage) -> QCoro::Task<void> { (void)co_await (storage.*getter)(); };
        };
        QTest::newRow("bearer") << read(&OvSecureStorage::getAuthToken) << false;
        QTest::newRow("refresh token") << read(&OvSecureStorage::getRefreshToken) << false;
        QTest::newRow("user record") << read(&OvSecureStorage::getUserData) << false;
        QTest::newRow("sign-in") << StorageCall([](OvSecureStorage &storage) {
            return storage.saveLoginData(QStringLiteral("a"), QStringLiteral("r"), QStringLiteral("{}"),
                QStringLiteral("u1"), QStringLiteral("student"));
        }) << false;
        QTest::newRow("refresh") << StorageCall([](OvSecureStorage &storage) {
            return storage.updateAuthTokens(QStringLiteral("a"), QStringLiteral("r"));
        }) << false;
        QTest::newRow("sign-out") << StorageCall([](OvSecureStorage &storage) { return storage.clearUserData(); })
                                  << false;
        QTest::newRow("room token") << StorageCall([](OvSecureStorage &storage) -> QCoro::Task<void> {
            (void)co_await storage.getSpeakingPeerHostToken(QStringLiteral("room-1"));
        }) << false;
        // The planted entry is the user id while the call asks for the access token. The row thus
        // covers a read that first has to move an unrelated plain entry into the silent keychain.
        QTest::newRow("moving a legacy entry") << read(&OvSecureStorage::getAuthToken) << true;
    }
    void aStuckKeychainTimesOut()
    {
        QFETCH(StorageCall, call);
        QFETCH(bool, legacyEntry);
        test::StuckSecureStore keychain;
        test::FakePreferences preferences;
        if (legacyEntry)
            preferences.setString(legacyUserId, QStringLiteral("u1"));
        // The storage gives up after 150 ms, measured by real timers. The check below allows up to
        // 2000 ms, which leaves a slow machine ample room and still catches a call that hangs.
        OvSecureStorage storage(keychain, preferences, 150ms, systemTimers());

        QElapsedTimer clock;
        clock.start();
        // Written out as try and catch because the message key of the error is checked too, and
        // QVERIFY_THROWS_EXCEPTION does not hand over the caught object.
        try {
            awaitTask(call(storage), 3000);
            QFAIL("the call finished without the keychain");
        } catch (const CredentialStoreTimeoutError &error) {
            QCOMPARE(error.messageKey(), QStringLiteral("credentialStoreTimeout"));
        }
        QVERIFY2(clock.elapsed() < 2000, qPrintable(QString::number(clock.elapsed())));

        // The late answer changes nothing, and the next call waits again, no longer.
        keychain.release();
        QVERIFY_THROWS_EXCEPTION(CredentialStoreTimeoutError, awaitTask(storage.getAuthToken(), 3000));
    }

    // Plain entries of an earlier installation move into the keychain once and leave the preferences.
    void legacyEntriesMoveIntoTheKeychain()
    {
        Fixture f;
        f.preferences.setString(legacyAuth, QStringLiteral("legacy-access"));
        f.preferences.setString(legacyRefresh, QStringLiteral("legacy-refresh"));
        f.preferences.setString(legacyUserId, QStringLiteral("u-old"));
        f.preferences.setString(legacyRole, QStringLiteral("student"));
        f.preferences.setString(legacyUserData, QStringLiteral("{\"id\":\"u-old\"}"));
        // Both places now hold an access token, so the case also settles which one wins: the plain
        // entry overwrites the keychain's.
        f.keychain.setValue(QStringLiteral("auth_token"), QStringLiteral("older-keychain-access"));
        auto storage = f.open();

        // The value that was in effect (the plain one) is the one kept.
        QCOMPARE(awaitTask(storage->getAuthToken()), QStringLiteral("legacy-access"));
        QVERIFY(f.preferences.keys().isEmpty());
        QCOMPARE(f.keychain.value(QStringLiteral("auth_token")), QStringLiteral("legacy-access"));
        QCOMPARE(f.keychain.value(QStringLiteral("refresh_token")), QStringLiteral("legacy-refresh"));
        QCOMPARE(f.keychain.value(QStringLiteral("user_id")), QStringLiteral("u-old"));
        QCOMPARE(f.keychain.value(QStringLiteral("user_data")), QStringLiteral("{\"id\":\"u-old\"}"));
        // The preferences are empty by now and this object is new, so the refresh token can come
        // from the keychain alone.
        QCOMPARE(awaitTask(f.open()->getRefreshToken()), QStringLiteral("legacy-refresh"));
    }

    // An empty token counts as no token, so the keychain's value stays in force. An empty user
    // record counts as a value and overrides the record in the keychain.
    void emptyLegacyTokensAreDroppedButAnEmptyUserRecordCounts()
    {
        Fixture f;
        f.preferences.setString(legacyAuth, QString());
        f.preferences.setString(legacyUserData, QString());
        f.keychain.setValue(QStringLiteral("auth_token"), QStringLiteral("keychain-access"));
        f.keychain.setValue(QStringLiteral("user_data"), QStringLiteral("{\"id\":\"k\"}"));
        auto storage = f.open();

        QCOMPARE(awaitTask(storage->getAuthToken()), QStringLiteral("keychain-access"));
        // The read must return a present but empty string. A nullopt would not compare equal to
        // it, and the keychain's record would mean that the plain entry had been ignored.
        QCOMPARE(awaitTask(storage->getUserData()), QString(""));
        QVERIFY(f.preferences.keys().isEmpty());
    }

    // An old account's plain token must never shadow a new sign-in.
    void aNewSignInWinsOverLegacyAndMemoryValues()
    {
        Fixture f;
        f.preferences.setString(legacyAuth, QStringLiteral("old-account"));
        // Set before the first read, because that read is what tries to move the plain entry.
        f.keychain.refuseWrites(QStringLiteral("-34018"), QStringLiteral("refused"));
        auto storage = f.open();
        // The move is refused: the secret still leaves the preferences and serves from memory.
        QCOMPARE(awaitTask(storage->getAuthToken()), QStringLiteral("old-account"));
        QVERIFY(!f.preferences.contains(legacyAuth));

        // Writes work again, so the new token goes to the keychain while "old-account" still sits
        // in memory. Saving has to displace that copy, or the read could go on returning the old
        // account's token.
        f.keychain.clearFailures();
        f.saveLogin(*storage, QStringLiteral("new-account"));
        QCOMPARE(awaitTask(storage->getAuthToken()), QStringLiteral("new-account"));
    }

    // The first read finds no plain entry. The storage must not conclude from this that none can
    // turn up later, or a leftover token would stay in clear after the next sign-in.
    void legacyEntryLeftByAFailedRemovalIsRemovedAtSignIn()
    {
        Fixture f;
        auto storage = f.open();
        QCOMPARE(awaitTask(storage->getAuthToken()), std::nullopt); // nothing to move: settled
        // An entry that appears later (its removal failed before) is still honoured, then removed.
        f.preferences.setString(legacyAuth, QStringLiteral("stale"));
        QCOMPARE(awaitTask(storage->getAuthToken()), QStringLiteral("stale"));
        f.saveLogin(*storage, QStringLiteral("new"));
        QVERIFY(!f.preferences.contains(legacyAuth));
        QCOMPARE(awaitTask(storage->getAuthToken()), QStringLiteral("new"));
    }

    void clearingRemovesCredentialsButKeepsRoomTokens()
    {
        Fixture f;
        auto storage = f.open();
        f.saveLogin(*storage);
        awaitTask(storage->setSpeakingPeerHostToken(QStringLiteral("room-7"), QStringLiteral("host-secret")));
        // saveLogin does not write this entry. It is put in by hand to show that clearing covers
        // more than the values of a sign-in.
        f.keychain.setValue(QStringLiteral("user_avatar"), QStringLiteral("x"));
        f.preferences.setBool(QStringLiteral("is_guest_session"), true);
        // A plain refresh token left in place would be picked up as a legacy entry by a later read
        // and would bring back part of the session just cleared.
        f.preferences.setString(legacyRefresh, QStringLiteral("stale"));
        f.preferences.setString(QStringLiteral("selected_locale"), QStringLiteral("fr"));

        awaitTask(storage->clearUserData());
        // Comparing the complete key lists catches both an entry that should have gone and one
        // that should have stayed. The room token's key is a fixed prefix followed by the room id,
        // here room-7.
        QCOMPARE(f.keychain.keys(), QStringList{QStringLiteral("speaking_peer_host_token_room-7")});
        QCOMPARE(f.preferences.keys(), QStringList{QStringLiteral("selected_locale")});
        QCOMPARE(awaitTask(storage->getAuthToken()), std::nullopt);
        QCOMPARE(awaitTask(storage->getUserData()), std::nullopt);
        QCOMPARE(awaitTask(storage->getSpeakingPeerHostToken(QStringLiteral("room-7"))), QStringLiteral("host-secret"));
        awaitTask(storage->clearSpeakingPeerHostToken(QStringLiteral("room-7")));
        QCOMPARE(awaitTask(storage->getSpeakingPeerHostToken(QStringLiteral("room-7"))), std::nullopt);
    }

    void clearingForgetsTheInMemorySession()
    {
        Fixture f;
        auto storage = f.open();
        f.keychain.refuseWrites(QStringLiteral("-34018"), QStringLiteral("refused"));
        f.saveLogin(*storage);
        // The refusal is lifted so that clearing meets a working keychain. Nothing was stored
        // there, so a value returned below could come from memory alone.
        f.keychain.clearFailures();
        awaitTask(storage->clearUserData());
        QCOMPARE(awaitTask(storage->getAuthToken()), std::nullopt);
        QCOMPARE(awaitTask(storage->getUserData()), std::nullopt);
    }

    // Removing entries that do not exist must count as success, since signing out can happen with
    // nothing stored.
    void clearingAnEmptyStoreSucceeds()
    {
        Fixture f;
        auto storage = f.open();
        awaitTask(storage->clearUserData());
        QVERIFY(!storage->isGuestSession());
        QVERIFY(f.keychain.keys().isEmpty());
    }

    void deviceIdIsCreatedOnceAs32HexDigits()
    {
        test::FakePreferences preferences;
        const QString id = DeviceIdStorage::getOrCreate(preferences);
        QVERIFY2(QRegularExpression(QStringLiteral("^[0-9a-f]{32}$")).match(id).hasMatch(), qPrintable(id));
        QCOMPARE(preferences.getString(QStringLiteral("vesk_device_id")), id);
        // The second call has to find the stored id; a newly drawn one would make the same device
        // look like another.
        QCOMPARE(DeviceIdStorage::getOrCreate(preferences), id);
    }

    void deviceIdUsesTheHostPreferences()
    {
        // The call without arguments finds its preferences through the installed registry. That
        // registry is a local object, so the pointer is taken back at the end, before later cases
        // could reach it.
        test::FakePluginRegistry plugins;
        setPluginRegistry(&plugins);
        const QString id = DeviceIdStorage::getOrCreate();
        QCOMPARE(id.size(), 32);
        QCOMPARE(plugins.fakePreferences().getString(QStringLiteral("vesk_device_id")), id);
        QVERIFY(DeviceIdStorage::getOrCreate(plugins.fakePreferences()) == id);
        setPluginRegistry(nullptr);
    }

    void deviceIdDigitsKeepTheirLeadingZero()
    {
        test::FakePreferences preferences;
        quint8 next = 0;
        // The generator is called once per byte and yields 0 to 15. Each byte must become two
        // digits, 10 giving "0a"; without the padding the id would have 16 digits instead of 32.
        const auto id = DeviceIdStorage::getOrCreate(preferences, [&next] { return next++; });
        QCOMPARE(id, QStringLiteral("000102030405060708090a0b0c0d0e0f"));
    }

    void anEmptyStoredDeviceIdIsReplaced()
    {
        test::FakePreferences preferences;
        // The key exists but holds an empty string, so testing for its presence would not be
        // enough. The fixed byte 0xab, taken 16 times, gives the expected 32 digits.
        preferences.setString(QStringLiteral("vesk_device_id"), QString());
        const auto id = DeviceIdStorage::getOrCreate(preferences, [] { return quint8(0xab); });
        QCOMPARE(id, QStringLiteral("ab").repeated(16));
        QCOMPARE(preferences.getString(QStringLiteral("vesk_device_id")), id);
    }

    // An id that could not be stored must not be handed out, because the next call would create a
    // different one.
    void deviceIdFailsWithThePreferencesStore()
    {
        test::FakePreferences preferences;
        preferences.failNextWrite();
        QVERIFY_THROWS_EXCEPTION(platform::PreferencesError, (void)DeviceIdStorage::getOrCreate(preferences));
    }
};

// The cases need an event loop for coroutines and timers but no window, so the main function
// without a GUI is enough.
QTEST_GUILESS_MAIN(TestCredentialStorage)
#include "tst_credential_storage.moc"
