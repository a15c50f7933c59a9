#pragma once

#include <QtGlobal>

namespace vesk {

// The session a background sender (a queue flush, a pending-change flush) started for. It holds
// until the session takes a turn: from the start of its end, and after another session's
// credentials are stored, nothing started for it goes out any more. A bond taken while an end is
// under way never holds. Without a running app there are no turns, and a bond always holds.
class SessionBond {
public:
    // The running app's session as it stands now.
    [[nodiscard]] static SessionBond current();
    // A bond carried as its number (a request's flag: see ApiInterceptor::bindToSession).
    [[nodiscard]] static SessionBond fromNumber(qint64 number) { return SessionBond(number); }

    [[nodiscard]] bool holds() const;
    // True once the credentials of a session that began after this bond was taken are stored:
    // what was started for the bond's session must then neither be sent nor be queued, as it
    // would go under that other session. An end alone (under way or done) is not one.
    [[nodiscard]] bool anotherSessionSince() const;
    [[nodiscard]] qint64 number() const { return m_turn; }

private:
    static constexpr qint64 takenWhileEnding = -1;

    explicit SessionBond(qint64 turn)
        : m_turn(turn)
    {
    }

    qint64 m_turn;
};

} // namespace vesk
