#include "plugins/connectivity_plugin.h"

#include "first_frame_gate.h"
#include "plugins/plugin_registrations.h"
#include "vesk/platform/channels.h"

#include <QCoroNetworkReply>
#include <QCoroSignal>
#include <QNetworkAccessManager>
#include <QNetworkInformation>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QScopeGuard>

namespace vesk::host {

HttpConnectivityPlugin::HttpConnectivityPlugin()
    : m_network(std::make_unique<QNetworkAccessManager>())
{
}

HttpConnectivityPlugin::~HttpConnectivityPlugin() = default;

QCoro::Task<bool> HttpConnectivityPlugin::probe(platform::ConnectivityProbe probe)
{
    // The first request sets up TLS (OpenSSL loaded and initialised): not before the first frame.
    auto &gate = FirstFrameGate::instance();
    if (!gate.isOpen()) {
        const QPointer<QNetworkAccessManager> alive = m_network.get();
        co_await qCoro(&gate, &FirstFrameGate::opened);
        if (!alive)
            co_return false; // the plugin went away
    }
    QNetworkRequest request(probe.url);
    for (const auto &[name, value] : std::as_const(probe.headers))
        request.setRawHeader(name, value);
    // A cached answer says nothing about the network now.
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);

    const QPointer<QNetworkReply> reply = m_network->head(request);
    const auto release = qScopeGuard([reply] {
        if (reply)
            reply->deleteLater();
    });
    const bool finished = co_await qCoro(reply.data()).waitForFinished(probe.timeout);
    if (!reply)
        co_return false; // the plugin went away
    if (!finished) {
        reply->abort();
        co_return false;
    }
    if (reply->error() != QNetworkReply::NoError)
        co_return false;
    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    co_return status.isValid() && status.toInt() == probe.successStatus;
}

platform::Subscription HttpConnectivityPlugin::onNetworkChanged(std::function<void()> callback)
{
    // Loading the backend (GLib, NetworkManager over D-Bus) waits for the first frame too.
    FirstFrameGate::instance().whenOpen([alive = QPointer<QNetworkAccessManager>(m_network.get()), this] {
        if (alive)
            watchNetworkInformation();
    });
    return m_networkChanged.add(std::move(callback));
}

void HttpConnectivityPlugin::watchNetworkInformation()
{
    if (m_watchContext)
        return;
    m_watchContext = std::make_unique<QObject>();
    if (!QNetworkInformation::instance() && !QNetworkInformation::loadDefaultBackend())
        return;
    auto *information = QNetworkInformation::instance();
    const auto notify = [this] { m_networkChanged.notify(); };
    QObject::connect(information, &QNetworkInformation::reachabilityChanged, m_watchContext.get(), notify);
    QObject::connect(information, &QNetworkInformation::transportMediumChanged, m_watchContext.get(), notify);
}

void registerConnectivityPlugin(platform::PluginRegistrar &registrar)
{
    registrar.publish(platform::channels::connectivity, std::make_shared<HttpConnectivityPlugin>());
}

} // namespace vesk::host
