#pragma once

// What the writing page tests share: the app over the stand-in with a router of the app's routes and
// the page harness, and the wait before a tap.

#include "core/providers/http_client_provider.h"
#include "core/router/app_router.h"
#include "core/router/root_navigator.h"
#include "core/router/router.h"
#include "core/storage/writing_attempts_local_storage.h"
#include "core/sync/offline_submit_queue.h"
#include "core/sync/offline_sync_providers.h"
#include "core/utils/run_detached.h"
#include "features/modelltests/domain/providers/modelltests_providers.h"
#include "features/writing/data/datasources/writing_socket_client.h"
#include "features/writing/data/writing_repository_impl.h"
#include "features/writing/domain/writing_providers.h"
#include "main/app_features.h"
#include "main/app_main.h"

#include "../page_stage.h"
#include "../standin_api.h"
#include "support/page_harness.h"

#include <QJsonArray>
#include <QObject>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

namespace vesk::test {

// Waits (bounded) until the writing tasks that outlive a page have ended.
inline void waitForWritingTasks()
{
    (void)test::waitFor(
        [] {
            for (const char *task : {"writing submission", "exercise_completed", "writing socket",
                     "writing history refresh", "writing correction opening", "writing correction fetch"}) {
                if (runningDetachedTasks(QString::fromLatin1(task)) > 0)
                    return false;
            }
            return true;
        },
        10000);
}

// The app's container over the stand-in, signed in, with the writing socket pointed at it, and the
// router and the page harness the test shows its pages in. The stores the pages and the session
// check read and write are the harness's: at the end the session's pending corrections and socket
// go, and the background work it started and the client's calls end (bounded) while the harness
// is still there; only then the harness, the router and the container go.
struct WritingApp {
    // `extra`: overrides of the test's own (a clock for the pages' countdowns, ...).
    explicit WritingApp(const QString &scope, std::vector<Override> extra = {})
        : api(scope)
        , container(createAppContainer(overrides(std::move(extra))))
    {
        setAppContainer(container.get());
        api.signIn();
        WritingSocketClient::setApiBaseUrlForTesting(api.rootUrl());
    }
    ~WritingApp()
    {
        settle();
        m_stage.leave();
        rootNavigator().attach(nullptr);
        setAppContainer(nullptr);
    }
    WritingApp(const WritingApp &) = delete;
    WritingApp &operator=(const WritingApp &) = delete;

    // Lets the writing tasks end, then ends the session's pending corrections and socket and waits
    // (bounded) for the work that leaves and the calls still under way.
    void settle()
    {
        waitForWritingTasks();
        WritingCorrectionCoordinator::clearSessionState();
        WritingSocketClient::disconnect();
        WritingSocketClient::setApiBaseUrlForTesting({});
        waitForWritingTasks();
        (void)api.waitForCalls();
        // The exam catalogue a writing page leads back to loads the other modules over the app's
        // own client, whose session check reads the harness's preferences when a call fails.
        if (m_stage.hasPage()) {
            HttpClient *appClient = container->read(httpClientProvider);
            (void)test::waitFor([appClient] { return appClient->callsRunning() == 0; }, 10000);
        }
    }

    // The app's routes, starting at `start`, with no sign-in check; one per test.
    Router &router(const QString &start) { return m_stage.router(start); }
    // The window the test's pages show in; one per test.
    PageHarness &page(PageHarness::Options options = {}) { return m_stage.page(std::move(options)); }

    // The bodies of the texts submitted so far, in order.
    [[nodiscard]] QJsonArray submissions()
    {
        QJsonArray found;
        for (const auto &request : api.requests()) {
            const QJsonObject object = request.toObject();
            if (object.value(QStringLiteral("method")).toString() == QLatin1String("POST")
                && object.value(QStringLiteral("path")).toString() == QLatin1String("/api/writing/submit"))
                found.append(object.value(QStringLiteral("body")));
        }
        return found;
    }

    StandinApi api;
    std::shared_ptr<OfflineSubmitQueue> queue = std::make_shared<OfflineSubmitQueue>();
    std::unique_ptr<ProviderContainer> container;

private:
    std::vector<Override> overrides(std::vector<Override> extra)
    {
        std::vector<Override> all{
            override(writingRepositoryProvider,
                [this](Ref &) -> std::shared_ptr<WritingRepository> {
                    return std::make_shared<WritingRepositoryImpl>(
                        api.client(), queue, [] { return WritingAttemptsLocalStorage(); }, [] { return true; });
                }),
            override(offlineSubmitQueueProvider, [this](Ref &) { return queue; }),
            // What the other modules load (a hub shown beside the writing pages, the catalogue)
            // asks the stand-in too, never the build's backend.
            override(httpClientProvider, &api.client()), override(modelltestOfTheWeekProvider, ModelltestOfTheWeek{1})};
        for (auto &added : extra)
            all.push_back(std::move(added));
        return all;
    }

    PageStage m_stage;
};

// A pushed page slides in, and a stack view takes no taps while it moves a page; positioners lay
// out their items only when a frame is drawn. True once no stack view of the window is busy, the
// item stands at the window's left edge and a frame was drawn since.
inline bool standsStill(QQuickItem *item)
{
    if (!item || !item->window())
        return false;
    QQuickWindow *window = item->window();
    const bool still = test::waitFor(
        [item, window] {
            const auto items = window->contentItem()->findChildren<QQuickItem *>();
            for (const QQuickItem *candidate : items) {
                if (candidate->inherits("QQuickStackView") && candidate->property("busy").toBool())
                    return false;
            }
            return qFuzzyIsNull(item->mapToScene(QPointF()).x());
        },
        8000);
    int frames = 0;
    const auto counting = QObject::connect(window, &QQuickWindow::frameSwapped, [&frames] { ++frames; });
    window->update();
    const bool drawn = test::waitFor([&frames] { return frames > 0; }, 5000);
    QObject::disconnect(counting);
    return still && drawn;
}

} // namespace vesk::test
