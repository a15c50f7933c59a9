/*
 * Keeps the learner's analytics answer in step with its store and lets the consent banner read and
 * change it. The notifier loads the answer while it is constructed; the controller forwards
 * choices to it and passes its state changes on to QML. Errors while storing a choice leave the
 * notifier and are caught and logged in the controller.
 */
#include "core/analytics/analytics_consent.h"

#include "core/analytics/analytics_providers.h"
#include "core/analytics/analytics_storage.h"

#include <QDebug>

namespace vesk {

AnalyticsConsentNotifier::AnalyticsConsentNotifier(std::shared_ptr<AnalyticsConsentStorage> storage)
    : m_storage(std::move(storage))
{
    try {
        setState({true, m_storage->getConsent()});
    } catch (const std::exception &error) {
        // Unread, the banner stays away rather than ask again a learner who has answered.
        qWarning().noquote() << "Analytics consent not read:" << error.what();
    }
}

void AnalyticsConsentNotifier::accept()
{
    choose(true);
}

void AnalyticsConsentNotifier::decline()
{
    choose(false);
}

void AnalyticsConsentNotifier::choose(bool consent)
{
    // The order matters: a throw here skips setState, so the shown state never claims a choice
    // that was not stored.
    m_storage->setConsent(consent);
    setState({true, consent});
}

AnalyticsConsentController::AnalyticsConsentController(QObject *parent)
    : QObject(parent)
    , m_consent(analyticsConsentProvider, [this] { Q_EMIT stateChanged(); })
{
}

void AnalyticsConsentController::accept()
{
    try {
        if (auto *notifier = m_consent.notifier())
            notifier->accept();
    } catch (const std::exception &error) {
        qWarning().noquote() << "Analytics consent not stored:" << error.what();
    }
}

void AnalyticsConsentController::decline()
{
    try {
        if (auto *notifier = m_consent.notifier())
            notifier->decline();
    } catch (const std::exception &error) {
        qWarning().noquote() << "Analytics consent not stored:" << error.what();
    }
}

} // namespace vesk
