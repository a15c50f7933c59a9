#pragma once

#include <QCoroTask>
#include <QString>

#include <memory>

namespace vesk {

class OvSecureStorage;

// What the API interceptor does when it ends a session, as one injected seam: the clearing
// steps and the screens' reactions. AppSessionEndHandler is the application's own.
class SessionEndHandler {
public:
    virtual ~SessionEndHandler() = default;

    // The session's end begins, before anything is cleared: the running app's session events
    // hear it (SessionEvents::beginEnd), so that nothing of the session asks the server again.
    virtual void sessionEnding();
    // Removes the stored credentials.
    [[nodiscard]] virtual QCoro::Task<void> clearCredentials() = 0;
    // Removes the account's local data (the logout wipe) after a session end the learner did not
    // choose: the unsent answers stay, kept for `accountId`'s next sign-in (empty: not known, kept
    // until a sign-in decides whose they are).
    [[nodiscard]] virtual QCoro::Task<void> wipeLocalData(QString accountId) = 0;
    // Clears a stale guest session left by an earlier installation; never fails.
    [[nodiscard]] virtual QCoro::Task<void> clearGuestSession() = 0;

    // The server refused the session (no refresh possible): the notice that it expired, then the start.
    virtual void sessionEnded() = 0;
    // The backend revoked the session (signed in elsewhere): the notice, then the start.
    virtual void sessionRevoked() = 0;
    // A stale guest session was cleared.
    virtual void guestExpired() = 0;
};

// The application's reactions: the credential store, the logout wipe of the running app, the
// guest clean-up (the credential store, then the wipe, each failure ignored) and the running
// app's session events.
class AppSessionEndHandler final : public SessionEndHandler {
public:
    explicit AppSessionEndHandler(OvSecureStorage &storage);

    [[nodiscard]] QCoro::Task<void> clearCredentials() override;
    [[nodiscard]] QCoro::Task<void> wipeLocalData(QString accountId) override;
    [[nodiscard]] QCoro::Task<void> clearGuestSession() override;
    void sessionEnded() override;
    void sessionRevoked() override;
    void guestExpired() override;

private:
    OvSecureStorage &m_storage;
};

} // namespace vesk
