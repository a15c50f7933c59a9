#include "features/sprachbausteine/domain/sprachbausteine_providers.h"

#include "features/modelltests/domain/providers/modelltests_providers.h"
#include "features/product_tour/domain/providers/product_tour_provider.h"
#include "features/sprachbausteine/domain/product_tour_sprachbausteine_fixtures.h"
#include "features/sprachbausteine/utils/sprachbausteine_exercise_types_mapper.h"
#include "shared/providers/connectivity_provider.h"
#include "shared/providers/missing_histories.h"
#include "shared/utils/unimplemented_error.h"

#include <QVariantList>

namespace vesk {

namespace {

template <typename T> QVariantList gadgetList(const QList<T> &items)
{
    QVariantList list;
    for (const auto &item : items)
        list.append(QVariant::fromValue(item));
    return list;
}

} // namespace

const Provider<std::shared_ptr<SprachbausteineRepository>> sprachbausteineRepositoryProvider{
    "sprachbausteineRepository",
    [](Ref &) -> std::shared_ptr<SprachbausteineRepository> {
        throw UnimplementedError(
            "The Sprachbausteine repository must be overridden at the root scope by its feature's registration.");
    },
    {}};

const Provider<std::shared_ptr<SprachbausteineService>> sprachbausteineServiceProvider{"sprachbausteineService",
    [](Ref &ref) { return std::make_shared<SprachbausteineService>(ref.read(sprachbausteineRepositoryProvider)); }, {}};

const FutureProvider<SprachbausteineExercisePayload> sprachbausteineExercisePayloadProvider{
    "sprachbausteineExercisePayload", [](Ref &ref) -> QCoro::Task<SprachbausteineExercisePayload> {
        if (ref.watch(isProductTourActiveProvider))
            co_return ProductTourModuleFixtures::sprachbausteineExercise();
        const auto service = ref.read(sprachbausteineServiceProvider);
        const int modelltest = co_await activeModelltestNumber(ref);
        co_return co_await service->getExercise(modelltest);
    }};

const FutureProvider<SprachbausteineExerciseTypesResult> sprachbausteineExerciseTypesProvider{
    "sprachbausteineExerciseTypes",
    [](Ref &ref) -> QCoro::Task<SprachbausteineExerciseTypesResult> {
        if (ref.watch(isProductTourActiveProvider))
            co_return ProductTourModuleFixtures::sprachbausteineExerciseTypes();
        std::exception_ptr failure;
        try {
            const SprachbausteineExercisePayload payload
                = co_await ref.watchFuture(sprachbausteineExercisePayloadProvider);
            const auto service = ref.read(sprachbausteineServiceProvider);
            co_return exerciseTypesFromPayload(payload, service->getLatestProgressPercent(QStringLiteral("1")),
                service->getLatestProgressPercent(QStringLiteral("2")));
        } catch (...) {
            failure = std::current_exception();
        }
        co_return SprachbausteineExerciseTypesResult{{}, failure};
    },
    [](const SprachbausteineExerciseTypesResult &result) { return QVariant(gadgetList(result.types)); }};

const FutureProviderFamily<QList<ExerciseAttempt>, QString> sprachbausteineAttemptsProvider{"sprachbausteineAttempts",
    [](Ref &ref, QString teilId) -> QCoro::Task<QList<ExerciseAttempt>> {
        if (ref.watch(isProductTourActiveProvider))
            co_return QList<ExerciseAttempt>();
        const auto service = ref.read(sprachbausteineServiceProvider);
        co_return co_await service->getAttempts(teilId);
    },
    [](const QList<ExerciseAttempt> &attempts) { return QVariant(gadgetList(attempts)); }};

const Provider<bool> sprachbausteineHubHistoriesProvider{
    "sprachbausteineHubHistories", [](Ref &ref) {
        // Built again at each arrival of the Teile, while the hub watches.
        const AsyncValue<SprachbausteineExerciseTypesResult> teile = ref.watch(sprachbausteineExerciseTypesProvider);
        if (!teile.hasValue() || teile.isLoading() || ref.read(isProductTourActiveProvider))
            return true;
        QStringList teilIds;
        for (const auto &type : teile.value()->types)
            teilIds.append(type.id);
        loadMissingHistoriesBehind(
            ref.read(sprachbausteineServiceProvider), teilIds, QStringLiteral("gap-text attempts sync"));
        return true;
    }};

const Provider<bool> sprachbausteineRefreshOnReconnectProvider{
    "sprachbausteineRefreshOnReconnect", [](Ref &ref) {
        reloadOnReconnect(
            ref, [](ProviderContainer &container) { container.invalidate(sprachbausteineExercisePayloadProvider); });
        return true;
    }};

} // namespace vesk
