#pragma once

#include "vesk/platform/listeners.h"
#include "vesk/platform/plugin_registry.h"

#include <QUrl>
#include <optional>

namespace vesk::platform {

// Links that open the application: the one it was launched with, and later ones
// (handed over while it runs).
class AppLinksPlugin : public Plugin {
public:
    [[nodiscard]] virtual std::optional<QUrl> initialLink() const = 0;
    [[nodiscard]] virtual Subscription onLink(std::function<void(const QUrl &)> callback) = 0;
};

} // namespace vesk::platform
