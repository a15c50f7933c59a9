#include "core/session/session_events.h"

#include <atomic>

namespace vesk {

void SessionEvents::turn(bool ending)
{
    // One count for the whole process: a bond taken in one app never holds in another.
    static std::atomic<quint64> turns{0};
    m_lastTurn = ++turns;
    m_ending = ending;
}

const Provider<std::shared_ptr<SessionEvents>> sessionEventsProvider{
    "sessionEvents", [](Ref &) { return std::make_shared<SessionEvents>(); }, {}};

std::shared_ptr<SessionEvents> runningSessionEvents()
{
    ProviderContainer *container = appContainer();
    return container ? container->read(sessionEventsProvider) : nullptr;
}

const ProviderTag sessionScope{QStringLiteral("session")};
const ProviderTag sessionEndScope{QStringLiteral("sessionEnd")};

} // namespace vesk
