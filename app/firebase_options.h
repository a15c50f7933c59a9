#pragma once

#include "vesk/platform/analytics.h"

namespace vesk {

// The analytics service's options, fixed at build time. The shipped build carries
// placeholders, which keep analytics switched off.
class DefaultFirebaseOptions {
public:
    [[nodiscard]] static platform::AnalyticsOptions macos();
    // False while the API key or the application id still begins with "REPLACE".
    [[nodiscard]] static bool isConfigured();
    [[nodiscard]] static bool isConfigured(const platform::AnalyticsOptions &options);
};

} // namespace vesk
