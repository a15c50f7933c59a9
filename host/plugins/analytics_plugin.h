#pragma once

#include "vesk/platform/analytics.h"

#include <memory>

namespace vesk::host {

// What the analytics plugin and its core client share: whether the application was
// initialised, and with which options.
struct AnalyticsAppState {
    bool initialized = false;
    platform::AnalyticsOptions options;
};

// Event logging. There is no analytics service to deliver to on this platform: while the
// application is not initialised (the shipped build, whose options are placeholders) every
// event is dropped, as the service's own client does before initialisation; once it is,
// every call fails with AnalyticsError instead of reporting a delivery that never happens.
class HostAnalyticsPlugin final : public platform::AnalyticsPlugin {
public:
    explicit HostAnalyticsPlugin(std::shared_ptr<const AnalyticsAppState> state);

    [[nodiscard]] QCoro::Task<void> logEvent(QString name, QVariantMap parameters) override;
    [[nodiscard]] QCoro::Task<void> logScreenView(QString screenName, QString screenClass) override;

private:
    std::shared_ptr<const AnalyticsAppState> m_state;
};

// The state created by the last analytics registration, taken by the core client's
// registration that follows it (or a new one when there was none).
[[nodiscard]] std::shared_ptr<AnalyticsAppState> takeRegisteredAnalyticsState();

} // namespace vesk::host
