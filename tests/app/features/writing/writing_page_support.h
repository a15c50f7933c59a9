#pragma once

// What the writing page tests share: the app over the stand-in, a router of the app's routes, and
// the wait before a tap.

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

#include "../standin_api.h"

#include <QJsonArray>
#include <QObject>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

namespace vesk::test {

inline std::unique_ptr<Router> writingRouterAt(const QString &start)
{
    auto config = appRouterConfig(
        *appFeatures(), [](const RouterState &) -> QCoro::Task<std::optional<QString>> { co_return std::nullopt; });
    config.initialLocation = start;
    return std::make_unique<Router>(std::move(config));
}

// The app's container over the stand-in, signed in, with the writing socket pointed at it. At the
// end the session's pending corrections and socket go and the background work it started ends.
// Waits (bounded) until the writing tasks that outlive a page have ended.
inline void waitForWritingTasks()
{
    (void)QTest::qWaitFor(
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

// Declared after a test's page harness, it lets the writing tasks end while the harness's plugins
// (the preferences the stores and the session check read) still exist: a request that fails at
// that moment would otherwise reach freed plugins.
struct WritingTasksDrain {
    WritingTasksDrain() = default;
    WritingTasksDrain(const WritingTasksDrain &) = delete;
    WritingTasksDrain &operator=(const WritingTasksDrain &) = delete;
    ~WritingTasksDrain() { waitForWritingTasks(); }
};

struct WritingApp {
    explicit WritingApp(const QString &scope)
        : api(scope)
    {
        setAppContainer(container.get());
        api.signIn();
        WritingSocketClient::setApiBaseUrlForTesting(api.rootUrl());
    }
    ~WritingApp()
    {
        WritingCorrectionCoordinator::clearSessionState();
        WritingSocketClient::disconnect();
        WritingSocketClient::setApiBaseUrlForTesting({});
        waitForWritingTasks();
        rootNavigator().attach(nullptr);
        setAppContainer(nullptr);
    }
    WritingApp(const WritingApp &) = delete;
    WritingApp &operator=(const WritingApp &) = delete;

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
    std::unique_ptr<ProviderContainer> container = createAppContainer(
        {override(writingRepositoryProvider,
             [this](Ref &) -> std::shared_ptr<WritingRepository> {
                 return std::make_shared<WritingRepositoryImpl>(
                     api.client(), queue, [] { return WritingAttemptsLocalStorage(); }, [] { return true; });
             }),
            override(offlineSubmitQueueProvider, [this](Ref &) { return queue; }),
            override(modelltestOfTheWeekProvider, ModelltestOfTheWeek{1})});
};

// A pushed page slides in, and a stack view takes no taps while it moves a page; positioners lay
// out their items only when a frame is drawn. True once no stack view of the window is busy, the
// item stands at the window's left edge and a frame was drawn since.
inline bool standsStill(QQuickItem *item)
{
    if (!item || !item->window())
        return false;
    QQuickWindow *window = item->window();
    const bool still = QTest::qWaitFor(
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
    const bool drawn = QTest::qWaitFor([&frames] { return frames > 0; }, 5000);
    QObject::disconnect(counting);
    return still && drawn;
}

} // namespace vesk::test
