/*
 * Builds the app's usage events and lets them through to the adapter only while collection is
 * enabled and consent is stored. The event methods assemble parameters, logEvent checks the gate
 * and cleans them, and the adapter sends them. Consent is read from the store for each event, so a
 * changed answer counts from the next one. The log methods are coroutines that use the service's
 * members, so the service must live until their tasks end.
 */
#include "core/analytics/analytics_service.h"

#include "config/platform/app_platform.h"
#include "core/analytics/analytics_storage.h"

namespace vesk {

QString analyticsModuleText(AnalyticsModule module)
{
    switch (module) {
    case AnalyticsModule::listening:
        return QStringLiteral("listening");
    case AnalyticsModule::reading:
        return QStringLiteral("reading");
    case AnalyticsModule::writing:
        return QStringLiteral("writing");
    case AnalyticsModule::sprachbausteine:
        return QStringLiteral("sprachbausteine");
    }
    return {};
}

QString analyticsSessionTypeText(AnalyticsSessionType type)
{
    return type == AnalyticsSessionType::guest ? QStringLiteral("guest") : QStringLiteral("registered");
}

QString analyticsPlatformText(AppPlatform platform)
{
    return platform == AppPlatform::macos ? QStringLiteral("macOS") : QStringLiteral("Linux");
}

AnalyticsService::AnalyticsService(std::shared_ptr<AnalyticsAdapter> adapter,
    std::shared_ptr<AnalyticsConsentStorage> consent, std::shared_ptr<AttributionStorage> attribution)
    : AnalyticsService(std::move(adapter), std::move(consent), std::move(attribution), currentAppPlatform())
{
}

AnalyticsService::AnalyticsService(std::shared_ptr<AnalyticsAdapter> adapter,
    std::shared_ptr<AnalyticsConsentStorage> consent, std::shared_ptr<AttributionStorage> attribution,
    AppPlatform platform)
    : m_adapter(std::move(adapter))
    , m_consent(std::move(consent))
    , m_attribution(std::move(attribution))
    , m_platform(platform)
{
}

QString AnalyticsService::truncate(const QString &text)
{
    // Lengths count UTF-16 units: 120 become the first 100, while exactly 100 pass unchanged.
    return text.size() > maxTextLength ? text.left(maxTextLength) : text;
}

// Keeps the order and repeated keys. Booleans stay booleans here and become text only in the
// Firebase adapter; a value that is neither boolean nor number is turned into text before it is
// cut.
AnalyticsParameters AnalyticsService::sanitize(const AnalyticsParameters &parameters)
{
    AnalyticsParameters clean;
    for (const auto &[key, value] : parameters) {
        if (isAbsentAnalyticsValue(value))
            continue;
        if (value.typeId() == QMetaType::Bool || isAnalyticsNumber(value))
            clean.append({key, value});
        else
            clean.append({key, truncate(value.toString())});
    }
    return clean;
}

bool AnalyticsService::canCollect() const
{
    // An unanswered banner counts as a refusal, as hasConsent() turns a missing answer into false.
    return m_enabled && m_consent->hasConsent();
}

QPair<QString, QVariant> AnalyticsService::platformParameter() const
{
    return {QStringLiteral("platform"), analyticsPlatformText(m_platform)};
}

QCoro::Task<void> AnalyticsService::logEvent(QString name, AnalyticsParameters parameters)
{
    if (!canCollect())
        co_return;
    co_await m_adapter->logEvent(std::move(name), sanitize(parameters));
}

QCoro::Task<void> AnalyticsService::logScreenView(QString routeName, QString screenName)
{
    // Tested here as well as in logEvent, because the adapter's logScreenView is called directly
    // and would otherwise run without consent.
    if (!canCollect())
        co_return;
    const QString route = truncate(routeName);
    const QString screen = truncate(screenName);
    // The adapter takes the screen first and the route as its class, the reverse of this method's
    // parameters. One call gives two records: this view and a "screen_view" event, which follows
    // only if this await does not throw and the gate still holds.
    co_await m_adapter->logScreenView(screen, route);
    AnalyticsParameters parameters{{QStringLiteral("screen_name"), screen}, {QStringLiteral("route_name"), route}};
    co_await logEvent(QStringLiteral("screen_view"), std::move(parameters));
}

QCoro::Task<void> AnalyticsService::logSessionStart()
{
    AnalyticsParameters parameters{platformParameter(),
        {QStringLiteral("session_type"), analyticsSessionTypeText(AnalyticsSessionType::registered)}};
    co_await logEvent(QStringLiteral("session_start"), std::move(parameters));
}

QCoro::Task<void> AnalyticsService::logExerciseCompleted(
    bool isProductTour, AnalyticsModule module, AnalyticsSessionType sessionType, bool timed, std::optional<int> score)
{
    if (isProductTour)
        co_return;
    // A missing score becomes an invalid QVariant, which sanitize drops, so the event has no
    // "score" at all; a score of 0 is kept. The tour flag is fixed to false because tours have
    // returned above.
    AnalyticsParameters parameters{platformParameter(), {QStringLiteral("module"), analyticsModuleText(module)},
        {QStringLiteral("session_type"), analyticsSessionTypeText(sessionType)},
        {QStringLiteral("is_product_tour"), false}, {QStringLiteral("timed"), timed},
        {QStringLiteral("score"), score ? QVariant(*score) : QVariant()}};
    co_await logEvent(QStringLiteral("exercise_completed"), std::move(parameters));
}

QCoro::Task<void> AnalyticsService::logModuleOpened(
    bool isProductTour, AnalyticsModule module, AnalyticsSessionType sessionType)
{
    // Unlike completed exercises, modules opened during the tour are reported, with
    // is_product_tour telling them apart.
    AnalyticsParameters parameters{platformParameter(), {QStringLiteral("module"), analyticsModuleText(module)},
        {QStringLiteral("session_type"), analyticsSessionTypeText(sessionType)},
        {QStringLiteral("is_product_tour"), isProductTour}};
    co_await logEvent(QStringLiteral("module_opened"), std::move(parameters));
}

QCoro::Task<void> AnalyticsService::logTabSelected(QString tab)
{
    AnalyticsParameters parameters{platformParameter(), {QStringLiteral("tab"), tab}};
    co_await logEvent(QStringLiteral("tab_selected"), std::move(parameters));
}

QCoro::Task<void> AnalyticsService::logUebenSkillCardSelected(QString skill)
{
    AnalyticsParameters parameters{platformParameter(), {QStringLiteral("skill"), skill}};
    co_await logEvent(QStringLiteral("ueben_skill_card_selected"), std::move(parameters));
}

QCoro::Task<void> AnalyticsService::logFirstOpenIfNeeded()
{
    if (!m_attribution->markFirstOpenLogged())
        co_return;
    AnalyticsParameters parameters{platformParameter()};
    // Without a stored first-seen time the event carries the platform alone. Otherwise only the
    // texts present are added: a source without the other three gives platform and utm_source.
    if (const auto attribution = m_attribution->read()) {
        const auto add = [&parameters](const char *key, const std::optional<QString> &value) {
            if (value)
                parameters.append({QString::fromLatin1(key), *value});
        };
        add("utm_source", attribution->utmSource);
        add("utm_medium", attribution->utmMedium);
        add("utm_campaign", attribution->utmCampaign);
        add("referrer", attribution->referrer);
    }
    co_await logEvent(QStringLiteral("app_first_open"), std::move(parameters));
}

} // namespace vesk
