#pragma once

#include "core/analytics/analytics_adapter.h"

#include <QCoroTask>
#include <QString>

#include <memory>
#include <optional>

namespace vesk {

class AnalyticsConsentStorage;
class AttributionStorage;
// config/platform/app_platform.h; not included here, as moc cannot read it.
enum class AppPlatform;

enum class AnalyticsModule { listening, reading, writing, sprachbausteine };
enum class AnalyticsSessionType { guest, registered };

[[nodiscard]] QString analyticsModuleText(AnalyticsModule module);
[[nodiscard]] QString analyticsSessionTypeText(AnalyticsSessionType type);
[[nodiscard]] QString analyticsPlatformText(AppPlatform platform);

// The usage events the app reports. Nothing leaves unless the learner accepted analytics;
// parameters without a value are dropped and texts cut to 100 characters. Failures of the
// adapter reach the caller's task.
class AnalyticsService {
public:
    static constexpr int maxTextLength = 100;

    // Reports the platform the app was built for.
    AnalyticsService(std::shared_ptr<AnalyticsAdapter> adapter, std::shared_ptr<AnalyticsConsentStorage> consent,
        std::shared_ptr<AttributionStorage> attribution);
    AnalyticsService(std::shared_ptr<AnalyticsAdapter> adapter, std::shared_ptr<AnalyticsConsentStorage> consent,
        std::shared_ptr<AttributionStorage> attribution, AppPlatform platform);

    // The two gated primitives.
    [[nodiscard]] QCoro::Task<void> logEvent(QString name, AnalyticsParameters parameters);
    [[nodiscard]] QCoro::Task<void> logScreenView(QString routeName, QString screenName);

    [[nodiscard]] QCoro::Task<void> logSessionStart();
    // Nothing at all during the product tour.
    [[nodiscard]] QCoro::Task<void> logExerciseCompleted(bool isProductTour, AnalyticsModule module,
        AnalyticsSessionType sessionType, bool timed, std::optional<int> score);
    [[nodiscard]] QCoro::Task<void> logModuleOpened(
        bool isProductTour, AnalyticsModule module, AnalyticsSessionType sessionType);
    [[nodiscard]] QCoro::Task<void> logTabSelected(QString tab);
    [[nodiscard]] QCoro::Task<void> logUebenSkillCardSelected(QString skill);
    // "app_first_open" once per device: the flag is stored before consent is asked, so a first
    // start without consent is never reported later.
    [[nodiscard]] QCoro::Task<void> logFirstOpenIfNeeded();

    void setEnabled(bool enabled) { m_enabled = enabled; }
    [[nodiscard]] const std::shared_ptr<AnalyticsAdapter> &adapter() const { return m_adapter; }

    [[nodiscard]] static AnalyticsParameters sanitize(const AnalyticsParameters &parameters);
    [[nodiscard]] static QString truncate(const QString &text);

private:
    [[nodiscard]] bool canCollect() const;
    [[nodiscard]] QPair<QString, QVariant> platformParameter() const;

    std::shared_ptr<AnalyticsAdapter> m_adapter;
    std::shared_ptr<AnalyticsConsentStorage> m_consent;
    std::shared_ptr<AttributionStorage> m_attribution;
    bool m_enabled = true;
    AppPlatform m_platform;
};

} // namespace vesk
