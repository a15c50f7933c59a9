/*
 * Keeps the signed-in session in the platform's credential store, with a time limit on each call.
 * Before the session is read or written, entries that once lay in the preferences are moved over,
 * in one run shared by concurrent callers. Where the store refuses for want of an entitlement, the
 * session is held in memory for this process, and reads prefer that copy. settleStoredSession also
 * removes a session of which only a part is stored, while saving and clearing wait for such a
 * check to end before they touch the entries.
 */
#include "core/storage/ov_secure_storage.h"

#include "core/providers/secure_storage_provider.h"
#include "core/utils/with_timeout.h"
#include "vesk/platform/preferences.h"
#include "vesk/platform/secure_store.h"

#include <QDebug>
#include <QJsonDocument>
#include <QJsonParseError>

#include <array>
#include <utility>

namespace vesk {

// The message names the kind of call and the limit only. QT_TRID_NOOP marks the id for translation
// without translating it here.
CredentialStoreTimeoutError::CredentialStoreTimeoutError(const QString &operation, std::chrono::milliseconds limit)
    : AppError(QString::fromLatin1(QT_TRID_NOOP("credentialStoreTimeout")), {},
        QStringLiteral("The credential store did not answer a %1 within %2 ms").arg(operation).arg(limit.count()))
{
}

OvSecureStorage::OvSecureStorage(platform::SecureStorePlugin &store, platform::PreferencesPlugin &preferences)
    : OvSecureStorage(store, preferences, defaultCallTimeout, systemTimers())
{
}

// Both shared runs capture this, so the object must stay where it is while either can run. The
// store, the preferences and the timers are held by reference and must outlive it.
OvSecureStorage::OvSecureStorage(platform::SecureStorePlugin &store, platform::PreferencesPlugin &preferences,
    std::chrono::milliseconds callTimeout, TimerSource &timers)
    : m_store(store)
    , m_preferences(preferences)
    , m_callTimeout(callTimeout)
    , m_timers(timers)
    , m_legacyMove([this] { return moveLegacyEntries(); })
    , m_sessionCheck([this] { return removeSplitSession(); })
{
}

OvSecureStorage &OvSecureStorage::instance()
{
    return appService(ovSecureStorageProvider);
}

// Keys and values stay out of the error: a key names the learner's rooms.
QCoro::Task<std::optional<QString>> OvSecureStorage::storeRead(QString key)
{
    try {
        // Only the timeout is translated; other errors of the store pass through unchanged, which
        // the catches for SecureStoreError further down depend on.
        co_return co_await withTimeout(m_store.read(std::move(key)), m_callTimeout, m_timers);
    } catch (const TimeoutError &) {
        throw CredentialStoreTimeoutError(QStringLiteral("read"), m_callTimeout);
    }
}

QCoro::Task<void> OvSecureStorage::storeWrite(QString key, QString value)
{
    try {
        co_await withTimeout(m_store.write(std::move(key), std::move(value)), m_callTimeout, m_timers);
    } catch (const TimeoutError &) {
        throw CredentialStoreTimeoutError(QStringLiteral("write"), m_callTimeout);
    }
}

QCoro::Task<void> OvSecureStorage::storeRemove(QString key)
{
    try {
        co_await withTimeout(m_store.remove(std::move(key)), m_callTimeout, m_timers);
    } catch (const TimeoutError &) {
        throw CredentialStoreTimeoutError(QStringLiteral("removal"), m_callTimeout);
    }
}

bool OvSecureStorage::isEntitlementRefusal(const platform::SecureStoreError &error)
{
    // Either sign is enough. saveLoginData and updateAuthTokens fall back to memory only for this
    // refusal and rethrow any other store error.
    return error.code() == QLatin1String("-34018") || error.message().contains(QLatin1String("entitlement"));
}

QCoro::Task<void> OvSecureStorage::settleLegacyEntries()
{
    // The flag is set only when a move ran to its end, so after a move that threw, the next caller
    // tries again.
    if (!m_legacySettled)
        co_await m_legacyMove.run(); // one move for every caller that arrives meanwhile
}

QCoro::Task<void> OvSecureStorage::moveLegacyEntries()
{
    struct Move {
        const QString &preference;
        const QString &key;
        // Points at the field of MemoryFallback that takes the value when the store will not.
        std::optional<QString> MemoryFallback::*slot;
        bool emptyCounts; // an empty token means "none"; an empty user record is a value
    };
    const std::array<Move, 5> moves{{
        {legacyAuthTokenPreference, authTokenKey, &MemoryFallback::authToken, false},
        {legacyRefreshTokenPreference, refreshTokenKey, &MemoryFallback::refreshToken, false},
        {legacyUserIdPreference, userIdKey, &MemoryFallback::userId, false},
        {legacyUserRolePreference, userRoleKey, &MemoryFallback::role, false},
        {legacyUserDataPreference, userDataKey, &MemoryFallback::userData, true},
    }};
    for (const auto &move : moves) {
        if (!m_preferences.contains(move.preference))
            continue;
        const auto value = m_preferences.getString(move.preference);
        // A value that is not text, or an empty one that does not count, is not moved, but its
        // preference is still removed below.
        if (value && (move.emptyCounts || !value->isEmpty())) {
            bool moved = false;
            try {
                // A timeout is no SecureStoreError, so it leaves the whole move: this preference
                // stays in place and the flag unset, and a later call starts again with what is
                // left.
                co_await storeWrite(move.key, *value);
                moved = true;
            } catch (const platform::SecureStoreError &) {
                // The secret still leaves the preferences: it serves this process from memory.
            }
            if (!moved)
                m_memory.*move.slot = *value;
        }
        try {
            // Comes after the value has reached the store or memory, so it is not lost between the
            // two.
            m_preferences.remove(move.preference);
        } catch (const platform::PreferencesError &) {
            // Left for saveLoginData and clearUserData, which remove it again.
        }
    }
    m_legacySettled = true;
}

// A failed removal reaches the caller and leaves the remaining entries in place.
void OvSecureStorage::removeLegacyEntries()
{
    for (const auto *preference : {&legacyAuthTokenPreference, &legacyRefreshTokenPreference, &legacyUserIdPreference,
             &legacyUserRolePreference, &legacyUserDataPreference})
        m_preferences.remove(*preference);
}

QCoro::Task<void> OvSecureStorage::saveLoginData(
    QString token, QString refreshToken, QString userData, QString userId, QString role)
{
    // The move must be over first, or it could write an old token over the new one.
    co_await settleLegacyEntries();
    co_await endSessionCheck();
    m_preferences.remove(guestSessionPreference);
    // readToken prefers a legacy entry to the store, so one left behind would hide the new
    // session. If the removal fails, nothing has been written yet.
    removeLegacyEntries();
    try {
        // The access token last: until it is written no session is stored, once it is the
        // whole one is.
        co_await storeWrite(userIdKey, userId);
        co_await storeWrite(userRoleKey, role);
        co_await storeWrite(userDataKey, userData);
        co_await storeWrite(refreshTokenKey, refreshToken);
        co_await storeWrite(userTokenKey, token);
        co_await storeWrite(authTokenKey, token);
        // The store holds the new session: older values kept in memory must not shadow it.
        m_memory = {};
        co_return;
    } catch (const platform::SecureStoreError &error) {
        if (!isEntitlementRefusal(error))
            throw;
    }
    // The whole session goes to memory even if some writes succeeded, so that reads do not mix old
    // and new values. It lasts as long as the process.
    m_memory = MemoryFallback{token, refreshToken, userId, role, userData};
}

QCoro::Task<void> OvSecureStorage::updateAuthTokens(QString token, QString refreshToken)
{
    co_await settleLegacyEntries();
    try {
        co_await storeWrite(authTokenKey, token);
        co_await storeWrite(refreshTokenKey, refreshToken);
        co_await storeWrite(userTokenKey, token);
        // Reads look in memory first, so an old token there would hide the one just stored. The
        // user id, role and record are not part of this update and stay as they are.
        m_memory.authToken.reset();
        m_memory.refreshToken.reset();
        co_return;
    } catch (const platform::SecureStoreError &error) {
        if (!isEntitlementRefusal(error))
            throw;
    }
    m_memory.authToken = token;
    m_memory.refreshToken = refreshToken;
}

// Looks in memory, then in the preferences, then in the store; an empty value in the first two
// counts as none. The parameters are taken by value because the coroutine may outlast the caller's
// own strings.
QCoro::Task<std::optional<QString>> OvSecureStorage::readToken(
    std::optional<QString> memory, QString legacyPreference, QString key)
{
    if (memory && !memory->isEmpty())
        co_return memory;
    if (auto legacy = m_preferences.getString(legacyPreference); legacy && !legacy->isEmpty())
        co_return legacy; // only while a failed removal left it behind
    co_return co_await storeRead(key);
}

QCoro::Task<std::optional<QString>> OvSecureStorage::getAuthToken()
{
    // Must finish before m_memory is read on the next line, as the move may put the token there.
    co_await settleLegacyEntries();
    co_return co_await readToken(m_memory.authToken, legacyAuthTokenPreference, authTokenKey);
}

QCoro::Task<std::optional<QString>> OvSecureStorage::getRefreshToken()
{
    co_await settleLegacyEntries();
    co_return co_await readToken(m_memory.refreshToken, legacyRefreshTokenPreference, refreshTokenKey);
}

QCoro::Task<std::optional<QString>> OvSecureStorage::getUserId()
{
    co_await settleLegacyEntries();
    co_return co_await readToken(m_memory.userId, legacyUserIdPreference, userIdKey);
}

QCoro::Task<std::optional<QString>> OvSecureStorage::getUserData()
{
    co_await settleLegacyEntries();
    co_return co_await readUserData();
}

// Unlike readToken, takes an empty text in memory or in the preferences as an answer. It does not
// settle legacy entries itself, so its callers do that first.
QCoro::Task<std::optional<QString>> OvSecureStorage::readUserData()
{
    if (m_memory.userData)
        co_return std::as_const(m_memory.userData);
    if (m_preferences.contains(legacyUserDataPreference)) {
        if (auto legacy = m_preferences.getString(legacyUserDataPreference))
            co_return legacy;
    }
    co_return co_await storeRead(userDataKey);
}

// Empty text, invalid JSON, JSON that is not an object and a record UserModel refuses all give
// nullopt, so removeSplitSession can treat them alike as no readable user.
std::optional<UserModel> OvSecureStorage::userFromRecord(const QString &text)
{
    if (text.isEmpty())
        return std::nullopt;
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(text.toUtf8(), &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return std::nullopt;
    try {
        return UserModel::fromJson(document.object());
    } catch (const std::exception &) {
        return std::nullopt;
    }
}

QCoro::Task<void> OvSecureStorage::settleStoredSession()
{
    // The move goes first, so that the check sees a session still on its way from the preferences
    // as a whole one. If the check throws, the flag stays unset and the next call repeats it.
    co_await settleLegacyEntries();
    if (!m_sessionSettled)
        co_await m_sessionCheck.run(); // one check for every caller that arrives meanwhile
}

QCoro::Task<void> OvSecureStorage::removeSplitSession()
{
    const auto token = co_await readToken(m_memory.authToken, legacyAuthTokenPreference, authTokenKey);
    const auto record = co_await readUserData();
    const bool hasToken = token && !token->isEmpty();
    const bool hasUser = record && userFromRecord(*record).has_value();
    // A token beside a damaged record gives true and false, which differ, so the session is split.
    // When both are present it is whole and stays.
    bool split = hasToken != hasUser;
    // Both missing looks whole to the comparison above, so leftovers are looked for here. The user
    // id is read only if the record is absent or empty.
    if (!hasToken && !hasUser) {
        // An account's id, or a record that cannot be read, without a session: still named as
        // the stored session's account (the offline queue's owner) unless it goes.
        split = (record && !record->isEmpty())
            || !(co_await readToken(m_memory.userId, legacyUserIdPreference, userIdKey)).value_or(QString()).isEmpty();
    }
    if (split) {
        qWarning().noquote() << "The credential store held part of a session (a sign-in or sign-out cut short):"
                             << (hasToken ? "tokens without a readable user record" : "an account without tokens")
                             << "- removed, signed out";
        // Memory and preferences are cleared before the store, since reads consult them first.
        m_memory = {};
        removeLegacyEntries();
        co_await removeCredentialEntries();
    }
    // Not reached when a read or removal throws, so the check is made again at the next settle.
    m_sessionSettled = true;
}

// Waits for a running check, which might otherwise remove entries the caller is about to write.
// Setting the flag then keeps a new check from starting and taking a half-written session for a
// split one.
QCoro::Task<void> OvSecureStorage::endSessionCheck()
{
    if (m_sessionCheck.isRunning()) {
        try {
            co_await m_sessionCheck.run();
        } catch (const std::exception &) {
            // The check could not read the store; this write replaces what it would have looked at.
        }
    }
    m_sessionSettled = true;
}

QCoro::Task<void> OvSecureStorage::removeCredentialEntries()
{
    // The access token first: from then on no session is stored, whatever else a quit leaves.
    for (const auto *key : {&authTokenKey, &refreshTokenKey, &userTokenKey, &userIdKey, &userRoleKey, &userDataKey,
             &userActionsKey, &userAvatarKey})
        co_await storeRemove(*key);
}

bool OvSecureStorage::isGuestSession() const
{
    // An absent flag means no guest session.
    return m_preferences.getBool(guestSessionPreference).value_or(false);
}

QCoro::Task<void> OvSecureStorage::clearUserData()
{
    // A legacy move still running could write a token back after the removal below, so it is
    // waited for.
    co_await settleLegacyEntries();
    co_await endSessionCheck();
    m_preferences.remove(guestSessionPreference);
    removeLegacyEntries();
    // Cleared before the slower store removals, so the values held in memory are gone even if one
    // of those fails.
    m_memory = {};
    co_await removeCredentialEntries();
}

QCoro::Task<void> OvSecureStorage::setSpeakingPeerHostToken(QString roomId, QString hostToken)
{
    // One entry per room. There is no copy in memory here, so a refusal by the store reaches the
    // caller, and clearUserData does not remove these entries.
    co_await storeWrite(speakingPeerHostTokenPrefix + roomId, hostToken);
}

QCoro::Task<std::optional<QString>> OvSecureStorage::getSpeakingPeerHostToken(QString roomId)
{
    co_return co_await storeRead(speakingPeerHostTokenPrefix + roomId);
}

QCoro::Task<void> OvSecureStorage::clearSpeakingPeerHostToken(QString roomId)
{
    co_await storeRemove(speakingPeerHostTokenPrefix + roomId);
}

} // namespace vesk
