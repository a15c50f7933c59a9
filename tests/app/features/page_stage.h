#pragma once

// The router and the page harness a page test shows the app's pages in, held by the test's
// fixture so that the fixture decides when they go. The local stores the pages write take the
// harness's preferences at their first use; a fixture whose pages load over a real client
// therefore first lets those loads and its background work end, then calls leave() (the harness
// before the router), and only then lets its container go. A test that uses it includes
// "support/page_harness.h" itself too (see route_table_pages.h for why).

#include "core/router/app_router.h"
#include "core/router/router.h"
#include "main/app_features.h"

#include "support/page_harness.h"

#include <memory>
#include <optional>

namespace vesk::test {

class PageStage {
public:
    // The app's routes starting at `start`, with a guard that lets everything through; one per
    // test.
    Router &router(const QString &start)
    {
        Q_ASSERT(!m_router);
        auto config = appRouterConfig(
            *appFeatures(), [](const RouterState &) -> QCoro::Task<std::optional<QString>> { co_return std::nullopt; });
        config.initialLocation = start;
        m_router = std::make_unique<Router>(std::move(config));
        return *m_router;
    }
    // The window the test's pages show in; one per test.
    PageHarness &page(PageHarness::Options options = {})
    {
        Q_ASSERT(!m_page);
        return m_page.emplace(std::move(options));
    }
    [[nodiscard]] bool hasPage() const { return m_page.has_value(); }
    // The harness goes, then the router.
    void leave()
    {
        m_page.reset();
        m_router.reset();
    }

private:
    std::unique_ptr<Router> m_router;
    std::optional<PageHarness> m_page;
};

} // namespace vesk::test
