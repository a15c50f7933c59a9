#include "core/session/session_events.h"

namespace vesk {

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
