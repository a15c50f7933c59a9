#pragma once

#include "vesk/platform/plugin_registry.h"

#include <QCoroTask>
#include <QString>
#include <QVariantMap>
#include <stdexcept>

namespace vesk::platform {

struct AnalyticsOptions {
    QString apiKey;
    QString appId;
    QString messagingSenderId;
    QString projectId;
    QString storageBucket;
    QString bundleId;
};

class AnalyticsError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The analytics service's core client: creates the process's analytics application.
class AnalyticsCorePlugin : public Plugin {
public:
    // Throws AnalyticsError when the options are refused.
    [[nodiscard]] virtual QCoro::Task<void> initializeApp(AnalyticsOptions options) = 0;
    [[nodiscard]] virtual bool isAppInitialized() const = 0;
};

// Event logging on the analytics application created by the core client.
class AnalyticsPlugin : public Plugin {
public:
    [[nodiscard]] virtual QCoro::Task<void> logEvent(QString name, QVariantMap parameters) = 0;
    [[nodiscard]] virtual QCoro::Task<void> logScreenView(QString screenName, QString screenClass) = 0;
};

} // namespace vesk::platform
