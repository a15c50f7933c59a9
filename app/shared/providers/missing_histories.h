#pragma once

#include "core/providers/provider_container.h"
#include "core/utils/run_detached.h"

#include <QCoroTask>
#include <QString>
#include <QStringList>

#include <memory>

namespace vesk {

// Asks a module's service for the server's history of each Teil that has none stored, behind the
// hub's back: the hub shows its Teile at once, and a history that arrives changes them (the
// module's repository reports it). `what` names the task as the module's background refreshes are
// named; the service stays alive until it ends.
template <typename Service>
void loadMissingHistoriesBehind(const std::shared_ptr<Service> &service, QStringList teilIds, const QString &what)
{
    if (!service || teilIds.isEmpty())
        return;
    const auto load = [](std::shared_ptr<Service> owner, QStringList ids) -> QCoro::Task<> {
        try {
            (void)co_await owner->loadMissingHistories(std::move(ids));
        } catch (const ProviderDisposedError &) {
            // The hub's repository went meanwhile (a session change): nothing is left to show.
        }
    };
    runDetached(load(service, std::move(teilIds)), what, service);
}

} // namespace vesk
