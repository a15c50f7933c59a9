#pragma once

// The app's route table shown in a page harness, the way the app shows it: an app container of
// its own (with the caller's overrides), the API client pointed at a backend nobody answers on
// unless an override says otherwise, and a router whose guard lets everything through. A test
// that uses it includes "support/page_harness.h" itself too: that include is what keeps page
// tests out of the sanitizer build (tests/VeskTesting.cmake).

#include "core/network/http_client.h"
#include "core/providers/http_client_provider.h"
#include "core/providers/secure_storage_provider.h"
#include "core/router/app_router.h"
#include "core/router/router.h"
#include "main/app_features.h"
#include "main/app_main.h"

#include "support/machine_time.h"
#include "support/page_harness.h"
#include "support/refusing_port.h"

#include <QQuickItem>
#include <QTest>

#include <memory>
#include <vector>

namespace vesk::test {

// A backend nobody answers on: requests fail at once instead of looking a host up.
inline QString unreachableApiBase()
{
    return refusingLocalBase();
}

class RouteTablePages {
public:
    RouteTablePages(QSize window, const QString &location, std::vector<Override> overrides = {})
        : m_page({window, {}})
    {
        const QString apiBase = unreachableApiBase();
        overrides.insert(overrides.begin(), override(apiHttpClientProvider, [apiBase](Ref &ref) {
            return std::make_shared<ApiHttpClient>(ApiHttpClient::defaultOptions(apiBase),
                ref.read(ovSecureStorageProvider), ref.read(sessionEndHandlerProvider));
        }));
        m_app.container = createAppContainer(std::move(overrides));
        setAppContainer(m_app.container.get());
        auto config = appRouterConfig(
            *appFeatures(), [](const RouterState &) -> QCoro::Task<std::optional<QString>> { co_return std::nullopt; });
        config.initialLocation = location;
        m_router = std::make_unique<Router>(std::move(config));
    }

    // The calls the pages started end (bounded) while the page, the router and the container still
    // live: a call still on the wire would otherwise come back in the next test and write into a
    // store whose preferences are gone.
    ~RouteTablePages()
    {
        try {
            const HttpClient *client = m_app.container->read(httpClientProvider);
            (void)test::waitFor([client] { return client->callsRunning() == 0; }, 10000);
        } catch (const std::exception &) {
        }
    }
    RouteTablePages(const RouteTablePages &) = delete;
    RouteTablePages &operator=(const RouteTablePages &) = delete;

    [[nodiscard]] bool load()
    {
        return m_page.loadInline("import QtQuick\nimport Vesk\nRouterView { anchors.fill: parent }",
            {{"router", QVariant::fromValue(m_router.get())}});
    }

    [[nodiscard]] PageHarness &page() { return m_page; }
    [[nodiscard]] Router &router() { return *m_router; }
    [[nodiscard]] ProviderContainer &container() { return *m_app.container; }
    [[nodiscard]] QString routeName() const { return m_router->currentState().name; }
    [[nodiscard]] bool shown(const QString &objectName) const
    {
        const QQuickItem *item = m_page.findItem(objectName);
        return item && item->isVisible();
    }
    // A property of the object by that name, as text ("<missing name>" when there is none).
    [[nodiscard]] QString property(const QString &objectName, const char *name = "text") const
    {
        const QObject *item = m_page.findObject(objectName);
        return item ? item->property(name).toString() : QStringLiteral("<missing %1>").arg(objectName);
    }
    [[nodiscard]] QString text(const QString &objectName) const { return property(objectName, "text"); }

private:
    // Destroyed after the page and the router: the app container is let go only once nothing
    // on screen reads it.
    struct AppContainer {
        ~AppContainer() { setAppContainer(nullptr); }
        std::unique_ptr<ProviderContainer> container;
    };

    AppContainer m_app;
    std::unique_ptr<Router> m_router;
    PageHarness m_page;
};

} // namespace vesk::test
