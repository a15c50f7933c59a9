#include "plugins/url_opening_plugin.h"

#include "plugins/plugin_registrations.h"
#include "vesk/platform/channels.h"

#include <QDesktopServices>

namespace vesk::host {

bool DesktopUrlOpeningPlugin::canOpen(const QUrl &url) const
{
    if (!url.isValid())
        return false;
    const QString scheme = url.scheme(); // QUrl keeps schemes in lower case
    if (scheme == u"http" || scheme == u"https")
        return !url.host().isEmpty();
    return scheme == u"mailto";
}

bool DesktopUrlOpeningPlugin::open(const QUrl &url)
{
    return canOpen(url) && QDesktopServices::openUrl(url);
}

void registerUrlOpeningPlugin(platform::PluginRegistrar &registrar)
{
    registrar.publish(platform::channels::urlOpening, std::make_shared<DesktopUrlOpeningPlugin>());
}

} // namespace vesk::host
