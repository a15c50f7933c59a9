#pragma once

#include "vesk/platform/url_opening.h"

namespace vesk::host {

// Hands web and mail links to the desktop (browser, mail program). Links of any other scheme,
// local files included, are refused rather than passed to whatever handler the desktop has
// registered for them: a link from content must not open or run a file on the device.
class DesktopUrlOpeningPlugin final : public platform::UrlOpeningPlugin {
public:
    [[nodiscard]] bool canOpen(const QUrl &url) const override;
    [[nodiscard]] bool open(const QUrl &url) override;
};

} // namespace vesk::host
