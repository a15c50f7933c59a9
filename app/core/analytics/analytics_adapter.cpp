/*
 * Hands events and screen views to the analytics plugin, after turning an event's ordered
 * parameters into the map the plugin takes. Each log method ends when the plugin's task does, so
 * its exceptions reach whoever awaits the adapter.
 */
#include "core/analytics/analytics_adapter.h"

#include "vesk/platform/analytics.h"

namespace vesk {

bool isAbsentAnalyticsValue(const QVariant &value)
{
    return !value.isValid() || value.isNull();
}

bool isAnalyticsNumber(const QVariant &value)
{
    // Bool is not a number here, so clientParameters sends true as the text "true".
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Float:
        return true;
    default:
        return false;
    }
}

FirebaseAnalyticsAdapter::FirebaseAnalyticsAdapter(platform::AnalyticsPlugin &plugin)
    : m_plugin(plugin)
{
}

QVariantMap FirebaseAnalyticsAdapter::clientParameters(const AnalyticsParameters &parameters)
{
    // The map sorts by key and keeps the last value of a repeated key, so the given order ends
    // here.
    QVariantMap sent;
    for (const auto &[key, value] : parameters) {
        if (isAbsentAnalyticsValue(value))
            continue;
        if (value.typeId() == QMetaType::QString || isAnalyticsNumber(value))
            sent.insert(key, value);
        else
            sent.insert(key, value.toString());
    }
    return sent;
}

QCoro::Task<void> FirebaseAnalyticsAdapter::logEvent(QString name, AnalyticsParameters parameters)
{
    co_await m_plugin.logEvent(std::move(name), clientParameters(parameters));
}

QCoro::Task<void> FirebaseAnalyticsAdapter::logScreenView(QString screenName, QString screenClass)
{
    co_await m_plugin.logScreenView(std::move(screenName), std::move(screenClass));
}

} // namespace vesk
