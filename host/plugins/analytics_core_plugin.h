#pragma once

#include "plugins/analytics_plugin.h"

namespace vesk::host {

// Initialises the analytics application for the analytics plugin that shares its state.
// Options that still hold the build's placeholders are refused.
class HostAnalyticsCorePlugin final : public platform::AnalyticsCorePlugin {
public:
    explicit HostAnalyticsCorePlugin(std::shared_ptr<AnalyticsAppState> state);

    [[nodiscard]] QCoro::Task<void> initializeApp(platform::AnalyticsOptions options) override;
    [[nodiscard]] bool isAppInitialized() const override;

private:
    std::shared_ptr<AnalyticsAppState> m_state;
};

} // namespace vesk::host
