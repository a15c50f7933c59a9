#include "features/writing/domain/writing_providers.h"

#include "core/sync/offline_submit_deliveries.h"
#include "core/utils/run_detached.h"
#include "features/modelltests/domain/providers/modelltests_providers.h"
#include "features/product_tour/domain/providers/product_tour_provider.h"
#include "features/writing/data/datasources/writing_socket_client.h"
#include "features/writing/data/mock/writing_mock_data.h"
#include "features/writing/domain/product_tour_writing_fixtures.h"
#include "shared/providers/connectivity_provider.h"
#include "shared/providers/missing_histories.h"
#include "shared/utils/unimplemented_error.h"

namespace vesk {

namespace {

QVariant attemptsToQml(const QList<ExerciseAttempt> &attempts)
{
    QVariantList list;
    for (const ExerciseAttempt &attempt : attempts) {
        list.append(QVariant::fromValue(attempt));
    }
    return list;
}

} // namespace

const Provider<std::shared_ptr<WritingRepository>> writingRepositoryProvider{"writingRepository",
    [](Ref &) -> std::shared_ptr<WritingRepository> {
        throw UnimplementedError(
            "The writing repository must be overridden at the root scope by its feature's registration.");
    },
    {}};

const Provider<std::shared_ptr<WritingService>> writingServiceProvider{"writingService",
    [](Ref &ref) { return std::make_shared<WritingService>(ref.watch(writingRepositoryProvider)); }, {}};

const FutureProvider<WritingExerciseTypesResult> writingExerciseTypesProvider{
    "writingExerciseTypes", [](Ref &ref) -> QCoro::Task<WritingExerciseTypesResult> {
        if (ref.watch(isProductTourActiveProvider)) {
            co_return WritingExerciseTypesResult{ProductTourModuleFixtures::writingExerciseTypes()};
        }
        const int modelltest = co_await activeModelltestNumber(ref);
        const std::shared_ptr<WritingService> service = ref.watch(writingServiceProvider);
        co_return co_await service->getExerciseTypes(modelltest);
    }};

const FutureProviderFamily<QList<ExerciseAttempt>, QString> writingAttemptsProvider{"writingAttempts",
    [](Ref &ref, QString teilId) -> QCoro::Task<QList<ExerciseAttempt>> {
        if (ref.watch(isProductTourActiveProvider)) {
            co_return WritingMockData::attemptsFor(teilId);
        }
        const std::shared_ptr<WritingService> service = ref.watch(writingServiceProvider);
        QList<ExerciseAttempt> attempts = co_await service->getAttempts(teilId);
        // A text sent in this session shows at once, until its correction is in the history.
        co_return WritingCorrectionCoordinator::withAwaitedCorrections(std::move(attempts), teilId);
    },
    attemptsToQml};

const FutureProviderFamily<WritingExercisePayload, QString> writingExercisePayloadProvider{
    "writingExercisePayload", [](Ref &ref, QString teilId) -> QCoro::Task<WritingExercisePayload> {
        if (ref.watch(isProductTourActiveProvider)) {
            co_return ProductTourModuleFixtures::writingExerciseFor(teilId);
        }
        const int modelltest = co_await activeModelltestNumber(ref);
        const std::shared_ptr<WritingService> service = ref.watch(writingServiceProvider);
        co_return co_await service->getExercise(teilId, modelltest);
    }};

const Provider<std::shared_ptr<WritingCorrectionLocalStorage>> writingCorrectionLocalStorageProvider{
    "writingCorrectionLocalStorage", [](Ref &) { return std::make_shared<WritingCorrectionLocalStorage>(); }, {}};

const FutureProviderFamily<std::optional<WritingCorrectionResult>, WritingCorrectionKey>
    writingCorrectionResultProvider{"writingCorrectionResult",
        [](Ref &ref, WritingCorrectionKey key) -> QCoro::Task<std::optional<WritingCorrectionResult>> {
            // The tour's sample result page: its correction is fixed, never read from the device
            // nor asked of the server, tour running or not.
            if (ProductTourModuleFixtures::isWritingCorrectionKey(key.first, key.second)) {
                co_return ProductTourModuleFixtures::writingCorrection();
            }
            const auto store = ref.read(writingCorrectionLocalStorageProvider);
            co_return store->getCorrection(key.first, key.second);
        },
        [](const std::optional<WritingCorrectionResult> &result) {
            return result ? QVariant::fromValue(*result) : QVariant();
        }};

const Provider<bool> writingHubHistoriesProvider{
    "writingHubHistories", [](Ref &ref) {
        // Built again at each arrival of the Teile, while the hub watches.
        const AsyncValue<WritingExerciseTypesResult> teile = ref.watch(writingExerciseTypesProvider);
        if (!teile.hasValue() || teile.isLoading() || ref.read(isProductTourActiveProvider))
            return true;
        QStringList teilIds;
        for (const auto &type : teile.value()->types)
            teilIds.append(type.id);
        loadMissingHistoriesBehind(
            ref.read(writingServiceProvider), teilIds, QStringLiteral("writing history refresh"));
        return true;
    }};

const Provider<bool> writingRefreshOnReconnectProvider{"writingRefreshOnReconnect", [](Ref &ref) {
                                                           reloadOnReconnect(ref, [](ProviderContainer &container) {
                                                               container.invalidate(writingExerciseTypesProvider);
                                                               container.invalidate(writingExercisePayloadProvider);
                                                           });
                                                           return true;
                                                       }};

const NotifierProvider<WritingHandledAttemptNotifier> writingCorrectionHandledAttemptIdProvider{
    "writingCorrectionHandledAttemptId", [](Ref &) { return std::make_unique<WritingHandledAttemptNotifier>(); },
    [](const QString &attemptId) { return QVariant(attemptId); }};

const NotifierProvider<WritingPrepSessionNotifier> writingPrepSessionProvider{"writingPrepSession",
    [](Ref &) { return std::make_unique<WritingPrepSessionNotifier>(); },
    [](const std::optional<WritingPrepSession> &) { return QVariant(); }};
const Provider<std::shared_ptr<WritingCorrectionCoordinator>> writingCorrectionCoordinatorProvider{
    "writingCorrectionCoordinator",
    [](Ref &ref) {
        return std::make_shared<WritingCorrectionCoordinator>(
            ref.container(), ref.watch(writingCorrectionLocalStorageProvider));
    },
    {}};

const Provider<bool> writingCorrectionWsBinderProvider{
    "writingCorrectionWsBinder", [](Ref &ref) {
        // Only the binder that set the callback last may take it away again.
        static quint64 bindings = 0;
        const quint64 binding = ++bindings;
        const std::weak_ptr<WritingCorrectionCoordinator> coordinator = ref.watch(writingCorrectionCoordinatorProvider);
        WritingSocketClient::setCorrectionCallback([coordinator](const QJsonObject &payload) {
            if (auto current = coordinator.lock())
                current->deliver(payload);
        });
        ref.onDispose([binding] {
            if (binding == bindings)
                WritingSocketClient::setCorrectionCallback({});
        });
        // A text the offline queue delivered later is awaited from then on like any other.
        const auto deliveries = ref.read(offlineSubmitDeliveriesProvider);
        auto connection = std::make_shared<QMetaObject::Connection>(QObject::connect(deliveries.get(),
            &OfflineSubmitDeliveries::delivered, deliveries.get(), [coordinator](const OfflineSubmitQueueItem &item) {
                auto current = coordinator.lock();
                if (!current || item.module != QLatin1String("writing"))
                    return;
                runDetached(
                    [](std::shared_ptr<WritingCorrectionCoordinator> self, QString attemptId) -> QCoro::Task<void> {
                        (void)co_await self->onQueuedSubmissionDelivered(std::move(attemptId));
                    }(current, item.attemptId),
                    QStringLiteral("writing queued delivery"));
            }));
        ref.onDispose([connection] { QObject::disconnect(*connection); });
        return true;
    }};

} // namespace vesk
