#pragma once

#include "core/errors/app_error.h"
#include "core/utils/shared_task.h"
#include "shared/models/user/user_model.h"

#include <QCoroTask>
#include <QString>

#include <chrono>
#include <memory>
#include <optional>

namespace vesk::platform {
class PreferencesPlugin;
class SecureStorePlugin;
class SecureStoreError;
} // namespace vesk::platform

namespace vesk {

class TimerSource;

// The credential store did not answer in time (a stuck Secret Service, for one). The call it
// stood for fails with this; the store's own late answer is dropped.
class CredentialStoreTimeoutError : public AppError {
public:
    CredentialStoreTimeoutError(const QString &operation, std::chrono::milliseconds limit);
};

// The signed-in learner's credentials (access and refresh token, user record) and the host
// tokens of peer rooms, in the platform's credential store. One object serves the process.
//
// The stored access token is what makes a session (the sign-in check reads it). A sign-in
// writes it last and a sign-out removes it first, so a quit between two of their writes leaves
// either the whole session or no access token; settleStoredSession() removes what such a quit
// (or an older build, which wrote the tokens first) left of a session.
//
// When the credential store refuses a write for want of an entitlement, the values live in
// memory for the rest of the process instead; nothing is ever written in clear. Plain
// "macos_fallback_*" preference entries left by an earlier installation are moved into the
// credential store once, before the first operation, and deleted.
class OvSecureStorage {
public:
    static inline const QString authTokenKey = QStringLiteral("auth_token");
    static inline const QString refreshTokenKey = QStringLiteral("refresh_token");
    static inline const QString userTokenKey = QStringLiteral("user_token");
    static inline const QString userIdKey = QStringLiteral("user_id");
    static inline const QString userRoleKey = QStringLiteral("user_role");
    static inline const QString userDataKey = QStringLiteral("user_data");
    static inline const QString userActionsKey = QStringLiteral("user_actions");
    static inline const QString userAvatarKey = QStringLiteral("user_avatar");
    static inline const QString speakingPeerHostTokenPrefix = QStringLiteral("speaking_peer_host_token_");
    static inline const QString guestSessionPreference = QStringLiteral("is_guest_session");
    static inline const QString legacyAuthTokenPreference = QStringLiteral("macos_fallback_auth_token");
    static inline const QString legacyRefreshTokenPreference = QStringLiteral("macos_fallback_refresh_token");
    static inline const QString legacyUserIdPreference = QStringLiteral("macos_fallback_user_id");
    static inline const QString legacyUserRolePreference = QStringLiteral("macos_fallback_user_role");
    static inline const QString legacyUserDataPreference = QStringLiteral("macos_fallback_user_data");

    // How long one call of the credential store may take before it fails with
    // CredentialStoreTimeoutError. Every request awaits the bearer, so a store that never
    // answers must not stall them all.
    static constexpr std::chrono::milliseconds defaultCallTimeout{10000};

    OvSecureStorage(platform::SecureStorePlugin &store, platform::PreferencesPlugin &preferences);
    OvSecureStorage(platform::SecureStorePlugin &store, platform::PreferencesPlugin &preferences,
        std::chrono::milliseconds callTimeout, TimerSource &timers);
    OvSecureStorage(const OvSecureStorage &) = delete;
    OvSecureStorage &operator=(const OvSecureStorage &) = delete;

    // The application container's storage (ovSecureStorageProvider). Throws when no
    // application container is installed.
    [[nodiscard]] static OvSecureStorage &instance();

    // Removes the guest flag and any plain legacy entries, then writes the six credential
    // entries, the account's id, role and record first and the access token last. The auth
    // service passes "" for a missing token.
    [[nodiscard]] QCoro::Task<void> saveLoginData(
        QString token, QString refreshToken, QString userData, QString userId, QString role);
    // After a token refresh.
    [[nodiscard]] QCoro::Task<void> updateAuthTokens(QString token, QString refreshToken);

    [[nodiscard]] QCoro::Task<std::optional<QString>> getAuthToken();
    [[nodiscard]] QCoro::Task<std::optional<QString>> getRefreshToken();
    [[nodiscard]] QCoro::Task<std::optional<QString>> getUserData();
    // The signed-in account's id, as stored at sign-in.
    [[nodiscard]] QCoro::Task<std::optional<QString>> getUserId();
    [[nodiscard]] bool isGuestSession() const;

    // Removes the guest flag, the legacy entries, the in-memory values and every credential
    // entry, the access token first; peer-room host tokens stay.
    [[nodiscard]] QCoro::Task<void> clearUserData();

    // Part of a session is no session: an access token without a readable user record, or an
    // account's id or record without an access token, is what a quit in the middle of a sign-in
    // or sign-out leaves. Such entries are removed, so the store reads as signed out. Checked
    // until it succeeds once per store object (a start), and not after this process stored or
    // cleared a session itself. A read that fails leaves everything as it is and reaches the
    // caller: a locked store says nothing about the session.
    [[nodiscard]] QCoro::Task<void> settleStoredSession();

    // The stored user record as a UserModel; nothing for an absent or empty text, text that is
    // not a JSON object, or an object that is not a user record.
    [[nodiscard]] static std::optional<UserModel> userFromRecord(const QString &text);

    [[nodiscard]] QCoro::Task<void> setSpeakingPeerHostToken(QString roomId, QString hostToken);
    [[nodiscard]] QCoro::Task<std::optional<QString>> getSpeakingPeerHostToken(QString roomId);
    [[nodiscard]] QCoro::Task<void> clearSpeakingPeerHostToken(QString roomId);

    // The credential store's refusal for want of an entitlement (code -34018).
    [[nodiscard]] static bool isEntitlementRefusal(const platform::SecureStoreError &error);

private:
    struct MemoryFallback {
        std::optional<QString> authToken;
        std::optional<QString> refreshToken;
        std::optional<QString> userId;
        std::optional<QString> role;
        std::optional<QString> userData;
    };

    [[nodiscard]] QCoro::Task<void> settleLegacyEntries();
    [[nodiscard]] QCoro::Task<void> moveLegacyEntries();
    void removeLegacyEntries();
    [[nodiscard]] QCoro::Task<std::optional<QString>> readToken(
        std::optional<QString> memory, QString legacyPreference, QString key);
    [[nodiscard]] QCoro::Task<std::optional<QString>> readUserData();
    [[nodiscard]] QCoro::Task<void> removeSplitSession();
    // Before a sign-in's or sign-out's first write: a check under way ends first, and none
    // runs after it (it would take this process's own writes for a quit's leftovers).
    [[nodiscard]] QCoro::Task<void> endSessionCheck();
    [[nodiscard]] QCoro::Task<void> removeCredentialEntries();

    // The store's calls, each bounded by the call time-out.
    [[nodiscard]] QCoro::Task<std::optional<QString>> storeRead(QString key);
    [[nodiscard]] QCoro::Task<void> storeWrite(QString key, QString value);
    [[nodiscard]] QCoro::Task<void> storeRemove(QString key);

    platform::SecureStorePlugin &m_store;
    platform::PreferencesPlugin &m_preferences;
    std::chrono::milliseconds m_callTimeout;
    TimerSource &m_timers;
    MemoryFallback m_memory;
    bool m_legacySettled = false;
    SharedTask<void> m_legacyMove;
    bool m_sessionSettled = false;
    SharedTask<void> m_sessionCheck;
};

} // namespace vesk
