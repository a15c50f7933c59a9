#include "shared/widgets/vk_connectivity_scope.h"

#include "shared/providers/connectivity_provider.h"

#include <QDebug>

namespace vesk {

VkConnectivityBanner::VkConnectivityBanner(QObject *parent)
    : QObject(parent)
{
    setContainer(appContainer());
}

void VkConnectivityBanner::setContainer(ProviderContainer *container)
{
    m_subscription = {};
    m_timer.cancel();
    m_container = container;
    if (container) {
        try {
            // The value of a report, or nothing while loading or after a failure.
            m_subscription = container->listen(
                isOnlineProvider, [this](const AsyncValue<bool> &previous, const AsyncValue<bool> &next) {
                    onChanged(previous.value(), next.value());
                });
        } catch (const std::exception &error) {
            qWarning().noquote() << "VkConnectivityBanner: no connectivity:" << error.what();
        }
    }
    // A start without connection has no change to report.
    showOfflineIfNeeded();
}

void VkConnectivityBanner::onChanged(std::optional<bool> previous, std::optional<bool> next)
{
    if (next == false) {
        m_timer.cancel();
        setBanner(Offline);
    } else if (next == true && previous == false) {
        setBanner(BackOnline);
        m_timer.cancel();
        TimerSource &timers = m_timers ? *m_timers : systemTimers();
        m_timer = timers.singleShot(backOnlineDuration, [this] { setBanner(None); });
    }
    showOfflineIfNeeded();
}

void VkConnectivityBanner::showOfflineIfNeeded()
{
    if (m_banner != None || !m_container)
        return;
    try {
        if (m_container->read(isOfflineProvider))
            setBanner(Offline);
    } catch (const std::exception &error) {
        qWarning().noquote() << "VkConnectivityBanner: no connectivity:" << error.what();
    }
}

void VkConnectivityBanner::setBanner(Banner banner)
{
    if (banner == m_banner)
        return;
    m_banner = banner;
    Q_EMIT bannerChanged();
}

} // namespace vesk
