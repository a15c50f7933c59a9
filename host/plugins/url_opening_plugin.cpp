#include "plugins/url_opening_plugin.h"

#include "plugins/plugin_registrations.h"
#include "vesk/platform/channels.h"

#include <QDesktopServices>
#include <QUrlQuery>

#include <algorithm>

namespace vesk::host {

bool DesktopUrlOpeningPlugin::canOpen(const QUrl &url) const
{
    if (!url.isValid())
        return false;
    const QString scheme = url.scheme(); // QUrl keeps schemes in lower case
    if (scheme == u"http" || scheme == u"https")
        return !url.host().isEmpty();
    if (scheme != u"mailto")
        return false;
    // The fields of a message only: a mail program may read others (attach=, attachment=) as
    // files of this machine to send along.
    static const QStringList fields{QStringLiteral("to"), QStringLiteral("cc"), QStringLiteral("bcc"),
        QStringLiteral("subject"), QStringLiteral("body")};
    const auto items = QUrlQuery(url).queryItems();
    return std::all_of(
        items.cbegin(), items.cend(), [](const auto &item) { return fields.contains(item.first.toLower()); });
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
