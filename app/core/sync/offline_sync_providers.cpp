/*
 * Wires the offline queue into the provider container and decides when it is flushed. The binder
 * provider turns connectivity changes, sign-ins and newly queued items into calls on one shared
 * QueueFlushes. That object runs one flush at a time through the flusher provider, compares the
 * queued ids before and after, and arms a backoff timer while answers still wait. When ids have
 * left the queue, it invalidates the attempt histories from a later turn of the event loop.
 * Disposing the binder stops it, so that late timers and unfinished flushes start nothing more.
 */
#include "core/sync/offline_sync_providers.h"

#include "core/providers/http_client_provider.h"
#include "core/session/session_events.h"
#include "core/sync/offline_submit_deliveries.h"
#include "core/sync/offline_submit_queue.h"
#include "core/sync/remote_submit.h"
#include "core/utils/clock.h"
#include "core/utils/run_detached.h"
#include "core/utils/shared_task.h"
#include "shared/providers/connectivity_provider.h"
#include "shared/providers/demo_mode_provider.h"

#include <QCoreApplication>
#include <QPointer>
#include <QSet>

namespace vesk {

namespace {

// The pointer is taken by value so that the coroutine's own copy keeps the shared task alive until
// the flush ends, even if the provider's function is gone by then.
QCoro::Task<void> runShared(std::shared_ptr<SharedTask<void>> flush)
{
    co_await flush->run();
}

} // namespace

const Provider<std::shared_ptr<OfflineSubmitQueue>> offlineSubmitQueueProvider{
    "offlineSubmitQueue", [](Ref &) { return std::make_shared<OfflineSubmitQueue>(); }, {}};

const Provider<std::function<QCoro::Task<void>()>> offlineSubmitQueueFlusherProvider{"offlineSubmitQueueFlusher",
    [](Ref &ref) -> std::function<QCoro::Task<void>()> {
        HttpClient *client = ref.watch(httpClientProvider);
        auto queue = ref.watch(offlineSubmitQueueProvider);
        auto deliveries = ref.watch(offlineSubmitDeliveriesProvider);
        auto keepers = ref.watch(deliveredSubmissionKeepersProvider);
        // Both triggers may fire for one reconnection: they share one flush.
        auto flush = std::make_shared<SharedTask<void>>([client, queue, deliveries, keepers]() {
            return flushOfflineSubmitQueue(
                *client, queue, [deliveries](const OfflineSubmitQueueItem &item) { deliveries->report(item); },
                [keepers](const OfflineSubmitQueueItem &item) {
                    // A module without a keeper is passed over; the report to deliveries is a
                    // separate callback and does not depend on it.
                    if (const auto keeper = keepers->constFind(item.module); keeper != keepers->constEnd())
                        (*keeper)(item);
                });
        });
        return [flush]() { return runShared(flush); };
    },
    {}};

const Provider<QString> queuedSubmissionNoticeProvider{
    "queuedSubmissionNotice", [](Ref &ref) {
        // An unknown online state counts like being offline, so the text promises no quick
        // sending.
        return ref.watch(isOnlineProvider).value() == std::optional<bool>(true)
            ? QStringLiteral(QT_TRID_NOOP("submissionSavedOnDeviceSendingSoon"))
            : QStringLiteral(QT_TRID_NOOP("submissionSavedOnDevice"));
    }};

const ProviderTag attemptHistoriesScope{QStringLiteral("attemptHistories")};

const Provider<realtime::ReconnectionPolicy> offlineSubmitQueueRetryPolicyProvider{
    "offlineSubmitQueueRetryPolicy", [](Ref &) {
        realtime::ReconnectionPolicy policy;
        policy.minimum = std::chrono::seconds(5);
        policy.maximum = std::chrono::minutes(5);
        return policy;
    }};

namespace {

QSet<QString> queuedIds(const OfflineSubmitQueue &queue)
{
    QSet<QString> ids;
    for (const auto &item : queue.loadAll())
        ids.insert(item.attemptId);
    return ids;
}

// The flushes of one application: the triggers, the retries while online and what follows a
// delivery.
class QueueFlushes : public std::enable_shared_from_this<QueueFlushes> {
public:
    QueueFlushes(ProviderContainer &container, realtime::ReconnectionPolicy policy)
        : m_container(container)
        , m_backoff(policy)
        , m_retryEnabled(policy.enabled)
    {
    }

    // A trigger from outside (a reconnection, a sign-in): the retries start over.
    void start()
    {
        // The next wait starts from the beginning of the backoff, and the old timer goes before
        // the flush so that it cannot fire on top of it.
        m_backoff.reset();
        cancelRetry();
        flush();
    }

    // A flush that is under way is not interrupted; run sees the flag once its await returns and
    // ends there.
    void stop()
    {
        m_live = false;
        cancelRetry();
    }

    // An answer went into the queue because its own submission failed. While the device stays
    // online no reconnection will come to send it: unless a flush runs (and looks again when it
    // ends) or a retry is already due, the retries start now.
    void queued()
    {
        if (!m_live || m_running || m_retryArmed)
            return;
        if (m_container.read(offlineSubmitQueueProvider)->keptFor())
            return; // they wait for their learner's sign-in
        armRetry();
    }

private:
    void flush()
    {
        if (m_running) {
            // Triggers that arrive during a flush are merged: three of them lead to one further
            // round, not three.
            m_again = true;
            return;
        }
        // Set before run is called, because a QCoro::Task starts executing at once: a trigger
        // during that first stretch must find the flag set.
        m_running = true;
        runDetached(run(shared_from_this()), QStringLiteral("offline submit queue flush"));
    }

