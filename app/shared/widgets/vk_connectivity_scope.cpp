#include "shared/widgets/vk_connectivity_scope.h"

namespace vesk {

namespace {

std::optional<bool> fromVariant(const QVariant &value)
{
    if (!value.isValid() || value.isNull())
        return std::nullopt;
    return value.toBool();
}

QVariant toVariant(std::optional<bool> value)
{
    return value ? QVariant(*value) : QVariant();
}

} // namespace

void OnlineStatusSource::report(std::optional<bool> value)
{
    if (value == m_value)
        return;
    const auto previous = m_value;
    m_value = value;
    Q_EMIT valueChanged();
    Q_EMIT changed(toVariant(previous), toVariant(value));
}

QVariant OnlineStatusSource::qmlValue() const
{
    return toVariant(m_value);
}

OnlineStatusSource &isOnlineProvider()
{
    static OnlineStatusSource source;
    return source;
}

VkConnectivityBanner::VkConnectivityBanner(QObject *parent) : QObject(parent)
{
    setSource(&isOnlineProvider());
}

void VkConnectivityBanner::setSource(OnlineStatusSource *source)
{
    if (source == m_source)
        return;
    QObject::disconnect(m_connection);
    m_source = source;
    if (source)
        m_connection = connect(source, &OnlineStatusSource::changed, this, &VkConnectivityBanner::onChanged);
    Q_EMIT sourceChanged();
    // A start without connection has no change to report.
    showOfflineIfNeeded();
}

void VkConnectivityBanner::onChanged(const QVariant &previous, const QVariant &next)
{
    const auto before = fromVariant(previous);
    const auto now = fromVariant(next);
    if (now == false) {
        m_timer.cancel();
        setBanner(Offline);
    } else if (now == true && before == false) {
        setBanner(BackOnline);
        m_timer.cancel();
        TimerSource &timers = m_timers ? *m_timers : systemTimers();
        m_timer = timers.singleShot(backOnlineDuration, [this] { setBanner(None); });
    }
    showOfflineIfNeeded();
}

void VkConnectivityBanner::showOfflineIfNeeded()
{
    if (m_banner == None && m_source && m_source->isOffline())
        setBanner(Offline);
}

void VkConnectivityBanner::setBanner(Banner banner)
{
    if (banner == m_banner)
        return;
    m_banner = banner;
    Q_EMIT bannerChanged();
}

} // namespace vesk
