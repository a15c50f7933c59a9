#pragma once

#include "core/utils/clock.h"

#include <QObject>
#include <QPointer>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace vesk {

// Whether the internet can be reached: null while unknown (loading, or the check failed),
// else true or false; `isOffline` is true only for a known false. It has the name and meaning
// of the app's isOnlineProvider and isOfflineProvider.
class OnlineStatusSource : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QVariant value READ qmlValue NOTIFY valueChanged)
    Q_PROPERTY(bool isOffline READ isOffline NOTIFY valueChanged)
public:
    using QObject::QObject;

    [[nodiscard]] std::optional<bool> value() const { return m_value; }
    [[nodiscard]] bool isOffline() const { return m_value == false; }

    // A new report; no signal when it equals the last one.
    void report(std::optional<bool> value);

Q_SIGNALS:
    // previous and next: null (unknown) or a bool.
    void changed(const QVariant &previous, const QVariant &next);
    void valueChanged();

private:
    [[nodiscard]] QVariant qmlValue() const;

    std::optional<bool> m_value;
};

// Stand-in for isOnlineProvider until the offline-sync subsystem provides the real checker:
// one process-wide source that nothing reports to yet, so it stays unknown (never offline).
[[nodiscard]] OnlineStatusSource &isOnlineProvider();

// The banner of VkConnectivityScope: offline while the device is offline, "back online" for
// 3 s after the connection returns.
class VkConnectivityBanner : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(vesk::OnlineStatusSource *source READ source WRITE setSource NOTIFY sourceChanged)
    Q_PROPERTY(Banner banner READ banner NOTIFY bannerChanged)
public:
    enum Banner { None, Offline, BackOnline };
    Q_ENUM(Banner)

    static constexpr std::chrono::milliseconds backOnlineDuration{3000};

    explicit VkConnectivityBanner(QObject *parent = nullptr);

    [[nodiscard]] OnlineStatusSource *source() const { return m_source; }
    void setSource(OnlineStatusSource *source);
    [[nodiscard]] Banner banner() const { return m_banner; }
    // Timers for the back-online banner (tests); null goes back to the real ones.
    void setTimerSource(TimerSource *timers) { m_timers = timers; }

Q_SIGNALS:
    void sourceChanged();
    void bannerChanged();

private:
    void onChanged(const QVariant &previous, const QVariant &next);
    void showOfflineIfNeeded();
    void setBanner(Banner banner);

    QPointer<OnlineStatusSource> m_source;
    QMetaObject::Connection m_connection;
    Banner m_banner = None;
    TimerSource *m_timers = nullptr;
    TimerHandle m_timer;
};

} // namespace vesk
