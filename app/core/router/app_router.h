#pragma once

#include "core/providers/providers.h"
#include "core/router/router.h"

#include <memory>

namespace vesk {

// The application's route table: seven top routes, the shell of 14 branches and two redirect
// routes, in this order. `guard` runs before every match.
[[nodiscard]] RouterConfig appRouterConfig(
    RedirectGuard guard, std::vector<std::shared_ptr<RouterObserver>> observers = {});

// The pages whose real component exists; every other page of the table shows the placeholder
// page with its name and arguments until its feature lands.
[[nodiscard]] QString pageComponentFor(const QString &pageName);

// The router of the whole process, created on first read.
extern const Provider<std::shared_ptr<Router>> appRouterProvider;

} // namespace vesk
