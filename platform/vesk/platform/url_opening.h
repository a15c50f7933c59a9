#pragma once

#include "vesk/platform/plugin_registry.h"

#include <QUrl>

namespace vesk::platform {

class UrlOpeningPlugin : public Plugin {
public:
    [[nodiscard]] virtual bool canOpen(const QUrl &url) const = 0;
    // Hands the URL to the desktop (browser, mail program); false when nothing took it.
    [[nodiscard]] virtual bool open(const QUrl &url) = 0;
};

} // namespace vesk::platform
