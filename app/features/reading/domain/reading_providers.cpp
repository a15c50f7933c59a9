/*
 * Supplies the reading payload, the hub's cards and the stored attempts through one service built
 * on the repository. The exercise and the cards both watch the same payload provider, so they work
 * from the same content. While the product tour is active, fixtures or an empty list are returned
 * before the service is touched. Two further providers exist for their effects alone: one loads
 * missing histories, the other reloads payload and cards after a reconnect.
 */
#include "features/reading/domain/reading_providers.h"

#include "features/modelltests/domain/providers/modelltests_providers.h"
#include "features/product_tour/domain/providers/product_tour_provider.h"
#include "features/reading/domain/product_tour_reading_fixtures.h"
#include "features/reading/utils/reading_exercise_types_mapper.h"
#include "shared/providers/connectivity_provider.h"
#include "shared/providers/missing_histories.h"
#include "shared/utils/unimplemented_error.h"

#include <QVariantList>

namespace vesk {

namespace {

// T must be a type QVariant can hold, hence the metatype declarations beside the records.
template <typename T> QVariantList gadgetList(const QList<T> &items)
{
    QVariantList list;
    for (const auto &item : items)
        list.append(QVariant::fromValue(item));
    return list;
}

// The tour check comes first, so the tour needs neither the service nor a model test number;
// watching it builds the payload again when the tour starts or ends.
QCoro::Task<ReadingExercisePayload> activePayload(Ref &ref)
{
    if (ref.watch(isProductTourActiveProvider))
        co_return ProductTourModuleFixtures::readingExercise();
    // The local shared_ptr keeps the service alive while the coroutine is suspended.
    const auto service = ref.read(readingServiceProvider);
    const int modelltest = co_await activeModelltestNumber(ref);
    co_return co_await service->getExercise(modelltest);
}

} // namespace

const Provider<std::shared_ptr<ReadingRepository>> readingRepositoryProvider{"readingRepository",
    [](Ref &) -> std::shared_ptr<ReadingRepository> {
        // Without an override the first read fails, and with it the building of the service.
        throw UnimplementedError(
            "The reading repository must be overridden at the root scope by its feature's registration.");
    },
    {}};

const Provider<std::shared_ptr<ReadingService>> readingServiceProvider{"readingService",
    [](Ref &ref) { return std::make_shared<ReadingService>(ref.read(readingRepositoryProvider)); }, {}};

const FutureProvider<ReadingExercisePayload> readingExercisePayloadProvider{
    "readingExercisePayload", [](Ref &ref) -> QCoro::Task<ReadingExercisePayload> { return activePayload(ref); }};

const FutureProvider<ReadingExercisePayload> readingExerciseProvider{
    "readingExercise", [](Ref &ref) -> QCoro::Task<ReadingExercisePayload> {
        if (ref.watch(isProductTourActiveProvider))
            co_return ProductTourModuleFixtures::readingExercise();
        co_return co_await ref.watchFuture(readingExercisePayloadProvider);
    }};

const FutureProvider<ReadingExerciseTypesResult> readingExerciseTypesProvider{"readingExerciseTypes",
    [](Ref &ref) -> QCoro::Task<ReadingExerciseTypesResult> {
        if (ref.watch(isProductTourActiveProvider))
            co_return ProductTourModuleFixtures::readingExerciseTypes();
        std::exception_ptr failure;
        try {
            const ReadingExercisePayload payload = co_await ref.watchFuture(readingExercisePayloadProvider);
            const auto service = ref.read(readingServiceProvider);
            // Keyed by slot id, so slots with the same id share one entry. A throw from the
            // progress lookup also lands in the catch below and discards the cards.
            QMap<QString, int> progress;
            for (const auto &slot : payload.teile)
                progress.insert(slot.id, service->getLatestProgressPercent(slot.id));
            co_return exerciseTypesFromPayload(payload, progress);
        } catch (...) {
            // A failure becomes part of an ordinary result, so the hub receives an empty card list
            // together with the error.
            failure = std::current_exception();
        }
        co_return ReadingExerciseTypesResult{{}, failure};
    },
    [](const ReadingExerciseTypesResult &result) { return QVariant(gadgetList(result.exerciseTypes)); }};

// Taken by value, the id lives in the coroutine frame for as long as the call is awaited.
const FutureProviderFamily<QList<ExerciseAttempt>, QString> readingAttemptsProvider{"readingAttempts",
    [](Ref &ref, QString teilId) -> QCoro::Task<QList<ExerciseAttempt>> {
        if (ref.watch(isProductTourActiveProvider))
            co_return QList<ExerciseAttempt>();
        const auto service = ref.read(readingServiceProvider);
        co_return co_await service->getAttempts(teilId);
    },
    [](const QList<ExerciseAttempt> &attempts) { return QVariant(gadgetList(attempts)); }};

// The bool carries no information; watching this provider is what starts the work.
const Provider<bool> readingHubHistoriesProvider{
    "readingHubHistories", [](Ref &ref) {
        // Built again at each arrival of the Teile, while the hub watches.
        const AsyncValue<ReadingExerciseTypesResult> teile = ref.watch(readingExerciseTypesProvider);
        // A value held over during a reload is skipped, so that ids come from settled cards only.
        // The tour flag is merely read, as its change already rebuilds the watched cards.
        if (!teile.hasValue() || teile.isLoading() || ref.read(isProductTourActiveProvider))
            return true;
        QStringList teilIds;
        // After a failed load the card list is empty, so no ids are collected.
        for (const auto &type : teile.value()->exerciseTypes)
            teilIds.append(type.id);
        loadMissingHistoriesBehind(ref.read(readingServiceProvider), teilIds, QStringLiteral("reading attempts sync"));
        return true;
    }};

const Provider<bool> readingRefreshOnReconnectProvider{"readingRefreshOnReconnect", [](Ref &ref) {
                                                           reloadOnReconnect(ref, [](ProviderContainer &container) {
                                                               // Both are invalidated because the cards keep a
                                                               // failure as an ordinary value, and rebuilding them
                                                               // alone would reuse the payload's old outcome. The
                                                               // exercise provider needs no entry, since it watches
                                                               // the payload.
                                                               container.invalidate(readingExercisePayloadProvider);
                                                               container.invalidate(readingExerciseTypesProvider);
                                                           });
                                                           return true;
                                                       }};

} // namespace vesk
