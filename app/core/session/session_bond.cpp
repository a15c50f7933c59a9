#include "core/session/session_bond.h"

#include "core/session/session_events.h"

namespace vesk {

SessionBond SessionBond::current()
{
    const auto events = runningSessionEvents();
    if (!events)
        return SessionBond(0);
    if (events->isEnding())
        return SessionBond(takenWhileEnding);
    return SessionBond(static_cast<qint64>(events->lastTurn()));
}

bool SessionBond::holds() const
{
    const auto events = runningSessionEvents();
    if (!events)
        return m_turn != takenWhileEnding;
    return m_turn != takenWhileEnding && !events->isEnding() && static_cast<qint64>(events->lastTurn()) == m_turn;
}

bool SessionBond::anotherSessionSince() const
{
    const auto events = runningSessionEvents();
    return events && !events->isEnding() && static_cast<qint64>(events->lastTurn()) != m_turn;
}

} // namespace vesk
