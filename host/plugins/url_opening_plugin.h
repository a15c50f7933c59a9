#pragma once

#include "vesk/platform/url_opening.h"

namespace vesk::host {

// Hands web, mail and file links to the desktop (browser, mail program, file viewer).
// Links of any other scheme are refused rather than passed to whatever handler the desktop
// has registered for them.
class DesktopUrlOpeningPlugin final : public platform::UrlOpeningPlugin {
public:
    [[nodiscard]] bool canOpen(const QUrl &url) const override;
    [[nodiscard]] bool open(const QUrl &url) override;
};

} // namespace vesk::host
