#pragma once

#include "core/providers/providers.h"
#include "core/utils/clock.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace vesk {

// The banner of VkConnectivityScope: offline while the device is offline, "back online" for
// 3 s after the connection returns. It follows isOnlineProvider and isOfflineProvider of the
// app's container.
class VkConnectivityBanner : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(Banner banner READ banner NOTIFY bannerChanged)
public:
    enum Banner { None, Offline, BackOnline };
    Q_ENUM(Banner)

    static constexpr std::chrono::milliseconds backOnlineDuration{3000};

    explicit VkConnectivityBanner(QObject *parent = nullptr);

    [[nodiscard]] Banner banner() const { return m_banner; }
    // Another container than the app's (tests, the kit gallery).
    void setContainer(ProviderContainer *container);
    // Timers for the back-online banner (tests); null goes back to the real ones.
    void setTimerSource(TimerSource *timers) { m_timers = timers; }

Q_SIGNALS:
    void bannerChanged();

private:
    void onChanged(std::optional<bool> previous, std::optional<bool> next);
    void showOfflineIfNeeded();
    void setBanner(Banner banner);

    ProviderContainer *m_container = nullptr;
    ProviderSubscription m_subscription;
    Banner m_banner = None;
    TimerSource *m_timers = nullptr;
    TimerHandle m_timer;
};

} // namespace vesk
