#pragma once

#include "core/providers/providers.h"

#include <QObject>

#include <memory>

namespace vesk {

// The turns of the learner's session, as one object of the running app: the API interceptor and
// the sign-in flows report them here, the app's root drops the session's providers, and a feature
// that must react (navigation, notices) listens. Lives in the app container, so a reaction
// never outlives the app it belongs to.
class SessionEvents : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;

    // The session's end has begun (the learner signs out, the API client ends it): from here on
    // nothing of the session asks the server anything. Reported before the server is told and
    // before the credentials go; the ended, revoked or guest-expired turn follows.
    void beginEnd()
    {
        turn(true);
        Q_EMIT sessionEnding();
    }
    // The session ended (signed out, refresh impossible) or the backend revoked it.
    void endSession(bool revoked)
    {
        turn(true);
        Q_EMIT sessionEnded(revoked);
    }
    // A stale guest session was cleared.
    void expireGuest()
    {
        turn(true);
        Q_EMIT guestExpired();
    }
    // A new session's credentials are stored (a sign-in, an e-mail verification, a password
    // reset): what a session loads may be loaded again. Reported whether or not the page that
    // signed in is still there to go on; the established turn follows when it is.
    void beginSession()
    {
        turn(false);
        Q_EMIT sessionBeginning();
    }
    // A learner signed in, or a guest session started.
    void establishSession()
    {
        m_ending = false;
        Q_EMIT sessionEstablished();
    }

    // The turns taken so far (an end begun, ended, a guest expired, new credentials stored),
    // numbered across every app of the process, and whether an end has begun that no new session
    // followed yet: what a background sender checks before each request (SessionBond).
    [[nodiscard]] quint64 lastTurn() const { return m_lastTurn; }
    [[nodiscard]] bool isEnding() const { return m_ending; }

Q_SIGNALS:
    void sessionEnding();
    void sessionEnded(bool revoked);
    void guestExpired();
    void sessionBeginning();
    void sessionEstablished();

private:
    void turn(bool ending);

    quint64 m_lastTurn = 0;
    bool m_ending = false;
};

// The running app's session events (one per container).
extern const Provider<std::shared_ptr<SessionEvents>> sessionEventsProvider;

// The session events of the installed app container, or null while none is installed (a report
// then reaches nobody, as there is no app to react).
[[nodiscard]] std::shared_ptr<SessionEvents> runningSessionEvents();

// Everything the signed-in learner has loaded: dropped at every session change (end, guest
// expiry, start), so the next learner never sees the previous one's data, and closed from the
// moment a session's end begins until the next session is established: nothing builds them in
// between, whoever still shows them.
extern const ProviderTag sessionScope;
// Dropped only when a session ends: the sign-in forms start empty again.
extern const ProviderTag sessionEndScope;

} // namespace vesk
