/*
 * Brings up the analytics client's application and reports whether analytics can be used, turning
 * an exception from the plugin lookup or the start into a logged false.
 */
#include "core/analytics/firebase_bootstrap.h"

#include "core/plugins/plugin_access.h"
#include "firebase_options.h"
#include "vesk/platform/analytics.h"
#include "vesk/platform/channels.h"

#include <QDebug>

namespace vesk {

QCoro::Task<bool> FirebaseBootstrap::initialize()
{
    if (!DefaultFirebaseOptions::isConfigured())
        co_return false;
    try {
        auto &core = pluginRegistry().require<platform::AnalyticsCorePlugin>(platform::channels::analyticsCore);
        // An application that already exists is reused, so a second call does not create another.
        if (core.isAppInitialized())
            co_return true;
        co_await core.initializeApp(DefaultFirebaseOptions::macos());
        co_return true;
    } catch (const std::exception &error) {
        qWarning().noquote() << "Analytics stays off:" << error.what();
    }
    co_return false;
}

} // namespace vesk