    // Static with `self` by value, so that the coroutine frame owns the object across the await.
    static QCoro::Task<void> run(std::shared_ptr<QueueFlushes> self)
    {
        do {
            // Cleared before the flush, so that a trigger arriving during the await is seen by the
            // loop's condition.
            self->m_again = false;
            const auto queue = self->m_container.read(offlineSubmitQueueProvider);
            const QSet<QString> before = queuedIds(*queue);
            const auto flusher = self->m_container.read(offlineSubmitQueueFlusherProvider);
            co_await flusher();
            if (!self->m_live)
                co_return;
            const QSet<QString> after = queuedIds(*queue);
            // With a and b queued before and b and c after, a is gone and counts as delivered,
            // while c was queued meanwhile and does not. Whatever took an id out of the queue, its
            // absence is what counts.
            if (!(before - after).isEmpty())
                self->delivered();
            // Items held for an account do not count as waiting, so no retry is armed for them.
            self->afterFlush(!after.isEmpty() && !queue->keptFor());
        } while (self->m_again && self->m_live);
        // Nothing suspends between the loop's test of m_again and this line, so no trigger on the
        // event loop can fall between them and be lost.
        self->m_running = false;
    }

    void delivered()
    {
        // Not from inside a provider's own reaction: the histories may be what is reading now.
        QPointer<QObject> app = QCoreApplication::instance();
        if (!app)
            return;
        // The queued call may run after disposal. It holds no ownership and checks m_live before
        // it touches the container, which is kept by reference.
        std::weak_ptr<QueueFlushes> weak = weak_from_this();
        QMetaObject::invokeMethod(
            app.data(),
            [weak] {
                if (auto self = weak.lock(); self && self->m_live)
                    self->m_container.invalidate(attemptHistoriesScope);
            },
            Qt::QueuedConnection);
    }

    void afterFlush(bool answersWait)
    {
        // When run goes round again, the round before may have armed a timer; dropping it leaves
        // at most one.
        cancelRetry();
        if (!answersWait) {
            // The next failure then begins with a short wait again.
            m_backoff.reset();
            return;
        }
        armRetry();
    }

    void armRetry()
    {
        const auto online = m_container.read(isOnlineProvider);
        if (!m_retryEnabled || online.value() != std::optional<bool>(true))
            return; // the next reconnection flushes
        // Weak, so that a waiting timer does not keep the object alive.
        std::weak_ptr<QueueFlushes> weak = weak_from_this();
        m_retryArmed = true;
        m_retry = systemTimers().singleShot(m_backoff.next(), [weak] {
            auto self = weak.lock();
            if (!self)
                return;
            // The timer is spent; with the flag left set, queued would believe a retry is due and
            // arm none.
            self->m_retryArmed = false;
            if (self->m_live)
                self->flush();
        });
    }

    void cancelRetry()
    {
        m_retry.cancel();
        m_retryArmed = false;
    }

    ProviderContainer &m_container;
    realtime::ReconnectionBackoff m_backoff;
    bool m_retryEnabled = true;
    TimerHandle m_retry;
    bool m_retryArmed = false;
    bool m_running = false;
    bool m_again = false;
    bool m_live = true;
};

} // namespace

const Provider<bool> offlineSubmitQueueReconnectBinderProvider{
    "offlineSubmitQueueReconnectBinder", [](Ref &ref) {
        ProviderContainer &container = ref.container();
        auto flushes = std::make_shared<QueueFlushes>(container, ref.read(offlineSubmitQueueRetryPolicyProvider));
        ref.onDispose([flushes] { flushes->stop(); });
        // Shared by the listeners below. If two of them fire for one reconnection while the first
        // flush still runs, the second asks for one more round.
        const auto flush = [flushes] { flushes->start(); };
        // Answers queued while online are retried without waiting for a reconnection.
        std::weak_ptr<QueueFlushes> weak = flushes;
        auto enqueued
            = std::make_shared<platform::Subscription>(ref.read(offlineSubmitQueueProvider)->onEnqueued([weak] {
                  if (auto self = weak.lock())
                      self->queued();
              }));
        ref.onDispose([enqueued] { enqueued->cancel(); });
        // A status still loading does not count, even if it carries a value.
        const auto isConnected = [](const AsyncValue<ConnectivityStatus> &status) {
            return !status.isLoading() && status.value() == ConnectivityStatus::connected;
        };
        ref.listen(connectivityStatusStreamProvider,
            [flush, isConnected](const auto &, const AsyncValue<ConnectivityStatus> &next) {
                if (isConnected(next))
                    flush();
            });
        // Needs a known false before the true: going from unknown to online does not trigger here.
        ref.listen(isOnlineProvider, [flush](const AsyncValue<bool> &previous, const AsyncValue<bool> &next) {
            if (previous.value() == false && next.value() == true)
                flush();
        });
        // Answers kept for a learner whose session ended go out once that learner is back.
        if (const auto events = ref.read(sessionEventsProvider)) {
            // With the events object as context, Qt drops the connection when that object is
            // destroyed; the dispose callback covers the case where the binder goes first.
            auto connection = std::make_shared<QMetaObject::Connection>(
                QObject::connect(events.get(), &SessionEvents::sessionEstablished, events.get(), flush));
            ref.onDispose([connection] { QObject::disconnect(*connection); });
        }
        // A first status that arrived while the stream was being set up counts as its event.
        if (isConnected(ref.read(connectivityStatusStreamProvider)))
            flush();
        return true;
    }};

const Provider<bool> accountRemoteSyncEnabledProvider{
    "accountRemoteSyncEnabled", [](Ref &ref) { return !ref.watch(isDemoExperienceProvider); }};

} // namespace vesk
