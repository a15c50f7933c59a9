/*
 * Connects the listening pages to their data: a service over a repository the app has to supply,
 * and asynchronous providers that fetch Teile, attempts and payloads through it. While the product
 * tour is active those fetches return fixed samples before the service is touched. The three bool
 * providers exist for their side effects, a reload on reconnect, a catch-up of histories and a
 * reset around the tour, so their value is true in every case and means nothing.
 */
#include "features/listening/domain/listening_providers.h"

#include "core/providers/http_client_provider.h"
#include "core/providers/provider_later.h"
#include "features/listening/domain/listening_mock_data.h"
#include "features/listening/domain/product_tour_listening_fixtures.h"
#include "features/modelltests/domain/providers/modelltests_providers.h"
#include "features/product_tour/domain/providers/product_tour_provider.h"
#include "shared/providers/connectivity_provider.h"
#include "shared/providers/missing_histories.h"
#include "shared/utils/unimplemented_error.h"

#include <QVariantList>

namespace vesk {

namespace {

// Wraps each item in a QVariant so that QML gets a plain list of variants. The order is kept, and
// an empty list stays empty.
template <typename T> QVariantList gadgetList(const QList<T> &items)
{
    QVariantList list;
    for (const auto &item : items)
        list.append(QVariant::fromValue(item));
    return list;
}

} // namespace

const Provider<std::shared_ptr<ListeningRepository>> listeningRepositoryProvider{"listeningRepository",
    [](Ref &) -> std::shared_ptr<ListeningRepository> {
        // Throwing makes a forgotten registration fail at the first read, not later through a null
        // pointer inside the service.
        throw UnimplementedError(
            "The listening repository must be overridden at the root scope by its feature's registration.");
    },
    {}};

const Provider<std::shared_ptr<ListeningService>> listeningServiceProvider{"listeningService",
    [](Ref &ref) { return std::make_shared<ListeningService>(ref.read(listeningRepositoryProvider)); }, {}};

// The client is watched, so a replaced HTTP client leads to a new cache.
const Provider<std::shared_ptr<ListeningAudioCache>> listeningAudioCacheProvider{"listeningAudioCache",
    [](Ref &ref) { return std::make_shared<ListeningAudioCache>(*ref.watch(httpClientProvider)); }, {}};

const FutureProvider<ListeningExerciseTypesResult> listeningExerciseTypesProvider{"listeningExerciseTypes",
    [](Ref &ref) -> QCoro::Task<ListeningExerciseTypesResult> {
        // The tour flag is only read here, so its change does not rerun the fetch.
        // listeningTourModeSyncProvider does that by invalidating this provider.
        if (ref.read(isProductTourActiveProvider))
            co_return ProductTourModuleFixtures::listeningExerciseTypes();
        // The shared pointer is taken before the first wait and lives in the coroutine, so the
        // service stays alive through both awaits.
        const auto service = ref.read(listeningServiceProvider);
        const int modelltest = co_await activeModelltestNumber(ref);
        co_return co_await service->getExerciseTypes(modelltest);
    },
    [](const ListeningExerciseTypesResult &result) { return QVariant(gadgetList(result.types)); }};

const FutureProviderFamily<QList<ExerciseAttempt>, QString> listeningAttemptsProvider{"listeningAttempts",
    [](Ref &ref, QString teilId) -> QCoro::Task<QList<ExerciseAttempt>> {
        if (ref.read(isProductTourActiveProvider))
            co_return ListeningMockData::attemptsFor(teilId);
        // Attempts are looked up by Teil alone, so no model test number is awaited here.
        const auto service = ref.read(listeningServiceProvider);
        co_return co_await service->getAttempts(teilId);
    },
    [](const QList<ExerciseAttempt> &attempts) { return QVariant(gadgetList(attempts)); }};

const FutureProviderFamily<ListeningExercisePayload, QString> listeningExerciseProvider{
    "listeningExercise", [](Ref &ref, QString teilId) -> QCoro::Task<ListeningExercisePayload> {
        if (ref.read(isProductTourActiveProvider))
            co_return ProductTourModuleFixtures::listeningExercise(teilId);
        const auto service = ref.read(listeningServiceProvider);
        const int modelltest = co_await activeModelltestNumber(ref);
        co_return co_await service->getExercise(teilId, modelltest);
    }};

const FutureProviderFamily<ListeningExercisePayload, QString> listeningExerciseSessionProvider{
    "listeningExerciseSession", [](Ref &ref, QString teilId) -> QCoro::Task<ListeningExercisePayload> {
        // Fetches nothing itself but waits for listeningExerciseProvider of the same Teil. A real
        // reload must drop that one too, or the payload it holds comes straight back.
        co_return co_await ref.watchFuture(listeningExerciseProvider(teilId));
    }};

const Provider<bool> listeningRefreshOnReconnectProvider{"listeningRefreshOnReconnect", [](Ref &ref) {
                                                             reloadOnReconnect(ref, [](ProviderContainer &container) {
                                                                 container.invalidate(listeningExerciseTypesProvider);
                                                             });
                                                             return true;
                                                         }};

const Provider<bool> listeningHubHistoriesProvider{
    "listeningHubHistories", [](Ref &ref) {
        // Built again at each arrival of the Teile, while the hub watches.
        const AsyncValue<ListeningExerciseTypesResult> teile = ref.watch(listeningExerciseTypesProvider);
        // A reloading provider can still carry its previous value, hence the test of isLoading
        // beside hasValue: histories are asked for once per arrived list. The tour's sample Teile
        // never lead to a request.
        if (!teile.hasValue() || teile.isLoading() || ref.read(isProductTourActiveProvider))
            return true;
        QStringList teilIds;
        for (const auto &type : teile.value()->types)
            teilIds.append(type.id);
        loadMissingHistoriesBehind(
            ref.read(listeningServiceProvider), teilIds, QStringLiteral("listening attempts sync"));
        return true;
    }};

const Provider<bool> listeningTourModeSyncProvider{
    "listeningTourModeSync", [](Ref &ref) {
        const ProviderLater later(ref);
        // The listener keeps its own copy of `later`, because the local one is gone by the time
        // the tour flag changes.
        ref.listen(isProductTourActiveProvider, [later](const bool &, const bool &) {
            later([](ProviderContainer &container) {
                container.invalidate(listeningExerciseTypesProvider);
                // The families are named without a Teil id, so the switch between samples and real
                // data is not limited to one Teil.
                container.invalidate(listeningAttemptsProvider);
                container.invalidate(listeningExerciseProvider);
                container.invalidate(listeningExerciseSessionProvider);
            });
        });
        return true;
    }};

} // namespace vesk
