#pragma once

#include <QCoroTask>
#include <QDateTime>
#include <QString>

#include <optional>

namespace vesk {

class OvSecureStorage;

// Ends a guest (demo) session. Nothing in this app starts one: a guest flag in the credential
// store was left by an earlier installation, and is cleared with its session the first time it
// is noticed. The stored token's expiry is read from its payload only to decide that; the token
// is never trusted for anything else.
class GuestSessionLifecycle {
public:
    // The credential store's clearUserData, then the logout wipe; each failure is ignored, so
    // this never fails. Without an argument, the app's credential store.
    [[nodiscard]] static QCoro::Task<void> clearGuestSession();
    [[nodiscard]] static QCoro::Task<void> clearGuestSession(OvSecureStorage &storage);
    // Clears the session and the local data, then shows the demo-ended notice and runs the
    // guest-expired hook (AuthSessionNavigation::handleGuestExpired).
    [[nodiscard]] static QCoro::Task<void> endGuestSession(bool navigate);
    [[nodiscard]] static QCoro::Task<void> endGuestSession();
    // Ends the guest session when its token has expired; true when it did.
    [[nodiscard]] static QCoro::Task<bool> endIfGuestAccessTokenExpired();
    // A guest flag is stored, and its access token is missing or expired.
    [[nodiscard]] static QCoro::Task<bool> hasExpiredGuestAccessToken();

    // Expired from its expiry second on; a token without a readable expiry never expires here.
    [[nodiscard]] static bool isJwtExpired(const QString &token);
    [[nodiscard]] static bool isJwtExpired(const QString &token, const QDateTime &now);
    // The "exp" of the token's payload (its second part: base64url, UTF-8, a JSON object) as a
    // UTC instant; nothing when any of that fails or "exp" is not a number.
    [[nodiscard]] static std::optional<QDateTime> jwtExpiryAt(const QString &token);
};

} // namespace vesk
